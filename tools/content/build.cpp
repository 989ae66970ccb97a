/*
 * Builds the game's content folder into bundles, resource files and a manifest. BuildAll runs the
 * steps of one Builder, which share its paths, the code-drawn sprites, the manifest and the `ok`
 * flag; Catalogue must run before BuiltInPictures, because it sorts out the pictures that step
 * writes. The steps report most errors through Fail and carry on, so one run shows many problems
 * and still returns false. The functions at the end serve single questions: a contact sheet, the
 * known families, one composed template, the sprite names per group. These read the same recipes
 * and folders but build no bundles.
 */
#include "tools/content/build.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "content/art/recipe.h"
#include "core/txt_encryption.h"
#include "engine/bundle/bundle_writer.h"
#include "engine/core/log.h"
#include "engine/core/template_compose.h"
#include "engine/storage/file_writer.h"
#include "engine/storage/paths.h"
#include "tools/content/art.h"
#include "tools/content/synth.h"

namespace bs::content {
namespace fs = std::filesystem;
using nlohmann::json;
namespace {

// A sprite drawn by code together with where it goes. An empty resourceFile sends it into the
// atlas of `group`; otherwise it becomes a picture file of its own.
struct CodeSprite {
  std::string group, family;
  RasterSprite sprite;
  std::string resourceFile;  // a built-in picture file instead of an atlas sprite
};

// Gathers the recipes as SVG text without rasterising them, which is why listing names or families
// stays cheap.
std::vector<art::ArtSprite> CodeArtRecipes() {
  std::vector<art::ArtSprite> all;
  art::CollectCodeArt(all);
  return all;
}

// Rasterises the sprites drawn in code (those `want` accepts, or all); throws
// naming the sprite on a bad one.
std::vector<CodeSprite> CollectCodeArt(bool (*want)(const art::ArtSprite&, const std::string&) = nullptr,
                                       const std::string& arg = {}) {
  std::vector<CodeSprite> out;
  for (auto& a : CodeArtRecipes()) {
    // The filter runs before rasterising, so recipes that are not wanted cost nothing and cannot
    // fail the call.
    if (want && !want(a, arg)) continue;
    const std::string what = "code art " + a.group + "/" + a.name;
    RasterSprite r = RasteriseSvg(a.svg, a.name, what);
    // The recipe states its size separately from the SVG text; a mismatch means the two have
    // drifted apart. RasteriseSvg rounds fractional sizes up, and the rounded size is what gets
    // compared.
    if (r.width != a.width || r.height != a.height)
      throw std::runtime_error(what + ": svg is " + std::to_string(r.width) + "x" + std::to_string(r.height) +
                               ", recipe says " + std::to_string(a.width) + "x" + std::to_string(a.height));
    r.pivotX = a.pivotX;
    r.pivotY = a.pivotY;
    for (int i = 0; i < 4; ++i) r.border[i] = a.border[i];
    // The SVG text is dropped here; from now on just the pixels and placement are kept.
    out.push_back({a.group, a.family, std::move(r), a.resourceFile});
  }
  return out;
}

// Avatar parts are placed by their own pivot at native size (the sprite rigs,
// BoyDressUI), so their transparent margins can go. Other groups are drawn into
// template rectangles that need the whole canvas, and so is the UI boy's
// "body", shown as a vertically filled image.
bool MayTrim(const std::string& group, const std::string& sprite) { return group == "avatar" && sprite != "body"; }

// Pages decode on first draw, so smaller avatar pages keep a screen with a boy
// or two from decoding parts it never shows. Other groups keep one big page.
int PageSideFor(const std::string& group) { return group == "avatar" ? 1024 : 2048; }

// The item an avatar sprite belongs to: a hair style with all its colours and
// fringes (hair18_8_f -> hair18), an eye with all its layers (eye1_close1 ->
// eye1), a top with its back (top_7_b -> top_7). A boy wears whole items, so
// each item on one page, its family next to it, keeps the pages he decodes few.
std::string ClusterOf(const std::string& group, const std::string& family, const std::string& sprite) {
  // An empty key leaves the sprite unclustered, so groups other than "avatar" take the plain path
  // of PackAtlas.
  if (group != "avatar") return {};
  const auto first = sprite.find('_');
  std::string item = sprite.substr(0, first);
  // A digit at the end of the first part means that it already names the item: "hair18". In
  // "top_7_b" the first part is "top", so the cut moves to the second underscore and gives
  // "top_7". Without a second underscore the whole name is kept.
  const bool numbered = !item.empty() && std::isdigit(static_cast<unsigned char>(item.back()));
  if (!numbered && first != std::string::npos) item = sprite.substr(0, sprite.find('_', first + 1));
  // PackAtlas places clusters in key order, so the family in front is what brings items of one
  // family next to each other.
  return family + "/" + item;
}

// A sprite and its other layers: hair7_4_f and hair7_4 are one variant.
std::string VariantOf(const std::string& sprite) {
  // Only a final "_f" or "_b" counts as a layer, and something must stand before it; "hair7_4"
  // ends in "_4" and is its own variant.
  const bool layer = sprite.size() > 2 && sprite[sprite.size() - 2] == '_' &&
                     (sprite.back() == 'f' || sprite.back() == 'b');
  return layer ? sprite.substr(0, sprite.size() - 2) : sprite;
}

// Templates that are only instanced by others.
const char* kSharedTemplates = "shared";

// Fixed system locations: Fonts fails the build for a font name when either its regular or its
// bold file is not installed there.
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* kNotoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const char* kNotoCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
// Bold Han strokes run together below this pixel size; smaller bold labels
// draw with the regular face. Hangul, with fewer strokes, stays open longer.
constexpr int kHanBoldFromPx = 36;
constexpr int kHangulBoldFromPx = 20;

std::string ReadText(const fs::path& p) {
  // Binary mode keeps the bytes exactly as on disk, so files passed through to the output are not
  // altered.
  std::ifstream f(p, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void WriteBytes(const fs::path& p, const void* data, std::size_t n) {
  // A bare file name such as "sheet.png" has no parent folder to create.
  if (!p.parent_path().empty()) fs::create_directories(p.parent_path());
  std::string why;
  if (!ReplaceFile(p.string(), std::string_view(static_cast<const char*>(data), n), &why))
    throw std::runtime_error(why);
}

void WriteText(const fs::path& p, const std::string& s) { WriteBytes(p, s.data(), s.size()); }

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The last part of a bundle name: "ui/shopatlas.ab" gives "shopatlas.ab", and a name without a
// slash is returned whole.
std::string FileNameOf(const std::string& bundle) {
  const auto p = bundle.rfind('/');
  return p == std::string::npos ? bundle : bundle.substr(p + 1);
}

// Prefix bytes are ours to choose; the scrambled name then the clear name makes
// a damaged or misnamed file easy to spot in a hex dump. Length is what counts.
std::string PrefixFor(const std::string& fileName) {
  const std::size_t L = BundlePrefixLength(fileName);
  std::string p = TxtEncryption::Instance().Encrypt(fileName) + fileName;
  // Cuts the text or pads it with zero bytes, whichever is needed to hit the required length
  // exactly.
  p.resize(L, '\0');
  return p;
}

// A font file copied only when it changed, and hard-linked when it is the
// same source as an earlier copy: three CJK names share one 19 MB collection.
void PlaceFont(const fs::path& src, const fs::path& dst, std::map<std::string, fs::path>& placed) {
  fs::create_directories(dst.parent_path());
  std::error_code ec;
  // Same size and not older than the source counts as unchanged. The file is still recorded, so
  // that a later name with the same source can link to it.
  if (fs::exists(dst, ec) && fs::file_size(dst, ec) == fs::file_size(src) &&
      fs::last_write_time(dst, ec) >= fs::last_write_time(src))
    return placed.emplace(src.string(), dst), void();
  // Removed first for two reasons: a hard link cannot be made over an existing file, and the old
  // file may itself be a link, in which case overwriting it in place would change the other font
  // name as well.
  fs::remove(dst, ec);
  if (const auto it = placed.find(src.string()); it != placed.end()) {
    // Not every file system allows hard links; a failure here just falls through to a full copy.
    fs::create_hard_link(it->second, dst, ec);
    if (!ec) return;
  }
  fs::copy_file(src, dst, fs::copy_options::overwrite_existing);
  placed.emplace(src.string(), dst);
}

// State of one build run. The steps add to `manifest` under the resource path without its
// extension, and BuildAll writes it out at the end.
struct Builder {
  fs::path content, out, bundles, resources;
  std::vector<CodeSprite> codeArt;
  std::vector<CodeSprite> builtInPictures;
  std::set<std::string> built;  // bundle names of the catalogue, as written
  json manifest = json::object();
  bool ok = true;

  // Records the failure without stopping; callers decide whether to skip an item or leave their
  // step.
  void Fail(const std::string& what) {
    LogError("bandstars-content: " + what);
    ok = false;
  }

  void Catalogue() {
    const fs::path src = content / "catalogue.txt";
    std::vector<CatalogueLine> lines;
    try {
      lines = ParseCatalogue(ReadText(src));
    } catch (const std::exception& e) {
      // Without a catalogue there is nothing to build and nothing to compare old bundles with, so
      // the step ends here and PruneStaleBundles does not run.
      return Fail(src.string() + ": " + e.what());
    }
    try {
      codeArt = CollectCodeArt();
    } catch (const std::exception& e) {
      // One bad recipe leaves codeArt empty. The bundles are still built from folder art so that
      // their own problems show too, but the run has already failed.
      Fail(e.what());
    }
    // Built-in pictures are files of their own, never packed.
    for (auto it = codeArt.begin(); it != codeArt.end();) {
      // Erasing returns the next position, so the iterator only moves on by itself when the sprite
      // stays.
      if (it->resourceFile.empty()) {
        ++it;
        continue;
      }
      builtInPictures.push_back(std::move(*it));
      it = codeArt.erase(it);
    }
    std::set<std::string> atlasGroups, templateGroups;
    std::string text;
    for (const auto& line : lines) {
      text += line.scene;
      for (const auto& b : line.bundles) {
        // The list written for the game carries the scene name in clear and the bundle names
        // encrypted, in catalogue order.
        text += ' ' + TxtEncryption::Instance().Encrypt(b);
        // Several scenes may name the same bundle; the set lets just the first mention build it.
        // The name goes in before the build, so a bundle that fails still counts as named and its
        // older file is not pruned.
        if (built.insert(b).second) BuildBundle(b, atlasGroups, templateGroups);
      }
      text += '\n';
    }
    WriteText(bundles / "SceneInfor" / "SceneInfor.txt", text);
    // Must follow the loop: until every line has been read, `built` is incomplete and current
    // bundles would look stale.
    PruneStaleBundles();
    for (const auto& c : codeArt)
      if (!atlasGroups.count(c.group)) {
        LogWarning("bandstars-content: code art group '" + c.group + "' is named by no catalogue line; not built");
        atlasGroups.insert(c.group);  // warn once
      }
    // Built-in pictures' folders are built, just not into atlases.
    for (const auto& c : builtInPictures) atlasGroups.insert(c.group);
    WarnOrphans(content / "art", atlasGroups);
    // Pieces only other templates instance ship inside them, not on their own.
    templateGroups.insert(kSharedTemplates);
    WarnOrphans(content / "templates", templateGroups);
  }

  // A bundle whose catalogue entry went away (a renamed or dropped group) would
  // otherwise ship forever beside the current ones.
  void PruneStaleBundles() {
    // Collected first and removed afterwards, because deleting files while walking their folder
    // makes the walk unreliable.
    std::vector<fs::path> stale;
    for (const auto& e : fs::recursive_directory_iterator(bundles)) {
      if (!e.is_regular_file()) continue;
      // Forward slashes on every platform, to match names as the catalogue writes them.
      const std::string rel = fs::relative(e.path(), bundles).generic_string();
      // Catalogue names end in ".ab", so a leftover ".ab.tmp" never matches one and is always
      // removed. Other files, such as SceneInfor.txt, are left alone.
      const bool bundleFile = EndsWith(rel, ".ab") || EndsWith(rel, ".ab.tmp");
      if (bundleFile && !built.count(rel)) stale.push_back(e.path());
    }
    for (const auto& p : stale) {
      LogWarning("bandstars-content: removing " + p.string() + ": no catalogue line names it");
      fs::remove(p);
    }
  }

  void WarnOrphans(const fs::path& dir, const std::set<std::string>& used) {
    if (!fs::is_directory(dir)) return;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_directory() && !used.count(e.path().filename().string()))
        LogWarning("bandstars-content: " + e.path().string() + " is named by no catalogue line; not built");
  }

  // The file name decides the kind: "shopatlas.ab" gets the sprites of group "shop",
  // "shopprefabs.ab" its templates. The bundle file is written last, so a problem found while
  // gathering leaves the file of an earlier build in place.
  void BuildBundle(const std::string& name, std::set<std::string>& atlasGroups, std::set<std::string>& templateGroups) {
    const std::string file = FileNameOf(name);
    const std::string group = BundleGroup(name);
    BundleWriter w(file);
    try {
      if (EndsWith(file, "atlas.ab")) {
        atlasGroups.insert(group);
        const fs::path dir = content / "art" / group;
        std::vector<RasterSprite> sprites;
        // The folder is optional, since a group may be drawn entirely in code.
        if (fs::is_directory(dir)) sprites = LoadArtGroup(dir.string());
        for (const auto& c : codeArt)
          if (c.group == group) {
            sprites.push_back(c.sprite);
            // Code art knows its family, so it gets its cluster here; sprites from the folder have
            // none and get theirs below with an empty family.
            sprites.back().cluster = ClusterOf(group, c.family, c.sprite.name);
          }
        for (auto& s : sprites) {
          s.trim = MayTrim(group, s.name);
          if (s.cluster.empty()) s.cluster = ClusterOf(group, "", s.name);
          // A variant matters only when a cluster must be split, so sprites without a cluster need
          // none.
          if (!s.cluster.empty()) s.variant = VariantOf(s.name);
        }
        std::sort(sprites.begin(), sprites.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
        // LoadArtGroup has checked the folder by itself; this catches a clash between a folder
        // sprite and a code-drawn one, or between two code-drawn ones.
        for (std::size_t i = 1; i < sprites.size(); ++i)
          if (sprites[i].name == sprites[i - 1].name)
            throw std::runtime_error("two sprites named '" + sprites[i].name + "'");
        if (sprites.empty()) LogWarning("bandstars-content: no art for group '" + group + "'; " + name + " is empty");
        // Collects the rows of all pages, because the bundle carries one sprite table; each row
        // names the texture it points into.
        std::vector<SpriteRow> rows;
        for (auto& page : PackAtlas(group, sprites, PageSideFor(group))) {
          if (!w.Add(AssetKind::Texture, page.textureName, PngBytes(page.rgba, page.width, page.height)))
            throw std::runtime_error("texture " + page.textureName);
          rows.insert(rows.end(), page.rows.begin(), page.rows.end());
        }
        if (!w.AddSpriteTable("sprites", rows)) throw std::runtime_error("sprite table");
      } else {
        templateGroups.insert(group);
        const fs::path dir = content / "templates" / group;
        if (!fs::is_directory(dir)) {
          LogWarning("bandstars-content: no templates in " + dir.string() + "; " + name + " is empty");
        } else {
          std::vector<fs::path> files;
          for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
          // Gives the bundle the same order on every machine, whatever order the file system
          // lists.
          std::sort(files.begin(), files.end());
          // Bundles carry composed trees: the game then builds a template from
          // one document, whichever bundles happen to be loaded.
          const ComposeSource library = FolderSource((content / "templates").string());
          for (const auto& f : files) {
            const std::string text = ReadText(f);
            const json raw = json::parse(text, nullptr, false);
            if (raw.is_discarded()) throw std::runtime_error(f.string() + " is not JSON");
            // A template that needs no composing is stored byte for byte, keeping its own
            // formatting.
            std::string stored = text;
            if (NeedsComposing(raw)) {
              std::vector<ComposeProblem> problems;
              const json composed = ComposeTemplate(group + "/" + f.stem().string(), raw, library, problems);
              // All problems of the file go into one message, so an author can mend them in one
              // go; the bundle is then not written.
              if (!problems.empty()) {
                std::string all;
                for (const auto& p : problems) all += "\n  " + p.ToString();
                throw std::runtime_error(f.string() + ": " + std::to_string(problems.size()) + " problem(s):" + all);
              }
              stored = composed.dump();
            }
            // Templates are stored under the file stem alone, without the group: "shop/Panel.json"
            // becomes "Panel".
            if (!w.AddTemplate(f.stem().string(), stored)) throw std::runtime_error(f.string() + ": bad asset name");
          }
        }
      }
      const fs::path target = bundles / name;
      fs::create_directories(target.parent_path());
      if (!w.WriteFile(target.string(), PrefixFor(file))) throw std::runtime_error("cannot write " + target.string());
    } catch (const std::exception& e) {
      Fail(name + ": " + e.what());
    }
  }

  void Language() {
    const fs::path src = content / "text" / "UI_Language.json";
    if (!fs::exists(src)) {
      // A missing table only warns, while a broken one fails the build.
      LogWarning("bandstars-content: " + src.string() +
                 " is missing; Language/UI_Language not built (the game shows no texts until it exists)");
      return;
    }
    try {
      const std::string text = ReadText(src);
      const json j = json::parse(text, nullptr, false);
      if (j.is_discarded()) throw std::runtime_error("not JSON");
      // A broken table would ship and show blank labels; stop the build instead.
      const auto problems = CheckLanguageTable(j);
      if (!problems.empty()) {
        std::string all;
        for (const auto& p : problems) all += "\n  " + p;
        throw std::runtime_error(std::to_string(problems.size()) + " problem(s):" + all);
      }
      // Writes the original text rather than the parsed form, so the file keeps its key order and
      // layout.
      WriteText(resources / "Language" / "UI_Language.json", text);
      manifest["Language/UI_Language"] = {{"file", "Language/UI_Language.json"}};
    } catch (const std::exception& e) {
      Fail(src.string() + ": " + e.what());
    }
  }

  void Fonts() {
    // One font name of the game: its two source files, the extension of the copies, the face
    // within a collection, and the pixel size from which bold is used.
    struct F { const char* name; const char* src; const char* bold; const char* ext; int face; int boldFromPx; };
    // Face indices of the CJK collection: 1 Korean, 2 Simplified, 3 Traditional Chinese.
    const F fonts[] = {{"English", kDejaVu, kDejaVuBold, ".ttf", 0, 0},
                       {"Russian", kDejaVu, kDejaVuBold, ".ttf", 0, 0},
                       {"ChineseSimplified", kNotoCjk, kNotoCjkBold, ".ttc", 2, kHanBoldFromPx},
                       {"ChineseTraditional", kNotoCjk, kNotoCjkBold, ".ttc", 3, kHanBoldFromPx},
                       {"Korean", kNotoCjk, kNotoCjkBold, ".ttc", 1, kHangulBoldFromPx}};
    // Shared by the whole loop, so the second and third Chinese and Korean names find the copy
    // made for the first.
    std::map<std::string, fs::path> placed;
    for (const auto& f : fonts) {
      const std::string rel = std::string("Font/") + f.name + f.ext;
      const std::string boldRel = std::string("Font/") + f.name + "-Bold" + f.ext;
      try {
        // Both faces are checked before anything is copied, so a missing bold file does not leave
        // a lone regular one behind.
        if (!fs::exists(f.src)) throw std::runtime_error(std::string("missing ") + f.src);
        if (!fs::exists(f.bold)) throw std::runtime_error(std::string("missing ") + f.bold);
        PlaceFont(f.src, resources / rel, placed);
        PlaceFont(f.bold, resources / boldRel, placed);
        // One face index serves both files, so the regular and the bold collection must list their
        // faces in the same order.
        manifest[std::string("Font/") + f.name] = {
            {"file", rel}, {"faceIndex", f.face}, {"bold", boldRel}, {"boldFromPx", f.boldFromPx}};
      } catch (const std::exception& e) {
        Fail(std::string("font ") + f.name + ": " + e.what());
      }
    }
  }

  void Sounds() {
    // Handles one recipe file. Its `return` leaves only this call, so a broken music file does not
    // keep the effects from being rendered.
    auto render = [&](const char* file, const char* key, const char* folder, bool music) {
      const fs::path src = content / "sound" / file;
      json doc;
      try {
        doc = json::parse(ReadText(src), nullptr, false);
        if (doc.is_discarded() || !doc.contains(key) || !doc[key].is_object())
          throw std::runtime_error(std::string("needs an object '") + key + "'");
      } catch (const std::exception& e) {
        return Fail(src.string() + ": " + e.what());
      }
      for (auto it = doc[key].begin(); it != doc[key].end(); ++it) {
        // The key becomes both a file name and a manifest entry, so it is checked before either is
        // made. A bad name or recipe skips that sound only.
        if (!IsValidAssetName(it.key())) {
          Fail(src.string() + ": bad sound name '" + it.key() + "'");
          continue;
        }
        try {
          const Samples s = music ? RenderMusic(*it) : RenderEffect(*it);
          const auto wav = EncodeWav(s);
          const std::string rel = std::string("Sound/") + folder + "/" + it.key() + ".wav";
          WriteBytes(resources / rel, wav.data(), wav.size());
          manifest[std::string("Sound/") + folder + "/" + it.key()] = {{"file", rel}};
        } catch (const std::exception& e) {
          Fail(src.string() + ": " + it.key() + ": " + e.what());
        }
      }
    };
    render("music.json", "music", "BgMusic", true);
    render("effects.json", "effects", "Effect", false);
    // Voices: the game plays none by name yet; the folders exist so a voice
    // added later lands where the player looks for it.
    for (const char* lang : {"English", "Chinese"}) fs::create_directories(resources / "Sound" / "Voice" / lang);
    const fs::path voices = content / "sound" / "voice.json";
    if (fs::exists(voices)) LogWarning("bandstars-content: voice recipes are not built yet: " + voices.string());
  }

  void BuiltInPictures() {
    for (const auto& c : builtInPictures) {
      // The recipe supplies the output path, so it is checked to stay within the resources folder
      // before anything is written.
      if (!Paths::IsSafeRelative(c.resourceFile)) {
        Fail("code art " + c.sprite.name + ": resource file '" + c.resourceFile + "' leaves its folder");
        continue;
      }
      const auto png = PngBytes(c.sprite.rgba, c.sprite.width, c.sprite.height);
      WriteBytes(resources / c.resourceFile, png.data(), png.size());
      std::string key = c.resourceFile;
      // Cuts the extension off the end: "Pic/logo.png" is listed under "Pic/logo".
      key.resize(key.size() - fs::path(key).extension().string().size());
      manifest[key] = {{"file", c.resourceFile}};
    }
  }

  // content/resources/** is copied as it is (lists, templates of built-in
  // panels); JSON files must parse.
  void PlainResources() {
    const fs::path dir = content / "resources";
    if (!fs::is_directory(dir)) return;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (!e.is_regular_file()) continue;
      const std::string rel = fs::relative(e.path(), dir).generic_string();
      try {
        const std::string text = ReadText(e.path());
        const auto ext = e.path().extension();
        // Only syntax is checked, and only for .json files; anything else is copied without a look
        // inside.
        if (ext == ".json" && json::parse(text, nullptr, false).is_discarded())
          throw std::runtime_error("not JSON");
        WriteText(resources / rel, text);
        std::string key = rel;
        // Only the last extension goes, so "a.b.txt" is listed as "a.b". Two files that differ
        // just in their extension would share one key, and the later one would win.
        key.resize(key.size() - ext.string().size());
        manifest[key] = {{"file", rel}};
      } catch (const std::exception& ex) {
        Fail(e.path().string() + ": " + ex.what());
      }
    }
  }

  void Particles() {
    const fs::path dir = content / "particles";
    if (!fs::is_directory(dir)) return;
    for (const auto& e : fs::directory_iterator(dir)) {
      // Only files directly in the folder count; subfolders are not searched.
      if (!e.is_regular_file() || e.path().extension() != ".json") continue;
      const std::string name = e.path().stem().string();
      try {
        const std::string text = ReadText(e.path());
        // Makes sure that the file parses; the fields of the particle template are not looked at
        // in this step.
        if (json::parse(text, nullptr, false).is_discarded()) throw std::runtime_error("not JSON");
        const std::string rel = "Particle/Prefab/" + name + ".json";
        WriteText(resources / rel, text);
        manifest["Particle/Prefab/" + name] = {{"file", rel}};
      } catch (const std::exception& ex) {
        Fail(e.path().string() + ": " + ex.what());
      }
    }
  }
};

}  // namespace

// The exact member names expected in UI_Language.json. CheckLanguageTable reports a missing one as
// well as any extra one.
const char* const kLanguageNames[11] = {"English", "German",  "French",  "Dutch",
                                        "Spanish", "Portuguese", "Italian", "Russian",
                                        "ChineseSimplified", "ChineseTraditional", "Korean"};

std::vector<std::string> CheckLanguageTable(const json& table) {
  std::vector<std::string> problems;
  // Without this outer shape nothing further can be looked up, so the check stops with one
  // message. Past this point problems are collected instead.
  if (!table.is_object() || !table.contains("Language") || !table["Language"].is_array() ||
      table["Language"].empty() || !table["Language"][0].is_object())
    return {"the root needs \"Language\": [ { <language>: [ { <key>: <text> } ] } ]"};
  const json& languages = table["Language"][0];
  // Filled only for languages of the right shape, so a missing or malformed language is reported
  // once and not again for each key it lacks.
  std::map<std::string, std::set<std::string>> keysOf;
  for (const char* name : kLanguageNames) {
    if (!languages.contains(name)) {
      problems.push_back(std::string("language ") + name + " is missing");
      continue;
    }
    const json& member = languages[name];
    if (!member.is_array() || member.empty() || !member[0].is_object()) {
      problems.push_back(std::string("language ") + name + " must be [ { <key>: <text> } ]");
      continue;
    }
    auto& keys = keysOf[name];
    for (const auto& [key, value] : member[0].items()) {
      // Added even when the value is bad: an empty text is reported as empty, not also as lacking.
      keys.insert(key);
      if (!value.is_string()) problems.push_back(std::string(name) + " / " + key + " is not text");
      else if (value.get<std::string>().empty()) problems.push_back(std::string(name) + " / " + key + " is empty");
    }
  }
  for (const auto& [name, unused] : languages.items())
    if (std::find(std::begin(kLanguageNames), std::end(kLanguageNames), name) == std::end(kLanguageNames))
      problems.push_back("unknown language " + name + " (the game never shows it)");
  // The union of keys over the known languages is the yardstick, with no language as the master. A
  // key present only in English gives ten messages, one for each other language.
  std::set<std::string> all;
  for (const auto& [name, keys] : keysOf) all.insert(keys.begin(), keys.end());
  for (const auto& [name, keys] : keysOf)
    for (const auto& key : all)
      if (!keys.count(key)) problems.push_back(name + " lacks " + key);
  return problems;
}

// "ui/shopatlas.ab" and "ui/shopprefabs.ab" both give "shop"; the 8 and 10 are the lengths of the
// two endings. An unknown ending and a bare "atlas.ab" both give an empty string, which
// ParseCatalogue refuses.
std::string BundleGroup(const std::string& bundleName) {
  const std::string file = FileNameOf(bundleName);
  if (EndsWith(file, "atlas.ab")) return file.substr(0, file.size() - 8);
  if (EndsWith(file, "prefabs.ab")) return file.substr(0, file.size() - 10);
  return {};
}

std::vector<CatalogueLine> ParseCatalogue(const std::string& text) {
  std::vector<CatalogueLine> out;
  std::set<std::string> scenes;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    // A # starts a comment anywhere in the line, even inside a word. What is then blank is
    // skipped, though it still counts for the line number.
    if (const auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    std::istringstream words(raw);
    CatalogueLine line;
    if (!(words >> line.scene)) continue;
    if (!scenes.insert(line.scene).second) throw std::runtime_error(where + "scene '" + line.scene + "' listed twice");
    bool hasTemplates = false;
    for (std::string b; words >> b;) {
      if (!Paths::IsSafeRelative(b)) throw std::runtime_error(where + "bundle name '" + b + "' leaves its folder");
      const std::string group = BundleGroup(b);
      if (group.empty()) throw std::runtime_error(where + "'" + b + "' ends in neither atlas.ab nor prefabs.ab");
      // The group also serves as a folder name under art and templates and as a prefix of texture
      // names.
      for (char c : group)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
          throw std::runtime_error(where + "group of '" + b + "' must be lower-case letters, digits or _");
      // The loader sorts by "atlas" before "prefabs"; a template group with
      // "atlas" in it would be loaded as an atlas.
      if (EndsWith(b, "prefabs.ab") && b.find("atlas") != std::string::npos)
        throw std::runtime_error(where + "'" + b + "' contains 'atlas' and would load as an atlas");
      hasTemplates = hasTemplates || EndsWith(b, "prefabs.ab");
      line.bundles.push_back(b);
    }
    // "Common" is the one scene allowed to have no template bundle.
    if (line.scene != "Common" && !hasTemplates)
      throw std::runtime_error(where + "scene '" + line.scene + "' names no template bundle; its load would never end");
    out.push_back(std::move(line));
  }
  return out;
}

// Returns true only when no step called Fail. An exception that a step does not catch skips the
// steps after it, including the manifest.
bool BuildAll(const std::string& contentDir, const std::string& outDir) {
  Builder b;
  b.content = contentDir;
  b.out = outDir;
  b.bundles = b.out / "StreamingAssets" / "AssetBundle";
  b.resources = b.out / "Resources";
  try {
    fs::create_directories(b.bundles);
    fs::create_directories(b.resources);
    b.Catalogue();
    b.Language();
    b.Fonts();
    b.Sounds();
    b.Particles();
    // Needs the list that Catalogue filled.
    b.BuiltInPictures();
    // Runs last, so a plain file with the same path or key as something generated replaces it.
    b.PlainResources();
    // Written after all steps, since each adds its entries. It is also written when a step has
    // reported a failure, listing what did succeed.
    WriteText(b.resources / "manifest.json", b.manifest.dump(1) + "\n");
  } catch (const std::exception& e) {
    b.Fail(e.what());
  }
  return b.ok;
}

bool WriteSheet(const std::string& contentDir, const std::string& family, const std::string& outPng) {
  try {
    const fs::path art = fs::path(contentDir) / "art";
    std::vector<RasterSprite> chosen;
    // Only the family's own recipes are rasterised: a sheet should not cost a full build.
    const auto inFamily = [](const art::ArtSprite& a, const std::string& f) { return a.group == f || a.family == f; };
    // An empty name would match every sprite as a prefix; it is a mistake, not a family.
    if (!family.empty())
      for (auto& c : CollectCodeArt(inFamily, family)) chosen.push_back(std::move(c.sprite));
    // The name is tried as a code-art group or family, then as an art folder, then as a prefix of
    // sprite names in all folders. The first kind that applies wins, and an empty name skips to
    // the error below.
    if (!chosen.empty() || family.empty()) {
    } else if (IsValidAssetName(family) && fs::is_directory(art / family)) {
      chosen = LoadArtGroup((art / family).string());
    } else if (fs::is_directory(art)) {
      for (const auto& e : fs::directory_iterator(art)) {
        if (!e.is_directory()) continue;
        // Each folder is rasterised whole before the names are compared, so a broken recipe in an
        // unrelated folder also ends the call with an error.
        for (auto& s : LoadArtGroup(e.path().string()))
          if (s.name.rfind(family, 0) == 0) chosen.push_back(std::move(s));
      }
    }
    if (chosen.empty()) {
      std::string known;
      for (const auto& f : ListFamilies(contentDir)) known += (known.empty() ? "" : ", ") + f;
      LogError("bandstars-content: no sprites in family '" + family + "'; known families: " +
               (known.empty() ? "none" : known));
      return false;
    }
    const auto png = ContactSheet(chosen);
    WriteBytes(outPng, png.data(), png.size());
    return true;
  } catch (const std::exception& e) {
    LogError(std::string("bandstars-content: ") + e.what());
    return false;
  }
}

std::vector<std::string> ListFamilies(const std::string& contentDir) {
  // The set sorts the names and merges a family that shares its name with a group or folder.
  std::set<std::string> names;
  for (const auto& a : CodeArtRecipes()) {
    names.insert(a.group);
    if (!a.family.empty()) names.insert(a.family);
  }
  const fs::path art = fs::path(contentDir) / "art";
  // With the error code, a missing or unreadable folder yields fewer names instead of an
  // exception.
  std::error_code ec;
  if (fs::is_directory(art, ec))
    for (const auto& e : fs::directory_iterator(art, ec)) {
      const std::string name = e.path().filename().string();
      // Only folders that hold SVG art are families; code-art folders are not.
      if (!e.is_directory() || !IsValidAssetName(name)) continue;
      bool hasSvg = false;
      for (const auto& f : fs::directory_iterator(e.path(), ec))
        hasSvg = hasSvg || f.path().extension() == ".svg" || f.path().extension() == ".in";
      if (hasSvg) names.insert(name);
    }
  return {names.begin(), names.end()};
}

bool PrintComposed(const std::string& contentDir, const std::string& name) {
  const fs::path library = fs::path(contentDir) / "templates";
  const ComposeSource source = FolderSource(library.string());
  // The name is checked before it is used to look up a file; a bad name and a missing template
  // give the same message.
  const std::optional<json> raw = IsTemplateName(name) ? source.load(name) : std::nullopt;
  if (!raw) {
    LogError("bandstars-content: no template " + name + " under " + library.string());
    return false;
  }
  std::vector<ComposeProblem> problems;
  const json composed = ComposeTemplate(name, *raw, source, problems);
  for (const auto& p : problems) LogError("bandstars-content: " + p.ToString());
  // Printed even when there are problems, so the partial result can be inspected; the return value
  // tells the two cases apart.
  std::cout << composed.dump(1) << "\n";
  return problems.empty();
}

std::map<std::string, std::set<std::string>> SpriteNamesByGroup(const std::string& contentDir) {
  std::map<std::string, std::set<std::string>> out;
  // Names only, nothing is rasterised. Code-drawn and folder art of one group end up in the same
  // set, and a name used by both appears once.
  for (const auto& a : CodeArtRecipes()) out[a.group].insert(a.name);
  const fs::path art = fs::path(contentDir) / "art";
  if (fs::is_directory(art))
    for (const auto& e : fs::directory_iterator(art))
      if (e.is_directory())
        for (auto& n : ArtGroupNames(e.path().string())) out[e.path().filename().string()].insert(std::move(n));
  return out;
}

}  // namespace bs::content
