// The table of the drill-down: per report type, the main file and key, how the key's values come from
// the row's DQRecordID, the records read beside it, the request and the module procedure to call.
#pragma once
#include <span>
#include <string_view>
#include <vector>

namespace kesm2 {

// How one key field takes its value from DQRecordID.
enum class KeyValue {
  Text,                 // the whole text, cut to the field
  Number,               // the whole text as a whole number
  NumberBeforeBlank,    // the characters up to the first blank
  NumberBetweenBlanks,  // the characters between the first and the second blank
  TextAfterBlank,       // `length` characters after the first blank
  TextAfterSecondBlank, // `length` characters after the second blank
  EarningsYear,         // the view's CRH:EarningsYear
};

struct KeyPart {
  const char* field;
  KeyValue value;
  int length = 0;
};

struct RecordRead {
  const char* file;  // the data file's label
  const char* key;   // the key's name
  std::vector<KeyPart> parts;
};

struct DrillDownEntry {
  std::vector<std::string_view> reportTypes;
  RecordRead record;
  std::vector<RecordRead> alsoRead;  // read without testing the result
  int request;                       // GLOBALREQUEST: 2 change, 6 view
  const char* procedure;             // exported name without "@F"
  const char* library;
  bool fiscalPeriod = false;         // hands over the filter's fiscal period (Trial Balance)
  bool fromColvane = false;          // REPORTFILTER = "From Colvane" before the read
};

std::span<const DrillDownEntry> drillDownTable();
// The entry of a report type, matched exactly (trailing blanks aside); null when it has none.
const DrillDownEntry* drillDownEntry(std::string_view reportType);

}  // namespace kesm2
