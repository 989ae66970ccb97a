/*
 * Scrambles text with DES in CBC mode and writes it as Base64, and reverses that. Encrypt goes
 * from UTF-8 through UTF-16LE, padding and cipher to Base64; Decrypt takes the same steps
 * backwards and checks each one. Both return their input unchanged when the key is unusable or a
 * step fails, so callers get no error signal. BundlePrefixLength predicts a length from the same
 * arithmetic without running the cipher.
 */
#include "core/txt_encryption.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <cstdint>
#include <cstring>
#include <vector>

#ifndef BANDSTARS_SCRAMBLE_KEY
#error "BANDSTARS_SCRAMBLE_KEY must come from the build (CMake cache variable)"
#endif

namespace bs {
namespace {

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

// Nettle's decoder skips whitespace and accepts some sloppy input; the catalogue
// relies on "not Base64 means clear text", so we check the canonical form first.
bool IsCanonicalBase64(std::string_view s) {
  // Up to two '=' may stand at the end. In "ab=c" the '=' is counted as padding, but the loop
  // still reaches it and rejects the text.
  if (s.empty() || s.size() % 4 != 0) return false;
  std::size_t pad = 0;
  if (s.back() == '=') ++pad;
  if (s.size() >= 2 && s[s.size() - 2] == '=') ++pad;
  for (std::size_t i = 0; i < s.size() - pad; ++i)
    if (!IsBase64Char(s[i])) return false;
  return true;
}

// Each continuation byte carries six bits: U+00E9 becomes C3 A9. The caller must pass a valid code
// point, as nothing is checked here.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Strict UTF-8 decoder: rejects overlong forms, surrogates and values past U+10FFFF.
template <typename Fn>
bool ForEachCodePoint(std::string_view s, Fn&& fn) {
  // fn has already run for the code points before a bad byte, so callers must drop their partial
  // result when this returns false.
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::uint32_t cp;
    std::size_t n;
    if (b0 < 0x80) { cp = b0; n = 1; }
    else if ((b0 & 0xE0) == 0xC0) { cp = b0 & 0x1F; n = 2; }
    else if ((b0 & 0xF0) == 0xE0) { cp = b0 & 0x0F; n = 3; }
    else if ((b0 & 0xF8) == 0xF0) { cp = b0 & 0x07; n = 4; }
    else return false;
    if (i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest value allowed for each sequence length; C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    static constexpr std::uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    fn(cp);
    i += n;
  }
  return true;
}

}  // namespace

std::optional<std::string> Utf8ToUtf16Le(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() * 2);
  auto put = [&out](std::uint32_t u) {
    out += char(u & 0xFF);
    out += char(u >> 8);
  };
  const bool ok = ForEachCodePoint(utf8, [&](std::uint32_t cp) {
    if (cp < 0x10000) {
      put(cp);
    } else {
      // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits give D83D and lower
      // ten bits DE00.
      cp -= 0x10000;
      put(0xD800 | (cp >> 10));
      put(0xDC00 | (cp & 0x3FF));
    }
  });
  if (!ok) return std::nullopt;
  return out;
}

std::optional<std::string> Utf16LeToUtf8(std::string_view b) {
  if (b.size() % 2 != 0) return std::nullopt;
  std::string out;
  auto unit = [&b](std::size_t i) {
    return std::uint32_t(static_cast<unsigned char>(b[i])) |
           (std::uint32_t(static_cast<unsigned char>(b[i + 1])) << 8);
  };
  for (std::size_t i = 0; i < b.size(); i += 2) {
    std::uint32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF) {
      // Both bytes of the low surrogate must be present before unit(i + 2) reads them.
      if (i + 3 >= b.size()) return std::nullopt;
      const std::uint32_t lo = unit(i + 2);
      if (lo < 0xDC00 || lo > 0xDFFF) return std::nullopt;
      u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
      i += 2;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      return std::nullopt;
    }
    AppendUtf8(out, u);
  }
  return out;
}

std::optional<std::size_t> Utf16Length(std::string_view utf8) {
  std::size_t n = 0;
  if (!ForEachCodePoint(utf8, [&n](std::uint32_t cp) { n += cp >= 0x10000 ? 2 : 1; }))
    return std::nullopt;
  return n;
}

TxtEncryption& TxtEncryption::Instance() {
  static TxtEncryption instance{BANDSTARS_SCRAMBLE_KEY};
  return instance;
}

TxtEncryption::TxtEncryption(std::string_view key) : key_(key) {
  const auto bytes = Utf8ToUtf16Le(key);
  // The key must fill keyBytes_ exactly once converted to UTF-16LE; otherwise the constructor
  // leaves before testing it.
  if (!bytes || bytes->size() != sizeof keyBytes_) return;
  std::memcpy(keyBytes_, bytes->data(), sizeof keyBytes_);
  des_ctx probe;
  // Nettle refuses weak keys; such a key scrambles nothing rather than badly.
  usable_ = des_set_key(&probe, keyBytes_) == 1;
}

std::string TxtEncryption::Encrypt(std::string_view text) const {
  if (!usable_) return std::string(text);
  const auto plain = Utf8ToUtf16Le(text);
  if (!plain) return std::string(text);

  std::vector<std::uint8_t> buf(plain->begin(), plain->end());
  // The padding is 1 to 8 bytes, each holding the count, and is added even to full blocks so that
  // Decrypt can always read a count from the last byte. Four ASCII letters make 8 bytes, get 8
  // more, and end as 24 Base64 characters.
  const std::size_t pad = DES_BLOCK_SIZE - buf.size() % DES_BLOCK_SIZE;
  buf.insert(buf.end(), pad, static_cast<std::uint8_t>(pad));

  des_ctx ctx;
  des_set_key(&ctx, keyBytes_);
  // cbc_encrypt overwrites the IV as it runs, so each call works on its own copy. Decrypt must
  // start from the same bytes or its first block comes out wrong.
  std::uint8_t iv[DES_BLOCK_SIZE];
  std::memcpy(iv, keyBytes_, sizeof iv);
  cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE, iv,
              buf.size(), buf.data(), buf.data());

  std::string out(BASE64_ENCODE_RAW_LENGTH(buf.size()), '\0');
  base64_encode_raw(out.data(), buf.size(), buf.data());
  return out;
}

std::string TxtEncryption::Decrypt(std::string_view text) const {
  if (!usable_ || !IsCanonicalBase64(text)) return std::string(text);

  std::vector<std::uint8_t> buf(BASE64_DECODE_LENGTH(text.size()));
  base64_decode_ctx b64;
  base64_decode_init(&b64);
  std::size_t len = buf.size();
  if (!base64_decode_update(&b64, &len, buf.data(), text.size(), text.data()) ||
      !base64_decode_final(&b64))
    return std::string(text);
  buf.resize(len);
  // Clear text can look like Base64: "Play" decodes to 3 bytes, is no whole block, and comes back
  // as it was. The empty test also protects buf.back() below.
  if (buf.empty() || buf.size() % DES_BLOCK_SIZE != 0) return std::string(text);

  des_ctx ctx;
  des_set_key(&ctx, keyBytes_);
  std::uint8_t iv[DES_BLOCK_SIZE];
  std::memcpy(iv, keyBytes_, sizeof iv);
  cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE, iv,
              buf.size(), buf.data(), buf.data());

  const std::size_t pad = buf.back();
  // A count outside 1 to 8, or padding bytes that differ from it, means the input was not made by
  // Encrypt with this key, so it is returned untouched.
  if (pad == 0 || pad > DES_BLOCK_SIZE) return std::string(text);
  for (std::size_t i = buf.size() - pad; i < buf.size(); ++i)
    if (buf[i] != pad) return std::string(text);
  buf.resize(buf.size() - pad);

  // Encrypted empty text is all padding, so buf is empty here and the result is an empty string,
  // not the input.
  const auto clear =
      Utf16LeToUtf8(std::string_view(reinterpret_cast<const char*>(buf.data()), buf.size()));
  return clear ? *clear : std::string(text);
}

// A name that is not valid UTF-8 is measured by its bytes instead of its UTF-16 units.
std::size_t BundlePrefixLength(std::string_view fileName) {
  // Ciphertext is 8 * (units / 4 + 1) bytes for `units` UTF-16 code units;
  // computed here so the length never depends on whether the key is usable.
  const std::size_t units = Utf16Length(fileName).value_or(fileName.size());
  // For 4 units the cipher takes 8 * (1 + 1) = 16 bytes, Base64 makes that 24 characters, and
  // adding the units gives 28. This must stay in step with the padding in Encrypt.
  const std::size_t cipher = 8 * (units / 4 + 1);
  return 4 * ((cipher + 2) / 3) + units;
}

}  // namespace bs
