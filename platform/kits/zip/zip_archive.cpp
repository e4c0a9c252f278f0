// The ZIP kit over libzip.
#include "platform/kits/zip/zip_archive.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace kits {

namespace {

// Reads and edits ZIP archives through libzip, with one handle per object. The constructor opens
// the archive; adding, removing and commenting only queue changes on the handle, and commit writes
// them out, while destroying the object without it drops them. An object opened for change holds
// one process-wide lock, so changers on different threads take turns whichever archive they name;
// the mutex is recursive so that one thread may hold several. Once commit has run, the handle is
// null and further calls return false or empty results.
std::recursive_mutex& changeMutex() {
  static std::recursive_mutex m;
  return m;
}

std::string libzipError(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  // The text belongs to the error object, so it is copied before zip_error_fini releases it.
  std::string text = zip_error_strerror(&e);
  zip_error_fini(&e);
  return text;
}

}  // namespace

ZipArchive::ZipArchive(std::string path, Mode mode) : path_(std::move(path)), mode_(mode) {
  // Taken before the file is looked at, so another changer in this process cannot commit between
  // the existence test and the open.
  if (mode_ == Mode::Change) lock_ = std::unique_lock(changeMutex());
  std::error_code ec;
  // Recorded before zip_open, so it tells whether the file was there beforehand. The error_code
  // form does not throw; a failed test counts as absent. Only reading requires the file, since
  // ZIP_CREATE lets a change start from nothing.
  exists_ = std::filesystem::exists(path_, ec);
  if (mode_ == Mode::Read && !exists_) {
    error_ = "the archive " + path_ + " does not exist";
    return;
  }
  int code = 0;
  handle_ = zip_open(path_.c_str(), mode_ == Mode::Read ? ZIP_RDONLY : ZIP_CREATE, &code);
  if (!handle_) error_ = "cannot open the archive " + path_ + ": " + libzipError(code);
}

ZipArchive::~ZipArchive() {
  if (handle_) zip_discard(handle_);
}

void ZipArchive::fail(std::string message) { error_ = std::move(message); }

std::vector<std::string> ZipArchive::names() const {
  std::vector<std::string> out;
  if (!handle_) return out;
  zip_int64_t n = zip_get_num_entries(handle_, 0);
  // Indexes of entries deleted on this handle still count here, but their name comes back null and
  // they are skipped.
  for (zip_int64_t i = 0; i < n; ++i)
    if (const char* name = zip_get_name(handle_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS)) out.emplace_back(name);
  return out;
}

bool ZipArchive::contains(std::string_view name) const {
  return handle_ && zip_name_locate(handle_, std::string(name).c_str(), 0) >= 0;
}

bool ZipArchive::read(std::string_view name, std::string& data) {
  data.clear();
  if (!handle_) return false;
  std::string n(name);
  zip_int64_t index = zip_name_locate(handle_, n.c_str(), 0);
  if (index < 0) {
    fail("the archive " + path_ + " holds no entry " + n);
    return false;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  // The size is needed to allocate the buffer, so an entry whose size libzip does not know is
  // refused.
  if (zip_stat_index(handle_, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    fail(std::string("cannot read ") + n + ": " + zip_strerror(handle_));
    return false;
  }
  zip_file_t* f = zip_fopen_index(handle_, static_cast<zip_uint64_t>(index), 0);
  if (!f) {
    fail(std::string("cannot read ") + n + ": " + zip_strerror(handle_));
    return false;
  }
  data.resize(static_cast<std::size_t>(st.size));
  zip_int64_t got = st.size ? zip_fread(f, data.data(), st.size) : 0;
  bool good = got == static_cast<zip_int64_t>(st.size);
  // The error text is fetched while the entry is still open, because zip_fclose frees it. A short
  // read counts as a failure, and the partial bytes are then cleared so the caller never gets
  // them.
  if (!good) fail(std::string("cannot read ") + n + ": " + zip_file_strerror(f));
  zip_fclose(f);
  if (!good) data.clear();
  return good;
}

// Compares an entry with a file on disk piece by piece, so memory use stays fixed whatever their
// size. False covers both a difference and a failure; only a failure sets the error text.
bool ZipArchive::sameAsFile(std::string_view name, const std::string& path) {
  if (!handle_) return false;
  const std::string n(name);
  const zip_int64_t index = zip_name_locate(handle_, n.c_str(), 0);
  if (index < 0) {
    fail("the archive " + path_ + " holds no entry " + n);
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    fail("cannot read " + path);
    return false;
  }
  zip_file_t* f = zip_fopen_index(handle_, static_cast<zip_uint64_t>(index), 0);
  if (!f) {
    fail("cannot read " + n + ": " + zip_strerror(handle_));
    return false;
  }
  constexpr std::size_t kPiece = 1 << 16;
  std::string stored(kPiece, '\0'), onDisk(kPiece, '\0');
  bool same = true;
  for (;;) {
    const zip_int64_t got = zip_fread(f, stored.data(), kPiece);
    if (got < 0) {
      fail("cannot read " + n + ": " + zip_file_strerror(f));
      same = false;
      break;
    }
    // Asks the disk for exactly as many bytes as the entry gave, which keeps both sides aligned.
    // When the entry has ended it asks for one byte to detect a longer file: an entry of 70000
    // bytes against a file of 70001 matches for 65536 and 4464 bytes, then this probe reads one
    // byte and the result is false.
    file.read(onDisk.data(), static_cast<std::streamsize>(got > 0 ? got : 1));
    const auto read = static_cast<zip_int64_t>(file.gcount());
    if (got == 0) {
      same = read == 0;  // both ended together
      break;
    }
    if (read != got || std::memcmp(stored.data(), onDisk.data(), static_cast<std::size_t>(got)) != 0) {
      same = false;
      break;
    }
  }
  zip_fclose(f);
  return same;
}

bool ZipArchive::add(std::string_view name, std::string_view data) {
  if (!handle_ || mode_ != Mode::Change) return false;
  // libzip reads the bytes at commit; it owns (and frees) this copy. An empty document has no bytes to
  // copy: libzip would not free a buffer of length 0 handed to it.
  void* copy = nullptr;
  if (!data.empty()) {
    copy = std::malloc(data.size());
    if (!copy) {
      fail("out of memory");
      return false;
    }
    std::memcpy(copy, data.data(), data.size());
  }
  zip_source_t* src = zip_source_buffer(handle_, copy, data.size(), copy ? 1 : 0);
  if (!src) {
    // No source was made, so the copy still belongs to this method.
    std::free(copy);
    fail(std::string("cannot add ") + std::string(name) + ": " + zip_strerror(handle_));
    return false;
  }
  if (zip_file_add(handle_, std::string(name).c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
    // libzip takes over the source only when zip_file_add succeeds. After a failure it must be
    // freed here, which also frees the copied bytes.
    zip_source_free(src);
    fail(std::string("cannot add ") + std::string(name) + ": " + zip_strerror(handle_));
    return false;
  }
  return true;
}

bool ZipArchive::addFile(std::string_view name, const std::string& path) {
  if (!handle_ || mode_ != Mode::Change) return false;
  // Length -1 means up to the end of the file. The contents are read when commit writes the
  // archive, so the file must stay in place unchanged until then.
  zip_source_t* src = zip_source_file(handle_, path.c_str(), 0, -1);
  if (!src) {
    fail("cannot add " + std::string(name) + " from " + path + ": " + zip_strerror(handle_));
    return false;
  }
  if (zip_file_add(handle_, std::string(name).c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
    zip_source_free(src);
    fail("cannot add " + std::string(name) + ": " + zip_strerror(handle_));
    return false;
  }
  return true;
}

bool ZipArchive::remove(std::string_view name) {
  if (!handle_ || mode_ != Mode::Change) return false;
  zip_int64_t index = zip_name_locate(handle_, std::string(name).c_str(), 0);
  if (index < 0 || zip_delete(handle_, static_cast<zip_uint64_t>(index)) != 0) {
    fail("cannot remove " + std::string(name) + " from " + path_);
    return false;
  }
  return true;
}

bool ZipArchive::setComment(std::string_view comment) {
  if (!handle_ || mode_ != Mode::Change) return false;
  // The size is tested before the cast to 16 bits; 65536 would otherwise become 0.
  if (comment.size() > 0xFFFF ||
      zip_set_archive_comment(handle_, comment.data(), static_cast<zip_uint16_t>(comment.size())) != 0) {
    fail("cannot set the comment of " + path_);
    return false;
  }
  return true;
}

std::string ZipArchive::comment() const {
  if (!handle_) return {};
  int len = 0;
  const char* c = zip_get_archive_comment(handle_, &len, 0);
  // Built from the returned length, so a comment with zero bytes inside is kept whole.
  return c ? std::string(c, static_cast<std::size_t>(len)) : std::string();
}

bool ZipArchive::commit() {
  if (!handle_ || mode_ != Mode::Change) return false;
  if (zip_close(handle_) != 0) {
    fail("cannot write the archive " + path_ + ": " + zip_strerror(handle_));
    // A failed zip_close leaves the handle open, so its error can still be read above, and it must
    // then be discarded to release it.
    zip_discard(handle_);
    handle_ = nullptr;
    return false;
  }
  // A successful zip_close has freed the handle; clearing it keeps the destructor from discarding
  // it again. The change lock is not released here but stays with the object.
  handle_ = nullptr;
  return true;
}

}  // namespace kits
