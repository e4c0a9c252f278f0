// Fields that other modules reach by byte position sit at that position of the packed record, and the
// company options record holds every catalogued option.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/files/catalog.h"

namespace {

using rt::TypeCode;

using kesdata::packedSize;

// The packed offset of a field, or -1 when the file or field is unknown.
long packedOffset(std::string_view label, std::string_view field) {
  // The position is added up from the packedSize of the fields in front, and FieldInfo::offset
  // plays no part in it. In JCCODELINK the number takes 4 bytes, the cost code 10 and the linked
  // system 20, so CostCode comes out at 4, LinkedSystem at 4 + 10 = 14 and OutsideCode at 14 + 20
  // = 34. The order of the fields in the declaration therefore matters as much as their widths.
  const rt::FileDecl* f = kesdata::findFile(label);
  if (!f) return -1;
  std::size_t off = 0;
  for (const rt::FieldInfo& fi : f->layout.fields()) {
    // The match is tested before the field's own size is added, so the result is its first byte,
    // and 0 for the first field. The comparison is exact, while findFile takes a file name in
    // either case; a field must be spelled here as it is declared, such as CREATEAPINVOICE next to
    // CompanyName.
    if (fi.name == field) return static_cast<long>(off);
    off += packedSize(fi);
  }
  // Positions start at 0, so -1 cannot pass for one: a renamed or misspelled field fails its row
  // even when the row expects 0.
  return -1;
}

// One expected place, counted in bytes from 0. The offset is a long because packedOffset returns a
// long that can be -1. Rows are looked up one at a time, so their order is free and a file may
// turn up in several groups.
struct Position {
  const char* label;
  const char* field;
  long offset;
};

// A field that is widened, added or removed moves the fields behind it in that file, and their
// rows then fail. When a filler is split into named fields, the pieces have to add up to the
// filler's old length. For instance, AccountFrom at 277 and AccountTo at 289 in GLLIMITS leave 12
// bytes between their starts; one byte more would put AccountTo at 290 and push back the rows
// after it, such as CostCodeFrom at 310.
TEST(Positions, NamedFieldsSitAtTheirByteOffsets) {
  // The distance between two starts is the room for whatever is declared between them. Report at
  // 14, ReportTitle at 44 and Date at 84 leave 30 and 40 bytes, the same in GLLIMITS and JCLIMITS,
  // and MEMLIMIT has the same distances at 30, 60 and 100. A new row needs the sum of the packed
  // sizes in front of its field, not a position in the C++ buffer.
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
      // The file cabinet's sorts in its settings row, the item's active byte and the transactions it reads.
      {"GLLIMITS", "CabinetViewChange", 227}, {"GLLIMITS", "CabinetCustomerSort", 228},
      {"GLLIMITS", "CabinetAccountSort", 234}, {"GLLIMITS", "AccountFrom", 277}, {"GLLIMITS", "AccountTo", 289},
      {"INMASTER", "Active", 967},      {"APINVB", "VendorID", 26},     {"APINVB", "InvoiceNo", 35},
      {"ARINVB", "CustomerID", 19},     {"ARINVB", "InvoiceNo", 470},   {"ARRCPTB", "CustomerID", 4},
      {"PRTIMHD", "EmployeeID", 0},     {"PRTIMHD", "WeekEnding", 12},  {"PRTIMHD", "TimesheetID", 16},
      // The invoices, receipts, payables lines and checks of the job views.
      {"ARINV", "JobID", 23},           {"ARINV", "InvoiceDate", 33},   {"ARINV", "Amount", 37},
      {"ARINV", "PayStatusFlag", 45},   {"ARRCPT", "JobID", 8},         {"ARRCPT", "ReceiptDate", 18},
      {"ARRCPT", "Amount", 22},         {"APINV", "JobID", 102},        {"APINV", "CostCode", 112},
      {"APINV", "Type", 126},           {"APINV", "PurchaseOrderID", 127}, {"APINV", "CheckNo", 142},
      {"APINV", "Retention", 157},      {"APINV", "RetentionBillingsApplied", 165},
      {"APDETAIL", "Description", 89},  {"PRTRANS", "CheckNo", 10},
      // The payroll files: the accounts the account-number lengthening reaches by offset stay where they
      // were when the payroll views' fields were carved out of the filler around them.
      {"PRTRANS", "CheckingAccount", 50}, {"PRTIMHD", "BatchID", 2},   {"PRTIMHD", "Unnamed0039", 39},
      {"PREMP", "MaritalStatus", 987},  {"PREMP", "Unnamed1552", 1552}, {"PRDETAIL", "GLAccount", 100},
      {"PRDETAIL", "Unnamed0622", 622}, {"PRTIMDET", "GLAccount", 100}, {"PRTIMDET", "Unnamed0432", 432},
      {"PRFRINGE", "Account", 30},      {"PRLOCAL", "Unnamed0046", 46},
      // The receivables views' fields, carved from the filler around the fields above: none of those moved.
      {"ARINV", "DueDate", 46},         {"ARINV", "FPPosted", 132},     {"ARINV", "Tax1", 163},
      {"ARINV", "Tax5", 195},           {"ARINV", "Description", 219},  {"ARINV", "CheckNo", 451},
      {"ARINV", "InvoiceNo", 470},      {"ARINV", "AmountReconciled", 485}, {"ARINV", "ShipToAddress2", 569},
      {"ARINV", "Unnamed0610", 610},    {"ARINV", "ShipToCity", 622},   {"ARINV", "TaxCode", 654},
      {"ARINV", "Unnamed1386", 1386},   {"ARINV", "Unnamed1508", 1508}, {"ARDETAIL", "InvoiceID", 4},
      {"ARDETAIL", "Quantity", 177},    {"ARDETAIL", "UnitPrice", 194}, {"ARDETAIL", "GLAccount", 226},
      {"ARDETAIL", "CostOfGoodsSold", 271}, {"ARDETAIL", "IncomeAccount", 336}, {"ARDETAIL", "Text", 348},
      {"ARRCPT", "CheckNumber", 30},    {"ARRCPT", "FPPosted", 77},     {"ARRCPT", "Unnamed0096", 96},
      {"ARRCPT", "GLAccount", 139},     {"ARRCPT", "MiscSource", 151},  {"ARRCPT", "Unnamed0224", 224},
      // The forced vendor and customer defaults: their settings rows and the master fields they set.
      {"APLIMITS", "PAYSTATUSOPEN", 88}, {"APLIMITS", "SELECTEDVENDORS", 91}, {"APLIMITS", "VENDORTO", 96},
      {"APLIMITS", "PAYSTATUSASOF", 100}, {"APLIMITS", "Reserved0101", 101},
      {"APLIMITS", "LienCPFilename", 150}, {"APLIMITS", "LienUFFilename", 900}, {"APLIMITS", "Reserved1150", 1150}, {"APLIMITS", "Flag", 1311},   {"ARLIMITS", "PAYSTATUSASOF", 91},
      {"ARLIMITS", "SELECTEDCUSTOMERS", 92}, {"ARLIMITS", "CUSTOMERTO", 97}, {"ARLIMITS", "Reserved0101", 101},
      {"ARLIMITS", "Flag", 405},        {"APVENDOR", "DueType", 1378},  {"APVENDOR", "PrintDetailOnStub", 1410},
      {"APVENDOR", "Reserved1411", 1411}, {"APVENDOR", "PayablesAccount", 1934},
      {"APVENDOR", "SubcontractsPayable", 1946}, {"ARCUST", "FinanceChargeRate", 1226},
      {"ARCUST", "DiscPercent", 1275},  {"ARCUST", "Reserved1278", 1278}, {"ARCUST", "Unnamed1561", 1561},
      // The job and cost-code fields of the job-number lengthening, carved from the filler: the accounts
      // around them and the limits files' settings stay where they were.
      {"APDETAIL", "JobID", 31},        {"APDETAIL", "CostCode", 41},   {"APDETAIL", "Description", 89},
      {"PODETAIL", "JobID", 16},        {"PODETAIL", "CostCode", 26},   {"PODETAIL", "Account", 40},
      {"APLIMITS", "JobFrom", 110},     {"APLIMITS", "CostCodeTo", 140}, {"ARLIMITS", "JobTo", 120},
      {"POLIMITS", "JobFrom", 180},     {"POLIMITS", "CostCodeTo", 210}, {"POLIMITS", "Flag", 326},
      {"PRLIMITS", "JobFrom", 130},     {"PRLIMITS", "CostCodeTo", 160}, {"PRLIMITS", "Flag", 698},
      {"GLLIMITS", "CostCodeFrom", 310}, {"GLLIMITS", "CostCodeTo", 320}, {"GLLIMITS", "Flag", 564},
      {"GLTRANSB", "AccountNumber", 6}, {"GLTARC", "AccountNumber", 6},
      // The invoice views' fields, carved from the filler between and before the account fields.
      {"APINV", "InvoiceDate", 224},    {"APINV", "HoldReason", 278},   {"APINV", "Description", 348},
      {"APDETAIL", "Taxable", 75},      {"APDETAIL", "ItemID", 189},    {"APDETAIL", "TotalAmount", 272},
      {"APINVPMT", "DiscountTaken", 74}, {"APINVPMT", "CoPayee", 91},   {"APINVPMT", "Unnamed0107", 107},
      // The purchase-order line's order, sequence and flags sit before its job; its item follows the account.
      {"PODETAIL", "POID", 4},          {"PODETAIL", "TextFlag", 13},   {"PODETAIL", "ItemID", 52},
      // A link of a cost code to an outside estimating code: its number, the cost code (10), the linked
      // system (20) and the outside code (20).
      {"JCCODELINK", "CostCode", 4},    {"JCCODELINK", "LinkedSystem", 14}, {"JCCODELINK", "OutsideCode", 34},
  };
  // EXPECT lets the loop run on, so one run lists all the moved fields. Within a file, the failing
  // row with the lowest offset lies nearest behind the change, and rows further on that are off by
  // the same amount share its cause. A reported -1 means that the name was not found.
  for (const Position& p : cases) {
    EXPECT_EQ(packedOffset(p.label, p.field), p.offset) << p.label << "." << p.field;
  }
}

// A field whose name ends in its position (UnnamedNNNN, ReservedNNNN, RightNNN) lies at that position.
TEST(Positions, PositionalNamesMatchTheirOffsets) {
  // The listed files each have at least one field named after its position. Such a name has to
  // change when the field's start changes: if 4 bytes were carved from the front of Reserved1150
  // in APLIMITS, the remaining filler would begin at 1154 and would have to be called
  // Reserved1154. A running total is compared with the number in the name, so no table of offsets
  // is needed.
  for (const char* label : {"SYSTEMS", "USERFILE", "IMAGES", "INMASTER", "JCLIMITS", "ARTCODE", "PRSTATE", "GLLIMITS",
                            "APINV", "APINVB", "ARINV", "ARINVB", "ARDETAIL", "ARRCPT", "ARRCPTB", "PRTIMHD", "PRTRANS",
                            "PREMP", "PRDETAIL", "PRTIMDET", "PRFRINGE", "PRLOCAL", "APDETB", "APINVPMB", "ARRNOLD", "EQLOGB",
                            "INTICKET", "INTICKB", "INTKDET", "INTKDETB", "INASHD", "APLIMITS", "ARLIMITS", "APDETAIL",
                            "APINVPMT"}) {
    const rt::FileDecl* f = kesdata::findFile(label);
    ASSERT_NE(f, nullptr) << label;
    std::size_t off = 0;
    int checked = 0;
    for (const rt::FieldInfo& fi : f->layout.fields()) {
      for (std::string_view stem : {"Unnamed", "Reserved", "Right"}) {
        // The length test comes before the index, so a field named by the bare stem is not read
        // past its end. The digit test leaves out longer names that merely begin with the same
        // word, such as a made-up RightMargin, which make no claim about a position.
        if (fi.name.substr(0, stem.size()) == stem && fi.name.size() > stem.size() &&
            std::isdigit(static_cast<unsigned char>(fi.name[stem.size()]))) {
          // The number must be read in base 10: names are padded with zeros, and base 0 would take
          // 0574 as octal, which is 380 rather than 574. The part after the stem is copied into a
          // std::string because strtoul needs a terminating zero that a string_view does not
          // promise. Reading stops at the first character that is no digit.
          EXPECT_EQ(std::strtoul(std::string(fi.name.substr(stem.size())).c_str(), nullptr, 10), off)
              << label << "." << fi.name;
          ++checked;
        }
      }
      // The size is added after the check, so that off is the start of the current field during
      // the comparison. With the order reversed, Unnamed0574, 12 bytes wide, would be compared
      // with 586. Fields without a positional name are added too, since they move the ones behind
      // them.
      off += packedSize(fi);
    }
    // Without this, a file whose positional names had all been renamed would pass with nothing
    // compared. A file that loses its last such name has to leave the list.
    EXPECT_GT(checked, 0) << label;
  }
}

// A settings row's bytes reach into the fields that other rows of the file keep there: text characters and
// the bytes of binary numbers, little-endian; a decimal or a range past the record is refused untouched.
TEST(Positions, PackedBytesReachTheFieldsThatHoldThem) {
  using kesdata::GLL;
  // GLL is the buffer behind GLLIMITS_DECL and is shared, so the test first sets the fields it
  // relies on. These two zeros are the starting values for the refused cases at the end.
  GLL.FPSelection = 0;
  GLL.ActiveAccountsOnly = 0;
  // JobTo covers bytes 166 to 175 and is filled to its ten characters. The write starts at 170, in
  // the middle of it, so A to D at 166 to 169 have to survive while the last six characters are
  // replaced.
  GLL.JobTo = "ABCDEFGHIJ";  // @166
  GLL.LaborCosts = 7;        // @176
  // Eleven bytes fall on several fields: 1, 0, 1, 0, 0, 0 go to 170 to 175, the end of JobTo; 9
  // goes to LaborCosts at 176, 0x32 to MaterialCosts at 177, 0x01 to SubcontractCosts at 178, and
  // the last two zeros to 179 and 180. The caller names only an offset, so the split at the field
  // boundaries has to come from the declaration.
  const unsigned char written[] = {1, 0, 1, 0, 0, 0, 9, 0x32, 0x01, 0, 0};  // bytes 170 .. 180
  ASSERT_TRUE(kesdata::writePackedBytes(kesdata::GLLIMITS_DECL, 170, written));
  // The length 10 is given because the text holds zero bytes; taken as a C string it would end
  // after ABCD and the byte 1.
  EXPECT_EQ(GLL.JobTo.view(), std::string_view("ABCD\x01\x00\x01\x00\x00\x00", 10));
  EXPECT_EQ(GLL.LaborCosts, 9);
  // 0x32 sits directly beside the 1 at 178, so MaterialCosts reads 0x32 only if it takes a single
  // byte; two bytes, little-endian, would give 0x0132.
  EXPECT_EQ(GLL.MaterialCosts, 0x32);
  EXPECT_EQ(GLL.SubcontractCosts, 1);
  unsigned char read[11] = {};
  // Reading the same range joins the bytes of the separate fields again in packed order, so the
  // result must equal what was written. Both strings are then built from iterators, which compares
  // all eleven bytes, zeros included.
  ASSERT_TRUE(kesdata::readPackedBytes(kesdata::GLLIMITS_DECL, 170, read));
  EXPECT_EQ(std::string(std::begin(read), std::end(read)), std::string(std::begin(written), std::end(written)));
  // Four different bytes make the order visible: the lowest, 0x01, must come out at position 0 and
  // the highest, 0x04, at position 3. With equal bytes a swapped order would go unnoticed. The
  // expected text can be a plain C string here because none of the four bytes is zero.
  GLL.LimitID = 0x04030201;
  unsigned char id[4] = {};
  ASSERT_TRUE(kesdata::readPackedBytes(kesdata::GLLIMITS_DECL, 0, id));
  EXPECT_EQ(std::string(std::begin(id), std::end(id)), std::string("\x01\x02\x03\x04"));

  // A range that both calls must turn down as a whole. The size is the length of the buffer handed
  // over, and the reason is printed only with a failure.
  struct Refused {
    std::size_t offset;
    std::size_t size;
    const char* why;
  };
  // The last byte is at 564, so the record is 565 bytes long. Eight bytes from 560 would run to
  // 567, three past the end, and the request must be refused instead of being cut to the five
  // bytes that exist. The range at 88 lies inside the record and is refused for its type alone.
  const Refused refused[] = {{88, 3, "the fiscal-period range is a decimal"}, {560, 8, "past the record's end (the flag at 564 is its last byte)"}};
  for (const Refused& r : refused) {
    // 0x55 differs from the zeros set at the start, so a byte that slipped through into either of
    // the two fields would be seen.
    const std::vector<unsigned char> bytes(r.size, 0x55);
    EXPECT_FALSE(kesdata::writePackedBytes(kesdata::GLLIMITS_DECL, r.offset, bytes)) << r.why;
    std::vector<unsigned char> out(r.size, 0);
    EXPECT_FALSE(kesdata::readPackedBytes(kesdata::GLLIMITS_DECL, r.offset, out)) << r.why;
    // Refusal has to come before the first byte is stored; a write that filled some fields and
    // then returned false would leave the shared buffer half changed.
    EXPECT_EQ(GLL.FPSelection, 0) << r.why;
    EXPECT_EQ(GLL.ActiveAccountsOnly, 0) << r.why;
  }
}

// The record is looked up as SYS here and as SYSTEMS in the other tests; findFile accepts a label
// or a prefix. One pass over the fields both counts the options and adds up the packed length.
TEST(Positions, CompanyOptionsRecordIsComplete) {
  const rt::FileDecl* f = kesdata::findFile("SYS");
  ASSERT_NE(f, nullptr);
  int catalogued = 0;
  std::size_t off = 0;
  for (const rt::FieldInfo& fi : f->layout.fields()) {
    // Filler is told apart by its name alone, so a filler called otherwise would be counted as an
    // option. Fields named Unnamed with a position do count, and they have rows of their own in
    // CompanyOptionsMatchTheCatalogueRowByRow.
    const bool reserved = fi.name.substr(0, 8) == "Reserved";
    // CabinetDefaultLetters (kept for the file cabinet) and the row identity are not options of the catalogue.
    if (!reserved && fi.name != "CabinetDefaultLetters" && fi.name != "RecordNo") ++catalogued;
    if (fi.name == "RecordNo") {
      // SeparatePostingReports is one byte at 8698, so the next position is 8698 + 1 = 8699. A
      // field put between it and RecordNo would move RecordNo and fail here.
      EXPECT_EQ(off, 8699u) << "the record ends after SeparatePostingReports";
    }
    off += packedSize(fi);
  }
  // The table of CompanyOptionsMatchTheCatalogueRowByRow has the same number of rows, 341. A new
  // option needs both a row there and a new count here; if it is taken out of a Reserved filler,
  // later positions stay unchanged only when the filler shrinks by the same number of bytes.
  EXPECT_EQ(catalogued, 341);
  const rt::FieldInfo* group = f->layout.find("OverviewGroup");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->type, TypeCode::USHORT);
  // 25 elements of 2 bytes take 50 bytes, from 4071 to 4120, and ORAUTOASSIGNORDER follows at
  // 4121. The value is the number of elements, and it is 0 for a field that is no array.
  EXPECT_EQ(group->dims, 25);
  const rt::FieldInfo* method = f->layout.find("EstimatedCompletionMethod");
  ASSERT_NE(method, nullptr);
  EXPECT_EQ(method->type, TypeCode::DECIMAL);
  // One digit and the sign share a single byte, so LaborOpen follows at 1679 + 1 = 1680.
  EXPECT_EQ(method->width, 1);
  EXPECT_EQ(method->places, 0);
}

// Records whose whole size is fixed, and fields known by their place in the record.
TEST(Positions, SalesTaxRecordsHaveTheirSizeAndFieldPlaces) {
  // Comparing starts alone says nothing about the end of a record, so here all packed sizes are
  // summed. In ARTCODE, IncludeVAT at 109 leaves one byte up to the length of 110; a wider last
  // field would move no other field, but it does change the total. The second half fixes a field
  // by its index instead of its byte.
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
  // Index 57 counts from 0 and means the 58th field, so at least 58 must exist; the ASSERT stops
  // the test before an index past the end.
  ASSERT_GE(prs->layout.fields().size(), 58u);
  // A field inserted or removed in front of SalesTaxRate changes its index even if the bytes stay
  // the same, as when one filler is split in two. Code that goes by the number of the field would
  // then reach a neighbour.
  EXPECT_EQ(prs->layout.fields()[57].name, "SalesTaxRate");
  EXPECT_EQ(prs->layout.fields()[57].type, TypeCode::REAL);
}

// Every catalogued option of the company record, row by row: its position, type and width as the option
// windows and the structure utilities rely on them.
TEST(Positions, CompanyOptionsMatchTheCatalogueRowByRow) {
  using T = TypeCode;
  // One row says in full how an option is stored. Width and places are 0 for types whose size is
  // fixed by the type, and dims is 0 for a single value. Text takes as many bytes as its width; a
  // decimal of n digits takes (n + 1) / 2, so 3 digits take 2 bytes, 5 take 3 and 15 take 8.
  struct Row {
    long position;
    const char* field;
    TypeCode type;
    int width;   // STRING width or DECIMAL digits
    int places;
    int dims;
  };
  // Rows stand in record order, and sizes can be checked against the next row: MINIMUM1099AMOUNT
  // at 1286 has 15 digits in 8 bytes, and 1294 follows. Where a row starts later than the one
  // before it ends, fields without a row fill the space: Zip ends at 419 and Phone begins at 480,
  // which leaves 60 bytes. The gap at 6080 begins with CabinetDefaultLetters, which is not counted
  // as an option.
  const Row rows[] = {
      {268, "CompanyName", T::STRING, 40, 0, 0},
      {308, "Address1", T::STRING, 40, 0, 0},
      {348, "Address2", T::STRING, 40, 0, 0},
      {388, "City", T::STRING, 20, 0, 0},
      {408, "State", T::STRING, 2, 0, 0},
      {410, "Zip", T::STRING, 10, 0, 0},
      {480, "Phone", T::STRING, 20, 0, 0},
      {500, "Fax", T::STRING, 20, 0, 0},
      {520, "Data", T::STRING, 30, 0, 0},
      {562, "FedTaxID", T::STRING, 12, 0, 0},
      {574, "Unnamed0574", T::STRING, 12, 0, 0},
      {586, "CREATEAPINVOICE", T::BYTE, 0, 0, 0},
      {639, "Unnamed0639", T::STRING, 12, 0, 0},
      {651, "Unnamed0651", T::STRING, 12, 0, 0},
      {695, "Unnamed0695", T::STRING, 12, 0, 0},
      {707, "Unnamed0707", T::STRING, 12, 0, 0},
      {737, "Unnamed0737", T::STRING, 12, 0, 0},
      {760, "Unnamed0760", T::STRING, 12, 0, 0},
      {772, "Unnamed0772", T::STRING, 12, 0, 0},
      {784, "Unnamed0784", T::STRING, 12, 0, 0},
      {796, "Unnamed0796", T::STRING, 12, 0, 0},
      {808, "Unnamed0808", T::STRING, 12, 0, 0},
      {820, "Unnamed0820", T::STRING, 12, 0, 0},
      {832, "Unnamed0832", T::STRING, 12, 0, 0},
      {844, "Unnamed0844", T::STRING, 12, 0, 0},
      {856, "Unnamed0856", T::STRING, 14, 0, 0},
      {870, "Unnamed0870", T::STRING, 14, 0, 0},
      {884, "Unnamed0884", T::STRING, 14, 0, 0},
      {898, "Unnamed0898", T::STRING, 14, 0, 0},
      {912, "Unnamed0912", T::STRING, 12, 0, 0},
      {924, "Unnamed0924", T::STRING, 12, 0, 0},
      {936, "Unnamed0936", T::STRING, 12, 0, 0},
      {948, "Unnamed0948", T::STRING, 12, 0, 0},
      {960, "Unnamed0960", T::STRING, 12, 0, 0},
      {972, "Unnamed0972", T::STRING, 14, 0, 0},
      {986, "Unnamed0986", T::STRING, 12, 0, 0},
      {998, "Unnamed0998", T::STRING, 14, 0, 0},
      {1012, "Unnamed1012", T::STRING, 14, 0, 0},
      {1026, "Unnamed1026", T::STRING, 14, 0, 0},
      {1040, "Unnamed1040", T::STRING, 14, 0, 0},
      {1054, "Unnamed1054", T::STRING, 12, 0, 0},
      {1066, "Unnamed1066", T::STRING, 12, 0, 0},
      {1078, "Unnamed1078", T::STRING, 12, 0, 0},
      {1090, "Unnamed1090", T::STRING, 12, 0, 0},
      {1102, "Unnamed1102", T::STRING, 12, 0, 0},
      {1114, "Unnamed1114", T::STRING, 12, 0, 0},
      {1126, "Unnamed1126", T::STRING, 14, 0, 0},
      {1140, "Unnamed1140", T::STRING, 14, 0, 0},
      {1154, "Unnamed1154", T::STRING, 14, 0, 0},
      {1168, "OVERTIMESPREAD", T::BYTE, 0, 0, 0},
      {1169, "REGULARHOURLIMIT", T::DECIMAL, 3, 0, 0},
      {1175, "PRPRINTJCSUMMARY", T::BYTE, 0, 0, 0},
      {1177, "PRCheckFormat", T::STRING, 10, 0, 0},
      {1187, "DEFAULTSTATE", T::STRING, 2, 0, 0},
      {1193, "SSONCHECK", T::BYTE, 0, 0, 0},
      {1194, "PRPRINTCHECKNUMBER", T::BYTE, 0, 0, 0},
      {1199, "APChecking", T::STRING, 12, 0, 0},
      {1211, "AccountsPayable", T::STRING, 12, 0, 0},
      {1223, "SubcontractsPayable", T::STRING, 12, 0, 0},
      {1235, "RetentionPayable", T::STRING, 12, 0, 0},
      {1247, "BackchargeIncome", T::STRING, 12, 0, 0},
      {1259, "DiscountsEarned", T::STRING, 12, 0, 0},
      {1271, "APCheckFormat", T::STRING, 10, 0, 0},
      {1281, "SEPARATECHECKSBYSUB", T::BYTE, 0, 0, 0},
      {1282, "APJOBCOSTSUMMARIES", T::BYTE, 0, 0, 0},
      {1283, "READYTOPAY", T::BYTE, 0, 0, 0},
      {1284, "APPOSTINGORDER", T::STRING, 1, 0, 0},
      {1285, "CHECKFORDUPLICATES", T::BYTE, 0, 0, 0},
      {1286, "MINIMUM1099AMOUNT", T::DECIMAL, 15, 2, 0},
      {1294, "APINVOICENUMBERWARNING", T::BYTE, 0, 0, 0},
      {1295, "APPREPAIDWARNING", T::BYTE, 0, 0, 0},
      {1296, "APPRINTCHECKNUMBER", T::BYTE, 0, 0, 0},
      {1298, "AccountsReceivableTrade", T::STRING, 12, 0, 0},
      {1310, "RetentionReceivable", T::STRING, 12, 0, 0},
      {1322, "ARCash", T::STRING, 12, 0, 0},
      {1334, "SalesIncome", T::STRING, 12, 0, 0},
      {1346, "JobIncome", T::STRING, 12, 0, 0},
      {1358, "ClosedJobIncome", T::STRING, 12, 0, 0},
      {1370, "JobIncomePrior", T::STRING, 12, 0, 0},
      {1382, "FreightIncome", T::STRING, 12, 0, 0},
      {1394, "MiscIncome", T::STRING, 12, 0, 0},
      {1406, "DiscountsAllowed", T::STRING, 12, 0, 0},
      {1418, "SalesTaxPayable", T::STRING, 12, 0, 0},
      {1430, "Unnamed1430", T::STRING, 12, 0, 0},
      {1442, "Unnamed1442", T::STRING, 12, 0, 0},
      {1454, "FinanceChargeIncome", T::STRING, 12, 0, 0},
      {1466, "ASKSALESLEVEL", T::BYTE, 0, 0, 0},
      {1467, "InvoiceFormat", T::STRING, 10, 0, 0},
      {1477, "ARDueTerms", T::STRING, 20, 0, 0},
      {1497, "ARDUETYPE", T::STRING, 1, 0, 0},
      {1498, "ARDUEDAYS", T::DECIMAL, 3, 0, 0},
      {1500, "ARDiscTerms", T::STRING, 20, 0, 0},
      {1520, "ARDISCTYPE", T::STRING, 1, 0, 0},
      {1521, "ARDISCDAYS", T::DECIMAL, 3, 0, 0},
      {1523, "ARDISCPERCENT", T::DECIMAL, 5, 2, 0},
      {1526, "SALESTAXRATE", T::REAL, 0, 0, 0},
      {1534, "FINANCECHARGERATE", T::DECIMAL, 5, 2, 0},
      {1537, "AGINGPERIOD1", T::BYTE, 0, 0, 0},
      {1538, "AGINGPERIOD2", T::BYTE, 0, 0, 0},
      {1539, "AGINGPERIOD3", T::BYTE, 0, 0, 0},
      {1540, "AGINGPERIOD4", T::BYTE, 0, 0, 0},
      {1541, "AGINGPERIOD5", T::BYTE, 0, 0, 0},
      {1552, "AUTOASSIGNAR", T::BYTE, 0, 0, 0},
      {1553, "ARPREPAIDWARNING", T::BYTE, 0, 0, 0},
      {1554, "ARCHECKFORDUPLICATES", T::BYTE, 0, 0, 0},
      {1555, "ARWARNOFMISSINGJOBID", T::BYTE, 0, 0, 0},
      {1557, "EquipmentExpense", T::STRING, 12, 0, 0},
      {1569, "Unnamed1569", T::STRING, 12, 0, 0},
      {1581, "EquipmentInternalIncome", T::STRING, 12, 0, 0},
      {1593, "EquipmentExternalIncome", T::STRING, 12, 0, 0},
      {1605, "POSTEQPR", T::BYTE, 0, 0, 0},
      {1606, "Segment1Digits", T::BYTE, 0, 0, 0},
      {1607, "Segment2Digits", T::BYTE, 0, 0, 0},
      {1608, "Segment3Digits", T::BYTE, 0, 0, 0},
      {1609, "RetainedEarnings", T::STRING, 12, 0, 0},
      {1621, "CurrentEarnings", T::STRING, 12, 0, 0},
      {1633, "MissingAccounts", T::STRING, 12, 0, 0},
      {1645, "DepartmentSegment", T::BYTE, 0, 0, 0},
      {1647, "IncomeStatementDepartments", T::BYTE, 0, 0, 0},
      {1648, "CurrentFiscalPeriod", T::DECIMAL, 5, 0, 0},
      {1651, "CurrentFPLabel", T::STRING, 5, 0, 0},
      {1666, "JournalNumber", T::ULONG, 0, 0, 0},
      {1670, "JobNumberDigits", T::BYTE, 0, 0, 0},
      {1671, "CostCodeDigits", T::BYTE, 0, 0, 0},
      {1672, "FIRSTLEVELSUBTOTALS", T::DECIMAL, 1, 0, 0},
      {1673, "SECONDLEVELSUBTOTALS", T::DECIMAL, 3, 0, 0},
      {1676, "MATERIALPERCENTVARIANCE", T::DECIMAL, 3, 0, 0},
      {1678, "TRACKINSTALLEDUNITS", T::DECIMAL, 1, 0, 0},
      {1679, "EstimatedCompletionMethod", T::DECIMAL, 1, 0, 0},
      {1680, "LaborOpen", T::STRING, 12, 0, 0},
      {1692, "MaterialOpen", T::STRING, 12, 0, 0},
      {1704, "SubcontractOpen", T::STRING, 12, 0, 0},
      {1716, "EquipmentOpen", T::STRING, 12, 0, 0},
      {1728, "GeneralOpen", T::STRING, 12, 0, 0},
      {1740, "BurdenOpen", T::STRING, 12, 0, 0},
      {1752, "LaborClosed", T::STRING, 12, 0, 0},
      {1764, "MaterialClosed", T::STRING, 12, 0, 0},
      {1776, "SubcontractClosed", T::STRING, 12, 0, 0},
      {1788, "EquipmentClosed", T::STRING, 12, 0, 0},
      {1800, "GeneralClosed", T::STRING, 12, 0, 0},
      {1812, "BurdenClosed", T::STRING, 12, 0, 0},
      {1824, "LaborPrior", T::STRING, 12, 0, 0},
      {1836, "MaterialPrior", T::STRING, 12, 0, 0},
      {1848, "SubcontractPrior", T::STRING, 12, 0, 0},
      {1860, "EquipmentPrior", T::STRING, 12, 0, 0},
      {1872, "GeneralPrior", T::STRING, 12, 0, 0},
      {1884, "BurdenPrior", T::STRING, 12, 0, 0},
      {1896, "LABORBURDENPERCENT", T::DECIMAL, 5, 2, 0},
      {1899, "MATERIALBURDENPERCENT", T::DECIMAL, 5, 2, 0},
      {1902, "SUBCONTRACTBURDENPERCENT", T::DECIMAL, 5, 2, 0},
      {1905, "EQUIPMENTBURDENPERCENT", T::DECIMAL, 5, 2, 0},
      {1908, "GENERALBURDENPERCENT", T::DECIMAL, 5, 2, 0},
      {1911, "LaborBurden", T::STRING, 14, 0, 0},
      {1925, "MaterialBurden", T::STRING, 14, 0, 0},
      {1939, "SubcontractBurden", T::STRING, 14, 0, 0},
      {1953, "EquipmentBurden", T::STRING, 14, 0, 0},
      {1967, "GeneralBurden", T::STRING, 14, 0, 0},
      {1981, "LaborBurdenContra", T::STRING, 12, 0, 0},
      {1993, "MaterialBurdenContra", T::STRING, 12, 0, 0},
      {2005, "SubcontractBurdenContra", T::STRING, 12, 0, 0},
      {2017, "EquipmentBurdenContra", T::STRING, 12, 0, 0},
      {2029, "GeneralBurdenContra", T::STRING, 12, 0, 0},
      {2041, "LABORUNITBURDEN", T::DECIMAL, 15, 2, 0},
      {2049, "MATERIALUNITBURDEN", T::DECIMAL, 15, 2, 0},
      {2057, "SUBCONTRACTUNITBURDEN", T::DECIMAL, 15, 2, 0},
      {2065, "EQUIPMENTUNITBURDEN", T::DECIMAL, 15, 2, 0},
      {2073, "GENERALUNITBURDEN", T::DECIMAL, 15, 2, 0},
      {2081, "ACCEPTANCEDATE", T::DECIMAL, 1, 0, 0},
      {2082, "DELIVERYDATE", T::DECIMAL, 1, 0, 0},
      {2083, "DEADLINEDATE", T::DECIMAL, 1, 0, 0},
      {2084, "DEFAULTPOTAXRATE", T::REAL, 0, 0, 0},
      {2092, "PreviewPostingReports", T::BYTE, 0, 0, 0},
      {2093, "PreviewConfirmation", T::BYTE, 0, 0, 0},
      {2108, "INCLUDESUBCONTRACTSINCOMMITTED", T::BYTE, 0, 0, 0},
      {2109, "POINVOICEDEFAULT", T::STRING, 1, 0, 0},
      {2110, "POVENDORPRIORITY", T::BYTE, 0, 0, 0},
      {2111, "POSHIPTOTYPE", T::STRING, 8, 0, 0},
      {2119, "PODETAILTYPE", T::STRING, 11, 0, 0},
      {2130, "MAXBACKUPS", T::BYTE, 0, 0, 0},
      {2132, "BACKUPTYPE", T::BYTE, 0, 0, 0},
      {2136, "NEXTARINVOICE", T::ULONG, 0, 0, 0},
      {2143, "CostOfGoodsSold", T::STRING, 12, 0, 0},
      {2155, "MultipleStatements", T::BYTE, 0, 0, 0},
      {2156, "InvoicePrintFlags", T::BYTE, 0, 0, 0},
      {2157, "BREAKOUTBURDEN", T::BYTE, 0, 0, 0},
      {2158, "PAYRATEDEFAULT", T::BYTE, 0, 0, 0},
      {2159, "TRACKPREMIUM", T::BYTE, 0, 0, 0},
      {2165, "InventoryControl", T::STRING, 12, 0, 0},
      {2177, "INVENTORYTYPE", T::STRING, 1, 0, 0},
      {2178, "AUTONUMBERINTICKET", T::BYTE, 0, 0, 0},
      {2179, "NEXTINTICKET", T::ULONG, 0, 0, 0},
      {2183, "ARLINEITEMPREF", T::BYTE, 0, 0, 0},
      {2184, "COGSONTHEFLY", T::BYTE, 0, 0, 0},
      {2185, "POSTINSUMMARY", T::BYTE, 0, 0, 0},
      {2186, "PRCheckCopies", T::BYTE, 0, 0, 0},
      {2187, "PRCheckCollate", T::BYTE, 0, 0, 0},
      {2188, "APCHECKCOPIES", T::BYTE, 0, 0, 0},
      {2189, "APCHECKCOLLATE", T::BYTE, 0, 0, 0},
      {2232, "AUTOASSIGNPO", T::BYTE, 0, 0, 0},
      {2234, "CHECKFORDUPLICATEPOS", T::BYTE, 0, 0, 0},
      {2235, "NEXTPONUMBER", T::ULONG, 0, 0, 0},
      {2243, "APPOSTINSUMMARY", T::BYTE, 0, 0, 0},
      {2244, "ARPOSTINSUMMARY", T::BYTE, 0, 0, 0},
      {2245, "PRPostingDetail", T::BYTE, 0, 0, 0},
      {2247, "POFORMAT", T::STRING, 10, 0, 0},
      {2257, "STATEMENTFORMAT", T::STRING, 10, 0, 0},
      {2267, "APCheckFilename", T::STRING, 250, 0, 0},
      {2517, "APCHECKLINEITEMS", T::BYTE, 0, 0, 0},
      {2768, "PRCheckFilename", T::STRING, 250, 0, 0},
      {3018, "ARInvFilename", T::STRING, 250, 0, 0},
      {3268, "ARBillFilename", T::STRING, 250, 0, 0},
      {3518, "ARStatementFilename", T::STRING, 250, 0, 0},
      {3768, "POFilename", T::STRING, 250, 0, 0},
      {4019, "USECOLOR", T::BYTE, 0, 0, 0},
      {4020, "BoxColor", T::LONG, 0, 0, 0},
      {4024, "TextColor", T::LONG, 0, 0, 0},
      {4028, "Typeface", T::STRING, 30, 0, 0},
      {4058, "FontSize", T::LONG, 0, 0, 0},
      {4062, "FontStyle", T::LONG, 0, 0, 0},
      {4066, "APVDISPLAY", T::BYTE, 0, 0, 0},
      {4071, "OverviewGroup", T::USHORT, 0, 0, 25},
      {4121, "ORAUTOASSIGNORDER", T::BYTE, 0, 0, 0},
      {4122, "ORNEXTORDER", T::ULONG, 0, 0, 0},
      {4126, "ORAUTOASSIGNQUOTE", T::BYTE, 0, 0, 0},
      {4127, "ORNEXTQUOTE", T::ULONG, 0, 0, 0},
      {4131, "ORTAXABLE", T::BYTE, 0, 0, 0},
      {4132, "ORPrintName", T::STRING, 20, 0, 0},
      {4152, "SALESORDERFORMAT", T::STRING, 10, 0, 0},
      {4162, "SalesOrderFilename", T::STRING, 250, 0, 0},
      {4412, "PRICEQUOTEFORMAT", T::STRING, 10, 0, 0},
      {4422, "PriceQuoteFilename", T::STRING, 250, 0, 0},
      {4672, "SOPICKTICKETFORMAT", T::STRING, 10, 0, 0},
      {4682, "SOPickTicketFilename", T::STRING, 250, 0, 0},
      {4932, "PACKSLIPFORMAT", T::STRING, 10, 0, 0},
      {4942, "PackSlipFilename", T::STRING, 250, 0, 0},
      {5396, "TRANSFERPRFUNDS", T::BYTE, 0, 0, 0},
      {5397, "PRFundSource", T::STRING, 12, 0, 0},
      {5410, "Unnamed5410", T::STRING, 12, 0, 0},
      {5422, "Unnamed5422", T::STRING, 12, 0, 0},
      {5449, "UDCostType", T::STRING, 12, 0, 0},
      {5461, "UDCostTypeL", T::STRING, 12, 0, 0},
      {5473, "UDCostTypeM", T::STRING, 12, 0, 0},
      {5485, "UDCostTypeS", T::STRING, 12, 0, 0},
      {5497, "UDCostTypeE", T::STRING, 12, 0, 0},
      {5509, "UDCostTypeG", T::STRING, 12, 0, 0},
      {5521, "Unnamed5521", T::STRING, 12, 0, 0},
      {5533, "PRVACATIONONSTUB", T::BYTE, 0, 0, 0},
      {5534, "PRSICKPAYONSTUB", T::BYTE, 0, 0, 0},
      {5539, "PreviewChecks", T::BYTE, 0, 0, 0},
      {5540, "RefundsPayable", T::STRING, 12, 0, 0},
      {5561, "ARMULTIPLEINCOMEACCOUNTS", T::BYTE, 0, 0, 0},
      {5562, "CashDrawerAccount", T::STRING, 12, 0, 0},
      {5574, "CashTransitAccount", T::STRING, 12, 0, 0},
      {5586, "MerchantServicesAccount", T::STRING, 12, 0, 0},
      {5598, "SALESTAXBATCH", T::USHORT, 0, 0, 0},
      {5600, "SALESTAXVENDORID", T::ULONG, 0, 0, 0},
      {5604, "CashVaultAccount", T::STRING, 12, 0, 0},
      {5616, "PRFORCECERTIFIEDDEFAULTS", T::BYTE, 0, 0, 0},
      {5617, "CREDITCARDSYSTEM", T::BYTE, 0, 0, 0},
      {5618, "CURRENCY", T::BYTE, 0, 0, 0},
      {5619, "MerchantNo", T::STRING, 20, 0, 0},
      {5639, "ReceiptNoteID", T::LONG, 0, 0, 0},
      {5643, "MerchantUserName", T::STRING, 100, 0, 0},
      {5743, "MerchantPassword", T::STRING, 16, 0, 0},
      {5759, "GiftCardAccount", T::STRING, 12, 0, 0},
      {5772, "VATaxAccount", T::STRING, 12, 0, 0},
      {5784, "VATaxPercent", T::REAL, 0, 0, 0},
      {5792, "VATDescription", T::STRING, 30, 0, 0},
      {5822, "VATAbbreviation", T::STRING, 3, 0, 0},
      {5825, "VATaxPaidAccount", T::STRING, 12, 0, 0},
      {5837, "COUNTRY", T::BYTE, 0, 0, 0},
      {5838, "ADJUSTSS", T::BYTE, 0, 0, 0},
      {5842, "LOGUSERACTIVITY", T::BYTE, 0, 0, 0},
      {5843, "ProjectManagerTitle", T::STRING, 20, 0, 0},
      {5863, "SuperintendentTitle", T::STRING, 20, 0, 0},
      {5883, "BadDebt", T::STRING, 12, 0, 0},
      {5895, "APDueTerms", T::STRING, 20, 0, 0},
      {5915, "APDUETYPE", T::STRING, 1, 0, 0},
      {5916, "APDUEDAYS", T::DECIMAL, 3, 0, 0},
      {5919, "MAXIMUMAPINVOICEAMOUNT", T::DECIMAL, 15, 2, 0},
      {5927, "ForcePostingDateMatch", T::BYTE, 0, 0, 0},
      {5928, "SickTitle", T::STRING, 20, 0, 0},
      {5948, "VacationTitle", T::STRING, 20, 0, 0},
      {5968, "PensionTitle", T::STRING, 20, 0, 0},
      {5988, "ADVISEPOSTING", T::BYTE, 0, 0, 0},
      {5989, "Unnamed5989", T::BYTE, 0, 0, 0},
      {5990, "ADVISERESTORE", T::BYTE, 0, 0, 0},
      {5991, "APDiscTerms", T::STRING, 20, 0, 0},
      {6011, "APDISCTYPE", T::STRING, 1, 0, 0},
      {6012, "APDISCDAYS", T::DECIMAL, 3, 0, 0},
      {6015, "APDISCPERCENT", T::DECIMAL, 5, 2, 0},
      {6041, "Unnamed6041", T::STRING, 12, 0, 0},
      {6053, "Unnamed6053", T::STRING, 12, 0, 0},
      {6065, "PRDDCash", T::STRING, 12, 0, 0},
      {6079, "NOPOAUTORECONCILE", T::BYTE, 0, 0, 0},
      {6100, "StatementPrintFlags", T::BYTE, 0, 0, 0},
      {6106, "AUTOINCREMENTJOBS", T::ULONG, 0, 0, 0},
      {6110, "NextJobID", T::STRING, 10, 0, 0},
      {6121, "DEFAULTARMEMO", T::STRING, 250, 0, 0},
      {6371, "OwnerChangeOrderFilename", T::STRING, 250, 0, 0},
      {6621, "SubChangeOrderFilename", T::STRING, 250, 0, 0},
      {6871, "SubcontractFormFilename", T::STRING, 250, 0, 0},
      {7121, "UNIVERSALFORMLOGO", T::BYTE, 0, 0, 0},
      {7122, "OWNERCHANGEORDERFORMAT", T::STRING, 10, 0, 0},
      {7132, "SUBCHANGEORDERFORMAT", T::STRING, 10, 0, 0},
      {7142, "SUBCONTRACTFORMFORMAT", T::STRING, 10, 0, 0},
      {7153, "IndustryDescription", T::STRING, 30, 0, 0},
      {7183, "SIC", T::STRING, 4, 0, 0},
      {7187, "NAICS", T::STRING, 6, 0, 0},
      {7193, "SIGNEDCONTRACTWARNING", T::BYTE, 0, 0, 0},
      {7194, "JOBDEFAULTCERTIFIED", T::BYTE, 0, 0, 0},
      {7195, "DEFAULTAPTAX", T::REAL, 0, 0, 0},
      {7203, "WARNUNPAIDCOMMISSION", T::BYTE, 0, 0, 0},
      {7204, "ARINVOICECOPIES", T::BYTE, 0, 0, 0},
      {7205, "ARInvoiceCopy1Label", T::STRING, 20, 0, 0},
      {7225, "ARInvoiceCopy2Label", T::STRING, 20, 0, 0},
      {7245, "ARInvoiceCopy3Label", T::STRING, 20, 0, 0},
      {7265, "CHECKFORDUPLICATEVENDORS", T::BYTE, 0, 0, 0},
      {7266, "ARInvEmailSubject", T::STRING, 60, 0, 0},
      {7326, "ARINVEMAILMESSAGE", T::STRING, 200, 0, 0},
      {7526, "ARStatementEmailSubject", T::STRING, 60, 0, 0},
      {7586, "ARSTATEMENTEMAILMESSAGE", T::STRING, 200, 0, 0},
      {7786, "APDETAILDESCRIPTIONDEFAULT", T::BYTE, 0, 0, 0},
      {7787, "LogoFile", T::STRING, 250, 0, 0},
      {8037, "LOGVENDORCHANGES", T::BYTE, 0, 0, 0},
      {8038, "LOGCUSTOMERCHANGES", T::BYTE, 0, 0, 0},
      {8039, "LOGEMPLOYEECHANGES", T::BYTE, 0, 0, 0},
      {8040, "APCHECKDBA", T::BYTE, 0, 0, 0},
      {8041, "AttachmentFolder", T::STRING, 250, 0, 0},
      {8291, "POWARNOVERBUDGET", T::BYTE, 0, 0, 0},
      {8293, "CHARGECOSTSTOCHANGEORDERS", T::BYTE, 0, 0, 0},
      {8294, "SUMMARIZETMPOSTING", T::BYTE, 0, 0, 0},
      {8295, "DISALLOWJOBSAVEONMISSINGMANAGER", T::BYTE, 0, 0, 0},
      {8297, "PWCRNumber", T::STRING, 10, 0, 0},
      {8307, "WCPolicyNumber", T::STRING, 40, 0, 0},
      {8347, "LICENSETYPE", T::STRING, 5, 0, 0},
      {8352, "LicenseNumber", T::STRING, 56, 0, 0},
      {8408, "ARDISPLAYTAXABLEFLAG", T::BYTE, 0, 0, 0},
      {8435, "VENDORIDAUTOINC", T::BYTE, 0, 0, 0},
      {8436, "CUSTOMERIDAUTOINC", T::BYTE, 0, 0, 0},
      {8698, "SeparatePostingReports", T::BYTE, 0, 0, 0},
  };
  const rt::FileDecl* f = kesdata::findFile("SYSTEMS");
  ASSERT_NE(f, nullptr);
  // Each property is compared by itself, because a right position does not prove a right type:
  // READYTOPAY at 1283 is a BYTE and APPOSTINGORDER at 1284 a STRING of width 1, and both take a
  // single byte. Exchanging the two types would leave all offsets as they are.
  for (const Row& r : rows) {
    const rt::FieldInfo* fi = f->layout.find(r.field);
    ASSERT_NE(fi, nullptr) << r.field;
    // packedOffset walks the record from its start for each row. The first position to fail is
    // therefore the next row behind a changed size, and the rows after it are off by the same
    // amount unless a second change follows.
    EXPECT_EQ(packedOffset("SYSTEMS", r.field), r.position) << r.field;
    EXPECT_EQ(fi->type, r.type) << r.field;
    EXPECT_EQ(fi->width, r.width) << r.field;
    EXPECT_EQ(fi->places, r.places) << r.field;
    EXPECT_EQ(fi->dims, r.dims) << r.field;
  }
}

}  // namespace
