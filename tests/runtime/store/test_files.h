// Small data-file declarations and a temporary data set of them for the store's tests.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"
#include "tests/support/data_set.h"

namespace storetest {

using namespace rt;

#define TITEM_FIELDS(X)          \
  X(ULONG, Id, 0, 0, 0)          \
  X(STRING, Name, 20, 0, 0)      \
  X(LONG, Amount, 0, 0, 0)       \
  X(DECIMAL, Price, 9, 2, 0)     \
  X(DATE, Day, 0, 0, 0)          \
  X(REAL, Rate, 0, 0, 0)         \
  X(DECIMAL, Big, 25, 4, 0)      \
  X(LONG, Totals, 0, 0, 3)
#define TITEM_KEYS(K) \
  K(KeyId, "Id", kUnique | kPrimary) \
  K(KeyName, "Name,-Amount", kDup | kNoCase) \
  K(KeyPrice, "-Price", kDup) \
  K(KeyBig, "Big", kDup) \
  K(KeyDay, "Day", kDup | kOptional)
RT_DATA_FILE_H(TITEM, TIT, TITEM_FIELDS, TITEM_KEYS)

#define TLINK_FIELDS(X)     \
  X(ULONG, LinkId, 0, 0, 0) \
  X(ULONG, ItemId, 0, 0, 0) \
  X(STRING, Note, 30, 0, 0)
#define TLINK_KEYS(K) \
  K(KeyLinkId, "LinkId", kPrimary) \
  K(KeyItem, "ItemId", kDup)
RT_DATA_FILE_H(TLINK, TLK, TLINK_FIELDS, TLINK_KEYS)

#define TLINES_FIELDS(X) X(STRING, Record, 40, 0, 0)
#define TLINES_KEYS(K)
RT_DATA_FILE_H(TLINES, TLN, TLINES_FIELDS, TLINES_KEYS)

inline std::vector<const FileDecl*> testFiles() { return {&TITEM_DECL, &TLINK_DECL, &TLINES_DECL}; }

// A fresh data set in a private temporary folder, opened for the process; files opened on this thread.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::OPEN(TITEM_DECL);
    rt::OPEN(TLINK_DECL);
  }
  // Adds an item; returns the error code.
  int addItem(unsigned id, const std::string& name, int amount = 0, long long priceCents = 0) {
    rt::CLEAR(TITEM_DECL);
    TIT.Id = id;
    TIT.Name = name;
    TIT.Amount = amount;
    TIT.Price = rt::Decimal::fromUnscaled(priceCents, 2);
    rt::ADD(TITEM_DECL);
    return rt::ErrorCode();
  }
  // Adds a link to an item, its note "line <link>"; returns the error code.
  int addLink(unsigned link, unsigned item) {
    rt::CLEAR(TLINK_DECL);
    TLK.LinkId = link;
    TLK.ItemId = item;
    TLK.Note = "line " + std::to_string(link);
    rt::ADD(TLINK_DECL);
    return rt::ErrorCode();
  }
  // Reads on with NEXT (or PREVIOUS) until an error; returns the Ids read.
  static std::vector<unsigned> readAll(bool forward = true) {
    std::vector<unsigned> ids;
    for (;;) {
      forward ? rt::NEXT(TITEM_DECL) : rt::PREVIOUS(TITEM_DECL);
      if (rt::ErrorCode()) break;
      ids.push_back(TIT.Id);
    }
    return ids;
  }
  support::TempDataSet dataSet{"store", testFiles()};
  const std::string dir = dataSet.dir();
  const std::string db = dataSet.db();
};

}  // namespace storetest
