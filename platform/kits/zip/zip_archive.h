// The ZIP kit over libzip: an archive opened for reading or for changing, its entries by name, and the
// archive comment. Changes are written when commit() is called: libzip writes the whole new archive to a
// temporary file in the same folder and renames it over the old one, so a failure leaves the old archive
// as it was. An archive whose last entry is removed is deleted by the commit. Changes of this process
// are serialised (one archive being changed at a time).
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace kits {

class ZipArchive {
 public:
  enum class Mode { Read, Change };  // Change creates the archive when it is missing

  ZipArchive(std::string path, Mode mode);
  ~ZipArchive();  // without commit(), every change is discarded
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Whether the archive could be opened; a missing archive opened for reading is not ok (exists() false).
  bool ok() const { return handle_ != nullptr; }
  bool exists() const { return exists_; }
  // The last failure, in words ("" when none).
  const std::string& error() const { return error_; }

  std::vector<std::string> names() const;
  bool contains(std::string_view name) const;
  // The entry's bytes into `data`; false (error() says why) when missing or unreadable.
  bool read(std::string_view name, std::string& data);
  // Whether the entry holds exactly the bytes of the file at `path`; both are read piece by piece, so a
  // large document is never held in memory whole. False (error() says why) also when either is unreadable.
  bool sameAsFile(std::string_view name, const std::string& path);
  // Adds the bytes under `name`, replacing an entry of that name.
  bool add(std::string_view name, std::string_view data);
  // Adds the file at `path` under `name`: the file is read, and compressed, piece by piece as the
  // archive is written at commit(), so a large document is never held in memory whole.
  bool addFile(std::string_view name, const std::string& path);
  bool remove(std::string_view name);
  bool setComment(std::string_view comment);
  std::string comment() const;

  // Writes the changes (see above); false with error() on failure, the old archive then unchanged.
  bool commit();

 private:
  void fail(std::string message);
  std::string path_;
  Mode mode_;
  zip* handle_ = nullptr;
  bool exists_ = false;
  std::string error_;
  std::unique_lock<std::recursive_mutex> lock_;
};

}  // namespace kits
