#pragma once
#include <memory>
#include <string>

#include <xercesc/dom/DOMLSParser.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include "xml/XmlDOMErrorHandler.h"
#include "xml/XmlHandle.h"

// A plain, non-validating parser that reads a file or a wide string into a DOM document. Callers
// validate first (loadValidatedFile, validateAgainstSchemas, ...) when the text matters. Like every
// parser of the suite it refuses a document type and elements nested deeper than 256 levels.
class XmlDOMParser {
private:
    // Bounds entity expansion, so that a small hostile file cannot keep a program busy for ever.
    xercesc::SecurityManager limits_;

public:
    // Null when the XML library could not be initialised (every parse then answers null).
    std::unique_ptr<XmlDOMErrorHandler> errorHandler;
    std::unique_ptr<xercesc::XercesDOMParser> xercesParser;
    // The parser of the last parseString, replaced by each call.
    XmlHandle<xercesc::DOMLSParser> lsParser;

    XmlDOMParser();
    ~XmlDOMParser();
    XmlDOMParser(const XmlDOMParser&) = delete;
    XmlDOMParser& operator=(const XmlDOMParser&) = delete;

    // The parsed file; null when the file is missing, refused or not well-formed (after the
    // "Fatal parsing error at line N" line).
    DocumentHandle parse(const char16_t* path);
    // The parsed text; null when it is refused or not well-formed.
    DocumentHandle parseString(std::u16string text);
    // The bytes of a file held in memory, parsed as `parse` parses the file; `name` stands for it.
    DocumentHandle parseBytes(std::string bytes, const std::u16string& name);

private:
    DocumentHandle parseSource(const xercesc::InputSource& source);
};
