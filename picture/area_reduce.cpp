#include "picture/area_reduce.h"

#include <algorithm>
#include <cstddef>

namespace {

// Where the weight of one source pixel goes along one side: to new pixel
// `first`, and what is left of the source pixel's m units to `first + 1`.
struct Share {
  int first;
  std::uint32_t weight;  // of `first`; m - weight goes to first + 1
};

// The shares of the n source pixels of a side reduced to m (see the header).
std::vector<Share> SharesOf(int n, int m) {
  std::vector<Share> shares(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) {
    const std::int64_t start = static_cast<std::int64_t>(j) * m;
    const int first = static_cast<int>(start / n);
    const std::int64_t boundary = static_cast<std::int64_t>(first + 1) * n;
    const std::int64_t end = start + m;
    shares[static_cast<std::size_t>(j)] = {first,
                                           static_cast<std::uint32_t>(end <= boundary ? m : boundary - start)};
  }
  return shares;
}

}  // namespace

void ReducedSize(int width, int height, int long_side, int* reduced_width, int* reduced_height) {
  *reduced_width = width;
  *reduced_height = height;
  const int longer = width > height ? width : height;
  if (long_side < 1 || longer <= long_side) return;
  const int shorter = width > height ? height : width;
  std::int64_t scaled = (static_cast<std::int64_t>(shorter) * long_side + longer / 2) / longer;
  if (scaled < 1) scaled = 1;
  if (width > height) {
    *reduced_width = long_side;
    *reduced_height = static_cast<int>(scaled);
  } else {
    *reduced_width = static_cast<int>(scaled);
    *reduced_height = long_side;
  }
}

RgbImage ReduceByArea(const std::uint8_t* rgb, int width, int height, int reduced_width,
                      int reduced_height) {
  RgbImage out;
  if (reduced_width < 1 || reduced_height < 1 || reduced_width > width || reduced_height > height) {
    return out;
  }
  const std::vector<Share> across = SharesOf(width, reduced_width);
  const std::vector<Share> down = SharesOf(height, reduced_height);
  const std::size_t row_values = static_cast<std::size_t>(reduced_width) * 3;
  // One source row summed across (each at most 255 x width), and the sums of
  // every new pixel (each at most 255 x width x height).
  std::vector<std::uint32_t> row(row_values);
  std::vector<std::uint64_t> sums(row_values * static_cast<std::size_t>(reduced_height));
  for (int y = 0; y < height; ++y) {
    std::fill(row.begin(), row.end(), 0);
    const std::uint8_t* in = rgb + static_cast<std::size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x, in += 3) {
      const Share& s = across[static_cast<std::size_t>(x)];
      const std::uint32_t rest = static_cast<std::uint32_t>(reduced_width) - s.weight;
      std::uint32_t* to = &row[static_cast<std::size_t>(s.first) * 3];
      for (int c = 0; c < 3; ++c) to[c] += s.weight * in[c];
      if (rest != 0) {
        for (int c = 0; c < 3; ++c) to[3 + c] += rest * in[c];
      }
    }
    const Share& s = down[static_cast<std::size_t>(y)];
    const std::uint64_t rest = static_cast<std::uint64_t>(reduced_height) - s.weight;
    std::uint64_t* to = &sums[static_cast<std::size_t>(s.first) * row_values];
    for (std::size_t i = 0; i < row_values; ++i) to[i] += std::uint64_t{s.weight} * row[i];
    if (rest != 0) {
      for (std::size_t i = 0; i < row_values; ++i) to[row_values + i] += rest * row[i];
    }
  }
  const std::uint64_t total = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  out.width = reduced_width;
  out.height = reduced_height;
  out.pixels.resize(sums.size());
  for (std::size_t i = 0; i < sums.size(); ++i) {
    out.pixels[i] = static_cast<std::uint8_t>((sums[i] + total / 2) / total);
  }
  return out;
}
