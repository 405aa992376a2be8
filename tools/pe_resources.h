#ifndef VELBO_TOOLS_PE_RESOURCES_H
#define VELBO_TOOLS_PE_RESOURCES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reading and rewriting the resources of a Windows executable (PE32 or
// PE32+), held in memory. Every read of the image is bounds-checked: the
// bytes come from files the tool did not make.

enum PeStatus {
  kPeOk = 0,
  kPeTruncated,          // a header or table runs past the end of the file
  kPeNotPe,              // no "MZ" or no "PE\0\0" signature
  kPeBadOptionalHeader,  // unknown magic, or sizes that do not fit
  kPeBadSectionTable,    // a section's file bytes lie outside the file
  kPeBadResourceTree,    // an offset outside the resource section, or a
                         // directory or data entry where the other is due
  kPeResourceTooDeep,    // more than type, name and language levels (also
                         // what a directory pointing at itself gives)
  kPeTooManyResources,   // more entries than kPeMaxResourceEntries, or
                         // more resource bytes than the whole file (shared)
  kPeDataOutside,        // a resource's bytes lie outside every section
  kPeDuplicateResource,  // two resources with the same type, name and language
  kPeNoRoomForSection,   // the headers have no room for one more section
  kPeSigned,             // the file carries a signature, which a rewrite would break
  kPeTooLarge,           // the image would pass 4 GiB
};

const char* PeStatusName(PeStatus status);

// Most directory entries read from one file, all levels together: bounds
// the work a tree whose directories share subdirectories can cause.
constexpr std::size_t kPeMaxResourceEntries = 1u << 16;

// A resource type or name: an integer id, or a name (UTF-16 code units).
struct PeResourceKey {
  bool named = false;
  std::uint16_t id = 0;
  std::u16string name;
};

PeResourceKey PeId(std::uint16_t id);
PeResourceKey PeName(const std::string& ascii);
bool operator==(const PeResourceKey& a, const PeResourceKey& b);

// Names first in ascending order of code units, then ids ascending: the
// order of the entries of a resource directory.
bool PeKeyLess(const PeResourceKey& a, const PeResourceKey& b);

struct PeResource {
  PeResourceKey type;
  PeResourceKey name;
  std::uint16_t language = 0;
  std::vector<std::uint8_t> bytes;
};

constexpr std::uint16_t kPeTypeIcon = 3;
constexpr std::uint16_t kPeTypeRcData = 10;

// What the writer needs of the headers.
struct PeSection {
  std::uint32_t virtual_size = 0;
  std::uint32_t virtual_address = 0;
  std::uint32_t raw_size = 0;
  std::uint32_t raw_offset = 0;
  std::uint32_t characteristics = 0;
};

struct PeLayout {
  bool pe32_plus = false;
  std::size_t coff_offset = 0;             // just after "PE\0\0"
  std::size_t optional_offset = 0;
  std::size_t section_table_offset = 0;
  std::size_t data_directory_offset = 0;
  std::uint32_t data_directory_count = 0;
  std::uint32_t section_alignment = 0;
  std::uint32_t file_alignment = 0;
  std::uint32_t size_of_headers = 0;
  std::uint32_t symbol_table_offset = 0;
  std::uint32_t resource_rva = 0;          // data directory 2, 0 when absent
  std::uint32_t resource_size = 0;
  std::uint32_t certificate_size = 0;      // data directory 4
  std::vector<PeSection> sections;
};

// Reads the headers and the section table.
PeStatus ReadPeLayout(const std::uint8_t* image, std::size_t size, PeLayout* layout);

// Reads every resource of the image (none when it has no resource
// directory), in tree order.
PeStatus ReadPeResources(const std::uint8_t* image, std::size_t size,
                         std::vector<PeResource>* resources);

// The bytes of a resource section holding `resources`, to be loaded at
// `section_rva`. The same resources in any order give the same bytes.
PeStatus BuildResourceSection(const std::vector<PeResource>& resources, std::uint32_t section_rva,
                              std::vector<std::uint8_t>* section);

// A copy of `image` whose resources are `resources`: the resource section
// is replaced when it is the last section in memory and in the file, else a
// new section is appended and the old bytes are left unused. Bytes after
// the last section (a symbol table) move behind it, and the symbol table
// pointer with them. The section table, the resource data directory,
// SizeOfImage, SizeOfInitializedData and the checksum are updated. Signed
// images are refused: the signature would no longer hold.
PeStatus WritePeResources(const std::vector<std::uint8_t>& image,
                          const std::vector<PeResource>& resources, std::vector<std::uint8_t>* out);

// The PE checksum of `image`, the four bytes at `checksum_offset` read as 0:
// the one's-complement sum of its 16-bit words, folded, plus its length.
std::uint32_t PeChecksum(const std::uint8_t* image, std::size_t size, std::size_t checksum_offset);

#endif
