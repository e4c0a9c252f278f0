// A file path taken apart into drive, directory, name and extension, with a flag word saying which parts
// are present. The PDF writer uses it to complete output names, to number the files of a split and to
// give temporary names their ".pdf" extension.
//
// Paths from users and from the suite's Windows days may use "\" or "/"; both separate folders. A drive
// ("C:") is kept as a part so that such names round-trip; on this system a path without one is
// complete when its directory begins with "/".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kesm2::pdf {

class FileNameParts {
 public:
  // FLAGS bits.
  static constexpr std::int16_t kWildcard = 1, kExtension = 2, kName = 4, kDirectory = 8, kDrive = 16;
  static constexpr std::uint8_t kAccepted = 0, kRefused = 255;
  static constexpr std::size_t kMaxPath = 260;

  void clear();
  // Splits `path` (left-justified, clipped, at most 260 characters); with addSeparator the whole path
  // is read as a directory. Returns FLAGS.
  std::int16_t setPath(std::string_view path, bool addSeparator);
  // Drive, directory, name and extension joined (at most 259 characters).
  std::string getPath() const;

  const std::string& getDrive() const { return drive_; }
  const std::string& getDirectory() const { return directory_; }
  const std::string& getName() const { return name_; }
  const std::string& getExtension() const { return ext_; }
  bool hasDrive() const { return !drive_.empty(); }
  bool hasDirectory() const { return !directory_.empty(); }
  bool hasExtension() const { return !ext_.empty(); }
  std::int16_t flags() const { return flags_; }

  // Each setter takes its argument left-justified and clipped; a blank argument clears the part. A
  // refused argument (255) changes nothing.
  std::uint8_t setDrive(std::string_view drive);          // a letter and a colon
  std::uint8_t setDirectory(std::string_view directory);  // begins with "/", "\" or ".", ends with "/" or "\"
  void setName(std::string_view name);
  std::uint8_t setExtension(std::string_view ext);  // begins with "."

  static std::int16_t setFlag(std::int16_t flags, std::int16_t bit, bool on);

 private:
  std::int16_t flags_ = 0;
  std::string drive_, directory_, name_, ext_;
};

}  // namespace kesm2::pdf
