// STOREIMAGEFILE, EXTRACTIMAGEFILE, REMOVEIMAGEFILE: the documents of the current IMAGES row; and the
// document of a row deleted with its owner, removed once the delete is committed.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/classlib/files/removed_with_owner.h"
#include "platform/kesdata/files/images.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/zip/zip_archive.h"
#include "platform/modules/libs/document_archive.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/window/dialogs.h"

namespace mods {

namespace {

constexpr std::string_view kStoreCaption = "Store Document";
constexpr std::string_view kExtractCaption = "Extract Document";
constexpr std::string_view kRemoveCaption = "Remove Document";

void warn(const std::string& text, std::string_view caption) { rt::message(text, caption, rt::icon::Exclamation); }

// Removes the row's entries other than `keep` from an archive being changed.
void removeRowEntries(kits::ZipArchive& archive, long long id, std::string_view keep) {
  std::string prefix = documentEntryPrefix(id);
  for (const std::string& name : archive.names())
    if (name.rfind(prefix, 0) == 0 && name != keep) archive.remove(name);
}

// Removes the document of the row numbered `id` from its archive; a failure is said.
void removeDocument(long long id) {
  if (!documentIdValid(id) || kesdata::DATAPATH.blank()) return;
  std::filesystem::path archivePath = documentArchivePath(id);
  std::error_code ec;
  if (!std::filesystem::exists(archivePath, ec)) return;
  ArchiveLock lock(archivePath);
  if (!lock.ok()) {
    warn("The stored document of row " + std::to_string(id) + " could not be removed: " + lock.why() + ".", kRemoveCaption);
    return;
  }
  kits::ZipArchive archive(archivePath.string(), kits::ZipArchive::Mode::Change);
  if (archive.ok()) {
    removeRowEntries(archive, id, {});
    if (archive.commit()) return;
  }
  warn("The stored document of row " + std::to_string(id) + " could not be removed: " + archive.error() + ".", kRemoveCaption);
}

}  // namespace

void STOREIMAGEFILE() {
  const long long id = kesdata::IMG.RecordID;
  const std::string fileName = kesdata::IMG.FileName.clip();
  if (!documentIdValid(id)) {
    warn("The document cannot be stored: its row number " + std::to_string(id) + " is out of range.", kStoreCaption);
    return;
  }
  if (kesdata::DATAPATH.blank()) {
    warn("The document cannot be stored: no data set is open.", kStoreCaption);
    return;
  }
  const std::filesystem::path source = rt::resolveFileName(rt::portableName(fileName));
  if (const rt::Status readable = readableFile(source); !readable.ok()) {
    warn("The file " + fileName + " could not be stored: " + readable.message + ".", kStoreCaption);
    return;
  }
  const std::string entry = workingCopyName(id, fileName);
  const std::string archivePath = documentArchivePath(id).string();
  ArchiveLock lock(archivePath);
  if (!lock.ok()) {
    warn("The file " + fileName + " could not be stored: " + lock.why() + ".", kStoreCaption);
    return;
  }
  kits::ZipArchive archive(archivePath, kits::ZipArchive::Mode::Change);
  bool stored = archive.ok();
  if (stored) {
    removeRowEntries(archive, id, entry);
    // The document is read into the archive as it is written: never held whole in memory.
    stored = archive.addFile(entry, source.string()) && archive.setComment(archiveRangeComment(id)) &&
             archive.setComment(archiveNameComment(id)) && archive.commit();
  }
  if (!stored) warn("The file " + fileName + " could not be stored: " + archive.error() + ".", kStoreCaption);
}

void EXTRACTIMAGEFILE() {
  kesdata::PDFFILENAME = "";
  const long long id = kesdata::IMG.RecordID;
  std::string entry, data, why;
  if (!readStoredDocument(id, kesdata::IMG.FileName.clipped(), entry, data, why)) {
    if (!why.empty()) warn("The stored document " + entry + " could not be read: " + why + ".", kExtractCaption);
    return;
  }
  std::filesystem::path folder;
  rt::Status st = workingCopyFolder(folder);
  std::filesystem::path target = folder / entry;
  if (st.ok()) st = writeWorkingCopy(target, data);
  if (!st.ok()) {
    warn("The stored document " + entry + " could not be written: " + st.message + ".", kExtractCaption);
    return;
  }
  std::string path = target.string();
  if (path.size() > 250) {
    // A cut name would name another file.
    warn("The path of the working copy is longer than 250 characters: " + path, kExtractCaption);
    return;
  }
  kesdata::PDFFILENAME = path;
}

void REMOVEIMAGEFILE() { removeDocument(kesdata::IMG.RecordID); }

namespace {

// The document of an IMAGES row deleted with the record that owns it leaves its archive once the delete
// has been committed; a delete rolled back leaves it there.
const bool kRegistered = [] {
  abc::whenRemovedWithOwner(kesdata::IMAGES_DECL, [](const void* row) {
    kesdata::IMAGES_Record deleted{};
    std::memcpy(static_cast<void*>(&deleted), row, std::min(sizeof deleted, kesdata::IMAGES_DECL.layout.size()));
    removeDocument(deleted.RecordID);
  });
  return true;
}();

}  // namespace

}  // namespace mods
