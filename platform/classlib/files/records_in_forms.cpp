// The records the forms of this thread are adding or changing (records_in_forms.h).
#include "platform/classlib/files/records_in_forms.h"

#include <algorithm>
#include <cstring>

#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/files/reference_checks.h"
#include "platform/runtime/store/errors.h"

namespace abc {

namespace {

// Innermost last: a form opened from another over the same file holds the record its user now edits.
thread_local std::vector<RecordInForm*> forms;

}  // namespace

RecordInForm::RecordInForm(const rt::FileDecl& file, std::function<const void*()> asRead)
    : file_(file), asRead_(std::move(asRead)) {
  forms.push_back(this);
}

RecordInForm::~RecordInForm() {
  RemoveUnsavedRows();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

void RecordInForm::RemoveUnsavedRows() {
  for (const Row& row : rows_) {
    const rt::FileDecl& owned = *row.by->naming;
    // The row is read into its file's buffer, which a list of this thread may be showing: put back after.
    std::vector<unsigned char> held(static_cast<const unsigned char*>(owned.buffer()),
                                    static_cast<const unsigned char*>(owned.buffer()) + owned.layout.size());
    FileManager& fm = access(owned);
    if (fm.UseFile() == LevelBenign) {
      rt::GET(owned, row.position);
      if (rt::ErrorCode() == 0 && namedRecordsOnFile(*row.by, owned.buffer()) == 0) fm.TryDelete();
    }
    std::memcpy(owned.buffer(), held.data(), held.size());
  }
  rows_.clear();
  rt::clearError();
}

namespace detail {

RecordInForm* formHolding(const Reference& r, const void* row) {
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    RecordInForm& form = **it;
    if (&form.File() != r.named) continue;
    if (!namesRecord(r, row, r.named->buffer())) return nullptr;
    // The record as the form read it is on file under those values, or was: deleted by another station.
    const void* asRead = form.AsRead();
    return asRead && namesRecord(r, row, asRead) ? nullptr : &form;
  }
  return nullptr;
}

RecordInForm* formSaving(const rt::FileDecl& file) {
  for (auto it = forms.rbegin(); it != forms.rend(); ++it)
    if (&(*it)->File() == &file) return (*it)->IsSaving() ? *it : nullptr;
  return nullptr;
}

}  // namespace detail

}  // namespace abc
