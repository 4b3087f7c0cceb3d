#pragma once
// Owning handles for the XML library's objects that are given back with release() rather than
// delete: documents, load/save parsers, inputs, outputs and serializers.
#include <memory>

#include <xercesc/dom/DOMDocument.hpp>

struct XmlRelease {
    template <class T>
    void operator()(T* object) const noexcept {
        object->release();
    }
};

template <class T>
using XmlHandle = std::unique_ptr<T, XmlRelease>;

// A parsed or created document; the handle releases it (never call release() on it by hand).
using DocumentHandle = XmlHandle<xercesc::DOMDocument>;
