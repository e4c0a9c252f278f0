// The company's key file of the card processor's password, and the test that a password decrypted under it
// is the one stored.
#include "kesm2/setup/options/card_password_key.h"
#include "kesm2/setup/options/card_password_key_seam.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>

#include "platform/kesdata/globals.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace kesm2 {

namespace {

constexpr std::size_t kKeyPart = 8;
constexpr std::size_t kKeyFileSize = 2 * kKeyPart + 1;  // parts two and three, then the filler
// What a key file may have beside its owner's read and write: the data folder's group may read it.
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
constexpr mode_t kOwnerAndGroup = S_IRUSR | S_IWUSR | S_IRGRP;
// Bits a key file never keeps: set-id and sticky, the group's write and execute, anything for others.
constexpr mode_t kNeverKept = S_ISUID | S_ISGID | S_ISVTX | S_IWGRP | S_IXGRP | S_IRWXO;

KeyGroupChange groupChange = nullptr;  // nullptr: fchown

int changeGroup(int fd, gid_t group) {
  return groupChange ? groupChange(fd, group) : ::fchown(fd, static_cast<uid_t>(-1), group);
}

// Closes a descriptor when it goes.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// The data folder's group; nullopt when the folder cannot be looked at.
std::optional<gid_t> folderGroup(const std::string& folder) {
  struct stat dir{};
  if (::stat(folder.c_str(), &dir) != 0) return std::nullopt;
  return dir.st_gid;
}

// Who besides its owner and the data folder's group can reach a key file of this mode and group, as the
// word says it ("read by ..."); blank when nobody can.
std::string reachedBeyond(const struct stat& st, std::optional<gid_t> group) {
  if ((st.st_mode & S_IRWXO) != 0) return "read by every user of this computer";
  const bool foreignGroup = (st.st_mode & S_IRWXG) != 0 && (!group || st.st_gid != *group);
  if ((st.st_mode & kNeverKept) != 0 || foreignGroup) return "read or changed by users outside the data folder's group";
  return "";
}

// Gives an open key file its owner's and the data folder's group's reading only, on the descriptor: first
// its owner's alone, then the folder's group and mode 0640; a file that cannot have that group stays at
// 0600. Never group write, a foreign group or set-id bits, not even between the steps. The mode it ends
// with; 0 when even its owner's alone could not be set.
mode_t keepToOwnerAndFolderGroup(int fd, const std::string& folder) {
  if (::fchmod(fd, kOwnerOnly) != 0) return 0;
  const std::optional<gid_t> group = folderGroup(folder);
  if (!group || changeGroup(fd, *group) != 0) return kOwnerOnly;
  return ::fchmod(fd, kOwnerAndGroup) == 0 ? kOwnerAndGroup : kOwnerOnly;
}

// Reads the whole key file. Never waits: it is opened without blocking and read only when it is a regular
// file; one that others, a foreign group or the group's write can reach is mended on the descriptor (said
// in `notice`) or, when this user does not own it, refused.
rt::Status readKeyFile(const std::string& folder, const std::string& path, std::string& bytes, std::string& notice) {
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)};
  if (file.fd < 0) return rt::Status::systemError(errno, "cannot read the key file", path);
  struct stat st{};
  if (::fstat(file.fd, &st) != 0) return rt::Status::systemError(errno, "cannot read the key file", path);
  if (!S_ISREG(st.st_mode)) return rt::Status::refused("the key file " + path + " is not a regular file");
  if (const std::string reached = reachedBeyond(st, folderGroup(folder)); !reached.empty()) {
    const mode_t mended = st.st_uid == ::geteuid() ? keepToOwnerAndFolderGroup(file.fd, folder) : 0;
    if (mended == 0)
      return rt::Status::refused("the key file " + path + " can be " + reached +
                                 "; give it the data folder's group and make it readable by its owner and that group "
                                 "only (chgrp, chmod 640)");
    notice = "The card password's key file " + path + " could be " + reached + "; it is now readable by its owner" +
             (mended == kOwnerAndGroup ? " and the data folder's group only." : " only.");
  }
  std::array<char, kKeyFileSize + 1> buffer{};
  std::size_t got = 0;
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer.data() + got, buffer.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return rt::Status::systemError(errno, "cannot read the key file", path);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
    if (got == buffer.size()) break;
  }
  if (got != kKeyFileSize)
    return rt::Status::refused("the key file " + path + " is damaged (it should hold " + std::to_string(kKeyFileSize) +
                               " bytes)");
  bytes.assign(buffer.data(), got);
  std::memset(buffer.data(), 0, buffer.size());
  return rt::Status::success();
}

// Makes the key file from random bytes, whole or not at all: a private temporary file in the folder is
// filled, flushed and linked to the name, so that of two processes making it at once one wins and the
// other reads the winner's.
rt::Status makeKeyFile(const std::string& folder, const std::string& path) {
  std::array<char, kKeyFileSize> bytes{};
  for (std::size_t got = 0; got < bytes.size();) {
    const ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return rt::Status::failure(errno, "no random bytes for the key file: " + std::string(std::strerror(errno)));
    got += static_cast<std::size_t>(n);
  }
  std::string temp = folder + "/.CardPassword.XXXXXX";
  const int fd = ::mkstemp(temp.data());  // mode 0600: its owner only
  if (fd < 0) return rt::Status::systemError(errno, "cannot make the key file in", folder);
  keepToOwnerAndFolderGroup(fd, folder);  // mkstemp made it its owner's only; so it stays when that fails
  bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  const int writeError = errno;
  std::memset(bytes.data(), 0, bytes.size());
  written = ::close(fd) == 0 && written;
  if (!written) {
    ::unlink(temp.c_str());
    return rt::Status::systemError(writeError, "cannot write the key file in", folder);
  }
  // link() never replaces: of two workstations making the key at once, the second finds the first's.
  const bool linked = ::link(temp.c_str(), path.c_str()) == 0;
  const int linkError = errno;
  ::unlink(temp.c_str());
  if (!linked && linkError != EEXIST) return rt::Status::systemError(linkError, "cannot make the key file", path);
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);  // the name too survives a crash: a key lost would leave the stored password unreadable
    ::close(dir);
  }
  return rt::Status::success();
}

// Whether a decrypted block is a password as the window stores one: characters of the code page, none a
// control character, blank-padded to 16 bytes. The cipher has no check of its own (16 bytes in, 16 out,
// under any key), so this is how a block stored under another key is told apart: its bytes under this key
// are random, and 16 random bytes pass for such characters about once in thirteen.
bool plausiblePassword(std::string_view block) {
  for (const char ch : block) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || rt::windows1252Character(c) == 0) return false;
  }
  return true;
}

rt::Status convert(const CardPasswordKey& key, std::string_view text, int mode, std::string& out) {
  try {
    out = mods::DES_ENCRYPTION(text, key.part1, key.part2, key.part3, mode);
    return rt::Status::success();
  } catch (const std::exception& e) {
    return rt::Status::refused(e.what());
  }
}

}  // namespace

KeyGroupChange replaceKeyGroupChange(KeyGroupChange change) {
  const KeyGroupChange replaced = groupChange;
  groupChange = change;
  return replaced;
}

rt::Status cardPasswordKey(CardPasswordKey& key) {
  key = {};
  const std::string folder = kesdata::DATAPATH.clip();
  if (folder.empty()) return rt::Status::refused("no company is open, so there is no key file");
  const std::string path = folder + "/" + std::string(kCardKeyFile);
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) {
    if (rt::Status made = makeKeyFile(folder, path); !made.ok()) return made;
  }
  std::string bytes;
  if (rt::Status read = readKeyFile(folder, path, bytes, key.notice); !read.ok()) return read;
  const char filler = bytes[2 * kKeyPart];
  key.part1 = (kesdata::GLO_SERIAL.clip() + std::string(kKeyPart, filler)).substr(0, kKeyPart);
  key.part2 = bytes.substr(0, kKeyPart);
  key.part3 = bytes.substr(kKeyPart, kKeyPart);
  std::fill(bytes.begin(), bytes.end(), '\0');
  return rt::Status::success();
}

rt::Status encryptCardPassword(const CardPasswordKey& key, std::string_view password, std::string& cipher) {
  password = rt::clipView(password);
  const std::optional<std::string> bytes = rt::toWindows1252(password);
  if (!bytes)
    return rt::Status::refused("it holds a character that the Windows code page (Windows-1252) does not have, "
                               "and the card processor's password can hold no other");
  if (bytes->size() > mods::kDesBlockText)
    return rt::Status::refused("it has " + std::to_string(bytes->size()) + " characters, and the card processor's "
                               "password holds at most " + std::to_string(mods::kDesBlockText));
  for (const char ch : *bytes)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F)
      return rt::Status::refused("it holds a control character");
  return convert(key, *bytes, 1, cipher);
}

rt::Status decryptCardPassword(const CardPasswordKey& key, std::string_view cipher, std::string& password) {
  std::string block;
  if (rt::Status done = convert(key, cipher, 0, block); !done.ok()) return done;
  const bool plausible = plausiblePassword(block);
  if (plausible) password = rt::fromWindows1252(rt::clipView(block));
  std::fill(block.begin(), block.end(), '\0');
  return plausible ? rt::Status::success() : rt::Status::refused(std::string(kForeignKeyText));
}

}  // namespace kesm2
