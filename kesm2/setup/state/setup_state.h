// The module values that the option windows and the structure utilities hand over to each other (calls
// pass no parameters): the caller sets them before the call and reads them afterwards. One set per
// thread (setup()), so two option windows on two threads never share them; within a thread they live as
// long as the thread, which covers "kept while the library is loaded" for the windows of that thread.
#pragma once
#include <string_view>
#include <vector>

#include "platform/runtime/core/record.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/types.h"

namespace kesm2 {

// The segment digit counts of account numbers as the general-ledger window found them, and their total
// (the old account length the lengthening reads).
struct SegmentDigits {
  rt::Byte Segment1 = 0;
  rt::Byte Segment2 = 0;
  rt::Byte Segment3 = 0;
  rt::Byte Total = 0;
};

// One exception ending of the account lengthening: an account ending in From gets To instead of the
// added digits.
struct ExceptionEnding {
  rt::Str<10> EQFrom;
  rt::Str<10> EQTo;
};

struct SetupState {
  SegmentDigits SavedSegmentDigits;
  rt::Byte DigitsConversionDone = 0;     // 1 once a lengthening has been committed
  rt::Byte SavedJobIdLen = 0;
  rt::Byte SavedCostCodeLen = 0;
  rt::Byte DictionaryCostCodeLen = 0;    // the cost-code length of a newly installed dictionary
  rt::Str<20> AccrualDistributionValue;
  rt::Str<1> OfficeLookupShowJobCost;
  rt::Str<3> LogoFormType;               // the form whose logo the logo dialog sets
  rt::Str<10> AddedDigitsText;           // the digits added to every account
  std::vector<ExceptionEnding> ExceptionQueue;  // ascending by EQFrom

  // The general-ledger window's module values (MOD:...).
  rt::UShort CurrentFormat = 0;          // the statement design being edited
  rt::Byte PreviewChecks = 0;
  rt::Byte PreviewConfirmation = 0;
  rt::Byte PreviewPostingReports = 0;
  rt::Byte SeparatePostingReports = 0;
};

// This thread's hand-over values.
SetupState& setup();

// A hand-over value of this thread by name, for dumps and scripts: the names above, the segment digits as
// "SavedSegmentDigits.Segment1" .. ".Total", the MOD values also with their prefix ("MOD:CurrentFormat");
// case-insensitive. Invalid FieldRef when there is none (ExceptionQueue is a list, not a value).
rt::FieldRef setupValue(std::string_view name);
// Every name setupValue answers, in declaration order.
std::vector<std::string_view> setupValueNames();

}  // namespace kesm2
