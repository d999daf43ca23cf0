// The folders of src/ are layers: each includes only folders below it, tests
// included. A header of the testing folder stands as high as the highest
// folder it includes, directly or through another testing header.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;

// From the ground up.
const std::vector<std::string> kLayers = {
    "base",   "mars",    "platform", "settings", "soup",   "battle",
    "engine", "display", "tools",    "hall",     "control"};

int layerOf(const std::string& folder) {
  const auto at = std::find(kLayers.begin(), kLayers.end(), folder);
  return at == kLayers.end() ? -1 : static_cast<int>(at - kLayers.begin());
}

// Every source file below src/ (its path from src/) with the project
// headers it includes.
std::map<std::string, std::vector<std::string>> includesOfTheTree() {
  static const std::regex include(R"re(#include "([a-z_]+/[a-z_/]+\.h)")re");
  const fs::path src = fs::path(QUILLORA_SOURCE_DIR) / "src";
  std::map<std::string, std::vector<std::string>> files;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cc") continue;
    const std::string text = slurp(entry.path().string());
    std::vector<std::string>& includes =
        files[fs::relative(entry.path(), src).string()];
    for (std::sregex_iterator m(text.begin(), text.end(), include), end;
         m != end; ++m) {
      includes.push_back((*m)[1]);
    }
  }
  return files;
}

class Layers {
 public:
  explicit Layers(std::map<std::string, std::vector<std::string>> files)
      : files_(std::move(files)) {}

  // The layer a file stands on: its folder's, or for a testing header the
  // highest of what it includes.
  int of(const std::string& path, std::set<std::string> seen = {}) const {
    const std::string folder = path.substr(0, path.find('/'));
    if (folder != "testing") return layerOf(folder);
    int layer = 0;
    seen.insert(path);
    const auto file = files_.find(path);
    if (file == files_.end()) return layer;
    for (const std::string& included : file->second) {
      if (seen.count(included) == 0)
        layer = std::max(layer, of(included, seen));
    }
    return layer;
  }

 private:
  std::map<std::string, std::vector<std::string>> files_;
};

TEST(IncludeLayersTest, NoFileIncludesAFolderAboveItsOwn) {
  const std::map<std::string, std::vector<std::string>> files =
      includesOfTheTree();
  ASSERT_TRUE(files.count("control/evolution_run.cc"));
  const Layers layers(files);
  for (const auto& [path, includes] : files) {
    const std::string folder = path.substr(0, path.find('/'));
    if (folder == "main.cc" || folder == "testing") continue;
    EXPECT_GE(layerOf(folder), 0) << "a folder of no layer: " << path;
    for (const std::string& included : includes) {
      EXPECT_LE(layers.of(included), layerOf(folder))
          << path << " includes " << included;
    }
  }
}

}  // namespace
}  // namespace quillora
