// The runtime's in-memory queues: rows of one record layout and a record buffer (the current entry),
// with ADD, GET, PUT, DELETE, SORT, RECORDS, FREE and POINTER.
//
// A queue's record is declared with RT_RECORD (platform/runtime/core/record.h), so every field can be
// reached by name. Rules of the statements, as the runtime has them:
// - ADD appends a copy of the buffer; ADD at a position inserts there (0 or past the end appends);
//   ADD in key order inserts after the last entry whose keys are equal or lower, by binary search, so a
//   queue kept sorted on those keys stays sorted and equal keys keep their arrival order.
// - GET by position (1-based) or by key (the first entry, from the top, whose key fields equal the
//   buffer's) copies the entry into the buffer; when nothing is found, error 30 and the buffer and the
//   current entry stay as they were.
// - PUT writes the buffer over the current entry; DELETE removes it. The current entry is the one the
//   last successful ADD or GET reached; without one (none yet, after FREE, after DELETE) both post 30.
//   POINTER is that entry's position; after DELETE it keeps the deleted position (0 after FREE).
// - SORT is stable; the current entry follows its row to the new position. A key that names no field
//   posts 75 and changes nothing. FREE empties the queue and leaves the buffer.
// Each statement returns its error code (0 on success) and also leaves it in rt::queueError() for this
// thread. Queues are not locked: a queue belongs to one thread at a time.
#pragma once
#include <cassert>
#include <cstddef>
#include <algorithm>
#include <compare>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/record.h"
#include "platform/runtime/queue/queue_errors.h"
#include "platform/runtime/queue/queue_keys.h"

namespace rt {

class QueueBase {
 public:
  QueueBase(std::string name, const RecordLayout& layout);
  QueueBase(const QueueBase&) = delete;
  QueueBase& operator=(const QueueBase&) = delete;
  virtual ~QueueBase();

  const std::string& name() const { return name_; }
  const RecordLayout& layout() const { return *layout_; }

  std::size_t records() const { return rowCount(); }  // RECORDS(Q)
  std::size_t pointer() const { return pointer_; }    // POINTER(Q)

  int add();                                         // ADD(Q)
  int addAt(std::size_t position);                   // ADD(Q, position)
  int addSorted(const std::vector<QueueKey>& keys);  // ADD(Q, +Q.Field, -Q.Other ...)
  int addSorted(std::string_view sortString);        // ADD(Q, '+Field,-Other')
  int get(std::size_t position);                     // GET(Q, position)
  int getBy(const std::vector<QueueKey>& keys);      // GET(Q, Q.Field ...)
  int getBy(std::string_view fieldNames);            // GET(Q, 'Field,Other')
  int put();                                         // PUT(Q)
  int remove();                                      // DELETE(Q)
  void free();                                       // FREE(Q)
  int sort(const std::vector<QueueKey>& keys);       // SORT(Q, +Q.Field ...)
  int sort(std::string_view sortString);             // SORT(Q, '+Field,-Other')
  void clearBuffer();                                // CLEAR(Q): strings blank, numbers 0

  // Field `name` of entry `position` (1-based); an invalid FieldRef when either does not exist. The
  // reference stays valid until the queue's rows change.
  FieldRef field(std::size_t position, std::string_view name, int element = 0);
  FieldRef field(std::size_t position, int fieldIndex, int element = 0);
  // Field `name` of the record buffer.
  FieldRef bufferField(std::string_view name, int element = 0);

  // JSON text: {"queue": name, "records": n, "pointer": p, "rows": [{field: value, ...}, ...]}.
  // Strings are clipped; DECIMAL values are exact decimal texts; arrays are JSON arrays.
  std::string dump() const;
  // JSON text of one entry (1-based) or, for position 0, of the buffer.
  std::string dumpRow(std::size_t position) const;

 protected:
  virtual std::size_t rowCount() const = 0;
  virtual const void* rowData(std::size_t index) const = 0;  // 0-based
  virtual void* rowData(std::size_t index) = 0;
  virtual const void* bufferData() const = 0;
  virtual void* bufferData() = 0;
  virtual void insertBuffer(std::size_t index) = 0;  // a copy of the buffer becomes row `index`
  virtual void eraseRow(std::size_t index) = 0;
  virtual void loadRow(std::size_t index) = 0;   // buffer := row
  virtual void storeRow(std::size_t index) = 0;  // row := buffer
  virtual void clearRows() = 0;
  virtual void permute(const std::vector<std::size_t>& order) = 0;  // new row i := old row order[i]
  virtual void resetBuffer() = 0;

 private:
  int insertAt(std::size_t index);
  std::size_t findInsertPosition(const std::vector<ResolvedKey>& keys) const;

  std::string name_;
  const RecordLayout* layout_;
  std::size_t pointer_ = 0;   // POINTER: 1-based, 0 for none
  bool hasCurrent_ = false;   // whether pointer_ designates an entry that PUT and DELETE may touch
};

// A key on a member of Rec, for the typed statements: rt::asc(&UsedRecord::UQOrder).
template <class Rec>
struct MemberKey {
  std::size_t offset;
  int element;
  bool descending;
};

template <class Rec, class T>
std::size_t memberOffset(T Rec::*member) {
  static const Rec probe{};
  return static_cast<std::size_t>(reinterpret_cast<const char*>(&(probe.*member)) -
                                  reinterpret_cast<const char*>(&probe));
}

// Ascending and descending keys; `element` is the 0-based element of an array field.
template <class Rec, class T>
MemberKey<Rec> asc(T Rec::*member, int element = 0) {
  return {memberOffset(member), element, false};
}
template <class Rec, class T>
MemberKey<Rec> desc(T Rec::*member, int element = 0) {
  return {memberOffset(member), element, true};
}

// Where a queue's entries live: raw blocks that grow as the queue does (8 entries, then doubling up to
// 4 MB a block), with slots reused through a free list. A queue of a million 3 KB result rows is then a
// few thousand allocations instead of a million; ADD constructs one copy of the buffer in a slot and
// nothing more; the large blocks (4 MB) ask the kernel for huge pages, so filling them faults 512 times less.
namespace detail {
void* allocateBlock(std::size_t bytes, std::size_t align);
void releaseBlock(void* block) noexcept;
}  // namespace detail

template <class Rec>
class RecordPool {
 public:
  RecordPool() = default;
  RecordPool(const RecordPool&) = delete;
  RecordPool& operator=(const RecordPool&) = delete;
  ~RecordPool() { release(); }

  // A slot holding a copy of `from`; give() it back when its entry goes.
  Rec* take(const Rec& from) {
    if (free_.empty()) grow();
    Rec* slot = new (free_.back()) Rec(from);
    free_.pop_back();
    return slot;
  }
  void give(Rec* slot) noexcept {
    slot->~Rec();
    free_.push_back(slot);  // capacity for every slot was reserved when its block came
  }
  // Every slot handed out must have been given back (or be trivially destructible) before this.
  void release() noexcept {
    for (void* b : blocks_) detail::releaseBlock(b);
    std::vector<void*>().swap(blocks_);
    std::vector<void*>().swap(free_);
    slots_ = 0;
  }

 private:
  void grow() {
    constexpr std::size_t kBigBlock = std::size_t{4} << 20;
    const std::size_t most = std::max<std::size_t>(8, kBigBlock / sizeof(Rec));
    const std::size_t n = std::min(most, std::max<std::size_t>(8, slots_));
    free_.reserve(slots_ + n);
    blocks_.reserve(blocks_.size() + 1);
    char* block = static_cast<char*>(detail::allocateBlock(n * sizeof(Rec), alignof(Rec)));
    blocks_.push_back(block);
    slots_ += n;
    for (std::size_t i = n; i-- > 0;) free_.push_back(block + i * sizeof(Rec));
  }

  std::vector<void*> blocks_;
  std::vector<void*> free_;
  std::size_t slots_ = 0;
};

// A queue's entries, read in order: a view over the queue that reads as a vector of records. The queue
// keeps pointers to its entries, so that ADD, DELETE and SORT move pointers rather than whole records
// (a result row is some 3 KB; a view of a million rows would otherwise copy gigabytes as it grows).
template <class Rec>
class QueueRows {
  using Store = std::vector<Rec*>;

 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Rec;
    using difference_type = std::ptrdiff_t;
    using pointer = const Rec*;
    using reference = const Rec&;

    const_iterator() = default;
    explicit const_iterator(typename Store::const_iterator at) : at_(at) {}
    reference operator*() const { return **at_; }
    pointer operator->() const { return *at_; }
    reference operator[](difference_type n) const { return *at_[n]; }
    const_iterator& operator++() { ++at_; return *this; }
    const_iterator operator++(int) { const_iterator was = *this; ++at_; return was; }
    const_iterator& operator--() { --at_; return *this; }
    const_iterator operator--(int) { const_iterator was = *this; --at_; return was; }
    const_iterator& operator+=(difference_type n) { at_ += n; return *this; }
    const_iterator& operator-=(difference_type n) { at_ -= n; return *this; }
    friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
    friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
    friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) { return a.at_ - b.at_; }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.at_ == b.at_; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.at_ <=> b.at_; }

   private:
    typename Store::const_iterator at_{};
  };
  using iterator = const_iterator;
  using value_type = Rec;
  using size_type = std::size_t;

  explicit QueueRows(const Store& rows) : rows_(&rows) {}
  const_iterator begin() const { return const_iterator(rows_->begin()); }
  const_iterator end() const { return const_iterator(rows_->end()); }
  std::size_t size() const { return rows_->size(); }
  bool empty() const { return rows_->empty(); }
  const Rec& operator[](std::size_t i) const { return *(*rows_)[i]; }
  const Rec& at(std::size_t i) const { return *rows_->at(i); }
  const Rec& front() const { return *rows_->front(); }
  const Rec& back() const { return *rows_->back(); }
  // A copy of the entries as they are now, for code that keeps them aside.
  std::vector<Rec> copy() const { return std::vector<Rec>(begin(), end()); }
  operator std::vector<Rec>() const { return copy(); }  // NOLINT: keeps "saved = q.rows()" reading as it did

 private:
  const Store* rows_;
};

template <class Rec>
class Queue final : public QueueBase {
 public:
  Rec buf{};  // the record buffer: the current entry's values

  explicit Queue(std::string name = {}) : QueueBase(std::move(name), Rec::layout()) {}
  ~Queue() override {
    for (Rec* r : rows_) r->~Rec();
  }

  using QueueBase::addSorted;
  using QueueBase::getBy;
  using QueueBase::sort;
  int addSorted(std::initializer_list<MemberKey<Rec>> keys) { return QueueBase::addSorted(toKeys(keys)); }
  int getBy(std::initializer_list<MemberKey<Rec>> keys) { return QueueBase::getBy(toKeys(keys)); }
  int sort(std::initializer_list<MemberKey<Rec>> keys) { return QueueBase::sort(toKeys(keys)); }
  template <class T>
  int getBy(T Rec::*member) {
    return getBy({asc(member)});
  }
  template <class T>
  int sort(T Rec::*member) {
    return sort({asc(member)});
  }
  template <class T>
  int addSorted(T Rec::*member) {
    return addSorted({asc(member)});
  }

  // Entry `position` (1-based) read without touching the buffer or the current entry.
  const Rec& row(std::size_t position) const {
    if (position < 1 || position > rows_.size()) throw std::out_of_range("queue " + name() + ": no entry " + std::to_string(position));
    return *rows_[position - 1];
  }
  QueueRows<Rec> rows() const { return QueueRows<Rec>(rows_); }

 protected:
  std::size_t rowCount() const override { return rows_.size(); }
  const void* rowData(std::size_t i) const override {
    assert(i < rows_.size());
    return rows_[i];
  }
  void* rowData(std::size_t i) override {
    assert(i < rows_.size());
    return rows_[i];
  }
  const void* bufferData() const override { return &buf; }
  void* bufferData() override { return &buf; }
  void insertBuffer(std::size_t i) override {
    Rec* entry = pool_.take(buf);
    try {
      rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(i), entry);
    } catch (...) {
      pool_.give(entry);  // out of memory: the slot goes back and the queue stays as it was
      throw;
    }
  }
  void eraseRow(std::size_t i) override {
    pool_.give(rows_[i]);  // a slot given back is not touched again until it is taken
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  void loadRow(std::size_t i) override {
    assert(i < rows_.size());
    buf = *rows_[i];
  }
  void storeRow(std::size_t i) override {
    assert(i < rows_.size());
    *rows_[i] = buf;
  }
  void clearRows() override {
    for (Rec* r : rows_) r->~Rec();
    std::vector<Rec*>().swap(rows_);
    pool_.release();
  }
  void permute(const std::vector<std::size_t>& order) override {
    assert(order.size() == rows_.size());
    std::vector<Rec*> sorted;
    sorted.reserve(rows_.size());
    for (std::size_t i : order) sorted.push_back(rows_[i]);
    rows_.swap(sorted);
  }
  void resetBuffer() override { buf = Rec{}; }

 private:
  std::vector<QueueKey> toKeys(std::initializer_list<MemberKey<Rec>> keys) const {
    std::vector<QueueKey> out;
    for (const auto& k : keys) out.push_back(keyAtOffset(layout(), k.offset, k.element, k.descending));
    return out;
  }

  RecordPool<Rec> pool_;
  std::vector<Rec*> rows_;  // the entries in order, each a slot of pool_
};

}  // namespace rt
