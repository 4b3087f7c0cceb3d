#pragma once
// Reading XML files by wide path. The bytes are read here rather than by the XML library, which
// would turn the path into the process's locale encoding and miss non-ASCII names.
#include <memory>
#include <optional>
#include <string>

#include <xercesc/dom/DOMLSInput.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>

#include "xml/XmlHandle.h"

// The file's bytes as an input source named by the path (so messages name the file), or none when
// the file cannot be read.
std::unique_ptr<xercesc::MemBufInputSource> openXmlFile(const std::u16string& path);

// Bytes already read, as an input source named `name`, holding them.
std::unique_ptr<xercesc::MemBufInputSource> xmlSource(std::string bytes, const std::u16string& name);
// The same as an input of the load/save parsers.
XmlHandle<xercesc::DOMLSInput> xmlInput(std::string bytes, const std::u16string& name);

// The whole content of a regular file, or none when it is missing, cannot be read or is anything
// else (a FIFO or a device counts as unreadable, like a damaged file).
std::optional<std::string> readFileBytes(const std::u16string& path);
