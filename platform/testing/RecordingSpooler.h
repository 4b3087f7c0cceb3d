#pragma once
// A spooler that knows some printer names and writes down every call made to it, in order;
// installed for its lifetime.
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/ports/DriverSettings.h"
#include "platform/ports/Spooler.h"

namespace qmx {

class RecordingSpooler : public Spooler {
public:
    explicit RecordingSpooler(std::set<std::u16string> printers) : printers_(std::move(printers)), scope_(*this) {}

    std::vector<std::string> calls() {
        std::lock_guard<std::mutex> g(lock_);
        return calls_;
    }

    // The driver settings every printer has (answered by documentProperties), and what fails.
    std::vector<std::uint8_t> settings = makeDriverSettings(u"Recording", paperA4);
    bool failSettingsOut = false;  // a fetch (DM_OUT_BUFFER alone) is refused
    bool failSettingsIn = false;   // settings handed in (DM_IN_BUFFER) are refused
    bool failPages = false;        // pages are refused (a full disk, a queue gone mid-print)
    // The settings last handed in, and last made a printer's own.
    std::vector<std::uint8_t> settingsIn;
    std::vector<std::uint8_t> settingsSet;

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
        bool startPagePrinter() override { return spooler.record("startPage") && !spooler.failPages; }
        bool writePrinter(const void*, std::uint32_t size, std::uint32_t& written) override {
            written = size;
            return spooler.record("write " + std::to_string(size));
        }
        bool endPagePrinter() override { return spooler.record("endPage"); }
        bool endDocPrinter() override { return spooler.record("endDoc"); }
        std::int32_t documentProperties(std::span<std::uint8_t> output, std::span<const std::uint8_t> input,
                                        std::uint32_t mode) override {
            spooler.record("documentProperties " + std::to_string(mode));
            if (mode & DM_IN_BUFFER) spooler.settingsIn.assign(input.begin(), input.end());
            if ((mode == DM_OUT_BUFFER && spooler.failSettingsOut) || ((mode & DM_IN_BUFFER) && spooler.failSettingsIn))
                return -1;
            return answerDocumentProperties(spooler.settings, output, input, mode);
        }
        bool setPrinterSettings(std::span<const std::uint8_t> given) override {
            spooler.record("setPrinterSettings");
            spooler.settingsSet.assign(given.begin(), given.end());
            return true;
        }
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
