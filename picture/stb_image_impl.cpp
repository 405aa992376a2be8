// The one home of stb_image's decoders and stb_image_write's JPEG encoder
// (public domain, from the system's stb headers), behind picture/photo_decode.h
// and picture/jpeg_encode.h. Only the kinds the player takes are built, from
// memory only (no file functions), with the same bound on a side as
// PhotoLimits' default.
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
