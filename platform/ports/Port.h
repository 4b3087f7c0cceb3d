#pragma once
// Every port has one process-wide current adapter. Each program chooses its adapters in one place at
// start-up (for the embedded machine: an EmbeddedMachine in main); a test installs its own for its
// scope with ScopedAdapter.
//
// Swap adapters only while no other thread of the process uses the port: at start-up, before any
// thread starts, or in a test around single-threaded code. The slot is atomic, but an adapter that
// is replaced while another thread is inside it may be destroyed under that thread.
//
// The slot of each port lives in the ports library alone (QMX4_DEFINE_PORT in the port's .cpp, and
// QMX4_DECLARE_PORT in its header), so that every module of the process sees the same adapter.
#include "platform/ports/Export.h"

namespace qmx {

template <class P>
class PortSlot {
public:
    // The installed adapter. Using a port that no adapter was installed for is a fault of the
    // program: it is named on standard error and the process ends.
    static P& current();
    // The installed adapter, or null (for a port that some machines do not have).
    static P* installed();
    // Installs `adapter` (null: none) and answers the one it replaces.
    static P* install(P* adapter);
};

// Installs an adapter for the lifetime of this object.
template <class P>
class ScopedAdapter {
public:
    explicit ScopedAdapter(P& adapter) : previous_(PortSlot<P>::install(&adapter)) {}
    ~ScopedAdapter() { PortSlot<P>::install(previous_); }
    ScopedAdapter(const ScopedAdapter&) = delete;
    ScopedAdapter& operator=(const ScopedAdapter&) = delete;

private:
    P* previous_;
};

[[noreturn]] QMX4_EXPORT void noAdapterInstalled(const char* port);

}  // namespace qmx

// In the port's header, after the port class, at global scope.
#define QMX4_DECLARE_PORT(P)                                   \
    template <>                                                \
    QMX4_EXPORT P& qmx::PortSlot<P>::current();                \
    template <>                                                \
    QMX4_EXPORT P* qmx::PortSlot<P>::installed();              \
    template <>                                                \
    QMX4_EXPORT P* qmx::PortSlot<P>::install(P* adapter);

// In the port's own .cpp only (which includes <atomic>); NAME is a plain identifier.
#define QMX4_DEFINE_PORT(P, NAME)                                                        \
    namespace {                                                                          \
    std::atomic<P*>& installed##NAME() {                                                 \
        static std::atomic<P*> slot{nullptr};                                            \
        return slot;                                                                     \
    }                                                                                    \
    }                                                                                    \
    template <>                                                                          \
    P& qmx::PortSlot<P>::current() {                                                     \
        if (P* p = installed##NAME().load(std::memory_order_acquire)) return *p;         \
        qmx::noAdapterInstalled(#NAME);                                                  \
    }                                                                                    \
    template <>                                                                          \
    P* qmx::PortSlot<P>::installed() {                                                   \
        return installed##NAME().load(std::memory_order_acquire);                        \
    }                                                                                    \
    template <>                                                                          \
    P* qmx::PortSlot<P>::install(P* adapter) {                                           \
        return installed##NAME().exchange(adapter, std::memory_order_acq_rel);           \
    }
