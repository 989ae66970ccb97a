// Checks the shipped text table: its shape, its languages, that every key the
// screens ask for is filled in everywhere, and that no column was copied.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Loads the JSON text table from the source tree and tests it language by language. LoadTable
// yields the whole document, and Column walks it down to one language's object, giving null at the
// first step of the wrong shape, so the tests assert on that pointer before they use it. The two
// checks for copied text decode UTF-8 through NextCodePoint and pass over what MayBeShared
// accepts. This list drives the loops over languages, so a new language must be entered here as
// well as in the table.
const char* const kLanguages[] = {"English", "German",  "French",  "Dutch",
                                  "Spanish", "Portuguese", "Italian", "Russian",
                                  "ChineseSimplified", "ChineseTraditional", "Korean"};

// Every key the screens look up.
std::vector<std::string> RequiredKeys() {
  // Keys are compared exactly, case included, so "unLockInfo" and "lockInfo" are two separate
  // entries.
  std::vector<std::string> keys = {"Rate Us", "Service Terms", "Privacy Policy", "Message",
                                   "Are you a grown-up?", "Please enter your year of birth.",
                                   "Claim", "DailyBonus", "jobstart", "jobend1", "jobend2",
                                   "rewardInfo", "rewardmore", "unLockInfo", "deleteInfo",
                                   "tipinfo", "rate", "rate1", "rate2", "Language", "houseBanner",
                                   "battleNameTitle", "battleNameHint", "battleTip", "battleTapStart",
                                   "battleWin", "battleLose", "battleRival", "teamMakeup", "teamDress",
                                   "tipnext", "levelupinfo", "watchvideo", "moreHearts", "moreCoins",
                                   "album", "albumEmpty", "lockInfo", "job1", "job2", "job3", "job4", "job5", "job6", "job7", "pickType"};
  for (int d = 1; d <= 7; ++d) keys.push_back("Day" + std::to_string(d));
  // Both ends are included and the number is not padded: bullet1 up to bullet28.
  for (int b = 1; b <= 28; ++b) keys.push_back("bullet" + std::to_string(b));
  for (const char* k : {"hubJourney", "hubTeam", "hubDress", "hubMakeup", "hubPhotos", "chooseTitle"}) keys.push_back(k);
  return keys;
}

json LoadTable() {
  std::ifstream in(std::string(BS_SOURCE_DIR) + "/content/text/UI_Language.json");
  // A file that cannot be opened gives a null value, while bad JSON gives a discarded one. Neither
  // is an object, so Column returns null for both.
  if (!in) return json();
  return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// The key-to-text object of one language, or null when the shape is wrong.
const json* Column(const json& table, const std::string& language) {
  // The presence of a member is tested before it is read, because operator[] on a const json must
  // not be given a missing key.
  if (!table.is_object() || !table.contains("Language")) return nullptr;
  const json& list = table["Language"];
  if (!list.is_array() || list.empty() || !list[0].is_object() || !list[0].contains(language)) return nullptr;
  const json& member = list[0][language];
  if (!member.is_array() || member.empty() || !member[0].is_object()) return nullptr;
  // The pointer leads into the caller's table, which must outlive it and stay unchanged.
  return &member[0];
}

// Reads the next UTF-8 code point; malformed bytes count as themselves.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
  // Needs i < s.size(). At least this one byte is consumed, so loops that advance only through
  // this function come to an end.
  const auto c = static_cast<unsigned char>(s[i++]);
  // The lead byte tells how many bytes follow. A stray continuation byte such as 0xA9 falls
  // through to 0 and is returned as it is.
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  // The mask drops the length bits. For "é", bytes C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29
  // gives 0xE9.
  char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
  while (extra-- > 0 && i < s.size()) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return cp;
}

bool IsPunctuationOrDigit(char32_t cp) {
  // Within ASCII whatever is not a letter counts here, spaces included.
  if (cp < 0x80) return !((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z'));
  // These are ¡ and ¿, general punctuation, CJK punctuation, and the fullwidth signs and digits
  // that end just before the fullwidth letter A. Accented letters and ideographs are outside and
  // count as letters.
  return cp == 0xA1 || cp == 0xBF || (cp >= 0x2000 && cp <= 0x206F) || (cp >= 0x3000 && cp <= 0x303F) ||
         (cp >= 0xFF01 && cp <= 0xFF20);
}

// Texts that may legitimately be the same in two languages: numerals,
// punctuation and the game's name.
bool MayBeShared(std::string text) {
  // The 10 is the length of "Band Stars" and must change with the name. The text is taken by value
  // because it is cut up here.
  for (auto at = text.find("Band Stars"); at != std::string::npos; at = text.find("Band Stars")) text.erase(at, 10);
  for (std::size_t i = 0; i < text.size();)
    if (!IsPunctuationOrDigit(NextCodePoint(text, i))) return false;
  // An empty text, or one that held only the name, also ends up here.
  return true;
}

TEST(TextTable, ParsesWithTheExpectedShapeAndAllLanguages) {
  const json table = LoadTable();
  // Checked before the object test so that broken JSON and a missing file fail with different
  // messages.
  ASSERT_FALSE(table.is_discarded()) << "UI_Language.json is not valid JSON";
  ASSERT_TRUE(table.is_object()) << "missing or not an object";
  for (const char* language : kLanguages) {
    const json* column = Column(table, language);
    ASSERT_NE(column, nullptr) << language;
    for (const auto& [key, value] : column->items()) EXPECT_TRUE(value.is_string()) << language << " / " << key;
  }
  // The loop has already found each listed language, so an equal count means that there are no
  // others.
  EXPECT_EQ(table["Language"][0].size(), std::size(kLanguages)) << "unexpected extra language";
}

TEST(TextTable, EveryRequiredKeyIsFilledInEveryLanguage) {
  const json table = LoadTable();
  for (const char* language : kLanguages) {
    const json* column = Column(table, language);
    ASSERT_NE(column, nullptr) << language;
    for (const std::string& key : RequiredKeys()) {
      ASSERT_TRUE(column->contains(key)) << language << " lacks " << key;
      const json& v = (*column)[key];
      // The type is tested first because get<std::string>() throws on a value that is not a
      // string.
      EXPECT_TRUE(v.is_string() && !v.get<std::string>().empty()) << language << " / " << key;
    }
  }
}

TEST(TextTable, LanguagesHoldTheSameKeys) {
  const json table = LoadTable();
  const json* english = Column(table, "English");
  ASSERT_NE(english, nullptr);
  std::set<std::string> reference;
  for (const auto& [key, value] : english->items()) reference.insert(key);
  for (const char* language : kLanguages) {
    const json* column = Column(table, language);
    ASSERT_NE(column, nullptr) << language;
    std::set<std::string> keys;
    for (const auto& [key, value] : column->items()) keys.insert(key);
    // Comparing whole sets catches surplus keys as well as missing ones, including keys that
    // RequiredKeys does not list.
    EXPECT_EQ(keys, reference) << language;
  }
}

TEST(TextTable, NoLanguageCopiesAnother) {
  // Limit for one pair of languages: three equal texts pass, a fourth fails.
  constexpr int kAllowedShared = 3;
  const json table = LoadTable();
  for (std::size_t a = 0; a < std::size(kLanguages); ++a) {
    // Starting at a + 1 visits each pair once and keeps a language from being compared with
    // itself, which makes 55 pairs for 11 languages.
    for (std::size_t b = a + 1; b < std::size(kLanguages); ++b) {
      const json* ca = Column(table, kLanguages[a]);
      const json* cb = Column(table, kLanguages[b]);
      ASSERT_TRUE(ca && cb);
      std::vector<std::string> shared;
      for (const auto& [key, value] : ca->items()) {
        if (!value.is_string() || !cb->contains(key) || (*cb)[key] != value) continue;
        if (!MayBeShared(value.get<std::string>())) shared.push_back(key);
      }
      std::string list;
      for (const auto& k : shared) list += " '" + k + "'";
      EXPECT_LE(static_cast<int>(shared.size()), kAllowedShared)
          << kLanguages[a] << " and " << kLanguages[b] << " share:" << list;
    }
  }
}

// Letters of a text (code points that are not punctuation, digits or spaces).
std::size_t LetterCount(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = NextCodePoint(text, i);
    // The bool adds 0 or 1: "第1天" has 2 letters, although it is 7 bytes long.
    n += !IsPunctuationOrDigit(cp);
  }
  return n;
}

// Key by key: a long text written the same way in two languages is a copy
// that was never translated. Names and numbers may be shared.
TEST(TextTable, NoTwoLanguagesShareALongText) {
  // "Day 1" has 3 letters and is passed over, while "Claim" has 5 and may stand in one language
  // only.
  constexpr std::size_t kLong = 4;  // letters; shorter texts may coincide
  const json table = LoadTable();
  const json* english = Column(table, "English");
  ASSERT_NE(english, nullptr);
  for (const auto& [key, unused] : english->items()) {
    // Made anew for each key, so equal texts under different keys do not clash.
    std::map<std::string, std::string> firstLanguageOf;
    for (const char* language : kLanguages) {
      const json* column = Column(table, language);
      ASSERT_NE(column, nullptr) << language;
      if (!column->contains(key) || !(*column)[key].is_string()) continue;
      const std::string text = (*column)[key].get<std::string>();
      if (MayBeShared(text) || LetterCount(text) < kLong) continue;
      // emplace keeps an entry that is already there, so on a clash "it" still names the language
      // that had the text first.
      const auto [it, fresh] = firstLanguageOf.emplace(text, language);
      EXPECT_TRUE(fresh) << key << ": " << it->second << " and " << language << " both say \"" << text << "\"";
    }
  }
}

// Each language names itself in its own words on the settings page.
TEST(TextTable, EachLanguageNamesItselfInItsOwnWords) {
  const struct {
    const char* language;
    const char* ownName;
  } names[] = {{"English", "English"},     {"German", "Deutsch"},          {"French", "Français"},
               {"Dutch", "Nederlands"},    {"Spanish", "Español"},         {"Portuguese", "Português"},
               {"Italian", "Italiano"},    {"Russian", "Русский"},         {"ChineseSimplified", "简体中文"},
               {"ChineseTraditional", "繁體中文"}, {"Korean", "한국어"}};
  const json table = LoadTable();
  for (const auto& n : names) {
    const json* column = Column(table, n.language);
    ASSERT_NE(column, nullptr) << n.language;
    // This "Language" is a text key inside the column, not the table's top member. A missing key
    // yields "" and fails the comparison instead of throwing.
    EXPECT_EQ(column->value("Language", ""), n.ownName) << n.language;
  }
}

// Tests the rule on fixed texts without loading the table. Only the full name is removed, so
// "Stars 2" keeps its letters, and "Band Stars rocks" fails on what is left after the cut.
TEST(TextTable, SharedTextRuleAllowsOnlyNumeralsPunctuationAndTheGameName) {
  const struct {
    const char* text;
    bool mayBeShared;
  } cases[] = {
      {"100", true},         {"1 / 7 !", true},    {"Band Stars", true}, {"¡¿…！？", true},
      {"Band Stars!", true}, {"Claim", false},   {"Day 1", false},     {"第1天", false},
      {"Русский", false},    {"Band", false},    {"Stars 2", false},   {"Band Stars rocks", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MayBeShared(c.text), c.mayBeShared) << c.text;
}

}  // namespace
