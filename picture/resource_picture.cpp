// Pictures from the program's resources: found by id, decoded by the OLE
// picture loader (JPEG, GIF, BMP) or by our PNG decoder, and fitted into the
// box the caller asks for.
#include "picture/resource_picture.h"

#include <ole2.h>
#include <olectl.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "picture/picture_fit.h"
#include "picture/png_resource_win.h"

namespace {

// Answer pictures (10400 + question) are stored nibble-swapped; question
// pictures (400 + question) are plain files.
constexpr int kSwappedIdsAbove = 10000;

// No bitmap is laid out as a picture 260 wide and 0 high.
constexpr int kMissingPictureWidth = 260;

const char kPictureMessageCaption[] = "Information";

BYTE SwapNibbles(BYTE b) { return static_cast<BYTE>((b << 4) | (b >> 4)); }

// A movable global block holding a copy of `bytes`, with the halves of each
// byte exchanged when asked. The copy is ours: resource memory is read-only
// and is never written.
HGLOBAL CopyToGlobal(const BYTE* bytes, DWORD length, bool swap_nibbles) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length);
  if (block == nullptr) return nullptr;
  BYTE* copy = static_cast<BYTE*>(GlobalLock(block));
  if (copy == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  if (swap_nibbles) {
    for (DWORD i = 0; i < length; ++i) copy[i] = SwapNibbles(bytes[i]);
  } else {
    std::memcpy(copy, bytes, length);
  }
  GlobalUnlock(block);
  return block;
}

void ShowCopyImageFailure(DWORD error) {
  char text[128];
  std::snprintf(text, sizeof text, "%s plante avec l'erreur : %d\n", "CopyImage",
                static_cast<int>(error));
  MessageBoxA(nullptr, text, kPictureMessageCaption, MB_OK | MB_ICONINFORMATION);
}

// The picture in `block` (which the stream takes over and frees) as an
// independent copy of the loader's bitmap.
HBITMAP LoadOlePicture(HGLOBAL block, DWORD length) {
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream)) || stream == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  IPicture* picture = nullptr;
  HRESULT loaded = OleLoadPicture(stream, static_cast<LONG>(length), FALSE, IID_IPicture,
                                  reinterpret_cast<void**>(&picture));
  if (FAILED(loaded) || picture == nullptr) {
    stream->Release();
    return nullptr;
  }
  OLE_HANDLE handle = 0;
  if (FAILED(picture->get_Handle(&handle))) handle = 0;
  // GDI handles carry 32 significant bits, sign-extended on 64-bit Windows.
  HANDLE own = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(static_cast<LONG>(handle)));
  HBITMAP copy = static_cast<HBITMAP>(CopyImage(own, IMAGE_BITMAP, 0, 0, 0));
  if (copy == nullptr) ShowCopyImageFailure(GetLastError());
  picture->Release();  // destroys the loader's own bitmap
  stream->Release();   // frees the block
  return copy;
}

// DecodeOlePicture, with the nibbles of the bytes swapped back on the way
// when they are stored swapped.
HBITMAP DecodeOleBytes(const BYTE* bytes, DWORD length, bool swap_nibbles) {
  if (bytes == nullptr || length == 0 || length > static_cast<DWORD>(LONG_MAX)) return nullptr;
  HRESULT com = CoInitialize(nullptr);
  HBITMAP bitmap = nullptr;
  HGLOBAL block = CopyToGlobal(bytes, length, swap_nibbles);
  if (block != nullptr) bitmap = LoadOlePicture(block, length);
  if (SUCCEEDED(com)) CoUninitialize();
  return bitmap;
}

}  // namespace

HBITMAP DecodeOlePicture(const void* bytes, DWORD length) {
  return DecodeOleBytes(static_cast<const BYTE*>(bytes), length, false);
}

HBITMAP FitBitmapToBox(HBITMAP source, int box_width, int box_height) {
  if (source == nullptr) return nullptr;
  BITMAP info;
  FittedSize fitted;
  if (GetObjectA(source, sizeof info, &info) == 0 ||
      !FitPictureSize(info.bmWidth, info.bmHeight, box_width, box_height, &fitted)) {
    DeleteObject(source);
    return nullptr;
  }
  HDC screen = GetDC(nullptr);
  HDC from = CreateCompatibleDC(screen);
  HDC to = CreateCompatibleDC(screen);
  HBITMAP target = CreateCompatibleBitmap(screen, fitted.width, fitted.height);
  bool drawn = false;
  if (screen != nullptr && from != nullptr && to != nullptr && target != nullptr) {
    HGDIOBJ old_from = SelectObject(from, source);
    HGDIOBJ old_to = SelectObject(to, target);
    SetStretchBltMode(to, HALFTONE);
    SetBrushOrgEx(to, 0, 0, nullptr);  // HALFTONE needs the brush origin set again
    drawn = StretchBlt(to, 0, 0, fitted.width, fitted.height, from, 0, 0, info.bmWidth,
                       info.bmHeight, SRCCOPY) != 0;
    SelectObject(to, old_to);
    SelectObject(from, old_from);
  }
  // A target that could not be drawn would show whatever its memory held.
  if (!drawn && target != nullptr) {
    DeleteObject(target);
    target = nullptr;
  }
  if (to != nullptr) DeleteDC(to);
  if (from != nullptr) DeleteDC(from);
  DeleteObject(source);
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return target;
}

HBITMAP LoadResourcePicture(HMODULE module, int id, const char* type, int box_width,
                            int box_height) {
  if (id <= 0 || id > 0xFFFF) return nullptr;  // not an integer resource id
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
  if (found == nullptr) return DecodePngResource(module, id, box_width, box_height);
  HGLOBAL loaded = LoadResource(module, found);
  DWORD length = SizeofResource(module, found);
  const BYTE* bytes = loaded != nullptr ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
  if (bytes == nullptr || length == 0) return nullptr;
  return FitBitmapToBox(DecodeOleBytes(bytes, length, id > kSwappedIdsAbove), box_width,
                        box_height);
}

void GetBitmapSize(HBITMAP bitmap, int* height, int* width) {
  BITMAP info;
  if (bitmap == nullptr || GetObjectA(bitmap, sizeof info, &info) == 0) {
    *height = 0;
    *width = kMissingPictureWidth;
    return;
  }
  *height = info.bmHeight;
  *width = info.bmWidth;
}
