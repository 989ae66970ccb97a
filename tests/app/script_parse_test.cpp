// Splitting play scripts into commands, and reading the program's flags.
#include <gtest/gtest.h>

#include "app/app_options.h"
#include "app/script.h"

namespace bs::app {
namespace {

using Words = std::vector<std::string>;

// Each row is compared as a full list of commands, so a stray, missing or misnumbered command
// fails it just as a wrong word does.
TEST(AppScript, LinesBecomeCommandsWithTheirLineNumbers) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<ScriptCommand> want;
  };
  const Case cases[] = {
      {"plain words", "tap Canvas/UI/PlayBtn\n", {{1, "tap", {"Canvas/UI/PlayBtn"}}}},
      {"blank and comment lines keep the numbering",
       "# intro\n\n   \nwait 1.5\n  # indented comment\ndrag Game/boy 10 -20 0.5",
       {{4, "wait", {"1.5"}}, {6, "drag", {"Game/boy", "10", "-20", "0.5"}}}},
      {"quoted words keep their spaces", "expect text Canvas/Count \"Two words\"",
       {{1, "expect", {"text", "Canvas/Count", "Two words"}}}},
      {"empty quotes are an empty word", "expect text Canvas/Info \"\"", {{1, "expect", {"text", "Canvas/Info", ""}}}},
      {"escaped quote and backslash", R"(type "say \"hi\" \\ bye")", {{1, "type", {R"(say "hi" \ bye)"}}}},
      {"other backslashes stay", R"(type "C:\new")", {{1, "type", {R"(C:\new)"}}}},
      {"comment after the words", "wait 2 # two seconds", {{1, "wait", {"2"}}}},
      {"hash inside quotes is text", "type \"No #1\"  # not this", {{1, "type", {"No #1"}}}},
      {"hash inside a word is text", "tap Canvas/Btn#2", {{1, "tap", {"Canvas/Btn#2"}}}},
      {"tabs and CRLF", "tap-at\t10\t20\r\nquit\r\n", {{1, "tap-at", {"10", "20"}}, {2, "quit", {}}}},
      {"byte-order mark", "\xEF\xBB\xBFquit", {{1, "quit", {}}}},
      {"UTF-8 words", "type \"Звёзды 明星\"", {{1, "type", {"Звёзды 明星"}}}},
      {"nothing at all", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ParsedScript p = ParseScript(c.text);
    // The streamed Describe runs only when the expectation fails, which is when p.error holds
    // something to dereference.
    EXPECT_FALSE(p.error) << Describe(*p.error);
    EXPECT_EQ(p.commands, c.want);
  }
}

TEST(AppScript, QuotingMistakesNameTheirLine) {
  struct Case {
    std::string text;
    ScriptError want;
  };
  const Case cases[] = {
      {"wait 1\ntype \"open", {2, "unterminated quote"}},
      {"wait 1\n\nexpect text A \"b\"c", {3, "a closing quote must end the word"}},
      {"tap Can\"vas", {1, "a quote inside a word (quote the whole word)"}},
  };
  for (const Case& c : cases) {
    const ParsedScript p = ParseScript(c.text);
    // ASSERT rather than EXPECT, because the next line dereferences the error.
    ASSERT_TRUE(p.error) << c.text;
    EXPECT_EQ(*p.error, c.want) << c.text;
  }
  EXPECT_EQ(Describe(ScriptError{7, "x"}), "line 7: x");
}

TEST(AppScript, MissingFileIsAnErrorWithoutALine) {
  const ParsedScript p = ParseScriptFile("/nonexistent/dir/x.play");
  ASSERT_TRUE(p.error);
  // Lines count from 1, so 0 can stand for "no line".
  EXPECT_EQ(p.error->line, 0);
  EXPECT_NE(p.error->message.find("/nonexistent/dir/x.play"), std::string::npos);
}

TEST(AppOptions, FlagsAreRead) {
  // Values are given both as the next argument and after an equals sign; both forms must work in
  // one command line.
  const ParsedArgs a = ParseArgs({"--headless", "--data-dir", "/tmp/d", "--seed", "42", "--now",
                                  "2026/01/01 12:00:00", "--lang=French", "--script", "s.play"});
  ASSERT_EQ(a.error, "");
  EXPECT_TRUE(a.options.headless);
  EXPECT_EQ(a.options.dataDir, "/tmp/d");
  EXPECT_EQ(a.options.seed, 42u);
  // The extra parentheses keep the preprocessor from splitting the braced date at its commas.
  EXPECT_EQ(a.options.now, (DateTime{2026, 1, 1, 12, 0, 0}));
  EXPECT_EQ(a.options.lang, "French");
  EXPECT_EQ(a.options.script, "s.play");

  const ParsedArgs none = ParseArgs({});
  EXPECT_EQ(none.error, "");
  EXPECT_FALSE(none.options.headless);
  EXPECT_FALSE(none.options.seed);
  EXPECT_FALSE(none.options.now);
  EXPECT_TRUE(ParseArgs({"--help"}).help);
}

TEST(AppOptions, BadFlagsSayWhatIsWrong) {
  struct Case {
    Words args;
    const char* error;
  };
  // Well-formed but impossible values are refused too: 30 February has the right shape but is no
  // day, and the long run of nines does not fit in 64 bits.
  const Case cases[] = {
      {{"--fast"}, "unknown flag --fast"},
      {{"-x"}, "unknown flag -x"},
      {{"script.play"}, "unexpected argument \"script.play\""},
      {{"--script"}, "--script needs a value"},
      {{"--data-dir="}, "--data-dir needs a value"},
      {{"--seed", "-3"}, "--seed wants a non-negative integer"},
      {{"--seed", "12abc"}, "--seed wants a non-negative integer"},
      {{"--seed", "99999999999999999999999"}, "--seed wants a non-negative integer"},
      {{"--now", "2026/02/30 12:00:00"}, "--now wants \"yyyy/MM/dd HH:mm:ss\""},
      {{"--now", "tomorrow"}, "--now wants"},
      {{"--headless=yes"}, "--headless takes no value"},
  };
  for (const Case& c : cases) {
    const ParsedArgs a = ParseArgs(c.args);
    // A substring is enough, so a row may give just the start of the message. The failure text
    // reads args[0], so a row needs at least one argument.
    EXPECT_NE(a.error.find(c.error), std::string::npos) << c.args[0] << ": " << a.error;
  }
  EXPECT_NE(Usage().find("--script FILE"), std::string::npos);
}

}  // namespace
}  // namespace bs::app
