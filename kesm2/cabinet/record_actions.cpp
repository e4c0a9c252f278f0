// The actions of the cabinet window on the selected record: its source record, add, change, delete, the
// e-mail of tagged documents and files dropped on the list; each keeps the list, the index and the tree's
// mark up to date.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "kesm2/cabinet/cabinet_window.h"
#include "kesm2/cabinet/document_storage.h"
#include "kesm2/cabinet/fetch.h"
#include "kesm2/cabinet/viewed_documents.h"
#include "platform/classlib/window/call_export.h"
#include "platform/classlib/window/row_delete.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/queues.h"
#include "platform/kesdata/record_rights.h"
#include "platform/modules/libs/document_archive.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesm2::cabinet {

namespace {

using namespace kesdata;

constexpr rt::ULong kStoredAll = 7727;  // the attachment form stored rows though it did not complete

// The source record of each owner kind: its master file (whose kind names the right it needs and the words
// of the refusal, platform/kesdata/record_rights.h: items test the item rights that list them, 381 and 382,
// not the vendor byte), how its record is read and the form that opens it.
struct SourceRecord {
  std::string_view kind;
  const rt::FileDecl& master;
  bool (*read)(const Owner& owner);
  std::string_view form;
};
const SourceRecord kSources[] = {
    {"APVendor", APVENDOR_DECL,
     [](const Owner& o) { return fetch(APVENDOR_DECL, APV_Key::KeyVendorID, [&] { APV.VendorID = o.numericId; }); },
     "UPDATEAPVENDOR@F"},
    {"ARCust", ARCUST_DECL,
     [](const Owner& o) { return fetch(ARCUST_DECL, ARC_Key::KeyCustomerID, [&] { ARC.CustomerID = o.numericId; }); },
     "UPDATEARCUST@F"},
    {"PREmp", PREMP_DECL,
     [](const Owner& o) {
       return fetch(PREMP_DECL, PRE_Key::KeyEmployeeID, [&] { PRE.EmployeeID = static_cast<rt::UShort>(o.numericId); });
     },
     "UPDATEPREMP@F"},
    {"CMMaster", CMMASTER_DECL,
     [](const Owner& o) { return fetch(CMMASTER_DECL, CMM_Key::KeyRecordID, [&] { CMM.RecordID = o.numericId; }); },
     "UPDATECMMASTER@F"},
    {"JCHeader", JCHEADER_DECL,
     [](const Owner& o) { return fetch(JCHEADER_DECL, JCH_Key::KeyJobID, [&] { JCH.JobID = o.textId; }); },
     "UPDATEJCHEADER@F"},
    {"EQHeader", EQHEADER_DECL,
     [](const Owner& o) { return fetch(EQHEADER_DECL, EQH_Key::KeyEquipmentID, [&] { EQH.EquipmentID = o.textId; }); },
     "UPDATEEQHEADER@F"},
    {"INMaster", INMASTER_DECL,
     [](const Owner& o) { return fetch(INMASTER_DECL, INM_Key::KeyItemID, [&] { INM.ItemID = o.textId; }); },
     "UPDATEINMASTER@F"},
    {"GLMaster", GLMASTER_DECL,
     [](const Owner& o) { return fetch(GLMASTER_DECL, GLM_Key::KeyAccount, [&] { GLM.AccountNumber = o.textId; }); },
     "UPDATEGLMASTER@F"},
};

// The note fields and index key of a new note of the owner.
void setNoteOwner(const Owner& o, IndexRow& r, std::string_view userId) {
  const std::string kind = rt::clip(o.kind);
  if (kind == "APVendor") NOTE.VendorID = r.vendorId = o.numericId;
  else if (kind == "ARCust") NOTE.CustomerID = r.customerId = o.numericId;
  else if (kind == "PREmp") NOTE.EmployeeID = r.employeeId = o.numericId;
  else if (kind == "JCHeader") NOTE.JobID = r.jobId = rt::clip(o.textId);
  else if (kind == "EQHeader") NOTE.EquipmentID = r.equipmentId = rt::clip(o.textId);
  else {
    NOTE.FileName = kind;
    if (kind == "CMMaster") NOTE.EntityID = std::to_string(r.contactId = o.numericId);
    else if (kind == "INMaster") NOTE.EntityID = r.itemId = rt::clip(o.textId);
    else if (kind == "GLMaster") NOTE.EntityID = r.account = rt::clip(o.textId);
    else if (kind == "User") NOTE.EntityID = r.userId = std::string(userId);
  }
}

// A name a mail copy may take: the file-name part without separators, never "." or ".." or empty.
std::string mailName(std::string_view shortName) {
  std::string name;
  for (char c : rt::clip(shortName)) name += (c == '/' || c == '\\' || c == '|' || c == '\0') ? '_' : c;
  if (name.empty() || name == "." || name == "..") name = "document";
  return name;
}

// "plan.pdf", then "plan (2).pdf", "plan (3).pdf" ... for names already taken.
std::string uniqueName(const std::string& name, std::set<std::string>& taken) {
  std::string candidate = name;
  const std::size_t dot = name.find_last_of('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string ext = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
  for (int n = 2; taken.contains(candidate); ++n) candidate = stem + " (" + std::to_string(n) + ")" + ext;
  taken.insert(candidate);
  return candidate;
}

}  // namespace

IndexRow CabinetWindowState::ownerIndexRow() const {
  IndexRow r;
  const std::string kind = rt::clip(owner.kind);
  if (kind == "APVendor") r.vendorId = owner.numericId;
  else if (kind == "ARCust") r.customerId = owner.numericId;
  else if (kind == "PREmp") r.employeeId = owner.numericId;
  else if (kind == "CMMaster") r.contactId = owner.numericId;
  else if (kind == "JCHeader") r.jobId = rt::clip(owner.textId);
  else if (kind == "EQHeader") r.equipmentId = rt::clip(owner.textId);
  else if (kind == "INMaster") r.itemId = rt::clip(owner.textId);
  else if (kind == "GLMaster") r.account = rt::clip(owner.textId);
  else if (kind == "User") r.userId = USERID.clip();
  return r;
}

void CabinetWindowState::viewSourceRecord() {
  const SourceRecord* source = nullptr;
  for (const SourceRecord& s : kSources)
    if (s.kind == rt::clip(owner.kind)) source = &s;
  if (!source) return;  // no owner, or the personal folder
  const kesdata::RecordKind& kind = *kesdata::masterKind(source->master.label);
  if (!right(kind.right) || (kind.secondRight && !right(kind.secondRight))) {
    rt::message("User " + USERID.clip() + std::string(kind.refusal), kesdata::kRecordRightCaption);
    return;
  }
  if (!source->read(owner)) {
    rt::message("The record this document belongs to could not be read: " + rt::Error() + ".", "File Cabinet",
                rt::icon::Exclamation);
    return;
  }
  // The form keeps the rights again (an executive's record by the payroll rights rule).
  GLOBALREQUEST = cabinetSettings().viewChange == 2 ? 2 : 6;
  abc::callExport(source->form);
}

void CabinetWindowState::addListRow(AttachmentRow row) {
  if (row.imageId != 0) row.shortFileName = shortName(row.fileName);
  row.typeIcon = typeIcon(row.imageType);
  row.shown = shownRecord(row);
  list.push_back(std::move(row));
}

void CabinetWindowState::markTreeRow(bool has) {
  if (!has) w_.hide("?IMAGE");
  tree.setHasDocuments(ownerLevel_, ownerRecord_, has);
  showTree();
}

void CabinetWindowState::add() {
  StoreBackViewedDocuments();
  if (owner.kind.empty()) return;
  const std::string caption = attachedTo(owner, ownerIndexRow());
  if (cabinetSettings().showNotes == 1) {
    const int answer = rt::message("Insert an Attachment or a Note?", "Select Insert Type", rt::icon::Question,
                                   "&Attachment|&Note|&Cancel");
    if (answer == 3) return;
    if (answer == 2) {
      rt::CLEAR(NOTES_DECL);
      IndexRow r;
      setNoteOwner(owner, r, USERID.clip());
      GLOBALREQUEST = 1;
      GLOBALRESPONSE = 0;
      if (!abc::callExport("UPDATENOTES@F") || GLOBALRESPONSE != 1) return;
      r.noteId = NOTE.RecordID;
      tree.index().add(r);
      AttachmentRow row;
      row.type = caption;
      row.caption = NOTE.Heading.clip();
      row.imageType = "Note";
      row.date = NOTE.Date;
      row.fileName = NOTE.UserID.blank() ? std::string() : "User: " + NOTE.UserID.clip();
      row.noteId = NOTE.RecordID;
      addListRow(row);
      listSelected = static_cast<int>(list.size());
      showList();
      showPreview();
      markTreeRow(true);
      setButtons();
      return;
    }
  }
  const OwnerKind* kind = ownerKind(owner.kind);
  if (!kind) return;
  DECIMALVARIABLE = rt::Decimal(static_cast<long long>(owner.numericId));
  REPORTFILTER = owner.textId;
  const std::optional<std::string> ownerCaption = kind->caption(owner);
  std::string kindText(kind->type);
  kindText.resize(15, ' ');
  PDFFILENAME = kindText + ownerCaption.value_or("");
  rt::CLEAR(IMAGES_DECL);
  GLOBALREQUEST = 1;
  GLOBALRESPONSE = 0;
  GLOBALREPORTLIMIT = 0;
  if (!abc::callExport("UPDATEIMAGES@F")) return;
  const std::size_t before = list.size();
  auto addStored = [&] {
    IndexRow r = ownerIndexRow();
    r.imageId = static_cast<rt::ULong>(IMG.RecordID);
    if (!tree.index().hasImage(r.imageId)) tree.index().add(r);
    for (const AttachmentRow& l : list)
      if (l.imageId == r.imageId) return;
    AttachmentRow row;
    row.type = caption;
    row.caption = IMG.Caption.clip();
    row.date = IMG.FileDate;
    row.imageType = IMG.DocType.clip();
    row.fileName = IMG.FileName.clip();
    row.imageId = r.imageId;
    addListRow(row);
  };
  // A form that stored rows without completing says so by the word; one that completed may have stored
  // rows before its last ("Store && Next"), and these must be listed and indexed as well: either way the
  // owner's rows not listed yet are added, in their order, and the completed row is among them.
  const bool completed = GLOBALRESPONSE == 1;
  const IMAGES_Record completedRow = IMG;
  if (completed || GLOBALREPORTLIMIT == kStoredAll) {
    GLOBALREPORTLIMIT = 0;
    rt::CLEAR(IMAGES_DECL);
    IMG.Type = kind->type;
    rt::Key key = kind->numeric ? IMG_Key::KeyTypeNumericID : IMG_Key::KeyTypeStringID;
    if (kind->numeric) IMG.NumericID = owner.numericId;
    else IMG.StringID = owner.textId;
    const rt::OpenFiles opened{&IMAGES_DECL};
    rt::SET(key, key);
    for (rt::NEXT(IMAGES_DECL); rt::ErrorCode() == 0; rt::NEXT(IMAGES_DECL)) {
      if (IMG.Type.clip() != kind->type) break;
      if (kind->numeric ? IMG.NumericID != owner.numericId : IMG.StringID.clip() != rt::clip(owner.textId)) break;
      addStored();
    }
  }
  if (completed) {
    IMG = completedRow;
    addStored();
  }
  if (list.size() == before && !completed) return;
  listSelected = static_cast<int>(list.size());
  showList();
  showPreview();
  markTreeRow(true);
  setButtons();
}

void CabinetWindowState::change() {
  StoreBackViewedDocuments();
  if (owner.kind.empty() || listSelected <= 0 || listSelected > static_cast<int>(list.size())) return;
  AttachmentRow& row = list[static_cast<std::size_t>(listSelected - 1)];
  GLOBALRESPONSE = 0;
  if (row.imageId != 0) {
    if (!fetch(IMAGES_DECL, IMG_Key::KeyRecordID, [&] { IMG.RecordID = static_cast<rt::Long>(row.imageId); })) return;
    GLOBALREQUEST = 2;
    if (!abc::callExport("UPDATEIMAGES@F") || GLOBALRESPONSE != 1) return;
    row.caption = IMG.Caption.clip();
    row.imageType = IMG.DocType.clip();
    row.typeIcon = typeIcon(row.imageType);
    if (IMG.FileName.clip() != row.fileName) {
      row.fileName = IMG.FileName.clip();
      row.shortFileName = shortName(row.fileName);
    }
  } else {
    if (!fetch(NOTES_DECL, NOTE_Key::KeyRecordID, [&] { NOTE.RecordID = row.noteId; })) return;
    GLOBALREQUEST = 2;
    if (!abc::callExport("UPDATENOTES@F") || GLOBALRESPONSE != 1) return;
    row.caption = NOTE.Heading.clip();
    row.imageType = "Note";
    row.fileName = (NOTE.Date ? rt::format(static_cast<long long>(NOTE.Date), "@d01") : std::string()) +
                   (NOTE.UserID.blank() ? std::string() : " - User: " + NOTE.UserID.clip());
  }
  row.shown = shownRecord(row);  // as the form saved it
  showList();
  showPreview();
}

void CabinetWindowState::remove() {
  StoreBackViewedDocuments();
  if (owner.kind.empty() || listSelected <= 0 || listSelected > static_cast<int>(list.size())) return;
  const AttachmentRow row = list[static_cast<std::size_t>(listSelected - 1)];
  // The row as the list showed it: one another station deleted is said to be gone before the question,
  // one it changed meanwhile is not deleted; either way the list is read again.
  const bool document = row.imageId != 0;
  const auto ask = [document] {
    return rt::message(document ? "Are you sure you want to delete the highlighted attachment?"
                                : "Are you sure you want to delete the highlighted note?",
                       "Confirm Delete", rt::icon::Question, "&Yes|&No") == 1;
  };
  const rt::OpenFiles notes{&NOTES_DECL};  // for the step, when this thread has not opened it
  const abc::RowDelete done = document ? deleteAttachment(row.shown, ask) : abc::DeleteRowAsShown(NOTES_DECL, row.shown, ask);
  if (done == abc::RowDelete::Cancelled) return;
  if (done == abc::RowDelete::Refused) {
    readListAgain();
    return;
  }
  if (document) tree.index().removeImage(row.imageId);
  else tree.index().removeNote(row.noteId);
  list.erase(list.begin() + (listSelected - 1));
  if (!list.empty()) {
    listSelected = 1;
    showList();
    showPreview();
  } else {
    listSelected = 0;
    showList();
    showPreview();
    markTreeRow(false);
  }
  setButtons();
}

void CabinetWindowState::readListAgain() {
  const std::vector<AttachmentRow> shown = list;
  list = ownersList();
  for (const AttachmentRow& was : shown) {
    const auto now = std::find_if(list.begin(), list.end(), [&](const AttachmentRow& r) {
      return r.imageId == was.imageId && r.noteId == was.noteId;
    });
    if (now != list.end()) {
      now->tag = was.tag;
      now->tagIcon = was.tagIcon;
    } else if (was.imageId != 0) {
      tree.index().removeImage(was.imageId);
    } else {
      tree.index().removeNote(was.noteId);
    }
  }
  listSelected = list.empty() ? 0 : std::min(std::max(listSelected, 1), static_cast<int>(list.size()));
  showList();
  showPreview();
  if (list.empty()) markTreeRow(false);
  setButtons();
}

void CabinetWindowState::mailTagged() {
  // The copies are written and mailed after the viewed documents went back, so no copy holding edits is
  // ever replaced by an extract.
  StoreBackViewedDocuments();
  std::vector<const AttachmentRow*> tagged;
  for (const AttachmentRow& r : list)
    if (r.tag && r.imageId != 0) tagged.push_back(&r);
  if (tagged.empty()) {
    rt::message("Please tag one or more records to be attached|to your email.", "No Records Tagged");
    return;
  }
  // A private folder for this mail: the copies never meet a user's file or another mail's copies.
  std::filesystem::path base;
  if (!mods::workingCopyFolder(base).ok()) return;
  std::string made = (base / "mail-XXXXXX").string();
  if (!::mkdtemp(made.data())) {
    rt::message("The copies for the e-mail could not be made.", "File Cabinet", rt::icon::Exclamation);
    return;
  }
  const std::filesystem::path folder(made);
  std::set<std::string> taken;
  std::vector<std::string> names;
  for (const AttachmentRow* r : tagged) {
    const std::string name = uniqueName(mailName(r->shortFileName), taken);
    const std::filesystem::path target = folder / name;
    std::error_code ec;
    const std::string source = rt::portableName(r->fileName);
    if (!source.empty() && std::filesystem::is_regular_file(source, ec)) {
      std::filesystem::copy_file(source, target, ec);
    } else if (fetch(IMAGES_DECL, IMG_Key::KeyRecordID, [&] { IMG.RecordID = static_cast<rt::Long>(r->imageId); })) {
      // Read from the archive straight into the mail's folder: a working copy is never touched.
      std::string data, entry, why;
      if (mods::readStoredDocument(IMG.RecordID, IMG.FileName.clipped(), entry, data, why))
        mods::writeWorkingCopy(target, data);
    }
    names.push_back(name);
  }
  std::string line = folder.string();
  if (names.size() == 1) {
    line += "/" + names[0];
  } else {
    for (const std::string& n : names) line += "|" + n;
  }
  auto& lines = RXQUEUE();
  lines.free();
  lines.clearBuffer();
  lines.buf.Line = line;
  lines.add();
  REPORTFILTER = "Email FileCabinet";
  abc::callExport("SENDEMAILMESSAGE@F");
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

void CabinetWindowState::dropFiles(const std::vector<std::string>& files) {
  if (owner.kind.empty()) {
    rt::message("Please first select a database item for the attachment.", "No Database Item Selected");
    return;
  }
  const std::vector<rt::ULong> stored = attachFiles(owner, files);
  const std::string caption = attachedTo(owner, ownerIndexRow());
  for (rt::ULong id : stored) {
    if (!fetch(IMAGES_DECL, IMG_Key::KeyRecordID, [&] { IMG.RecordID = static_cast<rt::Long>(id); })) continue;
    IndexRow r = ownerIndexRow();
    r.imageId = id;
    tree.index().add(r);
    AttachmentRow row;
    row.type = caption;
    row.caption = IMG.Caption.clip();
    row.imageType = IMG.DocType.clip();
    row.date = IMG.FileDate;
    row.fileName = IMG.FileName.clip();
    row.imageId = id;
    addListRow(row);
  }
  if (stored.empty()) return;
  markTreeRow(true);
  listSelected = static_cast<int>(list.size());
  showList();
  showPreview();
  setButtons();
}

void CabinetWindowState::close() {
  StoreBackViewedDocuments();
  saveCabinetSettings();
}

}  // namespace kesm2::cabinet
