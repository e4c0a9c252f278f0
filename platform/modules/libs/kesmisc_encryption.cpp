// DES_ENCRYPTION: a 16-byte text under a key of three 8-byte parts, triple DES (DES-EDE3) in CBC mode
// with a zero starting vector and no padding, so that 16 bytes always give 16 bytes, both ways.
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "platform/modules/libs/kesmisc.h"

namespace mods {

namespace {

constexpr std::size_t kDesKeyPart = 8;

// The first `n` bytes of a text, blank-padded to `n`.
void copyPadded(unsigned char* out, std::size_t n, std::string_view text) {
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(i < text.size() ? text[i] : ' ');
}

}  // namespace

std::string DES_ENCRYPTION(std::string_view text, std::string_view key1, std::string_view key2, std::string_view key3,
                           int mode) {
  if (mode != 0 && mode != 1) throw std::invalid_argument("DES_ENCRYPTION: mode " + std::to_string(mode) + " is neither 1 nor 0");
  std::array<unsigned char, 3 * kDesKeyPart> key{};
  copyPadded(key.data(), kDesKeyPart, key1);
  copyPadded(key.data() + kDesKeyPart, kDesKeyPart, key2);
  copyPadded(key.data() + 2 * kDesKeyPart, kDesKeyPart, key3);
  std::array<unsigned char, kDesBlockText> in{}, out{};
  copyPadded(in.data(), in.size(), text);
  const std::array<unsigned char, kDesKeyPart> iv{};
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int written = 0, last = 0;
  const bool done = ctx && EVP_CipherInit_ex(ctx.get(), EVP_des_ede3_cbc(), nullptr, key.data(), iv.data(), mode) == 1 &&
                    EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1 &&
                    EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) == 1 &&
                    EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) == 1 &&
                    static_cast<std::size_t>(written + last) == out.size();
  OPENSSL_cleanse(key.data(), key.size());
  OPENSSL_cleanse(in.data(), in.size());
  if (!done) {
    OPENSSL_cleanse(out.data(), out.size());
    throw std::runtime_error("DES_ENCRYPTION: the cipher could not be run");
  }
  std::string result(reinterpret_cast<const char*>(out.data()), out.size());
  OPENSSL_cleanse(out.data(), out.size());
  return result;
}

}  // namespace mods
