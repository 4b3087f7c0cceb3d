#pragma once
// Compiled schemas, kept for the life of the process per list of schema files: the list's grammar
// pool is compiled the first time it is asked for and compiled again when one of its files has
// changed since (its bytes are compared on every request, so an edit within the same second or of
// the same size counts too). Safe to ask from several threads; a pool handed out stays valid while
// its holder keeps it, even when a newer one replaces it.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <xercesc/framework/XMLGrammarPool.hpp>

class SchemaCache {
public:
    struct Compiled {
        std::vector<std::string> sources;                // the bytes of each schema file, as compiled
        std::unique_ptr<xercesc::XMLGrammarPool> pool;   // locked: parsers only read it
    };

    // Says "loading : PATH" for each schema in turn. The list's grammars; null when a schema cannot
    // be read or compiled (after "error: unable to load: PATH", and the problems on standard error).
    std::shared_ptr<const Compiled> get(const std::vector<std::u16string>& schemas);
    // The line get says for a schema, also said by a check that uses grammars it holds already.
    static void sayLoading(const std::u16string& path);

private:
    std::mutex mutex_;
    std::map<std::vector<std::u16string>, std::shared_ptr<const Compiled>> compiled_;
};
