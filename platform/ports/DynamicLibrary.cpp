/*
 * Provides the single definition of the dynamic-library port that its header declares.
 */
#include "platform/ports/DynamicLibrary.h"

#include <atomic>

QMX4_DEFINE_PORT(qmx::DynamicLibraries, DynamicLibraries)
