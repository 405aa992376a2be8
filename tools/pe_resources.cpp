/*
 * Reads and rewrites the resource tree of a PE image. ReadPeLayout parses the DOS, COFF and
 * optional headers and the section table into a PeLayout, which the reading and writing entry
 * points start from. ReadPeResources finds the section holding the resource root and walks its
 * three directory levels (type, name, language) with ReadDirectory, copying each leaf's bytes into
 * a PeResource. BuildResourceSection does the reverse for a given section address: it sorts
 * resources into a Node tree and lays out directories, data entries, names and data.
 * WritePeResources places that section in the image, either replacing the last section or adding a
 * header, then updates the sizes, the directory entry and the checksum.
 */
#include "tools/pe_resources.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

// True when [offset, offset + length) lies within size. Checking offset <= size first and then
// subtracting avoids overflow in offset + length. Example: size 10, offset 8 and length 3 give 3
// <= 2, which is false.
bool Has(std::size_t size, std::size_t offset, std::size_t length) {
  return offset <= size && length <= size - offset;
}

// PE fields are little-endian.
std::uint16_t Get16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t Get32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void Put16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* p, std::uint32_t v) {
  Put16(p, v);
  Put16(p + 2, v >> 16);
}

// Computed in 64 bits, so a 32-bit field plus padding cannot wrap, and an alignment of 0 leaves
// the value as it is. Example: AlignUp(13, 8) = 16.
std::uint64_t AlignUp(std::uint64_t value, std::uint32_t alignment) {
  if (alignment == 0) return value;
  return (value + alignment - 1) / alignment * alignment;
}

// Section header fields.
constexpr std::size_t kSectionHeaderSize = 40;
// These are the characteristics given to a newly added resource section: initialized data and
// readable.
constexpr std::uint32_t kInitializedData = 0x00000040;
constexpr std::uint32_t kMemRead = 0x40000000;

// A resource directory is 16 bytes and each of its entries 8.
constexpr std::size_t kDirectorySize = 16;
constexpr std::size_t kEntrySize = 8;
// A data entry holds the data's RVA and size, followed by eight more bytes that the writer leaves
// zero.
constexpr std::size_t kDataEntrySize = 16;
// In an entry's first field, this bit marks a name offset instead of an id; in its second field,
// it marks a subdirectory instead of a data entry. The rest of either field is an offset from the
// tree's start.
constexpr std::uint32_t kSubdirectoryBit = 0x80000000u;

// State of one ReadPeResources walk, shared through the recursion: offsets are relative to `tree`,
// and the counters cap the work across the whole tree.
struct TreeReader {
  const std::uint8_t* image;
  std::size_t size;
  const PeLayout* layout;
  const std::uint8_t* tree;   // the resource section from the directory on
  std::size_t tree_size;
  std::size_t entries = 0;
  std::size_t bytes = 0;  // of every resource read so far
  std::vector<PeResource>* out;
};

// Maps `length` bytes at `rva` to the file, within one section's file bytes.
bool MapRva(const PeLayout& layout, std::size_t file_size, std::uint32_t rva, std::uint32_t length,
            std::size_t* offset) {
  // A section maps only the bytes it has in the file: the smaller of its virtual size (its raw
  // size when the virtual size is zero) and its raw size. The first section whose range holds the
  // whole span decides, and if its file bytes fall outside the file the lookup fails. Example: for
  // a section at VA 0x3000 with 0x200 raw bytes at file offset 0x600, rva 0x3010 with length 0x20
  // maps to file offset 0x610.
  for (const PeSection& s : layout.sections) {
    const std::uint32_t mapped = std::min(s.virtual_size ? s.virtual_size : s.raw_size, s.raw_size);
    if (rva < s.virtual_address) continue;
    const std::uint64_t inside = static_cast<std::uint64_t>(rva) - s.virtual_address;
    // Comparing against mapped - inside, instead of adding, keeps the test free of overflow.
    if (inside > mapped || length > mapped - inside) continue;
    const std::uint64_t at = static_cast<std::uint64_t>(s.raw_offset) + inside;
    if (!Has(file_size, static_cast<std::size_t>(at), length)) return false;
    *offset = static_cast<std::size_t>(at);
    return true;
  }
  return false;
}

// An id must fit in 16 bits. A name sits at the given tree offset as a 16-bit count followed by
// that many UTF-16 code units with no terminator, and both parts must lie within the tree.
PeStatus ReadKey(const TreeReader& r, std::uint32_t field, PeResourceKey* key) {
  if ((field & kSubdirectoryBit) == 0) {
    if (field > 0xFFFF) return kPeBadResourceTree;
    key->named = false;
    key->id = static_cast<std::uint16_t>(field);
    return kPeOk;
  }
  const std::size_t at = field & ~kSubdirectoryBit;
  if (!Has(r.tree_size, at, 2)) return kPeBadResourceTree;
  const std::size_t length = Get16(r.tree + at);
  if (!Has(r.tree_size, at + 2, length * 2)) return kPeBadResourceTree;
  key->named = true;
  key->name.clear();
  for (std::size_t i = 0; i < length; ++i) {
    key->name.push_back(static_cast<char16_t>(Get16(r.tree + at + 2 + 2 * i)));
  }
  return kPeOk;
}

// Reads the directory at `at` of level `level` (0 type, 1 name, 2 language).
PeStatus ReadDirectory(TreeReader* r, std::size_t at, int level, PeResource* path) {
  // Levels past the language are refused, which also bounds the depth of the recursion.
  if (level > 2) return kPeResourceTooDeep;
  if (!Has(r->tree_size, at, kDirectorySize)) return kPeBadResourceTree;
  // The named and id entry counts, at offsets 12 and 14, together give the number of 8-byte
  // entries following the 16-byte header.
  const std::size_t count =
      static_cast<std::size_t>(Get16(r->tree + at + 12)) + Get16(r->tree + at + 14);
  if (!Has(r->tree_size, at + kDirectorySize, count * kEntrySize)) return kPeBadResourceTree;
  for (std::size_t i = 0; i < count; ++i) {
    // The count is shared by the whole walk, so a tree whose entries point back at one directory
    // still stops at kPeMaxResourceEntries.
    if (++r->entries > kPeMaxResourceEntries) return kPeTooManyResources;
    const std::uint8_t* entry = r->tree + at + kDirectorySize + i * kEntrySize;
    const std::uint32_t key_field = Get32(entry);
    const std::uint32_t target = Get32(entry + 4);
    PeResourceKey key;
    if (level == 2) {
      if (key_field > 0xFFFF) return kPeBadResourceTree;  // languages are ids
      key.id = static_cast<std::uint16_t>(key_field);
    } else {
      const PeStatus status = ReadKey(*r, key_field, &key);
      if (status != kPeOk) return status;
    }
    // `path` is shared down the recursion. Each level overwrites its own key, and a leaf copies
    // the whole path, so it gets the type and name of its own ancestors.
    if (level == 0) path->type = key;
    if (level == 1) path->name = key;
    if (level == 2) path->language = key.id;
    const bool subdirectory = (target & kSubdirectoryBit) != 0;
    const std::size_t child = target & ~kSubdirectoryBit;
    if (subdirectory) {
      // A subdirectory below the language level would be a fourth level.
      if (level == 2) return kPeResourceTooDeep;
      const PeStatus status = ReadDirectory(r, child, level + 1, path);
      if (status != kPeOk) return status;
      continue;
    }
    // Data entries are accepted only at the language level.
    if (level != 2) return kPeBadResourceTree;
    if (!Has(r->tree_size, child, kDataEntrySize)) return kPeBadResourceTree;
    const std::uint32_t data_rva = Get32(r->tree + child);
    const std::uint32_t data_size = Get32(r->tree + child + 4);
    std::size_t data_at = 0;
    if (!MapRva(*r->layout, r->size, data_rva, data_size, &data_at)) return kPeDataOutside;
    // Entries may share bytes, but not to hold more than the whole file.
    r->bytes += data_size;
    // This caps the sum of all data sizes, so many entries pointing at the same large span cannot
    // make the copies outgrow the file.
    if (r->bytes > r->size) return kPeTooManyResources;
    PeResource resource = *path;
    resource.bytes.assign(r->image + data_at, r->image + data_at + data_size);
    r->out->push_back(std::move(resource));
  }
  return kPeOk;
}

// The directory tree being written: types, their names, their languages.
struct Node {
  // A node with a non-null resource is a language leaf; directories keep it null, and their
  // children follow the sorted resource order.
  PeResourceKey key;
  std::vector<Node> children;
  const PeResource* resource = nullptr;  // language level
};

// Appends a length-prefixed, unterminated UTF-16 string, the form ReadKey reads.
void PutKeyString(std::vector<std::uint8_t>* out, const std::u16string& name) {
  const std::size_t at = out->size();
  out->resize(at + 2 + 2 * name.size());
  Put16(out->data() + at, static_cast<std::uint32_t>(name.size()));
  for (std::size_t i = 0; i < name.size(); ++i) Put16(out->data() + at + 2 + 2 * i, name[i]);
}

}  // namespace

// Returns "unknown" for a value outside the enum.
const char* PeStatusName(PeStatus status) {
  switch (status) {
    case kPeOk: return "ok";
    case kPeTruncated: return "truncated";
    case kPeNotPe: return "not a PE image";
    case kPeBadOptionalHeader: return "bad optional header";
    case kPeBadSectionTable: return "bad section table";
    case kPeBadResourceTree: return "bad resource tree";
    case kPeResourceTooDeep: return "resource tree too deep";
    case kPeTooManyResources: return "too many resource entries";
    case kPeDataOutside: return "resource data outside the sections";
    case kPeDuplicateResource: return "duplicate resource";
    case kPeNoRoomForSection: return "no room for a new section header";
    case kPeSigned: return "signed image";
    case kPeTooLarge: return "image too large";
  }
  return "unknown";
}

PeResourceKey PeId(std::uint16_t id) {
  PeResourceKey key;
  key.id = id;
  return key;
}

// Each byte is widened to one code unit of the same value, so only ASCII text keeps its meaning.
PeResourceKey PeName(const std::string& ascii) {
  PeResourceKey key;
  key.named = true;
  for (char c : ascii) key.name.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  return key;
}

// Ids are compared only between id keys, and names only between named keys.
bool operator==(const PeResourceKey& a, const PeResourceKey& b) {
  return a.named == b.named && (a.named ? a.name == b.name : a.id == b.id);
}

bool PeKeyLess(const PeResourceKey& a, const PeResourceKey& b) {
  // Named keys sort before ids, so in a written directory the named entries come first, matching
  // the named count stored ahead of the id count. Names compare by UTF-16 code unit.
  if (a.named != b.named) return a.named;
  return a.named ? a.name < b.name : a.id < b.id;
}

PeStatus ReadPeLayout(const std::uint8_t* image, std::size_t size, PeLayout* layout) {
  *layout = PeLayout();
  if (!Has(size, 0, 64)) return kPeTruncated;
  if (image[0] != 'M' || image[1] != 'Z') return kPeNotPe;
  // The DOS header's field at 0x3C gives the offset of the "PE\0\0" signature, which is followed
  // by the 20-byte COFF header.
  const std::size_t pe = Get32(image + 0x3C);
  if (!Has(size, pe, 4 + 20)) return kPeTruncated;
  if (std::memcmp(image + pe, "PE\0\0", 4) != 0) return kPeNotPe;
  const std::size_t coff = pe + 4;
  // From the COFF header: the section count is at +2, the symbol table pointer at +8 and the
  // optional header size at +16.
  const std::size_t section_count = Get16(image + coff + 2);
  const std::size_t optional_size = Get16(image + coff + 16);
  layout->coff_offset = coff;
  layout->symbol_table_offset = Get32(image + coff + 8);
  const std::size_t opt = coff + 20;
  layout->optional_offset = opt;
  if (!Has(size, opt, 2)) return kPeTruncated;
  const std::uint16_t magic = Get16(image + opt);
  // 0x10B is PE32 and 0x20B is PE32+; the latter has 16 more bytes before its data directories.
  if (magic != 0x10B && magic != 0x20B) return kPeBadOptionalHeader;
  layout->pe32_plus = magic == 0x20B;
  const std::size_t fixed = layout->pe32_plus ? 112 : 96;  // up to the data directories
  if (optional_size < fixed) return kPeBadOptionalHeader;
  if (!Has(size, opt, optional_size)) return kPeTruncated;
  // The alignments and SizeOfHeaders sit at the same offsets in both variants.
  layout->section_alignment = Get32(image + opt + 32);
  layout->file_alignment = Get32(image + opt + 36);
  layout->size_of_headers = Get32(image + opt + 60);
  const std::uint32_t directories = Get32(image + opt + fixed - 4);
  // The directory count must fit in the optional header after its fixed part, at 8 bytes per
  // directory.
  if (directories > (optional_size - fixed) / 8) return kPeBadOptionalHeader;
  layout->data_directory_offset = opt + fixed;
  layout->data_directory_count = directories;
  // Directory 2 is the resource table and directory 4 the certificate table. When the count does
  // not reach them, their fields stay zero.
  if (directories > 2) {
    layout->resource_rva = Get32(image + opt + fixed + 16);
    layout->resource_size = Get32(image + opt + fixed + 20);
  }
  if (directories > 4) layout->certificate_size = Get32(image + opt + fixed + 36);
  layout->section_table_offset = opt + optional_size;
  if (!Has(size, layout->section_table_offset, section_count * kSectionHeaderSize)) {
    return kPeTruncated;
  }
  for (std::size_t i = 0; i < section_count; ++i) {
    const std::uint8_t* h = image + layout->section_table_offset + i * kSectionHeaderSize;
    PeSection s;
    s.virtual_size = Get32(h + 8);
    s.virtual_address = Get32(h + 12);
    s.raw_size = Get32(h + 16);
    s.raw_offset = Get32(h + 20);
    s.characteristics = Get32(h + 36);
    // Sections without file bytes are not checked; every other section's bytes are known to lie
    // within the file, which later reads count on.
    if (s.raw_size != 0 && !Has(size, s.raw_offset, s.raw_size)) return kPeBadSectionTable;
    layout->sections.push_back(s);
  }
  return kPeOk;
}

PeStatus ReadPeResources(const std::uint8_t* image, std::size_t size,
                         std::vector<PeResource>* resources) {
  resources->clear();
  PeLayout layout;
  PeStatus status = ReadPeLayout(image, size, &layout);
  if (status != kPeOk) return status;
  // Having no resource directory is not an error: the list is simply empty.
  if (layout.resource_rva == 0) return kPeOk;
  // The tree is read within the section holding its root directory.
  const PeSection* home = nullptr;
  for (const PeSection& s : layout.sections) {
    // The home section is the one whose mapped bytes contain the root's RVA. Since mapped >
    // inside, its raw size is nonzero, so ReadPeLayout has already checked that its bytes lie in
    // the file.
    if (layout.resource_rva >= s.virtual_address &&
        layout.resource_rva - s.virtual_address < std::min(s.raw_size, s.virtual_size ? s.virtual_size : s.raw_size)) {
      home = &s;
      break;
    }
  }
  if (home == nullptr) return kPeBadResourceTree;
  const std::uint32_t inside = layout.resource_rva - home->virtual_address;
  const std::uint32_t mapped = std::min(home->raw_size, home->virtual_size ? home->virtual_size : home->raw_size);
  // The tree spans from the root to the end of the home section's mapped bytes. Directory and name
  // offsets are checked against that span, while data is located through MapRva over the whole
  // file.
  TreeReader reader{image, size, &layout, image + home->raw_offset + inside, mapped - inside, 0, 0,
                    resources};
  PeResource path;
  status = ReadDirectory(&reader, 0, 0, &path);
  // On any failure the list is emptied, so callers get all resources or none.
  if (status != kPeOk) resources->clear();
  return status;
}

PeStatus BuildResourceSection(const std::vector<PeResource>& resources, std::uint32_t section_rva,
                              std::vector<std::uint8_t>* section) {
  section->clear();
  // Sort a list of pointers so that the input order does not matter.
  std::vector<const PeResource*> sorted;
  for (const PeResource& r : resources) sorted.push_back(&r);
  auto less = [](const PeResource* a, const PeResource* b) {
    if (PeKeyLess(a->type, b->type)) return true;
    if (PeKeyLess(b->type, a->type)) return false;
    if (PeKeyLess(a->name, b->name)) return true;
    if (PeKeyLess(b->name, a->name)) return false;
    return a->language < b->language;
  };
  std::sort(sorted.begin(), sorted.end(), less);
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    // After sorting, `less` can fail between neighbours only when they are equal, so any repeat of
    // type, name and language is found here.
    if (!less(sorted[i - 1], sorted[i])) return kPeDuplicateResource;
  }
  // A directory never has more children than there are resources, so this bound keeps every 16-bit
  // entry count in range.
  if (sorted.size() > 0xFFFF) return kPeTooManyResources;  // entry counts are 16-bit
  Node root;
  // Because the list is sorted, resources of one type, and of one name within it, are adjacent, so
  // comparing with the last child is enough to group them.
  for (const PeResource* r : sorted) {
    if (root.children.empty() || !(root.children.back().key == r->type)) {
      root.children.push_back(Node{r->type, {}, nullptr});
    }
    Node& type = root.children.back();
    if (type.children.empty() || !(type.children.back().key == r->name)) {
      type.children.push_back(Node{r->name, {}, nullptr});
    }
    type.children.back().children.push_back(Node{PeId(r->language), {}, r});
  }
  // Layout: every directory (breadth first), the data entries, the names,
  // then the data, each aligned to 8 bytes.
  std::vector<const Node*> directories{&root};
  // Builds the breadth-first list of directories by growing the vector while walking it and
  // skipping leaves: the root first, then the types, then the names.
  for (std::size_t i = 0; i < directories.size(); ++i) {
    if (directories[i]->resource != nullptr) continue;
    for (const Node& child : directories[i]->children) {
      if (child.resource == nullptr) directories.push_back(&child);
    }
  }
  std::size_t directories_size = 0;
  for (const Node* d : directories) directories_size += kDirectorySize + d->children.size() * kEntrySize;
  const std::size_t data_entries_at = directories_size;
  // The buffer holds the directories, then one data entry per resource, all zero-filled, so each
  // directory's first twelve header bytes stay zero. Names and data are appended after it.
  std::vector<std::uint8_t> out(data_entries_at + sorted.size() * kDataEntrySize, 0);
  // Names, deduplicated in order of first use.
  std::vector<std::pair<std::u16string, std::size_t>> names;
  // A name is appended the first time it is met; a name met again reuses its offset.
  auto name_offset = [&](const std::u16string& name) {
    for (const auto& n : names) {
      if (n.first == name) return n.second;
    }
    const std::size_t at = out.size();
    PutKeyString(&out, name);
    names.emplace_back(name, at);
    return at;
  };
  std::vector<std::size_t> directory_at(directories.size());
  std::size_t at = 0;
  for (std::size_t i = 0; i < directories.size(); ++i) {
    directory_at[i] = at;
    at += kDirectorySize + directories[i]->children.size() * kEntrySize;
  }
  // Subdirectory targets are handed out in the same breadth-first order the directory list was
  // built in, so the n-th non-leaf child met here is directories[n], counting from 1 after the
  // root.
  std::size_t next_directory = 1;
  std::size_t next_data_entry = 0;
  std::vector<std::pair<std::size_t, const PeResource*>> data_entries;
  for (std::size_t i = 0; i < directories.size(); ++i) {
    const Node* d = directories[i];
    std::size_t named = 0;
    for (const Node& c : d->children) named += c.key.named ? 1 : 0;
    std::uint8_t* h = out.data() + directory_at[i];
    Put16(h + 12, static_cast<std::uint32_t>(named));
    Put16(h + 14, static_cast<std::uint32_t>(d->children.size() - named));
    for (std::size_t k = 0; k < d->children.size(); ++k) {
      const Node& c = d->children[k];
      const std::size_t e = directory_at[i] + kDirectorySize + k * kEntrySize;
      const std::uint32_t key = c.key.named
          ? kSubdirectoryBit | static_cast<std::uint32_t>(name_offset(c.key.name))
          : c.key.id;
      Put32(out.data() + e, key);
      if (c.resource == nullptr) {
        Put32(out.data() + e + 4,
              kSubdirectoryBit | static_cast<std::uint32_t>(directory_at[next_directory++]));
      } else {
        // Leaves take data entries in the order met; their RVA and size are filled in once the
        // data is placed.
        const std::size_t entry = data_entries_at + next_data_entry++ * kDataEntrySize;
        Put32(out.data() + e + 4, static_cast<std::uint32_t>(entry));
        data_entries.emplace_back(entry, c.resource);
      }
    }
  }
  // A name's offset shares its field with the subdirectory bit.
  if (out.size() > 0x7FFFFFFF) return kPeTooLarge;  // name offsets lose the high bit
  for (const auto& d : data_entries) {
    // Each resource's data starts on an 8-byte boundary, and its RVA is the section's address plus
    // that offset; both must fit in 32 bits. Example: one resource under one type and one name
    // gives three 24-byte directories, its data entry at 72 and its data at 88, so its RVA is
    // section_rva + 88.
    out.resize(static_cast<std::size_t>(AlignUp(out.size(), 8)), 0);
    const std::uint64_t rva = static_cast<std::uint64_t>(section_rva) + out.size();
    if (rva > 0xFFFFFFFFu || d.second->bytes.size() > 0xFFFFFFFFu - rva) return kPeTooLarge;
    Put32(out.data() + d.first, static_cast<std::uint32_t>(rva));
    Put32(out.data() + d.first + 4, static_cast<std::uint32_t>(d.second->bytes.size()));
    out.insert(out.end(), d.second->bytes.begin(), d.second->bytes.end());
  }
  out.resize(static_cast<std::size_t>(AlignUp(out.size(), 8)), 0);
  *section = std::move(out);
  return kPeOk;
}

std::uint32_t PeChecksum(const std::uint8_t* image, std::size_t size, std::size_t checksum_offset) {
  // The little-endian 16-bit words (an odd last byte alone) added with each
  // carry out of 16 bits brought back in. Such a sum does not depend on when
  // the carries are folded, so the words are added as plain integers and
  // folded once at the end. The checksum's own four bytes count as zeros,
  // byte by byte: a header at an odd offset puts them across word boundaries.
  std::uint64_t sum = 0;
  std::size_t i = 0;
  for (; i + 1 < size; i += 2) sum += image[i] | image[i + 1] << 8;
  if (i < size) sum += image[i];
  // k & 1 tells whether the byte is the low or high half of its word, counted from the start of
  // the image.
  for (std::size_t k = checksum_offset; k < size && k - checksum_offset < 4; ++k) {
    sum -= static_cast<std::uint64_t>(image[k]) << (8 * (k & 1));
  }
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  // The fold loop leaves a sum of at most 16 bits, to which the image size is added, carrying it
  // past 16 bits when needed. Example: a sum of 0x1FFFE folds to 0xFFFF.
  return static_cast<std::uint32_t>(sum + size);
}

PeStatus WritePeResources(const std::vector<std::uint8_t>& image,
                          const std::vector<PeResource>& resources, std::vector<std::uint8_t>* out) {
  out->clear();
  PeLayout layout;
  PeStatus status = ReadPeLayout(image.data(), image.size(), &layout);
  if (status != kPeOk) return status;
  // The data directory table must reach entry 2 for the resource entry to be written.
  if (layout.data_directory_count <= 2) return kPeBadOptionalHeader;
  // Images with a certificate table are refused.
  if (layout.certificate_size != 0) return kPeSigned;
  // Alignments are powers of two, the file's at most 64 KiB and at most the
  // sections' (the format's rule): this also bounds the padding written.
  const auto power_of_two = [](std::uint32_t v) { return v != 0 && (v & (v - 1)) == 0; };
  if (!power_of_two(layout.file_alignment) || !power_of_two(layout.section_alignment) ||
      layout.file_alignment > 0x10000 || layout.section_alignment < layout.file_alignment) {
    return kPeBadOptionalHeader;
  }
  // What follows the last section's bytes (the symbol table of a build
  // with debug information) is kept and moved behind the new section, so
  // that every section's file bytes stay below its address in memory.
  std::uint64_t raw_end = layout.size_of_headers;
  for (const PeSection& s : layout.sections) {
    if (s.raw_size == 0) continue;
    // Section bytes inside the headers are refused.
    if (s.raw_offset < layout.size_of_headers) return kPeBadSectionTable;  // inside the headers
    raw_end = std::max<std::uint64_t>(raw_end, std::uint64_t{s.raw_offset} + s.raw_size);
  }
  // raw_end is the end of the last section's file bytes, and at least SizeOfHeaders; everything
  // after it is kept as the tail.
  if (raw_end > image.size()) return kPeBadSectionTable;
  const std::vector<std::uint8_t> tail(image.begin() + static_cast<std::ptrdiff_t>(raw_end), image.end());
  // The section holding the resources is replaced when it is the last
  // section and its bytes are the last of all sections.
  std::size_t replaced = layout.sections.size();
  if (!layout.sections.empty() && layout.resource_rva != 0) {
    const PeSection& last = layout.sections.back();
    // ... and no other section reaches into it, in memory or in the file.
    bool alone = true;
    for (std::size_t i = 0; i + 1 < layout.sections.size(); ++i) {
      const PeSection& s = layout.sections[i];
      alone = alone &&
              std::uint64_t{s.virtual_address} + std::max(s.virtual_size, s.raw_size) <= last.virtual_address &&
              (s.raw_size == 0 || std::uint64_t{s.raw_offset} + s.raw_size <= last.raw_offset);
    }
    // The last section is reused only if it starts exactly at the resource RVA, has file bytes and
    // ends at raw_end. Otherwise a new section is added, and the old resource bytes stay in place
    // while the directory entry points to the new section.
    if (alone && last.virtual_address == layout.resource_rva && last.raw_offset != 0 &&
        last.raw_size != 0 && std::uint64_t{last.raw_offset} + last.raw_size == raw_end) {
      replaced = layout.sections.size() - 1;
    }
  }
  std::vector<std::uint8_t> result(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(raw_end));
  std::uint64_t rva = 0;
  std::uint64_t raw_offset = 0;
  std::size_t header_at = 0;
  if (replaced < layout.sections.size()) {
    rva = layout.sections[replaced].virtual_address;
    raw_offset = layout.sections[replaced].raw_offset;
    header_at = layout.section_table_offset + replaced * kSectionHeaderSize;
    // The headers stay whole: the section's bytes must begin after them.
    if (raw_offset < layout.section_table_offset + layout.sections.size() * kSectionHeaderSize) {
      return kPeBadSectionTable;
    }
    // The old section's bytes are cut off. Since they were last in the file, nothing else is lost,
    // and the tail has already been copied.
    result.resize(static_cast<std::size_t>(raw_offset));
  } else {
    // The new header goes right after the section table. It must fit within SizeOfHeaders, before
    // the first section's file bytes and inside the kept bytes.
    header_at = layout.section_table_offset + layout.sections.size() * kSectionHeaderSize;
    std::uint64_t first_raw = layout.size_of_headers;
    std::uint64_t end_rva = AlignUp(layout.size_of_headers, layout.section_alignment);
    for (const PeSection& s : layout.sections) {
      if (s.raw_size != 0) first_raw = std::min<std::uint64_t>(first_raw, s.raw_offset);
      end_rva = std::max<std::uint64_t>(
          end_rva, static_cast<std::uint64_t>(s.virtual_address) + std::max(s.virtual_size, s.raw_size));
    }
    if (header_at + kSectionHeaderSize > first_raw || header_at + kSectionHeaderSize > result.size()) {
      return kPeNoRoomForSection;
    }
    // The section count is a 16-bit field.
    if (layout.sections.size() >= 0xFFFF) return kPeNoRoomForSection;
    // The room must be unused (a linker may keep bound imports there).
    for (std::size_t i = 0; i < kSectionHeaderSize; ++i) {
      if (result[header_at + i] != 0) return kPeNoRoomForSection;
    }
    // The new section goes after the highest end of any section in memory (at least past the
    // headers), and in the file after raw_end, each aligned. Example: with a section alignment of
    // 0x1000 and the last section ending at 0x5234, the rva is 0x6000.
    rva = AlignUp(end_rva, layout.section_alignment);
    raw_offset = AlignUp(raw_end, layout.file_alignment);
    std::memset(result.data() + header_at, 0, kSectionHeaderSize);
    std::memcpy(result.data() + header_at, ".rsrc", 5);
    Put32(result.data() + header_at + 36, kInitializedData | kMemRead);
    // Only the name and characteristics are set here; the address and size fields are written once
    // the section is built.
    Put16(result.data() + layout.coff_offset + 2,
          static_cast<std::uint32_t>(layout.sections.size() + 1));
    result.resize(static_cast<std::size_t>(raw_offset), 0);
  }
  if (rva > 0xFFFFFFFFu) return kPeTooLarge;
  std::vector<std::uint8_t> section;
  status = BuildResourceSection(resources, static_cast<std::uint32_t>(rva), &section);
  if (status != kPeOk) return status;
  // The file size is padded to the file alignment, while VirtualSize gets `used`, the unpadded
  // size.
  const std::uint64_t raw_size = AlignUp(section.size(), layout.file_alignment);
  const std::uint64_t image_end = AlignUp(rva + section.size(), layout.section_alignment);
  if (raw_offset + raw_size > 0xFFFFFFFFu || image_end > 0xFFFFFFFFu) return kPeTooLarge;
  const std::size_t used = section.size();
  section.resize(static_cast<std::size_t>(raw_size), 0);
  result.insert(result.end(), section.begin(), section.end());
  const std::uint64_t tail_at = result.size();
  result.insert(result.end(), tail.begin(), tail.end());
  if (layout.symbol_table_offset >= raw_end) {
    // The symbol table pointer moves by the same shift as the tail. Example: a table at raw_end +
    // 0x10 with the tail now at 0x5000 moves to 0x5010. A pointer below raw_end is left as it is.
    const std::uint64_t moved = layout.symbol_table_offset - raw_end + tail_at;
    if (moved > 0xFFFFFFFFu) return kPeTooLarge;
    Put32(result.data() + layout.coff_offset + 8, static_cast<std::uint32_t>(moved));
  }
  std::uint8_t* h = result.data() + header_at;
  Put32(h + 8, static_cast<std::uint32_t>(used));
  Put32(h + 12, static_cast<std::uint32_t>(rva));
  Put32(h + 16, static_cast<std::uint32_t>(raw_size));
  Put32(h + 20, static_cast<std::uint32_t>(raw_offset));
  // SizeOfImage: the end of the last section in memory.
  std::uint64_t size_of_image = image_end;
  // SizeOfInitializedData: the linker counts only some sections (never the
  // debug ones), so the change is applied to its value.
  std::uint64_t initialized = Get32(result.data() + layout.optional_offset + 8);
  // The replaced section's raw size is taken off, clamped at zero, and the new raw size is added.
  if (replaced < layout.sections.size()) {
    initialized -= std::min<std::uint64_t>(initialized, layout.sections[replaced].raw_size);
  }
  initialized += raw_size;
  const std::size_t count = Get16(result.data() + layout.coff_offset + 2);
  // SizeOfImage is recomputed over every header now in the table, including the new or replaced
  // one, with each end aligned to the section alignment.
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* s = result.data() + layout.section_table_offset + i * kSectionHeaderSize;
    const std::uint32_t vsize = std::max(Get32(s + 8), Get32(s + 16));
    size_of_image = std::max(size_of_image, AlignUp(static_cast<std::uint64_t>(Get32(s + 12)) + vsize,
                                                    layout.section_alignment));
  }
  if (size_of_image > 0xFFFFFFFFu || initialized > 0xFFFFFFFFu) return kPeTooLarge;
  std::uint8_t* opt = result.data() + layout.optional_offset;
  Put32(opt + 8, static_cast<std::uint32_t>(initialized));
  Put32(opt + 56, static_cast<std::uint32_t>(size_of_image));
  // The resource directory entry points to the new section and gives its unpadded size.
  Put32(result.data() + layout.data_directory_offset + 16, static_cast<std::uint32_t>(rva));
  Put32(result.data() + layout.data_directory_offset + 20, static_cast<std::uint32_t>(used));
  // The checksum is computed last, over the final bytes, with its own field at optional header
  // offset 64 counted as zero.
  Put32(opt + 64, PeChecksum(result.data(), result.size(), layout.optional_offset + 64));
  *out = std::move(result);
  return kPeOk;
}
