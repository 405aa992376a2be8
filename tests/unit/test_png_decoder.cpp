// PNG decoder: the header and chunk checks, the raw size, the state rules,
// and the decoded bitmaps, compared with what libpng decodes from the same
// files (written by libpng with every filter type, and PngSuite) after the
// conversion rules of the bitmap formats.
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "picture/inflate.h"
#include "picture/png_decoder.h"
#include "print_statuses.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// ---------------------------------------------------------------------------
// Building PNG files by hand.

struct Chunk {
  // The chunk type as text; it is written before the data and covered by the CRC.
  std::string type;
  Bytes data;
};

// Big-endian, most significant byte first, like every PNG integer.
void PutBe32(Bytes* out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<std::uint8_t>(v >> shift));
}

// The eight signature bytes; changing any one of them must make opening fail with kPngNoSignature.
Bytes Signature() { return {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}; }

// Writes the length of the data alone, then the type and the data, then zlib's crc32 over type and
// data. Built chunks therefore carry valid CRCs unless a test damages them.
void PutChunk(Bytes* out, const Chunk& chunk) {
  PutBe32(out, static_cast<std::uint32_t>(chunk.data.size()));
  Bytes body(chunk.type.begin(), chunk.type.end());
  body.insert(body.end(), chunk.data.begin(), chunk.data.end());
  out->insert(out->end(), body.begin(), body.end());
  PutBe32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

Bytes ChunkBytes(const Chunk& chunk) {
  Bytes out;
  PutChunk(&out, chunk);
  return out;
}

// The signature followed by the chunks in the given order, with no check of order or of IEND, so
// tests can build files that break the format.
Bytes BuildPng(const std::vector<Chunk>& chunks) {
  Bytes out = Signature();
  for (const Chunk& chunk : chunks) PutChunk(&out, chunk);
  return out;
}

struct Header {
  std::uint32_t width, height;
  // The last three fields default to 0, so {4, 4, 8, 0} is a non-interlaced image with method 0
  // throughout. Interlace comes before compression and filter here, so {4, 4, 8, 0, 0, 1, 0} sets
  // compression 1.
  std::uint8_t bit_depth, colour_type, interlace = 0, compression = 0, filter = 0;
};

Chunk Ihdr(const Header& h) {
  Bytes data;
  PutBe32(&data, h.width);
  PutBe32(&data, h.height);
  // IHDR stores compression, filter and interlace in that order, not in Header's member order, so
  // each field is named here.
  data.insert(data.end(), {h.bit_depth, h.colour_type, h.compression, h.filter, h.interlace});
  return {"IHDR", data};
}

Bytes Deflate(const Bytes& raw) {
  // compressBound gives the largest possible output; the buffer is shrunk to the real size once
  // compress has written the zlib stream.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes out(size);
  // EXPECT rather than ASSERT, because this helper returns a value; a failure is still reported.
  EXPECT_EQ(compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
  out.resize(size);
  return out;
}

Chunk Idat(const Bytes& raw) { return {"IDAT", Deflate(raw)}; }
Chunk Iend() { return {"IEND", {}}; }

// Entry i is (i, i + 1, i + 2) cut to a byte, so entry 255 is 255, 0, 1, which the colour-table
// test checks.
Chunk Plte(int entries) {
  Bytes data;
  for (int i = 0; i < entries; ++i) {
    data.insert(data.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i + 1),
                             static_cast<std::uint8_t>(i + 2)});
  }
  return {"PLTE", data};
}

// A complete file whose image data inflates to `raw` (filter bytes included).
Bytes SimplePng(const Header& h, const Bytes& raw, std::vector<Chunk> before_idat = {}) {
  std::vector<Chunk> chunks = {Ihdr(h)};
  // Palette images get a full 256-entry PLTE right after IHDR, so any index is in range; the extra
  // chunks follow it.
  if (h.colour_type == 3) chunks.push_back(Plte(256));
  chunks.insert(chunks.end(), before_idat.begin(), before_idat.end());
  chunks.push_back(Idat(raw));
  chunks.push_back(Iend());
  return BuildPng(chunks);
}

// ---------------------------------------------------------------------------
// Running the decoder.

enum Stage { kOpened, kDecoded, kConverted, kFailedOpen, kFailedDecode, kFailedLayout, kFailedConvert };

struct Decoded {
  Stage stage = kFailedOpen;
  std::uint32_t status = kPngOk;
  InflateStatus inflate_status = kInflateOk;  // when status is kPngInflateFailed
  std::uint32_t raw_size = 0;
  PngOutputLayout layout = {};
  Bytes pixels;
};

// Runs open, decode, layout and convert in that order and stops at the first failure, recording
// the stage reached and the status. PngRelease is called on each path after a successful open.
Decoded DecodeAll(const Bytes& file) {
  Decoded result;
  PngDecoder png;
  PngInit(&png);
  // An exact-size copy, so that a read past the end is caught.
  const Bytes source(file);
  if (!PngOpenMemory(&png, source.data(), source.size())) {
    result.status = png.status;
    return result;
  }
  if (!PngDecode(&png)) {
    result.stage = kFailedDecode;
    result.status = png.status;
    // The inflater's reason is copied only when decoding fails; on other paths it keeps
    // kInflateOk.
    result.inflate_status = static_cast<InflateStatus>(png.inflate_status);
    PngRelease(&png);
    return result;
  }
  result.raw_size = png.raw_size;
  if (!PngGetOutputLayout(&png, &result.layout)) {
    result.stage = kFailedLayout;
    PngRelease(&png);
    return result;
  }
  // Filled with a pattern, so that bytes the conversion leaves show.
  result.pixels.assign(result.layout.stride * png.height, 0xCD);
  // The buffer is exactly stride * height bytes, which the conversion needs;
  // ConversionNeedsRoomForEveryRow shows that one byte less is refused.
  result.stage = PngConvert(&png, result.pixels.data(), result.pixels.size()) ? kConverted
                                                                              : kFailedConvert;
  result.status = png.status;
  PngRelease(&png);
  return result;
}

// ---------------------------------------------------------------------------
// libpng's decoding, and the bitmap our conversion rules make of it.

struct Reference {
  std::uint32_t width = 0, height = 0;
  int bit_depth = 0, colour_type = 0;
  std::vector<Bytes> rows;  // as libpng gives them: samples packed, 16 bits big-endian
  // One pointer into `rows` per row, the form png_read_image takes; each is valid only while
  // `rows` is not resized.
  std::vector<png_bytep> row_pointers;
  // Filled only when the file has a PLTE chunk.
  std::vector<png_color> palette;
};

struct ReadState {
  const Bytes* data;
  std::size_t offset;
};

// Copies the next `size` bytes and advances. A request beyond the remaining bytes calls png_error,
// which longjmps to LibpngDecode's setjmp instead of returning. The subtraction cannot wrap,
// because offset only grows by sizes that passed this check.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t size) {
  auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
  if (size > state->data->size() - state->offset) png_error(png, "read past the end");
  std::memcpy(out, state->data->data() + state->offset, size);
  state->offset += size;
}

// Warnings are dropped; errors still longjmp.
void QuietWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp, so no local changes after the setjmp:
// what is read goes through `out`.
bool LibpngDecode(const Bytes& file, bool ignore_crc, Reference* out) {
  // The error function is null, so libpng's default handler reports an error by longjmp to
  // png_jmpbuf.
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, QuietWarning);
  png_infop info = png_create_info_struct(png);
  ReadState state = {&file, 0};
  // After a libpng error, control comes back here with a nonzero value and both structures are
  // freed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // For PngSuite files whose only fault is a CRC, CRC errors in critical and ancillary chunks
  // alike are ignored, so libpng still decodes the pixels.
  if (ignore_crc) png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  png_set_read_fn(png, &state, ReadFromMemory);
  png_read_info(png, info);
  out->width = png_get_image_width(png, info);
  out->height = png_get_image_height(png, info);
  out->bit_depth = png_get_bit_depth(png, info);
  out->colour_type = png_get_color_type(png, info);
  png_colorp palette = nullptr;
  int palette_size = 0;
  if (png_get_PLTE(png, info, &palette, &palette_size) == PNG_INFO_PLTE) {
    out->palette.assign(palette, palette + palette_size);
  }
  // All rows are allocated before png_read_image, which fills them in place through row_pointers.
  out->rows.assign(out->height, Bytes(png_get_rowbytes(png, info)));
  out->row_pointers.resize(out->height);
  for (std::uint32_t y = 0; y < out->height; ++y) out->row_pointers[y] = out->rows[y].data();
  png_read_image(png, out->row_pointers.data());  // undoes Adam7 itself
  // Also reads the chunks after the image data, so a fault there makes the reference decode fail
  // too.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

struct Expected {
  int bits_per_pixel = 0;
  std::size_t stride = 0;
  // colour_count is the table size the bitmap header gives and used_colours the count it marks as
  // used; both are 0 when there is no table.
  int colour_count = 0;
  int used_colours = 0;
  std::vector<std::array<std::uint8_t, 4>> colours;
  Bytes pixels;
};

// The conversion rules, pixel by pixel: 16-bit samples keep their high byte,
// alpha is dropped from grey and kept with colour, RGB becomes BGR, 2-bit
// samples widen to 4 bits, rows are padded to 4 bytes with zeros.
Expected ConvertReference(const Reference& ref) {
  // Samples per pixel by colour type: 2 is RGB, 4 is grey with alpha, 6 is RGBA, and 0 and 3 have
  // one sample each.
  const int channels = ref.colour_type == 2 ? 3 : ref.colour_type == 4 ? 2 : ref.colour_type == 6 ? 4 : 1;
  const int depth = ref.bit_depth;
  // Reads one channel of pixel x. Below 8 bits the pixel's bits are counted from the high end of
  // the byte, so at depth 2 pixel 1 sits in bits 5 and 4 of byte 0. At 16 bits only the first,
  // high byte is taken.
  auto sample = [&](const Bytes& row, std::uint32_t x, int channel) -> unsigned {
    if (depth < 8) {
      const std::size_t bit = std::size_t{x} * depth;
      return (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
    }
    const std::size_t index = std::size_t{x} * channels + channel;
    return depth == 8 ? row[index] : row[2 * index];  // the high byte of 16
  };

  Expected e;
  // 24 bits for RGB and 32 for RGBA. Grey with alpha and any 8- or 16-bit grey or palette get 8.
  // Below 8 bits, depth 1 stays 1, while depths 2 and 4 both become 4.
  if (ref.colour_type == 2) e.bits_per_pixel = 24;
  else if (ref.colour_type == 6) e.bits_per_pixel = 32;
  else if (ref.colour_type == 4 || depth >= 8) e.bits_per_pixel = 8;
  else e.bits_per_pixel = depth == 1 ? 1 : 4;
  // Rows round up to whole 32-bit words: width 2 at 24 bits is 48 bits, (48 + 31) / 32 = 2 words,
  // so 8 bytes.
  e.stride = (std::size_t{ref.width} * e.bits_per_pixel + 31) / 32 * 4;
  e.pixels.assign(e.stride * ref.height, 0);
  // All 256 entries start black with a zero fourth byte, so entries past the real colours compare
  // as zeros.
  e.colours.assign(256, {0, 0, 0, 0});
  if (ref.colour_type == 3) {
    // Entries past 256 are not copied; each entry is stored as blue, green, red, 0.
    for (std::size_t i = 0; i < ref.palette.size() && i < 256; ++i) {
      e.colours[i] = {ref.palette[i].blue, ref.palette[i].green, ref.palette[i].red, 0};
    }
    // The header counts every entry the index width can address, for example 16 for a widened
    // 2-bit palette, whatever the PLTE holds; used_colours stays 0.
    e.colour_count = 1 << e.bits_per_pixel;
  } else if (ref.colour_type == 0 || ref.colour_type == 4) {
    // Grey tables have 2^depth entries below 8 bits and 256 otherwise, since 16-bit grey keeps
    // only its high byte; grey with alpha always uses 256.
    const int n = ref.colour_type == 4 || depth >= 8 ? 256 : 1 << depth;
    for (int i = 0; i < n; ++i) {
      // Spreads the levels over 0 to 255: for 2-bit grey, n is 4 and the values are 0, 85, 170,
      // 255.
      const auto v = static_cast<std::uint8_t>(i * 255 / (n - 1));
      e.colours[i] = {v, v, v, 0};
    }
    e.colour_count = e.used_colours = n;
  }

  for (std::uint32_t y = 0; y < ref.height; ++y) {
    // y * stride is the start of each padded row; padding bytes keep the zeros from the assign
    // above.
    std::uint8_t* out = e.pixels.data() + y * e.stride;
    for (std::uint32_t x = 0; x < ref.width; ++x) {
      const Bytes& row = ref.rows[y];
      switch (e.bits_per_pixel) {
        case 1:
          // Bit 7 holds the leftmost pixel of each byte.
          out[x / 8] |= static_cast<std::uint8_t>(sample(row, x, 0) << (7 - x % 8));
          break;
        case 4:
          // The even pixel takes the high nibble. This is where 2-bit values widen: each one
          // becomes a 4-bit index with its value unchanged.
          out[x / 2] |= static_cast<std::uint8_t>(sample(row, x, 0) << (x % 2 ? 0 : 4));
          break;
        case 8:
          out[x] = static_cast<std::uint8_t>(sample(row, x, 0));
          break;
        // At 24 and 32 bits, channels 2, 1 and 0 are written first, turning RGB into BGR, and
        // alpha stays fourth.
        default: {
          const int bytes = e.bits_per_pixel / 8;
          out[x * bytes + 0] = static_cast<std::uint8_t>(sample(row, x, 2));
          out[x * bytes + 1] = static_cast<std::uint8_t>(sample(row, x, 1));
          out[x * bytes + 2] = static_cast<std::uint8_t>(sample(row, x, 0));
          if (bytes == 4) out[x * bytes + 3] = static_cast<std::uint8_t>(sample(row, x, 3));
        }
      }
    }
  }
  return e;
}

// Decodes `file` ourselves and through libpng and compares every output.
void ExpectSameAsLibpng(const Bytes& file, bool ignore_crc = false) {
  Reference ref;
  ASSERT_TRUE(LibpngDecode(file, ignore_crc, &ref)) << "libpng rejects the file";
  const Expected want = ConvertReference(ref);
  const Decoded got = DecodeAll(file);
  ASSERT_EQ(got.stage, kConverted) << "status " << got.status;
  EXPECT_EQ(got.layout.bits_per_pixel, want.bits_per_pixel);
  EXPECT_EQ(got.layout.stride, want.stride);
  EXPECT_EQ(got.layout.colour_count, want.colour_count);
  EXPECT_EQ(got.layout.used_colours, want.used_colours);
  // All 256 table entries are compared, including the zeros past the real colours.
  for (int i = 0; i < 256; ++i) {
    ASSERT_TRUE(std::equal(want.colours[i].begin(), want.colours[i].end(), got.layout.colours[i]))
        << "colour " << i;
  }
  ASSERT_EQ(got.pixels.size(), want.pixels.size());
  // Compares byte by byte with ASSERT, so only the first mismatch is reported, with its row and
  // its offset in the padded row.
  for (std::size_t i = 0; i < want.pixels.size(); ++i) {
    ASSERT_EQ(got.pixels[i], want.pixels[i])
        << "byte " << i << " (row " << i / want.stride << ", offset " << i % want.stride << ")";
  }
}

// ---------------------------------------------------------------------------
// Files written by libpng.

struct WriteState {
  Bytes* out;
};

// Appends each block libpng writes, in order; FlushNothing has nothing to do, since the output is
// in memory.
void WriteToMemory(png_structp png, png_bytep data, png_size_t size) {
  auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
  state->out->insert(state->out->end(), data, data + size);
}

void FlushNothing(png_structp) {}

struct Written {
  Header header;
  int filters;  // PNG_FILTER_* flags
  // When set, libpng's compression buffer shrinks to 64 bytes, which spreads the data over many
  // IDAT chunks.
  bool small_idats;
};

// Random samples (seeded by the caller) and, for a palette, random colours.
struct Samples {
  std::vector<Bytes> rows;
  std::vector<png_bytep> row_pointers;
  std::vector<png_color> palette;
};

// Fills the rows with random bytes, so for packed samples and 16-bit samples alike any bit pattern
// can occur. The palette has 2^depth entries below 8 bits and 256 at 8, so random indices stay in
// range; it is made for every type but only palette images use it.
Samples RandomSamples(const Header& h, std::mt19937* random) {
  const int channels = h.colour_type == 2 ? 3 : h.colour_type == 4 ? 2 : h.colour_type == 6 ? 4 : 1;
  // Bytes per row: width * channels * depth bits, rounded up to bytes, so 13 pixels of 2-bit grey
  // give 26 bits, 4 bytes.
  const std::size_t row_bytes = (std::size_t{h.width} * channels * h.bit_depth + 7) / 8;
  Samples s;
  s.rows.assign(h.height, Bytes(row_bytes));
  for (Bytes& row : s.rows) {
    for (std::uint8_t& b : row) b = static_cast<std::uint8_t>((*random)());
  }
  for (Bytes& row : s.rows) s.row_pointers.push_back(row.data());
  s.palette.resize(h.bit_depth < 8 ? 1u << h.bit_depth : 256u);
  for (png_color& c : s.palette) {
    c = {static_cast<png_byte>((*random)()), static_cast<png_byte>((*random)()),
         static_cast<png_byte>((*random)())};
  }
  return s;
}

// Writes the samples with only the given filters. As in LibpngDecode, no
// local changes after the setjmp.
bool LibpngEncode(const Written& w, const Samples& samples, Bytes* out) {
  const Header& h = w.header;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, QuietWarning);
  png_infop info = png_create_info_struct(png);
  WriteState state = {out};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &state, WriteToMemory, FlushNothing);
  // Limits the filters libpng may choose: a single flag forces that filter on every row, while
  // PNG_ALL_FILTERS lets it choose per row.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, w.filters);
  if (w.small_idats) png_set_compression_buffer_size(png, 64);  // many IDAT chunks
  png_set_IHDR(png, info, h.width, h.height, h.bit_depth, h.colour_type,
               h.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  if (h.colour_type == 3) {
    png_set_PLTE(png, info, samples.palette.data(), static_cast<int>(samples.palette.size()));
  }
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(samples.row_pointers.data()));  // interlaces itself
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

struct Format {
  std::uint8_t colour_type, bit_depth;
};

// Gives names such as Type3Depth2, which gtest accepts as parameter names.
std::string FormatName(const testing::TestParamInfo<Format>& info) {
  return "Type" + std::to_string(info.param.colour_type) + "Depth" +
         std::to_string(info.param.bit_depth);
}

class PngDecoderFormat : public testing::TestWithParam<Format> {};

// Each accepted format is written by libpng at five sizes with six filter choices, with and
// without Adam7. Each file must decode to the bitmap that the conversion rules make of libpng's
// own decoding.
TEST_P(PngDecoderFormat, MatchesLibpngForEveryFilterSizeAndInterlace) {
  const Format format = GetParam();
  const std::pair<std::uint32_t, std::uint32_t> sizes[] = {{1, 1}, {3, 3}, {5, 4}, {13, 7}, {37, 23}};
  const struct {
    const char* name;
    int flags;
  } filters[] = {{"none", PNG_FILTER_NONE}, {"sub", PNG_FILTER_SUB},     {"up", PNG_FILTER_UP},
                 {"average", PNG_FILTER_AVG}, {"paeth", PNG_FILTER_PAETH}, {"all", PNG_ALL_FILTERS}};
  // Seeded per format, so each instantiation's samples can be reproduced and differ from the other
  // formats'.
  std::mt19937 random(20240611u + format.colour_type * 100u + format.bit_depth);
  for (std::uint8_t interlace : {0, 1}) {
    for (const auto& size : sizes) {
      for (const auto& filter : filters) {
        const Written w = {{size.first, size.second, format.bit_depth, format.colour_type, interlace},
                           filter.flags,
                           size.first * size.second > 100};
        SCOPED_TRACE(testing::Message() << size.first << "x" << size.second << " interlace "
                                        << int{interlace} << " filter " << filter.name);
        Bytes file;
        ASSERT_TRUE(LibpngEncode(w, RandomSamples(w.header, &random), &file));
        ExpectSameAsLibpng(file);
      }
    }
  }
}

// The fifteen colour type and bit depth pairs that the open test below also accepts.
INSTANTIATE_TEST_SUITE_P(AllAccepted, PngDecoderFormat,
                         testing::Values(Format{0, 1}, Format{0, 2}, Format{0, 4}, Format{0, 8},
                                         Format{0, 16}, Format{2, 8}, Format{2, 16}, Format{3, 1},
                                         Format{3, 2}, Format{3, 4}, Format{3, 8}, Format{4, 8},
                                         Format{4, 16}, Format{6, 8}, Format{6, 16}),
                         FormatName);

// ---------------------------------------------------------------------------
// PngSuite, kept with its licence in tests/data/pngsuite.

Bytes ReadFile(const std::filesystem::path& path) {
  // A file that cannot be opened yields no bytes.
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The corrupt files, and what becomes of them. Two are faulty only in a CRC,
// which this decoder does not verify; their pixels are intact.
struct CorruptFile {
  const char* name;
  Stage stage;
  std::uint32_t status;
  const char* why;
};
// Each entry gives a name, its expected stage and status, and a reason. Each suite file whose name
// starts with 'x' must be listed here, and each entry must be found in the directory.
const CorruptFile kCorruptFiles[] = {
    {"xc1n0g08", kFailedOpen, kPngUnsupportedFormat, "colour type 1"},
    {"xc9n2c08", kFailedOpen, kPngUnsupportedFormat, "colour type 9"},
    {"xcrn0g04", kFailedOpen, kPngNoSignature, "line feeds turned into CR LF"},
    {"xcsn0g01", kConverted, kPngOk, "IDAT CRC wrong: not verified, accepted"},
    {"xd0n2c08", kFailedOpen, kPngUnsupportedFormat, "bit depth 0"},
    {"xd3n2c08", kFailedOpen, kPngUnsupportedFormat, "bit depth 3"},
    {"xd9n2c08", kFailedOpen, kPngUnsupportedFormat, "bit depth 99"},
    {"xdtn0g01", kFailedOpen, kPngNoImageData, "no IDAT"},
    {"xhdn0g08", kConverted, kPngOk, "IHDR CRC wrong: not verified, accepted"},
    {"xlfn0g04", kFailedOpen, kPngNoSignature, "CR LF turned into line feeds"},
    {"xs1n0g01", kFailedOpen, kPngNoSignature, "signature byte 1 damaged"},
    {"xs2n0g01", kFailedOpen, kPngNoSignature, "signature byte 2 damaged"},
    {"xs4n0g01", kFailedOpen, kPngNoSignature, "signature byte 4 damaged"},
    {"xs7n0g01", kFailedOpen, kPngNoSignature, "signature byte 7 damaged"},
};

// Sorted so the tests visit the files in a stable order; a missing directory sets `error` instead
// of throwing, and the list comes back empty.
std::vector<std::filesystem::path> PngSuiteFiles() {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(VELBO_PNGSUITE_DIR, error)) {
    if (entry.path().extension() == ".png") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(PngDecoderSuite, GoodFilesMatchLibpng) {
  const auto files = PngSuiteFiles();
  ASSERT_FALSE(files.empty()) << "PngSuite not found at " << VELBO_PNGSUITE_DIR;
  int checked = 0;
  for (const auto& path : files) {
    const std::string name = path.stem().string();
    // Names starting with 'x' are the corrupt files, which the next test handles.
    if (name[0] == 'x') continue;
    SCOPED_TRACE(name);
    ExpectSameAsLibpng(ReadFile(path));
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST(PngDecoderSuite, CorruptFilesAreRejectedUnlessOnlyACrcIsWrong) {
  const auto files = PngSuiteFiles();
  ASSERT_FALSE(files.empty()) << "PngSuite not found at " << VELBO_PNGSUITE_DIR;
  // Each entry found is erased, so whatever remains at the end names table entries missing from
  // the directory.
  std::map<std::string, const CorruptFile*> table;
  for (const CorruptFile& file : kCorruptFiles) table[file.name] = &file;
  for (const auto& path : files) {
    const std::string name = path.stem().string();
    if (name[0] != 'x') continue;
    SCOPED_TRACE(name);
    const auto found = table.find(name);
    ASSERT_NE(found, table.end()) << "a corrupt file missing from the table";
    const CorruptFile& want = *found->second;
    const Bytes file = ReadFile(path);
    const Decoded got = DecodeAll(file);
    EXPECT_EQ(got.stage, want.stage) << want.why;
    EXPECT_EQ(got.status, want.status) << want.why;
    // Accepted files are also compared with libpng, which is told to ignore the CRC error.
    if (want.stage == kConverted) ExpectSameAsLibpng(file, /*ignore_crc=*/true);
    table.erase(found);
  }
  for (const auto& left : table) ADD_FAILURE() << left.first << " not found";
}

// ---------------------------------------------------------------------------
// Small pictures with known bitmaps.

TEST(PngDecoderOutput, SmallPicturesBecomeTheirBitmapFormats) {
  // In the 2-bit palette case the five indices 0, 1, 2, 3, 1 pack two per byte as 01 23 10, and
  // those three bytes pad to a 4-byte row.
  const struct {
    const char* name;
    Header header;
    Bytes raw;  // filter bytes included
    int bits_per_pixel;
    Bytes pixels;  // all rows with their padding
  } cases[] = {
      {"1x1 RGBA to BGRA", {1, 1, 8, 6}, {0, 10, 20, 30, 40}, 32, {30, 20, 10, 40}},
      {"grey and alpha keeps the grey", {3, 1, 8, 4}, {0, 7, 255, 8, 0, 9, 128}, 8, {7, 8, 9, 0}},
      {"16-bit grey and alpha keeps the grey's high byte",
       {2, 1, 16, 4},
       {0, 0xAB, 0xCD, 0x00, 0x00, 0x12, 0x34, 0xFF, 0xFF},
       8,
       {0xAB, 0x12, 0, 0}},
      {"16-bit RGB keeps high bytes in BGR order",
       {1, 1, 16, 2},
       {0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC},
       24,
       {0x9A, 0x56, 0x12, 0}},
      {"16-bit RGBA keeps high bytes in BGRA order",
       {1, 1, 16, 6},
       {0, 1, 2, 3, 4, 5, 6, 7, 8},
       32,
       {5, 3, 1, 7}},
      {"2-bit palette widens to 4-bit indices",
       {5, 1, 2, 3},
       {0, 0b00011011, 0b01000000},
       4,
       {0x01, 0x23, 0x10, 0}},
      {"2-bit grey widens, two rows",
       {2, 2, 2, 0},
       {0, 0b11100000, 0, 0b01000000},
       4,
       {0x32, 0, 0, 0, 0x10, 0, 0, 0}},
      {"1-bit grey keeps its bits, the ones past the width cleared",
       {3, 1, 1, 0},
       {0, 0b10111111},
       1,
       {0b10100000, 0, 0, 0}},
      {"16-bit grey", {5, 1, 16, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 8,
       {1, 3, 5, 7, 9, 0, 0, 0}},
      {"RGB row of 2 padded to 8", {2, 1, 8, 2}, {0, 1, 2, 3, 4, 5, 6}, 24, {3, 2, 1, 6, 5, 4, 0, 0}},
  };
  // Every case goes through SimplePng, so palette cases get the 256-entry palette, and only the
  // bits per pixel and the bitmap bytes are checked.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded got = DecodeAll(SimplePng(c.header, c.raw));
    ASSERT_EQ(got.stage, kConverted) << "status " << got.status;
    EXPECT_EQ(got.layout.bits_per_pixel, c.bits_per_pixel);
    EXPECT_EQ(got.pixels, c.pixels);
  }
}

TEST(PngDecoderOutput, ColourTables) {
  // Grey: v = i * 255 / (n - 1), and the header counts n colours.
  Decoded grey = DecodeAll(SimplePng({1, 1, 2, 0}, {0, 0}));
  ASSERT_EQ(grey.stage, kConverted);
  EXPECT_EQ(grey.layout.colour_count, 4);
  EXPECT_EQ(grey.layout.used_colours, 4);
  const std::uint8_t grey4[4][4] = {{0, 0, 0, 0}, {85, 85, 85, 0}, {170, 170, 170, 0}, {255, 255, 255, 0}};
  EXPECT_EQ(std::memcmp(grey.layout.colours, grey4, sizeof grey4), 0);
  grey = DecodeAll(SimplePng({1, 1, 4, 0}, {0, 0}));
  // Entry 7 of the 4-bit table: 7 * 255 / 15 = 119.
  EXPECT_EQ(grey.layout.colours[7][0], 7 * 255 / 15);
  EXPECT_EQ(grey.layout.colour_count, 16);

  // PLTE: red, green, blue stored as blue, green, red, 0; the header counts
  // 0, so the table holds all 2^bits entries, black past the PLTE's end.
  const Header four_bit = {1, 1, 4, 3};
  // The PLTE holds two whole entries and two stray bytes; only the two entries appear, and the
  // rest stay black.
  const Bytes short_palette = BuildPng({Ihdr(four_bit), {"PLTE", {10, 20, 30, 40, 50, 60, 70, 80}},
                                        Idat({0, 0x10}), Iend()});
  const Decoded palette = DecodeAll(short_palette);
  ASSERT_EQ(palette.stage, kConverted);
  EXPECT_EQ(palette.layout.colour_count, 16);
  EXPECT_EQ(palette.layout.used_colours, 0);
  const std::uint8_t colours[3][4] = {{30, 20, 10, 0}, {60, 50, 40, 0}, {0, 0, 0, 0}};
  EXPECT_EQ(std::memcmp(palette.layout.colours, colours, sizeof colours), 0);

  // More than 256 entries: the first 256 are used.
  const Decoded long_palette =
      DecodeAll(BuildPng({Ihdr({1, 1, 8, 3}), Plte(300), Idat({0, 255}), Iend()}));
  ASSERT_EQ(long_palette.stage, kConverted);
  EXPECT_EQ(long_palette.layout.colour_count, 256);
  EXPECT_EQ(long_palette.layout.colours[255][2], 255);  // red of entry 255
  EXPECT_EQ(long_palette.layout.colours[255][0], 1);    // its blue, 255 + 2 wrapped

  // RGB and RGBA have no table.
  const Decoded rgb = DecodeAll(SimplePng({1, 1, 8, 2}, {0, 1, 2, 3}));
  EXPECT_EQ(rgb.layout.colour_count, 0);
  EXPECT_EQ(rgb.layout.used_colours, 0);
}

// ---------------------------------------------------------------------------
// Raw size: filter bytes per row, and for Adam7 only the passes that hold
// pixels at that size. Data of exactly the computed size must decode.

TEST(PngDecoderRawSize, ProgressiveAndAdam7) {
  // Without interlace, each row is a filter byte plus its packed bytes. 5 pixels at 1 bit take 1
  // byte, so two rows give 4; 3 RGBA pixels at 16 bits take 24 bytes, so two rows give 50.
  const struct {
    Header header;
    std::uint32_t raw_size;
  } cases[] = {
      {{1, 1, 8, 0}, 2},
      {{5, 2, 1, 0}, 4},
      {{9, 1, 1, 0}, 3},
      {{3, 2, 16, 6}, 2 * 25},
      {{3, 3, 8, 0, 1}, 15},  // passes 1, 4, 5, 6, 7: 1x1, 1x1, 2x1, 1x2, 3x1
      {{8, 8, 8, 0, 1}, 79},  // 64 bytes and 15 filter bytes
      {{2, 1, 8, 0, 1}, 4},   // passes 1 and 6
      {{1, 2, 8, 0, 1}, 4},   // passes 1 and 7
      {{1, 1, 16, 6, 1}, 9},  // pass 1 only
      {{5, 3, 2, 0, 1}, 15},  // sub-byte passes round up to whole bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.header.width << "x" << c.header.height << " depth "
                                    << int{c.header.bit_depth} << " type "
                                    << int{c.header.colour_type} << " interlace "
                                    << int{c.header.interlace});
    // All-zero data decodes, since filter type 0 is valid for any sample values.
    const Decoded exact = DecodeAll(SimplePng(c.header, Bytes(c.raw_size, 0)));
    EXPECT_EQ(exact.stage, kConverted) << "status " << exact.status;
    EXPECT_EQ(exact.raw_size, c.raw_size);

    // A stream one byte short leaves the last row unset and is refused; one
    // byte long fails in the inflater.
    const Decoded short_stream = DecodeAll(SimplePng(c.header, Bytes(c.raw_size - 1, 0)));
    EXPECT_EQ(short_stream.stage, kFailedDecode);
    EXPECT_EQ(short_stream.status, kPngSizeMismatch);
    const Decoded long_stream = DecodeAll(SimplePng(c.header, Bytes(c.raw_size + 1, 0)));
    EXPECT_EQ(long_stream.stage, kFailedDecode);
    EXPECT_EQ(long_stream.status, kPngInflateFailed);
    // The inflater reports kInflateOutputFull, because its output room is exactly raw_size and the
    // extra byte does not fit.
    EXPECT_EQ(long_stream.inflate_status, kInflateOutputFull);
  }
}

// Image data that does not inflate fails the decode, with the inflater's
// reason beside the status.
TEST(PngDecoderRawSize, ImageDataThatDoesNotInflateSaysWhy) {
  // A valid zlib stream for the 2x2 grey image: two rows of one filter byte and two pixels each, 6
  // bytes.
  const Bytes stream = Deflate(Bytes(2 * 3, 0));
  Bytes method_7 = stream;
  // The first byte's low nibble is the compression method; 0x77 sets it to 7, where zlib streams
  // use 8.
  method_7[0] = 0x77;
  const struct {
    const char* name;
    Bytes idat;
    InflateStatus reason;
  } cases[] = {
      {"compression method 7", method_7, kInflateBadHeader},
      {"cut inside the block", Bytes(stream.begin(), stream.end() - 5), kInflateInputEnded},
      {"block type 3", {0x78, 0x01, 0x07}, kInflateBadBlockType},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded got = DecodeAll(BuildPng({Ihdr({2, 2, 8, 0}), {"IDAT", c.idat}, Iend()}));
    EXPECT_EQ(got.stage, kFailedDecode);
    EXPECT_EQ(got.status, kPngInflateFailed);
    EXPECT_EQ(got.inflate_status, c.reason);
  }
}

// Each header's raw data or bitmap exceeds what the decoder takes. Only 16 bytes of image data are
// given, so the refusal comes from the sizes alone.
TEST(PngDecoderRawSize, ImagesPastTheLimitsAreRefusedBeforeAllocating) {
  const Header cases[] = {
      {0x7FFFFFFF, 0x7FFFFFFF, 16, 6},  // beyond any 32-bit product
      {0xFFFFFFFF, 0xFFFFFFFF, 16, 6, 1},
      {0xFFFFFFFF, 1, 1, 0},            // raw data of 2^29 bytes for one row
      {1, 0x10000000, 1, 0},            // 2 bytes of raw data, 4 of bitmap, per row
      {20000, 20000, 8, 6},             // a 1.6 GB bitmap
  };
  for (const Header& h : cases) {
    SCOPED_TRACE(testing::Message() << h.width << "x" << h.height);
    const Decoded got = DecodeAll(SimplePng(h, Bytes(16, 0)));
    EXPECT_EQ(got.stage, kFailedDecode);
    EXPECT_EQ(got.status, kPngTooLarge);
  }
}

// ---------------------------------------------------------------------------
// Header and chunk checks.

Bytes Truncated(Bytes file, std::size_t size) {
  // Works on a copy, so the caller's file is left whole.
  file.resize(size);
  return file;
}

// The good file is 8 signature bytes, a 25-byte IHDR chunk, the IDAT and a 12-byte IEND. Cutting
// 12 bytes removes just IEND, which opening tolerates, while cutting 13 reaches into the IDAT's
// CRC.
TEST(PngDecoderOpen, HeaderChecks) {
  const Header grey = {4, 4, 8, 0};
  const Bytes raw(4 * 5, 0);
  const Bytes good = SimplePng(grey, raw);
  Bytes bad_signature = good;
  // Byte 3 is the 'G' of the signature.
  bad_signature[3] = 'n';
  Chunk short_ihdr = Ihdr(grey);
  // Dropping the interlace byte leaves 12 bytes of IHDR data where 13 are needed.
  short_ihdr.data.pop_back();

  const struct {
    const char* name;
    Bytes file;
    std::uint32_t status;
  } cases[] = {
      {"good", good, kPngOk},
      {"15 bytes", Truncated(good, 15), kPngNoSignature},
      {"bad signature", bad_signature, kPngNoSignature},
      {"IDAT first", BuildPng({Idat(raw), Ihdr(grey), Iend()}), kPngNoHeader},
      {"IHDR of 12 bytes", BuildPng({short_ihdr, Idat(raw), Iend()}), kPngNoHeader},
      {"IHDR cut short", Truncated(good, 28), kPngNoHeader},
      {"width 0", SimplePng({0, 4, 8, 0}, raw), kPngZeroSize},
      {"height 0", SimplePng({4, 0, 8, 0}, raw), kPngZeroSize},
      {"compression 1", SimplePng({4, 4, 8, 0, 0, 1, 0}, raw), kPngUnsupportedFormat},
      {"filter method 1", SimplePng({4, 4, 8, 0, 0, 0, 1}, raw), kPngUnsupportedFormat},
      {"interlace 2", SimplePng({4, 4, 8, 0, 2}, raw), kPngUnsupportedFormat},
      {"palette without PLTE", BuildPng({Ihdr({4, 4, 8, 3}), Idat(raw), Iend()}), kPngNoPalette},
      {"PLTE of 2 bytes", BuildPng({Ihdr({4, 4, 8, 3}), {"PLTE", {1, 2}}, Idat(raw), Iend()}),
       kPngNoPalette},
      {"no IDAT", BuildPng({Ihdr(grey), Iend()}), kPngNoImageData},
      {"IDAT cut short", Truncated(good, good.size() - 13), kPngNoImageData},
      {"IEND missing", Truncated(good, good.size() - 12), kPngOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PngDecoder png;
    PngInit(&png);
    const bool opened = PngOpenMemory(&png, c.file.data(), c.file.size());
    EXPECT_EQ(opened, c.status == kPngOk);
    EXPECT_EQ(png.status, c.status);
    // A successful open leaves decoder_state 1 and source_state 2; a failed one leaves both at 0.
    EXPECT_EQ(png.decoder_state, opened ? 1 : 0);
    EXPECT_EQ(png.source_state, opened ? 2 : 0);
    PngRelease(&png);
  }
}

// Covers each type from 0 to 8 and each depth from 0 to 32. Every file carries a 4-entry PLTE, so
// palette types are judged by depth alone.
TEST(PngDecoderOpen, OnlyThePngColourTypeAndDepthPairsAreAccepted) {
  for (int type = 0; type <= 8; ++type) {
    for (int depth = 0; depth <= 32; ++depth) {
      const bool allowed = (type == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
                           (type == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
                           ((type == 2 || type == 4 || type == 6) && (depth == 8 || depth == 16));
      const Bytes file = BuildPng({Ihdr({1, 1, static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(type)}),
                                   Plte(4), Idat({0, 0}), Iend()});
      PngDecoder png;
      PngInit(&png);
      EXPECT_EQ(PngOpenMemory(&png, file.data(), file.size()), allowed)
          << "type " << type << " depth " << depth;
      PngRelease(&png);
    }
  }
}

TEST(PngDecoderOpen, UnknownCriticalChunksAreRejectedAncillaryOnesIgnored) {
  // 3x2 RGB: each row is a filter byte and 9 sample bytes, 20 bytes in all.
  const Header h = {3, 2, 8, 2};
  Bytes raw;
  for (int i = 0; i < 2 * 10; ++i) raw.push_back(static_cast<std::uint8_t>(i * 37));
  // Bytes 0 and 10 start the two rows, so they are set to filter type 0, while the others keep i *
  // 37 cut to a byte.
  raw[0] = raw[10] = 0;  // filter bytes
  const Decoded plain = DecodeAll(SimplePng(h, raw));
  ASSERT_EQ(plain.stage, kConverted);

  // A type starting with an upper-case letter is critical and must be known, so "ABCD" and "Abcd"
  // are refused, while "tEXt", "gAMA", "tRNS" and "prIv" are passed over.
  const struct {
    const char* name;
    std::vector<Chunk> extra;  // placed after IHDR
    Bytes trailer;             // bytes after IEND
    std::uint32_t status;
  } cases[] = {
      {"text, gamma, transparency, private",
       {{"tEXt", {'a', 0, 'b'}}, {"gAMA", {0, 0, 0xB1, 0x8F}}, {"tRNS", {0, 1, 0, 2, 0, 3}}, {"prIv", Bytes(40, 7)}},
       {},
       kPngOk},
      {"a second IHDR and IEND are passed over", {Ihdr({9, 9, 1, 0}), Iend()}, {}, kPngOk},
      {"unknown critical chunk", {{"ABCD", {1, 2, 3}}}, {}, kPngUnsupportedChunk},
      {"critical chunk of lower-case letters but the first", {{"Abcd", {}}}, {}, kPngUnsupportedChunk},
      {"critical chunk after IEND", {}, ChunkBytes({"ZZZZ", {}}), kPngUnsupportedChunk},
      // The walk stops at a chunk that doesn't fit: what follows is not seen.
      {"critical chunk behind a chunk too long for the file",
       {},
       [] {
         // A tEXt header claiming 1000 bytes of data with only three present.
         Bytes b;
         PutBe32(&b, 1000);
         b.insert(b.end(), {'t', 'E', 'X', 't', 1, 2, 3});
         return b;
       }(),
       kPngOk},
      {"trailing bytes shorter than a chunk", {}, {1, 2, 3, 4, 5}, kPngOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Chunk> chunks = {Ihdr(h)};
    chunks.insert(chunks.end(), c.extra.begin(), c.extra.end());
    chunks.push_back(Idat(raw));
    chunks.push_back(Iend());
    Bytes file = BuildPng(chunks);
    file.insert(file.end(), c.trailer.begin(), c.trailer.end());
    const Decoded got = DecodeAll(file);
    // An accepted file must give the same pixels as the file without the extra chunks.
    if (c.status == kPngOk) {
      ASSERT_EQ(got.stage, kConverted) << "status " << got.status;
      EXPECT_EQ(got.pixels, plain.pixels);
    } else {
      EXPECT_EQ(got.stage, kFailedOpen);
      EXPECT_EQ(got.status, c.status);
    }
  }
}

// ---------------------------------------------------------------------------
// Filters the format does not have.

TEST(PngDecoderConvert, FilterTypeAbove4FailsTheConversion) {
  // Filter types above 4 do not exist. Decoding still succeeds, and the conversion refuses the
  // row.
  const struct {
    const char* name;
    Header header;
    Bytes raw;
  } cases[] = {
      {"type 5 in the first row", {2, 2, 8, 0}, {5, 1, 2, 0, 3, 4}},
      {"type 255 in the last row", {2, 2, 8, 0}, {0, 1, 2, 255, 3, 4}},
      // 3x3 Adam7 grey: passes 1, 4, 5, 6 (two rows) and 7; the bad row is
      // the second of pass 6.
      {"type 5 in a late Adam7 pass", {3, 3, 8, 0, 1}, {0, 1, 0, 2, 0, 3, 4, 0, 5, 5, 6, 0, 7, 8, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded got = DecodeAll(SimplePng(c.header, c.raw));
    EXPECT_EQ(got.stage, kFailedConvert);
    EXPECT_EQ(got.status, kPngBadFilter);
  }
}

TEST(PngDecoderConvert, Adam7PixelsLandInTheirPassPositions) {
  // 3x3 grey: the passes hold (0,0) | (2,0) | (0,2) (2,2) | (1,0) (1,2) |
  // (0,1) (1,1) (2,1), each pass row a filter byte then its pixels.
  const Bytes raw = {0, 11, 0, 13, 0, 31, 33, 0, 12, 0, 32, 0, 21, 22, 23};
  const Decoded got = DecodeAll(SimplePng({3, 3, 8, 0, 1}, raw));
  ASSERT_EQ(got.stage, kConverted) << "status " << got.status;
  // Output rows of 3 bytes pad to 4, so each row ends in a zero.
  EXPECT_EQ(got.pixels, (Bytes{11, 12, 13, 0, 21, 22, 23, 0, 31, 32, 33, 0}));
}

// ---------------------------------------------------------------------------
// States and the caller's buffer.

TEST(PngDecoderState, CallsOutOfOrderFailAndLeaveTheStates) {
  // 2x2 RGB takes 7 raw bytes per row and 8 bitmap bytes per row, 6 rounded up to a multiple of 4.
  const Bytes file = SimplePng({2, 2, 8, 2}, Bytes(2 * 7, 0));
  PngDecoder png;
  PngInit(&png);
  Bytes pixels(2 * 8);
  PngOutputLayout layout;

  // Empty: only opening works.
  EXPECT_FALSE(PngDecode(&png));
  EXPECT_EQ(png.status, kPngWrongState);
  EXPECT_FALSE(PngConvert(&png, pixels.data(), pixels.size()));
  EXPECT_FALSE(PngGetOutputLayout(&png, &layout));
  EXPECT_EQ(png.decoder_state, 0);
  EXPECT_EQ(png.source_state, 0);
  // A null source is refused with kPngNoSource.
  EXPECT_FALSE(PngOpenMemory(&png, nullptr, 10));
  EXPECT_EQ(png.status, kPngNoSource);

  // Header accepted: neither a second open nor a conversion.
  ASSERT_TRUE(PngOpenMemory(&png, file.data(), file.size()));
  EXPECT_FALSE(PngOpenMemory(&png, file.data(), file.size()));
  EXPECT_EQ(png.status, kPngWrongState);
  EXPECT_FALSE(PngConvert(&png, pixels.data(), pixels.size()));
  EXPECT_EQ(png.decoder_state, 1);
  EXPECT_EQ(png.source_state, 2);

  // Inflated: no second decode or open; conversions repeat.
  ASSERT_TRUE(PngDecode(&png));
  // The raw data stays after a conversion, so conversions can repeat and give the same bytes.
  EXPECT_FALSE(PngDecode(&png));
  EXPECT_FALSE(PngOpenMemory(&png, file.data(), file.size()));
  EXPECT_EQ(png.decoder_state, 2);
  ASSERT_TRUE(PngGetOutputLayout(&png, &layout));
  ASSERT_TRUE(PngConvert(&png, pixels.data(), pixels.size()));
  const Bytes first = pixels;
  ASSERT_TRUE(PngConvert(&png, pixels.data(), pixels.size()));
  EXPECT_EQ(pixels, first);
  EXPECT_EQ(png.decoder_state, 2);

  PngRelease(&png);
  EXPECT_EQ(png.decoder_state, 0);
  EXPECT_EQ(png.source_state, 0);
  // Release frees the inflated data and sets its pointer to null.
  EXPECT_EQ(png.raw, nullptr);
}

TEST(PngDecoderState, ConversionNeedsRoomForEveryRow) {
  // 3x2 RGB: 9 bytes per row pad to 12, so the buffer must hold 24.
  const Bytes file = SimplePng({3, 2, 8, 2}, Bytes(2 * 10, 0));
  PngDecoder png;
  PngInit(&png);
  ASSERT_TRUE(PngOpenMemory(&png, file.data(), file.size()));
  ASSERT_TRUE(PngDecode(&png));
  PngOutputLayout layout;
  ASSERT_TRUE(PngGetOutputLayout(&png, &layout));
  ASSERT_EQ(layout.stride, 12u);
  Bytes pixels(2 * 12 - 1, 0xEE);  // one byte short
  EXPECT_FALSE(PngConvert(&png, pixels.data(), pixels.size()));
  EXPECT_EQ(png.status, kPngOutputTooSmall);
  // The short buffer is left untouched and the decoder stays decoded, so a retry with a larger
  // buffer can follow.
  EXPECT_EQ(pixels, Bytes(2 * 12 - 1, 0xEE));
  EXPECT_EQ(png.decoder_state, 2);
  PngRelease(&png);
}

}  // namespace
