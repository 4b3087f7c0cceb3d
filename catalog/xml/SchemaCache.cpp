/*
 * Compiles lists of schema files into locked grammar pools and caches them per list under one
 * mutex. Each request rereads every file of the list; while the bytes match the cached entry
 * nothing is compiled, and from the first file that differs a new pool is built from all files of
 * the list.
 */
#include "xml/SchemaCache.h"

#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "platform/ports/Diagnostics.h"
#include "xml/ValidatingParser.h"
#include "xml/XmlFileSource.h"

using namespace xercesc;

namespace {

// Compiles one schema into the pool of `parser`; false when it does not load (said so) or has
// errors (said by the handler).
bool compile(ValidatingParser& parser, error_handler& handler, const std::string& bytes, const std::u16string& path) {
    auto input = xmlInput(bytes, path);
    Grammar* grammar = nullptr;
    try {
        // The last argument caches the grammar in the parser's pool, which is how the compiled
        // result lands there.
        grammar = parser.loadGrammar(input.get(), Grammar::SchemaGrammarType, true);
    } catch (...) {
        handler.failed = true;
    }
    if (!grammar) qmx::diagOut(u"error: unable to load: %ws\r\n", path);
    return grammar && !handler.failed;
}

}  // namespace

void SchemaCache::sayLoading(const std::u16string& path) { qmx::diagOut(u"loading : %ws\r\n", path); }

std::shared_ptr<const SchemaCache::Compiled> SchemaCache::get(const std::vector<std::u16string>& schemas) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A new list gets a null entry here; assigning through this reference later updates the map in
    // place.
    std::shared_ptr<const Compiled>& cached = compiled_[schemas];
    std::vector<std::string> sources;
    error_handler handler;
    // Built only once a schema differs from the cached one: the schemas before it go in first.
    std::unique_ptr<XMLGrammarPool> pool;
    XmlHandle<ValidatingParser> parser;
    for (std::size_t i = 0; i < schemas.size(); ++i) {
        const std::u16string& path = schemas[i];
        sayLoading(path);
        auto bytes = readFileBytes(path);
        if (!bytes) {
            qmx::diagOut(u"error: unable to load: %ws\r\n", path);
            return nullptr;
        }
        sources.push_back(std::move(*bytes));
        bool loaded = true;
        // Example: with three files where only the second changed, the pool is made at i = 1, the
        // first file is compiled into it, then the second and the third in turn.
        if (!pool && (!cached || cached->sources[i] != sources[i])) {
            pool = std::make_unique<XMLGrammarPoolImpl>(XMLPlatformUtils::fgMemoryManager);
            parser = makeValidatingParser(pool.get(), handler);
            for (std::size_t j = 0; j < i && loaded; ++j) loaded = compile(*parser, handler, sources[j], schemas[j]);
        }
        if (pool && loaded) loaded = compile(*parser, handler, sources[i], path);
        if (!loaded) return nullptr;
    }
    if (!pool && cached) return cached;
    if (!pool) pool = std::make_unique<XMLGrammarPoolImpl>(XMLPlatformUtils::fgMemoryManager);  // no schema at all
    // The parser was made over this pool and goes before the pool is locked and stored.
    parser.reset();
    pool->lockPool();
    cached = std::make_shared<const Compiled>(Compiled{std::move(sources), std::move(pool)});
    return cached;
}
