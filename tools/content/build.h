// The content build: clear-text catalogue, art and templates in, scrambled
// catalogue, bundles and built-in resources out.
//
//   <out>/StreamingAssets/AssetBundle/SceneInfor/SceneInfor.txt
//   <out>/StreamingAssets/AssetBundle/<bundle name as in the catalogue>
//   <out>/Resources/{Language,Font,Sound,Particle}/..., <out>/Resources/manifest.json
// Built-in resources keep their real file extension ("Font/English" is
// Font/English.ttf); manifest.json maps every resource name to its file (and a
// font collection's face index), so loaders never guess. Bundle files that no
// catalogue line names any more are removed, so a retired group never ships.
// Needs: librsvg, cairo, the fonts packages. Errors are logged with the file.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace bs::content {

/// One line of the clear-text catalogue.
struct CatalogueLine {
  std::string scene;                 ///< "Common" or a game scene name
  std::vector<std::string> bundles;  ///< bundle names relative to the bundle folder
};

/// Parses content/catalogue.txt text ('#' comments and blank lines allowed);
/// throws std::runtime_error naming the line on a bad entry.
std::vector<CatalogueLine> ParseCatalogue(const std::string& text);
/// The group of a bundle name: file name minus "atlas.ab" or "prefabs.ab".
std::string BundleGroup(const std::string& bundleName);

/// The eleven language members the game reads from the text table.
extern const char* const kLanguageNames[11];
/// Problems that would leave a label blank or the game without a language:
/// a wrong shape, a missing language, a value that is not text or is empty,
/// a key one language has and another lacks. Empty when the table is sound.
std::vector<std::string> CheckLanguageTable(const nlohmann::json& table);

/// Everything `build` writes; false when any step failed (each failure logged).
bool BuildAll(const std::string& contentDir, const std::string& outDir);
/// Rasterises the sprites of FAMILY (an art group, or a sprite-name prefix
/// across groups) and writes a contact sheet PNG; false (and a log line listing
/// the known families) when none match.
bool WriteSheet(const std::string& contentDir, const std::string& family, const std::string& outPng);

/// Prints template `name` ("common/boy") composed, as a bundle carries it;
/// false (problems logged with file, path and key) when it does not compose.
bool PrintComposed(const std::string& contentDir, const std::string& name);

/// The sprite names each art group will hold (group -> names): SVG files,
/// their templated variants and the art drawn in code. Nothing is drawn.
std::map<std::string, std::set<std::string>> SpriteNamesByGroup(const std::string& contentDir);

/// Every family `sheet` knows by name: the groups and families of the art drawn
/// in code and the art group folders, sorted, no repeats.
std::vector<std::string> ListFamilies(const std::string& contentDir);

}  // namespace bs::content
