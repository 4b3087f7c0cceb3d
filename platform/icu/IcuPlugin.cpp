// The entry of the ICU plugin.
#include "platform/icu/IcuPlugin.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include "platform/icu/IcuLocaleInfo.h"

namespace {

class IcuAdapters : public qmx::IcuFamily {
public:
    qmx::LocaleInfo& locale() override { return locale_; }

    qmx::wstring foldCase(qmx::wstring_view text) override {
        UErrorCode status = U_ZERO_ERROR;
        // The first attempt assumes folding keeps the length, which holds for most text.
        qmx::wstring out(text.size(), u'\0');
        int32_t length = u_strFoldCase(out.data(), static_cast<int32_t>(out.size()), text.data(),
                                       static_cast<int32_t>(text.size()), U_FOLD_CASE_DEFAULT, &status);
        // On overflow, `length` holds the size the folded text needs, so the second call gets
        // exactly that room.
        if (status == U_BUFFER_OVERFLOW_ERROR) {  // a few characters fold to more than one
            status = U_ZERO_ERROR;
            out.resize(static_cast<std::size_t>(length));
            length = u_strFoldCase(out.data(), length, text.data(), static_cast<int32_t>(text.size()),
                                   U_FOLD_CASE_DEFAULT, &status);
        }
        // On any other failure the text comes back unfolded rather than empty.
        if (U_FAILURE(status)) return qmx::wstring(text);
        out.resize(static_cast<std::size_t>(length));
        return out;
    }

private:
    qmx::IcuLocaleInfo locale_;
};

}  // namespace

// Each call makes a new instance on the heap, which the caller deletes through IcuFamily's virtual
// destructor.
extern "C" QMX4_EXPORT qmx::IcuFamily* qmx4IcuFamily() { return new IcuAdapters; }
