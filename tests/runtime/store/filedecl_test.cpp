// A declaration resolves its keys' components once: fields by name without regard to case, direction
// marks, case only for text fields of a kNoCase key; a key it cannot resolve stops the declaration.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/store/filedecl.h"
#include "tests/runtime/store/test_files.h"

namespace {

// Builds declarations over a small record and checks how a key's text becomes field numbers and
// flags. declare() keeps KeyOne on Id and lets the caller vary KeyTwo, so keys[1] is the key
// examined. Field numbers follow the order of this list: Id 0, Name 1, Amount 2, Totals 3.
// Resolving happens while the declaration is constructed, so a bad key shows as an exception from
// declare() itself. The last test turns to the key constants of the shared test files.
#define TDECL_FIELDS(X)       \
  X(ULONG, Id, 0, 0, 0)       \
  X(STRING, Name, 20, 0, 0)   \
  X(LONG, Amount, 0, 0, 0)    \
  X(LONG, Totals, 0, 0, 3)
RT_RECORD(TDeclRecord, TDECL_FIELDS);
RT_RECORD_LAYOUT(TDeclRecord, TDECL_FIELDS)
thread_local TDeclRecord TDC;

rt::FileDecl declare(std::string_view components, unsigned flags) {
  // The buffer is handed over as a function because TDC is thread_local: the address depends on
  // the thread that calls it.
  return rt::FileDecl("TDECL", "TDC", "TDecl.tps", TDeclRecord::layout(), "",
                      {rt::KeyDecl("KeyOne", "Id", rt::kUnique | rt::kPrimary), rt::KeyDecl("KeyTwo", components, flags)},
                      []() -> void* { return &TDC; });
}

TEST(FileDecl, KeyComponentsAreResolvedOnce) {
  using C = rt::KeyComponent;
  struct Case {
    std::string_view components;
    unsigned flags;
    std::vector<C> parts;
  };
  // Each part is field number, descending, noCase. " Name , -Amount ,+Id" under kNoCase gives 1,
  // 2, 0: blanks are dropped, "-" marks only Amount descending, "+" is the same as no mark, and
  // only the text field Name ignores case. An empty part, as in "Amount,,Name", is passed over.
  const Case cases[] = {
      {"Name", rt::kDup, {{1, false, false}}},
      {"name", rt::kNoCase, {{1, false, true}}},
      {"-Amount", rt::kDup, {{2, true, false}}},
      {" Name , -Amount ,+Id", rt::kNoCase, {{1, false, true}, {2, true, false}, {0, false, false}}},
      {"- Amount,Name", rt::kDup, {{2, true, false}, {1, false, false}}},
      {"Amount,,Name", rt::kNoCase, {{2, false, false}, {1, false, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.components));
    rt::FileDecl decl = declare(c.components, c.flags);
    const auto& parts = decl.keys[1].components;
    ASSERT_EQ(parts.size(), c.parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(parts[i].field, c.parts[i].field) << i;
      EXPECT_EQ(parts[i].descending, c.parts[i].descending) << i;
      EXPECT_EQ(parts[i].noCase, c.parts[i].noCase) << i;
    }
    // componentOf goes from a field number back to its place in the key: for "-Amount", field 2 is
    // at place 0.
    EXPECT_EQ(decl.keys[1].componentOf(c.parts[0].field), 0);
  }
}

TEST(FileDecl, AKeyThatCannotBeResolvedStopsTheDeclaration) {
  struct Case {
    std::string_view components;
    std::string message;
  };
  // Messages quote the name as the key wrote it, without its mark: "Name,-name" is reported as
  // "name", since both spellings resolve to field 1.
  const Case cases[] = {
      {"Nmae", "TDECL: key KeyTwo names unknown field Nmae"},
      {"Name,-Totals", "TDECL: key KeyTwo names the array Totals"},
      {"Name,-name", "TDECL: key KeyTwo names name twice"},
      {" , ", "TDECL: key KeyTwo has no components"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.components));
    try {
      declare(c.components, rt::kDup);
      ADD_FAILURE() << "declared";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(FileDecl, KeysByNameAndThePrimaryKey) {
  rt::FileDecl decl = declare("Name", rt::kDup);
  EXPECT_EQ(decl.primaryKey(), (rt::Key{&decl, 0}));
  EXPECT_EQ(rt::keyOf(decl, "keytwo"), (rt::Key{&decl, 1}));
  EXPECT_EQ(rt::keyOf(decl, "TDC:KeyTwo"), (rt::Key{&decl, 1}));
  // Compares addresses: a Key holds a pointer to its declaration and an index, so the declaration
  // must outlive it.
  EXPECT_EQ(&rt::keyOf(decl, "KeyTwo").decl(), &decl.keys[1]);
  EXPECT_THROW(rt::keyOf(decl, "KeyThree"), std::invalid_argument);
  EXPECT_THROW(rt::Key{}.decl(), std::invalid_argument);
  // KeyOne lacks kPrimary here, so primaryKey() answers with an invalid key and does not throw.
  rt::FileDecl none("TNONE", "TNO", "TNone.tps", TDeclRecord::layout(), "", {rt::KeyDecl("KeyOne", "Id", rt::kDup)},
                    []() -> void* { return &TDC; });
  EXPECT_FALSE(none.primaryKey().valid());
}

TEST(FileDecl, EachKeyConstantIsTheKeyOfItsName) {
  using namespace storetest;
  // Looking a constant's own name up in its file must lead back to the same index, which fails if
  // constants and declared keys fall out of step.
  for (rt::Key key : {TIT_Key::KeyId, TIT_Key::KeyName, TIT_Key::KeyPrice, TIT_Key::KeyBig, TIT_Key::KeyDay,
                      TLK_Key::KeyLinkId, TLK_Key::KeyItem})
    EXPECT_EQ(rt::keyOf(*key.file, key.decl().name), key);
  EXPECT_EQ(TIT_Key::KeyDay.decl().name, "KeyDay");
  EXPECT_EQ(TLK_Key::KeyItem.file, &TLINK_DECL);
}

}  // namespace
