// Generic stand-ins of the module libraries' selection browses and update (limits) windows: one browse
// window and one update form that work over any declared data file.
//
// The browse lists the file's first fields (up to four) in the order of its primary key, with a step
// locator on the key's first field, and buttons "&Select" and "&Close". Called with GLOBALREQUEST 4
// (select) it answers GLOBALRESPONSE 1 with the chosen record current in the thread's record buffer of the
// file, or 2 when closed without a choice; otherwise "&Select" is hidden and closing answers 1.
//
// The update form shows one entry per field of the record (the auto-numbered field and the fields others
// make read-only, and in change mode the fields of the primary key too: a record keeps the number other
// records name it by; the file managers keep every other field others name it by) with
// "&OK" and "&Cancel", and works on the thread's record buffer of the file by GLOBALREQUEST: 1 inserts
// a new record (numbered by the file's auto-number), 2 changes the record in the buffer, 3 deletes it
// after the standard confirmation, 6 shows it. GLOBALRESPONSE is 1 when the record was saved (the buffer
// then holds it, with its number) and 2 when cancelled (the buffer holds what it held before).
//
// Over a payroll file both keep the payroll rights (platform/kesdata/payroll_rights.h): the browse lists
// no record of an executive employee (nor one belonging to an executive) to a user without the executive
// right; the form has no entry for a voucher password for anyone, nor for the payroll amounts for a user
// without the payroll-amounts right (so they are neither shown nor written back). Both open only over a
// file whose rights are declared (platform/kesdata/record_rights.h), and only for a user who holds them:
// the form a record of a kind for a user with the right to its kind (a vendor's, a customer's ... an
// invoice, order or check by its owner; an executive's with the executive right), a payroll setup table's
// for one with the payroll setup right (to view, also for one who may run the view whose drill-down
// opens it), an open file's for every user; the list (a picker) a payroll setup table's records for one
// with the payroll setup right, the others' for every user. Opened from inside a window a setup right
// let in that declares their file, neither is asked again (the executive's rule stays). Else each says
// why (GLOBALRESPONSE 2) and opens nothing. A file no right is declared for opens for nobody. A posted
// record (an invoice, a check, a ledger line), or one of a table no stand-in writes (a dictionary, a
// lookup table), the form opens to view whatever the request.
#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/store/filedecl.h"

namespace mods {

// Equates: the list "?Browse:1", the buttons "?Select" and "?Close".
void GenericBrowse(const rt::FileDecl& file, std::string_view procedure);
// Equates: "?PRE:Field" for each field's entry, "?OK" and "?Cancel".
void GenericUpdateForm(const rt::FileDecl& file, std::string_view procedure);

// Registers the exports of this unit (done at load; programs that do not link every object call it).
void RegisterModuleExports();

// The file's name as the windows show it: the declared file name without its extension ("JCHeader").
std::string DisplayName(const rt::FileDecl& file);

}  // namespace mods
