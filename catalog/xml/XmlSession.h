#pragma once
// The XML library is initialised once per process, on first use, and terminated when the process
// ends; every entry point of the XML layer asks for the session first. The session also keeps the
// compiled schemas, so that they go before the library does.
#include <memory>

class SchemaCache;

class XmlSession {
public:
    // True when the library is ready. The first call initialises it; when that fails it says
    // "Error Message: ..." once and every later call answers false.
    static bool ready();
    // The process's compiled schemas (only with the library ready).
    static SchemaCache& schemas();

    XmlSession(const XmlSession&) = delete;
    XmlSession& operator=(const XmlSession&) = delete;

private:
    XmlSession();
    ~XmlSession();
    static XmlSession& instance();

    bool initialised_ = false;
    std::unique_ptr<SchemaCache> schemas_;  // released before the library is terminated
};
