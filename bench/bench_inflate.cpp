// Our inflater against zlib's on the same zlib streams: the filtered rows of
// synthetic pictures, compressed by zlib at level 6. Ours reads the stream
// out of IDAT chunks of 8K (as a PNG writer lays them out); zlib gets it
// whole through uncompress(), and chunk by chunk through inflate() as a PNG
// reader feeds it. Each benchmark reports output bytes per second; ours also
// reports `vs_zlib`, its speed divided by that of uncompress() on the same
// picture (run the zlib benchmark first, as the default order does).
#include <algorithm>
#include <ctime>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "picture/png_decoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Filters rows of `row_bytes` bytes as a PNG writer does: each row gets the
// filter type whose output has the smallest sum of absolute values.
Bytes FilterRows(const Bytes& pixels, std::size_t row_bytes, std::size_t bpp) {
  const std::size_t rows = pixels.size() / row_bytes;
  const Bytes zero(row_bytes, 0);
  Bytes out;
  out.reserve(rows * (row_bytes + 1));
  Bytes best, trial(row_bytes);
  for (std::size_t y = 0; y < rows; ++y) {
    const std::uint8_t* row = &pixels[y * row_bytes];
    const std::uint8_t* up = y > 0 ? &pixels[(y - 1) * row_bytes] : zero.data();
    long best_sum = -1;
    int best_type = 0;
    for (int type = 0; type <= 4; ++type) {
      long sum = 0;
      for (std::size_t i = 0; i < row_bytes; ++i) {
        const int a = i >= bpp ? row[i - bpp] : 0;
        const int b = up[i];
        const int c = i >= bpp ? up[i - bpp] : 0;
        int predictor = 0;
        if (type == 1) predictor = a;
        if (type == 2) predictor = b;
        if (type == 3) predictor = (a + b) / 2;
        if (type == 4) predictor = Paeth(a, b, c);
        trial[i] = static_cast<std::uint8_t>(row[i] - predictor);
        sum += std::abs(static_cast<std::int8_t>(trial[i]));
      }
      if (best_sum < 0 || sum < best_sum) {
        best_sum = sum;
        best_type = type;
        best = trial;
      }
    }
    out.push_back(static_cast<std::uint8_t>(best_type));
    out.insert(out.end(), best.begin(), best.end());
  }
  return out;
}

// Smooth gradients with a little noise, like a photograph.
Bytes PhotoRows(int width, int height) {
  std::mt19937 random(width * 7919 + height);
  std::uniform_int_distribution<int> noise(-3, 3);
  Bytes pixels;
  pixels.reserve(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int r = 40 + 160 * x / width + 30 * y / height;
      const int g = 60 + 120 * y / height + ((x / 37 + y / 53) % 3) * 10;
      const int b = 200 - 150 * (x + y) / (width + height);
      for (int v : {r, g, b}) pixels.push_back(static_cast<std::uint8_t>(std::clamp(v + noise(random), 0, 255)));
    }
  }
  return FilterRows(pixels, static_cast<std::size_t>(width) * 3, 3);
}

// Eight-bit indices of a few colours in blocks and stripes, like a drawing.
Bytes PaletteRows(int width, int height) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> speck(0, 199);
  Bytes pixels;
  pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int index = ((x / 40) + (y / 25)) % 5;
      if ((x + 2 * y) % 97 < 3) index = 5;
      if (speck(random) == 0) index = 6;
      pixels.push_back(static_cast<std::uint8_t>(index));
    }
  }
  return FilterRows(pixels, static_cast<std::size_t>(width), 1);
}

Bytes Compress(const Bytes& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  Bytes stream(size);
  if (compress2(stream.data(), &size, data.data(), static_cast<uLong>(data.size()), 6) != Z_OK) std::abort();
  stream.resize(size);
  return stream;
}

// The stream as a run of IDAT chunks of at most 8K, then IEND (CRCs left 0).
Bytes IdatChunks(const Bytes& stream) {
  Bytes png;
  auto put32 = [&png](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(v >> shift));
  };
  for (std::size_t at = 0; at < stream.size(); at += 8192) {
    const std::size_t n = std::min<std::size_t>(8192, stream.size() - at);
    put32(static_cast<std::uint32_t>(n));
    png.insert(png.end(), {'I', 'D', 'A', 'T'});
    png.insert(png.end(), stream.begin() + at, stream.begin() + at + n);
    put32(0);
  }
  put32(0);
  png.insert(png.end(), {'I', 'E', 'N', 'D'});
  put32(0);
  return png;
}

struct Picture {
  Bytes raw;     // the filtered rows
  Bytes stream;  // zlib stream of them, level 6
  Bytes png;     // the stream in IDAT chunks
};

const Picture& GetPicture(const std::string& name) {
  static std::map<std::string, Picture> pictures;
  auto found = pictures.find(name);
  if (found != pictures.end()) return found->second;
  Picture picture;
  if (name == "photo_260x260") picture.raw = PhotoRows(260, 260);
  if (name == "photo_2000x1500") picture.raw = PhotoRows(2000, 1500);
  if (name == "palette_1000x1000") picture.raw = PaletteRows(1000, 1000);
  picture.stream = Compress(picture.raw);
  picture.png = IdatChunks(picture.stream);
  return pictures.emplace(name, std::move(picture)).first->second;
}

// Output bytes per second of the last run of zlib's uncompress(), by picture.
std::map<std::string, double>& ZlibSpeeds() {
  static std::map<std::string, double> speeds;
  return speeds;
}

// Processor time of this process, which other programs' load does not inflate.
double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

void BM_InflateZlibUncompress(benchmark::State& state, const std::string& name) {
  const Picture& picture = GetPicture(name);
  Bytes out(picture.raw.size());
  const double start = CpuSeconds();
  for (auto _ : state) {
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &size, picture.stream.data(), static_cast<uLong>(picture.stream.size())) != Z_OK) {
      state.SkipWithError("zlib failed");
      return;
    }
    benchmark::DoNotOptimize(out.data());
  }
  const double seconds = CpuSeconds() - start;
  ZlibSpeeds()[name] = static_cast<double>(state.iterations()) * picture.raw.size() / seconds;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * picture.raw.size()));
}

void BM_InflateZlibChunks(benchmark::State& state, const std::string& name) {
  const Picture& picture = GetPicture(name);
  Bytes out(picture.raw.size());
  for (auto _ : state) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) std::abort();
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    int result = Z_OK;
    for (std::size_t at = 0; at < picture.stream.size() && result == Z_OK; at += 8192) {
      z.next_in = const_cast<Bytef*>(picture.stream.data() + at);
      z.avail_in = static_cast<uInt>(std::min<std::size_t>(8192, picture.stream.size() - at));
      result = inflate(&z, Z_NO_FLUSH);
    }
    inflateEnd(&z);
    if (result != Z_STREAM_END) {
      state.SkipWithError("zlib failed");
      return;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * picture.raw.size()));
}

void BM_InflateOurs(benchmark::State& state, const std::string& name) {
  const Picture& picture = GetPicture(name);
  Bytes out(picture.raw.size());
  const double start = CpuSeconds();
  for (auto _ : state) {
    PngDecoder png{};
    png.source = picture.png.data();
    png.source_size = static_cast<std::uint32_t>(picture.png.size());
    png.first_idat = picture.png.data();
    png.raw = out.data();
    png.raw_size = static_cast<std::uint32_t>(out.size());
    std::uint32_t written = 0;
    if (!PngInflate(&png, &written) || written != out.size()) {
      state.SkipWithError("inflate failed");
      return;
    }
    benchmark::DoNotOptimize(out.data());
  }
  const double seconds = CpuSeconds() - start;
  if (out != picture.raw) state.SkipWithError("inflate gave other bytes");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * picture.raw.size()));
  const auto zlib = ZlibSpeeds().find(name);
  if (zlib != ZlibSpeeds().end()) {
    state.counters["vs_zlib"] = static_cast<double>(state.iterations()) * picture.raw.size() / seconds / zlib->second;
  }
}

void RegisterAll() {
  for (const char* name : {"photo_260x260", "photo_2000x1500", "palette_1000x1000"}) {
    benchmark::RegisterBenchmark((std::string("Inflate/zlib_uncompress/") + name).c_str(),
                                 BM_InflateZlibUncompress, std::string(name));
    benchmark::RegisterBenchmark((std::string("Inflate/zlib_chunks/") + name).c_str(), BM_InflateZlibChunks,
                                 std::string(name));
    benchmark::RegisterBenchmark((std::string("Inflate/ours/") + name).c_str(), BM_InflateOurs,
                                 std::string(name));
  }
}

const bool registered = (RegisterAll(), true);

}  // namespace
