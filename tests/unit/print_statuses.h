#ifndef VELBO_TESTS_UNIT_PRINT_STATUSES_H
#define VELBO_TESTS_UNIT_PRINT_STATUSES_H

// The decoders' reasons print by name in GoogleTest's failure messages.
#include <ostream>

#include "package/lzw_decode.h"
#include "picture/inflate.h"

inline void PrintTo(InflateStatus status, std::ostream* out) { *out << InflateStatusName(status); }
inline void PrintTo(LzwReason reason, std::ostream* out) { *out << LzwReasonName(reason); }

#endif
