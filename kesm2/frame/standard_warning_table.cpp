// The catalogue of standard warnings, one row per message (two rows where the message depends on a
// text or on the error code).
#include <array>

#include "kesm2/frame/standard_warning.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

using W = WarningWhen;
using A = WarningAfter;
// Must be a constant expression, since the constexpr table is built from it. Warn does not mean
// that the answer is ignored: rows 16, 18 and 25 report an error, offer several buttons and return
// the one pressed.
constexpr std::string_view Warn = rt::icon::Exclamation;
// Ask appears only in rows with two or more buttons, where the answer decides what follows: it is
// returned to the caller, except in row 2, where No ends the application and Yes gives the caller
// 2.
constexpr std::string_view Ask = rt::icon::Question;
// Button codes are added to make a set, so Yes + No + Cancel shows three buttons, while a default
// is one code and has to be among those of its row. A row with a single Ok button has no answer to
// pass on and uses Halt, ReturnOne or Nothing; a row with more uses Button or, for number 2,
// HaltOnNo. Callers of a Button row get one of these codes back, so a change to its buttons
// changes the answers they must handle. Number 32 presets Cancel, so deletion is not the default
// answer.
constexpr int Ok = rt::button::Ok, Yes = rt::button::Yes, No = rt::button::No, Retry = rt::button::Retry,
              Cancel = rt::button::Cancel;

// For 15, 29 and 31 the conditional row has to stay above the Always row, which would otherwise
// win each time. With Text1 "Put" and Text2 "Orders", 31 reads "making changes to the Orders
// file"; with another Text1 it reads "deleting a record from the Orders file", so there Text1 only
// picks the row. In 10, Text2 holds both bounds: "1 and 10" gives "must be between 1 and 10." The
// halt text is filled just where a row can end the application (1 to 5 and 22). Values are matched
// by position, so their order must follow WarningRow.
constexpr std::array kWarnings{
    WarningRow{1, W::Always, "Error: ({E}) accessing {T1}.  Press OK to end this application.", "Invalid File", Warn, Ok, Ok, A::Halt, "Invalid File!"},
    WarningRow{2, W::Always, "{T1} key file is invalid.  Do you want to rebuild the key?", "Invalid Key", Ask, Yes + No, Yes, A::HaltOnNo, "Invalid Key!"},
    WarningRow{3, W::Always, "Error: ({E}) repairing key for {T1}.  Press OK to end this application.", "Key Rebuild Error", Warn, Ok, Ok, A::Halt, "Error Rebuilding Key!"},
    WarningRow{4, W::Always, "Error: ({E}) creating {T1}.  Press OK to end this application.", "File Creation Error", Warn, Ok, Ok, A::Halt, "File Creation Error!"},
    WarningRow{5, W::Always, "Error: ({E}) opening created file:{T1}.  Press OK to end this application.", "File Creation Error", Warn, Ok, Ok, A::Halt, "File Creation Error!"},
    WarningRow{6, W::Always, "The Procedure {T1} has not been defined.", "Procedure not defined", Warn, Ok, Ok, A::ReturnOne, ""},
    WarningRow{7, W::Always, "Unable to read keyed record.  Error: {E}.  Insert Aborted", "", Warn, Ok, 0, A::ReturnOne, ""},
    WarningRow{8, W::Always, "The value of {T1} must be lower than {T2}.", "Range Error", Warn, Ok, Ok, A::ReturnOne, ""},
    WarningRow{9, W::Always, "The value of {T1} must be higher than {T2}.", "Range Error", Warn, Ok, Ok, A::ReturnOne, ""},
    WarningRow{10, W::Always, "The value of {T1} must be between {T2}.", "Range Error", Warn, Ok, Ok, A::ReturnOne, ""},
    WarningRow{11, W::Always, "The value for {T1} must be found in the {T2} file.", "Field Contents Error", Warn, Ok, Ok, A::ReturnOne, ""},
    WarningRow{12, W::Always, "This record is referenced from the file {T1}.  Linking field(s) have been restricted from change and have been reset to original values.", "Referential Integrity Update Error", Warn, Ok, Ok, A::ReturnOne, ""},
    WarningRow{13, W::Always, "This record is referenced from the file {T1}.  This record cannot be deleted while these references exist.", "Referential Integrity Delete Error", Warn, Ok, Ok, A::ReturnOne, ""},
    WarningRow{14, W::Always, "An error was experienced during the update of record.  Error: {E}.", "Record Insert Error", Warn, Ok, Ok, A::ReturnOne, ""},
    WarningRow{15, W::ErrorIs0Or89, "This record was changed by another station.", "Update Operation Error", Warn, Ok, Ok, A::ReturnOne, ""},
    WarningRow{15, W::Always, "An error ({E}) was experienced when attempting to update a record from the file.  Probable Cause: {T1}.", "Update Operation Error", Warn, Ok, Ok, A::ReturnOne, ""},
    WarningRow{16, W::Always, "An error was experienced changing this record.  Do you want to try to save again?", "Record Update Error", Warn, Yes + No + Cancel, Cancel, A::Button, ""},
    WarningRow{17, W::Always, "An error ({E}) was experienced when attempting to delete a record from the file {T1}.", "Delete Operation Error", Warn, Ok, Ok, A::ReturnOne, ""},
    WarningRow{18, W::Always, "An error was experienced deleting this record.  Do you want to try to save again?", "Record Update Error", Warn, Yes + No + Cancel, Cancel, A::Button, ""},
    WarningRow{19, W::Always, "This procedure was called to insert a record, however inserts are not allowed for this procedure.  Press OK to return to the calling procedure", "Invalid Request", Warn, Ok, Ok, A::ReturnOne, ""},
    WarningRow{20, W::Always, "This procedure was called to change a record, however changes are not allowed for this procedure.  Press OK to return to the calling procedure", "Invalid Request", Warn, Ok, Ok, A::ReturnOne, ""},
    WarningRow{21, W::Always, "This procedure was called to delete a record, however deletions are not allowed for this procedure.  Press OK to return to the calling procedure", "Invalid Request", Warn, Ok, Ok, A::ReturnOne, ""},
    WarningRow{22, W::Always, "The File {T1}was not found, and creation of the file is not allowed.  Press OK to end this application.", "File Creation Not Allowed", Warn, Ok, Ok, A::Halt, "File Creation Error!"},
    WarningRow{23, W::Always, "Are you sure you want to cancel?", "Update Cancelled", Ask, Yes + No, No, A::Button, ""},
    WarningRow{24, W::Always, "Adding this record creates a duplicate entry for the key:{T1}", "Duplicate Key Error", Warn, Ok, Ok, A::ReturnOne, ""},
    WarningRow{25, W::Always, "Attempts to automatically number this record have failed.  Error: {E}.", "Auto Increment Error", Warn, Retry + Cancel, Cancel, A::Button, ""},
    WarningRow{26, W::Always, "{T1} File Load Error.  Error: {E}.", "File Load Error", Warn, Ok, Ok, A::ReturnOne, ""},
    WarningRow{27, W::Always, "Are you certain you want to stop loading {T1}?", "Cancel Request", Ask, Ok + Cancel, Cancel, A::Button, ""},
    WarningRow{28, W::Always, "{T1} File Load Error.  The file you've requested contains no text.", "File Load Error", Warn, Ok, Ok, A::ReturnOne, ""},
    WarningRow{29, W::Text1IsDown, "The end of the viewed file was encountered.  Do you want to start again from the beginning?", "End of File Error", Ask, Yes + No, Yes, A::Button, ""},
    WarningRow{29, W::Always, "The beginning of the viewed file was encountered.  Do you want to start again from the end of the file?", "Beginning of File Error", Ask, Yes + No, Yes, A::Button, ""},
    WarningRow{30, W::Always, "File ({T1}) could not be opened.  Error: {E}.", "File Access Error", Warn, Ok, Ok, A::ReturnOne, ""},
    WarningRow{31, W::Text1IsPut, "An error was experienced when making changes to the {T2} file.  Error: {E}", "Process PUT Error", Warn, Ok, Ok, A::ReturnOne, ""},
    WarningRow{31, W::Always, "An error was experienced when deleting a record from the {T2} file.  Error: {E}", "Process DELETE Error", Warn, Ok, Ok, A::ReturnOne, ""},
    WarningRow{32, W::Always, "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.", "Confirm Delete", Ask, Ok + Cancel, Cancel, A::Button, ""},
    WarningRow{33, W::Always, "Do you want to save the changes to this record?", "Update Cancelled", Ask, Yes + No + Cancel, No, A::Button, ""},
    WarningRow{34, W::Always, "Error: ({E}) attempting to frame the {t1} transaction on {T2}.  {T1} transaction cancelled.", "Transaction Framing Error", Warn, Ok, Ok, A::Nothing, ""},
    WarningRow{35, W::Always, "Error: ({E}) attempting to access a record from the {T1} file.  Returning to previous window.", "Record Retrieval Error", Warn, Ok, Ok, A::Nothing, ""},
    WarningRow{36, W::Always, "Error: ({E}) attempting to open the current VIEW. Filter and Range Limits ignored.", "View Open Error", Warn, Ok, Ok, A::Nothing, ""},
    WarningRow{37, W::Always, "This record has been added to the file. Do you want to add another record?", "Record Added", Ask, Yes + No, Yes, A::Button, ""},
    WarningRow{38, W::Always, "This record was changed by another station. Those changes will now be displayed. Use the Ditto Button or Ctrl+' to recall your changes.", "Record Was Not Updated", Warn, Ok, Ok, A::ReturnOne, ""},
};

}  // namespace

// The span views a constant with static storage, so it stays valid for the whole run and the
// caller frees nothing. Rows must be found by their number and not by position, because the
// doubled numbers shift those after them: number 1 is at index 0, 16 at index 16 and 38 at index
// 40. Each number from 1 to 38 has an Always row as its last one, so a search from the front finds
// a row for each of them whatever the texts and the error code are.
std::span<const WarningRow> standardWarnings() { return kWarnings; }

}  // namespace kesm2
