// The file operations on report forms: directory listings of masters and working copies as the suite
// sees them (name, date, time, size), and copying and renaming that never lose a form.
//
// Rules kept here:
// - A listing holds the regular files of one folder whose extension matches, ignoring case, sorted by
//   name; dates and times are those of the last change, in the runtime's day numbers and times.
// - CopyForm writes the copy to a private temporary file in the target's folder, gives it the source's
//   time of last change and renames it onto the target: the target is the old file or the whole copy,
//   never a part, and a failure leaves it as it was.
// - RenameForm moves a file to a new name in the same folder; it replaces an existing file only when asked
//   to, and checks afterwards that the file is there under its new name with its size.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/types.h"
#include "platform/runtime/core/status.h"

namespace kesm2 {

struct FormFileEntry {
  std::string name;  // file name without folder
  rt::Date date = 0;
  rt::Time time = 0;
  std::uintmax_t size = 0;
};

// The files of `folder` whose extension (".rpb") matches; a folder that cannot be read gives `status`.
std::vector<FormFileEntry> ListFormFiles(const std::filesystem::path& folder, std::string_view extension,
                                         rt::Status* status = nullptr);
// The entry of a listing with this name, ignoring case; nullptr when none.
const FormFileEntry* FindFormFile(const std::vector<FormFileEntry>& listing, std::string_view name);
// The directory entry of one file; false when it does not exist.
bool StatFormFile(const std::filesystem::path& file, FormFileEntry& entry);
// Same date, time and size.
bool SameEntry(const FormFileEntry& a, const FormFileEntry& b);

// With replace false an existing target is left alone and the copy fails with EEXIST.
rt::Status CopyForm(const std::filesystem::path& from, const std::filesystem::path& to, bool replace = true);
rt::Status RenameForm(const std::filesystem::path& from, const std::filesystem::path& to, bool replace);

}  // namespace kesm2
