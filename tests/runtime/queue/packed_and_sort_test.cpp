// Packed queues (entries kept as their differences from the first one) against pooled ones, and SORT's
// ordering against a plain stable sort by comparing records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/queue/queue.h"

namespace {

// Wide and mostly blank like a result row, with a size that is not a multiple of 8 so that the tail
// bytes are kept apart from the words.
#define WIDE_ROW_FIELDS(X)        \
  X(STRING, Text, 100, 0, 0)      \
  X(SREAL, Amount, 0, 0, 0)       \
  X(LONG, Colour, 0, 0, 4)        \
  X(STRING, Memo, 300, 0, 0)      \
  X(ULONG, Order, 0, 0, 0)        \
  X(BYTE, Mark, 0, 0, 0)          \
  X(STRING, Last, 3, 0, 0)
RT_RECORD(WideRow, WIDE_ROW_FIELDS);
RT_RECORD_LAYOUT(WideRow, WIDE_ROW_FIELDS)
static_assert(sizeof(WideRow) % 8 != 0);

WideRow wide(unsigned n) {
  WideRow r{};
  r.Text = "row " + std::to_string(n);
  r.Amount = static_cast<float>(n) * 0.25f;
  for (auto& c : r.Colour) c = -1;
  if (n % 2) r.Colour[2] = 0x00C0C0C0;
  if (n % 5 == 0) r.Memo = std::string(300, static_cast<char>('a' + n % 26));
  r.Order = n;
  r.Mark = static_cast<rt::Byte>(n % 3);
  r.Last = n % 7 == 0 ? "xyz" : "";
  return r;
}

// Every field's bytes alike (the padding between fields is no part of an entry).
bool same(const WideRow& a, const WideRow& b) {
  for (const rt::FieldInfo& f : WideRow::layout().fields()) {
    const std::size_t bytes = f.elemSize * static_cast<std::size_t>(std::max(f.dims, 1));
    if (std::memcmp(reinterpret_cast<const char*>(&a) + f.offset, reinterpret_cast<const char*>(&b) + f.offset, bytes) != 0) return false;
  }
  return true;
}

// Places kept apart from the entries in the second run of the tests below: Amount (in a word with Text's
// end), the colours, Order (in a word with Memo's end) and Mark (in a word with Last's start).
const std::vector<rt::ByteRange> kApart = {{rt::memberOffset(&WideRow::Amount), 4},
                                           {rt::memberOffset(&WideRow::Colour), 16},
                                           {rt::memberOffset(&WideRow::Order), 4},
                                           {rt::memberOffset(&WideRow::Mark), 1}};

// Runs the test on a pooled queue and a packed one, twice: the packed one with no places kept apart,
// then with kApart.
template <class Test>
void withAndWithoutApart(Test&& test) {
  for (const bool apart : {false, true}) {
    SCOPED_TRACE(apart ? "places kept apart" : "no places apart");
    rt::Queue<WideRow> pooled("Rows");
    rt::PackedQueue<WideRow> packed("Rows");
    if (apart) packed.keepApart(kApart);
    test(pooled, packed, apart);
  }
}

// The same statements on a pooled and a packed queue leave the same entries; with places kept apart too.
TEST(PackedQueue, ReadsAsThePooledQueueThroughEveryStatement) {
  withAndWithoutApart([&](rt::Queue<WideRow>& pooled, rt::PackedQueue<WideRow>& packed, bool apart) {
    auto both = [&](auto&& statement) {
      const int a = statement(pooled), b = statement(packed);
      ASSERT_EQ(a, b);
    };
    for (unsigned n = 1; n <= 300; ++n)
      both([&](auto& q) {
        q.buf = wide(n);
        return n % 4 == 0 ? q.addAt(1) : q.add();
      });
    // Entries grow past their room (a whole memo) and shrink again through PUT; some go.
    for (std::size_t pos = 1; pos <= 300; pos += 7)
      both([&](auto& q) {
        q.get(pos);
        q.buf.Memo = std::string(300, 'M');
        q.buf.Colour[0] = static_cast<rt::Long>(pos);
        return q.put();
      });
    for (std::size_t pos = 1; pos <= 300; pos += 14)
      both([&](auto& q) {
        q.get(pos);
        q.buf.Memo = "";
        return q.put();
      });
    for (int pos = 290; pos >= 10; pos -= 40)
      both([&](auto& q) {
        q.get(static_cast<std::size_t>(pos));
        return q.remove();
      });
    both([](auto& q) { return q.sort("-Mark,+Text"); });
    ASSERT_EQ(pooled.records(), packed.records());
    for (std::size_t pos = 1; pos <= pooled.records(); ++pos) ASSERT_TRUE(same(pooled.row(pos), packed.row(pos))) << pos;
    std::size_t pos = 0;
    for (const WideRow& r : packed.rows()) ASSERT_TRUE(same(r, pooled.row(++pos)));
    EXPECT_EQ(pooled.dump(), packed.dump());
    // A blank entry (no text) and the largest one read back whole; an empty store takes a new base.
    packed.free();
    packed.buf = wide(10);
    packed.buf.Memo = std::string(300, 'Z');
    packed.add();
    packed.buf = WideRow{};
    packed.add();
    EXPECT_EQ(packed.row(1).Memo.clip(), std::string(300, 'Z'));
    EXPECT_TRUE(same(packed.row(2), WideRow{}));
    EXPECT_EQ(packed.store().packedBytes(0), 6u + sizeof(WideRow) % 8 + (apart ? 4 + 16 + 4 + 1 : 0));  // as its base: no words
    // A queue holding entries ignores a new choice of places; FREE keeps the choice.
    packed.keepApart({});
    EXPECT_EQ(packed.store().packedBytes(0), 6u + sizeof(WideRow) % 8 + (apart ? 4 + 16 + 4 + 1 : 0));
  });
}

// Writing parts of entries in place: parts that share a word, reach the tail, put a word back as the
// base has it, or grow an entry past its room (or, in the second run, fall in words kept apart), read
// back as in a pooled queue; bad parts change nothing.
TEST(PackedQueue, PartsWrittenInPlaceReadAsInAPooledQueue) {
  withAndWithoutApart([&](rt::Queue<WideRow>& pooled, rt::PackedQueue<WideRow>& packed, bool) {
    const auto at = [](auto member) { return rt::memberOffset(member); };
    const rt::Long colours[2] = {7, 8};
    const float amount = 0.25f;  // entry 1's own amount: the word goes back to the base's
    const std::string memo(300, 'q');
    const char last[3] = {'e', 'n', 'd'};
    const rt::Byte mark = 9;
    const std::vector<rt::BytePatch> patches = {
        {at(&WideRow::Amount), &amount, sizeof amount},
        {at(&WideRow::Colour) + 4, colours, sizeof colours},  // Colour[1] and Colour[2]
        {at(&WideRow::Memo), memo.data(), memo.size()},
        {at(&WideRow::Mark), &mark, 1},
        {at(&WideRow::Last), last, 3},
    };
    for (unsigned n = 1; n <= 40; ++n) {
      pooled.buf = packed.buf = wide(n);
      pooled.add();
      packed.add();
    }
    for (std::size_t pos = 1; pos <= 40; pos += 3) {
      pooled.writeAt(pos, patches);
      packed.writeAt(pos, patches);
    }
    const rt::Long one = -1;
    for (std::size_t pos = 2; pos <= 40; pos += 5) {
      pooled.writeAt(pos, at(&WideRow::Colour) + 8, &one, sizeof one);
      packed.writeAt(pos, at(&WideRow::Colour) + 8, &one, sizeof one);
    }
    for (std::size_t pos = 1; pos <= 40; ++pos) ASSERT_TRUE(same(pooled.row(pos), packed.row(pos))) << pos;
    EXPECT_EQ(packed.row(4).Memo.clip(), memo);
    EXPECT_EQ(packed.row(4).Colour[2], 8);
    EXPECT_EQ(packed.row(4).Last.clip(), "end");
    float read = 0;
    packed.readAt(4, at(&WideRow::Amount), &read, sizeof read);
    EXPECT_EQ(read, 0.25f);
    const std::vector<rt::BytePatch> backwards = {patches[1], patches[0]};
    EXPECT_THROW(packed.writeAt(1, backwards), std::invalid_argument);
    EXPECT_THROW(packed.writeAt(1, sizeof(WideRow) - 2, last, 3), std::out_of_range);
    EXPECT_THROW(packed.writeAt(41, 0, last, 1), std::out_of_range);
    for (std::size_t pos = 1; pos <= 40; ++pos) ASSERT_TRUE(same(pooled.row(pos), packed.row(pos))) << pos;
    // Parts read where they are kept, across entry words and apart ones, after the entries move.
    pooled.sort("-Order");
    packed.sort("-Order");
    for (std::size_t pos = 1; pos <= 40; ++pos) {
      WideRow a{}, b{};
      const std::size_t from = at(&WideRow::Text) + 90, length = at(&WideRow::Memo) + 10 - from;
      pooled.readAt(pos, from, reinterpret_cast<char*>(&a) + from, length);
      packed.readAt(pos, from, reinterpret_cast<char*>(&b) + from, length);
      ASSERT_TRUE(same(a, b)) << pos;
    }
  });
}

// A pass that writes the same places from the same variables into entry after entry, the values
// changing between entries (as row colours do), then twice more with the values moved on: words go in,
// change where they are, go back to the base's, and read as in a pooled queue.
TEST(PackedQueue, APassOfWritesFromTheSameVariablesReadsAsInAPooledQueue) {
  withAndWithoutApart([&](rt::Queue<WideRow>& pooled, rt::PackedQueue<WideRow>& packed, bool) {
    for (unsigned n = 1; n <= 40; ++n) {
      pooled.buf = packed.buf = wide(n);
      pooled.add();
      packed.add();
    }
    rt::Long colour = 0;
    rt::Byte mark = 0;
    const std::vector<rt::BytePatch> writes = {{rt::memberOffset(&WideRow::Colour), &colour, sizeof colour},
                                               {rt::memberOffset(&WideRow::Colour) + 4, &colour, sizeof colour},
                                               {rt::memberOffset(&WideRow::Mark), &mark, sizeof mark}};
    for (unsigned pass = 0; pass < 3; ++pass)
      for (std::size_t pos = 1; pos <= 40; ++pos) {
        const rt::Long colours[3] = {-1, 0x00C0C0C0, 0x0000FF00};
        colour = colours[(pos + pass) % 3];
        mark = static_cast<rt::Byte>(pass == 2 ? pos % 5 : 0);
        pooled.writeAt(pos, writes);
        packed.writeAt(pos, writes);
      }
    for (std::size_t pos = 1; pos <= 40; ++pos) ASSERT_TRUE(same(pooled.row(pos), packed.row(pos))) << pos;
  });
}

// ADD of a buffer said to differ from the first entry only within some parts makes the entries ADD
// makes: the same words kept, the same records read back. Parts that share a word, parts in the tail,
// no parts at all; the first entry of an empty queue (again after FREE) becomes its base.
TEST(PackedQueue, AddingWithTheChangedPartsMakesTheEntriesAddMakes) {
  const auto at = [](auto member) { return rt::memberOffset(member); };
  struct Case {
    const char* name;
    std::vector<rt::ByteRange> parts;
    void (*change)(WideRow&, unsigned);
  };
  const Case cases[] = {
      {"text and order", {{at(&WideRow::Text), 100}, {at(&WideRow::Order), 4}},
       [](WideRow& r, unsigned n) {
         r.Text = "row " + std::to_string(n * 7919);
         r.Order = n;
       }},
      {"text and the amount in its last word", {{at(&WideRow::Text), 100}, {at(&WideRow::Amount), 4}},
       [](WideRow& r, unsigned n) {
         r.Text = std::string(n % 100, 'x');
         r.Amount = static_cast<float>(n % 3);
       }},
      {"two colours of one word", {{at(&WideRow::Colour), 4}, {at(&WideRow::Colour) + 4, 4}},
       [](WideRow& r, unsigned n) {
         r.Colour[0] = static_cast<rt::Long>(n % 4);
         r.Colour[1] = static_cast<rt::Long>(n % 3);
       }},
      {"the tail", {{at(&WideRow::Mark), 1}, {at(&WideRow::Last), 3}},
       [](WideRow& r, unsigned n) {
         r.Mark = static_cast<rt::Byte>(n);
         r.Last = std::to_string(n % 1000);
       }},
      {"nothing", {}, [](WideRow&, unsigned) {}},
  };
  for (const Case& c : cases) {
    rt::Queue<WideRow> pooled("Pooled");
    rt::PackedQueue<WideRow> whole("Whole"), parts("Parts");
    for (unsigned round = 0; round < 3; ++round) {
      if (round == 2) {  // the third time with places kept apart
        whole.keepApart(kApart);
        parts.keepApart(kApart);
      }
      for (unsigned n = 1; n <= 60; ++n) {
        WideRow row = wide(round == 0 ? 5 : 8);
        c.change(row, n);
        pooled.buf = whole.buf = parts.buf = row;
        ASSERT_EQ(pooled.addChanged(c.parts), 0);
        ASSERT_EQ(whole.add(), 0);
        ASSERT_EQ(parts.addChanged(c.parts), 0) << c.name;
      }
      ASSERT_EQ(parts.records(), 60u);
      EXPECT_EQ(parts.pointer(), 60u);
      for (std::size_t pos = 1; pos <= 60; ++pos) {
        ASSERT_TRUE(same(parts.row(pos), whole.row(pos))) << c.name << " " << pos;
        ASSERT_TRUE(same(parts.row(pos), pooled.row(pos))) << c.name << " " << pos;
        ASSERT_EQ(parts.store().packedBytes(pos - 1), whole.store().packedBytes(pos - 1)) << c.name << " " << pos;
      }
      pooled.free();
      whole.free();
      parts.free();
    }
  }
}

// A queue's declared row parts (each row's own, and those a later pass writes, kept apart by a packed
// queue): a row added by addChanged() that differs from the first entry outside its own parts stops the
// program, naming the queue and the field, in a pooled queue as in a packed one, before a packed queue
// would keep the first entry's value there. Rows that keep to their parts are taken as ADD takes them.
TEST(QueueRowParts, ARowWrittenOutsideItsDeclaredPartsIsCaughtNamingTheField) {
#ifdef NDEBUG
  GTEST_SKIP() << "checked where asserts are on";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto at = [](auto member) { return rt::memberOffset(member); };
  // Order declared before Text, and Text twice: the queue keeps them merged and rising.
  const rt::RowParts parts{{{at(&WideRow::Order), 4}, {at(&WideRow::Text), 100}, {at(&WideRow::Text), 10}},
                           {{at(&WideRow::Colour), 16}}};
  struct Case {
    const char* name;
    void (*change)(WideRow&);
    const char* field;
  };
  const Case cases[] = {
      {"a value no row writes", [](WideRow& r) { r.Amount = 7; }, "Amount"},
      {"a place only the later pass writes", [](WideRow& r) { r.Colour[3] = 5; }, "Colour"},
      {"the tail", [](WideRow& r) { r.Mark = 2; }, "Mark"},
      {"past the last part", [](WideRow& r) { r.Last = "end"; }, "Last"},
  };
  const auto check = [&](auto& q) {
    ASSERT_TRUE(q.declareRowParts(parts));
    EXPECT_EQ(q.rowParts().eachRow, (std::vector<rt::ByteRange>{{at(&WideRow::Text), 100}, {at(&WideRow::Order), 4}}));
    const WideRow first = wide(1);
    q.buf = first;
    ASSERT_EQ(q.addChanged(), 0);  // the first row: ADD
    for (unsigned n = 2; n <= 5; ++n) {
      q.buf = first;
      q.buf.Text = "row " + std::to_string(n);
      q.buf.Order = n;
      ASSERT_EQ(q.addChanged(), 0);
      EXPECT_EQ(q.row(n).Text.clip(), "row " + std::to_string(n));
      EXPECT_EQ(q.row(n).Order, n);
    }
    EXPECT_FALSE(q.declareRowParts({}));  // a queue holding rows keeps its declaration
    for (const Case& c : cases) {
      q.buf = first;
      c.change(q.buf);
      EXPECT_DEATH(q.addChanged(), std::string("queue Rows: a row added differs from the first entry in ") + c.field + ",") << c.name;
    }
  };
  rt::Queue<WideRow> pooled("Rows");
  check(pooled);
  rt::PackedQueue<WideRow> packed("Rows");
  check(packed);
}

// Deleting most entries (their room dead past the live) moves the rest into fresh blocks; they read
// as before, and the queue goes on taking entries; with places kept apart too, whose rows, blocks of
// them, move with each delete and insert.
TEST(PackedQueue, EntriesSurviveTheRoomOfDeletedOnesBeingTakenBack) {
  withAndWithoutApart([&](rt::Queue<WideRow>& pooled, rt::PackedQueue<WideRow>& packed, bool) {
    for (unsigned n = 1; n <= 6000; ++n) {
      pooled.buf = packed.buf = wide(n);
      pooled.buf.Memo = packed.buf.Memo = std::string(300, static_cast<char>('A' + n % 26));
      pooled.add();
      packed.add();
    }
    for (std::size_t pos = 6000; pos >= 1; --pos) {
      if (pos % 5 == 0) continue;
      pooled.get(pos);
      pooled.remove();
      packed.get(pos);
      packed.remove();
    }
    for (unsigned n = 1; n <= 100; ++n) {
      pooled.buf = packed.buf = wide(n);
      pooled.addAt(n);
      packed.addAt(n);
    }
    ASSERT_EQ(packed.records(), 1300u);
    for (std::size_t pos = 1; pos <= pooled.records(); ++pos) ASSERT_TRUE(same(pooled.row(pos), packed.row(pos))) << pos;
  });
}

TEST(PackedQueue, KeepsAFractionOfAWideRow) {
  rt::PackedQueue<WideRow> q("Packed");
  for (unsigned n = 1; n <= 100; ++n) {
    q.buf = wide(n);
    q.buf.Memo = "";
    q.add();
  }
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < q.records(); ++i) bytes += q.store().packedBytes(i);
  EXPECT_LT(bytes / q.records(), sizeof(WideRow) / 8);
}

TEST(PackedQueue, FieldReferencesReadTheEntryAndWritesGoThroughPut) {
  rt::PackedQueue<WideRow> q("Packed");
  for (unsigned n = 1; n <= 3; ++n) {
    q.buf = wide(n);
    q.add();
  }
  EXPECT_EQ(q.field(2, "Text").text().substr(0, 5), "row 2");
  EXPECT_DOUBLE_EQ(q.field(3, "Amount").real(), 0.75);
  EXPECT_EQ(q.field(1, "Colour", 2).text(), "12632256");
  EXPECT_FALSE(q.field(4, "Text").valid());
  q.field(2, "Amount").setText("99");  // a copy: the entry keeps its value
  EXPECT_DOUBLE_EQ(q.row(2).Amount, 0.5);
  ASSERT_EQ(q.get(2), 0);
  q.buf.Amount = 99;
  ASSERT_EQ(q.put(), 0);
  EXPECT_DOUBLE_EQ(q.row(2).Amount, 99);
  // Keyed GET and ordered ADD read packed entries too.
  q.buf = WideRow{};
  q.buf.Order = 3;
  ASSERT_EQ(q.getBy(&WideRow::Order), 0);
  EXPECT_EQ(q.pointer(), 3u);
  q.buf = wide(2);
  q.buf.Order = 2;
  ASSERT_EQ(q.addSorted(&WideRow::Order), 0);
  EXPECT_EQ(q.pointer(), 3u);
}

// Every key type, both directions, NaN, -0, negatives and blanks: the written keys order as comparing
// the records does.
#define KEYED_ROW_FIELDS(X)      \
  X(STRING, Name, 6, 0, 0)       \
  X(CSTRING, Code, 4, 0, 0)      \
  X(BYTE, B, 0, 0, 0)            \
  X(SHORT, S, 0, 0, 0)           \
  X(USHORT, U, 0, 0, 0)          \
  X(LONG, L, 0, 0, 0)            \
  X(ULONG, UL, 0, 0, 0)          \
  X(DATE, D, 0, 0, 0)            \
  X(SREAL, F, 0, 0, 0)           \
  X(REAL, R, 0, 0, 0)            \
  X(DECIMAL, Price, 9, 2, 0)     \
  X(ULONG, Seq, 0, 0, 0)
RT_RECORD(KeyedRow, KEYED_ROW_FIELDS);
RT_RECORD_LAYOUT(KeyedRow, KEYED_ROW_FIELDS)

// Names of the code page's letters ("été", "€x", "Š", "Ágota", "žž": texts are written in the code page's
// bytes), and last two it cannot write (a character it lacks, a byte of no valid sequence), given only when
// `beyondCodePage`.
template <class Q>
void fillRandom(Q& q, std::mt19937& gen, unsigned rows, bool beyondCodePage = false) {
  const char* names[] = {"", "a", "a ", "ab", "B", "b", "zz", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xACx", "\xC5\xA0", "\xC3\x81gota",
                         "\xC5\xBE\xC5\xBE", "\xE4\xB8\xAD", "\xE9t\xE9"};
  const double reals[] = {0.0, -0.0, 1.5, -1.5, -1e300, 1e300, std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), std::nan(""), 2.0};
  auto pick = [&gen](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(gen); };
  q.free();
  for (unsigned i = 1; i <= rows; ++i) {
    KeyedRow r{};
    r.Name = names[pick(std::size(names) - (beyondCodePage ? 0 : 2))];
    r.Code = names[pick(4)];
    r.B = static_cast<rt::Byte>(pick(3) * 127);
    r.S = static_cast<rt::Short>(static_cast<int>(pick(5)) * 16000 - 32000);
    r.U = static_cast<rt::UShort>(pick(3) * 30000);
    r.L = static_cast<rt::Long>(static_cast<long long>(pick(5)) * 1000000000LL - 2000000000LL);
    r.UL = static_cast<rt::ULong>(pick(3)) * 2000000000u;
    r.D = static_cast<rt::Long>(80000 + pick(4));
    r.F = static_cast<float>(reals[pick(std::size(reals))]);
    r.R = reals[pick(std::size(reals))];
    r.Price = *rt::Decimal::parse(std::to_string(static_cast<int>(pick(7)) - 3) + ".05");
    r.Seq = i;
    q.buf = r;
    q.add();
  }
}

// The expected order: a stable sort comparing the records on the keys of `sortString` (none when the
// text does not parse).
std::vector<KeyedRow> sortedByComparing(std::vector<KeyedRow> rows, const std::string& sortString) {
  const auto parsed = rt::parseSortString(KeyedRow::layout(), sortString);
  if (!parsed) return {};
  const auto resolved = rt::resolveKeys(KeyedRow::layout(), *parsed);
  std::stable_sort(rows.begin(), rows.end(), [&](const KeyedRow& a, const KeyedRow& b) { return rt::compareRecords(*resolved, &a, &b) < 0; });
  return rows;
}

TEST(QueueSort, WrittenKeysOrderAsComparingRecordsDoes) {
  std::mt19937 gen(20261214);
  rt::Queue<KeyedRow> pooled("Pooled");
  rt::PackedQueue<KeyedRow> packed("Packed");
  const char* fields[] = {"Name", "Code", "B", "S", "U", "L", "UL", "D", "F", "R", "Price"};
  for (int round = 0; round < 200; ++round) {
    std::string sortString;
    const std::size_t keys = 1 + round % 3;
    for (std::size_t k = 0; k < keys; ++k) {
      if (!sortString.empty()) sortString += ",";
      sortString += (gen() % 2 ? "-" : "+");
      sortString += fields[gen() % std::size(fields)];
    }
    SCOPED_TRACE(sortString);
    fillRandom(pooled, gen, 1 + round % 60, round % 5 == 0);
    const std::vector<KeyedRow> expected = sortedByComparing(pooled.rows().copy(), sortString);
    ASSERT_EQ(expected.size(), pooled.records());
    packed.free();
    for (const KeyedRow& r : pooled.rows()) {
      packed.buf = r;
      packed.add();
    }
    ASSERT_EQ(pooled.sort(sortString), 0);
    ASSERT_EQ(packed.sort(sortString), 0);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(pooled.row(i + 1).Seq, expected[i].Seq) << i;
      ASSERT_EQ(packed.row(i + 1).Seq, expected[i].Seq) << i;
    }
  }
}

// A large queue (put in order by the digits of its keys when they take sixteen bytes or fewer): keys
// shorter and longer than that, many rows sharing them, both directions.
TEST(QueueSort, LargeQueuesOrderAsComparingRecordsDoes) {
  std::mt19937 gen(20261215);
  rt::PackedQueue<KeyedRow> packed("Packed");
  const char* sorts[] = {"+Name,-Code,+R", "-L,+UL,+F,+Name", "+R,+L,+UL,-Name", "+D", "-R,+S", "+Code,-B,+U", "-Name"};
  for (const char* sortString : sorts) {
    SCOPED_TRACE(sortString);
    fillRandom(packed, gen, 40000, sortString[1] == 'N');
    const std::vector<KeyedRow> expected = sortedByComparing(packed.rows().copy(), sortString);
    ASSERT_EQ(expected.size(), packed.records());
    ASSERT_EQ(packed.sort(sortString), 0);
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(packed.row(i + 1).Seq, expected[i].Seq) << i;
  }
}

}  // namespace
