// The company's key file of the card processor's password, and the test that a password decrypted under it
// is the one stored.
#include "kesm2/setup/options/card_password_key.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>

#include "platform/kesdata/globals.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/code_page.h"

namespace kesm2 {

namespace {

constexpr std::size_t kKeyPart = 8;
constexpr std::size_t kKeyFileSize = 2 * kKeyPart + 1;  // parts two and three, then the filler

std::string systemText(int error) { return std::strerror(error); }

// Reads the whole key file; false with `error` set when it cannot be read or has another size.
bool readKeyFile(const std::string& path, std::string& bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    error = "cannot read the key file " + path + ": " + systemText(errno);
    return false;
  }
  std::array<char, kKeyFileSize + 1> buffer{};
  std::size_t got = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read the key file " + path + ": " + systemText(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
    if (got == buffer.size()) break;
  }
  ::close(fd);
  if (got != kKeyFileSize) {
    error = "the key file " + path + " is damaged (it should hold " + std::to_string(kKeyFileSize) + " bytes)";
    return false;
  }
  bytes.assign(buffer.data(), got);
  std::memset(buffer.data(), 0, buffer.size());
  return true;
}

// Makes the key file from random bytes, whole or not at all: a private temporary file in the folder is
// filled, flushed and linked to the name, so that of two processes making it at once one wins and the
// other reads the winner's. False with `error` set when it cannot be made.
bool makeKeyFile(const std::string& folder, const std::string& path, std::string& error) {
  std::array<char, kKeyFileSize> bytes{};
  for (std::size_t got = 0; got < bytes.size();) {
    const ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "no random bytes for the key file: " + systemText(errno);
      return false;
    }
    got += static_cast<std::size_t>(n);
  }
  std::string temp = folder + "/.CardPassword.XXXXXX";
  const int fd = ::mkstemp(temp.data());  // mode 0600: its owner only
  if (fd < 0) {
    error = "cannot make the key file in " + folder + ": " + systemText(errno);
    return false;
  }
  bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  const int writeError = errno;
  std::memset(bytes.data(), 0, bytes.size());
  written = ::close(fd) == 0 && written;
  if (!written) {
    error = "cannot write the key file in " + folder + ": " + systemText(writeError);
    ::unlink(temp.c_str());
    return false;
  }
  // link() never replaces: of two workstations making the key at once, the second finds the first's.
  const bool linked = ::link(temp.c_str(), path.c_str()) == 0;
  const int linkError = errno;
  ::unlink(temp.c_str());
  if (!linked && linkError != EEXIST) {
    error = "cannot make the key file " + path + ": " + systemText(linkError);
    return false;
  }
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);  // the name too survives a crash: a key lost would leave the stored password unreadable
    ::close(dir);
  }
  return true;
}

// The company's data folder: every workstation of the company reaches it.
std::string keyFolder(std::string& error) {
  const std::string folder = kesdata::DATAPATH.clip();
  if (folder.empty()) error = "no company is open, so there is no key file";
  return folder;
}

// Whether a decrypted block is a password as the window stores one: UTF-8 text without control
// characters, blank-padded to 16 bytes. The cipher has no check of its own (16 bytes in, 16 out, under
// any key), so this is how a block stored under another key is told apart: its bytes under this key are
// random, and 16 random bytes pass for text about once in a few million.
bool plausiblePassword(std::string_view block) {
  if (!rt::validUtf8(block)) return false;
  for (std::size_t i = 0; i < block.size(); ++i) {
    const auto c = static_cast<unsigned char>(block[i]);
    if (c < 0x20 || c == 0x7F) return false;
    if (c == 0xC2 && i + 1 < block.size() && static_cast<unsigned char>(block[i + 1]) < 0xA0) return false;  // C1
  }
  return true;
}

}  // namespace

CardPasswordKey cardPasswordKey() {
  CardPasswordKey key;
  const std::string folder = keyFolder(key.error);
  if (!key.ok()) return key;
  const std::string path = folder + "/" + std::string(kCardKeyFile);
  std::string bytes;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) && !makeKeyFile(folder, path, key.error)) return key;
  if (!readKeyFile(path, bytes, key.error)) return key;
  const char filler = bytes[2 * kKeyPart];
  key.part1 = (kesdata::GLO_SERIAL.clip() + std::string(kKeyPart, filler)).substr(0, kKeyPart);
  key.part2 = bytes.substr(0, kKeyPart);
  key.part3 = bytes.substr(kKeyPart, kKeyPart);
  std::fill(bytes.begin(), bytes.end(), '\0');
  return key;
}

namespace {

std::string convert(std::string_view text, int mode, std::string& error) {
  const CardPasswordKey key = cardPasswordKey();
  if (!key.ok()) {
    error = key.error;
    return {};
  }
  try {
    return mods::DES_ENCRYPTION(text, key.part1, key.part2, key.part3, mode);
  } catch (const std::exception& e) {
    error = e.what();
    return {};
  }
}

}  // namespace

std::string encryptCardPassword(std::string_view password, std::string& error) { return convert(password, 1, error); }

std::string decryptCardPassword(std::string_view cipher, std::string& error) {
  std::string why;
  std::string password = convert(cipher, 0, why);
  if (!why.empty()) {
    error = why;
    return {};
  }
  if (plausiblePassword(password)) return password;
  std::fill(password.begin(), password.end(), '\0');
  error = std::string(kForeignKeyText);
  return {};
}

}  // namespace kesm2
