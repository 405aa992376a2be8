// Prepared copies of photos: the EXIF orientation read from a JPEG, what a
// picture needs before it goes into a player, the copy itself (its size,
// the way it is turned, its averaged pixels, its transparency laid on the
// quiz's colour, what it refuses), its name, and writing it beside the
// author's files without ever replacing one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "picture/area_reduce.h"
#include "picture/exif_orientation.h"
#include "picture/photo_flatten.h"
#include "picture/photo_name.h"
#include "picture/photo_needs.h"
#include "picture/photo_prepare.h"
#include "picture/picture_sniff.h"
#include "test_files.h"
#include "test_photos.h"
#include "tools/file_bytes.h"
#include "tools/prepared_copy.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using test_photos::Pixels;

// ---------------------------------------------------------------------------
// ExifOrientation

struct Entry {
  std::uint16_t tag, type;
  std::uint32_t count;
  std::uint16_t value;
};

void Put16(Bytes* out, unsigned v, bool big) {
  out->push_back(static_cast<std::uint8_t>(big ? v >> 8 : v));
  out->push_back(static_cast<std::uint8_t>(big ? v : v >> 8));
}
void Put32(Bytes* out, std::uint32_t v, bool big) {
  Put16(out, big ? v >> 16 : v & 0xFFFF, big);
  Put16(out, big ? v & 0xFFFF : v >> 16, big);
}

// A TIFF structure: its header pointing at `ifd`, then at offset 8 an IFD0
// claiming `count` entries (all of `entries` when negative) and holding
// `entries`.
Bytes Tiff(bool big, const std::vector<Entry>& entries, std::uint32_t ifd = 8, int count = -1) {
  Bytes t = {static_cast<std::uint8_t>(big ? 'M' : 'I'), static_cast<std::uint8_t>(big ? 'M' : 'I')};
  Put16(&t, 42, big);
  Put32(&t, ifd, big);
  Put16(&t, count < 0 ? static_cast<unsigned>(entries.size()) : static_cast<unsigned>(count), big);
  for (const Entry& e : entries) {
    Put16(&t, e.tag, big);
    Put16(&t, e.type, big);
    Put32(&t, e.count, big);
    Put16(&t, e.value, big);
    Put16(&t, 0, big);
  }
  return t;
}

// SOI, the segments, then the start of a scan.
Bytes JpegWith(const std::vector<Bytes>& segments) {
  Bytes jpeg = {0xFF, 0xD8};
  for (const Bytes& s : segments) jpeg.insert(jpeg.end(), s.begin(), s.end());
  const Bytes scan = {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0x12, 0x34, 0xFF, 0xD9};
  jpeg.insert(jpeg.end(), scan.begin(), scan.end());
  return jpeg;
}

// Read from an exact-size copy, so that AddressSanitizer catches a read past
// the end.
int OrientationOf(const Bytes& bytes) {
  const std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[bytes.size() + (bytes.empty() ? 1 : 0)]);
  std::copy(bytes.begin(), bytes.end(), copy.get());
  return ExifOrientation(copy.get(), bytes.size());
}

constexpr std::uint16_t kOrientation = 0x0112, kMake = 0x010F;
constexpr std::uint16_t kShort = 3, kLong = 4, kAscii = 2;
const Bytes kApp0 = {0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};

TEST(ExifOrientation, ReadsIfd0OrGivesOne) {
  const Entry six = {kOrientation, kShort, 1, 6};
  const Entry make = {kMake, kAscii, 4, 0x4142};
  Bytes misspelt = test_photos::App1Exif(Tiff(true, {six}));
  misspelt[7] = 'g';  // "Exig"
  Bytes odd_order = Tiff(false, {six});
  odd_order[1] = 'M';
  Bytes not_42 = Tiff(true, {six});
  not_42[3] = 43;
  Bytes past_the_file = test_photos::App1Exif(Tiff(true, {six}));
  past_the_file[3] += 40;  // the segment's length runs past the end
  Bytes cut_entry = Tiff(true, {six});
  cut_entry.resize(cut_entry.size() - 3);
  Bytes filled = JpegWith({test_photos::App1Exif(Tiff(true, {six}))});
  filled.insert(filled.begin() + 2, {0xFF, 0xFF});
  Bytes cut_segment = {0xFF, 0xD8};
  cut_segment.insert(cut_segment.end(), past_the_file.begin(), past_the_file.end());
  Bytes after_scan = JpegWith({});
  after_scan.resize(after_scan.size() - 2);  // no EOI: the segment follows the scan
  const Bytes exif_six = test_photos::App1Exif(Tiff(true, {six}));
  after_scan.insert(after_scan.end(), exif_six.begin(), exif_six.end());
  const struct {
    const char* what;
    Bytes jpeg;
    int orientation;
  } cases[] = {
      {"big-endian", JpegWith({exif_six}), 6},
      {"little-endian", JpegWith({test_photos::App1Exif(Tiff(false, {{kOrientation, kShort, 1, 8}}))}), 8},
      {"after APP0 and another tag", JpegWith({kApp0, test_photos::App1Exif(Tiff(false, {make, {kOrientation, kShort, 1, 3}}))}), 3},
      {"fill bytes before the marker", filled, 6},
      {"the second Exif segment gives it", JpegWith({test_photos::App1Exif(Tiff(true, {make})), exif_six}), 6},
      {"no APP1", JpegWith({kApp0}), 1},
      {"no orientation tag", JpegWith({test_photos::App1Exif(Tiff(true, {make}))}), 1},
      {"no entries", JpegWith({test_photos::App1Exif(Tiff(true, {}))}), 1},
      {"value 0", JpegWith({test_photos::App1Exif(Tiff(true, {{kOrientation, kShort, 1, 0}}))}), 1},
      {"value 9", JpegWith({test_photos::App1Exif(Tiff(true, {{kOrientation, kShort, 1, 9}}))}), 1},
      {"a LONG", JpegWith({test_photos::App1Exif(Tiff(true, {{kOrientation, kLong, 1, 6}}))}), 1},
      {"count 0", JpegWith({test_photos::App1Exif(Tiff(true, {{kOrientation, kShort, 0, 6}}))}), 1},
      {"count 2", JpegWith({test_photos::App1Exif(Tiff(true, {{kOrientation, kShort, 2, 6}}))}), 1},
      {"IFD0 past the segment", JpegWith({test_photos::App1Exif(Tiff(true, {six}, 200))}), 1},
      {"IFD0 at 4 GB", JpegWith({test_photos::App1Exif(Tiff(true, {six}, 0xFFFFFFFF))}), 1},
      {"IFD0 one byte before the end", JpegWith({test_photos::App1Exif(Tiff(true, {six}, 21))}), 1},
      {"more entries claimed than held", JpegWith({test_photos::App1Exif(Tiff(true, {six}, 8, 0xFFFF))}), 6},
      {"the entry cut", JpegWith({test_photos::App1Exif(cut_entry)}), 1},
      {"neither II nor MM", JpegWith({test_photos::App1Exif(odd_order)}), 1},
      {"not 42", JpegWith({test_photos::App1Exif(not_42)}), 1},
      {"not Exif", JpegWith({misspelt}), 1},
      {"segment past the file", cut_segment, 1},
      {"after the first scan", after_scan, 1},
      {"not a JPEG", exif_six, 1},
      {"empty", Bytes(), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(OrientationOf(c.jpeg), c.orientation) << c.what;
}

// Cut anywhere, the bytes give 1 until the whole Exif segment is there, and
// the orientation from then on.
TEST(ExifOrientation, CutAnywhere) {
  const Bytes jpeg = JpegWith({kApp0, test_photos::App1Exif(test_photos::OrientationTiff(7, false))});
  const std::size_t whole = 2 + kApp0.size() + 10 + test_photos::OrientationTiff(7, false).size();
  for (std::size_t cut = 0; cut <= jpeg.size(); ++cut) {
    EXPECT_EQ(OrientationOf(Bytes(jpeg.begin(), jpeg.begin() + cut)), cut < whole ? 1 : 7) << cut;
  }
}

// ---------------------------------------------------------------------------
// What a picture needs

Pixels HalfTransparent(int width, int height) {
  Pixels p = test_photos::Filled(width, height, {0, 0, 255, 255});
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width / 2; ++x) {
      std::uint8_t* px = p.At(x, y);
      px[0] = 0, px[1] = 255, px[2] = 0, px[3] = 0;  // green, wholly transparent
    }
  }
  return p;
}

Bytes ReadSuite(const std::string& name) {
  Bytes bytes;
  EXPECT_TRUE(ReadFileBytes(std::string(VELBO_PNGSUITE_DIR) + "/" + name, &bytes)) << name;
  return bytes;
}

TEST(PhotoNeeds, ByKindRoleSizeOrientationAndAlpha) {
  const Bytes small_jpeg = test_photos::Jpeg(test_photos::Filled(60, 40, {90, 90, 90}));
  const Bytes turned = test_photos::WithSegment(small_jpeg, test_photos::App1Exif(test_photos::OrientationTiff(6, true)));
  const Bytes opaque_rgba = test_photos::Png(test_photos::Filled(20, 10, {1, 2, 3, 255}));
  const Bytes transparent = test_photos::Png(HalfTransparent(20, 10));
  const struct {
    const char* what;
    Bytes bytes;
    bool answer;
    PictureKind kind;
    bool reduce, rotate, flatten, convert;
  } cases[] = {
      {"a small JPEG", small_jpeg, true, PictureKind::kJpeg, false, false, false, false},
      {"a large JPEG", test_photos::Jpeg(test_photos::Filled(521, 40, {9, 9, 9})), false, PictureKind::kJpeg, true, false, false, false},
      {"a tall BMP", test_photos::Bmp(test_photos::Filled(3, 600, {9, 9, 9})), false, PictureKind::kBmp, true, false, false, false},
      {"a JPEG to turn", turned, false, PictureKind::kJpeg, false, true, false, false},
      {"an opaque RGBA PNG", opaque_rgba, false, PictureKind::kPng, false, false, false, false},
      {"an opaque PNG answer", opaque_rgba, true, PictureKind::kPng, false, false, false, true},
      {"a transparent PNG", transparent, false, PictureKind::kPng, false, false, true, false},
      {"a transparent PNG answer", transparent, true, PictureKind::kPng, false, false, true, true},
      {"alpha channel, varied", ReadSuite("basn6a08.png"), false, PictureKind::kPng, false, false, true, false},
      {"tRNS on RGB", ReadSuite("tbrn2c08.png"), false, PictureKind::kPng, false, false, true, false},
      {"tRNS on a palette", ReadSuite("tp1n3p08.png"), false, PictureKind::kPng, false, false, true, false},
      {"RGB, no tRNS", ReadSuite("basn2c08.png"), false, PictureKind::kPng, false, false, false, false},
      {"palette, no tRNS", ReadSuite("tp0n3p08.png"), false, PictureKind::kPng, false, false, false, false},
      {"no picture", Bytes{'h', 'e', 'l', 'l', 'o'}, true, PictureKind::kUnknown, false, false, false, false},
  };
  for (const auto& c : cases) {
    const PhotoNeeds needs = NeedsOf(c.bytes.data(), c.bytes.size(), c.answer);
    EXPECT_EQ(needs.kind, c.kind) << c.what;
    EXPECT_EQ(needs.reduce, c.reduce) << c.what;
    EXPECT_EQ(needs.rotate, c.rotate) << c.what;
    EXPECT_EQ(needs.flatten, c.flatten) << c.what;
    EXPECT_EQ(needs.convert, c.convert) << c.what;
    EXPECT_EQ(NeedsAny(needs), c.reduce || c.rotate || c.flatten || c.convert) << c.what;
  }
}

// ---------------------------------------------------------------------------
// The copy

Pixels Prepared(const Bytes& bytes, const PrepareOptions& options = PrepareOptions()) {
  Bytes jpeg;
  std::string why;
  EXPECT_TRUE(PreparePhoto(bytes.data(), bytes.size(), options, &jpeg, &why)) << why;
  EXPECT_EQ(SniffPictureKind(jpeg.data(), jpeg.size()), PictureKind::kJpeg);
  EXPECT_EQ(ExifOrientation(jpeg.data(), jpeg.size()), 1);  // turned once, in the pixels
  return test_photos::Decode(jpeg);
}

void ExpectColour(const Pixels& p, int x, int y, std::vector<int> rgb, const std::string& where) {
  const std::uint8_t* px = p.At(x, y);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(px[c], rgb[c], 24) << where << " channel " << c;
}

TEST(PreparePhoto, LongerSideDownTo520NeverUp) {
  const struct {
    int width, height, prepared_width, prepared_height;
  } cases[] = {
      {4000, 3000, 520, 390}, {3000, 4000, 390, 520}, {1040, 780, 520, 390}, {520, 100, 520, 100},
      {600, 2, 520, 2},       {1, 700, 1, 520},       {16384, 1, 520, 1},    {30, 20, 30, 20},
  };
  for (const auto& c : cases) {
    int width = 0, height = 0;
    ReducedSize(c.width, c.height, kPreparedLongSide, &width, &height);
    EXPECT_EQ(width, c.prepared_width) << c.width << " x " << c.height;
    EXPECT_EQ(height, c.prepared_height) << c.width << " x " << c.height;
    // The copies themselves, for the pictures that are quick to make.
    if (static_cast<long>(c.width) * c.height > 1000000) continue;
    const Pixels out = Prepared(test_photos::Bmp(test_photos::Filled(c.width, c.height, {40, 80, 120})));
    EXPECT_EQ(out.width, c.prepared_width) << c.width << " x " << c.height;
    EXPECT_EQ(out.height, c.prepared_height) << c.width << " x " << c.height;
    ExpectColour(out, out.width / 2, out.height / 2, {40, 80, 120}, "middle");
  }
}

// A picture shown with red, green, blue and white quarters (top left, top
// right, bottom left, bottom right), stored as a camera would store it
// under each orientation: which colour lies in each stored corner, and
// whether the stored picture is on its side.
TEST(PreparePhoto, TurnedAsBrowsersShowIt) {
  enum { R, G, B, W };
  const std::vector<int> colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  const struct {
    int orientation;
    int stored[4];  // top left, top right, bottom left, bottom right
    bool sideways;
    int shown_width, shown_height;  // of a stored 64 x 48 or 48 x 64
  } cases[] = {
      {1, {R, G, B, W}, false, 64, 48}, {2, {G, R, W, B}, false, 64, 48},
      {3, {W, B, G, R}, false, 64, 48}, {4, {B, W, R, G}, false, 64, 48},
      {5, {R, B, G, W}, true, 64, 48},  {6, {G, W, R, B}, true, 64, 48},
      {7, {W, G, B, R}, true, 64, 48},  {8, {B, R, W, G}, true, 64, 48},
  };
  for (const auto& c : cases) {
    const int w = c.sideways ? 48 : 64, h = c.sideways ? 64 : 48;
    Pixels stored = test_photos::Filled(w, h, {0, 0, 0});
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::vector<int>& colour = colours[c.stored[(y < h / 2 ? 0 : 2) + (x < w / 2 ? 0 : 1)]];
        for (int k = 0; k < 3; ++k) stored.At(x, y)[k] = static_cast<std::uint8_t>(colour[k]);
      }
    }
    const Bytes jpeg = test_photos::WithSegment(
        test_photos::Jpeg(stored), test_photos::App1Exif(test_photos::OrientationTiff(c.orientation, c.orientation % 2 == 0)));
    const Pixels shown = Prepared(jpeg);
    const std::string what = "orientation " + std::to_string(c.orientation);
    ASSERT_EQ(shown.width, c.shown_width) << what;
    ASSERT_EQ(shown.height, c.shown_height) << what;
    ExpectColour(shown, 4, 4, colours[R], what + ", top left");
    ExpectColour(shown, shown.width - 5, 4, colours[G], what + ", top right");
    ExpectColour(shown, 4, shown.height - 5, colours[B], what + ", bottom left");
    ExpectColour(shown, shown.width - 5, shown.height - 5, colours[W], what + ", bottom right");
  }
}

// Reduced and turned at once: a tall stored photo that shows wide.
TEST(PreparePhoto, ReducedAndTurned) {
  Pixels stored = test_photos::Filled(800, 1200, {0, 0, 255});
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) stored.At(x, y)[0] = 255, stored.At(x, y)[2] = 0;  // top half red
  }
  const Bytes jpeg = test_photos::WithSegment(test_photos::Jpeg(stored),
                                              test_photos::App1Exif(test_photos::OrientationTiff(6, true)));
  const Pixels shown = Prepared(jpeg);
  ASSERT_EQ(shown.width, 520);
  ASSERT_EQ(shown.height, 347);
  // A quarter turn clockwise puts the stored top on the right.
  ExpectColour(shown, 10, 170, {0, 0, 255}, "left");
  ExpectColour(shown, 509, 170, {255, 0, 0}, "right");
}

// Each new pixel is the mean of the source area under it: exact weights,
// even where a source pixel is split between two new ones.
TEST(AreaReduce, AreaWeightedMeans) {
  const struct {
    const char* what;
    int width, height, reduced_width, reduced_height;
    std::vector<std::uint8_t> grey;  // one value a pixel, for all three channels
    std::vector<std::uint8_t> expected;
  } cases[] = {
      {"stripes halved", 4, 2, 2, 1, {0, 255, 0, 255, 0, 255, 0, 255}, {128, 128}},
      // [0, 1.5) and [1.5, 3): (0 + 90 / 2) / 1.5 and (90 / 2 + 180) / 1.5.
      {"a pixel split in two", 3, 1, 2, 1, {0, 90, 180}, {30, 150}},
      // A white centre gives a quarter of its area to each: 255 / 9 = 28.3.
      {"a centre split in four", 3, 3, 2, 2, {0, 0, 0, 0, 255, 0, 0, 0, 0}, {28, 28, 28, 28}},
      {"same size copies", 2, 1, 2, 1, {7, 200}, {7, 200}},
  };
  for (const auto& c : cases) {
    Bytes rgb;
    for (std::uint8_t v : c.grey) rgb.insert(rgb.end(), {v, v, v});
    const RgbImage out = ReduceByArea(rgb.data(), c.width, c.height, c.reduced_width, c.reduced_height);
    ASSERT_EQ(out.width, c.reduced_width) << c.what;
    ASSERT_EQ(out.height, c.reduced_height) << c.what;
    Bytes expected;
    for (std::uint8_t v : c.expected) expected.insert(expected.end(), {v, v, v});
    EXPECT_EQ(out.pixels, expected) << c.what;
  }
  const Bytes one(3, 9);
  EXPECT_TRUE(ReduceByArea(one.data(), 1, 1, 2, 1).pixels.empty()) << "never enlarged";
}

// Through the whole copy: one-pixel black and white columns, reduced 2:1,
// come out mid grey, where picking pixels would give black or white.
TEST(PreparePhoto, FinePatternsAverageToGrey) {
  Pixels stripes = test_photos::Filled(1040, 40, {0, 0, 0});
  for (int y = 0; y < 40; ++y) {
    for (int x = 1; x < 1040; x += 2) stripes.At(x, y)[0] = stripes.At(x, y)[1] = stripes.At(x, y)[2] = 255;
  }
  const Pixels out = Prepared(test_photos::Png(stripes));
  ASSERT_EQ(out.width, 520);
  ASSERT_EQ(out.height, 20);
  for (int x : {0, 1, 259, 518, 519}) {
    for (int y : {0, 10, 19}) EXPECT_NEAR(out.At(x, y)[0], 128, 4) << x << ", " << y;
  }
}

TEST(PhotoFlatten, OverTheBackground) {
  Bytes rgba = {255, 255, 255, 128, 10, 20, 30, 255, 10, 20, 30, 0};
  EXPECT_TRUE(HasTransparency(rgba.data(), 3));
  EXPECT_FALSE(HasTransparency(rgba.data() + 4, 1));
  FlattenOnto(rgba.data(), 3, Rgb{0, 0, 100});
  // (128 x 255 + 127 x 0) / 255 = 128; (128 x 255 + 127 x 100) / 255 = 177.8.
  EXPECT_EQ(Bytes(rgba.begin(), rgba.begin() + 9), (Bytes{128, 128, 178, 10, 20, 30, 0, 0, 100}));
}

TEST(PreparePhoto, TransparencyLaidOnTheQuizColour) {
  PrepareOptions options;
  options.background = Rgb{255, 0, 0};
  const Pixels out = Prepared(test_photos::Png(HalfTransparent(40, 20)), options);
  ASSERT_EQ(out.width, 40);
  ExpectColour(out, 5, 10, {255, 0, 0}, "transparent half");
  ExpectColour(out, 34, 10, {0, 0, 255}, "opaque half");
}

// A copy is made of a whole picture only. stb_image would decode a JPEG cut
// short into a picture whose missing end is grey: the completeness check
// refuses it first, as packing refuses it.
TEST(PreparePhoto, Refusals) {
  // Noise, so that most of the file is the coded data of its scan.
  Pixels noise = test_photos::Filled(64, 48, {0, 0, 0});
  for (std::size_t i = 0; i < noise.bytes.size(); ++i) noise.bytes[i] = static_cast<std::uint8_t>(i * 2654435761u >> 24);
  const Bytes jpeg = test_photos::Jpeg(noise);
  // A BMP header for 12000 x 10000 pixels and no pixels.
  Bytes huge = test_photos::Bmp(test_photos::Filled(2, 2, {1, 1, 1}));
  huge.resize(54);
  huge[18] = 12000 & 0xFF, huge[19] = 12000 >> 8;
  huge[22] = 10000 & 0xFF, huge[23] = 10000 >> 8;
  // A Huffman table of 16 x 255 codes, which this decoder would write past
  // its arrays: our walk of the file refuses it first.
  Bytes overfull = jpeg;
  for (std::size_t at = 2; at + 20 < overfull.size(); ++at) {
    if (overfull[at] == 0xFF && overfull[at + 1] == 0xC4) {
      std::fill(overfull.begin() + at + 5, overfull.begin() + at + 21, 255);
      break;
    }
  }
  // An RGBA PNG of 9000 x 9000: within 100 megapixels, past what our PNG
  // decoder checks (CRCs are not read).
  Bytes wide_png = test_photos::Png(test_photos::Filled(1, 1, {1, 2, 3, 4}));
  for (std::size_t at : {16, 20}) wide_png[at + 2] = 9000 >> 8, wide_png[at + 3] = 9000 & 0xFF;
  PrepareOptions small;
  small.limits.max_side = 100;
  PrepareOptions few;
  few.limits.max_pixels = 100;
  const struct {
    const char* what;
    Bytes bytes;
    PrepareOptions options;
    std::string why;
  } cases[] = {
      {"no picture", Bytes{'G', 'I', 'F', '8', '9', 'b'}, PrepareOptions(), "not a JPEG, GIF, BMP or PNG picture"},
      {"a JPEG cut short", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2), PrepareOptions(),
       "the picture is cut short (the JPEG ends inside its picture data)"},
      {"a Huffman table too full", overfull, PrepareOptions(),
       "the picture is damaged (the JPEG has a Huffman table with too many codes)"},
      {"a PNG past our decoder's bitmap", wide_png, PrepareOptions(),
       "the picture is too large to decode (its pixels take more than 256 MB)"},
      {"past 100 megapixels", huge, PrepareOptions(),
       "the picture is 12000 x 10000 pixels; at most 16384 pixels a side and 100 megapixels can be prepared"},
      {"a side past the limit", test_photos::Bmp(test_photos::Filled(200, 50, {1, 1, 1})), small,
       "the picture is 200 x 50 pixels; at most 100 pixels a side and 100 megapixels can be prepared"},
      {"more pixels than the limit", test_photos::Bmp(test_photos::Filled(20, 6, {1, 1, 1})), few,
       "the picture is 20 x 6 pixels; at most 16384 pixels a side and 100 pixels can be prepared"},
  };
  for (const auto& c : cases) {
    Bytes out = {1, 2, 3};
    std::string why;
    EXPECT_FALSE(PreparePhoto(c.bytes.data(), c.bytes.size(), c.options, &out, &why)) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
    EXPECT_TRUE(out.empty()) << c.what;
  }
}

// ---------------------------------------------------------------------------
// Names, and writing without replacing

TEST(PhotoName, SaysWhatWasDone) {
  PhotoNeeds reduce, rotate, flatten, convert, flat_answer, all, none;
  reduce.reduce = true;
  rotate.rotate = true;
  flatten.flatten = true;
  convert.convert = true;
  flat_answer.flatten = flat_answer.convert = true;
  all.reduce = all.rotate = all.flatten = all.convert = true;
  const struct {
    std::string file;
    PhotoNeeds needs;
    std::string name;
  } cases[] = {
      {"loire.jpg", reduce, "loire-reduite.jpg"},
      {"loire.jpg", all, "loire-reduite.jpg"},
      {"loire.jpg", rotate, "loire-tournee.jpg"},
      {"carte.png", flatten, "carte-aplatie.jpg"},
      {"carte.png", flat_answer, "carte-aplatie.jpg"},
      {"carte.png", convert, "carte-jpeg.jpg"},
      {"carte.png", none, ""},
      {"images/Vue.du.pont.JPG", reduce, "Vue.du.pont-reduite.jpg"},
      {"C:\\Photos\\\xC3\xA9t\xC3\xA9.png", flatten, "\xC3\xA9t\xC3\xA9-aplatie.jpg"},
      {"sans-extension", rotate, "sans-extension-tournee.jpg"},
  };
  for (const auto& c : cases) EXPECT_EQ(PreparedName(c.file, c.needs), c.name) << c.file;
  EXPECT_EQ(NumberedName("loire-reduite.jpg", 1), "loire-reduite.jpg");
  EXPECT_EQ(NumberedName("loire-reduite.jpg", 12), "loire-reduite-12.jpg");
}

class PreparedCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_files::FreshTestFolder("velbo_prepared_copy_");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Folder() const { return dir_.u8string(); }
  void Put(const std::string& name, const std::string& text) {
    ASSERT_TRUE(WriteFileBytes((dir_ / fs::u8path(name)).u8string(), Bytes(text.begin(), text.end())));
  }
  std::string Read(const std::string& path) {
    Bytes bytes;
    EXPECT_TRUE(ReadFileBytes(path, &bytes)) << path;
    return std::string(bytes.begin(), bytes.end());
  }

  fs::path dir_;
};

TEST_F(PreparedCopy, NeverReplacesAFile) {
  Put("loire-reduite.jpg", "an earlier copy");
  Put("loire-reduite-2.jpg", "the author's own");
  ASSERT_EQ(symlink("nowhere", (dir_ / "loire-reduite-3.jpg").c_str()), 0);
  EXPECT_EQ(FreeCopyPath(Folder(), "loire-reduite.jpg"), (dir_ / "loire-reduite-4.jpg").u8string());

  std::string path;
  WriteError error;
  ASSERT_TRUE(WriteNewCopy(Folder(), "loire-reduite.jpg", Bytes{'n', 'e', 'w'}, &path, &error));
  EXPECT_EQ(path, (dir_ / "loire-reduite-4.jpg").u8string());
  EXPECT_EQ(Read(path), "new");
  EXPECT_EQ(Read((dir_ / "loire-reduite.jpg").u8string()), "an earlier copy");
  EXPECT_EQ(Read((dir_ / "loire-reduite-2.jpg").u8string()), "the author's own");
  EXPECT_FALSE(fs::exists(dir_ / "nowhere"));

  // What makes it hold even when a name is taken between the look and the
  // write: the new file is created only if there is none.
  EXPECT_FALSE(CreateFileBytes(path, Bytes{'x'}, &error));
  EXPECT_EQ(error.failure, WriteFailure::kExists);
  EXPECT_EQ(Read(path), "new");
}

TEST_F(PreparedCopy, NamesInUtf8) {
  const std::string name = "\xC3\xA9l\xC3\xA8ve-r\xC3\xA9" "duite.jpg";  // élève-réduite.jpg
  std::string path;
  WriteError error;
  ASSERT_TRUE(WriteNewCopy(Folder(), name, Bytes{'1'}, &path, &error));
  EXPECT_TRUE(fs::exists(dir_ / fs::u8path(name)));
  ASSERT_TRUE(WriteNewCopy(Folder(), name, Bytes{'2'}, &path, &error));
  EXPECT_EQ(path, (dir_ / fs::u8path("\xC3\xA9l\xC3\xA8ve-r\xC3\xA9" "duite-2.jpg")).u8string());
  EXPECT_EQ(Read(path), "2");

  EXPECT_FALSE(WriteNewCopy((dir_ / "missing").u8string(), name, Bytes{'3'}, &path, &error));
  EXPECT_EQ(error.failure, WriteFailure::kNoFolder);
}

}  // namespace
