// Includes point one way through the layers: a library's files include only
// headers of its own folders and of the libraries it links, as the build's
// layer map (written from the link graph at configure time) says. Every target
// has the tree's root on its include path, so a wrong-way include would
// otherwise compile and often even link.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct Library {
  std::string target;
  std::vector<std::string> folders;  // where its files live
  std::set<std::string> sees;        // folders it may include from
  std::set<std::string> headers;     // single header-only files it may include besides
};

struct LayerMap {
  std::vector<Library> libraries;
  std::set<std::string> known;  // every folder some library owns

  static LayerMap Load(const std::string& file) {
    LayerMap m;
    std::ifstream in(file);
    const auto j = nlohmann::json::parse(in);
    for (const auto& e : j) {
      Library l{e["target"], e["folders"].get<std::vector<std::string>>(),
                e["sees"].get<std::set<std::string>>(), e["headers"].get<std::set<std::string>>()};
      m.known.insert(l.folders.begin(), l.folders.end());
      m.libraries.push_back(std::move(l));
    }
    return m;
  }

  // The folder of ours an include names: the longest known folder it starts
  // with, or "" for headers that are not ours (system, generated).
  std::string FolderOf(const std::string& include) const {
    std::string best;
    for (const auto& f : known)
      if (include.size() > f.size() && include.compare(0, f.size(), f) == 0 && include[f.size()] == '/' &&
          f.size() > best.size())
        best = f;
    return best;
  }

  // Wrong-way includes of one file's text, as "line N: include -> folder".
  std::vector<std::string> WrongWay(const Library& lib, const std::string& text) const {
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> out;
    std::istringstream lines(text);
    int n = 0;
    for (std::string line; std::getline(lines, line);) {
      ++n;
      std::smatch m;
      if (!std::regex_search(line, m, kInclude)) continue;
      const std::string folder = FolderOf(m[1]);
      if (folder.empty() || lib.sees.count(folder) || lib.headers.count(m[1])) continue;
      out.push_back("line " + std::to_string(n) + ": " + m[1].str() + " (" + folder + ")");
    }
    return out;
  }

  const Library* Find(const std::string& target) const {
    for (const auto& l : libraries)
      if (l.target == target) return &l;
    return nullptr;
  }
};

const LayerMap& Map() {
  static const LayerMap m = LayerMap::Load(BS_LAYER_MAP);
  return m;
}

TEST(Layers, EveryIncludeOfTheTreePointsAlongTheLinks) {
  std::vector<std::string> wrong;
  int files = 0;
  for (const Library& lib : Map().libraries) {
    // Test helpers are not a layer: each test links what its helpers use.
    if (lib.folders.empty() || lib.folders.front().rfind("tests/", 0) == 0) continue;
    for (const std::string& folder : lib.folders) {
      const fs::path dir = fs::path(BS_SOURCE_DIR) / folder;
      if (!fs::is_directory(dir)) continue;
      for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        for (const std::string& w : Map().WrongWay(lib, text.str()))
          wrong.push_back(folder + "/" + entry.path().filename().string() + " " + w + " is not linked by " +
                          lib.target);
      }
    }
  }
  EXPECT_GT(files, 100) << "the layer map names the tree's folders";
  std::string all;
  for (const auto& w : wrong) all += "\n  " + w;
  EXPECT_TRUE(wrong.empty()) << "wrong-way includes:" << all;
}

// The check itself, on lines a careless edit could add.
TEST(Layers, WrongWayIncludesAreCaughtAndAllowedOnesPass) {
  struct Case {
    const char* target;
    const char* line;
    bool wrong;
  };
  const Case cases[] = {
      {"engine_tween", "#include \"menus/game_setting.h\"", true},
      {"engine_tween", "#include \"engine/core/world.h\"", false},
      {"engine_core", "#include \"engine/render/renderer.h\"", true},
      {"engine_render", "  #  include \"core/boot.h\"  // framework", true},
      {"engine_ui", "#include \"engine/render/batch.h\"", false},
      {"bandstars_core", "#include \"wardrobe/avatar/boy_dress.h\"", true},
      {"bandstars_core", "#include \"app/app.h\"", true},
      {"bandstars_core", "#include \"engine/ui/ui.h\"", false},
      {"bandstars_wardrobe", "#include \"wardrobe/picker/scroll_view.h\"", false},
      {"bandstars_wardrobe", "#include \"app/script_runner.h\"", true},
      {"bandstars_menus", "#include \"platform/platform_setup.h\"", false},
      {"bandstars_core", "#include \"PlayersData.pb.h\"", false},
      {"bandstars_core", "#include <vector>", false},
      {"bandstars_app", "#include \"jobs/liveshow/live_show.h\"", false},
      {"bandstars_art", "#include \"wardrobe/avatar/avatar_parts.h\"", false},
      {"bandstars_art", "#include \"wardrobe/avatar/boy_dress.h\"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + ": " + c.line);
    const Library* lib = Map().Find(c.target);
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(!Map().WrongWay(*lib, c.line).empty(), c.wrong);
  }
}

}  // namespace
