#ifndef VELBO_PICTURE_PNG_INFLATE_H
#define VELBO_PICTURE_PNG_INFLATE_H

#include "picture/png_decoder.h"

// Expands the zlib stream carried by the IDAT chunks that start at
// png->first_idat (and the IDAT chunks that follow it directly) into
// png->raw, png->raw_size bytes, never past its end. True when the final
// block and the trailer were read, with the number of bytes written in
// `written` (set on failure too). On failure png->status is
// kPngInflateFailed and png->inflate_status says why (an InflateStatus of
// picture/inflate.h).
bool PngInflate(PngDecoder* png, std::uint32_t* written);

#endif
