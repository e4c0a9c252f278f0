// This thread's hand-over values and their names.
#include "kesm2/setup/state/setup_state.h"

#include <functional>
#include <utility>

namespace kesm2 {

namespace {

// Pairs a name with a way to reach the value in whichever SetupState is passed in.
struct Named {
  std::string_view name;
  std::function<rt::FieldRef(SetupState&)> ref;
};

// One table serves all threads, so it holds accessors and no references: a stored reference would
// tie every thread to the state of the first.
const std::vector<Named>& named() {
  static const std::vector<Named> table{
      {"SavedSegmentDigits.Segment1", [](SetupState& s) { return rt::ref(s.SavedSegmentDigits.Segment1); }},
      {"SavedSegmentDigits.Segment2", [](SetupState& s) { return rt::ref(s.SavedSegmentDigits.Segment2); }},
      {"SavedSegmentDigits.Segment3", [](SetupState& s) { return rt::ref(s.SavedSegmentDigits.Segment3); }},
      {"SavedSegmentDigits.Total", [](SetupState& s) { return rt::ref(s.SavedSegmentDigits.Total); }},
      {"DigitsConversionDone", [](SetupState& s) { return rt::ref(s.DigitsConversionDone); }},
      {"SavedJobIdLen", [](SetupState& s) { return rt::ref(s.SavedJobIdLen); }},
      {"SavedCostCodeLen", [](SetupState& s) { return rt::ref(s.SavedCostCodeLen); }},
      {"DictionaryCostCodeLen", [](SetupState& s) { return rt::ref(s.DictionaryCostCodeLen); }},
      {"AccrualDistributionValue", [](SetupState& s) { return rt::ref(s.AccrualDistributionValue); }},
      {"OfficeLookupShowJobCost", [](SetupState& s) { return rt::ref(s.OfficeLookupShowJobCost); }},
      {"LogoFormType", [](SetupState& s) { return rt::ref(s.LogoFormType); }},
      {"AddedDigitsText", [](SetupState& s) { return rt::ref(s.AddedDigitsText); }},
      {"MOD:CurrentFormat", [](SetupState& s) { return rt::ref(s.CurrentFormat); }},
      {"MOD:PreviewChecks", [](SetupState& s) { return rt::ref(s.PreviewChecks); }},
      {"MOD:PreviewConfirmation", [](SetupState& s) { return rt::ref(s.PreviewConfirmation); }},
      {"MOD:PreviewPostingReports", [](SetupState& s) { return rt::ref(s.PreviewPostingReports); }},
      {"MOD:SeparatePostingReports", [](SetupState& s) { return rt::ref(s.SeparatePostingReports); }},
  };
  return table;
}

}  // namespace

SetupState& setup() {
  // Made with its defaults at a thread's first use and destroyed when that thread ends; a
  // reference to it must not be kept longer.
  thread_local SetupState state;
  return state;
}

rt::FieldRef setupValue(std::string_view name) {
  for (const Named& n : named()) {
    // "MOD:CurrentFormat" is thus also found as "CurrentFormat". Names without the prefix are
    // compared with themselves twice, which does no harm.
    std::string_view bare = n.name.substr(0, 4) == "MOD:" ? n.name.substr(4) : n.name;
    if (rt::equalNoCase(n.name, name) || rt::equalNoCase(bare, name)) return n.ref(setup());
  }
  // An unknown name gives an invalid reference, which the caller has to check before using it.
  return {};
}

std::vector<std::string_view> setupValueNames() {
  std::vector<std::string_view> names;
  // The names keep their "MOD:" prefix. The views point at string literals, so they stay valid
  // after the call.
  for (const Named& n : named()) names.push_back(n.name);
  return names;
}

}  // namespace kesm2
