#ifndef VELBO_UTILS_SCOPED_WIN_H
#define VELBO_UTILS_SCOPED_WIN_H

// Owners that let go of a Windows resource when they go out of scope, so
// that every way out of a function cleans up the same: GDI objects, device
// contexts and their selections, kernel handles, file views, COM pointers,
// COM initialisation and strings. Each owner holds one resource, cannot be
// copied, and gives its resource up with Release() when someone else takes
// over its ownership.

#include <windows.h>
#include <oleauto.h>

// A GDI object (bitmap, brush, font) deleted with DeleteObject.
template <typename T>
class ScopedGdiObject {
 public:
  explicit ScopedGdiObject(T object = nullptr) : object_(object) {}
  ~ScopedGdiObject() { Reset(); }
  ScopedGdiObject(const ScopedGdiObject&) = delete;
  ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;

  T Get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Gives the object to the caller, who deletes it from now on.
  T Release() {
    T object = object_;
    object_ = nullptr;
    return object;
  }
  void Reset(T object = nullptr) {
    if (object_ != nullptr && object_ != object) DeleteObject(object_);
    object_ = object;
  }

 private:
  T object_;
};
using ScopedBitmap = ScopedGdiObject<HBITMAP>;

// A window's device context from GetDC (null window: the screen).
class ScopedGetDC {
 public:
  explicit ScopedGetDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~ScopedGetDC() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  ScopedGetDC(const ScopedGetDC&) = delete;
  ScopedGetDC& operator=(const ScopedGetDC&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// A memory device context compatible with `dc`, deleted with DeleteDC.
class ScopedMemoryDC {
 public:
  explicit ScopedMemoryDC(HDC dc) : dc_(CreateCompatibleDC(dc)) {}
  ~ScopedMemoryDC() {
    if (dc_ != nullptr) DeleteDC(dc_);
  }
  ScopedMemoryDC(const ScopedMemoryDC&) = delete;
  ScopedMemoryDC& operator=(const ScopedMemoryDC&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

// An object selected into a device context, the previous one selected back
// at the end of the scope.
class ScopedSelect {
 public:
  ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  ~ScopedSelect() {
    if (old_ != nullptr && old_ != HGDI_ERROR) SelectObject(dc_, old_);
  }
  ScopedSelect(const ScopedSelect&) = delete;
  ScopedSelect& operator=(const ScopedSelect&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A kernel handle closed with CloseHandle; both null and
// INVALID_HANDLE_VALUE stand for none.
class ScopedHandle {
 public:
  explicit ScopedHandle(HANDLE handle = nullptr) : handle_(handle) {}
  ~ScopedHandle() {
    if (Valid()) CloseHandle(handle_);
  }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  HANDLE Get() const { return handle_; }
  bool Valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  // Closes the handle now; true when closing succeeded (or there was none).
  bool Close() {
    bool closed = !Valid() || CloseHandle(handle_) != 0;
    handle_ = nullptr;
    return closed;
  }

 private:
  HANDLE handle_;
};

// A view of a file mapping, unmapped at the end of the scope.
class ScopedMapView {
 public:
  explicit ScopedMapView(const void* view = nullptr) : view_(view) {}
  ~ScopedMapView() {
    if (view_ != nullptr) UnmapViewOfFile(view_);
  }
  ScopedMapView(const ScopedMapView&) = delete;
  ScopedMapView& operator=(const ScopedMapView&) = delete;
  const void* Get() const { return view_; }

 private:
  const void* view_;
};

// A movable global memory block freed with GlobalFree, unless someone
// (a stream made on it) takes it over.
class ScopedGlobal {
 public:
  explicit ScopedGlobal(HGLOBAL block = nullptr) : block_(block) {}
  ~ScopedGlobal() {
    if (block_ != nullptr) GlobalFree(block_);
  }
  ScopedGlobal(const ScopedGlobal&) = delete;
  ScopedGlobal& operator=(const ScopedGlobal&) = delete;
  HGLOBAL Get() const { return block_; }
  HGLOBAL Release() {
    HGLOBAL block = block_;
    block_ = nullptr;
    return block;
  }

 private:
  HGLOBAL block_;
};

// A COM interface pointer, released at the end of the scope.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() { Reset(); }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;

  T* Get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  // Where a function that creates the object puts it; anything held before
  // is released first.
  T** Out() {
    Reset();
    return &pointer_;
  }
  void** OutVoid() { return reinterpret_cast<void**>(Out()); }
  // Hands the reference to the caller.
  T* Release() {
    T* pointer = pointer_;
    pointer_ = nullptr;
    return pointer;
  }
  void Reset() {
    if (pointer_ != nullptr) pointer_->Release();
    pointer_ = nullptr;
  }

 private:
  T* pointer_ = nullptr;
};

// COM on this thread for the length of the scope.
class ScopedCoInitialize {
 public:
  ScopedCoInitialize() : result_(CoInitialize(nullptr)) {}
  ~ScopedCoInitialize() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ScopedCoInitialize(const ScopedCoInitialize&) = delete;
  ScopedCoInitialize& operator=(const ScopedCoInitialize&) = delete;
  bool Succeeded() const { return SUCCEEDED(result_); }

 private:
  HRESULT result_;
};

// A BSTR freed with SysFreeString.
class ScopedBstr {
 public:
  explicit ScopedBstr(const wchar_t* text) : text_(SysAllocString(text)) {}
  ~ScopedBstr() {
    if (text_ != nullptr) SysFreeString(text_);
  }
  ScopedBstr(const ScopedBstr&) = delete;
  ScopedBstr& operator=(const ScopedBstr&) = delete;
  BSTR Get() const { return text_; }

 private:
  BSTR text_;
};

#endif
