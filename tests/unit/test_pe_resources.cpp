// The resource reader and writer of the packing tool, on small images made
// here: a 32-bit and a 64-bit one, with or without a resource section.
// Malformed images must give a status and no read out of bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/pack_player.h"
#include "tools/pe_resources.h"
#include "test_image.h"

namespace {

using namespace test_image;

// A tree written by hand: RCDATA 1, language 0x409, holding "DATA".
//   0x00 type directory -> 0x18 name directory -> 0x30 language directory
//   -> 0x48 data entry -> 0x58 the bytes
std::vector<std::uint8_t> HandTree() {
  std::vector<std::uint8_t> t(0x5C, 0);
  Put16(&t, 0x0E, 1);
  Put32(&t, 0x10, 10);
  Put32(&t, 0x14, 0x80000018);
  Put16(&t, 0x18 + 0x0E, 1);
  Put32(&t, 0x28, 1);
  Put32(&t, 0x2C, 0x80000030);
  Put16(&t, 0x30 + 0x0E, 1);
  Put32(&t, 0x40, 0x409);
  Put32(&t, 0x44, 0x48);
  Put32(&t, 0x48, kResourceRva + 0x58);
  Put32(&t, 0x4C, 4);
  std::copy_n("DATA", 4, t.begin() + 0x58);
  return t;
}

PeResource Resource(PeResourceKey type, PeResourceKey name, std::uint16_t language,
                    const std::string& bytes) {
  PeResource r;
  r.type = type;
  r.name = name;
  r.language = language;
  r.bytes.assign(bytes.begin(), bytes.end());
  return r;
}

std::string Describe(const PeResourceKey& key) {
  if (!key.named) return std::to_string(key.id);
  std::string s = "'";
  for (char16_t c : key.name) s += static_cast<char>(c);
  return s + "'";
}

// One line per resource, in the reader's order.
std::vector<std::string> Listing(const std::vector<PeResource>& resources) {
  std::vector<std::string> lines;
  for (const PeResource& r : resources) {
    lines.push_back(Describe(r.type) + " " + Describe(r.name) + " " + std::to_string(r.language) +
                    " " + std::string(r.bytes.begin(), r.bytes.end()));
  }
  return lines;
}

// The bytes that writing `resources` into `image` makes.
std::vector<std::uint8_t> Written(const std::vector<std::uint8_t>& image,
                                  const std::vector<PeResource>& resources) {
  std::vector<std::uint8_t> packed;
  EXPECT_EQ(WritePeResources(image, resources, &packed), kPeOk);
  return packed;
}

// Reads the resources of `image` into `read` and lists them; nothing when
// the image does not read.
std::vector<std::string> ReadBack(const std::vector<std::uint8_t>& image, std::vector<PeResource>* read) {
  EXPECT_EQ(ReadPeResources(image.data(), image.size(), read), kPeOk);
  return Listing(*read);
}

std::vector<PeResource> PlayerResources() {
  return {Resource(PeId(kPeTypeIcon), PeId(1), 0x409, "icon"),
          Resource(PeId(16), PeId(1), 0x409, "version"),
          Resource(PeId(5), PeId(1001), 0x409, "dialog"),
          Resource(PeName("PATCH"), PeId(104), 0x409, "old package"),
          Resource(PeName("PATCH"), PeId(105), 0x409, "old codes"),
          Resource(PeName("IMG"), PeId(401), 0x409, "old picture"),
          Resource(PeName("IMG"), PeName("LOGO"), 0x409, "named"),
          Resource(PeId(kPeTypeRcData), PeId(10402), 0x409, "old png"),
          Resource(PeId(kPeTypeRcData), PeId(300), 0x409, "player data"),
          Resource(PeId(kPeTypeRcData), PeId(300), 0x40C, "player data fr")};
}

TEST(PeResources, ReadsAHandWrittenTree) {
  for (bool plus : {false, true}) {
    std::vector<PeResource> read;
    EXPECT_EQ(ReadBack(MakeImage(plus, HandTree()), &read), std::vector<std::string>{"10 1 1033 DATA"});
  }
}

TEST(PeResources, RoundTripForBothWidths) {
  const std::vector<PeResource> resources = PlayerResources();
  for (bool plus : {false, true}) {
    SCOPED_TRACE(plus ? "PE32+" : "PE32");
    // Into an image with no resources: a section is appended.
    const std::vector<std::uint8_t> packed = Written(MakeImage(plus), resources);
    std::vector<PeResource> read;
    // Names before ids, ids ascending, at every level.
    EXPECT_EQ(ReadBack(packed, &read), (std::vector<std::string>{
                                 "'IMG' 'LOGO' 1033 named", "'IMG' 401 1033 old picture",
                                 "'PATCH' 104 1033 old package", "'PATCH' 105 1033 old codes",
                                 "3 1 1033 icon", "5 1001 1033 dialog",
                                 "10 300 1033 player data", "10 300 1036 player data fr",
                                 "10 10402 1033 old png", "16 1 1033 version"}));
    PeLayout layout;
    ASSERT_EQ(ReadPeLayout(packed.data(), packed.size(), &layout), kPeOk);
    ASSERT_EQ(layout.sections.size(), 2u);
    const PeSection& rsrc = layout.sections[1];
    EXPECT_EQ(rsrc.virtual_address, 0x2000u);
    EXPECT_EQ(rsrc.raw_offset, 0x400u);
    EXPECT_EQ(rsrc.raw_size % 0x200, 0u);
    EXPECT_EQ(layout.resource_rva, 0x2000u);
    EXPECT_EQ(layout.resource_size, rsrc.virtual_size);
    EXPECT_EQ(packed.size(), std::size_t{rsrc.raw_offset} + rsrc.raw_size);
    EXPECT_EQ(Get32(packed, kOptional + 56), (0x2000 + rsrc.virtual_size + 0xFFFu) / 0x1000 * 0x1000);
    EXPECT_EQ(Get32(packed, kOptional + 8), rsrc.raw_size);  // initialised data
    EXPECT_EQ(Get32(packed, kOptional + 64), PeChecksum(packed.data(), packed.size(), kOptional + 64));
    // The code section is left as it was.
    EXPECT_TRUE(std::all_of(packed.begin() + 0x200, packed.begin() + 0x400,
                            [](std::uint8_t b) { return b == 0xCC; }));

    // Written again over its own output, the section is replaced in place and
    // the bytes are the same; so are they for the resources in another order.
    EXPECT_EQ(Written(packed, read), packed);
    const std::vector<PeResource> reversed(resources.rbegin(), resources.rend());
    EXPECT_EQ(Written(MakeImage(plus), reversed), packed);
  }
}

TEST(PeResources, ResourceSectionNotLastIsLeftAndANewOneAppended) {
  // A section after the resources: they cannot grow in place.
  std::vector<std::uint8_t> image = MakeImage(false, HandTree());
  Put16(&image, kPe + 6, 3);
  PutSection(&image, SectionTable(false) + 80, {".reloc", 0x10, 0x3000, 0x200, 0x600, 0x42000040});
  image.resize(0x800, 0xAB);
  image.insert(image.end(), {'S', 'Y', 'M', 'S'});  // a symbol table behind the sections
  Put32(&image, kPe + 12, 0x800);
  std::vector<PeResource> resources;
  ASSERT_EQ(ReadPeResources(image.data(), image.size(), &resources), kPeOk);
  resources.push_back(Resource(PeName("PATCH"), PeId(104), 0x409, "package"));
  const std::vector<std::uint8_t> packed = Written(image, resources);
  PeLayout layout;
  ASSERT_EQ(ReadPeLayout(packed.data(), packed.size(), &layout), kPeOk);
  ASSERT_EQ(layout.sections.size(), 4u);
  EXPECT_EQ(layout.sections[3].virtual_address, 0x4000u);
  EXPECT_EQ(layout.sections[3].raw_offset, 0x800u);
  EXPECT_EQ(layout.resource_rva, 0x4000u);
  EXPECT_EQ(Get32(packed, kOptional + 56), 0x5000u);
  // The symbol table follows the new section and is still found.
  EXPECT_EQ(layout.symbol_table_offset, 0x800u + layout.sections[3].raw_size);
  EXPECT_EQ(std::string(packed.end() - 4, packed.end()), "SYMS");
  EXPECT_EQ(Get32(packed, kPe + 12), packed.size() - 4);
  // The old bytes are still there, unused.
  EXPECT_TRUE(std::equal(image.begin() + 0x400, image.begin() + 0x800, packed.begin() + 0x400));
  std::vector<PeResource> read;
  EXPECT_EQ(ReadBack(packed, &read), (std::vector<std::string>{"'PATCH' 104 1033 package", "10 1 1033 DATA"}));
  // Packing again replaces the appended section: the file does not grow.
  EXPECT_EQ(Written(packed, read), packed);
}

TEST(PeResources, MergeReplacesAnEarlierQuiz) {
  std::vector<PeResource> player = PlayerResources();
  MergeQuizResources(&player, {Resource(PeName("PATCH"), PeId(104), 0x409, "package"),
                               Resource(PeName("PATCH"), PeId(105), 0x409, "codes"),
                               Resource(PeName("IMG"), PeId(496), 0x409, "picture")});
  std::vector<PeResource> read;
  EXPECT_EQ(ReadBack(Written(MakeImage(true), player), &read), (std::vector<std::string>{
                               "'IMG' 'LOGO' 1033 named", "'IMG' 496 1033 picture",
                               "'PATCH' 104 1033 package", "'PATCH' 105 1033 codes",
                               "3 1 1033 icon", "5 1001 1033 dialog", "10 300 1033 player data",
                               "10 300 1036 player data fr", "16 1 1033 version"}));
}

TEST(PeResources, WhichResourcesBelongToAQuiz) {
  const struct {
    PeResourceKey type;
    PeResourceKey name;
    bool quiz;
  } cases[] = {
      {PeName("PATCH"), PeId(104), true},   {PeName("PATCH"), PeId(105), true},
      {PeName("PATCH"), PeId(106), false},  {PeName("IMG"), PeId(399), false},
      {PeName("IMG"), PeId(400), true},     {PeName("IMG"), PeId(496), true},
      {PeName("IMG"), PeId(497), false},    {PeName("IMG"), PeId(10400), false},
      {PeName("IMG"), PeId(10401), true},   {PeName("IMG"), PeId(10496), true},
      {PeId(kPeTypeRcData), PeId(450), true}, {PeId(kPeTypeRcData), PeId(10497), false},
      {PeId(kPeTypeIcon), PeId(401), false}, {PeName("IMG"), PeName("401"), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsQuizResource(Resource(c.type, c.name, 0, "")), c.quiz)
        << Describe(c.type) << " " << Describe(c.name);
  }
}

TEST(PeResources, DuplicateResourcesAreRefused) {
  std::vector<PeResource> resources = PlayerResources();
  resources.push_back(resources[2]);
  std::vector<std::uint8_t> packed;
  EXPECT_EQ(WritePeResources(MakeImage(false), resources, &packed), kPeDuplicateResource);
  EXPECT_TRUE(packed.empty());
}

TEST(PeResources, ChecksumOfKnownBytes) {
  const struct {
    std::vector<std::uint8_t> bytes;
    std::size_t checksum_at;
    std::uint32_t sum;
  } cases[] = {
      {{}, 0, 0},
      {{0x01, 0x02, 0x03}, 100, 0x0201 + 0x0003 + 3},          // odd length: last byte alone
      {{0xFF, 0xFF, 0x02, 0x00}, 100, 0x0002 + 4},             // the carry is folded back
      {{0xFF, 0xFF, 0xFF, 0xFF, 0x05, 0x00}, 100, 0x0005 + 6},  // each carry folded as it comes
      {{0x10, 0x00, 0xAA, 0xBB, 0xCC, 0xDD, 0x20, 0x00}, 2, 0x0030 + 8},  // field read as 0
      // A header at an odd offset: the field's bytes straddle two words and
      // still count as zeros, so writing the sum does not change it.
      {{0x10, 0xAA, 0xBB, 0xCC, 0xDD, 0x20}, 1, 0x0010 + 0x2000 + 6},
      // Words that are all ones stay all ones, however many: never 0.
      {std::vector<std::uint8_t>(0x20000, 0xFF), 0x30000, 0xFFFF + 0x20000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PeChecksum(c.bytes.data(), c.bytes.size(), c.checksum_at), c.sum);
  }
}

TEST(PeResources, MalformedImagesAreRefused) {
  const std::vector<std::uint8_t> valid = MakeImage(false, HandTree());
  const std::size_t table = SectionTable(false);
  const std::size_t directories = kOptional + 96;
  const std::size_t tree = 0x400;
  struct Case {
    const char* what;
    std::size_t cut;  // keep this many bytes, or 0 for all
    std::size_t at;   // then write `value` here (unless 0)
    std::uint32_t value;
    PeStatus status;
  };
  const Case cases[] = {
      {"empty", 1, 0, 0, kPeTruncated},
      {"cut in the DOS header", 63, 0, 0, kPeTruncated},
      {"cut in the COFF header", kPe + 10, 0, 0, kPeTruncated},
      {"cut in the optional header", kOptional + 40, 0, 0, kPeTruncated},
      {"cut in the section table", table + 50, 0, 0, kPeTruncated},
      {"cut in the resource section", 0x420, 0, 0, kPeBadSectionTable},
      {"no MZ", 0, 0, 0x00905A4E, kPeNotPe},
      {"PE header past the end", 0, 0x3C, 0xFFFFFFF0, kPeTruncated},
      {"no PE signature", 0, kPe, 0x00004550 + 1, kPeNotPe},
      {"unknown optional header", 0, kOptional, 0x30B, kPeBadOptionalHeader},
      {"more directories than room", 0, kOptional + 92, 0x40000000, kPeBadOptionalHeader},
      {"optional header too short", 0, kPe + 20, 40, kPeBadOptionalHeader},
      {"many sections", 0, kPe + 4, 0xFFFF014C, kPeTruncated},
      {"section past the end", 0, table + 40 + 20, 0xFFFFFF00, kPeBadSectionTable},
      {"resource directory in no section", 0, directories + 16, 0x7000, kPeBadResourceTree},
      {"directory pointing at itself", 0, tree + 0x14, 0x80000000, kPeResourceTooDeep},
      {"directory below the language", 0, tree + 0x44, 0x80000030, kPeResourceTooDeep},
      {"data entry at the type level", 0, tree + 0x14, 0x48, kPeBadResourceTree},
      {"subdirectory outside the section", 0, tree + 0x2C, 0x80001000, kPeBadResourceTree},
      {"data entry outside the section", 0, tree + 0x44, 0x0FFFFFF8, kPeBadResourceTree},
      {"name outside the section", 0, tree + 0x10, 0x80000FFF, kPeBadResourceTree},
      {"long name past the end", 0, tree + 0x10, 0x80000058, kPeBadResourceTree},
      {"integer id above 16 bits", 0, tree + 0x10, 0x00010000, kPeBadResourceTree},
      {"entry count past the section", 0, tree + 0x0C, 0xFFFF0000, kPeBadResourceTree},
      {"data in no section", 0, tree + 0x48, 0x9000, kPeDataOutside},
      {"data running out of its section", 0, tree + 0x4C, 0x1000, kPeDataOutside},
      {"data size wrapping around", 0, tree + 0x4C, 0xFFFFFFFF, kPeDataOutside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> image = valid;
    if (c.cut != 0) image.resize(c.cut);
    if (c.at != 0 || c.value != 0) Put32(&image, c.at, c.value);
    // An exact-size copy, so that AddressSanitizer sees any read past the end.
    std::vector<std::uint8_t> exact(image);
    exact.shrink_to_fit();
    std::vector<PeResource> read(1);
    EXPECT_EQ(ReadPeResources(exact.data(), exact.size(), &read), c.status)
        << PeStatusName(ReadPeResources(exact.data(), exact.size(), &read));
    EXPECT_TRUE(read.empty());
  }
  // Truncated anywhere in its headers, the image is refused, never read past.
  for (std::size_t cut = 0; cut < table + 80; ++cut) {
    std::vector<std::uint8_t> exact(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(cut));
    std::vector<PeResource> read;
    EXPECT_NE(ReadPeResources(exact.data(), exact.size(), &read), kPeOk) << cut;
  }
}

TEST(PeResources, SharedSubdirectoriesCannotMultiplyTheWork) {
  // Every entry of each level points at the same directory of the next, so
  // a few hundred bytes describe 64^3 resources sharing one data entry.
  const std::size_t n = 64;
  const std::size_t dir = 16 + n * 8;
  std::vector<std::uint8_t> t(3 * dir + 16 + 4, 0);
  for (std::size_t level = 0; level < 3; ++level) {
    const std::size_t at = level * dir;
    Put16(&t, at + 14, n);
    for (std::size_t i = 0; i < n; ++i) {
      Put32(&t, at + 16 + i * 8, static_cast<std::uint32_t>(i + 1));
      Put32(&t, at + 20 + i * 8,
            level < 2 ? 0x80000000u | static_cast<std::uint32_t>(at + dir)
                      : static_cast<std::uint32_t>(3 * dir));
    }
  }
  Put32(&t, 3 * dir, kResourceRva + 3 * dir + 16);
  // Empty resources stop at the entry count, others at the file's size.
  for (std::uint32_t size : {0u, 4u}) {
    Put32(&t, 3 * dir + 4, size);
    const std::vector<std::uint8_t> image = MakeImage(true, t);
    std::vector<PeResource> read;
    EXPECT_EQ(ReadPeResources(image.data(), image.size(), &read), kPeTooManyResources) << size;
    EXPECT_TRUE(read.empty());
  }
}

TEST(PeResources, ImagesThatCannotBeRewritten) {
  std::vector<std::uint8_t> out;
  // Signed: the signature would no longer match.
  std::vector<std::uint8_t> signed_image = MakeImage(false);
  Put32(&signed_image, kOptional + 96 + 36, 0x100);
  EXPECT_EQ(WritePeResources(signed_image, PlayerResources(), &out), kPeSigned);
  // A resource section whose bytes overlap the headers it would rewrite.
  std::vector<std::uint8_t> overlapping = MakeImage(false, HandTree());
  Put32(&overlapping, SectionTable(false) + 16, 0);  // the code section has no file bytes
  Put32(&overlapping, SectionTable(false) + 40 + 20, 0x10);
  Put32(&overlapping, SectionTable(false) + 40 + 16, static_cast<std::uint32_t>(overlapping.size() - 0x10));
  EXPECT_EQ(WritePeResources(overlapping, PlayerResources(), &out), kPeBadSectionTable);
  // Alignments the format does not allow (and that would pad the file by
  // gigabytes).
  for (std::uint32_t file_alignment : {0u, 0x300u, 0x80000000u}) {
    std::vector<std::uint8_t> odd = MakeImage(false);
    Put32(&odd, kOptional + 36, file_alignment);
    EXPECT_EQ(WritePeResources(odd, PlayerResources(), &out), kPeBadOptionalHeader) << file_alignment;
  }
  // The first section's bytes start right after the section table.
  std::vector<std::uint8_t> full = MakeImage(false);
  const std::size_t table_end = SectionTable(false) + 40;
  Put32(&full, SectionTable(false) + 20, static_cast<std::uint32_t>(table_end));
  Put32(&full, kOptional + 60, static_cast<std::uint32_t>(table_end));
  EXPECT_EQ(WritePeResources(full, PlayerResources(), &out), kPeNoRoomForSection);
  // The room after the section table holds something (bound imports).
  std::vector<std::uint8_t> used = MakeImage(true);
  used[SectionTable(true) + 40 + 39] = 1;
  EXPECT_EQ(WritePeResources(used, PlayerResources(), &out), kPeNoRoomForSection);
  EXPECT_TRUE(out.empty());
}

}  // namespace
