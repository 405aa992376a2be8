/*
 * Encodes an RgbImage as JPEG bytes: after a size check, stb_image_write streams its output
 * through a callback that appends each chunk to the caller's vector.
 */
#include "picture/jpeg_encode.h"

#include <stb/stb_image_write.h>

#include <cstddef>

namespace {

void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool EncodeJpeg(const RgbImage& image, int quality, std::vector<std::uint8_t>* jpeg) {
  jpeg->clear();
  // JPEG headers store width and height in 16 bits, hence 65535.
  if (image.width < 1 || image.height < 1 || image.width > 65535 || image.height > 65535 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 3) {
    return false;
  }
  if (!stbi_write_jpg_to_func(Append, jpeg, image.width, image.height, 3, image.pixels.data(),
                              quality)) {
    // Chunks appended before a failure are dropped, so every false return leaves the vector empty.
    jpeg->clear();
    return false;
  }
  return true;
}
