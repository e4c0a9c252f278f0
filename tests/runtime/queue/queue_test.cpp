// Queue statements: ordered ADD, GET by position and key, PUT, DELETE, POINTER, SORT by keys and by
// sort strings, per-thread errors, registry and dumps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "platform/runtime/queue/queue.h"
#include "platform/runtime/queue/queue_registry.h"

namespace {

#define TEST_ROW_FIELDS(X)    \
  X(STRING, Name, 10, 0, 0)   \
  X(LONG, Num, 0, 0, 0)       \
  X(REAL, Amount, 0, 0, 0)    \
  X(DECIMAL, Price, 9, 2, 0)  \
  X(ULONG, Seq, 0, 0, 0)      \
  X(SHORT, Slot, 0, 0, 3)
RT_RECORD(TestRow, TEST_ROW_FIELDS);
RT_RECORD_LAYOUT(TestRow, TEST_ROW_FIELDS)

// The shape of the report writer's result rows: text slot, numeric slot, natural order.
#define RESULT_ROW_FIELDS(X)   \
  X(STRING, DQ3, 100, 0, 0)    \
  X(REAL, DQ21, 0, 0, 0)       \
  X(ULONG, DQNaturalOrder, 0, 0, 0)
RT_RECORD(ResultRow, RESULT_ROW_FIELDS);
RT_RECORD_LAYOUT(ResultRow, RESULT_ROW_FIELDS)

using TestQueue = rt::Queue<TestRow>;

struct Seed {
  const char* name;
  double amount;
  const char* price;
  short slot2;
};

// Seq 1..6 in this order; ties on every key so that stability shows.
const Seed kSeeds[] = {
    {"b", 2.5, "3.10", 5},  {"a  ", 10, "0.05", 1}, {"a", 2.5, "-1.00", 9},
    {"B", -1, "3.10", 0},   {"a", 10, "12.00", 1},  {"", 0, "0.00", -4},
};

void fill(TestQueue& q) {
  q.free();
  unsigned seq = 0;
  for (const Seed& s : kSeeds) {
    q.buf = TestRow{};
    q.buf.Name = s.name;
    q.buf.Amount = s.amount;
    q.buf.Price = *rt::Decimal::parse(s.price);
    q.buf.Seq = ++seq;
    q.buf.Slot[1] = s.slot2;
    ASSERT_EQ(q.add(), 0);
  }
}

std::vector<unsigned> seqs(const TestQueue& q) {
  std::vector<unsigned> out;
  for (const auto& r : q.rows()) out.push_back(r.Seq);
  return out;
}

TEST(QueueSort, SortStringsOrderStablyByEachKeyAndDirection) {
  struct Case {
    const char* sortString;
    std::vector<unsigned> order;
  };
  const Case cases[] = {
      // "a  " equals "a" (trailing blanks ignored); upper case sorts before lower case; ties keep arrival order.
      {"+Name", {6, 4, 2, 3, 5, 1}},
      {"Name", {6, 4, 2, 3, 5, 1}},
      {"-Name", {1, 2, 3, 5, 4, 6}},
      {"+Name  ,-Amount", {6, 4, 2, 5, 3, 1}},
      {" - amount , + NAME ", {2, 5, 3, 1, 6, 4}},
      {"-Amount", {2, 5, 1, 3, 6, 4}},
      {"+Price", {3, 6, 2, 1, 4, 5}},
      {"-Price,+Seq", {5, 1, 4, 2, 6, 3}},
      {"+Slot[2],-Seq", {6, 4, 5, 2, 1, 3}},
      {"", {1, 2, 3, 4, 5, 6}},
      {"   ", {1, 2, 3, 4, 5, 6}},
  };
  TestQueue q("Rows");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sortString);
    fill(q);
    EXPECT_EQ(q.sort(c.sortString), 0);
    EXPECT_EQ(rt::queueError(), 0);
    EXPECT_EQ(seqs(q), c.order);
  }
}

// A text key compares all the characters of its width, however many bytes they take: names of ten accented
// letters that differ in the last one sort by it, in the code page's order ("€" is 0x80, "é" 0xE9), alone
// and after a key of equal prices (the sort by encoded keys and the one by comparing rows).
TEST(QueueSort, TextKeysCompareTheirWholeWidthInCharacters) {
  std::string nine;
  for (int i = 0; i < 9; ++i) nine += "\xC3\xA9";
  TestQueue q("Rows");
  unsigned seq = 0;
  for (const char* last : {"\xE2\x82\xAC", "b", "a", "\xC3\xA9"}) {
    q.buf = TestRow{};
    q.buf.Name = nine + last;
    q.buf.Price = *rt::Decimal::parse("1.50");
    q.buf.Seq = ++seq;
    ASSERT_EQ(q.add(), 0);
  }
  for (const char* sortString : {"+Name", "+Price,+Name"}) {
    SCOPED_TRACE(sortString);
    EXPECT_EQ(q.sort(sortString), 0);
    EXPECT_EQ(seqs(q), (std::vector<unsigned>{3, 2, 1, 4}));
  }
}

TEST(QueueSort, BadSortStringsChangeNothingAndPost75) {
  TestQueue q("Rows");
  for (const char* bad : {"+Nope", "+Name,,+Amount", "+Name,", "-", "+Slot[4]", "+Slot[0]", "+Name[2]", "+Slot[x]"}) {
    SCOPED_TRACE(bad);
    fill(q);
    EXPECT_EQ(q.sort(bad), rt::kQueueInvalidFieldDescriptor);
    EXPECT_EQ(rt::queueError(), 75);
    EXPECT_EQ(rt::queueErrorText(), "Invalid Field Type Descriptor");
    EXPECT_EQ(seqs(q), (std::vector<unsigned>{1, 2, 3, 4, 5, 6}));
  }
}

TEST(QueueSort, ResultRowsBySortStringAndBackByNaturalOrder) {
  rt::Queue<ResultRow> q("DataQueue");
  const std::pair<const char*, double> rows[] = {{"Job 2", 5}, {"Job 1", 7}, {"Job 2", 9}, {"Job 1", 7}, {"Job 10", -3}};
  unsigned n = 0;
  for (auto [job, amount] : rows) {
    q.buf.DQ3 = job;
    q.buf.DQ21 = amount;
    q.buf.DQNaturalOrder = ++n;
    q.add();
  }
  ASSERT_EQ(q.sort("+DQ3  ,-DQ21"), 0);
  std::vector<unsigned> order;
  for (const auto& r : q.rows()) order.push_back(r.DQNaturalOrder);
  EXPECT_EQ(order, (std::vector<unsigned>{2, 4, 5, 3, 1}));
  ASSERT_EQ(q.sort({rt::asc(&ResultRow::DQNaturalOrder)}), 0);
  order.clear();
  for (const auto& r : q.rows()) order.push_back(r.DQNaturalOrder);
  EXPECT_EQ(order, (std::vector<unsigned>{1, 2, 3, 4, 5}));
}

TEST(QueueSort, TypedKeysAndCurrentEntryFollowsItsRow) {
  TestQueue q("Rows");
  fill(q);
  ASSERT_EQ(q.get(4), 0);  // Seq 4, "B"
  ASSERT_EQ(q.sort({rt::desc(&TestRow::Amount), rt::asc(&TestRow::Name)}), 0);
  EXPECT_EQ(seqs(q), (std::vector<unsigned>{2, 5, 3, 1, 6, 4}));
  EXPECT_EQ(q.pointer(), 6u);
  q.buf.Name = "changed";
  ASSERT_EQ(q.put(), 0);
  EXPECT_EQ(q.row(6).Seq, 4u);
  EXPECT_EQ(q.row(6).Name, "changed");
  ASSERT_EQ(q.sort(&TestRow::Seq), 0);
  EXPECT_EQ(seqs(q), (std::vector<unsigned>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(q.pointer(), 4u);
}

TEST(QueueAdd, InKeyOrderKeepsArrivalOrderOfEqualKeys) {
  TestQueue q("Rows");
  const long nums[] = {5, 1, 5, 3, 1, 9, 5};
  unsigned seq = 0;
  for (long n : nums) {
    q.buf.Num = static_cast<rt::Long>(n);
    q.buf.Seq = ++seq;
    ASSERT_EQ(q.addSorted({rt::asc(&TestRow::Num)}), 0);
    EXPECT_EQ(q.row(q.pointer()).Seq, seq) << "POINTER is the new entry";
  }
  EXPECT_EQ(seqs(q), (std::vector<unsigned>{2, 5, 4, 1, 3, 7, 6}));

  TestQueue d("Desc");
  seq = 0;
  for (long n : nums) {
    d.buf.Num = static_cast<rt::Long>(n);
    d.buf.Seq = ++seq;
    ASSERT_EQ(d.addSorted("-Num"), 0);
  }
  EXPECT_EQ(seqs(d), (std::vector<unsigned>{6, 1, 3, 7, 4, 2, 5}));
  EXPECT_EQ(d.addSorted("+Missing"), 75);
  EXPECT_EQ(d.records(), 7u);
}

TEST(QueueAdd, AtPosition) {
  TestQueue q("Rows");
  struct Step {
    std::size_t position;
    unsigned seq;
  };
  // 0 and positions past the end append.
  const Step steps[] = {{0, 1}, {1, 2}, {5, 3}, {2, 4}, {4, 5}};
  for (const Step& s : steps) {
    q.buf.Seq = s.seq;
    ASSERT_EQ(q.addAt(s.position), 0);
  }
  EXPECT_EQ(seqs(q), (std::vector<unsigned>{2, 4, 1, 5, 3}));
  EXPECT_EQ(q.pointer(), 4u);
}

TEST(QueueGet, ByPositionAndByKey) {
  TestQueue q("Rows");
  fill(q);

  ASSERT_EQ(q.get(3), 0);
  EXPECT_EQ(q.buf.Seq, 3u);
  EXPECT_EQ(q.pointer(), 3u);

  // The first entry whose key fields equal the buffer's; trailing blanks do not count.
  q.buf.Name = "a";
  ASSERT_EQ(q.getBy(&TestRow::Name), 0);
  EXPECT_EQ(q.buf.Seq, 2u);
  EXPECT_EQ(q.pointer(), 2u);

  q.buf.Name = "a";
  q.buf.Amount = 2.5;
  ASSERT_EQ(q.getBy({rt::asc(&TestRow::Name), rt::asc(&TestRow::Amount)}), 0);
  EXPECT_EQ(q.buf.Seq, 3u);

  q.buf.Price = *rt::Decimal::parse("3.1");
  ASSERT_EQ(q.getBy("price"), 0);
  EXPECT_EQ(q.buf.Seq, 1u);

  // Misses: error 30, buffer and current entry untouched.
  struct Miss {
    const char* name;
    std::size_t position;  // 0: look up by Name instead
  };
  for (const Miss& m : {Miss{"", 0}, Miss{"", 7}, Miss{"zz", 0}, Miss{"A", 0}}) {
    SCOPED_TRACE(m.name);
    ASSERT_EQ(q.get(1), 0);
    q.buf.Name = m.name;
    q.buf.Seq = 99;
    int rc = m.position ? q.get(m.position) : (m.name[0] ? q.getBy(&TestRow::Name) : q.get(0));
    EXPECT_EQ(rc, rt::kQueueEntryNotFound);
    EXPECT_EQ(rt::queueError(), 30);
    EXPECT_EQ(rt::queueErrorText(), "Entry Not Found");
    EXPECT_EQ(q.buf.Seq, 99u);
    EXPECT_EQ(q.pointer(), 1u);
  }
  EXPECT_EQ(q.getBy("Unknown"), 75);
  EXPECT_EQ(q.getBy(std::vector<rt::QueueKey>{}), 75);
}

TEST(QueuePutDelete, CurrentEntryRules) {
  TestQueue q("Rows");
  q.buf.Seq = 1;
  EXPECT_EQ(q.put(), 30) << "no current entry yet";
  EXPECT_EQ(q.remove(), 30);
  fill(q);

  ASSERT_EQ(q.get(2), 0);
  q.buf.Num = 42;
  ASSERT_EQ(q.put(), 0);
  EXPECT_EQ(q.row(2).Num, 42);
  EXPECT_EQ(q.row(3).Num, 0);

  ASSERT_EQ(q.remove(), 0);
  EXPECT_EQ(q.records(), 5u);
  EXPECT_EQ(q.pointer(), 2u);
  EXPECT_EQ(seqs(q), (std::vector<unsigned>{1, 3, 4, 5, 6}));
  // The deleted entry is gone: a second DELETE or a PUT does not touch its neighbour.
  EXPECT_EQ(q.remove(), 30);
  EXPECT_EQ(q.put(), 30);
  EXPECT_EQ(seqs(q), (std::vector<unsigned>{1, 3, 4, 5, 6}));

  // Deleting from the end backwards, as the report writer empties a queue.
  for (std::size_t i = q.records(); i >= 1; --i) {
    ASSERT_EQ(q.get(i), 0);
    ASSERT_EQ(q.remove(), 0);
  }
  EXPECT_EQ(q.records(), 0u);

  fill(q);
  q.get(6);
  q.buf.Name = "kept";
  q.free();
  EXPECT_EQ(q.records(), 0u);
  EXPECT_EQ(q.pointer(), 0u);
  EXPECT_EQ(q.buf.Name, "kept") << "FREE leaves the buffer";
  EXPECT_EQ(q.put(), 30);
  q.clearBuffer();
  EXPECT_TRUE(q.buf.Name.blank());
}

// Entries live in pooled blocks: a slot freed by DELETE is reused by the next ADD, and a large queue
// spans many blocks. Whatever the churn, every entry keeps its own values, the view over the rows reads
// as the positions do, and SORT moves entries without mixing their fields.
TEST(QueueStorage, EntriesKeepTheirValuesThroughDeletesReuseAndSort) {
  rt::Queue<ResultRow> q("Results");
  constexpr unsigned kRows = 5000;  // several blocks, the last ones large
  for (unsigned i = 1; i <= kRows; ++i) {
    q.buf.DQ3 = "row " + std::to_string(i);
    q.buf.DQ21 = i * 1.5;
    q.buf.DQNaturalOrder = i;
    ASSERT_EQ(q.add(), 0);
  }
  // Every third entry goes; as many new ones come, at the top and at the end, into the freed slots.
  for (std::size_t pos = q.records(); pos >= 1; --pos)
    if (q.row(pos).DQNaturalOrder % 3 == 0) {
      ASSERT_EQ(q.get(pos), 0);
      ASSERT_EQ(q.remove(), 0);
    }
  const std::size_t kept = q.records();
  for (unsigned i = 1; i <= kRows / 3; ++i) {
    q.buf.DQ3 = "new " + std::to_string(i);
    q.buf.DQ21 = -static_cast<double>(i);
    q.buf.DQNaturalOrder = kRows + i;
    ASSERT_EQ(i % 2 ? q.addAt(1) : q.add(), 0);
  }
  ASSERT_EQ(q.records(), kept + kRows / 3);
  auto check = [&q] {
    std::size_t pos = 0;
    for (const ResultRow& r : q.rows()) {
      ++pos;
      ASSERT_EQ(&r, &q.row(pos));
      const unsigned n = r.DQNaturalOrder;
      if (n <= kRows) {
        ASSERT_NE(n % 3, 0u);
        ASSERT_EQ(r.DQ3.clip(), "row " + std::to_string(n));
        ASSERT_EQ(r.DQ21, n * 1.5);
      } else {
        ASSERT_EQ(r.DQ3.clip(), "new " + std::to_string(n - kRows));
        ASSERT_EQ(r.DQ21, -static_cast<double>(n - kRows));
      }
    }
    ASSERT_EQ(pos, q.records());
  };
  check();
  ASSERT_EQ(q.sort("-DQ21"), 0);
  check();
  for (std::size_t pos = 2; pos <= q.records(); ++pos) ASSERT_GE(q.row(pos - 1).DQ21, q.row(pos).DQ21);
  // A copy kept aside does not follow the queue.
  const std::vector<ResultRow> aside = q.rows().copy();
  ASSERT_EQ(q.get(1), 0);
  q.buf.DQ3 = "changed";
  ASSERT_EQ(q.put(), 0);
  EXPECT_EQ(q.row(1).DQ3.clip(), "changed");
  EXPECT_NE(aside.front().DQ3.clip(), "changed");
  q.free();
  EXPECT_TRUE(q.rows().empty());
  q.buf.DQ3 = "after free";
  ASSERT_EQ(q.add(), 0);
  EXPECT_EQ(q.rows().front().DQ3.clip(), "after free");
}

TEST(QueueErrors, ArePerThread) {
  TestQueue q("Rows");
  EXPECT_EQ(q.get(1), 30);
  int other = -1;
  std::thread([&] {
    TestQueue mine("Mine");
    other = rt::queueError();
    mine.add();
  }).join();
  EXPECT_EQ(other, 0);
  EXPECT_EQ(rt::queueError(), 30);
}

TEST(QueueAccess, FieldsByNameAndDump) {
  TestQueue q("Rows");
  fill(q);
  rt::FieldRef f = q.field(4, "name");
  ASSERT_TRUE(f.valid());
  EXPECT_EQ(std::string(rt::clipView(f.text())), "B");
  q.field(4, "Amount").setText("12.75");
  EXPECT_EQ(q.row(4).Amount, 12.75);
  EXPECT_EQ(q.field(4, "Slot", 2).text(), "0");
  for (auto bad : {q.field(0, "Name"), q.field(7, "Name"), q.field(1, "Nope"), q.field(1, "Slot", 3)})
    EXPECT_FALSE(bad.valid());
  q.get(1);
  q.bufferField("Num").setText("17");
  EXPECT_EQ(q.buf.Num, 17);

  auto j = nlohmann::json::parse(q.dump());
  EXPECT_EQ(j["queue"], "Rows");
  EXPECT_EQ(j["records"], 6);
  EXPECT_EQ(j["pointer"], 1);
  ASSERT_EQ(j["rows"].size(), 6u);
  const auto& r2 = j["rows"][1];
  EXPECT_EQ(r2["Name"], "a");
  EXPECT_EQ(r2["Amount"], 10.0);
  EXPECT_EQ(r2["Price"], "0.05");
  EXPECT_EQ(r2["Seq"], 2);
  EXPECT_EQ(r2["Slot"], nlohmann::json::array({0, 1, 0}));
  EXPECT_EQ(nlohmann::json::parse(q.dumpRow(0))["Num"], 17);
  EXPECT_EQ(q.dumpRow(9), "null");
}

TEST(QueueRegistry, NamedPerThreadAndForgottenWhenDestroyed) {
  {
    TestQueue q("UsedQueue");
    rt::registerQueue("UsedQueue", &q);
    EXPECT_EQ(rt::findQueue("usedqueue"), &q);
    EXPECT_EQ(rt::registeredQueues(), std::vector<std::string>{"UsedQueue"});
    rt::QueueBase* seen = &q;
    std::thread([&] { seen = rt::findQueue("UsedQueue"); }).join();
    EXPECT_EQ(seen, nullptr);
  }
  EXPECT_EQ(rt::findQueue("UsedQueue"), nullptr);
  TestQueue a("A");
  rt::registerQueue("A", &a);
  rt::unregisterQueue("a");
  EXPECT_EQ(rt::findQueue("A"), nullptr);
}

}  // namespace
