/*
 * A thread_local pointer names each thread's innermost batch; each batch remembers its outer one
 * and keeps entries per schema list.
 */
#include "xml/ValidationBatch.h"

namespace {

thread_local ValidationBatch* innermost = nullptr;

}  // namespace

ValidationBatch::ValidationBatch() : outer_(innermost) { innermost = this; }

// Restores the outer batch, so batches must end in reverse order.
ValidationBatch::~ValidationBatch() { innermost = outer_; }

ValidationBatch* ValidationBatch::current() { return innermost; }

ValidationBatch::Kept* ValidationBatch::find(const std::vector<std::u16string>& schemas) {
    auto found = kept_.find(schemas);
    return found == kept_.end() ? nullptr : &found->second;
}

void ValidationBatch::keep(const std::vector<std::u16string>& schemas, Kept kept) { kept_[schemas] = std::move(kept); }
