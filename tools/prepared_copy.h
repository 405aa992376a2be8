#ifndef VELBO_TOOLS_PREPARED_COPY_H
#define VELBO_TOOLS_PREPARED_COPY_H

// Writing the prepared copy of a picture (picture/photo_prepare.h) beside
// the author's files, under a name that is free: a copy never takes the
// place of a file, the author's photo or an earlier copy alike. Names and
// folders are UTF-8.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/file_bytes.h"

// The first of `name`, NAME-2.EXT, NAME-3.EXT ... (picture/photo_name.h,
// NumberedName) that names nothing in `folder`, as a path; "" when the first
// 9999 are all taken. A name that cannot be looked up counts as taken.
std::string FreeCopyPath(const std::string& folder, const std::string& name);

// Writes `bytes` as a new file in `folder`, under the first free name of
// the same list; a name that gets taken between the look and the write is
// passed over, so no file is ever replaced. True with the path written in
// `path`; false with `error` saying why (kExists when every name is taken).
bool WriteNewCopy(const std::string& folder, const std::string& name,
                  const std::vector<std::uint8_t>& bytes, std::string* path, WriteError* error);

#endif
