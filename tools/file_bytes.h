#ifndef VELBO_TOOLS_FILE_BYTES_H
#define VELBO_TOOLS_FILE_BYTES_H

#include <cstdint>
#include <string>
#include <vector>

// Whole files in and out, as bytes, named in UTF-8 on every system (on
// Windows too, where the name is opened as Unicode). Both return false when
// the file cannot be read or fully written.
bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>* bytes);
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

#endif
