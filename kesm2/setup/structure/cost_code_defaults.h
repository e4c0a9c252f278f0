// The company's job-cost defaults as the cost codes and budget lines take them: per cost type the
// default control account, burden percent and $/unit burden of the SYSTEMS record and the fields of
// JCCODE and JCCOST they go into; the department account; and the checks made before anything is written.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/record.h"

namespace kesm2 {

// One cost type's defaults: SYSTEMS fields and the JCCODE fields they fill. The burden fields are blank
// for "B" (burden carries no burden of its own).
struct CostTypeDefault {
  char costType;                    // one of "LMSEGB"
  std::string_view caption;         // "Labor"
  std::string_view openAccount;     // SYS: the default control account of open jobs
  std::string_view controlAccount;  // JCD: the cost code's control account
  std::string_view burdenPercent;   // SYS
  std::string_view codeBurden;      // JCD (REAL)
  std::string_view unitBurden;      // SYS
  std::string_view codeUnitBurden;  // JCD
};

// The cost type of a letter; nullptr for any other.
const CostTypeDefault* costTypeDefault(char costType);
// Its open-jobs account as the job-cost options call it ("Open Jobs Labor Account").
std::string openJobsAccountCaption(const CostTypeDefault& d);
// The cost types in their order.
inline constexpr std::string_view kCostTypeLetters = "LMSEGB";

// What to set in every cost code of the dictionary.
struct CodeDefaults {
  bool accounts = true;
  bool burdenPercents = true;
  bool unitBurdens = true;
};
// The chosen defaults as they go from the calling thread's SYSTEMS buffer into its JCCODE buffer, their
// fields found once: a run sets them into every cost code it reads.
class CodeDefaultsSetter {
 public:
  explicit CodeDefaultsSetter(const CodeDefaults& chosen);
  // Sets them into the cost code in the buffer.
  void set();

 private:
  enum class As { Text, Real, Number };
  struct Copy {
    rt::FieldRef to, from;
    As as;
  };
  std::vector<Copy> copies_;
};
// Sets the chosen defaults of the calling thread's SYSTEMS buffer into its JCCODE buffer.
void setCodeDefaults(const CodeDefaults& chosen);
// The SYSTEMS fields the chosen defaults are taken from (what a write of them takes, for its check of the
// record on file).
std::vector<std::string_view> codeDefaultFields(const CodeDefaults& chosen);

// The refusal when a $/unit burden of the SYSTEMS buffer is too large for the 9 digits of a cost code's
// or budget line's amount, naming the field; nullopt when all fit. Nothing is ever cut or wrapped.
std::optional<std::string> unitBurdenTooLarge();


// Where the department digits go: the segment that holds them (2 or 3) and the segments' digits.
struct DepartmentDigits {
  int segment = 0;
  int segment1 = 0, segment2 = 0, segment3 = 0;
};

// The default account with a job's department digits in the department's segment: in segment 2 the first
// segment of the account, the department cut to the second segment's digits, then the third segment of
// the account; in segment 3 the first two segments of the account and the department cut to the third
// segment's digits (a shorter department leaves the account shorter). A blank account or a blank
// department (a job of no department) gives the account as it is. nullopt when the department segment is
// neither 2 nor 3.
std::optional<std::string> departmentAccount(std::string_view account, std::string_view department,
                                             const DepartmentDigits& digits);

}  // namespace kesm2
