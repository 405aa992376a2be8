// PNG pictures from the program's resources: the resource is the decoder's
// source, and a DIB section receives the converted rows.
#include "picture/png_resource_win.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "utils/scoped_win.h"
#include "utils/win_util.h"

namespace {

// Caption of both failure boxes below; the messages show with no owner window.
const char kPictureMessageCaption[] = "Information";

void ShowPngFailure(const char* text) {
  MessageBoxA(nullptr, text, kPictureMessageCaption, MB_OK | MB_ICONERROR);
}

// A bitmap header followed by the largest colour table a DIB can have.
struct BitmapInfoWithColours {
  BITMAPINFOHEADER header;
  // Room for the largest table, so any palette layout fits; the whole block is zeroed before use,
  // so entries past colour_count stay black.
  RGBQUAD colours[256];
};

}  // namespace

bool PngOpenResource(PngDecoder* png, HMODULE module, int id) {
  // Only a record as PngInit left it may be opened, so a second open can never replace a source
  // that is already borrowed.
  if (png->decoder_state != kPngDecoderEmpty || png->source_state != kPngSourceNone) {
    png->status = kPngWrongState;
    return false;
  }
  const ResourceBytes resource = FindResourceBytes(module, id, RT_RCDATA);
  // A missing and an empty resource both give kPngNoSource, and DecodePngResource shows no message
  // for either.
  if (resource.data == nullptr || resource.size == 0) {
    png->status = kPngNoSource;
    return false;
  }
  return PngOpenMemory(png, resource.data, resource.size);
}

HBITMAP PngCreateBitmap(PngDecoder* png, HWND window) {
  PngOutputLayout layout;
  if (png->decoder_state != kPngDecoderInflated) {
    png->status = kPngWrongState;
    return nullptr;
  }
  if (!PngGetOutputLayout(png, &layout)) return nullptr;
  // The header holds the size as LONG and the memory is one block.
  const std::uint64_t pixels_size = static_cast<std::uint64_t>(layout.stride) * png->height;
  // Rejected before any GDI allocation, with kPngTooLarge.
  if (png->width > static_cast<std::uint32_t>(LONG_MAX) ||
      png->height > static_cast<std::uint32_t>(LONG_MAX) || pixels_size > 0x7FFFFFFFu) {
    png->status = kPngTooLarge;
    return nullptr;
  }

  BitmapInfoWithColours info;
  std::memset(&info, 0, sizeof info);
  info.header.biSize = sizeof info.header;
  info.header.biWidth = static_cast<LONG>(png->width);
  info.header.biHeight = -static_cast<LONG>(png->height);  // rows top to bottom
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(layout.bits_per_pixel);
  info.header.biCompression = BI_RGB;
  info.header.biClrUsed = static_cast<DWORD>(layout.used_colours);
  // The layout stores blue, green, red in that order, the order of RGBQUAD; for 24 and 32 bits
  // colour_count is 0 and no entry is copied.
  for (int i = 0; i < layout.colour_count && i < 256; ++i) {
    info.colours[i].rgbBlue = layout.colours[i][0];
    info.colours[i].rgbGreen = layout.colours[i][1];
    info.colours[i].rgbRed = layout.colours[i][2];
    info.colours[i].rgbReserved = 0;
  }

  ScopedGetDC dc(window);
  void* bits = nullptr;
  ScopedBitmap bitmap(CreateDIBSection(dc.Get(), reinterpret_cast<const BITMAPINFO*>(&info),
                                       DIB_RGB_COLORS, &bits, nullptr, 0));
  // When creation fails, or the section comes back without memory, the scoped handle deletes
  // whatever was made.
  if (!bitmap || bits == nullptr) {
    png->status = kPngOutOfMemory;
    return nullptr;
  }
  GdiFlush();  // before writing into the section's memory
  // PngConvert writes all height x stride bytes and leaves its own status; on failure the scoped
  // bitmap deletes the section.
  if (!PngConvert(png, static_cast<std::uint8_t*>(bits), static_cast<std::size_t>(pixels_size))) {
    return nullptr;
  }
  // Ownership passes to the caller here.
  return bitmap.Release();
}

HBITMAP DecodePngResource(HMODULE module, int id) {
  PngDecoder png;
  PngInit(&png);
  if (!PngOpenResource(&png, module, id)) {
    PngRelease(&png);
    return nullptr;
  }
  if (!PngDecode(&png)) {
    PngRelease(&png);
    ShowPngFailure("Error: couldn't decode PNG resource");
    return nullptr;
  }
  // The section holds its own pixels, so the decoder's raw buffer can be freed right after.
  HBITMAP bitmap = PngCreateBitmap(&png, nullptr);
  PngRelease(&png);
  if (bitmap == nullptr) ShowPngFailure("Error: couldn't create bitmap");
  return bitmap;
}
