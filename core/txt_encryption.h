// TxtEncryption: the scrambler of the names in the scene catalogue.
//
// Standard DES in CBC mode with PKCS#7 padding over the UTF-16LE bytes of the
// text, written as Base64. The 4-character key is a build setting
// (BANDSTARS_SCRAMBLE_KEY); its UTF-16LE bytes are both key and IV. The same
// routine fixes the length of the prefix every bundle file carries.
// Needs: Nettle. Limits: any failure (bad Base64, padding, length or UTF)
// returns the input unchanged, so callers never see an error.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bs {

class TxtEncryption {
 public:
  /// The one scrambler, keyed with the build's key.
  static TxtEncryption& Instance();

  /// A scrambler with a key of exactly 4 characters (tests); an unusable key
  /// leaves every text unchanged.
  explicit TxtEncryption(std::string_view key);

  /// The scrambled form of `text` (UTF-8 in, Base64 out); `text` itself on failure.
  std::string Encrypt(std::string_view text) const;
  /// The clear form of a scrambled `text`; `text` itself on any failure.
  std::string Decrypt(std::string_view text) const;

  /// The key text this scrambler was built with.
  const std::string& encryptKey() const { return key_; }
  /// True when the key gave a usable DES key.
  bool usable() const { return usable_; }

 private:
  std::string key_;
  unsigned char keyBytes_[8] = {};
  bool usable_ = false;
};

/// UTF-16LE bytes of UTF-8 text; nothing for malformed UTF-8.
std::optional<std::string> Utf8ToUtf16Le(std::string_view utf8);
/// UTF-8 of UTF-16LE bytes; nothing for an odd length or a broken surrogate pair.
std::optional<std::string> Utf16LeToUtf8(std::string_view utf16le);
/// Number of UTF-16 code units of UTF-8 text (its "characters"); nothing when malformed.
std::optional<std::size_t> Utf16Length(std::string_view utf8);

/// Bytes before the bundle proper in a bundle file named `fileName` (no folder):
/// length of Encrypt(fileName) plus the name's character count. Depends only on
/// the name's length, not on the key.
std::size_t BundlePrefixLength(std::string_view fileName);

}  // namespace bs
