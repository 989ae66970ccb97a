// The more-games loader against a loopback HTTPS server, and the panel it
// feeds, built from the start screen's own template.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "core/host_scenes.h"
#include "core/language_manager.h"
#include "engine/core/registry.h"
#include "engine/render/png.h"
#include "engine/shell/shell.h"
#include "engine/storage/paths.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui.h"
#include "engine/web/web_requests.h"
#include "menus/more_controller.h"
#include "menus/start_components.h"
#include "platform/more/more_info.h"
#include "platform/platform_settings.h"
#include "platform/platform_setup.h"
#include "tests/support/harness.h"
#include "tests/support/https/https_server.h"

namespace bs {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Runs the list loader against a local HTTPS server, then builds the start screen's panel and
// checks what it shows. Helpers make the list JSON, a tiny picture and the panel template; the
// fixture points storage, limits and settings at test values and puts them back afterwards. The
// loader leaves its list, pictures and version in the data folder and preferences, and a panel
// built later shows that copy, or the built-in list when there is none. The server address must
// therefore be set before the loader starts, and the loader must be done before the panel is
// built.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Four opaque pixels: red, green, blue and white. The width of 2 is what later tells a downloaded
// icon from a built-in one.
std::string TinyPng() {
  const std::uint8_t rgba[4 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  const auto bytes = EncodePng(rgba, 2, 2);
  return std::string(bytes.begin(), bytes.end());
}

// The entries share one version. List("2", {"alpha"}) gives a single entry with mainID "alpha" and
// DownLoadPath "com.example.alpha".
std::string List(const std::string& version, const std::vector<std::string>& ids) {
  nlohmann::json j = nlohmann::json::array();
  for (const auto& id : ids)
    j.push_back({{"Version", version}, {"mainID", id}, {"EnglishInfo", "Game " + id},
                 {"ChineseInfo", "游戏 " + id}, {"DownLoadPath", "com.example." + id}});
  return j.dump();
}

// Every file under `root`, relative.
std::set<std::string> FilesUnder(const fs::path& root) {
  // A set is sorted, so comparisons do not depend on the order in which the folder is walked.
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) out.insert(fs::relative(e.path(), root).generic_string());
  return out;
}

// The "MoreGames" part of the start screen's template.
nlohmann::json PanelTemplate() {
  const auto ui = nlohmann::json::parse(ReadFile(std::string(BS_SOURCE_DIR) + "/content/templates/start/UI.json"));
  for (const auto& child : ui["children"])
    if (child.value("name", "") == "MoreGames") return child;
  // ASSERT macros need a void function, so this records the failure and a null JSON value is
  // returned.
  ADD_FAILURE() << "the start screen has no MoreGames panel";
  return {};
}

class MoreGamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("bs_more_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
    // The loader's folder sits one level below dir, which lets FilesUnder compare its exact
    // contents without meeting the preferences database.
    fs::create_directories(dir / "data");
    Paths::SetPersistentData((dir / "data").string());
    Paths::SetResources(std::string(BS_BUILD_DIR) + "/app/Resources");
    Prefs::Shared().Open((dir / "prefs.db").string());  // outside the folder the loader writes to
    LanguageManager::ResetForTests();
    LanguageManager::SetSystemLanguageName("English");
    RegisterUiComponents();
    RegisterPlatformComponents();
    RegisterStartComponents();
    ResetPlatformSettings();
    // Lets the loader accept the test server's certificate.
    moreInfo::Limits().caFile = test::HttpsServer::CaFile();
    // Two seconds end a stalled reply well inside the ten that RunLoader waits.
    moreInfo::Limits().totalSeconds = 2;
    // 1 << 20 is 1,048,576 bytes, far above the test pictures and far below the 1 GB list.
    moreInfo::Limits().maxBytes = 1 << 20;
    ClearOpenedAddresses();
  }
  void TearDown() override {
    server.reset();
    // The limits are shared by the whole process, so the defaults return for the tests that
    // follow.
    moreInfo::Limits() = WebLimits{};
    ResetPlatformSettings();
    LanguageManager::ResetForTests();
    Prefs::Shared().Close();
    Paths::ResetOverrides();
    fs::remove_all(dir);
  }

  // A server answering the list endpoint and the picture folders of `ids`.
  void StartServer(const std::string& list, const std::vector<std::string>& ids, const std::string& png) {
    // Assigning here also destroys the server of an earlier phase. Routes are added before Start,
    // and the address is read after it.
    server = std::make_unique<test::HttpsServer>();
    server->Serve("/more/MoreGame/test2.php", list, "application/json");
    for (const auto& id : ids) {
      server->Serve("/more/MoreGame/MoreImage/logo_googleplay/" + id + ".png", png, "image/png");
      server->Serve("/more/MoreGame/MoreImage/bg_googleplay/" + id + ".png", png, "image/png");
    }
    ASSERT_TRUE(server->Start());
    Settings().moreGamesServer = server->Url("");
  }

  // Runs one loader until its downloads are over (real time: they run on threads).
  moreInfo* RunLoader(test::Harness& h) {
    GameObject* go = h.world().CreateObject("moreInfo");
    auto* loader = go->AddComponent<moreInfo>();
    // The first frame lets the loader start and queue its list request; without it the wait below
    // could find nothing pending too early.
    h.Frame();
    auto& web = h.world().Service<WebRequests>();
    const auto until = Clock::now() + std::chrono::seconds(10);
    int quiet = 0;
    // Pictures are requested after the list has arrived, so pending can touch zero in between.
    // Three quiet frames in a row are needed, and one busy frame sets the count back to 0. After
    // ten seconds the loader is returned as it is, which is why callers check isFinishUpdate.
    while (quiet < 3 && Clock::now() < until) {
      h.Frame();
      quiet = web.pending() == 0 ? quiet + 1 : 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return loader;
  }

  // Builds the panel of the start screen and lets it start.
  moreController* BuildPanel(test::Harness& h, Vec2 screen = {1280, 720}) {
    // The panel chooses its content by orientation when it starts, so the screen size has to be
    // set before it is built.
    h.world().setScreenSize(screen);
    GameObject* go = InstantiateJson(h.world(), PanelTemplate(), nullptr, "start/UI.json");
    h.Frame();
    return go ? go->GetComponent<moreController>() : nullptr;
  }

  // Names come in child order, which is the order of the cells, and a panel without content gives
  // an empty list.
  static std::vector<std::string> CellNames(moreController& panel) {
    std::vector<std::string> out;
    if (!panel.currentContent) return out;
    for (Transform* t : panel.currentContent->transform().children()) out.push_back(t->gameObject()->name());
    return out;
  }

  fs::path dir;
  std::unique_ptr<test::HttpsServer> server;
};

TEST_F(MoreGamesTest, ACompleteDownloadBecomesTheListShown) {
  const std::string png = TinyPng();
  StartServer(List("2", {"alpha", "beta"}), {"alpha", "beta"}, png);
  {
    // The block ends this harness before the next one is made. Files and preferences stay, so the
    // second harness behaves like a new start of the game.
    test::Harness h;
    moreInfo* loader = RunLoader(h);
    EXPECT_TRUE(loader->isFinishUpdate);
    // Counts games, not files: two ids bring four pictures.
    EXPECT_EQ(loader->totalTexNum, 2);
    EXPECT_EQ(Prefs::Shared().GetString("MoreVersion"), "2");
    // Pictures served from logo_googleplay and bg_googleplay are saved under logo and bg. The
    // exact comparison also rules out leftover partial files.
    EXPECT_EQ(FilesUnder(dir / "data"),
              (std::set<std::string>{"MoreImage/bg/alpha.png", "MoreImage/bg/beta.png", "MoreImage/logo/alpha.png",
                                     "MoreImage/logo/beta.png", "more_googleplay.txt"}));
    EXPECT_EQ(ReadFile(dir / "data/MoreImage/logo/alpha.png"), png);
  }
  // Next start: same version, nothing downloaded again; the panel shows the copy.
  const int requestsBefore = server->requests();
  test::Harness h;
  RunLoader(h);
  EXPECT_EQ(server->requests(), requestsBefore + 1) << "only the list is asked for";
  moreController* panel = BuildPanel(h);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isloaded);
  EXPECT_EQ(CellNames(*panel), (std::vector<std::string>{"alpha", "beta"}));
  ASSERT_EQ(panel->allSprite.size(), 2u);
  EXPECT_EQ(panel->allSprite[0]->texture->width(), 2) << "the saved icon, not a built-in one";
}

TEST_F(MoreGamesTest, CompletesWhenTheLastPictureToArriveIsAnIcon) {
  const std::string png = TinyPng();
  server = std::make_unique<test::HttpsServer>();
  server->Serve("/more/MoreGame/test2.php", List("5", {"solo"}), "application/json");
  server->Serve("/more/MoreGame/MoreImage/bg_googleplay/solo.png", png, "image/png");
  // The icon waits 300 ms while the background is answered at once, so the icon arrives last.
  // Completion must not depend on a background being the final picture.
  server->Route("/more/MoreGame/MoreImage/logo_googleplay/solo.png",
                [png](const httplib::Request&, httplib::Response& res) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(300));
                  res.set_content(png, "image/png");
                });
  ASSERT_TRUE(server->Start());
  Settings().moreGamesServer = server->Url("");
  test::Harness h;
  moreInfo* loader = RunLoader(h);
  EXPECT_TRUE(loader->isFinishUpdate);
  EXPECT_EQ(Prefs::Shared().GetString("MoreVersion"), "5");
  EXPECT_TRUE(fs::exists(dir / "data/more_googleplay.txt"));
}

TEST_F(MoreGamesTest, NoServerMeansNoRequestAndTheBuiltInList) {
  // With no server set the loader builds no address at all, which the empty txtUrl shows.
  Settings().moreGamesServer.clear();
  test::Harness h;
  moreInfo* loader = RunLoader(h);
  EXPECT_TRUE(loader->txtUrl.empty());
  EXPECT_FALSE(loader->isFinishUpdate);
  moreController* panel = BuildPanel(h);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isloaded);
  EXPECT_EQ(CellNames(*panel),
            (std::vector<std::string>{"petsalon", "cupcakecafe", "dinogarden", "spacepets", "oceanfriends"}));
  EXPECT_TRUE(FilesUnder(dir / "data").empty());
}

TEST_F(MoreGamesTest, BadServersChangeNothingAndThePanelKeepsItsList) {
  struct Row {
    const char* what;
    std::function<void(test::HttpsServer&)> routes;
  };
  const std::string png = TinyPng();
  const std::string v3 = List("3", {"alpha", "beta"});
  // Serves the four pictures of alpha and beta with the given body, either with a stated length or
  // chunked without one.
  auto picturesOf = [png](test::HttpsServer& s, const std::string& body, bool chunked) {
    for (const char* id : {"alpha", "beta"})
      for (const char* folder : {"logo", "bg"})
        s.Route(std::string("/more/MoreGame/MoreImage/") + folder + "_googleplay/" + id + ".png",
                [body, chunked](const httplib::Request&, httplib::Response& res) {
                  if (!chunked) return res.set_content(body, "image/png");
                  // Sent without a length: nothing to check the bytes against.
                  res.set_chunked_content_provider("image/png", [body](size_t offset, httplib::DataSink& sink) {
                    // The whole body goes out at offset 0, and done then closes the chunked reply.
                    if (offset == 0) sink.write(body.data(), body.size());
                    sink.done();
                    return true;
                  });
                });
  };
  const Row rows[] = {
      {"a stalled list",
       [](test::HttpsServer& s) {
         // Holds the reply for up to 1000 * 10 ms = 10 seconds, well past the loader's two.
         // Watching stopping() lets the handler thread end early when the server shuts down.
         s.Route("/more/MoreGame/test2.php", [&s](const httplib::Request&, httplib::Response& res) {
           for (int i = 0; i < 1000 && !s.stopping(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
           res.set_content("[]", "application/json");
         });
       }},
      {"a 1 GB list",
       [](test::HttpsServer& s) {
         s.Route("/more/MoreGame/test2.php", [](const httplib::Request&, httplib::Response& res) {
           // Streams blocks of 64 KiB until 1 GiB has been sent, which would take 16,384 of them.
           // The loader's limit of 1 MiB is used up after 16, so it has to give up while data is
           // still arriving.
           res.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
             static const std::string chunk = "[" + std::string(64 * 1024 - 1, ' ');
             if (offset >= (std::size_t{1} << 30)) return sink.done(), true;
             return sink.write(chunk.data(), chunk.size());
           });
         });
       }},
      {"a redirect to plain http",
       [](test::HttpsServer& s) {
         s.Route("/more/MoreGame/test2.php", [&s](const httplib::Request&, httplib::Response& res) {
           // Same host and port, but the scheme drops from https to http, and the loader must not
           // accept a list that way.
           res.set_redirect("http://127.0.0.1:" + std::to_string(s.port()) + "/list");
         });
       }},
      {"a redirect to a file",
       [](test::HttpsServer& s) {
         s.Route("/more/MoreGame/test2.php",
                 [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
       }},
      {"an id that climbs out", [](test::HttpsServer& s) { s.Serve("/more/MoreGame/test2.php", List("3", {"../../prefs"})); }},
      {"an absolute id", [](test::HttpsServer& s) { s.Serve("/more/MoreGame/test2.php", List("3", {"/etc/x"})); }},
      {"malformed JSON", [](test::HttpsServer& s) { s.Serve("/more/MoreGame/test2.php", "[{\"mainID\": "); }},
      {"pictures that are not PNG",
       [&](test::HttpsServer& s) {
         // The list itself is good and its version is newer than the saved 2, so the loader goes
         // on to the pictures and the refusal has to come from them.
         s.Serve("/more/MoreGame/test2.php", v3);
         picturesOf(s, "GIF89a not a png at all", false);
       }},
      {"pictures without a length",
       [&](test::HttpsServer& s) {
         s.Serve("/more/MoreGame/test2.php", v3);
         // These bytes are a valid PNG; the missing length alone must be enough to refuse them.
         picturesOf(s, png, true);
       }},
  };

  // A good version 2 first: the "last good list".
  StartServer(List("2", {"alpha", "beta"}), {"alpha", "beta"}, png);
  {
    test::Harness h;
    ASSERT_TRUE(RunLoader(h)->isFinishUpdate);
  }
  // Taken once, after the good download. The rows below run against the same folder, so a change
  // made by one would also show in those after it.
  const auto goodFiles = FilesUnder(dir / "data");
  const std::string goodList = ReadFile(dir / "data/more_googleplay.txt");

  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A fresh server per row, so no route of the previous row can answer.
    server = std::make_unique<test::HttpsServer>();
    row.routes(*server);
    ASSERT_TRUE(server->Start());
    Settings().moreGamesServer = server->Url("");
    test::Harness h;
    moreInfo* loader = RunLoader(h);
    EXPECT_FALSE(loader->isFinishUpdate);
    // The version must stay with the files it describes: had it moved to 3, the next start would
    // take the old copy for the new list.
    EXPECT_EQ(Prefs::Shared().GetString("MoreVersion"), "2");
    EXPECT_EQ(ReadFile(dir / "data/more_googleplay.txt"), goodList);
    EXPECT_EQ(FilesUnder(dir / "data"), goodFiles) << "nothing written, inside or outside the picture folders";
    // FilesUnder looks only inside data, so a picture written one level up needs its own check.
    EXPECT_FALSE(fs::exists(dir / "prefs.png"));
    moreController* panel = BuildPanel(h);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isloaded);
    EXPECT_EQ(CellNames(*panel), (std::vector<std::string>{"alpha", "beta"}));
  }
}

TEST_F(MoreGamesTest, TheContentFitsTheScreensOrientation) {
  struct Row {
    const char* what;
    Vec2 screen;
    const char* content;
    Vec2 size, anchored;
    bool horizontal;
    float buttonScale;
  };
  // The anchored offset is half the content's length along the scrolling axis: 820 of 1640 across
  // in landscape, 700 of 1400 down in portrait.
  const Row rows[] = {{"landscape", {1280, 720}, "more/Rect/Content_h", {1640, 819}, {820, 0}, true, 1.f},
                      {"portrait", {720, 1280}, "more/Rect/Content_v", {984, 1400}, {25, -700}, false, 1.4f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    test::Harness h;
    moreController* panel = BuildPanel(h, r.screen);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->currentContent, nullptr);
    // Compares objects rather than names: the panel must have picked the very content found at
    // this path.
    EXPECT_EQ(&panel->currentContent->gameObject(), panel->gameObject().Find(r.content));
    EXPECT_FLOAT_EQ(panel->currentContent->sizeDelta.x, r.size.x);
    EXPECT_FLOAT_EQ(panel->currentContent->sizeDelta.y, r.size.y);
    EXPECT_FLOAT_EQ(panel->currentContent->anchoredPosition.x, r.anchored.x);
    EXPECT_FLOAT_EQ(panel->currentContent->anchoredPosition.y, r.anchored.y);
    auto* scroll = panel->gameObject().Find("more/Rect")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->horizontal, r.horizontal);
    EXPECT_EQ(scroll->vertical, !r.horizontal);
    EXPECT_EQ(scroll->content.get(), panel->currentContent);
    EXPECT_FLOAT_EQ(panel->gameObject().Find("btn_more")->transform().localScale().x, r.buttonScale);
    // No loader has run here, so these are the five built-in games.
    EXPECT_EQ(CellNames(*panel).size(), 5u);
  }
}

TEST_F(MoreGamesTest, CellsSpeakThePlayersLanguageAndOpenTheirListing) {
  // The language is set before the panel is built, so that its cells are filled in that language.
  LanguageManager::instance().setLangeuage("ChineseTraditional");
  test::Harness h;
  moreController* panel = BuildPanel(h);
  ASSERT_NE(panel, nullptr);
  // The default screen is landscape, hence Content_h; a cell carries its game's id as its name.
  GameObject* cell = panel->gameObject().Find("more/Rect/Content_h/dinogarden");
  ASSERT_NE(cell, nullptr);
  auto* info = cell->Find("txt_info")->GetComponent<Text>();
  auto* label = cell->Find("bg_download/txt_download")->GetComponent<Text>();
  EXPECT_EQ(info->text, "种一座花园，和恐龙宝宝交朋友。");
  EXPECT_EQ(label->text, "下载");
  // The Traditional setting is expected to use the Simplified font, as with the texts above.
  EXPECT_EQ(label->font, "Font/ChineseSimplified");
  EXPECT_NE(cell->Find("bg_game")->GetComponent<UiImage>()->sprite, nullptr);
  // Calls the handler directly, without a simulated touch. SetUp cleared the opened addresses, so
  // exactly one is expected.
  cell->Find("btn_more")->GetComponent<Button>()->onClick();
  EXPECT_EQ(OpenedAddresses(), std::vector<std::string>{moreController::ListingAddress("com.bandstars.dinogarden")});
  // A space becomes %20, & becomes %26 and = becomes %3D, so an odd id cannot add parameters to
  // the address.
  EXPECT_EQ(moreController::ListingAddress("a b&c=d"), moreController::GooglePlayURL() + "a%20b%26c%3Dd");
}

TEST_F(MoreGamesTest, TheButtonFlipsToTheNextIconEveryThreeSeconds) {
  test::Harness h;
  moreController* panel = BuildPanel(h);
  ASSERT_NE(panel, nullptr);
  auto* image = panel->gameObject().Find("btn_more")->GetComponent<UiImage>();
  ASSERT_EQ(panel->allSprite.size(), 5u);
  // The sprite before the first flip, kept to notice the moment it changes.
  const SpriteRef blank = image->sprite;
  ASSERT_NE(blank, nullptr);
  h.Run(2.9);
  EXPECT_EQ(image->sprite, blank);
  // Together with the 2.9 seconds above, this pins the change between 2.9 and 3.1 seconds.
  ASSERT_TRUE(h.RunUntil([&] { return image->sprite != blank; }, 0.2));
  // The first flip goes to index 1, not 0.
  EXPECT_EQ(image->sprite, panel->allSprite[1]);
  // The sprite is swapped while the button is narrow, so the player does not see it jump. The
  // bound leaves room because frames may not land exactly on zero width.
  EXPECT_LT(image->transform().localScale().x, 0.25f) << "turned edge-on as the icon changes";
  h.Run(0.6);
  EXPECT_NEAR(image->transform().localScale().x, 1.f, 1e-3f) << "and back to face the player";
  h.Run(3);
  EXPECT_EQ(image->sprite, panel->allSprite[2]);
  // Nine seconds are three more flips: from 2 to 3, to 4, and round to 0.
  h.Run(9);
  EXPECT_EQ(image->sprite, panel->allSprite[0]) << "after the last icon comes the first";
}

}  // namespace
}  // namespace bs
