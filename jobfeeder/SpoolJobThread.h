#pragma once
#include <cstddef>

#include "jobfeeder/SpoolJob.h"

// The largest transfer buffer: a big file goes out in several writes and is never held whole.
inline constexpr std::size_t spoolBufferBytes = 10000;

// Sends one file to its printer as a raw print job, byte for byte. Answers 0 when it ran to its end
// (whether or not data reached the printer), 1 when the printer cannot be opened, 2 when the file
// cannot be opened.
unsigned spoolJobThread(const SpoolJob* job);
