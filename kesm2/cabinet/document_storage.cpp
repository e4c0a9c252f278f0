// Attach, view and delete: the cabinet's steps on IMAGES rows and their documents.
#include "kesm2/cabinet/document_storage.h"


#include <cstring>
#include <filesystem>
#include <optional>

#include "kesm2/cabinet/viewed_documents.h"
#include "kesm2/frame/run_program.h"
#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/files/images.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/workstation_ini.h"
#include "platform/kits/zip/zip_archive.h"
#include "platform/modules/libs/document_archive.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/files/file_stamp.h"
#include "platform/runtime/ini/ini_file.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/chosen_path.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2::cabinet {

namespace {

namespace fs = std::filesystem;
using kesdata::IMG;

constexpr std::string_view kAttachCaption = "Attach Document";

struct TypeRow {
  std::string_view extension;  // "*" ends a prefix: "XL*"
  std::string_view type;
};
constexpr TypeRow kDocumentTypes[] = {
    {"PDF", "PDF"}, {"TIF", "Bitmap"}, {"TIFF", "Bitmap"}, {"BMP", "Bitmap"}, {"JPG", "Bitmap"},
    {"GIF", "Bitmap"}, {"DOC", "DOC"}, {"DOCX", "DOC"}, {"PPT", "PPT"}, {"PPTX", "PPT"}, {"TXT", "TXT"},
    {"XL*", "XL"},
};

// The text after the last separator of a path (the whole path when it has none).
std::string lastPart(std::string_view path) {
  auto cut = path.find_last_of("/\\");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// The wait cursor from the first step of a drop to its end.
struct WaitCursor {
  WaitCursor() { rt::setCursor(rt::Cursor::Wait); }
  ~WaitCursor() { rt::setCursor(rt::Cursor::Arrow); }
};

bool readRow(rt::ULong id) {
  rt::CLEAR(kesdata::IMAGES_DECL);
  IMG.RecordID = static_cast<rt::Long>(id);
  rt::GET(kesdata::IMG_Key::KeyRecordID);
  return rt::ErrorCode() == 0;
}

fs::path workingCopyPath(rt::ULong id, std::string_view fileName) {
  fs::path folder;
  if (!mods::workingCopyFolder(folder).ok()) return {};
  return folder / mods::workingCopyName(id, fileName);
}

// Copies a dropped file to the row's working copy; else why it could not.
rt::Status copyToWorkingCopy(const std::string& source, const fs::path& target) {
  if (target.empty()) return rt::Status::refused("there is no folder for working copies");
  std::error_code ec;
  fs::remove(target, ec);
  if (rt::Status readable = mods::readableFile(source); !readable.ok()) return readable;
  // Copied piece by piece: a large document is never held in memory whole.
  return mods::copyWorkingCopy(source, target);
}

// Whether the row's archive holds its document.
bool archived(rt::ULong id, std::string_view path) {
  kits::ZipArchive archive(mods::documentArchivePath(id).string(), kits::ZipArchive::Mode::Read);
  return archive.ok() && archive.contains(mods::workingCopyName(id, path));
}

// Attaches one file; false stops the drop (a refused row number).
bool attachOne(const Owner& owner, const OwnerKind& kind, const std::string& ownerCaption, bool fileCaption,
               const std::string& path, std::vector<rt::ULong>& stored) {
  abc::FileManager& fm = abc::access(kesdata::IMAGES_DECL);
  rt::CLEAR(kesdata::IMAGES_DECL);
  if (fm.TryPrimeAutoInc() != 0) {
    rt::message(rt::fileErrorMessage("Autoincrementing", kesdata::IMAGES_DECL));
    return false;
  }
  const long long id = IMG.RecordID;
  if (!mods::documentIdValid(id)) {
    fm.CancelAutoInc();
    rt::message("The next attachment would be number " + std::to_string(id) +
                    ", above 99,999,999: no more documents can be attached in this company.",
                kAttachCaption, rt::icon::Exclamation);
    return false;
  }
  IMG.Type = owner.kind;
  IMG.NumericID = kind.numeric ? owner.numericId : 0;
  IMG.StringID = kind.numeric ? std::string() : owner.textId;
  IMG.FileName = path;
  IMG.DocType = documentType(path);
  const fs::path copy = workingCopyPath(static_cast<rt::ULong>(id), path);
  if (const rt::Status copied = copyToWorkingCopy(path, copy); !copied.ok()) {
    fm.CancelAutoInc();
    rt::message("The file " + path + " was not attached: " + copied.message + ".", kAttachCaption, rt::icon::Exclamation);
    return true;
  }
  kesdata::PDFFILENAME = copy.string();
  IMG.Caption = fileCaption ? lastPart(path) : ownerCaption;
  const rt::ClockReading now = rt::readClock();
  const rt::Date date = rt::fileDate(path);
  const rt::Time time = rt::fileTime(path);
  IMG.FileDate = date ? date : now.date;
  IMG.FileTime = time ? time : now.time;
  // The document goes into its archive first, under the number the row was given, and the row follows
  // only once the archive holds it: a failure on either side leaves the archive and the rows as they were.
  mods::STOREIMAGEFILE();
  if (!archived(static_cast<rt::ULong>(id), path)) {
    fm.CancelAutoInc();  // the stand-in has said why
    return true;
  }
  if (fm.TryInsert() != 0) {
    rt::message(rt::fileErrorMessage("Inserting", kesdata::IMAGES_DECL));
    mods::REMOVEIMAGEFILE();
    return true;
  }
  stored.push_back(static_cast<rt::ULong>(id));
  return true;
}

}  // namespace

std::string documentType(std::string_view path) {
  const std::string ext = mods::documentExtension(path);
  for (const TypeRow& row : kDocumentTypes) {
    if (row.extension.back() == '*' ? ext.rfind(row.extension.substr(0, row.extension.size() - 1), 0) == 0
                                    : ext == row.extension)
      return std::string(row.type);
  }
  return "Other";
}

std::string attachmentCaptionMode() {
  return rt::getIni("Marrowell Kestrin", "AttachmentCaption", "F", kesdata::workstationIni());
}

std::vector<rt::ULong> attachFiles(const Owner& owner, const std::vector<std::string>& paths) {
  std::vector<rt::ULong> stored;
  const OwnerKind* kind = ownerKind(owner.kind);
  if (!kind) return stored;
  WaitCursor wait;
  const rt::OpenFiles images{&kesdata::IMAGES_DECL};  // for the step, when this thread has not opened it
  const bool fileCaption = attachmentCaptionMode() == "F";
  // A document is stored only for an owner on file: one another station deleted meanwhile is said, and
  // nothing is stored where no tree reaches it.
  const std::optional<std::string> onFile = kind->caption(owner);
  if (!onFile) {
    rt::message(std::string(abc::ErrorClass::TemplateText(abc::MsgRecordGone)), abc::ErrorClass::TemplateCaption(abc::MsgRecordGone),
                rt::icon::Exclamation);
    return stored;
  }
  const std::string ownerCaption = fileCaption ? std::string() : *onFile;
  for (const std::string& path : paths) {
    if (rt::clip(path).empty()) continue;
    // The row names its document by the path: one the row cannot hold whole is refused before anything
    // is read, and the other files of the drop go on.
    if (!rt::pathFits(rt::clip(path), IMG.FileName.width, kAttachCaption)) continue;
    if (!attachOne(owner, *kind, ownerCaption, fileCaption, rt::clip(path), stored)) break;
  }
  return stored;
}

bool viewDocument(rt::ULong imageId, rt::Long windowHandle) {
  StoreBackViewedDocuments();
  const rt::OpenFiles images{&kesdata::IMAGES_DECL};  // for the step, when this thread has not opened it
  if (!readRow(imageId)) return false;
  // A copy that could not go back may hold the user's edits: it is opened again, never overwritten.
  if (const std::string pending = pendingCopy(imageId); !pending.empty()) {
    RunProgram(windowHandle, pending);
    return true;
  }
  mods::EXTRACTIMAGEFILE();
  std::error_code ec;
  std::string copy = kesdata::PDFFILENAME.clip();
  if (copy.empty() || !fs::exists(copy, ec)) {
    const std::string original = IMG.FileName.clip();
    if (!original.empty() && fs::is_regular_file(original, ec)) {
      mods::STOREIMAGEFILE();
      const fs::path target = workingCopyPath(imageId, original);
      if (copyToWorkingCopy(original, target).ok()) copy = target.string();
    }
    if (copy.empty() || !fs::exists(copy, ec)) {
      rt::message("Unable to view this file.", "Error");
      return false;
    }
  }
  addViewedDocument({imageId, copy, rt::fileDate(copy), rt::fileTime(copy), kesdata::DATAPATH.clip()});
  RunProgram(windowHandle, copy);
  return true;
}

abc::RowDelete deleteAttachment(const rt::RecordAsRead& shown, const std::function<bool()>& ask) {
  const rt::OpenFiles images{&kesdata::IMAGES_DECL};  // for the step, when this thread has not opened it
  const abc::RowDelete done = abc::DeleteRowAsShown(kesdata::IMAGES_DECL, shown, ask);
  if (done != abc::RowDelete::Deleted) return done;
  // The stand-in works on the row in the buffer: the row as deleted.
  std::memcpy(kesdata::IMAGES_DECL.buffer(), shown.bytes().data(), kesdata::IMAGES_DECL.layout.size());
  forgetViewedDocument(static_cast<rt::ULong>(IMG.RecordID));
  mods::REMOVEIMAGEFILE();
  return done;
}

}  // namespace kesm2::cabinet
