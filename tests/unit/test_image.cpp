/*
 * Builds small PE images in a zeroed buffer by writing little-endian values at fixed header
 * offsets, and reads them back with Get32. MakeImage sets the DOS pointer, file header, optional
 * header and a code section filled with 0xCC. When resource bytes are given, it also adds a second
 * section, fills the resource directory entry and appends the data, padded to file alignment.
 */
#include "test_image.h"

#include <algorithm>

namespace test_image {

// Low byte first; only the low 16 bits of v are stored, so Put32 hands v >> 16 to the second call.
void Put16(std::vector<std::uint8_t>* b, std::size_t at, std::uint32_t v) {
  (*b)[at] = static_cast<std::uint8_t>(v);
  (*b)[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::vector<std::uint8_t>* b, std::size_t at, std::uint32_t v) {
  Put16(b, at, v);
  Put16(b, at + 2, v >> 16);
}

std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The top byte is widened before the shift by 24, since a promoted int would overflow into its
  // sign bit.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void PutSection(std::vector<std::uint8_t>* b, std::size_t at, const SectionHeader& section) {
  // A name shorter than 8 bytes stops at its terminator, leaving the rest as zeros.
  for (std::size_t i = 0; i < 8 && section.name[i] != '\0'; ++i) {
    (*b)[at + i] = static_cast<std::uint8_t>(section.name[i]);
  }
  Put32(b, at + 8, section.virtual_size);
  Put32(b, at + 12, section.virtual_address);
  Put32(b, at + 16, section.raw_size);
  Put32(b, at + 20, section.raw_offset);
  Put32(b, at + 36, section.characteristics);
}

std::vector<std::uint8_t> MakeImage(bool plus, const std::vector<std::uint8_t>& rsrc) {
  std::vector<std::uint8_t> b(0x400, 0);
  b[0] = 'M';
  b[1] = 'Z';
  Put32(&b, 0x3C, kPe);
  b[kPe] = 'P';
  b[kPe + 1] = 'E';
  Put16(&b, kPe + 4, plus ? 0x8664 : 0x14C);
  Put16(&b, kPe + 6, rsrc.empty() ? 1 : 2);
  Put16(&b, kPe + 20, static_cast<std::uint32_t>(OptionalSize(plus)));
  Put16(&b, kOptional, plus ? 0x20B : 0x10B);
  Put32(&b, kOptional + 32, 0x1000);  // section alignment
  Put32(&b, kOptional + 36, 0x200);   // file alignment
  // Size of image: one 0x1000 page more when a resource section sits at 0x2000.
  Put32(&b, kOptional + 56, rsrc.empty() ? 0x2000 : 0x3000);
  Put32(&b, kOptional + 60, 0x200);   // size of headers
  Put32(&b, kOptional + (plus ? 108 : 92), 16);
  const std::size_t directories = kOptional + (plus ? 112 : 96);
  const std::size_t table = SectionTable(plus);
  PutSection(&b, table, {".text", 0x200, 0x1000, 0x200, 0x200, 0x60000020});
  std::fill(b.begin() + 0x200, b.begin() + 0x400, 0xCC);
  if (!rsrc.empty()) {
    // The resource entry is the third 8-byte directory (address, then size).
    Put32(&b, directories + 16, kResourceRva);
    Put32(&b, directories + 20, static_cast<std::uint32_t>(rsrc.size()));
    // Rounds up to the 0x200 file alignment: 300 bytes give 0x200, 0x201 bytes give 0x400.
    const std::uint32_t raw = static_cast<std::uint32_t>((rsrc.size() + 0x1FF) / 0x200 * 0x200);
    PutSection(&b, table + 40,
               {".rsrc", static_cast<std::uint32_t>(rsrc.size()), kResourceRva, raw, 0x400, 0x40000040});
    b.insert(b.end(), rsrc.begin(), rsrc.end());
    b.resize(0x400 + raw, 0);
  }
  return b;
}

}  // namespace test_image
