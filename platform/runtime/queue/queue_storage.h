// Where a queue keeps its entries. Two stores, one interface that Queue uses:
// - PooledRows: each entry a whole record in pooled blocks; reading an entry gives a reference to it.
// - PackedRows: each entry only the 8-byte words in which it differs from the queue's first entry; reading
//   an entry gives a copy made whole again. For wide records that are mostly blank (a result row is some
//   3 KB of which a few hundred bytes carry values) this keeps a tenth of the memory and of the page faults
//   of filling it, at the price of a copy on each read.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/runtime/core/byte_ranges.h"

namespace rt {

// Bytes to write over part of an entry: [offset, offset + length) takes `bytes`.
struct BytePatch {
  std::size_t offset = 0;
  const void* bytes = nullptr;
  std::size_t length = 0;
};

// Where a queue's entries live: raw blocks that grow as the queue does (8 entries, then doubling up to
// 4 MB a block), with slots reused through a free list. A queue of a million records is then a few
// thousand allocations instead of a million; ADD constructs one copy of the buffer in a slot and nothing
// more; the large blocks (4 MB) ask the kernel for huge pages, so filling them faults 512 times less.
namespace detail {
void* allocateBlock(std::size_t bytes, std::size_t align);
void releaseBlock(void* block) noexcept;
struct ReleaseBlock {
  void operator()(void* block) const noexcept { releaseBlock(block); }
};

// Rows in a sorted order: new row i is old row rows[i]. Empty when the rows are in order already. The
// numbers may lie in the room the sort worked in (a block of allocateBlock), so that the sort's work space
// and the order are never held at once.
struct RowOrder {
  std::unique_ptr<std::size_t[], ReleaseBlock> rows;
  std::size_t size = 0;
  std::span<std::size_t> span() { return {rows.get(), size}; }
};

// Puts entries in `order` in place (new entry i := old entry order[i]) by following each cycle of the
// order: hold(i) keeps entry i aside, move(to, from) copies an entry, restore(to) puts the one kept aside;
// `order` is used up doing it (every number left as SIZE_MAX).
template <class Hold, class Move, class Restore>
void followCycles(std::span<std::size_t> order, Hold&& hold, Move&& move, Restore&& restore) {
  constexpr std::size_t kDone = static_cast<std::size_t>(-1);
  for (std::size_t start = 0; start < order.size(); ++start) {
    if (order[start] == kDone) continue;
    hold(start);
    std::size_t at = start;
    for (;;) {
      const std::size_t from = order[at];
      order[at] = kDone;
      if (from == start) {
        restore(at);
        break;
      }
      move(at, from);
      at = from;
    }
  }
}

template <class T>
void permuteInPlace(std::vector<T>& entries, std::span<std::size_t> order) {
  assert(order.size() == entries.size());
  T held{};
  followCycles(
      order, [&](std::size_t i) { held = entries[i]; }, [&](std::size_t to, std::size_t from) { entries[to] = entries[from]; },
      [&](std::size_t to) { entries[to] = held; });
}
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

// Whole records, each in a slot of a RecordPool; the order is a vector of pointers, so inserting,
// deleting and sorting move pointers rather than records.
template <class Rec>
class PooledRows {
 public:
  using Entry = const Rec&;  // what reading an entry gives

  PooledRows() = default;
  PooledRows(const PooledRows&) = delete;
  PooledRows& operator=(const PooledRows&) = delete;
  ~PooledRows() { clear(); }

  std::size_t size() const { return rows_.size(); }
  const Rec& at(std::size_t i) const {
    assert(i < rows_.size());
    return *rows_[i];
  }
  void insert(std::size_t i, const Rec& from) {
    Rec* entry = pool_.take(from);
    try {
      rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(i), entry);
    } catch (...) {
      pool_.give(entry);  // out of memory: the slot goes back and the store stays as it was
      throw;
    }
  }
  void erase(std::size_t i) {
    pool_.give(rows_[i]);
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  void load(std::size_t i, Rec& into) const { into = at(i); }
  void store(std::size_t i, const Rec& from) { *rows_[i] = from; }
  void clear() noexcept {
    for (Rec* r : rows_) r->~Rec();
    std::vector<Rec*>().swap(rows_);
    pool_.release();
  }
  void permute(std::span<std::size_t> order) { detail::permuteInPlace(rows_, order); }
  // The bytes of entry i; `scratch` is not needed, the entry is read where it is.
  const void* bytes(std::size_t i, void* /*scratch*/) const { return rows_[i]; }
  void readRange(std::size_t i, std::size_t offset, std::size_t length, void* out) const;
  void writeRanges(std::size_t i, std::span<const BytePatch> patches) {
    for (const BytePatch& p : patches) {
      const auto* from = static_cast<const unsigned char*>(p.bytes);
      std::copy(from, from + p.length, reinterpret_cast<unsigned char*>(rows_[i]) + p.offset);
    }
  }
  // The entry itself, for a field reference that reads and writes it.
  void* fieldTarget(std::size_t i) { return rows_[i]; }

 private:
  RecordPool<Rec> pool_;
  std::vector<Rec*> rows_;  // the entries in order, each a slot of pool_
};

template <class Rec>
void PooledRows<Rec>::readRange(std::size_t i, std::size_t offset, std::size_t length, void* out) const {
  const auto* from = reinterpret_cast<const unsigned char*>(rows_[i]) + offset;
  std::copy(from, from + length, static_cast<unsigned char*>(out));
}

namespace detail {

// Rows of a fixed number of bytes in blocks of a fixed number of rows: growing never moves the rows
// already there (no copy, no second array at once); a row put in or taken out between others moves the
// rows after it.
class FixedRows {
 public:
  void reset(std::size_t stride) noexcept;  // empty, rows of `stride` bytes
  std::size_t stride() const { return stride_; }
  unsigned char* at(std::size_t i) { return blocks_[i >> shift_].get() + (i & mask_) * stride_; }
  const unsigned char* at(std::size_t i) const { return blocks_[i >> shift_].get() + (i & mask_) * stride_; }
  void insert(std::size_t i);  // a row at i (its bytes left as they were), the rows from i on one further; strong
  void erase(std::size_t i) noexcept;
  void clear() noexcept;

 private:
  std::size_t stride_ = 0, size_ = 0, shift_ = 0, mask_ = 0;
  std::vector<std::unique_ptr<unsigned char[]>> blocks_;
};

// Entries of one record size kept as their differences from a base record (the first entry added to
// an empty store): the 8-byte words that differ, by index, and the tail bytes past the last whole word.
// Records must be trivially copyable. Entries are cut from growing blocks (see packed_store.cpp).
class PackedStore {
 public:
  explicit PackedStore(std::size_t recordSize);
  PackedStore(const PackedStore&) = delete;
  PackedStore& operator=(const PackedStore&) = delete;
  ~PackedStore();

  std::size_t size() const { return entries_.size(); }
  void insert(std::size_t i, const void* record);  // strong guarantee on bad_alloc
  // As insert, for a record that differs from the base only within `changed` (rising, not overlapping):
  // only those words are compared with the base. The entry is the one insert would make.
  void insertChanged(std::size_t i, const void* record, std::span<const ByteRange> changed);
  void erase(std::size_t i) noexcept;
  void load(std::size_t i, void* record) const;     // the whole record
  void store(std::size_t i, const void* record);    // strong guarantee on bad_alloc
  void readRange(std::size_t i, std::size_t offset, std::size_t length, void* out) const;
  // Writes the patches (rising by offset, none overlapping) into entry i; strong on bad_alloc.
  void writeRanges(std::size_t i, std::span<const BytePatch> patches);
  void clear() noexcept;
  void permute(std::span<std::size_t> order);  // uses `order` up
  // Bytes held for entry i (for tests and measures).
  std::size_t packedBytes(std::size_t i) const;
  // These places (but the tail's bytes) are kept apart from the entries, in a column of their own per
  // entry (a side column), so that a pass that later writes them into every entry (a colour, a running total)
  // writes those few bytes and leaves the entries alone. Only speed and memory depend on it,
  // never what the entries read; taken by an empty store only (false, and nothing changes, with entries).
  bool keepApart(std::span<const ByteRange> places);

 private:
  std::size_t encode(const unsigned char* record);  // into scratch_; returns its length
  std::size_t encodeChanged(const unsigned char* record, std::span<const ByteRange> changed);
  bool sameOutside(const unsigned char* record, std::span<const ByteRange> changed) const;
  // scratch_'s n bytes become a new entry i, with the record's apart words; strong on bad_alloc.
  void insertEncoded(std::size_t i, std::size_t n, const unsigned char* record);
  void place(std::size_t i, std::size_t n);          // scratch_'s n bytes become entry i
  unsigned char* allocateEntry(std::size_t bytes);
  // The bytes of word w that an entry keeps: 0xFF in each byte not kept apart.
  std::uint64_t keptBytes(std::size_t w) const { return keptBytes_.empty() ? ~std::uint64_t{0} : keptBytes_[w]; }
  static constexpr std::size_t kNotApart = static_cast<std::size_t>(-1);
  std::size_t placeApart(std::size_t byte) const;  // where an entry's apart bytes hold the byte, or kNotApart
  void takeApart(std::size_t i, const unsigned char* record);  // the record's apart bytes become entry i's
  void putApart(std::size_t i, unsigned char* record) const;   // entry i's apart bytes into the record
  void retire(const unsigned char* entry) noexcept;  // its room is dead until the next compaction
  void compactIfWasteful() noexcept;
  void relocate() noexcept;  // the live entries copied, in order, into one fresh block

  std::size_t recordSize_;
  std::size_t words_;
  std::unique_ptr<unsigned char[]> base_;
  std::vector<unsigned char*> entries_;
  std::vector<void*> blocks_;       // where the entries are cut from
  unsigned char* next_ = nullptr;   // the free end of the last block
  std::size_t room_ = 0, lastBlock_ = 0;
  std::size_t live_ = 0, dead_ = 0;  // bytes of entries, and of entries gone or moved
  // The places kept apart (keepApart), rising and apart from each other, and their length; per word the
  // bytes an entry keeps (empty when no place is apart); the apart bytes, entry after entry.
  std::vector<ByteRange> apartRanges_;
  std::size_t apartBytes_ = 0;
  std::vector<std::uint64_t> keptBytes_;
  FixedRows apartValues_;
  std::unique_ptr<unsigned char[]> scratch_;  // one encoding, at most every word and the tail
  // A word a write reaches: its index, where the entry keeps it or would keep it, whether it keeps it,
  // whether it differs from the base once written, and its value then.
  struct TouchedWord {
    std::size_t index;
    std::size_t at;
    bool kept;
    bool differs;
    unsigned char value[8];
  };
  std::vector<TouchedWord> touched_;
  // The patches of the last write cut into the words they reach (the tail's parts last, as word words_),
  // kept while a pass writes the same places from the same values' addresses into entry after entry;
  // the pieces of apart bytes apart, `at` counted in the entry's apart bytes.
  struct Piece {
    std::size_t word;
    std::size_t at;  // in the word, or in the tail
    std::size_t length;
    const unsigned char* bytes;
  };
  std::vector<Piece> apartPieces_;
  void planWrites(std::span<const BytePatch> patches);
  void writeEntry(std::size_t i);  // the planned pieces that are not apart, into entry i
  bool planned(std::span<const BytePatch> patches) const;  // the same places as the plan's, same size
  std::vector<BytePatch> plannedFor_;
  std::vector<Piece> pieces_;
};

}  // namespace detail

// Records kept packed (see PackedStore); reading an entry gives a copy made whole.
template <class Rec>
class PackedRows {
  static_assert(std::is_trivially_copyable_v<Rec>, "a packed queue's record is copied as bytes");

 public:
  using Entry = Rec;  // what reading an entry gives: a copy

  PackedRows() : store_(sizeof(Rec)) {}

  std::size_t size() const { return store_.size(); }
  Rec at(std::size_t i) const {
    Rec r;
    store_.load(i, &r);
    return r;
  }
  void insert(std::size_t i, const Rec& from) { store_.insert(i, &from); }
  void insertChanged(std::size_t i, const Rec& from, std::span<const ByteRange> changed) {
    store_.insertChanged(i, &from, changed);
  }
  void erase(std::size_t i) { store_.erase(i); }
  void load(std::size_t i, Rec& into) const { store_.load(i, &into); }
  void store(std::size_t i, const Rec& from) { store_.store(i, &from); }
  void clear() noexcept { store_.clear(); }
  void permute(std::span<std::size_t> order) { store_.permute(order); }
  const void* bytes(std::size_t i, void* scratch) const {
    store_.load(i, scratch);
    return scratch;
  }
  void readRange(std::size_t i, std::size_t offset, std::size_t length, void* out) const {
    store_.readRange(i, offset, length, out);
  }
  void writeRanges(std::size_t i, std::span<const BytePatch> patches) { store_.writeRanges(i, patches); }
  // A copy of the entry made for a field reference: it reads the entry as it is now; writing through it
  // does not change the entry (PUT does). The copy stays until the next call.
  void* fieldTarget(std::size_t i) {
    store_.load(i, &snapshot_);
    return &snapshot_;
  }
  std::size_t packedBytes(std::size_t i) const { return store_.packedBytes(i); }
  bool keepApart(std::span<const ByteRange> places) { return store_.keepApart(places); }

 private:
  detail::PackedStore store_;
  Rec snapshot_{};
};

}  // namespace rt
