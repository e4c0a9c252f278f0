// Line files: text files read and written one line per record.
#include "platform/runtime/store/linefile.h"

#include <cerrno>
#include <cstring>

#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/store.h"

namespace rt::store::line {

namespace {

// Null when the declaration has no fields; open refuses that case, and next and add rely on it.
const FieldInfo* recordField(const FileState& fs) {
  const auto& fields = fs.map->decl->layout.fields();
  return fields.empty() ? nullptr : &fields.front();
}

void postErrno(int err) {
  if (err == ENOENT) return postError(kFileNotFound);
  if (err == EACCES || err == EPERM) return postError(kAccessDenied);
  postFileSystemError(err, std::strerror(err));
}

}  // namespace

// With the store folder "/data", "Import.txt" becomes "/data/Import.txt"; a name starting with '/'
// is not prefixed.
std::string path(const FileState& fs) {
  std::string name = portableName(fs.lineName.empty() ? std::string(fs.map->decl->fileName) : fs.lineName);
  std::string folder = storeFolder();
  if (!(name.empty() || name.front() == '/' || folder.empty())) name = folder + "/" + name;
  return resolveFileName(name).string();
}

void open(FileState& fs) {
  const FieldInfo* f = recordField(fs);
  if (!f || (f->type != TypeCode::STRING && f->type != TypeCode::CSTRING)) return postError(kInvalidRecordDeclaration);
  // "r+b" never creates the file, so a missing one posts kFileNotFound; create makes it.
  std::FILE* file = std::fopen(path(fs).c_str(), "r+b");
  if (!file) return postErrno(errno);
  fs.line = file;
  fs.open = true;
  clearError();
}

// Clearing the pointer makes a second close do nothing.
void close(FileState& fs) {
  if (fs.line) std::fclose(fs.line);
  fs.line = nullptr;
}

void set(FileState& fs) {
  std::fseek(fs.line, 0, SEEK_SET);
  clearError();
}

void next(FileState& fs) {
  std::string text;
  int c;
  bool any = false;
  // `any` tells an empty line, which is a blank record, from the end of the file; a last line
  // without a line feed still counts as a record.
  while ((c = std::fgetc(fs.line)) != EOF) {
    any = true;
    if (c == '\n') break;
    text += static_cast<char>(c);
  }
  if (!any) return postError(kRecordNotAvailable);
  if (!text.empty() && text.back() == '\r') text.pop_back();
  // Converted before assignFixed, so the field's width applies to the converted text.
  text = textAsUtf8(text);  // a line written in the Windows code page
  const FieldInfo* f = recordField(fs);
  assignFixed(static_cast<char*>(fs.map->decl->buffer()) + f->offset, static_cast<std::size_t>(f->width), text);
  clearError();
}

void add(FileState& fs) {
  const FieldInfo* f = recordField(fs);
  std::string_view text = FieldRef::clipped(static_cast<const char*>(fs.map->decl->buffer()) + f->offset, f->width);
  // The reading position is kept and restored, so an add between two calls of next does not make
  // the second skip lines.
  long at = std::ftell(fs.line);
  std::fseek(fs.line, 0, SEEK_END);
  bool ok = std::fwrite(text.data(), 1, text.size(), fs.line) == text.size() && std::fputc('\n', fs.line) != EOF &&
            std::fflush(fs.line) == 0;
  // Saved before the fseek below, which may change errno.
  int err = errno;
  std::fseek(fs.line, at, SEEK_SET);
  if (!ok) return postErrno(err);
  clearError();
}

long long records(FileState& fs) {
  long at = std::ftell(fs.line);
  std::fseek(fs.line, 0, SEEK_SET);
  long long lines = 0;
  // Starting `last` as a line feed makes an empty file count 0; "a\nb" counts one line feed plus
  // the unfinished line, 2.
  int c, last = '\n';
  while ((c = std::fgetc(fs.line)) != EOF) {
    if (c == '\n') ++lines;
    last = c;
  }
  if (last != '\n') ++lines;
  std::clearerr(fs.line);
  std::fseek(fs.line, at, SEEK_SET);
  clearError();
  return lines;
}

void create(FileState& fs) {
  // "wb" empties a file that already exists.
  std::FILE* file = std::fopen(path(fs).c_str(), "wb");
  if (!file) return postErrno(errno);
  std::fclose(file);
  clearError();
}

void remove(FileState& fs) {
  if (std::remove(path(fs).c_str()) != 0) return postErrno(errno);
  clearError();
}

}  // namespace rt::store::line
