// Shell: what the game asks of the desktop around it.
//   OpenAddress   hands a web, mail or store address to the desktop's handler
//                 (xdg-open, started with an argument list, never through a
//                 shell); while recording is on (tests, play scripts) the
//                 address is only remembered.
//   SystemLocale  the raw desktop locale ("fr_FR.UTF-8"); turning it into one
//                 of the game's languages is the game's business.
// Needs: POSIX (posix_spawnp), xdg-open on PATH for real opening.
// Limits: opening is fire-and-forget: whether a browser really appeared is
// not known. Recording is process-wide; call from the main thread.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

/// Why an address was not handed on.
enum class OpenResult {
  Opened,     ///< given to the desktop handler
  Recorded,   ///< recording is on: remembered, not opened
  Refused,    ///< not an address we open (scheme, characters, length)
  Failed,     ///< the handler could not be started
};

/// Opens `url` with the desktop's handler (or records it); refusals and
/// failures are logged with the scheme and host only.
OpenResult OpenAddress(std::string_view url);
/// True for the addresses OpenAddress hands on: http, https, mailto and
/// market (store page) schemes, printable ASCII without spaces, at most
/// 2048 bytes, something after the scheme.
bool IsOpenableAddress(std::string_view url);
/// "scheme://host" of an address for log lines (no path, query or user
/// info, which may hold identifiers); "mailto:" alone for mail.
std::string AddressForLog(std::string_view url);

/// Recording on: OpenAddress remembers addresses instead of opening them.
/// On by default when BANDSTARS_TEST is set (tests never start a browser).
void SetRecordAddresses(bool on);
bool RecordingAddresses();
/// Addresses recorded since start (or the last clear), oldest first.
std::vector<std::string> OpenedAddresses();
void ClearOpenedAddresses();

/// The desktop locale from LC_ALL, then LC_MESSAGES, then LANG: the first
/// one set to something other than the plain "C"/"POSIX" locale; "" when none.
std::string SystemLocale();
/// The same, reading the variables through `lookup` (null for unset).
std::string SystemLocale(const std::function<const char*(const char*)>& lookup);

}  // namespace bs
