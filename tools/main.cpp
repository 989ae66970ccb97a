// bandstars-content: the content tool.
//   build --content DIR --out DIR   catalogue, bundles and built-in resources
//   scramble TEXT / unscramble TEXT print the catalogue form / the clear form
//   sheet FAMILY out.png [--content DIR]  contact sheet of an art family
#include <cstring>
#include <iostream>
#include <string>

#include "core/txt_encryption.h"
#include "tools/content/build.h"

namespace {

int Usage() {
  std::cerr << "usage:\n"
               "  bandstars-content build --content DIR --out DIR\n"
               "  bandstars-content scramble TEXT\n"
               "  bandstars-content unscramble TEXT\n"
               "  bandstars-content sheet FAMILY out.png [--content DIR]\n";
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
  if (cmd == "scramble" && npos == 1) {
    std::cout << bs::TxtEncryption::Instance().Encrypt(positional[0]) << "\n";
    return 0;
  }
  if (cmd == "unscramble" && npos == 1) {
    std::cout << bs::TxtEncryption::Instance().Decrypt(positional[0]) << "\n";
    return 0;
  }
  if (cmd == "build" && npos == 0 && !out.empty()) return bs::content::BuildAll(content, out) ? 0 : 1;
  if (cmd == "sheet" && npos == 2) return bs::content::WriteSheet(content, positional[0], positional[1]) ? 0 : 1;
  return Usage();
}
