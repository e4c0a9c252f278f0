// The name pick lists: order, uniqueness and blanks, sharing across threads, and the per-thread pick.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "kesm2/projectdocs/pick_lists.h"

namespace {

TEST(PickLists, NamesAreSortedUniqueCaseSensitiveWithOneBlank) {
  kesm2::NameList list;
  // The bool is what add must return, in call order: "Ann   " is refused after "Ann" because
  // trailing blanks don't count, and "   " after "" likewise, while "ann" and "Ann" are two names.
  const std::pair<const char*, bool> adds[] = {
      {"ann", true}, {"Ann", true}, {"Ann   ", false}, {"", true}, {"   ", false}, {"Bob", true}, {"ann", false},
  };
  for (const auto& [name, added] : adds) EXPECT_EQ(list.add(name), added) << "'" << name << "'";
  EXPECT_EQ(list.names(), (std::vector<std::string>{"", "Ann", "Bob", "ann"}));
}

TEST(PickLists, ThreadsAddingAtOnceLoseNoName) {
  kesm2::NameList list;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&list, t] {
      // Threads 0 and 2 race on one set of 100 names and threads 1 and 3 on another, so 800 calls
      // must leave exactly 200.
      for (int i = 0; i < 200; ++i) list.add("Name " + std::to_string(i % 100) + " of " + std::to_string(t % 2));
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(list.size(), 200u);
}

TEST(PickLists, PickedNameIsPerThread) {
  kesm2::PickedName() = "Main thread";
  std::string seen;
  std::thread other([&seen] {
    seen = kesm2::PickedName().clip();
    kesm2::PickedName() = "Other thread";
  });
  // Joining first makes it sound to read seen here.
  other.join();
  EXPECT_EQ(seen, "");
  EXPECT_EQ(kesm2::PickedName().clip(), "Main thread");
}

}  // namespace
