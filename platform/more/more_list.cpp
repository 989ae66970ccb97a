/*
 * Turns JSON text into a vector of entries and picks description, label and font by language.
 * ParseMoreList trims, parses and checks entry by entry, and the first mismatch refuses the whole
 * list with a reason.
 */
#include "platform/more/more_list.h"

#include <nlohmann/json.hpp>

namespace bs {
namespace {

bool IsChinese(std::string_view language) {
  return language == "ChineseSimplified" || language == "ChineseTraditional";
}

std::string_view TrimmedView(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  // The result points into the caller's text and must not outlive it. For " [] " first is 1 and
  // last is 2, so the length is 2.
  return s.substr(first, last - first + 1);
}

}  // namespace

bool IsPlainMoreId(std::string_view id) {
  if (id.empty() || id.size() > 64 || id == "." || id == "..") return false;
  // Read as unsigned, bytes of non-ASCII text are above 127 and match no range, so they are
  // refused.
  for (unsigned char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::vector<MoreEntry>> ParseMoreList(std::string_view text, std::string* why) {
  auto refuse = [why](std::string reason) -> std::optional<std::vector<MoreEntry>> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  const std::string_view body = TrimmedView(text);
  if (body.empty() || (body.front() != '[' && body.front() != '{')) return refuse("not JSON");
  // The last argument turns exceptions off; bad input comes back as a discarded value, tested
  // next.
  const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded()) return refuse("malformed JSON");
  if (!j.is_array()) return refuse("not a JSON array");
  std::vector<MoreEntry> out;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const auto& e = j[i];
    const std::string where = "entry " + std::to_string(i);
    if (!e.is_object()) return refuse(where + " is not an object");
    MoreEntry m;
    // The pointers lead into m, so the loop fills it directly; m may be moved away only
    // afterwards.
    const std::pair<const char*, std::string*> fields[] = {
        {"Version", &m.version},         {"mainID", &m.mainID},           {"ChineseInfo", &m.chineseInfo},
        {"EnglishInfo", &m.englishInfo}, {"DownLoadPath", &m.downLoadPath},
    };
    for (const auto& [key, into] : fields) {
      const auto it = e.find(key);
      // An absent or null field stays empty. For mainID that still refuses the list, because an
      // empty id is not plain.
      if (it == e.end() || it->is_null()) continue;
      if (!it->is_string()) return refuse(where + ": \"" + key + "\" is not a text");
      *into = it->get<std::string>();
    }
    if (!IsPlainMoreId(m.mainID)) return refuse(where + ": mainID '" + m.mainID + "' is not a plain name");
    out.push_back(std::move(m));
  }
  return out;
}

const std::string& MoreInfoText(const MoreEntry& e, std::string_view language) {
  return IsChinese(language) ? e.chineseInfo : e.englishInfo;
}

std::string MoreDownloadLabel(std::string_view language) { return IsChinese(language) ? "下载" : "Download"; }

std::string MoreFontName(std::string_view language) {
  return IsChinese(language) ? "Font/ChineseSimplified" : "Font/English";
}

}  // namespace bs
