// Fields that other modules reach by byte position sit at that position of the packed record, and the
// company options record holds every catalogued option.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/kesdata/files/catalog.h"

namespace {

using rt::TypeCode;

// Bytes a field takes in the packed (on-disk) record of the original layout.
std::size_t packedSize(const rt::FieldInfo& f) {
  std::size_t one = 0;
  switch (f.type) {
    case TypeCode::BYTE: one = 1; break;
    case TypeCode::SHORT:
    case TypeCode::USHORT: one = 2; break;
    case TypeCode::LONG:
    case TypeCode::ULONG:
    case TypeCode::DATE:
    case TypeCode::TIME:
    case TypeCode::SREAL: one = 4; break;
    case TypeCode::REAL: one = 8; break;
    case TypeCode::DECIMAL: one = static_cast<std::size_t>(f.width + 1) / 2; break;
    case TypeCode::STRING:
    case TypeCode::CSTRING: one = static_cast<std::size_t>(f.width); break;
  }
  return one * static_cast<std::size_t>(f.dims == 0 ? 1 : f.dims);
}

// The packed offset of a field, or -1 when the file or field is unknown.
long packedOffset(std::string_view label, std::string_view field) {
  const rt::FileDecl* f = kesdata::findFile(label);
  if (!f) return -1;
  std::size_t off = 0;
  for (const rt::FieldInfo& fi : f->layout.fields()) {
    if (fi.name == field) return static_cast<long>(off);
    off += packedSize(fi);
  }
  return -1;
}

struct Position {
  const char* label;
  const char* field;
  long offset;
};

TEST(Positions, NamedFieldsSitAtTheirByteOffsets) {
  const Position cases[] = {
      {"IMAGES", "RecordID", 0},        {"IMAGES", "Type", 4},          {"IMAGES", "NumericID", 19},
      {"IMAGES", "StringID", 23},       {"IMAGES", "Caption", 43},      {"IMAGES", "DocType", 93},
      {"IMAGES", "FileName", 103},      {"IMAGES", "Placement", 361},   {"IMAGES", "FileDate", 403},
      {"IMAGES", "FileTime", 407},      {"MEMLIMIT", "LimitID", 4},     {"MEMLIMIT", "UserID", 8},
      {"MEMLIMIT", "LimitFile", 18},    {"MEMLIMIT", "Report", 30},     {"MEMLIMIT", "ReportTitle", 60},
      {"MEMLIMIT", "ReportPath", 100},  {"USERFILE", "UserID", 4},      {"USERFILE", "FirstName", 11},
      {"USERFILE", "LastName", 32},     {"USERFILE", "UserName", 52},   {"USERFILE", "Right111", 111},
      {"USERFILE", "Right287", 287},    {"USERFILE", "Right288", 288},  {"USERFILE", "Right424", 424},
      {"USERFILE", "Right472", 472},    {"GLLIMITS", "Report", 14},     {"GLLIMITS", "ReportTitle", 44},
      {"GLLIMITS", "Date", 84},         {"JCLIMITS", "Report", 14},     {"JCLIMITS", "ReportTitle", 44},
      {"JCLIMITS", "Date", 84},         {"INMASTER", "Description", 19}, {"SYSTEMS", "CompanyName", 268},
      {"SYSTEMS", "Data", 520},         {"SYSTEMS", "Unnamed0574", 574}, {"SYSTEMS", "CREATEAPINVOICE", 586},
      {"SYSTEMS", "OverviewGroup", 4071}, {"SYSTEMS", "SALESTAXBATCH", 5598}, {"SYSTEMS", "Unnamed5989", 5989},
      {"SYSTEMS", "CabinetDefaultLetters", 6080}, {"SYSTEMS", "LicenseNumber", 8352},
      {"SYSTEMS", "SeparatePostingReports", 8698},
      // The project documents' files: each row's last field ends at the record's length (PDSUB 2487,
      // PDSUBDET 839, PDPUNCH 1724, PDCALLS 1225, PDRFI 2767).
      {"PDSUB", "Revision", 43},        {"PDSUB", "DueDate", 395},      {"PDSUB", "PackageAction", 427},
      {"PDSUB", "Notes2", 1487},        {"PDSUBDET", "Item", 8},        {"PDSUBDET", "Closed", 838},
      {"PDPUNCH", "Reserved589", 589},  {"PDPUNCH", "Closed", 595},     {"PDPUNCH", "UD1", 624},
      {"PDPUNCH", "UD5", 704},          {"PDPUNCH", "Notes", 724},      {"PDCALLS", "Time", 71},
      {"PDCALLS", "LoggedBy", 175},     {"PDCALLS", "Details", 225},    {"PDRFI", "SentToID", 84},
      {"PDRFI", "FromID", 167},         {"PDRFI", "Subject", 299},      {"PDRFI", "CarbonCopies", 399},
      {"PDRFI", "RequiredBy", 699},     {"PDRFI", "InfoRequested", 767}, {"PDRFI", "Response", 1767},
      {"POLIMITS", "Report", 14},       {"POLIMITS", "Date", 84},       {"POLIMITS", "CarriedNumber", 99},
      {"POLIMITS", "SelectedPONumbers", 128}, {"POLIMITS", "POFrom", 129}, {"POLIMITS", "POTo", 149},
      {"JCLIMITS", "JobFrom", 155},     {"JCLIMITS", "PrintOrder", 307}, {"JCLIMITS", "NameFrom", 430},
      {"JCLIMITS", "ImportLayout", 831}, {"ARTCODE", "TaxRate", 55},   {"ARTCODE", "StateID", 63},
      {"ARTCODE", "GLAccount", 97},     {"ARTCODE", "IncludeVAT", 109},
  };
  for (const Position& p : cases) {
    EXPECT_EQ(packedOffset(p.label, p.field), p.offset) << p.label << "." << p.field;
  }
}

// A field whose name ends in its position (UnnamedNNNN, ReservedNNNN, RightNNN) lies at that position.
TEST(Positions, PositionalNamesMatchTheirOffsets) {
  for (const char* label : {"SYSTEMS", "USERFILE", "IMAGES", "INMASTER", "JCLIMITS", "ARTCODE", "PRSTATE"}) {
    const rt::FileDecl* f = kesdata::findFile(label);
    ASSERT_NE(f, nullptr) << label;
    std::size_t off = 0;
    int checked = 0;
    for (const rt::FieldInfo& fi : f->layout.fields()) {
      for (std::string_view stem : {"Unnamed", "Reserved", "Right"}) {
        if (fi.name.substr(0, stem.size()) == stem && fi.name.size() > stem.size() &&
            std::isdigit(static_cast<unsigned char>(fi.name[stem.size()]))) {
          EXPECT_EQ(std::strtoul(std::string(fi.name.substr(stem.size())).c_str(), nullptr, 10), off)
              << label << "." << fi.name;
          ++checked;
        }
      }
      off += packedSize(fi);
    }
    EXPECT_GT(checked, 0) << label;
  }
}

TEST(Positions, CompanyOptionsRecordIsComplete) {
  const rt::FileDecl* f = kesdata::findFile("SYS");
  ASSERT_NE(f, nullptr);
  int catalogued = 0;
  std::size_t off = 0;
  for (const rt::FieldInfo& fi : f->layout.fields()) {
    const bool reserved = fi.name.substr(0, 8) == "Reserved";
    // CabinetDefaultLetters (kept for the file cabinet) and the row identity are not options of the catalogue.
    if (!reserved && fi.name != "CabinetDefaultLetters" && fi.name != "RecordNo") ++catalogued;
    if (fi.name == "RecordNo") {
      EXPECT_EQ(off, 8699u) << "the record ends after SeparatePostingReports";
    }
    off += packedSize(fi);
  }
  EXPECT_EQ(catalogued, 341);
  const rt::FieldInfo* group = f->layout.find("OverviewGroup");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->type, TypeCode::USHORT);
  EXPECT_EQ(group->dims, 25);
  const rt::FieldInfo* method = f->layout.find("EstimatedCompletionMethod");
  ASSERT_NE(method, nullptr);
  EXPECT_EQ(method->type, TypeCode::DECIMAL);
  EXPECT_EQ(method->width, 1);
  EXPECT_EQ(method->places, 0);
}

// Records whose whole size is fixed, and fields known by their place in the record.
TEST(Positions, SalesTaxRecordsHaveTheirSizeAndFieldPlaces) {
  struct Size {
    const char* label;
    std::size_t bytes;
  } sizes[] = {{"ARTCODE", 110}, {"PRSTATE", 529}};
  for (const Size& s : sizes) {
    const rt::FileDecl* f = kesdata::findFile(s.label);
    ASSERT_NE(f, nullptr) << s.label;
    std::size_t total = 0;
    for (const rt::FieldInfo& fi : f->layout.fields()) total += packedSize(fi);
    EXPECT_EQ(total, s.bytes) << s.label;
  }
  const rt::FileDecl* prs = kesdata::findFile("PRSTATE");
  ASSERT_NE(prs, nullptr);
  ASSERT_GE(prs->layout.fields().size(), 58u);
  EXPECT_EQ(prs->layout.fields()[57].name, "SalesTaxRate");
  EXPECT_EQ(prs->layout.fields()[57].type, TypeCode::REAL);
}

}  // namespace
