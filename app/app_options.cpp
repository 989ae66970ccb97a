/*
 * Turns the command line into AppOptions, left to right, stopping at the first mistake. Errors are
 * returned as text, not printed, and options read before the mistake stay filled in, so callers
 * must check error first. A help flag does not end the reading: a wrong flag after it is still an
 * error.
 */
#include "app/app_options.h"

#include <charconv>

namespace bs::app {

namespace {

bool ParseSeed(const std::string& s, std::uint64_t& out) {
  if (s.empty() || s[0] == '-' || s[0] == '+') return false;
  // The whole text must be digits that fit 64 bits: "12x" stops early and fails the end check, and
  // a larger number fails through ec.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::string Usage() {
  return "usage: bandstars [--headless] [--data-dir DIR] [--seed N]\n"
         "                 [--now \"yyyy/MM/dd HH:mm:ss\"] [--lang NAME] [--script FILE]\n"
         "  --headless      no visible window, silent audio\n"
         "  --data-dir DIR  keep saves, preferences, cache and pictures under DIR\n"
         "  --seed N        seed of the random draws (a non-negative integer)\n"
         "  --now TIME      start the wall clock at TIME\n"
         "  --lang NAME     start in this language (e.g. English, French)\n"
         "  --script FILE   run a play script; exit 0 when every check held,\n"
         "                  1 when one failed, 2 for a script error\n";
}

ParsedArgs ParseArgs(const std::vector<std::string>& args) {
  ParsedArgs out;
  AppOptions& o = out.options;
  auto fail = [&out](std::string why) {
    out.error = std::move(why);
    return out;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::optional<std::string> inlineValue;
    if (flag.rfind("--", 0) == 0) {
      // Splits at the first equals sign only, so --data-dir=a=b gives the value "a=b".
      if (const auto eq = flag.find('='); eq != std::string::npos) {
        inlineValue = flag.substr(eq + 1);
        flag.resize(eq);
      }
    }
    if (flag == "--help" || flag == "-h") {
      out.help = true;
      continue;
    }
    if (flag == "--headless") {
      if (inlineValue) return fail("--headless takes no value");
      o.headless = true;
      continue;
    }
    const bool takesValue = flag == "--data-dir" || flag == "--seed" || flag == "--now" ||
                            flag == "--lang" || flag == "--script";
    if (!takesValue) {
      if (flag.rfind("-", 0) == 0) return fail("unknown flag " + flag);
      return fail("unexpected argument \"" + flag + "\"");
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else {
      if (i + 1 >= args.size()) return fail(flag + " needs a value");
      // The next argument is taken whatever it looks like, so "--seed -5" reaches ParseSeed and
      // gets the message about integers.
      value = args[++i];
    }
    // Catches both "--seed=" and an empty separate argument.
    if (value.empty()) return fail(flag + " needs a value");
    if (flag == "--data-dir") {
      o.dataDir = value;
    } else if (flag == "--seed") {
      std::uint64_t seed = 0;
      if (!ParseSeed(value, seed)) return fail("--seed wants a non-negative integer, not \"" + value + "\"");
      o.seed = seed;
    } else if (flag == "--now") {
      auto t = DateTime::Parse(value);
      if (!t) return fail("--now wants \"yyyy/MM/dd HH:mm:ss\", not \"" + value + "\"");
      o.now = *t;
    } else if (flag == "--lang") {
      o.lang = value;
    } else {
      // Only --script is left here, since takesValue let just five flags through.
      o.script = value;
    }
  }
  return out;
}

}  // namespace bs::app
