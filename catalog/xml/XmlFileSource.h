#pragma once
// Reading XML files by wide path. The bytes are read here rather than by the XML library, which
// would turn the path into the process's locale encoding and miss non-ASCII names.
#include <memory>
#include <optional>
#include <string>

#include <xercesc/framework/MemBufInputSource.hpp>

// The file's bytes as an input source named by the path (so messages name the file), or none when
// the file cannot be read.
std::unique_ptr<xercesc::MemBufInputSource> openXmlFile(const std::u16string& path);

// Bytes already in memory as an input source named `name` (for messages); it keeps its own copy.
std::unique_ptr<xercesc::MemBufInputSource> xmlBytesSource(std::string bytes, const std::u16string& name);

// The whole content of a file, or none when it cannot be read.
std::optional<std::string> readFileBytes(const std::u16string& path);
