// The references between data files and the checks made of them at a write (references.h).
#include "platform/classlib/files/references.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/files/form_row_hooks.h"
#include "platform/classlib/files/reference_checks.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/guarded_writes.h"
#include "platform/runtime/store/held_values.h"

namespace abc {

namespace {

// A file's references: those by which its records name others and those by which others name them; and the
// fields they read of its records (at most 64; more: none, and each reference compares its own), with the
// bits of each reference's own fields among them, in the order of the lists. A write of many records
// compares each of those fields with the record as read once, and passes over every reference whose fields
// it left alone.
struct FileReferences {
  std::vector<const Reference*> naming, named;
  std::vector<int> fields;
  std::vector<std::uint64_t> namingBits, namedBits;  // all ones: the reference compares its own
};

// The references in force, with the ones of each file at hand: a write looks up its file's only.
struct ReferenceSet {
  std::span<const Reference> all;
  std::unordered_map<const rt::FileDecl*, FileReferences> files;
};

// The bits of the fields among those read (fields grows by the ones not there yet).
std::uint64_t fieldBits(std::vector<int>& fields, std::initializer_list<const std::vector<int>*> lists) {
  std::uint64_t bits = 0;
  for (const std::vector<int>* list : lists)
    for (int field : *list) {
      auto at = std::find(fields.begin(), fields.end(), field);
      if (at == fields.end()) at = fields.insert(fields.end(), field);
      const auto bit = static_cast<std::size_t>(at - fields.begin());
      bits |= bit < 64 ? std::uint64_t{1} << bit : ~std::uint64_t{0};
    }
  return bits;
}

std::shared_ptr<const ReferenceSet> setOf(std::span<const Reference> refs) {
  auto set = std::make_shared<ReferenceSet>();
  set->all = refs;
  for (const Reference& r : set->all) {
    FileReferences& naming = set->files[r.naming];
    std::vector<int> rowFields;
    for (const ReferenceRow& row : r.rows) rowFields.push_back(row.field);
    naming.naming.push_back(&r);
    naming.namingBits.push_back(fieldBits(naming.fields, {&r.namingFields, &rowFields}));
    FileReferences& named = set->files[r.named];
    named.named.push_back(&r);
    named.namedBits.push_back(fieldBits(named.fields, {&r.namedFields}));
  }
  for (auto& [file, ofFile] : set->files)
    if (ofFile.fields.size() > 64) {
      ofFile.fields.clear();
      std::fill(ofFile.namingBits.begin(), ofFile.namingBits.end(), ~std::uint64_t{0});
      std::fill(ofFile.namedBits.begin(), ofFile.namedBits.end(), ~std::uint64_t{0});
    }
  return set;
}

std::mutex setMutex;
std::shared_ptr<const ReferenceSet> inForce = std::make_shared<ReferenceSet>();
std::shared_ptr<const ReferenceSet> ownedInForce = std::make_shared<ReferenceSet>();
std::span<const rt::FileDecl* const> involvedInForce;  // in the order of their addresses
// The files that take part, not worked out yet: taken the first time a write asks.
std::function<std::span<const rt::FileDecl* const>()> involvedPending;
// The references not worked out yet: taken the first time they are asked about.
std::function<std::span<const Reference>()> pending;
std::function<std::string(const rt::FieldInfo&, const void*)> fieldCaption;
std::function<ErrorClass*()> errorsInForce;
std::function<void(const rt::FileDecl&, void*)> madeFields;

// Changes whenever the references in force may have changed (set anew, or worked out): a thread keeps what it
// took of them (current, involved) while it stays the same, so that a write asks the lock nothing.
std::atomic<unsigned long> inForceGeneration{1};

std::shared_ptr<const ReferenceSet> current() {
  thread_local unsigned long seen = 0;
  thread_local std::shared_ptr<const ReferenceSet> taken;
  if (seen == inForceGeneration.load(std::memory_order_acquire)) return taken;
  std::lock_guard lock(setMutex);
  if (pending) {
    // Forgotten only once worked out: a declaration that cannot be resolved throws at every write, never
    // leaves the writes unchecked.
    const std::span<const Reference> every = pending();
    pending = {};
    if (every.data() != inForce->all.data() || every.size() != inForce->all.size()) inForce = setOf(every);
    inForceGeneration.fetch_add(1, std::memory_order_acq_rel);
  }
  taken = inForce;
  seen = inForceGeneration.load(std::memory_order_acquire);
  return taken;
}

// Whether a reference may name a record of the file or name by its records: else a write asks nothing.
bool involved(const rt::FileDecl& file) {
  thread_local unsigned long seen = 0;
  thread_local std::span<const rt::FileDecl* const> taken;
  if (seen != inForceGeneration.load(std::memory_order_acquire)) {
    std::lock_guard lock(setMutex);
    if (involvedPending) {
      involvedInForce = involvedPending();
      involvedPending = {};
      assert(std::is_sorted(involvedInForce.begin(), involvedInForce.end()));
      inForceGeneration.fetch_add(1, std::memory_order_acq_rel);
    }
    taken = involvedInForce;
    seen = inForceGeneration.load(std::memory_order_acquire);
  }
  return std::binary_search(taken.begin(), taken.end(), &file);
}

// The most records a refusal counts for its words.
constexpr long long kCountedAtMost = 1'000'000'000;

rt::FieldRef fieldIn(const rt::FileDecl& file, int field, const void* record) {
  return rt::FieldRef(file.field(field), const_cast<void*>(record));
}

bool blank(const rt::FieldRef& f) { return f.isText() ? f.clipped().empty() : f.number().isZero(); }

// Whether two values differ as the reference compares them (text without its trailing blanks).
bool differ(const rt::FieldRef& a, const rt::FieldRef& b, bool noCase) {
  if (a.isText() && b.isText()) return noCase ? !rt::equalNoCase(a.clipped(), b.clipped()) : a.clipped() != b.clipped();
  if (a.isText() != b.isText()) return rt::clip(a.text()) != rt::clip(b.text());
  return a.number() != b.number();
}

// Whether the naming record names a record by the reference: its first field holds a value and it passes
// the reference's row tests.
bool names(const Reference& r, const void* record) {
  return !blank(fieldIn(*r.naming, r.namingFields.front(), record)) && detail::passesRows(r, record);
}

// A record of the file's layout to hand values to the store in; only the fields set are read.
struct Values {
  explicit Values(const rt::FileDecl& f) : file(f), bytes(f.layout.size()) {}
  rt::FieldRef operator[](int field) { return rt::FieldRef(file.field(field), bytes.data()); }
  const rt::FileDecl& file;
  std::vector<unsigned char> bytes;
};

// The named records found on file inside this thread's write transaction, by the file they were found in:
// while the transaction lasts and the thread takes no record of that file away (rt::takenAwaySerial: none of
// its records rewritten or deleted, the file not made anew or removed; no other station writes meanwhile), a
// record found there stays on file. So a run of writes naming the same records reads each of them once: an
// import's postal codes naming their tax codes and states, the forced defaults' accounts named by every
// vendor or job rewritten between them.
struct FoundOnFile {
  struct Found {
    const Reference* reference;
    std::string values;  // the naming fields' bytes
  };
  unsigned long long serial = 0;     // the file's rt::takenAwaySerial when these were found
  unsigned long long anywhere = 0;  // every file's when that was last asked
  std::unordered_map<std::uint64_t, std::vector<Found>> found;  // by a hash of the reference and the values
};
thread_local std::unordered_map<const rt::FileDecl*, FoundOnFile> foundOnFile;

// The naming fields' bytes of the record, one after the other, handed to `take` field by field.
template <class Take>
void eachNamingValue(const Reference& r, const void* naming, Take take) {
  for (int field : r.namingFields) {
    const rt::FieldInfo& f = r.naming->field(field);
    take(static_cast<const char*>(naming) + f.offset, f.elemSize * static_cast<std::size_t>(f.dims > 0 ? f.dims : 1));
  }
}

// A hash of the reference and the values, eight bytes at a time.
std::uint64_t valuesHash(const Reference& r, const void* naming) {
  std::uint64_t hash = 0x9e3779b97f4a7c15ull ^ reinterpret_cast<std::uintptr_t>(&r);
  auto mix = [&hash](std::uint64_t word) {
    hash ^= word + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  };
  eachNamingValue(r, naming, [&mix](const char* bytes, std::size_t size) {
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      mix(word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    mix(tail ^ size);
  });
  return hash;
}

bool sameValues(const FoundOnFile::Found& found, const Reference& r, const void* naming) {
  if (found.reference != &r) return false;
  std::size_t at = 0;
  bool same = true;
  eachNamingValue(r, naming, [&](const char* bytes, std::size_t size) {
    same = same && at + size <= found.values.size() && std::memcmp(found.values.data() + at, bytes, size) == 0;
    at += size;
  });
  return same && at == found.values.size();
}

// How many named records of `r` hold the values the naming record holds (1 or 0; -1 when the read
// failed), read from the file each time.
long long countNamedOnFile(const Reference& r, const void* naming) {
  Values values(*r.named);
  std::vector<rt::HeldTest> tests;
  for (std::size_t i = 0; i < r.namedFields.size(); ++i) {
    values[r.namedFields[i]].copyFrom(fieldIn(*r.naming, r.namingFields[i], naming));
    tests.push_back({r.namedFields[i], values.bytes.data(), r.noCase[i], false});
  }
  return rt::countHolding(*r.named, tests, 1);
}

// How many named records of `r` hold the values the naming record holds (found on file or not: 1 or 0).
long long namedOnFile(const Reference& r, const void* naming, bool inTransaction) {
  if (!inTransaction) return countNamedOnFile(r, naming);
  FoundOnFile& inFile = foundOnFile[r.named];
  if (const unsigned long long anywhere = rt::takenAwaySerial(); inFile.anywhere != anywhere) {
    if (const unsigned long long serial = rt::takenAwaySerial(*r.named); inFile.serial != serial) {
      inFile.found.clear();
      inFile.serial = serial;
    }
    inFile.anywhere = anywhere;
  }
  const std::uint64_t hash = valuesHash(r, naming);
  if (auto it = inFile.found.find(hash); it != inFile.found.end())
    for (const FoundOnFile::Found& f : it->second)
      if (sameValues(f, r, naming)) return 1;
  const long long n = countNamedOnFile(r, naming);
  if (n > 0) {
    FoundOnFile::Found found{&r, {}};
    eachNamingValue(r, naming, [&found](const char* bytes, std::size_t size) { found.values.append(bytes, size); });
    inFile.found[hash].push_back(std::move(found));
  }
  return n;
}

// How many records name the named record by `r` (up to `limit`).
long long namingOnFile(const Reference& r, const void* named, long long limit) {
  Values values(*r.naming);
  std::vector<rt::HeldTest> tests;
  for (std::size_t i = 0; i < r.namingFields.size(); ++i) {
    values[r.namingFields[i]].copyFrom(fieldIn(*r.named, r.namedFields[i], named));
    tests.push_back({r.namingFields[i], values.bytes.data(), r.noCase[i], false});
  }
  // Each row test's text in a record of its own: it may test a field the name is held in too.
  std::vector<Values> rowValues;
  rowValues.reserve(r.rows.size());
  for (const ReferenceRow& row : r.rows) {
    rowValues.emplace_back(*r.naming)[row.field].setText(row.text);
    tests.push_back({row.field, rowValues.back().bytes.data(), false, row.differs});
  }
  return rt::countHolding(*r.naming, tests, limit);
}

// Whether the naming record names the named one by `r`: the values of every pair alike as `r` compares them.
bool sameNamed(const Reference& r, const void* naming, const void* named) {
  for (std::size_t i = 0; i < r.namingFields.size(); ++i)
    if (differ(fieldIn(*r.naming, r.namingFields[i], naming), fieldIn(*r.named, r.namedFields[i], named), r.noCase[i]))
      return false;
  return true;
}

// Whether the named record's values by which `r` names it are blank (such a record is named by none).
bool namedBlank(const Reference& r, const void* named) { return blank(fieldIn(*r.named, r.namedFields.front(), named)); }


// Whether the field holds the same bytes in both records (then the same value, however it is compared): what
// a write of many records asks of every reference first, most of them naming by fields it leaves alone.
bool sameBytes(const rt::FileDecl& file, int field, const void* record, const void* other) {
  const rt::FieldInfo& f = file.field(field);
  const char* a = static_cast<const char*>(record) + f.offset;
  const char* b = static_cast<const char*>(other) + f.offset;
  // Eight bytes at a time: most of these fields are a few words long, shorter than a call to memcmp.
  std::size_t i = 0;
  for (; i + 8 <= f.elemSize; i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return false;
  }
  for (; i < f.elemSize; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The first of the fields whose value the write changes; -1 when none does.
int firstChanged(const rt::FileDecl& file, const std::vector<int>& fields, const std::vector<bool>& noCase,
                 const void* record, const void* asRead) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (!sameBytes(file, fields[i], record, asRead) &&
        differ(fieldIn(file, fields[i], record), fieldIn(file, fields[i], asRead), noCase[i]))
      return fields[i];
  return -1;
}


std::string captionOf(const rt::FileDecl& file, int field) {
  std::string caption = fieldCaption ? fieldCaption(file.field(field), file.buffer()) : std::string();
  return caption.empty() ? std::string(file.field(field).name) : caption;
}

// "11 records name this state: employees' state rows, prior-quarter state rows, a withholding table.": the
// records of each kind, those that keep the record first, the rows it owns after them.
struct Naming {
  struct Kind {
    std::string one, many;
    bool owned = false;
    long long count = 0;
  };
  std::string namedWords;
  std::string firstFile;  // the file of the first records found naming it
  std::vector<Kind> kinds;
  long long total = 0;
  void add(const Reference& r, long long count) {
    if (namedWords.empty()) namedWords = r.namedWords;
    if (firstFile.empty()) firstFile = rt::fileDisplayName(*r.naming);
    total += count;
    for (Kind& k : kinds)
      if (k.many == r.namingMany) {
        k.count += count;
        return;
      }
    kinds.push_back({std::string(r.namingOne), std::string(r.namingMany), r.onDelete == OnDelete::Cascade, count});
  }
  std::string text() const {
    std::string out = std::to_string(total) + (total == 1 ? " record names this " : " records name this ") + namedWords + ": ";
    bool first = true;
    for (const bool owned : {false, true})
      for (const Kind& k : kinds)
        if (k.owned == owned) {
          out += (first ? "" : ", ") + (k.count == 1 ? k.one : k.many);
          first = false;
        }
    return out + ".";
  }
};

// Counts the records naming the record by each reference; a read that fails ends it.
template <class References>
detail::CheckOutcome namingRecords(const References& refs, const void* named, Naming& naming) {
  detail::CheckOutcome out;
  for (const Reference* r : refs) {
    if (namedBlank(*r, named)) continue;
    const long long n = namingOnFile(*r, named, kCountedAtMost);
    if (n < 0) {
      out.failed = true;
      return out;
    }
    if (n > 0) naming.add(*r, n);
  }
  return out;
}

}  // namespace

void setReferences(std::span<const Reference> owned, std::function<std::span<const rt::FileDecl* const>()> involved,
                   std::function<std::span<const Reference>()> every) {
  std::lock_guard lock(setMutex);
  if (owned.data() != ownedInForce->all.data() || owned.size() != ownedInForce->all.size()) ownedInForce = setOf(owned);
  involvedInForce = {};
  involvedPending = std::move(involved);
  pending = std::move(every);
  inForceGeneration.fetch_add(1, std::memory_order_acq_rel);
  // The files that take part are written with the plain statements only by the file managers, which keep
  // the references, and by the few that may write past them (guarded_writes.h).
  rt::setGuardedFiles([](const rt::FileDecl& file) { return abc::involved(file); });
}

void setFieldCaptions(std::function<std::string(const rt::FieldInfo&, const void*)> caption) {
  std::lock_guard lock(setMutex);
  fieldCaption = std::move(caption);
}

void setFallbackErrors(std::function<ErrorClass*()> errors) {
  std::lock_guard lock(setMutex);
  errorsInForce = std::move(errors);
}

void setMadeFields(std::function<void(const rt::FileDecl&, void*)> make) {
  std::lock_guard lock(setMutex);
  madeFields = std::move(make);
  inForceGeneration.fetch_add(1, std::memory_order_acq_rel);
}

bool namesByReference(const Reference& r, const void* record) { return names(r, record); }

long long namedRecordsOnFile(const Reference& r, const void* naming) { return namedOnFile(r, naming, rt::inTransaction()); }

namespace detail {

// Whether the rows a record owns by `r` are still its rows under the values it is written with: a row test
// on a field they are named by may fail for a new value (a state's withholding tables are its rows but for
// the federal ones, "US"): such rows cannot follow it.
bool rowsFollow(const Reference& r, const void* record) {
  std::vector<unsigned char> row(r.naming->layout.size());
  detail::setNamingValues(r, record, row.data());
  for (const ReferenceRow& test : r.rows) {
    if (std::find(r.namingFields.begin(), r.namingFields.end(), test.field) == r.namingFields.end()) continue;
    const bool equal = rt::clip(fieldIn(*r.naming, test.field, row.data()).text()) == rt::clipView(test.text);
    if (equal == test.differs) return false;
  }
  return true;
}

std::string namingText(const Reference& r, long long count) {
  Naming naming;
  naming.add(r, count);
  return naming.text();
}

bool namesRecord(const Reference& r, const void* naming, const void* named) {
  return names(r, naming) && sameNamed(r, naming, named);
}

void setNamingValues(const Reference& r, const void* named, void* naming) {
  for (std::size_t i = 0; i < r.namingFields.size(); ++i)
    fieldIn(*r.naming, r.namingFields[i], naming).copyFrom(fieldIn(*r.named, r.namedFields[i], named));
  for (const ReferenceRow& row : r.rows)
    if (!row.differs) fieldIn(*r.naming, row.field, naming).setText(row.text);
}

bool passesRows(const Reference& r, const void* record) {
  for (const ReferenceRow& row : r.rows) {
    const rt::FieldRef f = fieldIn(*r.naming, row.field, record);
    const bool equal = f.isText() ? f.clipped() == rt::clipView(row.text) : rt::clip(f.text()) == rt::clipView(row.text);
    if (equal == row.differs) return false;
  }
  return true;
}

ErrorClass* fallbackErrors() {
  std::function<ErrorClass*()> errors;
  {
    std::lock_guard lock(setMutex);
    errors = errorsInForce;
  }
  return errors ? errors() : nullptr;
}

void makeFields(const rt::FileDecl& file, void* record) {
  thread_local unsigned long seen = 0;
  thread_local std::function<void(const rt::FileDecl&, void*)> make;
  if (seen != inForceGeneration.load(std::memory_order_acquire)) {
    std::lock_guard lock(setMutex);
    make = madeFields;
    seen = inForceGeneration.load(std::memory_order_acquire);
  }
  if (make) make(file, record);
}

WriteChecks writeChecks(const rt::FileDecl& file, const void* record, const void* asRead) {
  WriteChecks checks;
  if (FormRowHooks* hooks = formRowHooks()) checks.form = hooks->Saving(file);
  const std::shared_ptr<const ReferenceSet> set = current();
  const auto found = set->files.find(&file);
  if (found == set->files.end()) return checks;
  const FileReferences& refs = found->second;
  // The fields the references read that the write changes (by their bytes; every one when not known): a
  // reference whose fields are all left as read names, and is named, as it was.
  std::uint64_t changed = ~std::uint64_t{0};
  if (asRead != nullptr && !refs.fields.empty()) {
    changed = 0;
    for (std::size_t i = 0; i < refs.fields.size(); ++i)
      if (!sameBytes(file, refs.fields[i], record, asRead)) changed |= std::uint64_t{1} << i;
  }
  for (std::size_t i = 0; i < refs.naming.size(); ++i) {
    const Reference* r = refs.naming[i];
    if ((asRead != nullptr && (changed & refs.namingBits[i]) == 0) || !names(*r, record)) continue;
    if (asRead == nullptr) {
      // A record added names others by every field; a row added, the record that owns it (which its form
      // may not have saved yet).
      (r->onDelete == OnDelete::Cascade ? checks.owners : checks.naming).push_back(r);
    } else if (!names(*r, asRead) || firstChanged(file, r->namingFields, r->noCase, record, asRead) >= 0) {
      checks.naming.push_back(r);
    }
  }
  if (asRead == nullptr) return checks;
  for (std::size_t i = 0; i < refs.named.size(); ++i) {
    const Reference* r = refs.named[i];
    if ((changed & refs.namedBits[i]) != 0 && firstChanged(file, r->namedFields, r->noCase, record, asRead) >= 0 &&
        !namedBlank(*r, asRead))
      // The rows the record owns go with it, as long as they stay its rows; the records that name it
      // otherwise keep it.
      (r->onDelete == OnDelete::Cascade && detail::rowsFollow(*r, record) ? checks.carried : checks.named).push_back(r);
  }
  return checks;
}

CheckOutcome runWriteChecks(const WriteChecks& checks, const rt::FileDecl& file, const void* record, const void* asRead) {
  // The fields others name the record by first: a field that also names another is said once it may change.
  if (!checks.named.empty()) {
    Naming naming;
    CheckOutcome out = namingRecords(checks.named, asRead, naming);
    if (out.failed) return out;
    if (naming.total > 0) {
      // The linking fields go back to their values as read.
      for (const Reference* r : checks.named)
        for (int field : r->namedFields)
          if (std::find(out.restore.begin(), out.restore.end(), field) == out.restore.end()) out.restore.push_back(field);
      out.refusal = MsgReferencedChange;
      out.text = naming.text();
      out.file = naming.firstFile;
      return out;
    }
  }
  // Then what the record names: a record on file, or for a row added, the record that owns it, which a
  // form of this thread may hold and not have saved yet (the row is then the form's); any other owner was
  // deleted by another station.
  CheckOutcome allowed;
  const bool inTransaction = rt::inTransaction();
  for (const ReferenceList* refs : {&checks.naming, &checks.owners})
    for (const Reference* r : *refs) {
      const long long n = namedOnFile(*r, record, inTransaction);
      if (n > 0) continue;
      CheckOutcome out;
      if (n < 0) {
        out.failed = true;
        return out;
      }
      out.file = rt::fileDisplayName(*r->named);
      if (refs == &checks.owners) {
        FormRowHooks* hooks = formRowHooks();
        if (RecordInForm* form = hooks ? hooks->Holding(*r, record) : nullptr) {
          allowed.form = form;
          allowed.formBy = r;
          continue;
        }
        out.refusal = MsgRecordGone;
        return out;
      }
      // The field as the window shows it: the first of the reference's that changed.
      const int changed = asRead ? firstChanged(file, r->namingFields, r->noCase, record, asRead) : -1;
      out.refusal = MsgReferenceNotFound;
      out.text = captionOf(file, changed >= 0 ? changed : r->namingFields.front());
      return out;
    }
  return allowed;
}

unsigned long referencesGeneration() { return inForceGeneration.load(std::memory_order_acquire); }

bool referencesFile(const rt::FileDecl& file) {
  if (!involved(file)) return false;
  const std::shared_ptr<const ReferenceSet> set = current();
  return set->files.contains(&file);
}

bool deleteChecked(const rt::FileDecl& file) {
  if (!involved(file)) return false;
  const std::shared_ptr<const ReferenceSet> set = current();
  const auto it = set->files.find(&file);
  return it != set->files.end() && !it->second.named.empty();
}

CheckOutcome deleteRefusal(const rt::FileDecl& file, const void* record, bool alone) {
  if (!involved(file)) return {};
  const std::shared_ptr<const ReferenceSet> set = current();
  auto it = set->files.find(&file);
  if (it == set->files.end()) return {};
  std::vector<const Reference*> keeping;
  for (const Reference* r : it->second.named)
    if (alone || r->onDelete == OnDelete::Restrict) keeping.push_back(r);
  Naming naming;
  CheckOutcome out = namingRecords(keeping, record, naming);
  if (out.failed || naming.total == 0) return out;
  out.refusal = MsgReferencedDelete;
  out.text = naming.text();
  out.file = naming.firstFile;
  return out;
}

namespace {

// The references by which rows are owned, of those the owned set keeps for the file on one side.
template <class List>
std::vector<const Reference*> owningReferences(const rt::FileDecl& file, List FileReferences::*side) {
  std::vector<const Reference*> out;
  std::shared_ptr<const ReferenceSet> set;
  {
    std::lock_guard lock(setMutex);
    set = ownedInForce;
  }
  if (auto it = set->files.find(&file); it != set->files.end())
    for (const Reference* r : it->second.*side)
      if (r->onDelete == OnDelete::Cascade) out.push_back(r);
  return out;
}

}  // namespace

std::vector<const Reference*> ownersOf(const rt::FileDecl& rows) { return owningReferences(rows, &FileReferences::naming); }

std::vector<const Reference*> ownedRows(const rt::FileDecl& file) { return owningReferences(file, &FileReferences::named); }

}  // namespace detail

}  // namespace abc
