// Pictures from this program's own resources, which carry the test pictures
// packed as a quiz's are (tests/win/pictures/resources.toml): question n's
// picture is resource 400 + n, "IMG" for JPEG, GIF and BMP and RCDATA for
// PNG, and the JPEG, GIF and BMP ones are also stored nibble-swapped as the
// answer pictures 10400 + n. Each picture has its top half in a colour of its
// own and its bottom half white (tests/win/pictures/make_pictures.sh).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "picture/png_resource_win.h"
#include "picture/resource_picture.h"
#include "utils/win_util.h"

namespace {

constexpr int kBox = 260;
const char kImg[] = "IMG";

HMODULE Module() { return GetModuleHandleA(nullptr); }

// A message box as it was shown.
struct ShownBox {
  std::string caption;
  std::string text;
  HICON icon;
};

// Records the message boxes this thread shows and closes each as soon as it
// is up: a box here would otherwise wait for a click that never comes.
class MessageBoxGuard {
 public:
  MessageBoxGuard() {
    shown_.clear();
    hook_ = SetWindowsHookExA(WH_CBT, &MessageBoxGuard::Hook, nullptr, GetCurrentThreadId());
  }
  ~MessageBoxGuard() {
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
  }
  bool installed() const { return hook_ != nullptr; }
  const std::vector<ShownBox>& shown() const { return shown_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wparam, LPARAM lparam) {
    HWND window = reinterpret_cast<HWND>(wparam);
    char name[16] = "";
    if (code == HCBT_ACTIVATE && GetClassNameA(window, name, sizeof name) > 0 &&
        std::string(name) == "#32770") {
      char caption[256] = "", text[256] = "";
      GetWindowTextA(window, caption, sizeof caption);
      GetDlgItemTextA(window, 0xFFFF, text, sizeof text);
      HICON icon = reinterpret_cast<HICON>(SendDlgItemMessageA(window, 1088, STM_GETICON, 0, 0));
      shown_.push_back({caption, text, icon});
      PostMessageA(window, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
  }
  static std::vector<ShownBox> shown_;
  HHOOK hook_;
};
std::vector<ShownBox> MessageBoxGuard::shown_;

// A bitmap's pixels as 0x00RRGGBB, rows from the top.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<DWORD> data;
  DWORD At(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
  bool operator==(const Pixels& o) const {
    return width == o.width && height == o.height && data == o.data;
  }
};

Pixels ReadPixels(HBITMAP bitmap) {
  Pixels pixels;
  BITMAP info;
  if (GetObjectA(bitmap, sizeof info, &info) == 0) return pixels;
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof header.bmiHeader;
  header.bmiHeader.biWidth = info.bmWidth;
  header.bmiHeader.biHeight = -info.bmHeight;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 32;
  header.bmiHeader.biCompression = BI_RGB;
  pixels.data.resize(static_cast<size_t>(info.bmWidth) * info.bmHeight);
  HDC screen = GetDC(nullptr);
  int rows = GetDIBits(screen, bitmap, 0, info.bmHeight, pixels.data.data(), &header,
                       DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != info.bmHeight) return Pixels();
  pixels.width = info.bmWidth;
  pixels.height = info.bmHeight;
  for (DWORD& p : pixels.data) p &= 0x00FFFFFF;
  return pixels;
}

// JPEG and scaling move colours a little.
testing::AssertionResult Near(DWORD actual, DWORD expected) {
  for (int shift = 0; shift < 24; shift += 8) {
    int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
    if (std::abs(a - e) > 24) {
      return testing::AssertionFailure() << std::hex << "colour 0x" << actual << ", expected 0x"
                                         << expected;
    }
  }
  return testing::AssertionSuccess();
}

constexpr DWORD kWhite = 0xFFFFFF;

// A bitmap of `width` x `height` as GetBitmapSize measures it.
testing::AssertionResult HasSize(HBITMAP bitmap, int width, int height) {
  int h = -1, w = -1;
  GetBitmapSize(bitmap, &h, &w);
  if (w == width && h == height) return testing::AssertionSuccess();
  return testing::AssertionFailure() << w << " x " << h << ", expected " << width << " x "
                                     << height;
}

struct PictureCase {
  int id;
  const char* file;
  int width, height;  // fitted into 260 x 260
  DWORD top;          // colour of the top half
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.id << " " << c.file; }

const PictureCase kPictures[] = {
    {401, "jpg_130x65.jpg", 260, 130, 0xE02020},
    {402, "jpg_520x1040.jpg", 130, 260, 0x20A020},
    {403, "jpg_130x130.jpg", 260, 260, 0x2040E0},
    {404, "jpg_520x520.jpg", 260, 260, 0xE0E020},
    {405, "gif_130x65.gif", 260, 130, 0xE020E0},
    {406, "gif_520x1040.gif", 130, 260, 0x20E0E0},
    {407, "gif_130x130.gif", 260, 260, 0xE08020},
    {408, "gif_520x520.gif", 260, 260, 0x8020E0},
    {409, "bmp_130x65.bmp", 260, 130, 0xA05020},
    {410, "bmp_520x1040.bmp", 130, 260, 0x20A080},
    {411, "bmp_130x130.bmp", 260, 260, 0xE080A0},
    {412, "bmp_520x520.bmp", 260, 260, 0x80C020},
    {413, "png_130x65.png (RGB)", 260, 130, 0x204080},
    {414, "png_520x1040.png (palette)", 130, 260, 0xC0A080},
    {415, "png_130x130.png (RGBA)", 260, 260, 0x800020},
    {416, "png_520x520.png (RGB, Adam7)", 260, 260, 0x40C0E0},
};

// Every kind and size comes back fitted into the box as a bitmap like the
// screen's, the right way up, in its colours; nothing is shown.
TEST(PictureLoader, FitsEveryKindIntoTheBox) {
  MessageBoxGuard guard;
  ASSERT_TRUE(guard.installed());
  HDC screen = GetDC(nullptr);
  const int screen_bits = GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(testing::PrintToString(c));
    HBITMAP bitmap = LoadResourcePicture(Module(), c.id, kImg, kBox, kBox);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(HasSize(bitmap, c.width, c.height));
    BITMAP info;
    ASSERT_NE(GetObjectA(bitmap, sizeof info, &info), 0);
    EXPECT_EQ(info.bmBitsPixel, screen_bits);
    Pixels pixels = ReadPixels(bitmap);
    ASSERT_EQ(pixels.width, c.width);
    EXPECT_TRUE(Near(pixels.At(c.width / 2, c.height / 4), c.top));
    EXPECT_TRUE(Near(pixels.At(2, 2), c.top));
    EXPECT_TRUE(Near(pixels.At(c.width / 2, c.height * 3 / 4), kWhite));
    EXPECT_TRUE(Near(pixels.At(c.width - 3, c.height - 3), kWhite));
    DeleteObject(bitmap);
  }
  EXPECT_TRUE(guard.shown().empty());
}

// Answer pictures are the same files stored nibble-swapped: both ids give
// the same pixels, and loading again gives them again (the resource itself
// is never swapped in place).
TEST(PictureLoader, SwappedIdsGiveTheSamePictureEveryTime) {
  MessageBoxGuard guard;
  for (const PictureCase& c : kPictures) {
    if (c.id > 412) break;  // PNG pictures have no swapped copy
    SCOPED_TRACE(testing::PrintToString(c));
    Pixels plain, swapped[2];
    HBITMAP bitmap = LoadResourcePicture(Module(), c.id, kImg, kBox, kBox);
    ASSERT_NE(bitmap, nullptr);
    plain = ReadPixels(bitmap);
    DeleteObject(bitmap);
    for (Pixels& pixels : swapped) {
      bitmap = LoadResourcePicture(Module(), c.id + 10000, kImg, kBox, kBox);
      ASSERT_NE(bitmap, nullptr);
      pixels = ReadPixels(bitmap);
      DeleteObject(bitmap);
    }
    ASSERT_EQ(plain.width, c.width);
    EXPECT_TRUE(swapped[0] == plain);
    EXPECT_TRUE(swapped[1] == plain);
  }
  EXPECT_TRUE(guard.shown().empty());
}

// An id that is neither "IMG" nor RCDATA is no picture, silently; so is one
// that is no resource id at all (65536 + 401 must not become 401).
TEST(PictureLoader, MissingPictureIsNullWithoutMessage) {
  MessageBoxGuard guard;
  ASSERT_TRUE(guard.installed());
  for (int id : {400, 418, 499, 10413, 10499, 0, -401, 65536 + 401}) {
    EXPECT_EQ(LoadResourcePicture(Module(), id, kImg, kBox, kBox), nullptr) << id;
  }
  EXPECT_TRUE(guard.shown().empty());
  EXPECT_TRUE(HasSize(nullptr, 260, 0));
}

// The factor and its products are taken in 80-bit precision in the Windows
// build too, OLE having run on the thread: an 11 x 55 picture comes back
// 51 x 260 (52 x 260 in double precision).
TEST(PictureLoader, FitsInExtendedPrecision) {
  EXPECT_EQ(sizeof(long double), 16u);
  HBITMAP bitmap = LoadResourcePicture(Module(), 417, kImg, kBox, kBox);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_TRUE(HasSize(bitmap, 51, 260));
  DeleteObject(bitmap);
}

TEST(PictureLoader, FitBitmapToBoxReplacesItsSource) {
  EXPECT_EQ(FitBitmapToBox(nullptr, kBox, kBox), nullptr);
  HDC screen = GetDC(nullptr);
  HBITMAP source = CreateCompatibleBitmap(screen, 130, 65);
  ReleaseDC(nullptr, screen);
  ASSERT_NE(source, nullptr);
  HBITMAP fitted = FitBitmapToBox(source, kBox, kBox);
  ASSERT_NE(fitted, nullptr);
  EXPECT_EQ(GetObjectType(source), 0u) << "the source is deleted";
  EXPECT_TRUE(HasSize(fitted, 260, 130));
  DeleteObject(fitted);
}

// The OLE decoder alone: a file in memory at its own size; bytes that are no
// picture give null and no message.
TEST(PictureLoader, DecodeOlePicture) {
  MessageBoxGuard guard;
  const ResourceBytes bmp = FindResourceBytes(Module(), 409, kImg);
  ASSERT_NE(bmp.data, nullptr);
  HBITMAP bitmap = DecodeOlePicture(bmp.data, bmp.size);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_TRUE(HasSize(bitmap, 130, 65));
  DeleteObject(bitmap);

  const char text[] = "not a picture at all, just some text";
  EXPECT_EQ(DecodeOlePicture(text, sizeof text), nullptr);
  EXPECT_EQ(DecodeOlePicture(text, 0), nullptr);
  EXPECT_TRUE(guard.shown().empty());
}

// A 1 x 1 icon file, 32 bits per pixel: what the OLE loader reads as a
// picture that is no bitmap.
std::vector<BYTE> IconFile() {
  std::vector<BYTE> file = {0, 0, 1, 0, 1, 0,                 // icon file, one image
                            1, 1, 0, 0, 1, 0, 32, 0,          // 1 x 1, 1 plane, 32 bits
                            48, 0, 0, 0, 22, 0, 0, 0};        // 48 bytes at 22
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = 1;
  header.biHeight = 2;  // colour and mask
  header.biPlanes = 1;
  header.biBitCount = 32;
  const BYTE* raw = reinterpret_cast<const BYTE*>(&header);
  file.insert(file.end(), raw, raw + sizeof header);
  const BYTE pixel_and_mask[] = {0x20, 0x40, 0xE0, 0xFF, 0, 0, 0, 0};
  file.insert(file.end(), pixel_and_mask, pixel_and_mask + sizeof pixel_and_mask);
  return file;
}

// The loader reads an icon, but its handle is no bitmap: the copy fails and
// says so, with the error number, and there is no picture.
TEST(PictureLoader, IconIsReportedAsFailedCopy) {
  MessageBoxGuard guard;
  ASSERT_TRUE(guard.installed());
  std::vector<BYTE> icon = IconFile();
  EXPECT_EQ(DecodeOlePicture(icon.data(), static_cast<DWORD>(icon.size())), nullptr);
  ASSERT_EQ(guard.shown().size(), 1u);
  const ShownBox& box = guard.shown()[0];
  EXPECT_EQ(box.caption, "Information");
  const std::string start = "CopyImage plante avec l'erreur : ";
  ASSERT_EQ(box.text.compare(0, start.size(), start), 0) << box.text;
  const std::string number = box.text.substr(start.size());
  EXPECT_FALSE(number.empty());
  EXPECT_EQ(number.find_first_not_of("-0123456789\n"), std::string::npos) << number;
  EXPECT_EQ(box.text.back(), '\n');
  EXPECT_EQ(box.icon, LoadIconA(nullptr, IDI_INFORMATION));
}

// The PNG path step by step: a palette PNG becomes a DIB section of its own
// size, top row first, with the palette as its colour table.
TEST(PictureLoader, PngResourceToBitmap) {
  PngDecoder png;
  PngInit(&png);
  EXPECT_EQ(PngCreateBitmap(&png, nullptr), nullptr);
  EXPECT_EQ(png.status, kPngWrongState);
  EXPECT_FALSE(PngOpenResource(&png, Module(), 401));  // "IMG", not RCDATA
  EXPECT_EQ(png.status, kPngNoSource);
  EXPECT_EQ(png.decoder_state, 0);

  ASSERT_TRUE(PngOpenResource(&png, Module(), 414));
  EXPECT_FALSE(PngOpenResource(&png, Module(), 414)) << "already open";
  ASSERT_TRUE(PngDecode(&png));
  HBITMAP bitmap = PngCreateBitmap(&png, nullptr);
  PngRelease(&png);
  EXPECT_EQ(png.decoder_state, 0);
  ASSERT_NE(bitmap, nullptr);
  DIBSECTION dib;
  ASSERT_EQ(GetObjectA(bitmap, sizeof dib, &dib), static_cast<int>(sizeof dib));
  EXPECT_EQ(dib.dsBm.bmWidth, 520);
  EXPECT_EQ(dib.dsBm.bmHeight, 1040);
  EXPECT_LE(dib.dsBmih.biBitCount, 8);
  Pixels pixels = ReadPixels(bitmap);
  ASSERT_EQ(pixels.width, 520);
  EXPECT_EQ(pixels.At(0, 0), 0xC0A080u);
  EXPECT_EQ(pixels.At(519, 1039), kWhite);
  DeleteObject(bitmap);
}

}  // namespace
