#pragma once
#include <cstddef>

#include "jobfeeder/SpoolJob.h"

// The largest transfer buffer: a big file goes out in several writes and is never held whole.
inline constexpr std::size_t spoolBufferBytes = 10000;

// What became of one file.
enum : unsigned {
    spoolSent = 0,        // the job ran to its end
    spoolNoPrinter = 1,   // the printer cannot be opened
    spoolNoFile = 2,      // the file cannot be opened, or is no regular file
    spoolNotStarted = 3,  // the spooler did not start the job (a full disk, say)
    spoolNotWhole = 4,    // the job started, but its data did not all reach the spooler
};

// Sends one file to its printer as a raw print job, byte for byte, and answers what became of it.
unsigned spoolJobThread(const SpoolJob* job);
