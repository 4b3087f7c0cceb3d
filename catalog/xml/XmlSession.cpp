/*
 * Initialises the XML library once per process through a function-local instance and creates the
 * schema cache only on success. The destructor drops the cache before terminating the library, and
 * does nothing after a failed start.
 */
#include "xml/XmlSession.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include "platform/ports/Diagnostics.h"
#include "xml/SchemaCache.h"

using namespace xercesc;

XmlSession::XmlSession() {
    try {
        XMLPlatformUtils::Initialize();
        initialised_ = true;
        schemas_ = std::make_unique<SchemaCache>();
    } catch (const XMLException& e) {
        qmx::diagOut(u"Error Message: %ws\n", e.getMessage());
    }
}

XmlSession::~XmlSession() {
    if (!initialised_) return;
    schemas_.reset();
    XMLPlatformUtils::Terminate();
}

XmlSession& XmlSession::instance() {
    // Built on first use (safely, whatever thread comes first) and destroyed when the process ends.
    static XmlSession session;
    return session;
}

bool XmlSession::ready() { return instance().initialised_; }

// Call this only after ready() answered true; otherwise the cache is null.
SchemaCache& XmlSession::schemas() { return *instance().schemas_; }
