#pragma once
#include <string>

// The MD5 digest of a file's content as 32 lower-case hexadecimal digits; empty, after a console
// line saying why, when the file cannot be opened, read or hashed.
std::u16string getFileMD5(const std::u16string& path);
