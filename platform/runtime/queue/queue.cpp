// The queue statements over the storage a Queue<Rec> supplies.
#include "platform/runtime/queue/queue.h"

#include <algorithm>
#include <new>

#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>

#include "platform/runtime/queue/queue_registry.h"

namespace rt {

namespace detail {

// Requests of 2 MB or more are aligned to 2 MB so that huge pages can back them; smaller ones get
// at least the alignment of max_align_t. Running out of memory is thrown as std::bad_alloc, never
// returned as null. The block goes back through releaseBlock.
void* allocateBlock(std::size_t bytes, std::size_t align) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  const bool huge = bytes >= kHugePage;
  align = huge ? kHugePage : std::max(align, alignof(std::max_align_t));
  // Rounded up to a whole multiple of the alignment, as aligned_alloc expects: 3 MB becomes 4 MB.
  const std::size_t rounded = (bytes + align - 1) / align * align;
  void* block = std::aligned_alloc(align, rounded);
  if (block == nullptr) throw std::bad_alloc();
  if (huge) madvise(block, rounded, MADV_HUGEPAGE);  // a hint: where huge pages are off, nothing changes
  return block;
}

void releaseBlock(void* block) noexcept { std::free(block); }

}  // namespace detail

// Only the layout's address is kept, so the layout must outlive the queue. The scratch row is made
// of max_align_t units, rounded up, so that it holds a whole record at an alignment fit for its
// fields.
QueueBase::QueueBase(std::string name, const RecordLayout& layout)
    : name_(std::move(name)),
      layout_(&layout),
      scratch_(std::make_unique<std::max_align_t[]>((layout.size() + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t))) {}

QueueBase::~QueueBase() { forgetQueue(this); }

// `index` counts from 0, while pointer_ counts from 1. The pointer moves only once the row is in,
// so an insert that runs out of memory leaves the current entry as it was.
int QueueBase::insertAt(std::size_t index, const std::span<const ByteRange>* changed) {
  try {
    // `changed` is relative to the entries already there; the first row of an empty queue has
    // nothing to differ from and goes in whole.
    if (changed != nullptr && rowCount() > 0) insertChangedBuffer(index, *changed);
    else insertBuffer(index);
  } catch (const std::bad_alloc&) {
    return setQueueError(kQueueInsufficientMemory);
  } catch (const std::length_error&) {
    return setQueueError(kQueueInsufficientMemory);
  }
  pointer_ = index + 1;
  hasCurrent_ = true;
  return setQueueError(kQueueNoError);
}

int QueueBase::add() { return insertAt(rowCount()); }

// The caller promises that the row equals the first entry outside `changed`; debug builds compare
// the two and abort on a difference.
int QueueBase::addChanged(std::span<const ByteRange> changed) {
#ifndef NDEBUG
  if (rowCount() > 0) checkChangedOnly(changed);
#endif
  return insertAt(rowCount(), &changed);
}

void QueueBase::checkChangedOnly(std::span<const ByteRange> changed) const {
  const int field = fieldOutside(layout(), changed, rowBytes(0, scratch()), bufferData());
  if (field < 0) return;
  // A broken promise of the caller's: a packed queue would keep the first entry's value there.
  std::fprintf(stderr, "queue %s: a row added differs from the first entry in %.*s, outside the parts declared changed\n",
               name_.c_str(), static_cast<int>(layout().fields()[static_cast<std::size_t>(field)].name.size()),
               layout().fields()[static_cast<std::size_t>(field)].name.data());
  std::abort();
}

// Refused once there are rows, since entries already stored were laid out for the parts declared
// before.
bool QueueBase::declareRowParts(RowParts parts) {
  if (rowCount() > 0) return false;
  parts.eachRow = mergedRanges(std::move(parts.eachRow));
  parts.laterPass = mergedRanges(std::move(parts.laterPass));
  rowParts_ = std::move(parts);
  keepPartsApart(rowParts_.laterPass);
  return true;
}

// Positions count from 1, and the new entry takes the place given: 2 in a queue of three inserts
// at index 1 and moves the old second entry to third. 0 or a position past the end appends.
int QueueBase::addAt(std::size_t position) {
  if (position == 0 || position > rowCount()) return insertAt(rowCount());
  return insertAt(position - 1);
}

// Halving needs the entries to be in the order of `keys` already. Equal entries stay ahead of the
// new one: for keys 10, 20, 20, 30 and a buffer of 20, mid 2 gives lo = 3, mid 3 gives hi = 3, and
// the row goes in at 3.
std::size_t QueueBase::findInsertPosition(const std::vector<ResolvedKey>& keys) const {
  // After the last entry that is not greater than the buffer.
  std::size_t lo = 0, hi = rowCount();
  const void* b = bufferData();
  while (lo < hi) {
    std::size_t mid = lo + (hi - lo) / 2;
    if (compareRecords(keys, rowBytes(mid, scratch()), b) <= 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

int QueueBase::addSorted(const std::vector<QueueKey>& keys) {
  auto resolved = resolveKeys(layout(), keys);
  if (!resolved) return setQueueError(kQueueInvalidFieldDescriptor);
  return insertAt(findInsertPosition(*resolved));
}

int QueueBase::addSorted(std::string_view sortString) {
  auto keys = parseSortString(layout(), sortString);
  if (!keys) return setQueueError(kQueueInvalidFieldDescriptor);
  return addSorted(*keys);
}

// A position out of range leaves the buffer and the current entry untouched.
int QueueBase::get(std::size_t position) {
  if (position == 0 || position > rowCount()) return setQueueError(kQueueEntryNotFound);
  loadRow(position - 1);
  pointer_ = position;
  hasCurrent_ = true;
  return setQueueError(kQueueNoError);
}

// Walks the entries from the first, so the earliest of several matches wins. The buffer supplies
// the values sought and is overwritten by the entry found.
int QueueBase::getBy(const std::vector<QueueKey>& keys) {
  auto resolved = resolveKeys(layout(), keys);
  if (!resolved || resolved->empty()) return setQueueError(kQueueInvalidFieldDescriptor);
  // Only equality is tested, so direction has no bearing.
  for (auto& k : *resolved) k.descending = false;
  const void* b = bufferData();
  for (std::size_t i = 0, n = rowCount(); i < n; ++i) {
    if (compareRecords(*resolved, rowBytes(i, scratch()), b) == 0) return get(i + 1);
  }
  return setQueueError(kQueueEntryNotFound);
}

int QueueBase::getBy(std::string_view fieldNames) {
  auto keys = parseSortString(layout(), fieldNames);
  if (!keys) return setQueueError(kQueueInvalidFieldDescriptor);
  return getBy(*keys);
}

// Writes the buffer over the current entry, so an add or a successful get must come first, with no
// remove since.
int QueueBase::put() {
  if (!hasCurrent_ || pointer_ == 0 || pointer_ > rowCount()) return setQueueError(kQueueEntryNotFound);
  storeRow(pointer_ - 1);
  return setQueueError(kQueueNoError);
}

int QueueBase::remove() {
  if (!hasCurrent_ || pointer_ == 0 || pointer_ > rowCount()) return setQueueError(kQueueEntryNotFound);
  eraseRow(pointer_ - 1);
  // pointer_ now names the entry that followed the removed one; without this, a put would
  // overwrite that one.
  hasCurrent_ = false;
  return setQueueError(kQueueNoError);
}

void QueueBase::free() {
  clearRows();
  pointer_ = 0;
  hasCurrent_ = false;
  setQueueError(kQueueNoError);
}

// An empty key list leaves the order as it is and succeeds, unlike in getBy. The order is worked
// out before any row moves, so running out of memory there leaves the queue unsorted but whole.
int QueueBase::sort(const std::vector<QueueKey>& keys) {
  auto resolved = resolveKeys(layout(), keys);
  if (!resolved) return setQueueError(kQueueInvalidFieldDescriptor);
  std::size_t n = rowCount();
  if (resolved->empty() || n < 2) return setQueueError(kQueueNoError);
  detail::RowOrder order;
  try {
    order = sortedOrder(*resolved);
  } catch (const std::bad_alloc&) {
    return setQueueError(kQueueInsufficientMemory);
  }
  if (order.size == 0) return setQueueError(kQueueNoError);
  // The current entry keeps its record: its new place, found before the permutation uses the order up.
  if (hasCurrent_ && pointer_ >= 1 && pointer_ <= n) {
    const std::span<std::size_t> rows = order.span();
    // order[k] is the old index of the row that goes to k. With order {2, 0, 1} and pointer_ 1,
    // old index 0 is found at 1, so pointer_ becomes 2.
    pointer_ = static_cast<std::size_t>(std::find(rows.begin(), rows.end(), pointer_ - 1) - rows.begin()) + 1;
  }
  permute(order.span());
  return setQueueError(kQueueNoError);
}

int QueueBase::sort(std::string_view sortString) {
  auto keys = parseSortString(layout(), sortString);
  if (!keys) return setQueueError(kQueueInvalidFieldDescriptor);
  return sort(*keys);
}

void QueueBase::clearBuffer() { resetBuffer(); }

// `position` counts from 1, `element` from 0. A field with dims 0 is a single value, so only
// element 0 fits it. Anything out of range yields an empty FieldRef and sets no queue error.
FieldRef QueueBase::field(std::size_t position, int fieldIndex, int element) {
  const auto& fields = layout().fields();
  if (position < 1 || position > rowCount() || fieldIndex < 0 || static_cast<std::size_t>(fieldIndex) >= fields.size())
    return FieldRef();
  const FieldInfo& f = fields[static_cast<std::size_t>(fieldIndex)];
  if (element < 0 || element >= (f.dims == 0 ? 1 : f.dims)) return FieldRef();
  return FieldRef(f, rowFieldTarget(position - 1), element);
}

FieldRef QueueBase::field(std::size_t position, std::string_view name, int element) {
  return field(position, layout().indexOf(name), element);
}

// Works on the buffer alone, so it needs neither entries nor a current one.
FieldRef QueueBase::bufferField(std::string_view name, int element) {
  const FieldInfo* f = layout().find(name);
  if (!f || element < 0 || element >= (f->dims == 0 ? 1 : f->dims)) return FieldRef();
  return FieldRef(*f, bufferData(), element);
}

}  // namespace rt
