// Names of document archives and working copies.
#include "platform/modules/libs/document_archive.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/kesdata/globals.h"
#include "platform/kits/zip/zip_archive.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/files/temp_file.h"

namespace mods {

namespace {
// The zero-padded number ties a record to its stored document: all eight digits head the entry
// name, and the first six name the archive, so a hundred consecutive records share one. Record
// 1234567 gives "01234567", the archive Doc012345.tps and entries starting "01234567.". Reading
// tries the exact entry name first and then that prefix. Working copies go to a folder of the
// company's own, and ArchiveLock serialises the processes that take it before changing an archive.
std::string eightDigits(long long id) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%08lld", id);
  return buf;
}
}  // namespace

// The padding is only a minimum width, so a ninth digit would break the naming: 100000000 would
// share the archive Doc100000.tps with record 10000000.
bool documentIdValid(long long recordId) { return recordId >= 0 && recordId <= 99999999; }

// Looks for the first dot within the last five characters only. "report.pdf" leaves "t.pdf" and
// gives "PDF"; "README" has no dot there and gives "EADME". The folder part is cut off first, so a
// dot in a folder's name is not taken for the extension's.
std::string documentExtension(std::string_view fileName) {
  std::string name = rt::clip(fileName);
  auto slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  std::string last = name.size() > 5 ? name.substr(name.size() - 5) : name;
  auto dot = last.find('.');
  std::string ext = dot == std::string::npos ? last : last.substr(dot + 1);
  std::erase_if(ext, [](char c) { return !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')); });
  return rt::upper(ext);
}

std::string workingCopyName(long long recordId, std::string_view fileName) {
  return documentEntryPrefix(recordId) + documentExtension(fileName);
}

std::string documentEntryPrefix(long long recordId) { return eightDigits(recordId) + "."; }

std::filesystem::path documentArchivePath(long long recordId) {
  std::string folder = rt::portableName(kesdata::DATAPATH.clip());
  return std::filesystem::path(folder) / ("Doc" + eightDigits(recordId).substr(0, 6) + ".tps");
}

std::string archiveRangeComment(long long recordId) {
  // Integer division drops the last two digits: 1234567 gives 1234500 to 1234599, the same hundred
  // that shares the archive.
  long long first = recordId / 100 * 100;
  return "Attached Images " + std::to_string(first) + " to " + std::to_string(first + 99);
}

std::string archiveNameComment(long long recordId) {
  return documentArchivePath(recordId).filename().string().substr(0, 2) + " Document Images";
}

namespace {

// "acme-1a2b3c4d": the data folder's name and a hash of its full path, so that two companies whose
// folders share a name still get folders of their own.
std::string companyFolderName() {
  std::error_code ec;
  std::filesystem::path data = rt::resolveFileName(rt::portableName(kesdata::DATAPATH.clip()));
  // Resolved so that different spellings of one folder hash alike; if that fails, the unresolved
  // path is hashed.
  std::filesystem::path full = std::filesystem::weakly_canonical(data, ec);
  if (ec) full = data;
  // 32-bit FNV-1a, relying on unsigned wrap-around. The result is part of a folder name on disk,
  // so changing the hash would lead each company to a new folder.
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : full.string()) hash = (hash ^ c) * 16777619u;
  std::string name = full.filename().string();
  std::erase_if(name, [](char c) { return c == '/' || c == '\\'; });
  // A path such as the root has no last component to name the folder by.
  if (name.empty() || name == "." || name == "..") name = "company";
  char buf[16];
  std::snprintf(buf, sizeof buf, "-%08x", hash);
  return name + buf;
}

}  // namespace

// When this returns false, an empty `why` means that no document was found or the archive could
// not be opened; a filled one means that the entry is there but could not be read, and `entry`
// then still names it.
bool readStoredDocument(long long recordId, std::string_view fileName, std::string& entry, std::string& data,
                        std::string& why) {
  entry.clear();
  why.clear();
  if (!documentIdValid(recordId) || kesdata::DATAPATH.blank()) return false;
  kits::ZipArchive archive(documentArchivePath(recordId).string(), kits::ZipArchive::Mode::Read);
  if (!archive.ok()) return false;
  entry = workingCopyName(recordId, fileName);
  if (!archive.contains(entry)) {
    entry.clear();
    // The document may be stored under another extension: asked for "00000042.PDF", this also
    // accepts "00000042.TIF". The first match in the archive's order wins.
    const std::string prefix = documentEntryPrefix(recordId);
    for (const std::string& name : archive.names())
      if (name.rfind(prefix, 0) == 0) {
        entry = name;
        break;
      }
    if (entry.empty()) return false;
  }
  if (!archive.read(entry, data)) {
    why = archive.error();
    return false;
  }
  return true;
}

rt::Status workingCopyFolder(std::filesystem::path& folder) {
  std::string app = kesdata::APPDATAFOLDER.clip();
  if (app.empty()) {
    rt::Status st = rt::privateTempFolder(folder);
    if (!st.ok()) return st;
  } else {
    folder = rt::resolveFileName(rt::portableName(app)) / "Marrowell";
  }
  folder /= companyFolderName();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Applied to a folder that already existed too, and only to the last one, not its parents. It is
  // skipped after a failed creation, so `ec` still holds that error.
  if (!ec) std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
  if (ec) return rt::Status::systemError(ec.value(), "Creating the folder", folder.string());
  return {};
}

// The rights are narrowed once the file is in place, so a failure reported from that step leaves
// the new copy written.
rt::Status writeWorkingCopy(const std::filesystem::path& path, std::string_view data) {
  rt::Status st = rt::replaceFile(path, data);
  if (!st.ok()) return st;
  std::error_code ec;
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
  if (ec) return rt::Status::systemError(ec.value(), "Protecting the working copy", path.string());
  return {};
}

rt::Status copyWorkingCopy(const std::filesystem::path& source, const std::filesystem::path& path) {
  return rt::replaceFileByCopy(path, source, true);
}

namespace {

// What stands at a path that is not a file, as the user is told ("" for a file).
std::string notAFile(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);  // through a link: what the link leads to
  switch (st.type()) {
    case fs::file_type::regular: return {};
    case fs::file_type::directory: return "it is a folder, not a file";
    case fs::file_type::fifo: return "it is a pipe (FIFO), not a file";
    case fs::file_type::socket: return "it is a socket, not a file";
    case fs::file_type::block:
    case fs::file_type::character: return "it is a device, not a file";
    case fs::file_type::not_found:
      return fs::is_symlink(fs::symlink_status(path, ec)) ? "it is a link to nothing" : "there is no such file";
    default: return ec ? std::string("it cannot be looked at: ") + std::strerror(ec.value()) : "it is not a file";
  }
}

}  // namespace

rt::Status readableFile(const std::filesystem::path& path) {
  // The code is ENOENT whatever stands at the path; only the text tells a folder from a missing
  // file.
  if (const std::string why = notAFile(path); !why.empty()) return rt::Status::failure(ENOENT, why);
  // Opened for trial, because the file's type does not tell whether this user may read it.
  std::ifstream in(path, std::ios::binary);
  if (!in) return rt::Status::failure(errno, std::strerror(errno));
  return rt::Status::success();
}

// Waits up to `seconds` for other holders; with 0 it still tries once. On failure fd_ is -1 and
// why_ gives the reason, so the caller must check before changing the archive.
ArchiveLock::ArchiveLock(const std::filesystem::path& archive, int seconds) : name_(archive.string() + ".lock") {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    // Close-on-exec keeps a program started meanwhile from inheriting the descriptor, which would
    // hold the lock after this process let go.
    fd_ = ::open(name_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      why_ = "cannot make the lock " + name_ + ": " + std::strerror(errno);
      return;
    }
    // A blocking flock has no time limit, so the lock is polled every 20 ms until the deadline.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= until) {
        why_ = errno == EWOULDBLOCK ? "the archive " + archive.string() + " is being changed by another station"
                                    : "cannot lock " + name_ + ": " + std::strerror(errno);
        ::close(fd_);
        fd_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The lock holds only while the file locked is still the one at the name: the holder before may have
    // removed it as it let go.
    struct stat held{}, named{};
    // Device and inode together identify the file. Without this check one process could hold the
    // removed file and another a new one of the same name, both believing they have the archive.
    if (::fstat(fd_, &held) == 0 && ::stat(name_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
      return;
    ::close(fd_);
    // Goes round again to open whatever file now stands at the name.
    fd_ = -1;
  }
}

// A lock that was not obtained removes nothing, since the file at the name may be another
// holder's.
ArchiveLock::~ArchiveLock() {
  if (fd_ < 0) return;
  ::unlink(name_.c_str());  // while still held: a waiter that gets the old file sees it gone and tries again
  ::close(fd_);
}

}  // namespace mods
