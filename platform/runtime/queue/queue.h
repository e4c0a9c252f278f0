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
#include <initializer_list>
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

template <class Rec>
class Queue final : public QueueBase {
 public:
  Rec buf{};  // the record buffer: the current entry's values

  explicit Queue(std::string name = {}) : QueueBase(std::move(name), Rec::layout()) {}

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
    return rows_[position - 1];
  }
  const std::vector<Rec>& rows() const { return rows_; }

 protected:
  std::size_t rowCount() const override { return rows_.size(); }
  const void* rowData(std::size_t i) const override {
    assert(i < rows_.size());
    return &rows_[i];
  }
  void* rowData(std::size_t i) override {
    assert(i < rows_.size());
    return &rows_[i];
  }
  const void* bufferData() const override { return &buf; }
  void* bufferData() override { return &buf; }
  void insertBuffer(std::size_t i) override { rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(i), buf); }
  void eraseRow(std::size_t i) override { rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i)); }
  void loadRow(std::size_t i) override {
    assert(i < rows_.size());
    buf = rows_[i];
  }
  void storeRow(std::size_t i) override {
    assert(i < rows_.size());
    rows_[i] = buf;
  }
  void clearRows() override { std::vector<Rec>().swap(rows_); }
  void permute(const std::vector<std::size_t>& order) override {
    assert(order.size() == rows_.size());
    std::vector<Rec> sorted;
    sorted.reserve(rows_.size());
    for (std::size_t i : order) sorted.push_back(std::move(rows_[i]));
    rows_.swap(sorted);
  }
  void resetBuffer() override { buf = Rec{}; }

 private:
  std::vector<QueueKey> toKeys(std::initializer_list<MemberKey<Rec>> keys) const {
    std::vector<QueueKey> out;
    for (const auto& k : keys) out.push_back(keyAtOffset(layout(), k.offset, k.element, k.descending));
    return out;
  }

  std::vector<Rec> rows_;
};

}  // namespace rt
