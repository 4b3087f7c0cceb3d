#pragma once
// Many checks in a row on one thread, against the same schemas (a listing of products and their
// presets). While a batch lives, its thread's checks look at each list of schemas once, for the first
// check that names it, and every later check against the list uses the grammars and the parser of
// that first one: a schema file changed meanwhile counts from the first check after the batch on.
// Batches nest; each keeps its own.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ports/Export.h"
#include "xml/SchemaCache.h"
#include "xml/ValidatingParser.h"

class QMX4_EXPORT ValidationBatch {
public:
    ValidationBatch();
    ~ValidationBatch();
    ValidationBatch(const ValidationBatch&) = delete;
    ValidationBatch& operator=(const ValidationBatch&) = delete;

    // What the first check against a list of schemas left for the others.
    struct Kept {
        std::shared_ptr<const SchemaCache::Compiled> compiled;
        XmlHandle<ValidatingParser> parser;  // over compiled's pool, so it goes first
    };
    // The innermost batch of this thread; null outside any.
    static ValidationBatch* current();
    // What is kept for the list; null before its first check in this batch.
    Kept* find(const std::vector<std::u16string>& schemas);
    void keep(const std::vector<std::u16string>& schemas, Kept kept);

private:
    std::map<std::vector<std::u16string>, Kept> kept_;
    ValidationBatch* outer_;
};
