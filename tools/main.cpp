// bandstars-content: the content tool.
//   build --content DIR --out DIR   catalogue, bundles and built-in resources
//   scramble TEXT / unscramble TEXT print the catalogue form / the clear form
//   sheet FAMILY out.png [--content DIR]  contact sheet of an art family
//   families [--content DIR]        the families `sheet` knows
//   compose NAME [--content DIR]    a template ("common/boy") as bundles carry it
//   check [CONTENT_DIR]             every problem of a content folder; status 1 when any
#include <cstring>
#include <iostream>
#include <string>

#include "core/txt_encryption.h"
#include "tools/check/content_check.h"
#include "tools/content/build.h"

namespace {

int Usage() {
  std::cerr << "usage:\n"
               "  bandstars-content build --content DIR --out DIR\n"
               "  bandstars-content scramble TEXT\n"
               "  bandstars-content unscramble TEXT\n"
               "  bandstars-content sheet FAMILY out.png [--content DIR]\n"
               "  bandstars-content families [--content DIR]\n"
               "  bandstars-content compose NAME [--content DIR]\n"
               "  bandstars-content check [CONTENT_DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string cmd = argv[1];
  std::string content = BS_DEFAULT_CONTENT_DIR, out;
  std::string positional[2];
  int npos = 0;
  for (int i = 2; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--content") && i + 1 < argc) content = argv[++i];
    else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
    else if (npos < 2) positional[npos++] = argv[i];
    else return Usage();
  }
  const auto& enc = bs::TxtEncryption::Instance();
  if (cmd == "scramble" && npos == 1) {
    // Encrypt hands back its input when it cannot scramble; say so rather
    // than print clear text as if it were the catalogue form.
    if (!enc.usable()) {
      std::cerr << "bandstars-content: the build's scramble key is not usable\n";
      return 1;
    }
    if (!bs::Utf8ToUtf16Le(positional[0])) {
      std::cerr << "bandstars-content: the text is not valid UTF-8\n";
      return 1;
    }
    std::cout << enc.Encrypt(positional[0]) << "\n";
    return 0;
  }
  if (cmd == "unscramble" && npos == 1) {
    // Like the game, a text that does not unscramble comes back unchanged;
    // the exit status tells a script which case it got.
    const std::string clear = enc.Decrypt(positional[0]);
    std::cout << clear << "\n";
    if (clear == positional[0]) {
      std::cerr << "bandstars-content: not a scrambled text; shown unchanged\n";
      return 1;
    }
    return 0;
  }
  if (cmd == "families" && npos == 0) {
    for (const auto& f : bs::content::ListFamilies(content)) std::cout << f << "\n";
    return 0;
  }
  if (cmd == "check" && npos <= 1) {
    const auto problems = bs::content::CheckContent(npos == 1 ? positional[0] : content);
    for (const auto& p : problems) std::cerr << "bandstars-content: " << p.Line() << "\n";
    if (!problems.empty()) std::cerr << "bandstars-content: " << problems.size() << " problem(s) in the content\n";
    return problems.empty() ? 0 : 1;
  }
  if (cmd == "compose" && npos == 1) return bs::content::PrintComposed(content, positional[0]) ? 0 : 1;
  if (cmd == "build" && npos == 0 && !out.empty()) return bs::content::BuildAll(content, out) ? 0 : 1;
  if (cmd == "sheet" && npos == 2) return bs::content::WriteSheet(content, positional[0], positional[1]) ? 0 : 1;
  return Usage();
}
