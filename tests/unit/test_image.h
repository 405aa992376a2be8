#ifndef VELBO_TESTS_UNIT_TEST_IMAGE_H
#define VELBO_TESTS_UNIT_TEST_IMAGE_H

// Small Windows executables made in memory for the tests of the resource
// reader and writer and of packing.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace test_image {

void Put16(std::vector<std::uint8_t>* b, std::size_t at, std::uint32_t v);
void Put32(std::vector<std::uint8_t>* b, std::size_t at, std::uint32_t v);
std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at);

constexpr std::size_t kPe = 0x40;          // the PE signature
constexpr std::size_t kOptional = kPe + 24;
constexpr std::uint32_t kResourceRva = 0x2000;

inline std::size_t OptionalSize(bool plus) { return (plus ? 112 : 96) + 16 * 8; }
inline std::size_t SectionTable(bool plus) { return kOptional + OptionalSize(plus); }

// Writes a section header at `at` of the section table.
struct SectionHeader {
  const char* name;  // up to 8 letters
  std::uint32_t virtual_size, virtual_address, raw_size, raw_offset, characteristics;
};
void PutSection(std::vector<std::uint8_t>* b, std::size_t at, const SectionHeader& section);

// An image with a code section at 0x1000 and, when `rsrc` is not empty, a
// resource section at 0x2000 holding it (file alignment 0x200).
std::vector<std::uint8_t> MakeImage(bool plus, const std::vector<std::uint8_t>& rsrc = {});

}  // namespace test_image

#endif
