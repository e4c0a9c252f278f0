// The classification of the files the stand-ins open over, and the check of a form or list that opens
// their records (record_rights.h).
#include "platform/kesdata/record_rights.h"

#include <span>
#include <string>

#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/images.h"
#include "platform/kesdata/files/notes.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/payroll_rights.h"
#include "platform/kesdata/setup_rights.h"
#include "platform/kesdata/user_record.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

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

// The files whose records are of a kind: a master file and the documents its owner's record has (a bank
// row is its checking account's). A posted record is shown, not rewritten.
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
    {"GLMASTER", "GLMASTER"}, {"GLTRANS", "GLMASTER", true}, {"GLBANK", "GLMASTER"},
};
// The files whose every record goes by its own owner: a note by the record it is written on, an attachment
// by the file its type names.
constexpr std::string_view kOwnedByRecord[] = {"NOTES", "IMAGES"};

// The payroll setup tables: what the payroll setup hub's windows edit (its deductions, other pay types,
// federal, state and local taxes with their withholding tables, fringe dictionary and unions with their
// pay tables and lines), and nothing else of this library does.
constexpr std::string_view kPayrollSetupTables[] = {
    "PRDED", "PROTHER", "PRSTATE", "PRLOCAL", "PRTAXTBL", "PRFRINGE", "PRUNHD", "PRUNTABL", "PRUNDET",
};

// The files declared open to every user: no right guards their records, and a stand-in writes one only
// where it says so (the others it shows, never rewrites).
struct OpenFile {
  std::string_view file;
  bool written;
};
constexpr OpenFile kOpenFiles[] = {
    // The stored criteria of the reports: the limits windows edit them for every user of a view or a
    // favourite report (a user's report rights guard the views themselves).
    {"GLLIMITS", true}, {"JCLIMITS", true},
    // The post log, posted: its view's drill-down shows an entry.
    {"POSTLOG", false},
    // Dictionaries and lookup tables that the report writer's filters, the option windows and the
    // drill-downs show and pick from and no stand-in changes: cost codes, equipment categories, fiscal
    // periods, statement groups, payables batches.
    {"JCCODE", false}, {"EQCODE", false}, {"GLFISCAL", false}, {"GLGROUP", false}, {"APBATCH", false},
};
// clang-format on

// How the records of a file are guarded.
enum class FileGuard : unsigned char {
  Unclassified,  // no right declared: no stand-in opens it, for anyone
  Kind,          // of a kind, the file's own or each record's owner's
  PayrollSetup,  // a payroll setup table: the payroll setup right
  Everyone,      // declared open to every user
};

const KindFile* kindFile(std::string_view label) {
  for (const KindFile& f : kKindFiles)
    if (rt::equalNoCase(f.file, label)) return &f;
  return nullptr;
}

const OpenFile* openFile(std::string_view label) {
  for (const OpenFile& f : kOpenFiles)
    if (rt::equalNoCase(f.file, label)) return &f;
  return nullptr;
}

bool listed(std::span<const std::string_view> labels, std::string_view label) {
  for (std::string_view l : labels)
    if (rt::equalNoCase(l, label)) return true;
  return false;
}

FileGuard fileGuard(const rt::FileDecl& file) {
  if (kindFile(file.label) || listed(kOwnedByRecord, file.label)) return FileGuard::Kind;
  if (listed(kPayrollSetupTables, file.label)) return FileGuard::PayrollSetup;
  if (openFile(file.label)) return FileGuard::Everyone;
  return FileGuard::Unclassified;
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

// The record a view's drill-down opens now (OpenedFromView): its file, and how many windows were open on
// the thread as the drill-down called the form.
thread_local const rt::FileDecl* viewedFile = nullptr;
thread_local std::size_t viewedAt = 0;

// Whether the form opening now over `file` is the one a view's drill-down called, before any window of
// its own: what the form opens from inside it is not the view's row.
bool openedFromItsView(const rt::FileDecl& file) { return viewedFile == &file && rt::openWindows().size() == viewedAt; }

// The file's right, for the user this thread runs for; `kind` is the kind of the records it opens (the
// file's, or the record's owner's); `viewedFromItsView`: a record shown from the view that lists it.
// Refused: said, and true.
bool refusesFile(const rt::FileDecl& file, const RecordKind* kind, bool viewedFromItsView) {
  const FileGuard guard = fileGuard(file);
  if (guard == FileGuard::Everyone) return false;
  if (guard == FileGuard::Unclassified) {
    rt::message(unclassifiedRefusal(file), kRecordRightCaption);
    return true;
  }
  // Opened from inside a window a setup right let in that declares this file among its forms: not asked
  // again (setup_rights.h). Every other form is asked its records' right, wherever it opens.
  if (openedFromWindowLetIn(file)) return false;
  if (guard == FileGuard::PayrollSetup) {
    if (viewedFromItsView || holdsSetupRight(SetupRight::PayrollSetup)) return false;
    saySetupRefusal();
    return true;
  }
  if (!kind) return false;  // a note or an attachment of no owner of a kind
  if (const UserRecord user = userRecord(USERID.view()); user.found() && holdsRecordRight(*kind, user.row)) return false;
  rt::message("User " + USERID.clip() + std::string(kind->refusal), kRecordRightCaption);
  return true;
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

RecordUse recordUseOf(int request) {
  return request == abc::InsertRecord ? RecordUse::Add : request == abc::ViewRecord ? RecordUse::View : RecordUse::Change;
}

bool refusesRecord(const rt::FileDecl& file, RecordUse use) {
  if (refusesFile(file, recordKindOf(file), use == RecordUse::View && openedFromItsView(file))) return true;
  return use != RecordUse::Add && payrollFile(file.label) != nullptr && refusesToOpen(currentPayrollRights(), file);
}

OpenedFromView::OpenedFromView(const rt::FileDecl& file) : outerFile_(viewedFile), outerWindows_(viewedAt) {
  viewedFile = &file;
  viewedAt = rt::openWindows().size();
}

OpenedFromView::~OpenedFromView() {
  viewedFile = outerFile_;
  viewedAt = outerWindows_;
}

bool refusesList(const rt::FileDecl& file) {
  // A list is a picker: the records of a kind are listed by the fields that name them, the kind's right
  // asked when one is opened; a list of notes or attachments would show every owner's.
  if (!listed(kOwnedByRecord, file.label)) return refusesFile(file, nullptr, false);
  rt::message(unclassifiedRefusal(file), kRecordRightCaption);
  return true;
}

bool viewOnlyRecords(const rt::FileDecl& file) {
  if (const KindFile* f = kindFile(file.label)) return f->posted;
  const OpenFile* open = openFile(file.label);
  return open && !open->written;
}

std::string unclassifiedRefusal(const rt::FileDecl& file) {
  std::string name(file.fileName);
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  if (name.empty()) name = file.label;
  return "No user is allowed to view " + name + " Records: no right is declared for them.";
}

}  // namespace kesdata
