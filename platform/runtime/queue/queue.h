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
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/core/record.h"
#include "platform/runtime/queue/queue_errors.h"
#include "platform/runtime/queue/queue_keys.h"
#include "platform/runtime/queue/queue_storage.h"
#include "platform/runtime/queue/row_parts.h"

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
  // ADD(Q) of a buffer that differs from the queue's first entry only within `changed` (parts of the
  // record, rising by offset and not overlapping): a packed queue compares only those parts with its
  // first entry, where ADD compares the whole record (delta encoding against that base row). The entry
  // reads as ADD's would; a buffer that differs elsewhere breaks the caller's promise: where asserts are
  // on, the program stops naming the field (row_parts.h). On an empty queue it is ADD.
  int addChanged(std::span<const ByteRange> changed);
  // addChanged of the parts each row writes, as declared (declareRowParts).
  int addChanged() { return addChanged(rowParts_.eachRow); }
  // Declares, on an empty queue, which parts of its rows the filling writes (row_parts.h): each row's own
  // parts, and those a later pass writes into every row, which a packed queue keeps apart (keepApart). False,
  // and nothing changes, when the queue holds entries; it stays until declared again (FREE keeps it).
  bool declareRowParts(RowParts parts);
  const RowParts& rowParts() const { return rowParts_; }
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
  // reference stays valid until the queue's rows change. In a packed queue it reads a copy of the entry
  // made by this call, valid until the next one; changing an entry there goes through GET and PUT.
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
  // The bytes of row `index` (0-based): the row itself, or a copy made in `scratch` (a record's size).
  virtual const void* rowBytes(std::size_t index, void* scratch) const = 0;
  // Bytes [offset, offset + length) of row `index` copied to `out`.
  virtual void readRowRange(std::size_t index, std::size_t offset, std::size_t length, void* out) const = 0;
  // Where a field reference to row `index` points (see field()).
  virtual void* rowFieldTarget(std::size_t index) = 0;
  virtual const void* bufferData() const = 0;
  virtual void* bufferData() = 0;
  virtual void insertBuffer(std::size_t index) = 0;  // a copy of the buffer becomes row `index`
  // As insertBuffer, for a buffer that differs from the first row only within `changed` (see addChanged).
  virtual void insertChangedBuffer(std::size_t index, std::span<const ByteRange> changed) = 0;
  virtual void eraseRow(std::size_t index) = 0;
  virtual void loadRow(std::size_t index) = 0;   // buffer := row
  virtual void storeRow(std::size_t index) = 0;  // row := buffer
  virtual void clearRows() = 0;
  virtual void permute(std::span<std::size_t> order) = 0;  // new row i := old row order[i]; uses `order` up
  virtual void resetBuffer() = 0;
  // The places a later pass writes into every row, kept apart where the store can (an empty store).
  virtual void keepPartsApart(std::span<const ByteRange> parts) = 0;

 private:
  // Where asserts are on: the buffer differs from the first entry only within `changed`, or the program
  // stops naming the field that broke the promise.
  void checkChangedOnly(std::span<const ByteRange> changed) const;
  int insertAt(std::size_t index, const std::span<const ByteRange>* changed = nullptr);
  std::size_t findInsertPosition(const std::vector<ResolvedKey>& keys) const;
  // The rows' order by the keys (stable); empty when they are in it already.
  detail::RowOrder sortedOrder(const std::vector<ResolvedKey>& keys) const;
  detail::RowOrder sortedOrderByComparing(const std::vector<ResolvedKey>& keys) const;
  void* scratch() const { return scratch_.get(); }

  std::string name_;
  const RecordLayout* layout_;
  std::size_t pointer_ = 0;   // POINTER: 1-based, 0 for none
  bool hasCurrent_ = false;   // whether pointer_ designates an entry that PUT and DELETE may touch
  std::unique_ptr<std::max_align_t[]> scratch_;  // a record's room, for rows read as copies
  RowParts rowParts_;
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

// A queue's entries, read in order: a view over the queue that reads as a vector of records. A pooled
// queue's entries are read where they are (references); a packed queue's as copies made whole.
template <class Rec, class Store>
class QueueRows {
 public:
  using Entry = typename Store::Entry;

  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Rec;
    using difference_type = std::ptrdiff_t;
    using pointer = const Rec*;
    using reference = Entry;

    const_iterator() = default;
    const_iterator(const Store* store, std::size_t at) : store_(store), at_(at) {}
    reference operator*() const { return store_->at(at_); }
    pointer operator->() const
      requires std::is_reference_v<Entry>
    {
      return &store_->at(at_);
    }
    reference operator[](difference_type n) const { return store_->at(at_ + static_cast<std::size_t>(n)); }
    const_iterator& operator++() { ++at_; return *this; }
    const_iterator operator++(int) { const_iterator was = *this; ++at_; return was; }
    const_iterator& operator--() { --at_; return *this; }
    const_iterator operator--(int) { const_iterator was = *this; --at_; return was; }
    const_iterator& operator+=(difference_type n) { at_ += static_cast<std::size_t>(n); return *this; }
    const_iterator& operator-=(difference_type n) { at_ -= static_cast<std::size_t>(n); return *this; }
    friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
    friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
    friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.at_ == b.at_; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.at_ <=> b.at_; }

   private:
    const Store* store_ = nullptr;
    std::size_t at_ = 0;
  };
  using iterator = const_iterator;
  using value_type = Rec;
  using size_type = std::size_t;

  explicit QueueRows(const Store& rows) : rows_(&rows) {}
  const_iterator begin() const { return const_iterator(rows_, 0); }
  const_iterator end() const { return const_iterator(rows_, rows_->size()); }
  std::size_t size() const { return rows_->size(); }
  bool empty() const { return rows_->size() == 0; }
  Entry operator[](std::size_t i) const { return rows_->at(i); }
  Entry at(std::size_t i) const {
    if (i >= rows_->size()) throw std::out_of_range("queue row " + std::to_string(i));
    return rows_->at(i);
  }
  Entry front() const { return rows_->at(0); }
  Entry back() const { return rows_->at(rows_->size() - 1); }
  // A copy of the entries as they are now, for code that keeps them aside.
  std::vector<Rec> copy() const {
    std::vector<Rec> out;
    out.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) out.push_back(rows_->at(i));
    return out;
  }
  operator std::vector<Rec>() const { return copy(); }  // NOLINT: keeps "saved = q.rows()" reading as it did

 private:
  const Store* rows_;
};

// A queue of records of one layout, its entries kept by `Store` (PooledRows or PackedRows).
template <class Rec, class Store>
class BasicQueue final : public QueueBase {
 public:
  Rec buf{};  // the record buffer: the current entry's values

  explicit BasicQueue(std::string name = {}) : QueueBase(std::move(name), Rec::layout()) {}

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

  // Entry `position` (1-based) read without touching the buffer or the current entry: a reference to it
  // in a pooled queue, a copy in a packed one.
  typename Store::Entry row(std::size_t position) const {
    if (position < 1 || position > rows_.size()) throw std::out_of_range("queue " + name() + ": no entry " + std::to_string(position));
    return rows_.at(position - 1);
  }
  QueueRows<Rec, Store> rows() const { return QueueRows<Rec, Store>(rows_); }
  // Bytes [offset, offset + length) of entry `position` (1-based) read or written where the entry is
  // kept, leaving the buffer and the current entry alone: for a pass that changes a value or two in
  // every entry without taking each whole into the buffer and back.
  void readAt(std::size_t position, std::size_t offset, void* out, std::size_t length) const {
    checkRange(position, offset, length);
    rows_.readRange(position - 1, offset, length, out);
  }
  void writeAt(std::size_t position, std::size_t offset, const void* bytes, std::size_t length) {
    const BytePatch patch{offset, bytes, length};
    writeAt(position, std::span<const BytePatch>(&patch, 1));
  }
  // Several parts at once, rising by offset and not overlapping (one rewrite of a packed entry).
  void writeAt(std::size_t position, std::span<const BytePatch> patches) {
    std::size_t end = 0;
    for (const BytePatch& p : patches) {
      checkRange(position, p.offset, p.length);
      if (p.offset < end) throw std::invalid_argument("queue " + name() + ": patches out of order or overlapping");
      end = p.offset + p.length;
    }
    rows_.writeRanges(position - 1, patches);
  }
  const Store& store() const { return rows_; }
  // A packed queue, empty: these places are kept apart from its entries (a side column), so that a pass
  // that later writes them into every entry (writeAt) writes only them. Only memory and speed depend on
  // it, never what the entries read; a queue holding entries ignores it. (declareRowParts says it too.)
  void keepApart(std::span<const ByteRange> places)
    requires requires(Store& s) { s.keepApart(places); }
  {
    rows_.keepApart(places);
  }

 protected:
  std::size_t rowCount() const override { return rows_.size(); }
  const void* rowBytes(std::size_t i, void* scratch) const override {
    assert(i < rows_.size());
    return rows_.bytes(i, scratch);
  }
  void readRowRange(std::size_t i, std::size_t offset, std::size_t length, void* out) const override {
    assert(i < rows_.size() && offset + length <= sizeof(Rec));
    rows_.readRange(i, offset, length, out);
  }
  void* rowFieldTarget(std::size_t i) override {
    assert(i < rows_.size());
    return rows_.fieldTarget(i);
  }
  const void* bufferData() const override { return &buf; }
  void* bufferData() override { return &buf; }
  void insertBuffer(std::size_t i) override { rows_.insert(i, buf); }
  void insertChangedBuffer(std::size_t i, std::span<const ByteRange> changed) override {
    if constexpr (requires(Store& s) { s.insertChanged(i, buf, changed); }) rows_.insertChanged(i, buf, changed);
    else rows_.insert(i, buf);
  }
  void eraseRow(std::size_t i) override { rows_.erase(i); }
  void loadRow(std::size_t i) override {
    assert(i < rows_.size());
    rows_.load(i, buf);
  }
  void storeRow(std::size_t i) override {
    assert(i < rows_.size());
    rows_.store(i, buf);
  }
  void clearRows() override { rows_.clear(); }
  void permute(std::span<std::size_t> order) override { rows_.permute(order); }
  void resetBuffer() override { buf = Rec{}; }
  void keepPartsApart(std::span<const ByteRange> parts) override {
    if constexpr (requires(Store& s) { s.keepApart(parts); }) rows_.keepApart(parts);
  }

 private:
  std::vector<QueueKey> toKeys(std::initializer_list<MemberKey<Rec>> keys) const {
    std::vector<QueueKey> out;
    for (const auto& k : keys) out.push_back(keyAtOffset(layout(), k.offset, k.element, k.descending));
    return out;
  }

  void checkRange(std::size_t position, std::size_t offset, std::size_t length) const {
    if (position < 1 || position > rows_.size() || offset > sizeof(Rec) || length > sizeof(Rec) - offset)
      throw std::out_of_range("queue " + name() + ": no bytes " + std::to_string(offset) + "+" + std::to_string(length) +
                              " of entry " + std::to_string(position));
  }

  Store rows_;
};

// The usual queue: entries read in place.
template <class Rec>
using Queue = BasicQueue<Rec, PooledRows<Rec>>;
// A queue of wide, mostly blank records kept packed: entries read as copies.
template <class Rec>
using PackedQueue = BasicQueue<Rec, PackedRows<Rec>>;

}  // namespace rt
