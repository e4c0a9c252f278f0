// Packed queue entries: the words of a record that differ from the store's base record.
//
// Entries are cut from blocks that grow as the store does (64 KB, doubling up to 4 MB), one after the
// other: a store of a million entries is a few hundred allocations, entries added together lie together,
// and FREE gives back a few blocks. The room of an entry that is deleted or outgrows its place is taken
// again only when the dead room passes the live (the live entries are then copied into fresh blocks).
//
// An entry is laid out as
//   u32 capacity | u16 count | u16 word index [count] | 8-byte word [count] | tail bytes
// where the word indexes rise, and the tail is the record's last (size % 8) bytes, always kept.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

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

// After a SORT the next entry can be anywhere in the blocks: a pass over the entries in order asks for
// the ones a few steps ahead while it works on this one.
constexpr std::size_t kAhead = 6;

}  // namespace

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
    if (word(record, w) != word(base, w)) entry.add(w, record + w * kWord);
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
      if (differs[0] != 0) entry.add(w, record + w * kWord);
      if (differs[1] != 0) entry.add(w + 1, record + (w + 1) * kWord);
    }
    if (w < end && std::memcmp(record + w * kWord, base + w * kWord, kWord) != 0) entry.add(w, record + w * kWord);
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

void PackedStore::reserveGrowth(std::span<const BytePatch> writes) {
  growthWords_.clear();
  const std::size_t wordBytes = words_ * kWord;
  for (const BytePatch& p : writes) {
    assert(p.offset + p.length <= recordSize_);
    for (std::size_t w = p.offset / kWord; kWord * w < std::min(p.offset + p.length, wordBytes); ++w)
      growthWords_.push_back(static_cast<std::uint16_t>(w));
  }
  std::sort(growthWords_.begin(), growthWords_.end());
  growthWords_.erase(std::unique(growthWords_.begin(), growthWords_.end()), growthWords_.end());
}

std::size_t PackedStore::growthRoom() const {
  const unsigned char* entry = scratch_.get();
  const std::size_t count = countOf(entry);
  std::size_t kept = 0, k = 0;
  for (const std::uint16_t w : growthWords_) {
    while (k < count && indexAt(entry, k) < w) ++k;
    if (k < count && indexAt(entry, k) == w) ++kept;
  }
  return (growthWords_.size() - kept) * (2 + kWord);
}

unsigned char* PackedStore::allocateEntry(std::size_t bytes) {
  // Some room to grow, so that a PUT that adds a value or two (a colour, a running total) rewrites the
  // entry where it is; at least room for the words the owner said later writes reach (the encoding to be
  // placed is in scratch_).
  const std::size_t capacity = (std::max(bytes + bytes / 4 + 32, bytes + growthRoom()) + 15) / 16 * 16;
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
  insertEncoded(i, encode(bytes));
}

void PackedStore::insertChanged(std::size_t i, const void* record, std::span<const ByteRange> changed) {
  if (entries_.empty()) return insert(i, record);
  insertEncoded(i, encodeChanged(static_cast<const unsigned char*>(record), changed));
}

void PackedStore::insertEncoded(std::size_t i, std::size_t n) {
  unsigned char* entry = allocateEntry(n);
  std::memcpy(entry + 4, scratch_.get() + 4, n - 4);
  try {
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(i), entry);
  } catch (...) {
    retire(entry);
    throw;
  }
}

void PackedStore::erase(std::size_t i) noexcept {
  retire(entries_[i]);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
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
}

void PackedStore::store(std::size_t i, const void* record) { place(i, encode(static_cast<const unsigned char*>(record))); }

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
  try {
    const std::size_t wordBytes = words_ * kWord;
    for (const BytePatch& p : patches) {
      assert(p.offset + p.length <= recordSize_);
      assert(&p == patches.data() || p.offset >= (&p - 1)->offset + (&p - 1)->length);
      const auto* bytes = static_cast<const unsigned char*>(p.bytes);
      for (std::size_t at = p.offset; at < p.offset + p.length;) {
        const std::size_t w = at / kWord;
        const std::size_t end = w < words_ ? std::min(p.offset + p.length, kWord * (w + 1)) : p.offset + p.length;
        pieces_.push_back({std::min(w, words_), w < words_ ? at - kWord * w : at - wordBytes, end - at, bytes + (at - p.offset)});
        at = end;
      }
    }
    plannedFor_.assign(patches.begin(), patches.end());
  } catch (...) {
    plannedFor_.clear();
    pieces_.clear();
    throw;
  }
}

void PackedStore::writeRanges(std::size_t i, std::span<const BytePatch> patches) {
  if (i + kAhead < entries_.size()) __builtin_prefetch(entries_[i + kAhead]);
  if (patches.size() != plannedFor_.size() || !planned(patches)) planWrites(patches);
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
    t.differs = std::memcmp(t.value, base + kWord * w, kWord) != 0;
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
  for (void* b : blocks_) releaseBlock(b);
  std::vector<void*>().swap(blocks_);
  next_ = nullptr;
  room_ = lastBlock_ = live_ = dead_ = 0;
}

void PackedStore::permute(std::span<std::size_t> order) { permuteInPlace(entries_, order); }

std::size_t PackedStore::packedBytes(std::size_t i) const {
  const unsigned char* entry = entries_[i];
  return kHeader + std::size_t{countOf(entry)} * (2 + kWord) + (recordSize_ - words_ * kWord);
}

}  // namespace rt::detail
