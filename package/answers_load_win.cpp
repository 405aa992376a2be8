// Reading the answers file of the last run, for the question page's boxes:
// the file in the current folder named after the program, mapped read-only
// and cut into one line per box (package/answers_file.h).
#include <cstdint>

#include "package/answers_file.h"
#include "package/answers_win.h"
#include "utils/scoped_win.h"

std::vector<std::string> LoadAnswers(std::size_t box_count) {
  const std::vector<std::string> none(box_count);
  char module_path[MAX_PATH + 1] = "";
  GetModuleFileNameA(nullptr, module_path, MAX_PATH);
  char name[MAX_PATH];
  if (!AnswersFileName(module_path, name, sizeof name)) return none;
  ScopedHandle file(CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return none;
  LARGE_INTEGER size;
  // An empty file cannot be mapped; it reads as no file at all.
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0) return none;
  ScopedHandle mapping(CreateFileMappingA(file.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  if (!mapping.Valid()) return none;
  ScopedMapView view(MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, 0));
  if (view.Get() == nullptr) return none;
  return AnswersFileLines(static_cast<const std::uint8_t*>(view.Get()),
                          static_cast<std::size_t>(size.QuadPart), box_count);
}
