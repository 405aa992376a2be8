#ifndef VELBO_PACKAGE_BUILTIN_RECORD_H
#define VELBO_PACKAGE_BUILTIN_RECORD_H

#include <cstddef>
#include <cstdint>

// The packed built-in record carried in the program's data: the link of the
// header panel and the credit line of the main window. Written by
// `velbo-pack-blocks --builtin-record`; the bits after its end code are zero.
constexpr std::size_t kBuiltinRecordSize = 70;
extern const std::uint8_t kBuiltinRecord[kBuiltinRecordSize];

#endif
