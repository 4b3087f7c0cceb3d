#pragma once
// Every port has one process-wide current adapter. A program keeps the default (the embedded
// machine) or installs another at start-up; a test installs its own for its scope.
//
// The slot of each port lives in the platform library alone (QMX4_DEFINE_PORT in the port's .cpp),
// so that every module of the process sees the same adapter.

namespace qmx {

template <class P>
class PortSlot {
public:
    // The installed adapter, else the port's default (P::makeDefault, made on first use).
    static P& current();
    // Installs `adapter` (null: back to the default) and answers the one it replaces.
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

}  // namespace qmx

// For the port's own .cpp only (which includes <atomic> and <memory>); NAME is a plain identifier.
#define QMX4_DEFINE_PORT(P, NAME)                                                          \
    namespace {                                                                      \
    std::atomic<P*>& installed##NAME() {                                                \
        static std::atomic<P*> slot{nullptr};                                        \
        return slot;                                                                 \
    }                                                                                \
    }                                                                                \
    template <>                                                                      \
    P& qmx::PortSlot<P>::current() {                                                 \
        if (P* p = installed##NAME().load(std::memory_order_acquire)) return *p;        \
        static std::unique_ptr<P> fallback = P::makeDefault();                       \
        return *fallback;                                                            \
    }                                                                                \
    template <>                                                                      \
    P* qmx::PortSlot<P>::install(P* adapter) {                                       \
        return installed##NAME().exchange(adapter, std::memory_order_acq_rel);          \
    }
