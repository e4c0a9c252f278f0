// The ledger-account check of option windows over GLMASTER and the chart-of-accounts browse.
#include "kesm2/setup/options/account_lookup.h"

#include "kesm2/setup/options/call_export.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/glmaster.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

std::string lookupButtonOf(std::string_view field) { return "?Lookup" + std::string(field); }

namespace {

constexpr RecordLookup kAccountLookup{kesdata::GLM_Key::KeyAccount, "BROWSEGLMASTER@F"};

// The looked-up field of the file's buffer: the first component of the key.
rt::FieldRef lookedUpField(const RecordLookup& lookup) {
  // Reads the buffer of whichever file the key belongs to, so one routine serves the account check
  // and other lookups alike.
  return lookup.key.file->fieldRef(lookup.key.decl().components.front().field);
}

}  // namespace

bool lookUpRecord(rt::FieldRef value, const RecordLookup& lookup) {
  // The typed text must be in the buffer before the call, since the browse starts from there.
  lookedUpField(lookup).setText(value.text());
  abc::GLOBALREQUEST = abc::SelectRecord;
  callExport(lookup.selectExport);
  if (abc::GLOBALRESPONSE != abc::RequestCompleted) return false;
  // The caller's field is written only here, after a completed choice, so a cancelled one leaves
  // it as typed.
  value.setText(lookedUpField(lookup).text());
  return true;
}

bool acceptRecord(rt::Window& window, std::string_view equate, rt::FieldRef value, bool required,
                  const RecordLookup& lookup) {
  // A number field of 0 counts as none: optional, it is accepted without a read; required, it goes
  // on to the GET and, if no record has key 0, to the browse.
  const bool none = value.isText() ? rt::clipView(value.text()).empty() : value.number() == rt::Decimal(0);
  if (none && !required) return true;
  lookedUpField(lookup).setText(value.text());
  // GET takes its key value from the buffer, which is why the line before fills it.
  rt::GET(lookup.key);
  if (rt::ErrorCode() == 0) return true;
  if (lookUpRecord(value, lookup)) return true;
  window.select(equate);
  return false;
}

const RecordLookup& accountRecordLookup() { return kAccountLookup; }

bool lookUpAccount(rt::FieldRef account) { return lookUpRecord(account, kAccountLookup); }

bool acceptAccount(rt::Window& window, std::string_view equate, rt::FieldRef account, bool required) {
  return acceptRecord(window, equate, account, required, kAccountLookup);
}

}  // namespace kesm2
