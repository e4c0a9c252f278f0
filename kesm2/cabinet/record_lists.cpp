// BuildCabinetTree and the record lists of the nine databases: rights, count, filter, order, row text and
// flags of each, as one table read by one lister.
#include <algorithm>
#include <functional>
#include <memory>

#include "kesm2/cabinet/cabinet_tree.h"
#include "kesm2/cabinet/sub_folders.h"
#include "kesm2/cabinet/viewed_documents.h"
#include "platform/kesdata/payroll_rights.h"
#include "platform/kesdata/user_record.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"

namespace kesm2::cabinet {

namespace {

using namespace kesdata;

// One database of the tree.
struct Database {
  const char* name;
  rt::Byte USERFILE_Record::*right1;
  rt::Byte USERFILE_Record::*right2;  // the same byte again when the database has one right
  const rt::FileDecl* file;
  // Used just by the scan in count(). The shortcut path there asks for the file's record count and
  // needs no key.
  rt::Key countKey;
  rt::Key byName;  // list key with sort 1
  rt::Key byId;    // list key with sort 0
  rt::Byte CabinetSettings::*sort;  // nullptr: no sort setting (always by name)
  // With this set and the ID sort chosen, count() returns 1 at most, so folderLevels() is given 1
  // and not the real number of records.
  bool countByPresence;             // sorted by ID, only whether a record exists counts
  // Shortcut: these settings all 1 make the count the file's record count.
  bool shortcutInactive, shortcutTerminated, shortcutClosed;
  // Tests the record now in the file's global buffer, so a scan must have read it first. Returning
  // false keeps the record out of the scanned count and out of the rows.
  bool (*passes)(const CabinetSettings&, const USERFILE_Record& user);
  // Looks up the buffered record's ID in the attachment index, so build() has to fill the index
  // before it opens a database.
  bool (*hasDocuments)(const AttachmentIndex&);
  // Fills the row's text, keys and flags from the buffer; `bySort1` and `level` choose the text.
  void (*fill)(LevelRow& row, bool bySort1, int level);
  // The text the list is sorted by; list() uses its first character to choose the record's
  // sub-folder.
  std::string (*sortText)(bool bySort1);
};

std::string id(rt::ULong n) { return std::to_string(n); }

// Gives "Baker, John A." for a middle name of Allen; a blank middle name leaves out both the
// initial and its full stop.
std::string employeeName() {
  std::string name = PRE.LastName.clip() + ", " + PRE.FirstName.clip();
  if (!PRE.Middle.blank()) name += " " + rt::sub(PRE.Middle.clip(), 1, 1) + ".";
  return name;
}

// An entry's position is the index that build() hands to open() and that a Pending keeps, so the
// order here is also the order of the databases in the tree.
const Database kDatabases[] = {
    {"Customers", &USERFILE_Record::Right198, &USERFILE_Record::Right212, &ARCUST_DECL, ARC_Key::KeyCustomerName,
     ARC_Key::KeyCustomerName, ARC_Key::KeyCustomerID, &CabinetSettings::customerSort, true, true, false, false,
     [](const CabinetSettings& s, const USERFILE_Record&) { return s.includeInactive || ARC.Active == 1; },
     [](const AttachmentIndex& x) { return x.customer(ARC.CustomerID); },
     [](LevelRow& r, bool byName, int level) {
       // The name leads when sorted by name, and also below level 2, where rows lie in
       // sub-folders. Customer 42 named Baker reads "Baker (42)" there, but "(42) Baker" in an
       // ID-sorted list at level 2.
       r.description = byName || level > 2 ? ARC.CustomerName.clip() + " (" + id(ARC.CustomerID) + ")"
                                           : "(" + id(ARC.CustomerID) + ") " + ARC.CustomerName.clip();
       r.fileName = "ARCust";
       r.numericId = ARC.CustomerID;
       r.inactive = ARC.Active == 0;
     },
     [](bool) { return ARC.CustomerName.clip(); }},
    {"Vendors", &USERFILE_Record::Right155, &USERFILE_Record::Right168, &APVENDOR_DECL, APV_Key::KeyVendorName,
     APV_Key::KeyVendorName, APV_Key::KeyVendorID, &CabinetSettings::vendorSort, true, true, false, false,
     [](const CabinetSettings& s, const USERFILE_Record&) { return s.includeInactive || APV.Active == 1; },
     [](const AttachmentIndex& x) { return x.vendor(APV.VendorID); },
     [](LevelRow& r, bool byName, int level) {
       r.description = byName || level > 2 ? APV.VendorName.clip() + " (" + id(APV.VendorID) + ")"
                                           : "(" + id(APV.VendorID) + ") " + APV.VendorName.clip();
       r.fileName = "APVendor";
       r.numericId = APV.VendorID;
       r.inactive = APV.Active == 0;
     },
     [](bool) { return APV.VendorName.clip(); }},
    {"Employees", &USERFILE_Record::Right242, &USERFILE_Record::Right261, &PREMP_DECL, PRE_Key::KeyEmployeeName,
     PRE_Key::KeyEmployeeName, PRE_Key::KeyEmployeeID, &CabinetSettings::employeeSort, true, true, true, false,
     [](const CabinetSettings& s, const USERFILE_Record& u) {
       // Comes before the status tests, so a withheld record is dropped whatever the settings
       // include.
       if (kesdata::withholdsRecord(kesdata::payrollRights(u), PREMP_DECL)) return false;
       if (PRE.Status != 0) return true;
       // Status 0 covers two cases with a setting each: without a termination date the employee
       // goes by includeInactive, with one by includeTerminated.
       return PRE.TerminationDate == 0 ? s.includeInactive != 0 : s.includeTerminated != 0;
     },
     [](const AttachmentIndex& x) { return x.employee(PRE.EmployeeID); },
     [](LevelRow& r, bool byName, int level) {
       r.description = byName || level > 2 ? employeeName() + " (" + id(PRE.EmployeeID) + ")"
                                           : "(" + id(PRE.EmployeeID) + ") " + employeeName();
       r.fileName = "PREmp";
       r.numericId = PRE.EmployeeID;
       // Splits Status 0 by the termination date just as the filter does, so at most one of the
       // two flags is set.
       r.closedTerminated = PRE.Status == 0 && PRE.TerminationDate != 0;
       r.inactive = PRE.Status == 0 && PRE.TerminationDate == 0;
     },
     [](bool) { return PRE.LastName.clip(); }},
    {"Contacts", &USERFILE_Record::Right472, &USERFILE_Record::Right472, &CMMASTER_DECL, CMM_Key::KeyCompany,
     CMM_Key::KeyCompany, CMM_Key::KeyCompany, nullptr, false, false, false, false,
     [](const CabinetSettings&, const USERFILE_Record&) { return true; },
     [](const AttachmentIndex& x) { return x.contact(CMM.RecordID); },
     [](LevelRow& r, bool, int) {
       r.description = CMM.Name.clip();
       r.fileName = "CMMaster";
       r.numericId = CMM.RecordID;
     },
     [](bool) { return CMM.Name.clip(); }},
    {"Jobs", &USERFILE_Record::Right301, &USERFILE_Record::Right308, &JCHEADER_DECL, JCH_Key::KeyJobID,
     JCH_Key::KeyJobName, JCH_Key::KeyJobID, &CabinetSettings::jobSort, false, true, false, true,
     [](const CabinetSettings& s, const USERFILE_Record&) {
       if (JCH.Active != 0) return true;
       // Reached just for a job with Active 0: Closed 0 puts it under includeInactive, another
       // value under includeClosed.
       return JCH.Closed == 0 ? s.includeInactive != 0 : s.includeClosed != 0;
     },
     [](const AttachmentIndex& x) { return x.job(JCH.JobID.view()); },
     [](LevelRow& r, bool byName, int) {
       // Job 100 named Bridge reads "Bridge (100)" by name and "100 - Bridge" by ID. The level
       // plays no part, unlike for customers, vendors and employees.
       r.description = byName ? JCH.JobName.clip() + " (" + JCH.JobID.clip() + ")" : JCH.JobID.clip() + " - " + JCH.JobName.clip();
       r.fileName = "JCHeader";
       // Jobs are known by a text ID, so the row carries stringId where the databases above fill
       // numericId.
       r.stringId = JCH.JobID.clip();
       r.closedTerminated = JCH.Active == 0 && JCH.Closed == 1;
       r.inactive = JCH.Active == 0 && JCH.Closed == 0;
     },
     [](bool byName) { return byName ? JCH.JobName.clip() : JCH.JobID.clip(); }},
    {"Equipment", &USERFILE_Record::Right342, &USERFILE_Record::Right349, &EQHEADER_DECL, EQH_Key::KeyEquipmentID,
     EQH_Key::KeyDescription, EQH_Key::KeyEquipmentID, &CabinetSettings::equipmentSort, false, true, false, false,
     [](const CabinetSettings& s, const USERFILE_Record&) { return s.includeInactive || EQH.Active != 0; },
     [](const AttachmentIndex& x) { return x.equipment(EQH.EquipmentID.view()); },
     [](LevelRow& r, bool byName, int) {
       r.description = byName ? EQH.Description.clip() + " (" + EQH.EquipmentID.clip() + ")"
                              : EQH.EquipmentID.clip() + " - " + EQH.Description.clip();
       r.fileName = "EQHeader";
       r.stringId = EQH.EquipmentID.clip();
       r.inactive = EQH.Active == 0;
     },
     [](bool byName) { return byName ? EQH.Description.clip() : EQH.EquipmentID.clip(); }},
    {"Items", &USERFILE_Record::Right381, &USERFILE_Record::Right382, &INMASTER_DECL, INM_Key::KeyItemID,
     INM_Key::KeyDescription, INM_Key::KeyItemID, &CabinetSettings::itemSort, false, true, false, false,
     [](const CabinetSettings& s, const USERFILE_Record&) { return s.includeInactive || INM.Active != 0; },
     [](const AttachmentIndex& x) { return x.item(INM.ItemID.view()); },
     [](LevelRow& r, bool byName, int) {
       r.description = byName ? INM.Description.clip() + " (" + INM.ItemID.clip() + ")" : INM.ItemID.clip() + " - " + INM.Description.clip();
       r.fileName = "INMaster";
       r.stringId = INM.ItemID.clip();  // in full: an 11-character item still finds its documents
       r.inactive = INM.Active == 0;
     },
     [](bool byName) { return byName ? INM.Description.clip() : INM.ItemID.clip(); }},
    {"GL Accounts", &USERFILE_Record::Right108, &USERFILE_Record::Right119, &GLMASTER_DECL, GLM_Key::KeyAccount,
     GLM_Key::KeyDescription, GLM_Key::KeyAccount, &CabinetSettings::accountSort, false, false, false, false,
     [](const CabinetSettings&, const USERFILE_Record&) { return true; },
     [](const AttachmentIndex& x) { return x.account(GLM.AccountNumber.view()); },
     [](LevelRow& r, bool byName, int) {
       r.description = byName ? GLM.Description.clip() + " (" + GLM.AccountNumber.clip() + ")"
                              : GLM.AccountNumber.clip() + " - " + GLM.Description.clip();
       r.fileName = "GLMaster";
       r.stringId = GLM.AccountNumber.clip();
     },
     [](bool byName) { return byName ? GLM.Description.clip() : GLM.AccountNumber.clip(); }},
};

// Compares the declaration's address and not the name, so the caption in the tree can change
// without losing the digit folders.
bool isGLAccounts(const Database& d) { return d.file == &GLMASTER_DECL; }

}  // namespace

// Works in two steps: open() counts a database and adds its top row and folders, and list() adds
// the record rows later, from the Pending that open() left. It holds references to the tree,
// context and user, so they must outlive it; CabinetTree makes a new lister for each call of its
// own list().
class DatabaseLister {
 public:
  DatabaseLister(CabinetTree& tree, const BuildContext& context, const USERFILE_Record& user)
      : tree_(tree), c_(context), s_(context.settings), user_(user) {}

  // Rights, count, the database row and its sub-folders; the records wait in `pending_` until shown.
  void open(int index) {
    const Database& d = kDatabases[index];
    // Both rights are needed. Without them the database gets no row at all, and its file is not
    // opened.
    if (user_.*d.right1 == 0 || user_.*d.right2 == 0) return;
    // Must come before count(), which reads the file but does not open it.
    const rt::OpenFiles open{d.file};
    // The null test has to stay first: Contacts has no sort setting to read through the pointer.
    const bool bySort1 = d.sort == nullptr || s_.*d.sort == 1;
    const long long count = this->count(d, bySort1);
    // A database with nothing to list leaves no row in the tree.
    if (count <= 0) return;
    LevelRow top;
    top.description = d.name;
    top.userId = c_.userId;
    const rt::ULong database = tree_.addRow(1, top);
    const FolderLevels f = folderLevels(s_, count);
    // Accounts sorted by number are grouped by digits; the other lists, and accounts sorted by
    // description, are grouped by initial.
    const bool digits = isGLAccounts(d) && !bySort1;
    // Made even when no folders are built, because list() asks it for the parent of each row. It
    // is shared because the Pending is copied before it is listed.
    auto folders = std::make_shared<SubFolders>();
    if (f.one) {
      if (digits) folders->buildDigits(tree_, database, c_.accountDigits, c_.userId);
      else folders->buildInitial(tree_, database, f.two, c_.userId);
    }
    // Records go one level below the folders: level 2 with none, 3 under one level, 4 under two.
    // Digit folders are a single level here, so accounts by number stay at 3 even when f.two is
    // set.
    tree_.pending_.push_back({database, index, f.two && !digits ? 4 : f.one ? 3 : 2, bySort1, folders});
  }

  // The record rows of a counted database, then the removal of its empty sub-folders.
  void list(const CabinetTree::Pending& p) {
    const Database& d = kDatabases[p.database];
    const rt::OpenFiles open{d.file};
    // The sort comes from the Pending, as open() settled it, so the rows follow the same order the
    // folders were built for.
    rt::Scan records(p.bySort1 ? d.byName : d.byId);
    while (records.next()) {
      // Ticks before the filters, since the total given to the progress display is made of
      // unfiltered record counts.
      if (s_.includeEmpty) tree_.progress_.tick();
      if (!d.passes(s_, user_)) continue;
      LevelRow row;
      row.attachment = d.hasDocuments(tree_.index_) ? 1 : 0;
      // Skipped before fill() so that no text is built for a record that will not be shown.
      if (!row.attachment && !s_.includeEmpty) continue;
      d.fill(row, p.bySort1, p.recordLevel);
      row.userId = c_.userId;
      const std::string sort = d.sortText(p.bySort1);
      // By name, "Baker" asks for the folder of 'B'. An empty sort text passes a space instead of
      // the string's terminating null character.
      row.parentId = p.folders->parent(p.recordLevel, sort.empty() ? ' ' : sort[0], p.databaseRow);
      tree_.addRow(p.recordLevel, std::move(row));
    }
    // Has to follow the whole scan: until the last row is added, a folder that looks empty may
    // still receive a record.
    tree_.removeEmptyFolders(p.databaseRow);
  }

  // Has no rights test and leaves no Pending: its single record row is added at once, with or
  // without documents, and the attachment flag tells which.
  void personalFolder() {
    LevelRow top;
    top.description = "Personal Folder";
    top.userId = c_.userId;
    LevelRow row;
    row.parentId = tree_.addRow(1, top);
    row.description = rt::clip(user_.UserName.view());
    row.fileName = "User";
    row.stringId = rt::clip(user_.UserID.view());
    // Looks up the clipped ID, so stringId must be set first.
    row.attachment = tree_.index_.user(row.stringId) ? 1 : 0;
    row.userId = c_.userId;
    tree_.addRow(2, std::move(row));
  }

 private:
  // The records the database lists: the file's record count when its shortcut settings are all 1
  // (for the databases sorted by ID only whether there is one), else a scan in the count key's order.
  long long count(const Database& d, bool bySort1) {
    // For customers sorted by ID, 5000 matching records count as 1; sorted by name they count as
    // 5000.
    const bool countPresence = d.countByPresence && !bySort1;
    // A database's flag that is off drops its setting from the test. Jobs need includeEmpty,
    // includeInactive and includeClosed; Contacts and GL Accounts need includeEmpty alone.
    const bool shortcut = s_.includeEmpty && (!d.shortcutInactive || s_.includeInactive) &&
                          (!d.shortcutTerminated || s_.includeTerminated) && (!d.shortcutClosed || s_.includeClosed);
    if (shortcut) {
      const long long records = rt::RECORDS(*d.file);
      return countPresence ? (records > 0 ? 1 : 0) : records;
    }
    long long n = 0;
    rt::Scan records(d.countKey);
    while (records.next()) {
      if (!d.passes(s_, user_)) continue;
      // The same document test as in list(), so records that would get no row are not counted in
      // this scan.
      if (!s_.includeEmpty && !d.hasDocuments(tree_.index_)) continue;
      ++n;
      // One match settles presence, so the rest of the file need not be read.
      if (countPresence) break;
    }
    return n;
  }

  CabinetTree& tree_;
  const BuildContext& c_;
  const CabinetSettings& s_;
  const USERFILE_Record& user_;
};

void CabinetTree::list(rt::ULong databaseRow) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.databaseRow == databaseRow; });
  // Nothing is pending for a row that is not a database or whose records were already listed, so a
  // repeated call is harmless.
  if (it == pending_.end()) return;
  // Copied because the erase destroys the element. Erasing before the listing also means a second
  // call cannot add the same rows twice.
  const Pending p = *it;
  pending_.erase(it);
  DatabaseLister(*this, context_, *user_).list(p);
}

void CabinetTree::build(const BuildContext& context) {
  counters_[1] = counters_[2] = counters_[3] = counters_[4] = 0;
  StoreBackViewedDocuments();
  for (auto& l : levels_) l.clear();
  display_.clear();
  pending_.clear();
  // Kept in the tree, like user_ below, because list() makes its listers from them after build()
  // has returned.
  context_ = context;
  const CabinetSettings& s = context_.settings;

  auto user = std::make_shared<USERFILE_Record>();
  // A user without a record on file gets a newly made row with just the ID filled in, which the
  // personal folder still needs.
  if (const kesdata::UserRecord r = kesdata::userRecord(context.userId); r.found()) *user = r.row;
  else user->UserID = context.userId;
  user_ = user;

  long long counted = 0;
  // The total is needed just when progress goes by record; otherwise it stays 0 and progress goes
  // by phase.
  if (s.includeEmpty) {
    for (const rt::FileDecl* f : {&APVENDOR_DECL, &ARCUST_DECL, &PREMP_DECL, &CMMASTER_DECL, &JCHEADER_DECL,
                                  &EQHEADER_DECL, &INMASTER_DECL, &IMAGES_DECL, &NOTES_DECL}) {
      const rt::OpenFiles open{f};
      counted += rt::RECORDS(*f);
    }
  }
  progress_.start(s.includeEmpty != 0, counted);
  // Of phase and record, exactly one ticks in a given build: phase when includeEmpty is off,
  // record when it is on. Callers can therefore call both without testing the setting.
  auto phase = [&] {
    if (!s.includeEmpty) progress_.tick();
  };
  auto record = [&] {
    if (s.includeEmpty) progress_.tick();
  };

  phase();
  IndexChoices choices{s.showPhotos != 0, s.showNotes != 0, kesdata::payrollRights(*user).amounts, context.userId};
  // Must run before the lister, as open() and personalFolder() ask the index which records have
  // documents.
  buildAttachmentIndex(index_, choices, record, phase);

  DatabaseLister lister(*this, context_, *user);
  for (int i = 0; i < static_cast<int>(std::size(kDatabases)); ++i) {
    lister.open(i);
    // Called also for a database that open() passed over, so the number of phases does not depend
    // on the user's rights.
    phase();
  }
  lister.personalFolder();
  phase();
  phase();  // the empty sub-folders go as each database is listed
  phase();

  display_.clear();
  expanded_.clear();
  // In force just for the load() that follows, and turned off again once it has run.
  expandEverything_ = s.openExpanded != 0;
  load();
  phase();
  expandEverything_ = false;
  selected_ = 0;
}

}  // namespace kesm2::cabinet
