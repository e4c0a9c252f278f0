// Calling by exported name with a value: an export that takes one gets it (its default when called by name
// alone), one of no argument ignores it, a value of another type is the caller's fault, and an export
// replaced for a test's length comes back still taking its value.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/classlib/window/call_export.h"
#include "platform/runtime/exports/registry.h"
#include "tests/support/replaced_export.h"

namespace {

struct Flags {
  bool first = false;
  bool second = false;
};

std::vector<std::string>& calls() {
  static std::vector<std::string> log;
  return log;
}

void takesFlags(const Flags& f) { calls().push_back(std::string(f.first ? "1" : "0") + (f.second ? "1" : "0")); }

class CallExport : public ::testing::Test {
 protected:
  CallExport() {
    calls().clear();
    rt::registerExport(rt::exportTaking<Flags>("TESTTAKING@F", takesFlags));
    rt::registerExport("TESTPLAIN@F", [] { calls().push_back("plain"); });
  }
  ~CallExport() override {
    rt::unregisterExport("TESTTAKING@F");
    rt::unregisterExport("TESTPLAIN@F");
  }
};

TEST_F(CallExport, TheValueTravelsWithTheCall) {
  EXPECT_TRUE(abc::callExport("TESTTAKING@F", Flags{true, false}));
  EXPECT_TRUE(abc::callExport("testtaking@f", Flags{false, true}));
  EXPECT_TRUE(abc::callExport("TESTTAKING@F"));  // by name alone: the default value
  rt::findExport("TESTTAKING@F")->procedure();   // as the host calls it
  EXPECT_TRUE(abc::callExport("TESTPLAIN@F", Flags{true, true}));  // no argument: the value is ignored
  EXPECT_EQ(calls(), (std::vector<std::string>{"10", "01", "00", "00", "plain"}));
  EXPECT_THROW(abc::callExport("TESTTAKING@F", std::string("10")), std::logic_error);
}

TEST_F(CallExport, AReplacedExportComesBackTakingItsValue) {
  {
    const support::ReplacedExport plain("TESTTAKING@F", [] { calls().push_back("plain stand-in"); });
    abc::callExport("TESTTAKING@F", Flags{true, true});
  }
  {
    const support::ReplacedExport taking(rt::exportTaking<Flags>(
        "TESTTAKING@F", [](const Flags& f) { calls().push_back(f.first ? "stand-in 1" : "stand-in 0"); }));
    abc::callExport("TESTTAKING@F", Flags{true, false});
  }
  abc::callExport("TESTTAKING@F", Flags{true, true});
  EXPECT_EQ(calls(), (std::vector<std::string>{"plain stand-in", "stand-in 1", "11"}));
}

}  // namespace
