// The folders of the program include each other one way only: the README's
// table of layers says which folder sits above which, and every #include
// "folder/file" of the sources must point to a lower layer or to the
// file's own folder. Within a folder, files must not include each other in
// a cycle (a file and its header count as one).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = VELBO_SOURCE_DIR;

// Folders at the top of the tree that hold no program code of their own.
const std::set<std::string> kNotLayered = {"tests", "bench", "examples", "cmake", "scripts",
                                           "build", ".git", ".ci"};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The rows "| N | `folder/` | ... |" of the README's table of layers.
std::map<std::string, int> ReadLayers(const std::string& readme) {
  std::map<std::string, int> layers;
  static const std::regex row(R"(^\|\s*(\d+)\s*\|\s*`([a-z_]+)/`\s*\|)");
  std::istringstream lines(readme);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, row)) layers[m[2]] = std::stoi(m[1]);
  }
  return layers;
}

bool IsSource(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".h" || ext == ".cpp" || ext == ".rc";
}

std::vector<fs::path> SourcesOf(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The "folder/file" paths a source includes with quotes.
std::vector<std::string> QuotedIncludes(const fs::path& file) {
  std::vector<std::string> includes;
  static const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
  std::istringstream lines(ReadText(file));
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, include)) includes.push_back(m[1]);
  }
  return includes;
}

// A file and its header are one unit: "page/page_build".
std::string UnitOf(const fs::path& file) {
  return fs::relative(file, kRoot).replace_extension().generic_string();
}

// The first cycle found among the units of `graph`, as "a -> b -> a", or "".
std::string FindCycle(const std::map<std::string, std::set<std::string>>& graph) {
  std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
  std::vector<std::string> path;
  std::string cycle;
  std::function<bool(const std::string&)> visit = [&](const std::string& unit) {
    state[unit] = 1;
    path.push_back(unit);
    auto edges = graph.find(unit);
    if (edges != graph.end()) {
      for (const std::string& next : edges->second) {
        if (state[next] == 1) {
          auto from = std::find(path.begin(), path.end(), next);
          for (auto it = from; it != path.end(); ++it) cycle += *it + " -> ";
          cycle += next;
          return true;
        }
        if (state[next] == 0 && visit(next)) return true;
      }
    }
    path.pop_back();
    state[unit] = 2;
    return false;
  };
  for (const auto& [unit, edges] : graph) {
    if (state[unit] == 0 && visit(unit)) return cycle;
  }
  return "";
}

class Layers : public ::testing::Test {
 protected:
  void SetUp() override {
    layers_ = ReadLayers(ReadText(kRoot / "README.md"));
    ASSERT_GE(layers_.size(), 8u) << "the README's table of layers was not found";
  }
  std::map<std::string, int> layers_;
};

TEST_F(Layers, EveryFolderOfCodeHasItsLayer) {
  for (const auto& entry : fs::directory_iterator(kRoot)) {
    if (!entry.is_directory()) continue;
    const std::string name = entry.path().filename().string();
    if (kNotLayered.count(name) != 0 || layers_.count(name) != 0) continue;
    EXPECT_TRUE(SourcesOf(entry.path()).empty())
        << name << "/ holds code but has no row in the README's table of layers";
  }
}

TEST_F(Layers, FoldersIncludeOnlyLowerLayers) {
  for (const auto& [folder, layer] : layers_) {
    ASSERT_TRUE(fs::is_directory(kRoot / folder)) << folder << "/ is in the table but not here";
    for (const fs::path& file : SourcesOf(kRoot / folder)) {
      for (const std::string& include : QuotedIncludes(file)) {
        const auto slash = include.find('/');
        if (slash == std::string::npos) continue;  // beside the file
        const std::string target = include.substr(0, slash);
        if (target == folder) continue;
        auto found = layers_.find(target);
        if (found == layers_.end()) {
          ADD_FAILURE() << fs::relative(file, kRoot).generic_string() << " includes " << include
                        << ", which is in no layer";
        } else {
          EXPECT_LT(found->second, layer)
              << fs::relative(file, kRoot).generic_string() << " (layer " << layer
              << ") includes " << include << " (layer " << found->second << ")";
        }
      }
    }
  }
}

TEST_F(Layers, FilesOfAFolderIncludeEachOtherWithoutCycles) {
  for (const auto& [folder, layer] : layers_) {
    std::map<std::string, std::set<std::string>> graph;
    for (const fs::path& file : SourcesOf(kRoot / folder)) {
      const std::string unit = UnitOf(file);
      graph[unit];
      for (const std::string& include : QuotedIncludes(file)) {
        if (include.rfind(folder + "/", 0) != 0) continue;
        const std::string target = fs::path(include).replace_extension().generic_string();
        if (target != unit) graph[unit].insert(target);
      }
    }
    EXPECT_EQ(FindCycle(graph), "") << "in " << folder << "/";
  }
}

// The check itself finds what it is there to find.
TEST(LayersCheck, FindsACycle) {
  EXPECT_EQ(FindCycle({{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}), "a -> b -> c -> a");
  EXPECT_EQ(FindCycle({{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}}), "");
  EXPECT_EQ(ReadLayers("| 0 | `resources/` | ids |\n| 12 | `tools/` | x |\n| x | `no/` |\n"),
            (std::map<std::string, int>{{"resources", 0}, {"tools", 12}}));
}

}  // namespace
