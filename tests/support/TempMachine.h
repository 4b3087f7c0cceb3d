#pragma once
// A fresh machine in a temporary folder for the scope of one test, and console capture.
#include <filesystem>
#include <string>

#include "platform/ports/Console.h"
#include "platform/ports/Diagnostics.h"
#include "platform/ports/Text.h"

class TempMachine {
public:
    TempMachine();
    ~TempMachine();
    TempMachine(const TempMachine&) = delete;
    TempMachine& operator=(const TempMachine&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // A path below the machine folder, as the suite's wide text.
    std::u16string path(const std::string& relative) const;
    // Copies the built driver files (schemas, language tables) into the driver folder.
    void installDriverFiles() const;
    // Copies the built sample products into the products folder.
    void installProducts() const;
    // Copies the built shared presets (each product's folder) into the shared presets folder.
    void installPresets() const;

private:
    std::filesystem::path root_;
};

// Collects what the suite prints while it is alive: a program's report and the libraries'
// diagnostics, each on the stream it was written for, in the order written.
class CapturedConsole : public qmx::Console, public qmx::Diagnostics {
public:
    CapturedConsole() : console_(*this), diagnostics_(*this) {}
    void write(qmx::Stream stream, std::string_view utf8) override { (stream == qmx::Stream::out ? out : err) += utf8; }

    std::string out;
    std::string err;

private:
    qmx::ScopedAdapter<qmx::Console> console_;
    qmx::ScopedAdapter<qmx::Diagnostics> diagnostics_;
};

// Writes text (UTF-8) to a file, creating its folders.
void writeText(const std::filesystem::path& file, const std::string& text);
std::string readText(const std::filesystem::path& file);
// The suite's wide text of a native path.
std::u16string wide(const std::filesystem::path& p);
