// The decoder's image data through the inflater: from the IDAT chunks of the
// PNG in memory straight into the raw buffer.
#include "picture/png_decoder.h"

#include "picture/inflate.h"
#include "picture/png_chunks.h"

bool PngInflate(PngDecoder* png, std::uint32_t* written) {
  png->status = kPngInflateFailed;
  ByteSource idat;
  OpenIdatStream(&idat, png->source, png->source_size, png->first_idat);
  const std::size_t out_size = png->raw != nullptr ? png->raw_size : 0;
  std::size_t out_written = 0;
  const InflateStatus status = InflateZlib(&idat, png->raw, out_size, &out_written);
  // The raw buffer holds at most 2^32 - 1 bytes, so the count fits.
  if (written != nullptr) *written = static_cast<std::uint32_t>(out_written);
  png->inflate_status = status;
  if (status != kInflateOk) return false;
  png->status = kPngOk;
  return true;
}
