/*
 * Turns play-script text into commands, one per line: the first word is the name, the rest are its
 * arguments. ParseScript cuts the lines and SplitLine breaks each into words. The first mistake
 * ends parsing but keeps the commands before it, so callers must check error before running them.
 */
#include "app/script.h"

#include <fstream>
#include <sstream>

namespace bs::app {

namespace {

// Counting the carriage return as space lets files with Windows line endings parse alike.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

/// Splits one line into words; false with `why` set on a quoting mistake.
bool SplitLine(std::string_view s, std::vector<std::string>& words, std::string& why) {
  std::size_t i = 0;
  while (true) {
    while (i < s.size() && IsSpace(s[i])) ++i;
    // A # starts a comment only where a word could begin; a#b stays one word.
    if (i >= s.size() || s[i] == '#') return true;
    std::string word;
    if (s[i] == '"') {
      ++i;
      bool closed = false;
      while (i < s.size()) {
        const char c = s[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < s.size() && (s[i] == '"' || s[i] == '\\')) {
          word += s[i++];
          continue;
        }
        word += c;
      }
      if (!closed) {
        why = "unterminated quote";
        return false;
      }
      if (i < s.size() && !IsSpace(s[i]) && s[i] != '#') {
        why = "a closing quote must end the word";
        return false;
      }
    } else {
      while (i < s.size() && !IsSpace(s[i])) {
        if (s[i] == '"') {
          why = "a quote inside a word (quote the whole word)";
          return false;
        }
        word += s[i++];
      }
    }
    // A quoted "" arrives here as an empty word, so empty arguments are possible.
    words.push_back(std::move(word));
  }
}

}  // namespace

ParsedScript ParseScript(std::string_view text) {
  ParsedScript out;
  // A byte-order mark from an editor is not part of the first command.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int line = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t nl = text.find('\n', pos);
    const std::string_view s = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // Blank and comment lines count too, so reported numbers match the file.
    ++line;
    std::vector<std::string> words;
    std::string why;
    if (!SplitLine(s, words, why)) {
      out.error = ScriptError{line, why};
      return out;
    }
    if (!words.empty()) {
      ScriptCommand c;
      c.line = line;
      c.name = std::move(words.front());
      c.args.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
      out.commands.push_back(std::move(c));
    }
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return out;
}

ParsedScript ParseScriptFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ParsedScript out;
    out.error = ScriptError{0, "cannot read script " + path};
    return out;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ParseScript(ss.str());
}

std::string Describe(const ScriptError& e) {
  if (e.line <= 0) return e.message;
  return "line " + std::to_string(e.line) + ": " + e.message;
}

}  // namespace bs::app
