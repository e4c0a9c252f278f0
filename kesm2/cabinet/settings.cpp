// The cabinet settings: the process's one set, its defaults, and the user's GLLIMITS row.
#include "kesm2/cabinet/settings.h"

#include <mutex>

#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/files/gllimits.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/ini/ini_file.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2::cabinet {

using kesdata::GLL;

namespace {

std::mutex settingsMutex;
CabinetSettings current;

// Each setting and its byte (or long) of the settings row, in row order.
struct ByteSetting {
  rt::Byte CabinetSettings::*setting;
  rt::Byte kesdata::GLLIMITS_Record::*field;
};
constexpr ByteSetting kByteSettings[] = {
    {&CabinetSettings::includeInactive, &kesdata::GLLIMITS_Record::CabinetIncludeInactive},
    {&CabinetSettings::includeClosed, &kesdata::GLLIMITS_Record::CabinetIncludeClosed},
    {&CabinetSettings::includeTerminated, &kesdata::GLLIMITS_Record::CabinetIncludeTerminated},
    {&CabinetSettings::includeEmpty, &kesdata::GLLIMITS_Record::CabinetIncludeEmpty},
    {&CabinetSettings::showPhotos, &kesdata::GLLIMITS_Record::CabinetShowPhotos},
    {&CabinetSettings::showNotes, &kesdata::GLLIMITS_Record::CabinetShowNotes},
    {&CabinetSettings::subFolders, &kesdata::GLLIMITS_Record::CabinetSubFolders},
    {&CabinetSettings::viewChange, &kesdata::GLLIMITS_Record::CabinetViewChange},
    {&CabinetSettings::customerSort, &kesdata::GLLIMITS_Record::CabinetCustomerSort},
    {&CabinetSettings::vendorSort, &kesdata::GLLIMITS_Record::CabinetVendorSort},
    {&CabinetSettings::employeeSort, &kesdata::GLLIMITS_Record::CabinetEmployeeSort},
    {&CabinetSettings::jobSort, &kesdata::GLLIMITS_Record::CabinetJobSort},
    {&CabinetSettings::equipmentSort, &kesdata::GLLIMITS_Record::CabinetEquipmentSort},
    {&CabinetSettings::itemSort, &kesdata::GLLIMITS_Record::CabinetItemSort},
    {&CabinetSettings::accountSort, &kesdata::GLLIMITS_Record::CabinetAccountSort},
    {&CabinetSettings::openExpanded, &kesdata::GLLIMITS_Record::CabinetOpenExpanded},
};
struct LongSetting {
  rt::Long CabinetSettings::*setting;
  rt::Long kesdata::GLLIMITS_Record::*field;
};
constexpr LongSetting kLongSettings[] = {
    {&CabinetSettings::cutOff1, &kesdata::GLLIMITS_Record::CabinetCutOff1},
    {&CabinetSettings::cutOff2, &kesdata::GLLIMITS_Record::CabinetCutOff2},
};

// The workstation entry's characters, in order.
constexpr rt::Byte CabinetSettings::*kRestraints[] = {
    &CabinetSettings::includeInactive, &CabinetSettings::includeClosed, &CabinetSettings::includeTerminated,
    &CabinetSettings::includeEmpty,    &CabinetSettings::showPhotos,    &CabinetSettings::showNotes};
// The company letters 2 to 8, and the sorts of a blank field.
constexpr rt::Byte CabinetSettings::*kSorts[] = {
    &CabinetSettings::customerSort, &CabinetSettings::vendorSort, &CabinetSettings::employeeSort,
    &CabinetSettings::jobSort,      &CabinetSettings::equipmentSort, &CabinetSettings::itemSort,
    &CabinetSettings::accountSort};
constexpr rt::Byte kBlankLetterSorts[] = {1, 1, 1, 0, 0, 0, 0};

constexpr std::string_view kRowPrefix = "File Cabinet Settings ";
constexpr std::string_view kDefaultRestraints = "111110";

// Reads USERID's row into the GLLIMITS buffer by its report name: 1 found, 0 missing, -1 a read error.
int readUserRow() {
  abc::access(kesdata::GLLIMITS_DECL).UseFile();
  rt::CLEAR(kesdata::GLLIMITS_DECL);
  const std::string name = settingsRowName(kesdata::USERID.view());
  GLL.Report = name;
  // Any title: the row is known by its report name alone.
  rt::Scan rows(kesdata::GLL_Key::KeyReport, 1);
  if (rows.next()) return 1;
  if (rows.failed()) return -1;
  rt::CLEAR(kesdata::GLLIMITS_DECL);
  return 0;
}

// Primes a new row for USERID, stores the settings in it and inserts it.
bool insertUserRow(const CabinetSettings& settings) {
  abc::FileManager& fm = abc::access(kesdata::GLLIMITS_DECL);
  rt::CLEAR(kesdata::GLLIMITS_DECL);
  if (fm.TryPrimeAutoInc() != 0) return false;
  GLL.UserID = kesdata::USERID.view();
  GLL.Report = settingsRowName(kesdata::USERID.view());
  GLL.Date = rt::readClock().date;
  storeIntoRow(settings);
  return fm.TryInsert() == 0;
}

void showFileError(std::string_view operation) {
  rt::message(rt::fileErrorMessage(operation, kesdata::GLLIMITS_DECL));
}

}  // namespace

CabinetSettings cabinetSettings() {
  std::lock_guard lock(settingsMutex);
  return current;
}

void setCabinetSettings(const CabinetSettings& settings) {
  std::lock_guard lock(settingsMutex);
  current = settings;
}

CabinetSettings withDefaults(CabinetSettings s) {
  const CabinetSettings fresh;
  s.showPhotos = 1;
  s.showNotes = 0;
  s.subFolders = fresh.subFolders;
  s.cutOff1 = fresh.cutOff1;
  s.cutOff2 = fresh.cutOff2;
  s.viewChange = fresh.viewChange;
  for (std::size_t i = 0; i < std::size(kSorts); ++i) s.*kSorts[i] = kBlankLetterSorts[i];
  s.openExpanded = 0;
  return s;
}

CabinetSettings startingSettings(std::string_view restraints, std::string_view letters) {
  CabinetSettings s;
  for (std::size_t i = 0; i < std::size(kRestraints); ++i) {
    const char c = i < restraints.size() ? restraints[i] : ' ';
    s.*kRestraints[i] = c >= '0' && c <= '9' ? static_cast<rt::Byte>(c - '0') : 0;
  }
  const std::string field = rt::clip(letters);
  if (field.empty()) {
    for (std::size_t i = 0; i < std::size(kSorts); ++i) s.*kSorts[i] = kBlankLetterSorts[i];
  } else {
    const char first = field[0];
    s.viewChange = first == 'C' ? 2 : first == 'D' ? 0 : 1;
    for (std::size_t i = 0; i < std::size(kSorts); ++i)
      s.*kSorts[i] = i + 1 < field.size() && field[i + 1] == 'A' ? 1 : 0;
  }
  s.openExpanded = 0;
  s.subFolders = 1;
  s.cutOff1 = 50;
  s.cutOff2 = 200;
  return s;
}

std::string workstationRestraints() {
  const std::string folder = kesdata::INIPATH.clip();
  const std::string file = (folder.empty() ? std::string() : folder + "\\") + "Kestrin.ini";
  return rt::getIni("Marrowell Kestrin", "FileCabinetRestraints", kDefaultRestraints, file);
}

std::string settingsRowName(std::string_view user) { return std::string(kRowPrefix) + std::string(user); }

void storeIntoRow(const CabinetSettings& s) {
  for (const ByteSetting& b : kByteSettings) GLL.*b.field = s.*b.setting;
  for (const LongSetting& l : kLongSettings) GLL.*l.field = s.*l.setting;
}

CabinetSettings readFromRow() {
  CabinetSettings s;
  for (const ByteSetting& b : kByteSettings) s.*b.setting = GLL.*b.field;
  for (const LongSetting& l : kLongSettings) s.*l.setting = GLL.*l.field;
  return s;
}

bool loadCabinetSettings() {
  const int found = readUserRow();
  if (found < 0) {
    showFileError("Reading");
    return false;
  }
  if (found == 1) {
    setCabinetSettings(readFromRow());
    return true;
  }
  const CabinetSettings s = startingSettings(workstationRestraints(), kesdata::SYS.CabinetDefaultLetters.view());
  setCabinetSettings(s);
  if (!insertUserRow(s)) {
    showFileError("Inserting");
    return false;
  }
  return true;
}

bool saveCabinetSettings() {
  const CabinetSettings s = cabinetSettings();
  const int found = readUserRow();
  bool ok = false;
  if (found == 1) {
    storeIntoRow(s);
    ok = abc::access(kesdata::GLLIMITS_DECL).TryUpdate() == 0;
  } else if (found == 0) {
    ok = insertUserRow(s);
  }
  if (!ok) showFileError("Saving");
  return ok;
}

}  // namespace kesm2::cabinet
