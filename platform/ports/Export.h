#pragma once
// The suite's libraries are built with hidden visibility: what another module may call is marked
// QMX4_EXPORT, everything else stays inside its library.
#define QMX4_EXPORT __attribute__((visibility("default")))
