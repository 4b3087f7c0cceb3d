#pragma once
#include <string>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMLSParser.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include "xml/XmlDOMErrorHandler.h"

// A plain, non-validating parser that reads a file or a wide string into a DOM document. Callers
// validate first (validateAgainstSchemas, validateStringAgainstSchemas) when the text matters.
class XmlDOMParser {
public:
    xercesc::XercesDOMParser* xercesParser = nullptr;
    XmlDOMErrorHandler* errorHandler = nullptr;
    xercesc::DOMLSParser* lsParser = nullptr;

    XmlDOMParser();
    ~XmlDOMParser();
    XmlDOMParser(const XmlDOMParser&) = delete;
    XmlDOMParser& operator=(const XmlDOMParser&) = delete;

    // The parsed file, owned by the caller; null when the file is missing or not well-formed
    // (after the "Fatal parsing error at line N" line).
    xercesc::DOMDocument* parse(const char16_t* path);
    // The parsed text, owned by the caller; null when it is not well-formed.
    xercesc::DOMDocument* parseString(std::u16string text);
    // The bytes of a file held in memory, parsed as `parse` parses the file; `name` stands for it.
    xercesc::DOMDocument* parseBytes(std::string bytes, const std::u16string& name);

private:
    xercesc::DOMDocument* parseSource(const xercesc::InputSource& source);

    // Bounds entity expansion, so that a small hostile file cannot keep a program busy for ever.
    xercesc::SecurityManager limits_;
};
