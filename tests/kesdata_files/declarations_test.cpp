// Every data-file declaration is well formed: fields, keys, auto-numbers, labels and prefixes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "platform/kesdata/files/catalog.h"

namespace {

using rt::TypeCode;

// std::toupper needs a value that fits in unsigned char, so each char is cast first; a negative
// char passed straight in would be undefined behaviour. The tests upper-case both sides before
// comparing, so names that differ only in case count as the same.
std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// These are the types an auto-number field may have; DECIMAL and REAL can hold whole numbers too,
// but are not accepted.
bool isInteger(TypeCode t) {
  return t == TypeCode::BYTE || t == TypeCode::SHORT || t == TypeCode::USHORT || t == TypeCode::LONG ||
         t == TypeCode::ULONG;
}

TEST(Catalogue, LabelsAndPrefixesAreUniqueAndFound) {
  const auto& files = kesdata::allFiles();
  ASSERT_FALSE(files.empty());
  std::set<std::string> names;  // labels and prefixes share one name space for findFile
  for (const rt::FileDecl* f : files) {
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(names.insert(upper(f->label)).second) << "label " << f->label;
    // A prefix equal to its own label is allowed and entered once; inserting it again would report
    // the file as clashing with itself.
    if (upper(f->prefix) != upper(f->label)) {
      EXPECT_TRUE(names.insert(upper(f->prefix)).second) << "prefix " << f->prefix << " of " << f->label;
    }
    EXPECT_EQ(kesdata::findFile(f->label), f);
    EXPECT_EQ(kesdata::findFile(f->prefix), f) << f->label;
    std::string lower(f->label);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(kesdata::findFile(lower), f);
    EXPECT_FALSE(f->fileName.empty()) << f->label;
    EXPECT_NE(f->buffer, nullptr);
    EXPECT_NE(f->buffer(), nullptr);
  }
  // An unknown name gives nullptr, and the empty name must not match a file either.
  EXPECT_EQ(kesdata::findFile("NOSUCHFILE"), nullptr);
  EXPECT_EQ(kesdata::findFile(""), nullptr);
}

TEST(Catalogue, FieldsAreWellFormed) {
  for (const rt::FileDecl* f : kesdata::allFiles()) {
    SCOPED_TRACE(std::string(f->label));
    const auto& fields = f->layout.fields();
    ASSERT_FALSE(fields.empty());
    std::set<std::string> seen;
    std::size_t lastOffset = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const rt::FieldInfo& fi = fields[i];
      SCOPED_TRACE(std::string(fi.name));
      EXPECT_TRUE(seen.insert(upper(fi.name)).second) << "duplicate field";
      EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(fi.name.front())));
      // Offsets are unsigned and lastOffset starts at 0, so a first field at offset 0 would fail
      // the strict comparison; the check begins with the second field.
      if (i > 0) {
        EXPECT_GT(fi.offset, lastOffset) << "fields out of record order";
      }
      lastOffset = fi.offset;
      EXPECT_GE(fi.dims, 0);
      switch (fi.type) {
        case TypeCode::STRING:
        case TypeCode::CSTRING:
          EXPECT_GT(fi.width, 0);
          EXPECT_EQ(fi.places, 0);
          break;
        case TypeCode::DECIMAL:
          // Two digits fit in a byte and the sign takes half of one, so the digit count is odd: 8
          // bytes hold 15 digits, and 16 bytes hold the maximum of 31.
          EXPECT_GE(fi.width, 1);
          EXPECT_LE(fi.width, 31);
          EXPECT_EQ(fi.width % 2, 1) << "a packed decimal of n bytes holds 2n-1 digits";
          EXPECT_LE(fi.places, fi.width);
          break;
        // The size of the remaining types follows from the type itself, so width and places stay
        // 0.
        default:
          EXPECT_EQ(fi.width, 0);
          EXPECT_EQ(fi.places, 0);
      }
    }
    EXPECT_LE(lastOffset, f->layout.size());
  }
}

TEST(Catalogue, KeysNameExistingFieldsAndOnePrimary) {
  for (const rt::FileDecl* f : kesdata::allFiles()) {
    SCOPED_TRACE(std::string(f->label));
    int primaries = 0;
    const rt::KeyDecl* primary = nullptr;
    std::set<std::string> keyNames;
    ASSERT_FALSE(f->keys.empty());
    for (const rt::KeyDecl& k : f->keys) {
      SCOPED_TRACE(std::string(k.name));
      EXPECT_TRUE(keyNames.insert(upper(k.name)).second) << "duplicate key name";
      EXPECT_EQ(upper(k.name).substr(0, 3), "KEY");
      EXPECT_EQ(f->layout.find(k.name), nullptr) << "a key named like a field";
      // Resolving the components refuses unknown fields, arrays and repeats (or the program would not
      // start); what is left to see is that every declared name became one component, in order.
      ASSERT_FALSE(k.components.empty());
      std::string names;
      for (const rt::KeyComponent& c : k.components) {
        const rt::FieldInfo& fi = f->field(c.field);
        names += (names.empty() ? "" : ",") + std::string(c.descending ? "-" : "") + std::string(fi.name);
        bool text = fi.type == TypeCode::STRING || fi.type == TypeCode::CSTRING;
        // A key's kNoCase flag reaches only its text components; a number in the same key keeps
        // noCase false.
        EXPECT_EQ(c.noCase, text && (k.flags & rt::kNoCase) != 0) << fi.name;
      }
      // The rebuilt text writes a minus for descending and nothing for ascending, so plus signs
      // and blanks are dropped before comparing: "+JobID, -Date" becomes "JobID,-Date".
      std::string declared(k.componentList);
      std::erase(declared, ' ');
      std::erase(declared, '+');
      EXPECT_EQ(upper(names), upper(declared));
      if (k.flags & rt::kPrimary) {
        ++primaries;
        primary = &k;
        EXPECT_TRUE(k.flags & rt::kUnique) << "primary key must be unique";
        EXPECT_FALSE(k.flags & rt::kOptional) << "primary key must hold every record";
      }
    }
    EXPECT_EQ(primaries, 1);
    if (!f->autoNumber.empty()) {
      const rt::FieldInfo* an = f->layout.find(f->autoNumber);
      ASSERT_NE(an, nullptr) << "auto-number field " << f->autoNumber;
      EXPECT_TRUE(isInteger(an->type)) << "auto-number field is not an integer";
      EXPECT_EQ(an->dims, 0);
      // The auto-number must be the sole component of the primary key. Both ASSERTs stop the test
      // before a null pointer or a missing component is used.
      ASSERT_NE(primary, nullptr);
      ASSERT_EQ(primary->components.size(), 1u) << "auto-number is not the primary key";
      EXPECT_EQ(upper(f->field(primary->components[0].field).name), upper(f->autoNumber)) << "auto-number is not the primary key";
    }
  }
}

}  // namespace
