// Pictures from the program's resources: found by id, decoded by the OLE
// picture loader (JPEG, GIF, BMP) or by our PNG decoder, and fitted into the
// box the caller asks for.
#include "picture/resource_picture.h"

#include <ole2.h>
#include <olectl.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "picture/png_resource_win.h"
#include "resources/quiz_resources.h"
#include "utils/scoped_win.h"
#include "utils/win_util.h"

namespace {

const char kPictureMessageCaption[] = "Information";

// A movable global block holding a copy of `bytes`, with the halves of each
// byte exchanged when asked. The copy is ours: resource memory is read-only
// and is never written.
HGLOBAL CopyToGlobal(const BYTE* bytes, DWORD length, bool swap_nibbles) {
  ScopedGlobal block(GlobalAlloc(GMEM_MOVEABLE, length));
  if (block.Get() == nullptr) return nullptr;
  BYTE* copy = static_cast<BYTE*>(GlobalLock(block.Get()));
  if (copy == nullptr) return nullptr;
  if (swap_nibbles) {
    for (DWORD i = 0; i < length; ++i) copy[i] = SwapNibbles(bytes[i]);
  } else {
    std::memcpy(copy, bytes, length);
  }
  GlobalUnlock(block.Get());
  return block.Release();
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
  ScopedGlobal owned_block(block);
  ComPtr<IStream> stream;
  if (FAILED(CreateStreamOnHGlobal(owned_block.Get(), TRUE, stream.Out())) || !stream) {
    return nullptr;
  }
  owned_block.Release();  // the stream frees it now
  ComPtr<IPicture> picture;
  if (FAILED(OleLoadPicture(stream.Get(), static_cast<LONG>(length), FALSE, IID_IPicture,
                            picture.OutVoid())) ||
      !picture) {
    return nullptr;
  }
  OLE_HANDLE handle = 0;
  if (FAILED(picture->get_Handle(&handle))) handle = 0;
  // GDI handles carry 32 significant bits, sign-extended on 64-bit Windows.
  HANDLE own = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(static_cast<LONG>(handle)));
  HBITMAP copy = static_cast<HBITMAP>(CopyImage(own, IMAGE_BITMAP, 0, 0, 0));
  if (copy == nullptr) ShowCopyImageFailure(GetLastError());
  // Releasing the picture destroys the loader's own bitmap, the stream's
  // release frees the block.
  return copy;
}

// DecodeOlePicture, with the nibbles of the bytes swapped back on the way
// when they are stored swapped.
HBITMAP DecodeOleBytes(const BYTE* bytes, DWORD length, bool swap_nibbles) {
  if (bytes == nullptr || length == 0 || length > static_cast<DWORD>(LONG_MAX)) return nullptr;
  ScopedCoInitialize com;
  HGLOBAL block = CopyToGlobal(bytes, length, swap_nibbles);
  return block != nullptr ? LoadOlePicture(block, length) : nullptr;
}

}  // namespace

HBITMAP DecodeOlePicture(const void* bytes, DWORD length) {
  return DecodeOleBytes(static_cast<const BYTE*>(bytes), length, false);
}

HBITMAP LoadResourcePicture(HMODULE module, int id, const char* type, int box_width,
                            int box_height) {
  if (id <= 0 || id > 0xFFFF) return nullptr;  // not an integer resource id
  const ResourceBytes resource = FindResourceBytes(module, id, type);
  if (!resource.found) {
    return FitBitmapToBox(DecodePngResource(module, id), box_width, box_height);
  }
  if (resource.data == nullptr || resource.size == 0) return nullptr;
  return FitBitmapToBox(DecodeOleBytes(resource.data, resource.size, IsStoredSwapped(id)),
                        box_width, box_height);
}
