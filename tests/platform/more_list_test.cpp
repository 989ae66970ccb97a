/*
 * Checks how the text of a "more" list is parsed and how one entry is shown. ParseMoreList returns
 * the entries, or nothing together with a reason, and the first test drives it with a table of
 * good and bad texts. The language test builds an entry by hand and checks the text, label and
 * font picked for it. The last test parses the list in the build folder and looks for the pictures
 * its ids lead to.
 */
#include "platform/more/more_list.h"

#include <fstream>

#include <gtest/gtest.h>

namespace bs {
namespace {

TEST(MoreList, AcceptsOnlyArraysOfObjectsWithTextFieldsAndPlainIds) {
  struct Row {
    const char* what;
    const char* text;
    bool accepted;
    const char* whyPart;
  };
  // One bad entry refuses the whole list: the last row has the good id "a" before "b/c", and its
  // reason must name "entry 1", so entries count from zero. Ids must be plain names because files
  // are found by them, as logo/<mainID>.png is below.
  const Row rows[] = {
      {"a good list", R"( [{"Version":"3","mainID":"pet_salon-2.hd","DownLoadPath":"com.x"}] )", true, ""},
      {"an empty list", "[]", true, ""},
      {"an error page", "<html>502</html>", false, "not JSON"},
      {"nothing", "   ", false, "not JSON"},
      {"cut short", R"([{"mainID":"a")", false, "malformed"},
      {"an object", R"({"mainID":"a"})", false, "not a JSON array"},
      {"an entry that is a text", R"(["a"])", false, "not an object"},
      {"a number where a text belongs", R"([{"mainID":"a","Version":3}])", false, "not a text"},
      {"a path that climbs", R"([{"mainID":"../../prefs"}])", false, "not a plain name"},
      {"an absolute path", R"([{"mainID":"/etc/x"}])", false, "not a plain name"},
      {"the folder itself", R"([{"mainID":".."}])", false, "not a plain name"},
      {"no id", R"([{"Version":"1"}])", false, "not a plain name"},
      {"a space", R"([{"mainID":"a b"}])", false, "not a plain name"},
      {"one bad id among good ones", R"([{"mainID":"a"},{"mainID":"b/c"}])", false, "entry 1"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::string why;
    const auto list = ParseMoreList(r.text, &why);
    EXPECT_EQ(list.has_value(), r.accepted) << why;
    if (!r.accepted) EXPECT_NE(why.find(r.whyPart), std::string::npos) << why;
  }
  const auto good = ParseMoreList(rows[0].text);
  ASSERT_TRUE(good && good->size() == 1);
  EXPECT_EQ(good->front().version, "3");
  EXPECT_EQ(good->front().mainID, "pet_salon-2.hd");
  EXPECT_EQ(good->front().downLoadPath, "com.x");
}

TEST(MoreList, ChineseLanguagesShowTheChineseTextsInTheChineseFont) {
  MoreEntry e;
  e.chineseInfo = "中文";
  e.englishInfo = "English";
  struct Row {
    const char* language;
    const char* info;
    const char* label;
    const char* font;
  };
  // Both Chinese languages share one text, one label and the Simplified font; Korean gets the
  // English ones like German.
  const Row rows[] = {{"ChineseSimplified", "中文", "下载", "Font/ChineseSimplified"},
                      {"ChineseTraditional", "中文", "下载", "Font/ChineseSimplified"},
                      {"Korean", "English", "Download", "Font/English"},
                      {"German", "English", "Download", "Font/English"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.language);
    EXPECT_EQ(MoreInfoText(e, r.language), r.info);
    EXPECT_EQ(MoreDownloadLabel(r.language), r.label);
    EXPECT_EQ(MoreFontName(r.language), r.font);
  }
}

TEST(MoreList, TheBuiltInListIsAcceptedAndHasItsPictures) {
  const std::string res = std::string(BS_BUILD_DIR) + "/app/Resources/MoreImage/";
  std::ifstream in(res + "more_googleplay.txt", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::string why;
  const auto list = ParseMoreList(text, &why);
  ASSERT_TRUE(list) << why;
  // An empty list parses well, so without this check the loop below could pass without looking at
  // a single entry.
  ASSERT_FALSE(list->empty());
  for (const MoreEntry& e : *list) {
    SCOPED_TRACE(e.mainID);
    EXPECT_FALSE(e.englishInfo.empty());
    EXPECT_FALSE(e.chineseInfo.empty());
    EXPECT_FALSE(e.downLoadPath.empty());
    EXPECT_TRUE(std::ifstream(res + "logo/" + e.mainID + ".png").good());
    EXPECT_TRUE(std::ifstream(res + "bg/" + e.mainID + ".png").good());
  }
  EXPECT_TRUE(std::ifstream(res + "logo/space.png").good());
  EXPECT_TRUE(std::ifstream(res + "Prefab/cell.json").good());
}

}  // namespace
}  // namespace bs
