// Listing, copying and renaming report forms.
#include "kesm2/forms/form_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/runtime/files/file_names.h"
#include "platform/runtime/files/file_stamp.h"

namespace kesm2 {

namespace fs = std::filesystem;

namespace {

// Reads the directory entries of regular files and copies or renames them through POSIX calls.
// entryOf turns one stat result into a FormFileEntry for both the listing and StatFormFile, so
// entries from either can be compared with SameEntry. CopyForm has copyBytes fill a temporary
// file, then sets mode and times, syncs it and renames it last. RenameForm measures the file with
// StatFormFile before and after its move. No state is kept between calls.
bool entryOf(const fs::path& file, FormFileEntry& entry, struct stat& st) {
  // stat follows symbolic links, so a link to a regular file counts. On false the entry is left
  // untouched.
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  entry.name = file.filename().string();
  entry.date = rt::dayNumberOf(st.st_mtime);
  entry.time = rt::timeOfDayOf(st.st_mtime);
  entry.size = static_cast<std::uintmax_t>(st.st_size);
  return true;
}

// Copies the bytes of `in` to `out`; false with errno set on failure.
bool copyBytes(int in, int out) {
  char buffer[1 << 16];
  for (;;) {
    ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    // write may take only part of the block: with 65536 bytes read and 40000 accepted, the next
    // turn writes 25536 from offset 40000.
    for (ssize_t done = 0; done < got;) {
      ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
      if (put < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      done += put;
    }
  }
}

}  // namespace

std::vector<FormFileEntry> ListFormFiles(const fs::path& folder, std::string_view extension, rt::Status* status) {
  std::vector<FormFileEntry> out;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    if (status) *status = rt::Status::systemError(ec.value(), "Reading the folder", folder.string());
    return out;
  }
  for (const fs::directory_entry& e : it) {
    const std::string ext = e.path().extension().string();
    // extension() keeps the dot, so the argument needs it too: "rpb" would match nothing.
    if (!rt::sameNameIgnoringCase(ext, extension)) continue;
    FormFileEntry entry;
    struct stat st {};
    // A folder with a matching name, or a file that vanished since it was listed, is left out
    // without an error.
    if (entryOf(e.path(), entry, st)) out.push_back(std::move(entry));
  }
  // Names sort by byte value, so "B.rpb" comes before "a.rpb" although look-ups ignore case.
  std::sort(out.begin(), out.end(), [](const FormFileEntry& a, const FormFileEntry& b) { return a.name < b.name; });
  if (status) *status = rt::Status::success();
  return out;
}

// The result points into the caller's vector and is valid only until that vector changes or goes
// away.
const FormFileEntry* FindFormFile(const std::vector<FormFileEntry>& listing, std::string_view name) {
  for (const FormFileEntry& e : listing)
    if (rt::sameNameIgnoringCase(e.name, name)) return &e;
  return nullptr;
}

bool StatFormFile(const fs::path& file, FormFileEntry& entry) {
  struct stat st {};
  return entryOf(file, entry, st);
}

// The name is not compared. CopyForm carries over the modification time, which is what lets a
// fresh copy match its source.
bool SameEntry(const FormFileEntry& a, const FormFileEntry& b) {
  return a.date == b.date && a.time == b.time && a.size == b.size;
}

rt::Status CopyForm(const fs::path& from, const fs::path& to, bool replace) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return rt::Status::systemError(errno, "Opening", from.string());
  struct stat st {};
  // Asking the open descriptor gives the mode and times of the very file being read, even if the
  // path is replaced meanwhile.
  if (::fstat(in, &st) != 0) {
    int error = errno;
    ::close(in);
    return rt::Status::systemError(error, "Reading", from.string());
  }
  // rename works only within one file system, hence the target's folder. A name such as
  // ".reinstate-Ab12Cd" has no extension for std::filesystem, so a listing by extension passes
  // over a leftover.
  std::string temp = (to.parent_path() / ".reinstate-XXXXXX").string();
  const int out = ::mkostemp(temp.data(), O_CLOEXEC);
  if (out < 0) {
    int error = errno;
    ::close(in);
    return rt::Status::systemError(error, "Creating a temporary file for", to.string());
  }
  // Saves errno before close and unlink can change it. Usable only while `out` is open, so the
  // later failures clean up by themselves.
  auto fail = [&](const char* what, const std::string& path) {
    int error = errno;
    ::close(out);
    ::unlink(temp.c_str());
    return rt::Status::systemError(error, what, path);
  };
  const bool copied = copyBytes(in, out);
  ::close(in);
  if (!copied) return fail("Copying", from.string() + " to " + to.string());
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  // mkostemp creates the file with owner access only, so the source's permissions are put on. The
  // times must follow the last write, which would change them again.
  if (::fchmod(out, st.st_mode & 07777) != 0 || ::futimens(out, times) != 0) return fail("Setting the time of", to.string());
  // The data must reach the disk before the rename, or a crash could leave the target name on an
  // incomplete file.
  if (::fsync(out) != 0) return fail("Writing", to.string());
  if (::close(out) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    return rt::Status::systemError(error, "Writing", to.string());
  }
  // RENAME_NOREPLACE joins the test for an existing target and the rename in one step, so a file
  // created in between is not overwritten.
  const unsigned flags = replace ? 0u : static_cast<unsigned>(RENAME_NOREPLACE);
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, to.c_str(), flags) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    return rt::Status::systemError(error, "Copying to", to.string());
  }
  return rt::Status::success();
}

rt::Status RenameForm(const fs::path& from, const fs::path& to, bool replace) {
  FormFileEntry before;
  if (!StatFormFile(from, before)) return rt::Status::systemError(ENOENT, "Renaming", from.string());
  const unsigned flags = replace ? 0u : static_cast<unsigned>(RENAME_NOREPLACE);
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags) != 0)
    return rt::Status::systemError(errno, "Renaming " + from.string() + " to", to.string());
  FormFileEntry after;
  if (!StatFormFile(to, after) || after.size != before.size)
    return rt::Status::refused("The renamed report " + to.string() + " could not be found after renaming " +
                                   from.string() + ".");
  return rt::Status::success();
}

}  // namespace kesm2
