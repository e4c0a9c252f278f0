// Packed queue entries: the words of a record that differ from the store's base record.
//
// Entries are cut from blocks that grow as the store does (64 KB, doubling up to 4 MB), one after the
// other: a store of a million entries is a few hundred allocations, entries added together lie together,
// and FREE gives back a few blocks. The room of an entry that is deleted or outgrows its place is taken
// again only when the dead room passes the live (the live entries are then copied into fresh blocks).
//
// An entry is laid out as
//   u32 capacity | u16 count | u16 word index [count] | 8-byte word [count] | tail bytes
// where the word indexes rise, and the tail is the record's last (size % 8) bytes, always kept. Bytes
// the owner keeps apart (keepApart) are not an entry's: a word is kept for its other bytes only, and
// each entry's apart bytes lie in one dense array beside the entries, in the entries' order, so that a
// pass writing them into every entry after a SORT writes a few bytes in order rather than an entry
// somewhere in the blocks.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/runtime/queue/queue_storage.h"

namespace rt::detail {
namespace {

constexpr std::size_t kHeader = 6;  // capacity and count
constexpr std::size_t kWord = 8;

std::uint32_t capacityOf(const unsigned char* entry) {
  std::uint32_t c;
  std::memcpy(&c, entry, sizeof c);
  return c;
}

std::uint16_t countOf(const unsigned char* entry) {
  std::uint16_t n;
  std::memcpy(&n, entry + 4, sizeof n);
  return n;
}

std::uint16_t indexAt(const unsigned char* entry, std::size_t k) {
  std::uint16_t w;
  std::memcpy(&w, entry + kHeader + 2 * k, sizeof w);
  return w;
}

const unsigned char* wordsOf(const unsigned char* entry) { return entry + kHeader + 2 * std::size_t{countOf(entry)}; }

// The first of the entry's kept words [k, count) whose index is w or more (count for none), by halving.
std::size_t firstKeptFrom(const unsigned char* entry, std::size_t k, std::size_t count, std::size_t w) {
  for (std::size_t n = count - k; n > 0;) {
    const std::size_t half = n / 2;
    if (indexAt(entry, k + half) < w) {
      k += half + 1;
      n -= half + 1;
    } else {
      n = half;
    }
  }
  return k;
}

// An entry made in a scratch buffer: each kept word's index goes to its place, the words are gathered
// after room for every index and closed up next to the indexes once their count is known.
class EntryBuilder {
 public:
  EntryBuilder(unsigned char* out, std::size_t words) : out_(out), gathered_(out + kHeader + 2 * words) {}
  void add(std::size_t index, const unsigned char* word) {
    const auto w = static_cast<std::uint16_t>(index);
    std::memcpy(out_ + kHeader + 2 * std::size_t{count_}, &w, 2);
    std::memcpy(gathered_ + kWord * count_, word, kWord);
    ++count_;
  }
  // Closes the entry up with its tail bytes; where the tail now lies.
  unsigned char* finish(const unsigned char* tail, std::size_t tailBytes) {
    std::memcpy(out_ + 4, &count_, sizeof count_);
    unsigned char* words = out_ + kHeader + 2 * std::size_t{count_};
    std::memmove(words, gathered_, kWord * count_);
    unsigned char* at = words + kWord * count_;
    std::memcpy(at, tail, tailBytes);
    length_ = kHeader + std::size_t{count_} * (2 + kWord) + tailBytes;
    return at;
  }
  std::size_t length() const { return length_; }

 private:
  unsigned char* out_;
  unsigned char* gathered_;
  std::uint16_t count_ = 0;
  std::size_t length_ = 0;
};

std::uint64_t wordOf(const unsigned char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Two words in a vector register (SSE2 on x86-64), to test them against the base's at once.
using WordPair = std::uint64_t __attribute__((vector_size(16)));
WordPair pairAt(const unsigned char* p) {
  WordPair v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// n bytes copied; up to sixteen (a value: a colour, a number, a short key) without a call, as two
// copies of a fixed size that may overlap.
void copyPiece(unsigned char* to, const unsigned char* from, std::size_t n) {
  if (n >= 8 && n <= 16) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4 && n < 8) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n < 4) {
    for (std::size_t b = 0; b < n; ++b) to[b] = from[b];
  } else {
    std::memcpy(to, from, n);
  }
}

// Rows of apart bytes: blocks of about 64 KB, a power of two of rows each.
constexpr std::size_t kRowsBlockBytes = std::size_t{64} << 10;

// After a SORT the next entry can be anywhere in the blocks: a pass over the entries in order asks for
// the ones a few steps ahead while it works on this one.
constexpr std::size_t kAhead = 6;

}  // namespace

void FixedRows::reset(std::size_t stride) noexcept {
  clear();
  stride_ = stride;
  shift_ = 0;
  while (stride > 0 && (std::size_t{2} << shift_) * stride <= kRowsBlockBytes) ++shift_;
  mask_ = (std::size_t{1} << shift_) - 1;
}

void FixedRows::insert(std::size_t i) {
  assert(stride_ > 0 && i <= size_);
  if (size_ == blocks_.size() << shift_) {
    blocks_.reserve(blocks_.size() + 1);
    blocks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(stride_ << shift_));
  }
  for (std::size_t k = size_; k > i; --k) std::memcpy(at(k), at(k - 1), stride_);
  ++size_;
}

void FixedRows::erase(std::size_t i) noexcept {
  assert(i < size_);
  for (std::size_t k = i; k + 1 < size_; ++k) std::memcpy(at(k), at(k + 1), stride_);
  --size_;
}

void FixedRows::clear() noexcept {
  std::vector<std::unique_ptr<unsigned char[]>>().swap(blocks_);
  size_ = 0;
}

PackedStore::PackedStore(std::size_t recordSize) : recordSize_(recordSize), words_(recordSize / kWord) {
  if (words_ > std::numeric_limits<std::uint16_t>::max()) throw std::length_error("record too large for a packed queue");
  base_ = std::make_unique<unsigned char[]>(recordSize_);
  scratch_ = std::make_unique<unsigned char[]>(kHeader + words_ * (2 + kWord) + kWord);
}

PackedStore::~PackedStore() { clear(); }

std::size_t PackedStore::encode(const unsigned char* record) {
  EntryBuilder entry(scratch_.get(), words_);
  const unsigned char* base = base_.get();
  auto word = [](const unsigned char* p, std::size_t w) {
    std::uint64_t v;
    std::memcpy(&v, p + w * kWord, kWord);
    return v;
  };
  auto keep = [&](std::size_t w) {
    if (((word(record, w) ^ word(base, w)) & keptBytes(w)) != 0) entry.add(w, record + w * kWord);
  };
  // Most of a record is as the base has it: sixteen words are tested at once, two by two in vector
  // registers, and skipped together.
  constexpr std::size_t kBlock = 16;
  std::size_t w = 0;
  for (; w + kBlock <= words_; w += kBlock) {
    WordPair differs = {0, 0};
    for (std::size_t j = 0; j < kBlock; j += 2) differs |= pairAt(record + (w + j) * kWord) ^ pairAt(base + (w + j) * kWord);
    if ((differs[0] | differs[1]) == 0) continue;
    for (std::size_t j = 0; j < kBlock; ++j) keep(w + j);
  }
  for (; w < words_; ++w) keep(w);
  entry.finish(record + words_ * kWord, recordSize_ - words_ * kWord);
  return entry.length();
}

std::size_t PackedStore::encodeChanged(const unsigned char* record, std::span<const ByteRange> changed) {
  assert(sameOutside(record, changed));
  EntryBuilder entry(scratch_.get(), words_);
  const unsigned char* base = base_.get();
  std::size_t next = 0;  // the first word not yet tested: a word two parts share is tested once
  for (const ByteRange& r : changed) {
    assert(r.offset + r.length <= recordSize_);
    const std::size_t end = std::min((r.offset + r.length + kWord - 1) / kWord, words_);
    // Two words at a time, in a vector register: most of a text's words are as the base has them.
    std::size_t w = std::max(next, r.offset / kWord);
    for (; w + 2 <= end; w += 2) {
      const WordPair differs = pairAt(record + w * kWord) ^ pairAt(base + w * kWord);
      if ((differs[0] | differs[1]) == 0) continue;
      if ((differs[0] & keptBytes(w)) != 0) entry.add(w, record + w * kWord);
      if ((differs[1] & keptBytes(w + 1)) != 0) entry.add(w + 1, record + (w + 1) * kWord);
    }
    if (w < end && ((wordOf(record + w * kWord) ^ wordOf(base + w * kWord)) & keptBytes(w)) != 0) entry.add(w, record + w * kWord);
    next = std::max(next, end);
  }
  entry.finish(record + words_ * kWord, recordSize_ - words_ * kWord);
  return entry.length();
}

bool PackedStore::sameOutside(const unsigned char* record, std::span<const ByteRange> changed) const {
  std::size_t from = 0;
  for (const ByteRange& r : changed) {
    if (r.offset < from) return false;  // not rising, or overlapping
    if (std::memcmp(record + from, base_.get() + from, r.offset - from) != 0) return false;
    from = r.offset + r.length;
  }
  return from >= recordSize_ || std::memcmp(record + from, base_.get() + from, recordSize_ - from) == 0;
}

bool PackedStore::keepApart(std::span<const ByteRange> places) {
  if (!entries_.empty()) return false;
  // The places in the words (the tail is always an entry's).
  const std::size_t wordBytes = words_ * kWord;
  std::vector<ByteRange> ranges;
  for (const ByteRange& p : places) {
    assert(p.offset + p.length <= recordSize_);
    if (p.offset < wordBytes && p.length > 0) ranges.push_back({p.offset, std::min(p.offset + p.length, wordBytes) - p.offset});
  }
  std::vector<ByteRange> merged = mergedRanges(std::move(ranges));
  std::vector<std::uint64_t> kept;
  std::size_t bytes = 0;
  if (!merged.empty()) {
    kept.assign(words_, ~std::uint64_t{0});
    for (const ByteRange& r : merged) {
      bytes += r.length;
      for (std::size_t b = r.offset; b < r.offset + r.length; ++b) kept[b / kWord] &= ~(std::uint64_t{0xFF} << (8 * (b % kWord)));
    }
  }
  apartRanges_.swap(merged);
  keptBytes_.swap(kept);
  apartBytes_ = bytes;
  apartValues_.reset(apartBytes_);
  plannedFor_.clear();  // a plan cut for the places kept before is not this one's
  pieces_.clear();
  apartPieces_.clear();
  return true;
}

void PackedStore::takeApart(std::size_t i, const unsigned char* record) {
  if (apartBytes_ == 0) return;
  unsigned char* to = apartValues_.at(i);
  for (const ByteRange& r : apartRanges_) {
    copyPiece(to, record + r.offset, r.length);
    to += r.length;
  }
}

std::size_t PackedStore::placeApart(std::size_t byte) const {
  std::size_t at = 0;
  for (const ByteRange& r : apartRanges_) {
    if (byte < r.offset) break;
    if (byte < r.offset + r.length) return at + (byte - r.offset);
    at += r.length;
  }
  return kNotApart;
}

void PackedStore::putApart(std::size_t i, unsigned char* record) const {
  if (apartBytes_ == 0) return;
  const unsigned char* from = apartValues_.at(i);
  for (const ByteRange& r : apartRanges_) {
    copyPiece(record + r.offset, from, r.length);
    from += r.length;
  }
}

unsigned char* PackedStore::allocateEntry(std::size_t bytes) {
  // Some room to grow, so that a PUT that adds a value or two (a colour, a running total) rewrites the
  // entry where it is; none where the owner keeps the places it writes into every entry apart (an
  // entry that grows after all moves).
  const std::size_t slack = apartBytes_ > 0 ? 0 : bytes / 4 + 32;
  const std::size_t capacity = (bytes + slack + 15) / 16 * 16;
  if (capacity > room_) {
    constexpr std::size_t kFirst = std::size_t{64} << 10, kMost = std::size_t{4} << 20;
    const std::size_t size = std::max(capacity, std::min(kMost, std::max(kFirst, 2 * lastBlock_)));
    blocks_.reserve(blocks_.size() + 1);
    next_ = static_cast<unsigned char*>(allocateBlock(size, 16));
    blocks_.push_back(next_);
    room_ = size;
    lastBlock_ = size;
  }
  unsigned char* entry = next_;
  next_ += capacity;
  room_ -= capacity;
  live_ += capacity;
  const auto c = static_cast<std::uint32_t>(capacity);
  std::memcpy(entry, &c, sizeof c);
  return entry;
}

void PackedStore::retire(const unsigned char* entry) noexcept {
  const std::size_t capacity = capacityOf(entry);
  live_ -= capacity;
  dead_ += capacity;
}

void PackedStore::compactIfWasteful() noexcept {
  if (dead_ < (std::size_t{1} << 20) || dead_ < live_) return;
  relocate();
}

void PackedStore::relocate() noexcept {
  if (entries_.empty()) {
    for (void* b : blocks_) releaseBlock(b);
    blocks_.clear();
    next_ = nullptr;
    room_ = lastBlock_ = live_ = dead_ = 0;
    return;
  }
  void* fresh = nullptr;
  try {
    fresh = allocateBlock(live_, 16);
  } catch (const std::bad_alloc&) {
    return;  // the entries stay where they are
  }
  auto* to = static_cast<unsigned char*>(fresh);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (i + kAhead < entries_.size()) __builtin_prefetch(entries_[i + kAhead]);
    unsigned char*& e = entries_[i];
    const std::size_t capacity = capacityOf(e);
    std::memcpy(to, e, capacity);
    e = to;
    to += capacity;
  }
  for (void* b : blocks_) releaseBlock(b);
  blocks_.clear();
  blocks_.push_back(fresh);  // capacity for one was there
  next_ = nullptr;
  room_ = 0;
  dead_ = 0;
}

void PackedStore::insert(std::size_t i, const void* record) {
  const auto* bytes = static_cast<const unsigned char*>(record);
  if (entries_.empty()) {
    // An empty store takes its base afresh: the first entry of a queue is like the ones that follow.
    std::memcpy(base_.get(), bytes, recordSize_);
  }
  insertEncoded(i, encode(bytes), bytes);
}

void PackedStore::insertChanged(std::size_t i, const void* record, std::span<const ByteRange> changed) {
  if (entries_.empty()) return insert(i, record);
  const auto* bytes = static_cast<const unsigned char*>(record);
  insertEncoded(i, encodeChanged(bytes, changed), bytes);
}

void PackedStore::insertEncoded(std::size_t i, std::size_t n, const unsigned char* record) {
  if (apartBytes_ > 0) apartValues_.insert(i);  // out of memory: nothing changed
  unsigned char* entry = nullptr;
  try {
    entry = allocateEntry(n);
    std::memcpy(entry + 4, scratch_.get() + 4, n - 4);
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(i), entry);
  } catch (...) {
    if (entry) retire(entry);
    if (apartBytes_ > 0) apartValues_.erase(i);
    throw;
  }
  takeApart(i, record);
}

void PackedStore::erase(std::size_t i) noexcept {
  retire(entries_[i]);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
  if (apartBytes_ > 0) apartValues_.erase(i);
  compactIfWasteful();
}

void PackedStore::load(std::size_t i, void* record) const {
  if (i + kAhead < entries_.size()) __builtin_prefetch(entries_[i + kAhead]);
  auto* out = static_cast<unsigned char*>(record);
  const unsigned char* entry = entries_[i];
  std::memcpy(out, base_.get(), words_ * kWord);
  const std::size_t count = countOf(entry);
  const unsigned char* words = wordsOf(entry);
  for (std::size_t k = 0; k < count; ++k) std::memcpy(out + kWord * indexAt(entry, k), words + kWord * k, kWord);
  std::memcpy(out + words_ * kWord, words + kWord * count, recordSize_ - words_ * kWord);
  putApart(i, out);
}

void PackedStore::readRange(std::size_t i, std::size_t offset, std::size_t length, void* out) const {
  if (i + kAhead < entries_.size()) __builtin_prefetch(entries_[i + kAhead]);
  assert(offset + length <= recordSize_);
  auto* to = static_cast<unsigned char*>(out);
  const unsigned char* entry = entries_[i];
  const std::size_t end = offset + length;
  copyPiece(to, base_.get() + offset, std::min(end, words_ * kWord) > offset ? std::min(end, words_ * kWord) - offset : 0);
  const std::size_t count = countOf(entry);
  const unsigned char* words = wordsOf(entry);
  for (std::size_t k = firstKeptFrom(entry, 0, count, offset / kWord); k < count; ++k) {
    const std::size_t from = kWord * indexAt(entry, k);
    if (from >= end) break;
    const std::size_t lo = std::max(from, offset), hi = std::min(from + kWord, end);
    copyPiece(to + (lo - offset), words + kWord * k + (lo - from), hi - lo);
  }
  const std::size_t tailStart = words_ * kWord;
  if (end > tailStart) {
    const std::size_t lo = std::max(tailStart, offset);
    std::memcpy(to + (lo - offset), words + kWord * count + (lo - tailStart), end - lo);
  }
  // The apart bytes the range reaches.
  if (apartBytes_ == 0) return;
  const unsigned char* values = apartValues_.at(i);
  for (const ByteRange& r : apartRanges_) {
    if (r.offset >= end) break;
    const std::size_t lo = std::max(r.offset, offset), hi = std::min(r.offset + r.length, end);
    if (lo < hi) copyPiece(to + (lo - offset), values + (lo - r.offset), hi - lo);
    values += r.length;
  }
}

void PackedStore::store(std::size_t i, const void* record) {
  const auto* bytes = static_cast<const unsigned char*>(record);
  place(i, encode(bytes));
  takeApart(i, bytes);
}

bool PackedStore::planned(std::span<const BytePatch> patches) const {
  for (std::size_t q = 0; q < patches.size(); ++q) {
    const BytePatch& a = patches[q];
    const BytePatch& b = plannedFor_[q];
    if (a.offset != b.offset || a.bytes != b.bytes || a.length != b.length) return false;
  }
  return true;
}

void PackedStore::planWrites(std::span<const BytePatch> patches) {
  // Out of memory half way, no plan is left: an empty one stands for no patches, and is made again.
  plannedFor_.clear();
  pieces_.clear();
  apartPieces_.clear();
  try {
    const std::size_t wordBytes = words_ * kWord;
    for (const BytePatch& p : patches) {
      assert(p.offset + p.length <= recordSize_);
      assert(&p == patches.data() || p.offset >= (&p - 1)->offset + (&p - 1)->length);
      const auto* bytes = static_cast<const unsigned char*>(p.bytes);
      for (std::size_t at = p.offset; at < p.offset + p.length;) {
        const std::size_t w = at / kWord;
        const std::size_t end = w < words_ ? std::min(p.offset + p.length, kWord * (w + 1)) : p.offset + p.length;
        if (w < words_ && keptBytes(w) != ~std::uint64_t{0}) {
          // A word with apart bytes: its runs of kept bytes are the entry's, those of apart ones the
          // apart array's.
          for (std::size_t b = at; b < end;) {
            const std::size_t apartAt = placeApart(b);
            std::size_t run = b + 1;
            while (run < end && (placeApart(run) == kNotApart) == (apartAt == kNotApart)) ++run;
            if (apartAt == kNotApart)
              pieces_.push_back({w, b - kWord * w, run - b, bytes + (b - p.offset)});
            else
              apartPieces_.push_back({w, apartAt, run - b, bytes + (b - p.offset)});
            b = run;
          }
        } else {
          pieces_.push_back({std::min(w, words_), w < words_ ? at - kWord * w : at - wordBytes, end - at, bytes + (at - p.offset)});
        }
        at = end;
      }
    }
    plannedFor_.assign(patches.begin(), patches.end());
  } catch (...) {
    plannedFor_.clear();
    pieces_.clear();
    apartPieces_.clear();
    throw;
  }
}

void PackedStore::writeRanges(std::size_t i, std::span<const BytePatch> patches) {
  if (patches.size() != plannedFor_.size() || !planned(patches)) planWrites(patches);
  if (!pieces_.empty()) writeEntry(i);  // out of memory: nothing changed
  if (apartPieces_.empty()) return;
  unsigned char* values = apartValues_.at(i);
  for (const Piece& p : apartPieces_) copyPiece(values + p.at, p.bytes, p.length);
}

void PackedStore::writeEntry(std::size_t i) {
  if (i + kAhead < entries_.size()) __builtin_prefetch(entries_[i + kAhead]);
  unsigned char* entry = entries_[i];
  const std::size_t count = countOf(entry);
  unsigned char* words = entry + kHeader + 2 * count;
  const std::size_t tailBytes = recordSize_ - words_ * kWord;
  const unsigned char* base = base_.get();
  // Each word the patches reach, rising, as it reads once written: where the entry keeps it or would
  // keep it, whether it keeps it, whether it will differ from the base.
  touched_.clear();
  std::size_t k = 0, count2 = count, piece = 0;
  bool sameWords = true;  // the entry keeps exactly the words it kept
  for (; piece < pieces_.size() && pieces_[piece].word < words_;) {
    const std::size_t w = pieces_[piece].word;
    k = firstKeptFrom(entry, k, count, w);
    TouchedWord t{w, k, k < count && indexAt(entry, k) == w, false, {}};
    std::memcpy(t.value, t.kept ? words + kWord * k : base + kWord * w, kWord);
    for (; piece < pieces_.size() && pieces_[piece].word == w; ++piece)
      copyPiece(t.value + pieces_[piece].at, pieces_[piece].bytes, pieces_[piece].length);
    t.differs = ((wordOf(t.value) ^ wordOf(base + kWord * w)) & keptBytes(w)) != 0;
    if (t.kept != t.differs) {
      sameWords = false;
      if (t.kept) --count2;
      else ++count2;
    }
    touched_.push_back(t);
  }
  // The parts that fall in the tail, written to `tail`.
  const auto writeTail = [&](unsigned char* tail) {
    for (std::size_t q = piece; q < pieces_.size(); ++q) copyPiece(tail + pieces_[q].at, pieces_[q].bytes, pieces_[q].length);
  };
  if (sameWords) {
    // Written where the entry lies: its words keep their places.
    for (const TouchedWord& t : touched_)
      if (t.kept) std::memcpy(words + kWord * t.at, t.value, kWord);
    writeTail(words + kWord * count);
    return;
  }
  // The entry made again in scratch_: the runs of its words between touched ones copied whole, each
  // touched word that differs from the base put in its place, the tail after.
  unsigned char* out = scratch_.get();
  unsigned char* outIndexes = out + kHeader;
  unsigned char* outWords = outIndexes + 2 * count2;
  std::size_t from = 0, made = 0;
  auto copyRun = [&](std::size_t to) {
    std::memcpy(outIndexes + 2 * made, entry + kHeader + 2 * from, 2 * (to - from));
    std::memcpy(outWords + kWord * made, words + kWord * from, kWord * (to - from));
    made += to - from;
    from = to;
  };
  for (const TouchedWord& t : touched_) {
    copyRun(t.at);
    if (t.kept) ++from;
    if (!t.differs) continue;
    const auto index = static_cast<std::uint16_t>(t.index);
    std::memcpy(outIndexes + 2 * made, &index, 2);
    std::memcpy(outWords + kWord * made, t.value, kWord);
    ++made;
  }
  copyRun(count);
  assert(made == count2);
  const auto newCount = static_cast<std::uint16_t>(count2);
  std::memcpy(out + 4, &newCount, sizeof newCount);
  unsigned char* tail = outWords + kWord * count2;
  std::memcpy(tail, words + kWord * count, tailBytes);
  writeTail(tail);
  place(i, kHeader + count2 * (2 + kWord) + tailBytes);
}

void PackedStore::place(std::size_t i, std::size_t n) {
  unsigned char*& entry = entries_[i];
  if (n <= capacityOf(entry)) {
    std::memcpy(entry + 4, scratch_.get() + 4, n - 4);
    return;
  }
  unsigned char* grown = allocateEntry(n);
  std::memcpy(grown + 4, scratch_.get() + 4, n - 4);
  retire(entry);
  entry = grown;
  compactIfWasteful();
}

void PackedStore::clear() noexcept {
  std::vector<unsigned char*>().swap(entries_);
  apartValues_.clear();
  for (void* b : blocks_) releaseBlock(b);
  std::vector<void*>().swap(blocks_);
  next_ = nullptr;
  room_ = lastBlock_ = live_ = dead_ = 0;
}

void PackedStore::permute(std::span<std::size_t> order) {
  assert(order.size() == entries_.size());
  const std::size_t apartBytes = apartBytes_;
  if (apartBytes == 0) return permuteInPlace(entries_, order);
  // The entries and their apart bytes in one walk of the order's cycles.
  unsigned char* held = scratch_.get();  // room for every word: more than the apart bytes
  unsigned char* heldEntry = nullptr;
  followCycles(
      order,
      [&](std::size_t at) {
        heldEntry = entries_[at];
        copyPiece(held, apartValues_.at(at), apartBytes);
      },
      [&](std::size_t to, std::size_t from) {
        entries_[to] = entries_[from];
        copyPiece(apartValues_.at(to), apartValues_.at(from), apartBytes);
      },
      [&](std::size_t to) {
        entries_[to] = heldEntry;
        copyPiece(apartValues_.at(to), held, apartBytes);
      });
}

std::size_t PackedStore::packedBytes(std::size_t i) const {
  const unsigned char* entry = entries_[i];
  return kHeader + std::size_t{countOf(entry)} * (2 + kWord) + (recordSize_ - words_ * kWord) + apartBytes_;
}

}  // namespace rt::detail
