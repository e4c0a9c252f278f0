// The cabinet settings: the process's one set, its defaults, and the user's GLLIMITS row.
#include "kesm2/cabinet/settings.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <mutex>
#include <optional>
#include <cstring>

#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/own_changes_save.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/gllimits.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/workstation_ini.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/ini/ini_file.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2::cabinet {

using kesdata::GLL;

namespace {

std::mutex settingsMutex;
CabinetSettings current;
// The user's row as the last Get read or made it, and the settings it held: a save writes the settings the
// user changed since then (those that differ from these) onto the row as it then stands on file.
rt::RecordAsRead loadedRow;
CabinetSettings loadedSettings;

// Each setting and its place in the settings row. Most of these bytes are other fields to the ledger's rows
// of the file (JobTo, the cost kinds, ActiveAccountsOnly ...), so the settings are reached by offset.
struct RowByte {
  rt::Byte CabinetSettings::*setting;
  std::size_t offset;
};
constexpr RowByte kRowBytes[] = {
    {&CabinetSettings::includeInactive, 170}, {&CabinetSettings::includeClosed, 171},
    {&CabinetSettings::includeTerminated, 172}, {&CabinetSettings::includeEmpty, 173},
    {&CabinetSettings::showPhotos, 174},      {&CabinetSettings::showNotes, 175},
    {&CabinetSettings::subFolders, 176},      {&CabinetSettings::viewChange, 227},
    {&CabinetSettings::customerSort, 228},    {&CabinetSettings::vendorSort, 229},
    {&CabinetSettings::employeeSort, 230},    {&CabinetSettings::jobSort, 231},
    {&CabinetSettings::equipmentSort, 232},   {&CabinetSettings::itemSort, 233},
    {&CabinetSettings::accountSort, 234},     {&CabinetSettings::openExpanded, 303},
};
struct RowLong {
  rt::Long CabinetSettings::*setting;
  std::size_t offset;
};
constexpr RowLong kRowLongs[] = {{&CabinetSettings::cutOff1, 177}, {&CabinetSettings::cutOff2, 181}};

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

// The row as read and its settings, kept by a Get: the row now in the buffer.
void keepLoaded(const CabinetSettings& settings) {
  const rt::RecordAsRead read = rt::recordAsRead(kesdata::GLLIMITS_DECL);
  std::lock_guard lock(settingsMutex);
  loadedRow = read;
  loadedSettings = settings;
}

// After a save of `mine` that wrote `saved` (the user's settings on the row as another station left it):
// the row as written is the one read, and the process shows what it holds, but for a setting changed
// again meanwhile.
void keepSaved(const CabinetSettings& mine, const CabinetSettings& saved, const rt::RecordAsRead& read) {
  std::lock_guard lock(settingsMutex);
  loadedRow = read;
  loadedSettings = saved;
  for (const RowByte& b : kRowBytes)
    if (current.*b.setting == mine.*b.setting) current.*b.setting = saved.*b.setting;
  for (const RowLong& l : kRowLongs)
    if (current.*l.setting == mine.*l.setting) current.*l.setting = saved.*l.setting;
}

// Whether a row as read is USERID's.
bool rowOfUser(const rt::RecordAsRead& read) {
  const rt::FieldInfo& report = *kesdata::GLLIMITS_DECL.layout.find("Report");
  return rt::FieldRef::clipped(read.bytes().data() + report.offset, report.width) == rt::clipView(settingsRowName(kesdata::USERID.view()));
}

// Setting by setting: the user's where it differs from the one loaded, else the one on file.
CabinetSettings mergedSettings(const CabinetSettings& mine, const CabinetSettings& loaded, const CabinetSettings& onFile) {
  CabinetSettings merged = onFile;
  for (const RowByte& b : kRowBytes)
    if (mine.*b.setting != loaded.*b.setting) merged.*b.setting = mine.*b.setting;
  for (const RowLong& l : kRowLongs)
    if (mine.*l.setting != loaded.*l.setting) merged.*l.setting = mine.*l.setting;
  return merged;
}

// A new row for USERID with the settings, kept as the row read; a failure is shown.
bool makeUserRow(const CabinetSettings& settings) {
  if (!insertUserRow(settings)) {
    showFileError("Saving");
    return false;
  }
  keepLoaded(settings);
  return true;
}

// The company's default letters from the company record, the first row of SYSTEMS: blank when there is
// none, nullopt (after the error was shown) when it could not be read. Read here rather than taken from
// the record buffer: the buffer may hold another company's record, or nothing, when the window opens.
std::optional<std::string> companyLetters() {
  const kesdata::CompanyRecord company = kesdata::readCompanyRecord();
  if (company.found()) return std::string(kesdata::SYS.CabinetDefaultLetters.view());
  if (!company.failed()) return std::string();
  rt::message(company.message);
  return std::nullopt;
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
  return rt::getIni("Marrowell Kestrin", "FileCabinetRestraints", kDefaultRestraints,
                    kesdata::workstationIni("Kestrin.ini"));
}

std::string settingsRowName(std::string_view user) { return std::string(kRowPrefix) + std::string(user); }

// The row's bytes never fail to be reached: they lie in text and binary fields of the declaration, which the
// positions test keeps so.
void storeIntoRow(const CabinetSettings& s) {
  for (const RowByte& b : kRowBytes) {
    const unsigned char v = s.*b.setting;
    [[maybe_unused]] const bool ok = kesdata::writePackedBytes(kesdata::GLLIMITS_DECL, b.offset, {&v, 1});
    assert(ok);
  }
  for (const RowLong& l : kRowLongs) {
    std::array<unsigned char, 4> v{};
    const auto n = static_cast<std::uint32_t>(s.*l.setting);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<unsigned char>(n >> (8 * i));
    [[maybe_unused]] const bool ok = kesdata::writePackedBytes(kesdata::GLLIMITS_DECL, l.offset, v);
    assert(ok);
  }
}

CabinetSettings readFromRow() {
  CabinetSettings s;
  for (const RowByte& b : kRowBytes) {
    unsigned char v = 0;
    [[maybe_unused]] const bool ok = kesdata::readPackedBytes(kesdata::GLLIMITS_DECL, b.offset, {&v, 1});
    assert(ok);
    s.*b.setting = v;
  }
  for (const RowLong& l : kRowLongs) {
    std::array<unsigned char, 4> v{};
    [[maybe_unused]] const bool ok = kesdata::readPackedBytes(kesdata::GLLIMITS_DECL, l.offset, v);
    assert(ok);
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < v.size(); ++i) n |= static_cast<std::uint32_t>(v[i]) << (8 * i);
    s.*l.setting = static_cast<rt::Long>(n);
  }
  return s;
}

bool loadCabinetSettings() {
  const int found = readUserRow();
  if (found < 0) {
    showFileError("Reading");
    return false;
  }
  if (found == 1) {
    const CabinetSettings s = readFromRow();
    setCabinetSettings(s);
    keepLoaded(s);
    return true;
  }
  const std::optional<std::string> letters = companyLetters();
  if (!letters) return false;
  const CabinetSettings s = startingSettings(workstationRestraints(), *letters);
  setCabinetSettings(s);
  if (!insertUserRow(s)) {
    showFileError("Inserting");
    return false;
  }
  keepLoaded(s);
  return true;
}

bool saveCabinetSettings() {
  const CabinetSettings mine = cabinetSettings();
  rt::RecordAsRead read;
  CabinetSettings loaded;
  {
    std::lock_guard lock(settingsMutex);
    read = loadedRow;
    loaded = loadedSettings;
  }
  if (read.valid() && !rowOfUser(read)) read = {};  // the last Get was another user's
  if (!read.valid()) {
    // No row was read in this process: the row on file, or a new one, takes every setting.
    const int found = readUserRow();
    if (found == 0) return makeUserRow(mine);
    if (found < 0) {
      showFileError("Saving");
      return false;
    }
    read = rt::recordAsRead(kesdata::GLLIMITS_DECL);
    loaded = readFromRow();
  }
  // Setting by setting, the user's changes go on the row as read, or as another station (the same user
  // elsewhere) left it since.
  auto* buffer = static_cast<unsigned char*>(kesdata::GLLIMITS_DECL.buffer());
  CabinetSettings merged;
  const abc::RecordEdit::Outcome saved =
      abc::SaveOntoRecordOnFile(kesdata::GLLIMITS_DECL, read, [&](const rt::RecordAsRead& onFile) {
        std::memcpy(buffer, onFile.bytes().data(), onFile.bytes().size());
        merged = mergedSettings(mine, loaded, readFromRow());
        storeIntoRow(merged);
      });
  switch (saved) {
    case abc::RecordEdit::Outcome::Saved:
    case abc::RecordEdit::Outcome::Unchanged:
      keepSaved(mine, merged, read);
      return true;
    case abc::RecordEdit::Outcome::Gone:
      return makeUserRow(merged);  // another station removed it
    default:
      showFileError("Saving");
      return false;
  }
}

}  // namespace kesm2::cabinet
