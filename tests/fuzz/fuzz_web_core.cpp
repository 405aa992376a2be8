// The web page's core fed arbitrary bytes through its C interface, as a
// page holding any file could feed it: the bytes are split into a package
// block, a codes block, an answers file and a typed answer. Every call must
// answer within its buffers, and a quiz that opens must grade every box,
// write an answers file of one line a box, and read it back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "webcore/core_api.h"

namespace {

std::string Result() { return std::string(reinterpret_cast<const char*>(velbo_result()), velbo_result_size()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  // The first two bytes say where the blocks end.
  const std::size_t package_end = 2 + data[0] * (size - 2) / 256;
  const std::size_t codes_end = package_end + data[1] * (size - package_end) / 256;
  const std::vector<std::uint8_t> package(data + 2, data + package_end);
  const std::vector<std::uint8_t> codes(data + package_end, data + codes_end);
  const std::vector<std::uint8_t> rest(data + codes_end, data + size);
  const int outcome = velbo_open(package.data(), static_cast<std::uint32_t>(package.size()), codes.data(),
                                 static_cast<std::uint32_t>(codes.size()));
  if (Result().empty() || Result().front() != '{') std::abort();
  velbo_read_answers(rest.data(), static_cast<std::uint32_t>(rest.size()));
  if (outcome != 0 && outcome != 4) return 0;
  // Every box graded with the rest as typed text, then F1 with it.
  for (int box = 1; box <= 192; ++box) {
    if (velbo_check(box, rest.data(), static_cast<std::uint32_t>(rest.size())) < 0) std::abort();
  }
  velbo_try_everywhere(1, rest.data(), static_cast<std::uint32_t>(rest.size()));
  // An answers file of the texts (each ended by a NUL, so holding none),
  // one line a box, reads back as many lines.
  std::vector<std::uint8_t> texts;
  for (int box = 0; box < 3; ++box) {
    for (std::uint8_t b : rest) {
      if (b != 0) texts.push_back(b);
    }
    texts.push_back(0);
  }
  velbo_answers_file(texts.data(), static_cast<std::uint32_t>(texts.size()));
  const std::string file = Result();
  const std::vector<std::uint8_t> bytes(file.begin(), file.end());
  if (velbo_read_answers(bytes.data(), static_cast<std::uint32_t>(bytes.size())) != 3) std::abort();
  return 0;
}
