// Our PNG decoder against libpng on the same files, written by libpng with
// its default filters and compression: a photo-like RGB picture of the size
// the player shows (260 x 260), a large one (2000 x 1500) and a palette
// picture. Both decode into buffers allocated once, libpng with the
// transforms that give our bitmap's bytes (RGB as BGR). PngOurs and PngLibpng
// time each alone; PngOursVsLibpng alternates them and reports
// `speed_vs_libpng`, libpng's time divided by ours (1 means as fast, 0.5 half
// as fast). PngOursConvertOnly times unfiltering and conversion without the
// inflater.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <png.h>

#include "picture/png_decoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Picture {
  const char* name;
  std::uint32_t width, height;
  bool palette;
  Bytes file;
};

void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

void NoFlush(png_structp) {}

// libpng reports errors by longjmp, so no local changes after the setjmp:
// the file grows through a pointer.
bool WritePng(std::uint32_t width, std::uint32_t height, bool palette,
              const std::vector<png_color>& colours, png_bytep* rows, Bytes* file) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, file, AppendBytes, NoFlush);
  png_set_IHDR(png, info, width, height, 8, palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  if (palette) png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Smooth gradients with a little noise, like a photograph; for a palette
// picture the same reduced to 6 x 7 x 6 colour levels.
Bytes MakePicture(std::uint32_t width, std::uint32_t height, bool palette) {
  std::mt19937 random(12345);
  std::normal_distribution<double> noise(0.0, 4.0);
  const int channels = palette ? 1 : 3;
  const std::size_t row_bytes = std::size_t{width} * channels;
  std::vector<Bytes> rows(height, Bytes(row_bytes));
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const double u = double(x) / width, v = double(y) / height;
      double rgb[3] = {255 * (0.5 + 0.5 * std::sin(6.0 * u + 2.0 * v)),
                       255 * (0.5 + 0.5 * std::cos(4.0 * v - 3.0 * u * v)),
                       255 * (u * 0.7 + v * 0.3)};
      int level[3];
      for (int c = 0; c < 3; ++c) {
        level[c] = static_cast<int>(std::lround(rgb[c] + noise(random)));
        level[c] = level[c] < 0 ? 0 : level[c] > 255 ? 255 : level[c];
      }
      if (palette) {
        rows[y][x] = static_cast<std::uint8_t>((level[0] * 6 / 256) * 42 + (level[1] * 7 / 256) * 6 +
                                               level[2] * 6 / 256);
      } else {
        for (int c = 0; c < 3; ++c) rows[y][3 * x + c] = static_cast<std::uint8_t>(level[c]);
      }
    }
  }
  std::vector<png_color> colours(252);
  for (int i = 0; i < 252; ++i) {
    colours[i] = {static_cast<png_byte>(i / 42 * 51), static_cast<png_byte>(i / 6 % 7 * 42),
                  static_cast<png_byte>(i % 6 * 51)};
  }
  std::vector<png_bytep> pointers(height);
  for (std::uint32_t y = 0; y < height; ++y) pointers[y] = rows[y].data();
  Bytes file;
  if (!WritePng(width, height, palette, colours, pointers.data(), &file)) return {};
  return file;
}

Picture* Pictures() {
  static Picture pictures[] = {
      {"photo260", 260, 260, false, {}},
      {"photo2000x1500", 2000, 1500, false, {}},
      {"palette640x480", 640, 480, true, {}},
  };
  for (Picture& p : pictures) {
    if (p.file.empty()) p.file = MakePicture(p.width, p.height, p.palette);
  }
  return pictures;
}

// Open, inflate, layout and convert, as the picture loader does them.
bool DecodeOurs(const Bytes& file, Bytes* pixels) {
  PngDecoder png;
  PngInit(&png);
  PngOutputLayout layout;
  bool ok = PngOpenMemory(&png, file.data(), file.size()) && PngDecode(&png) &&
            PngGetOutputLayout(&png, &layout);
  if (ok) {
    pixels->resize(layout.stride * png.height);  // no-op after the first run
    ok = PngConvert(&png, pixels->data(), pixels->size());
  }
  PngRelease(&png);
  return ok;
}

struct LibpngSource {
  const Bytes* file;
  std::size_t offset;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t size) {
  auto* source = static_cast<LibpngSource*>(png_get_io_ptr(png));
  if (size > source->file->size() - source->offset) png_error(png, "truncated");
  std::memcpy(out, source->file->data() + source->offset, size);
  source->offset += size;
}

// The same into rows padded to 4 bytes, as our bitmap's.
bool DecodeLibpng(const Bytes& file, Bytes* pixels, std::vector<png_bytep>* rows) {
  LibpngSource source = {&file, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, ReadBytes);
  png_read_info(png, info);
  const std::uint32_t height = png_get_image_height(png, info);
  if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB) png_set_bgr(png);
  png_read_update_info(png, info);
  const std::size_t stride = (png_get_rowbytes(png, info) + 3) / 4 * 4;
  pixels->resize(stride * height);
  rows->resize(height);
  for (std::uint32_t y = 0; y < height; ++y) (*rows)[y] = pixels->data() + y * stride;
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

void PngOurs(benchmark::State& state) {
  const Picture& picture = Pictures()[state.range(0)];
  state.SetLabel(picture.name);
  Bytes pixels;
  for (auto _ : state) {
    if (!DecodeOurs(picture.file, &pixels)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["Mpixel/s"] = benchmark::Counter(double(picture.width) * picture.height / 1e6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

void PngLibpng(benchmark::State& state) {
  const Picture& picture = Pictures()[state.range(0)];
  state.SetLabel(picture.name);
  Bytes pixels;
  std::vector<png_bytep> rows;
  for (auto _ : state) {
    if (!DecodeLibpng(picture.file, &pixels, &rows)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["Mpixel/s"] = benchmark::Counter(double(picture.width) * picture.height / 1e6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

// Both in turn on the same picture, so that the ratio does not depend on
// which ran first or on the machine's load at the time.
void PngOursVsLibpng(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const Picture& picture = Pictures()[state.range(0)];
  state.SetLabel(picture.name);
  Bytes ours_pixels, libpng_pixels;
  std::vector<png_bytep> rows;
  double ours = 0, libpng = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const bool ours_ok = DecodeOurs(picture.file, &ours_pixels);
    const auto t1 = Clock::now();
    const bool libpng_ok = DecodeLibpng(picture.file, &libpng_pixels, &rows);
    const auto t2 = Clock::now();
    if (!ours_ok || !libpng_ok) state.SkipWithError("decode failed");
    ours += std::chrono::duration<double>(t1 - t0).count();
    libpng += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
  }
  if (ours_pixels != libpng_pixels) state.SkipWithError("the decoders disagree");
  const double n = double(state.iterations());
  state.counters["ours_ms"] = 1e3 * ours / n;
  state.counters["libpng_ms"] = 1e3 * libpng / n;
  state.counters["speed_vs_libpng"] = libpng / ours;
}

// Unfiltering and conversion alone, from data inflated once.
void PngOursConvertOnly(benchmark::State& state) {
  const Picture& picture = Pictures()[state.range(0)];
  state.SetLabel(picture.name);
  PngDecoder png;
  PngInit(&png);
  PngOutputLayout layout;
  if (!PngOpenMemory(&png, picture.file.data(), picture.file.size()) || !PngDecode(&png) ||
      !PngGetOutputLayout(&png, &layout)) {
    state.SkipWithError("decode failed");
    PngRelease(&png);
    return;
  }
  Bytes pixels(layout.stride * png.height);
  for (auto _ : state) {
    if (!PngConvert(&png, pixels.data(), pixels.size())) state.SkipWithError("convert failed");
    benchmark::DoNotOptimize(pixels.data());
  }
  PngRelease(&png);
}

BENCHMARK(PngOurs)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(PngLibpng)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(PngOursVsLibpng)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PngOursConvertOnly)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
