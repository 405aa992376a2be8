#ifndef VELBO_PICTURE_PNG_RESOURCE_WIN_H
#define VELBO_PICTURE_PNG_RESOURCE_WIN_H

#include <windows.h>

#include "picture/png_decoder.h"

// The Windows side of the PNG decoder: its source is an RT_RCDATA resource
// and its result a device-independent bitmap.

// Opens the RT_RCDATA resource `id` of `module` as the decoder's source
// (borrowed: resources live as long as the module) and checks its header.
// Decoder state 0 -> 1; false with png->status set on failure.
bool PngOpenResource(PngDecoder* png, HMODULE module, int id);

// The decoded image as a top-down DIB section made on the device context of
// `window` (null: the screen), owned by the caller; null on failure.
// Requires decoder state 2.
HBITMAP PngCreateBitmap(PngDecoder* png, HWND window);

// The PNG picture in RT_RCDATA resource `id` as a bitmap of its own size
// (the picture loader fits it into its box), or null. A resource that is
// missing or is no PNG we read gives null silently; a picture that cannot be
// decoded or made into a bitmap is reported in a message box first.
HBITMAP DecodePngResource(HMODULE module, int id);

#endif
