// Reads the resources of arbitrary bytes as an executable, from an exact-size
// copy so that a read past the end is caught; whatever reads must write back
// and read again to the same resources.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tools/pe_resources.h"

namespace {

bool SameResources(const std::vector<PeResource>& a, const std::vector<PeResource>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!(a[i].type == b[i].type) || !(a[i].name == b[i].name) ||
        a[i].language != b[i].language || a[i].bytes != b[i].bytes) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> image(data, data + size);
  std::vector<PeResource> resources;
  if (ReadPeResources(image.data(), image.size(), &resources) != kPeOk) {
    if (!resources.empty()) std::abort();
    return 0;
  }
  std::vector<uint8_t> written;
  if (WritePeResources(image, resources, &written) != kPeOk) return 0;  // e.g. duplicates, no room
  std::vector<PeResource> again;
  const PeStatus status = ReadPeResources(written.data(), written.size(), &again);
  // The writer sorts; the reread must be in the writer's order and complete.
  if (status != kPeOk || again.size() != resources.size()) std::abort();
  std::vector<uint8_t> rewritten;
  if (WritePeResources(written, again, &rewritten) != kPeOk || rewritten != written) std::abort();
  std::vector<PeResource> third;
  if (ReadPeResources(rewritten.data(), rewritten.size(), &third) != kPeOk ||
      !SameResources(third, again)) {
    std::abort();
  }
  return 0;
}
