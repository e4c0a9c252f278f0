// The values forms keep their rows under, as any record shows them (form_values.h).
#include "platform/classlib/files/form_values.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/classlib/files/form_row_hooks.h"
#include "platform/classlib/files/reference_checks.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/held_values.h"

namespace abc {

namespace {

// Tests for, writes and strips a leading mark character in text fields, which tells rows and
// records of an unsaved form from saved ones. Marking, unmarking and testing a held record all
// find its field through one registered function shared by all threads; until it is set, they
// treat every file as having no such field. The duplicate check instead reads the clashing row
// from file and looks for the mark in the field naming its owner.
bool formValue(const rt::FieldRef& f) { return f.isText() && f.clipped().starts_with(kFormValueMark); }

std::mutex heldFieldsMutex;
std::function<int(const rt::FileDecl&)> heldFields;

// The const_cast only satisfies FieldRef: writes go through it just from the two functions that
// take a non-const record.
rt::FieldRef heldField(const rt::FileDecl& file, const void* record, int field) {
  return rt::FieldRef(file.field(field), const_cast<void*>(record));
}

}  // namespace

void setHeldRecordFields(std::function<int(const rt::FileDecl&)> heldField) {
  std::lock_guard lock(heldFieldsMutex);
  heldFields = std::move(heldField);
}

int HeldRecordField(const rt::FileDecl& file) {
  std::lock_guard lock(heldFieldsMutex);
  // Runs under the lock, so the registered function must not call back into this function or the
  // setter: the mutex is not recursive.
  return heldFields ? heldFields(file) : -1;
}

bool HeldByForm(const rt::FileDecl& file, const void* record) {
  const int field = HeldRecordField(file);
  return field >= 0 && formValue(heldField(file, record, field));
}

void MarkHeldRecord(const rt::FileDecl& file, void* record) {
  const int field = HeldRecordField(file);
  // A second mark would survive a single unmark, so a marked record is left alone.
  if (field < 0 || HeldByForm(file, record)) return;
  rt::FieldRef f = heldField(file, record, field);
  // "AB" becomes "\x01AB", and UnmarkHeldRecord's substr(1) gives "AB" back.
  f.setText(std::string(1, kFormValueMark) + std::string(f.clipped()));
}

void UnmarkHeldRecord(const rt::FileDecl& file, void* record) {
  if (!HeldByForm(file, record)) return;
  rt::FieldRef f = heldField(file, record, HeldRecordField(file));
  f.setText(std::string(f.clipped().substr(1)));
}

bool HoldsFormValue(const rt::FileDecl& file, const void* record) {
  for (const Reference* r : detail::ownedRows(file))
    for (int field : r->namedFields)
      if (formValue(rt::FieldRef(file.field(field), const_cast<void*>(record)))) return true;
  return false;
}

std::string HeldDuplicateLine(const rt::FileDecl& file, const void* record) {
  const std::vector<const Reference*> owners = detail::ownersOf(file);
  if (owners.empty()) return {};
  std::string line;
  // A separate buffer, since the tests for later keys still read their values from `record`.
  std::vector<unsigned char> other(file.layout.size());
  for (const rt::KeyDecl& key : file.keys) {
    if (!key.unique()) continue;
    std::vector<rt::HeldTest> tests;
    for (const rt::KeyComponent& c : key.components) tests.push_back({c.field, record, c.noCase, false});
    const rt::Position at = rt::firstHolding(file, tests);
    if (at <= 0 || !rt::readRecordAt(file, at, other.data())) continue;
    for (const Reference* r : owners) {
      if (!formValue(rt::FieldRef(file.field(r->namingFields.front()), other.data()))) continue;
      // A row of a form of this thread is the user's own: the plain duplicate.
      if (FormRowHooks* hooks = formRowHooks(); hooks && hooks->Holding(*r, other.data())) continue;
      // The key's values but those naming the owner: what the user typed.
      std::string values;
      for (const rt::KeyComponent& c : key.components) {
        if (std::find(r->namingFields.begin(), r->namingFields.end(), c.field) != r->namingFields.end()) continue;
        const std::string value = rt::clip(rt::FieldRef(file.field(c.field), other.data()).text());
        values += (values.empty() || value.empty() ? "" : " ") + value;
      }
      // Nothing left to name the row by when the key holds only owner fields or blanks.
      if (values.empty()) continue;
      line = values + " is held by a " + std::string(r->namedWords) + " another station is adding.";
      break;
    }
    if (!line.empty()) break;
  }
  // Drops whatever error is posted by now, so a caller needing the add's own error must take it
  // first.
  rt::clearError();
  return line;
}

}  // namespace abc
