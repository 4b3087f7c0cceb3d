/*
 * Stands in for the platform spooler in tests. It accepts only the printer names given at
 * construction, answers every call as a success without doing any printing, and appends one text
 * line per call to a list. A mutex guards that list, so calls made from several threads land in a
 * single order. A test then reads the sequence back through calls().
 */
#pragma once
// A spooler that knows some printer names and writes down every call made to it, in order.
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/Spooler.h"

class RecordingSpooler : public qmx::Spooler {
public:
    // scope_ is declared after every other member, so it is built from *this once they exist and
    // is destroyed before them.
    explicit RecordingSpooler(std::set<std::u16string> printers) : printers_(std::move(printers)), scope_(*this) {}

    // Returns a copy taken under the lock, so a caller can inspect it while other threads go on
    // recording.
    std::vector<std::string> calls() {
        std::lock_guard<std::mutex> g(lock_);
        return calls_;
    }

    bool enumPrinters(std::uint32_t, std::vector<qmx::PrinterInfo2>&) override { return record("enumPrinters"); }
    std::unique_ptr<qmx::PrinterHandle> openPrinter(qmx::wstring_view name) override {
        // A name must match a configured printer exactly. An unknown name is still recorded,
        // marked "(unknown)", and yields nullptr.
        bool known = printers_.count(std::u16string(name)) > 0;
        record("open " + qmx::toUtf8(name) + (known ? "" : " (unknown)"));
        return known ? std::make_unique<Handle>(*this) : nullptr;
    }
    bool getPrinter(qmx::PrinterHandle&, qmx::PrinterInfo2&) override { return record("getPrinter"); }
    bool enumJobs(qmx::PrinterHandle&, std::uint32_t, std::uint32_t, std::vector<qmx::JobInfo2>&) override {
        return record("enumJobs");
    }
    std::uint32_t startDocPrinter(qmx::PrinterHandle&, const qmx::DocInfo1& doc) override {
        record("startDoc " + qmx::toUtf8(doc.docName) + " / " + qmx::toUtf8(doc.dataType));
        // Every document gets job id 1, whatever was started before.
        return 1;
    }
    bool startPagePrinter(qmx::PrinterHandle&) override { return record("startPage"); }
    bool writePrinter(qmx::PrinterHandle&, const void*, std::uint32_t size, std::uint32_t& written) override {
        // Reports every byte as written, so a caller never loops to write a remainder.
        written = size;
        return record("write " + std::to_string(size));
    }
    bool endPagePrinter(qmx::PrinterHandle&) override { return record("endPage"); }
    bool endDocPrinter(qmx::PrinterHandle&) override { return record("endDoc"); }

private:
    struct Handle : qmx::PrinterHandle {
        explicit Handle(RecordingSpooler& s) : spooler(s) {}
        // Closing a handle is logged as "close", which puts handle lifetimes into the call order.
        // The handle holds a reference, so it must not outlive its spooler.
        ~Handle() override { spooler.record("close"); }
        RecordingSpooler& spooler;
    };

    // Always returns true, so the recording overrides can return its result directly as their own
    // success.
    bool record(std::string call) {
        std::lock_guard<std::mutex> g(lock_);
        calls_.push_back(std::move(call));
        return true;
    }

    std::set<std::u16string> printers_;
    std::mutex lock_;
    std::vector<std::string> calls_;
    qmx::ScopedAdapter<qmx::Spooler> scope_;
};
