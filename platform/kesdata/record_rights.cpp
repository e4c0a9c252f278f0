// The kinds of records, the files of each kind and the check of a form that opens one (record_rights.h).
#include "platform/kesdata/record_rights.h"

#include <string>

#include "platform/kesdata/files/images.h"
#include "platform/kesdata/files/notes.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/payroll_rights.h"
#include "platform/kesdata/user_record.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/window/dialogs.h"

namespace kesdata {

namespace {

// clang-format off
// The kinds, with the right bytes the file cabinet tests for them; items need both item rights (the rights
// that list them), as the cabinet's tree does.
constexpr RecordKind kKinds[] = {
    {"APVENDOR", 168, 0, " is not allowed to view Vendor Records."},
    {"ARCUST", 212, 0, " is not allowed to view Customer Records."},
    {"PREMP", 261, 0, " is not allowed to view Employee Records."},
    {"CMMASTER", 472, 0, " is not allowed to view Contact Records."},
    {"JCHEADER", 308, 0, " is not allowed to view Job Records."},
    {"EQHEADER", 349, 0, " is not allowed to view Equipment Records."},
    {"INMASTER", 381, 382, " is not allowed to view Item Records."},
    {"GLMASTER", 114, 0, " is not allowed to view GL Account Records."},
};

// The files whose records are of a kind: a master file and the documents its owner's record has. A
// posted record is shown, not rewritten.
struct KindFile {
  std::string_view file;
  std::string_view master;
  bool posted = false;
};
constexpr KindFile kKindFiles[] = {
    {"APVENDOR", "APVENDOR"}, {"APINV", "APVENDOR", true}, {"POMASTER", "APVENDOR"},
    {"ARCUST", "ARCUST"},     {"ARINV", "ARCUST", true},   {"ARRCPT", "ARCUST", true},  {"ARSHIPTO", "ARCUST"},
    {"ORHEADER", "ARCUST"},   {"ORQHEAD", "ARCUST"},
    {"CMMASTER", "CMMASTER"}, {"CMACT", "CMMASTER"},
    {"PREMP", "PREMP"},       {"PRTRANS", "PREMP", true},  {"PRPRIOR", "PREMP"},        {"PRPRIORS", "PREMP"},
    {"PRPRIORL", "PREMP"},    {"PRPRIORD", "PREMP"},       {"PRTIMHD", "PREMP"},        {"PRUNTRAN", "PREMP", true},
    {"JCHEADER", "JCHEADER"}, {"JCCOST", "JCHEADER"},      {"JCCOH", "JCHEADER"},
    {"EQHEADER", "EQHEADER"}, {"EQCOST", "EQHEADER"},
    {"INMASTER", "INMASTER"},
    {"GLMASTER", "GLMASTER"}, {"GLTRANS", "GLMASTER", true},
};
// Posted records no kind right guards: the post log.
constexpr std::string_view kPostedFiles[] = {"POSTLOG"};
// clang-format on

const KindFile* kindFile(std::string_view label) {
  for (const KindFile& f : kKindFiles)
    if (rt::equalNoCase(f.file, label)) return &f;
  return nullptr;
}

// A note goes by the record it is written on: the owner field it fills.
const RecordKind* noteOwnerKind() {
  if (NOTE.VendorID != 0) return masterKind("APVENDOR");
  if (NOTE.CustomerID != 0) return masterKind("ARCUST");
  if (NOTE.EmployeeID != 0) return masterKind("PREMP");
  if (!NOTE.JobID.blank()) return masterKind("JCHEADER");
  if (!NOTE.EquipmentID.blank()) return masterKind("EQHEADER");
  const std::string owner = rt::upper(NOTE.FileName.clip());
  for (const RecordKind& k : kKinds)
    if (owner == k.master) return &k;
  return nullptr;
}

}  // namespace

const RecordKind* masterKind(std::string_view masterLabel) {
  for (const RecordKind& k : kKinds)
    if (rt::equalNoCase(k.master, masterLabel)) return &k;
  return nullptr;
}

const RecordKind* recordKindOf(const rt::FileDecl& file) {
  if (&file == &NOTES_DECL) return noteOwnerKind();
  // An attachment row names its owner's file ("APVendor").
  if (&file == &IMAGES_DECL) return masterKind(rt::upper(IMG.Type.clip()));
  const KindFile* f = kindFile(file.label);
  return f ? masterKind(f->master) : nullptr;
}

bool holdsRecordRight(const RecordKind& kind, const USERFILE_Record& row) {
  return userRight(row, kind.right) != 0 && (kind.secondRight == 0 || userRight(row, kind.secondRight) != 0);
}

bool refusesRecord(const rt::FileDecl& file, bool newRecord) {
  if (const RecordKind* kind = recordKindOf(file)) {
    const UserRecord user = userRecord(USERID.view());
    if (!user.found() || !holdsRecordRight(*kind, user.row)) {
      rt::message("User " + USERID.clip() + std::string(kind->refusal), kRecordRightCaption);
      return true;
    }
  }
  return !newRecord && payrollFile(file.label) != nullptr && refusesToOpen(currentPayrollRights(), file);
}

bool postedRecords(const rt::FileDecl& file) {
  if (const KindFile* f = kindFile(file.label)) return f->posted;
  for (std::string_view p : kPostedFiles)
    if (rt::equalNoCase(p, file.label)) return true;
  return false;
}

}  // namespace kesdata
