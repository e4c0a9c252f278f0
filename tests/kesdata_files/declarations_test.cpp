// Every data-file declaration is well formed: fields, keys, auto-numbers, labels and prefixes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "platform/kesdata/filedecl.h"

namespace {

using rt::TypeCode;

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The field names of a key's component list, without their direction marks.
std::vector<std::string> components(std::string_view list) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string_view::npos) end = list.size();
    std::string_view part = list.substr(start, end - start);
    if (!part.empty() && (part.front() == '-' || part.front() == '+')) part.remove_prefix(1);
    out.emplace_back(part);
    start = end + 1;
  }
  return out;
}

bool isInteger(TypeCode t) {
  return t == TypeCode::BYTE || t == TypeCode::SHORT || t == TypeCode::USHORT || t == TypeCode::LONG ||
         t == TypeCode::ULONG;
}

TEST(Catalogue, LabelsAndPrefixesAreUniqueAndFound) {
  const auto& files = kesdata::allFiles();
  ASSERT_FALSE(files.empty());
  std::set<std::string> names;  // labels and prefixes share one name space for findFile
  for (const kesdata::FileDecl* f : files) {
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(names.insert(upper(f->label)).second) << "label " << f->label;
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
  EXPECT_EQ(kesdata::findFile("NOSUCHFILE"), nullptr);
  EXPECT_EQ(kesdata::findFile(""), nullptr);
}

TEST(Catalogue, FieldsAreWellFormed) {
  for (const kesdata::FileDecl* f : kesdata::allFiles()) {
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
          EXPECT_GE(fi.width, 1);
          EXPECT_LE(fi.width, 31);
          EXPECT_EQ(fi.width % 2, 1) << "a packed decimal of n bytes holds 2n-1 digits";
          EXPECT_LE(fi.places, fi.width);
          break;
        default:
          EXPECT_EQ(fi.width, 0);
          EXPECT_EQ(fi.places, 0);
      }
    }
    EXPECT_LE(lastOffset, f->layout.size());
  }
}

TEST(Catalogue, KeysNameExistingFieldsAndOnePrimary) {
  for (const kesdata::FileDecl* f : kesdata::allFiles()) {
    SCOPED_TRACE(std::string(f->label));
    int primaries = 0;
    const kesdata::KeyDecl* primary = nullptr;
    std::set<std::string> keyNames;
    ASSERT_FALSE(f->keys.empty());
    for (const kesdata::KeyDecl& k : f->keys) {
      SCOPED_TRACE(std::string(k.name));
      EXPECT_TRUE(keyNames.insert(upper(k.name)).second) << "duplicate key name";
      EXPECT_EQ(upper(k.name).substr(0, 3), "KEY");
      EXPECT_EQ(f->layout.find(k.name), nullptr) << "a key named like a field";
      std::set<std::string> used;
      for (const std::string& c : components(k.components)) {
        EXPECT_NE(f->layout.find(c), nullptr) << "unknown component '" << c << "'";
        EXPECT_TRUE(used.insert(upper(c)).second) << "component twice: " << c;
        if (const rt::FieldInfo* fi = f->layout.find(c)) {
          EXPECT_EQ(fi->dims, 0) << "array as key component";
        }
      }
      if (k.flags & kesdata::kPrimary) {
        ++primaries;
        primary = &k;
        EXPECT_TRUE(k.flags & kesdata::kUnique) << "primary key must be unique";
        EXPECT_FALSE(k.flags & kesdata::kOptional) << "primary key must hold every record";
      }
    }
    EXPECT_EQ(primaries, 1);
    if (!f->autoNumber.empty()) {
      const rt::FieldInfo* an = f->layout.find(f->autoNumber);
      ASSERT_NE(an, nullptr) << "auto-number field " << f->autoNumber;
      EXPECT_TRUE(isInteger(an->type)) << "auto-number field is not an integer";
      EXPECT_EQ(an->dims, 0);
      ASSERT_NE(primary, nullptr);
      EXPECT_EQ(upper(primary->components), upper(f->autoNumber)) << "auto-number is not the primary key";
    }
  }
}

}  // namespace
