// AccountLookup: a ledger-account field of an option window. Leaving a field that is not blank (or that is
// required) looks the account up in GLMASTER; a missing account opens the chart of accounts
// (BROWSEGLMASTER@F, select request, GLM:AccountNumber set to the typed text). A chosen row fills the field;
// a cancelled choice keeps the typed text and puts the focus back on the field. Only existence is checked.
// The same pattern serves fields that name a record of another file (a payables batch, a vendor): a
// RecordLookup gives the file's key (its first component is the looked-up field) and the selection export;
// a number field of 0 is not looked up.
#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/core/record.h"
#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

struct RecordLookup {
  rt::Key key{};                       // invalid: no lookup
  std::string_view selectExport = {};  // called with GLOBALREQUEST select; completed: the buffer holds the choice
};

// The equate of an account field's lookup button: "?Lookup" + field.
std::string lookupButtonOf(std::string_view field);

// The field's accepted event: true when the account stands (or was chosen); false when the choice was
// cancelled (the focus is back on the field and the event ends there).
bool acceptAccount(rt::Window& window, std::string_view equate, rt::FieldRef account, bool required);

// The lookup button (and F2): opens the chart with GLM:AccountNumber set to the field; a chosen row fills
// the field. True when a row was chosen.
bool lookUpAccount(rt::FieldRef account);

// AccountLookup as a RecordLookup: GLMASTER by its account key, BROWSEGLMASTER@F.
const RecordLookup& accountRecordLookup();

// The same over the record a RecordLookup names.
bool acceptRecord(rt::Window& window, std::string_view equate, rt::FieldRef value, bool required,
                  const RecordLookup& lookup);
bool lookUpRecord(rt::FieldRef value, const RecordLookup& lookup);

}  // namespace kesm2
