// The company record: the first row of SYSTEMS, read one way wherever it is needed.
#pragma once
#include <string>
#include <string_view>

#include "platform/kesdata/files/systems.h"

namespace kesdata {

struct CompanyRecord {
  enum class Result { Found, Empty, Error };
  Result result = Result::Empty;
  std::string message;  // Error: in the file's own words, "<error> Reading Systems" (or "... Opening ...")

  bool found() const { return result == Result::Found; }
  bool failed() const { return result == Result::Error; }
};

// Reads the company record into SYS, opening SYSTEMS for the call when it is not open. Found: SYS holds
// it. Empty (no row) and Error: SYS is cleared and no error stays posted. An error's message is given, not
// shown, with `operation` as its verb: each caller says what a missing record means for it.
CompanyRecord readCompanyRecord(std::string_view operation = "Reading");

// The same read into `stored`, the calling thread's SYS buffer left as it was: the record as it stands in
// the file beside a buffer that holds unsaved edits.
CompanyRecord readCompanyRecordInto(SYSTEMS_Record& stored, std::string_view operation = "Reading");

}  // namespace kesdata
