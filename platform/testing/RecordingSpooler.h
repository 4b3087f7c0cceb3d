#pragma once
// A spooler that knows some printer names and writes down every call made to it, in order;
// installed for its lifetime.
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/ports/Spooler.h"

namespace qmx {

class RecordingSpooler : public Spooler {
public:
    explicit RecordingSpooler(std::set<std::u16string> printers) : printers_(std::move(printers)), scope_(*this) {}

    std::vector<std::string> calls() {
        std::lock_guard<std::mutex> g(lock_);
        return calls_;
    }

    bool enumPrinters(std::uint32_t, std::vector<PrinterInfo2>&) override { return record("enumPrinters"); }
    std::unique_ptr<PrinterHandle> openPrinter(wstring_view name) override {
        bool known = printers_.count(std::u16string(name)) > 0;
        record("open " + toUtf8(name) + (known ? "" : " (unknown)"));
        return known ? std::make_unique<Handle>(*this) : nullptr;
    }

private:
    struct Handle : PrinterHandle {
        explicit Handle(RecordingSpooler& s) : spooler(s) {}
        ~Handle() override { spooler.record("close"); }
        bool getPrinter(PrinterInfo2&) override { return spooler.record("getPrinter"); }
        bool enumJobs(std::uint32_t, std::uint32_t, std::vector<JobInfo2>&) override { return spooler.record("enumJobs"); }
        std::uint32_t startDocPrinter(const DocInfo1& doc) override {
            spooler.record("startDoc " + toUtf8(doc.docName) + " / " + toUtf8(doc.dataType));
            return 1;
        }
        bool startPagePrinter() override { return spooler.record("startPage"); }
        bool writePrinter(const void*, std::uint32_t size, std::uint32_t& written) override {
            written = size;
            return spooler.record("write " + std::to_string(size));
        }
        bool endPagePrinter() override { return spooler.record("endPage"); }
        bool endDocPrinter() override { return spooler.record("endDoc"); }
        RecordingSpooler& spooler;
    };

    bool record(std::string call) {
        std::lock_guard<std::mutex> g(lock_);
        calls_.push_back(std::move(call));
        return true;
    }

    std::set<std::u16string> printers_;
    std::mutex lock_;
    std::vector<std::string> calls_;
    ScopedAdapter<Spooler> scope_;
};

}  // namespace qmx
