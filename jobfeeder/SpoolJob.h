#pragma once
// One file to send in spool mode: the record that its job thread reads, and nothing else.
#include <cstddef>

struct SpoolJob {
    static constexpr std::size_t titleChars = 256;
    static constexpr std::size_t filePathChars = 260;
    static constexpr std::size_t printerNameChars = 220;

    char16_t title[titleChars];              // document name of the print job
    char16_t filePath[filePathChars];        // the file to send, as given on the command line
    char16_t printerName[printerNameChars];  // the printer, as given on the command line
};

// Every maintenance job carries this document name.
inline constexpr char16_t maintenanceJobTitle[] = u"Orvane Maintence Job";
