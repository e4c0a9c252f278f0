// The file cabinet's settings of one user: which records the tree lists, notes and photographs, the
// order of each database, the sub-folder thresholds, whether the tree opens expanded and how far the user
// reaches an attachment's source record. They are kept in the user's GLLIMITS row ("File Cabinet
// Settings " + user, bytes 170 to 303); a user without a row starts from the workstation's INI entry and
// the company's default letters, and gets the row at once.
//
// The settings of the process are one set, shared by the cabinet and the settings window on whatever
// thread they run: read and change them through cabinetSettings()/setCabinetSettings(), which lock.
#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/core/types.h"

namespace kesm2::cabinet {

struct CabinetSettings {
  rt::Byte includeInactive = 0;    // INCLUDEINACTIVE: list inactive records
  rt::Byte includeClosed = 0;      // INCLUDECLOSED: list closed jobs
  rt::Byte includeTerminated = 0;  // INCLUDETERMINATED: list terminated employees
  rt::Byte includeEmpty = 0;       // INCLUDEEMPTY: list records without attachments
  rt::Byte showPhotos = 0;         // SHOWPHOTOS
  rt::Byte showNotes = 0;          // SHOWNOTES
  rt::Byte subFolders = 1;         // MOD:SUBFOLDERS
  rt::Long cutOff1 = 50;           // MOD:CUTOFF1: one sub-folder level above this count
  rt::Long cutOff2 = 200;          // MOD:CUTOFF2: two levels above this count
  rt::Byte viewChange = 1;         // VIEWCHANGE: 0 no access to the source record, 1 view, 2 change
  rt::Byte customerSort = 1;       // CUSTSORT .. ACCOUNTSORT: 1 by name or description, 0 by ID or number
  rt::Byte vendorSort = 1;
  rt::Byte employeeSort = 1;
  rt::Byte jobSort = 0;
  rt::Byte equipmentSort = 0;
  rt::Byte itemSort = 0;
  rt::Byte accountSort = 0;
  rt::Byte openExpanded = 0;       // OPENEXPANDED

  bool operator==(const CabinetSettings&) const = default;
};

// The process's settings (a copy), and replacing them.
CabinetSettings cabinetSettings();
void setCabinetSettings(const CabinetSettings& settings);

// The Defaults button: every setting but the four include choices back to its default.
CabinetSettings withDefaults(CabinetSettings settings);

// The settings of a user without a row: the six include and show choices from the workstation's INI
// entry (FileCabinetRestraints, "111110" when missing), access and sorts from the company's letters.
CabinetSettings startingSettings(std::string_view restraints, std::string_view companyLetters);
// The workstation's entry: key FileCabinetRestraints of "Marrowell Kestrin" in INIPATH's Kestrin.ini.
std::string workstationRestraints();

// "File Cabinet Settings " + the user.
std::string settingsRowName(std::string_view user);

// Copies the settings into their bytes of this thread's GLLIMITS buffer (StoreCabinetSettings), and back.
void storeIntoRow(const CabinetSettings& settings);
CabinetSettings readFromRow();

// LoadSaveCabinetSettings("Get"): loads USERID's row into the process's settings; a user without a row
// gets the starting settings and a row inserted at once (a failed insert is shown and the settings stay
// loaded). Answers false when the row could not be read or made.
bool loadCabinetSettings();
// LoadSaveCabinetSettings("Set") and the write: the settings the user changed since the last Get (those
// that differ from the ones it loaded) are written onto USERID's row as it stands on file, setting by
// setting: another station's (the same user's elsewhere) changes of the other settings stay, and the
// process's settings take them; a setting both changed takes the user's, the last write. A row another
// station removed is made again. A failure is shown (" Saving GLLimits") and answers false; nothing else
// of the row changes.
bool saveCabinetSettings();

// FileCabinetSettings (export FILECABINETSETTINGS@F): the settings window. With JOBFIELD "FCSetup" it
// loads the user's row at opening and, at Close, clears JOBFIELD and writes the row.
void FileCabinetSettings();

}  // namespace kesm2::cabinet
