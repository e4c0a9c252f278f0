// The data library's globals as a run's script sets them by name: every global, found from the globals'
// own declarations with its type, is given the values its type holds at both ends (kept exactly) and the
// values it cannot hold (one past either end, a fraction for a whole number, text for a number other than a
// whole number's, a number for a text, a text one character too long, null). A value it cannot hold is refused before the run
// starts, exit 2, with a message that names the global and the values it takes; the global keeps what it
// held and the procedure never runs. USERID is the run's user, never a script's global.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kesdata/globals.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/exports/run.h"
#include "platform/runtime/window/hooks.h"
#include "tests/support/temp_dir.h"

namespace {

using json = nlohmann::json;

constexpr const char* kProbeExport = "TEST:GLOBALS";

struct Probe {
  std::string what;       // the case, for the failure's message
  json value;             // what the script gives
  bool taken = false;     // the global holds it afterwards
  std::string kept;       // the global's text (clipped) when taken
  std::vector<std::string> said;  // on standard error when refused, beside the global's name
};

std::string repeated(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

// What a whole number of [low, high] is given.
std::vector<Probe> wholeNumberProbes(long long low, long long high, bool isSwitch) {
  const std::string range = "from " + std::to_string(low) + " to " + std::to_string(high);
  std::vector<Probe> probes{
      {"its highest value", json(high), true, std::to_string(high), {}},
      {"its lowest value", json(low), true, std::to_string(low), {}},
      {"one past its highest value", json(high + 1), false, "", {range}},
      {"one below its lowest value", json(low - 1), false, "", {range}},
      {"a fraction", json(1.5), false, "", {range}},
      // A whole number written as text, as scripts kept by users write them, is that number; any other text is
      // no number.
      {"its highest value written as text", json(std::to_string(high)), true, std::to_string(high), {}},
      {"its lowest value written as text", json(std::to_string(low)), true, std::to_string(low), {}},
      {"one past its highest value written as text", json(std::to_string(high + 1)), false, "", {range}},
      {"a fraction written as text", json("1.5"), false, "", {range}},
      {"a whole number with a point written as text", json("1.0"), false, "", {range}},
      {"a whole number with a blank before it", json(" 1"), false, "", {range}},
      {"a whole number with a sign before it", json("+1"), false, "", {range}},
      {"a whole number in exponent notation", json("1e2"), false, "", {range}},
      {"letters", json("four"), false, "", {range}},
      {"blank text", json(""), false, "", {range}},
      {"a number past every whole number type", json(1e30), false, "", {range}},
      {"null", json(nullptr), false, "", {range}},
  };
  // A switch (a BYTE) takes true and false as 1 and 0; a count or an ID does not.
  if (isSwitch) probes.push_back({"true", json(true), true, "1", {}});
  else probes.push_back({"true", json(true), false, "", {range}});
  return probes;
}

std::vector<Probe> probesFor(const rt::FieldRef& g, std::string& missing) {
  switch (g.type()) {
    case rt::TypeCode::BYTE: return wholeNumberProbes(0, std::numeric_limits<rt::Byte>::max(), true);
    case rt::TypeCode::SHORT:
      return wholeNumberProbes(std::numeric_limits<rt::Short>::min(), std::numeric_limits<rt::Short>::max(), false);
    case rt::TypeCode::USHORT: return wholeNumberProbes(0, std::numeric_limits<rt::UShort>::max(), false);
    case rt::TypeCode::LONG:
      return wholeNumberProbes(std::numeric_limits<rt::Long>::min(), std::numeric_limits<rt::Long>::max(), false);
    case rt::TypeCode::ULONG: return wholeNumberProbes(0, std::numeric_limits<rt::ULong>::max(), false);
    case rt::TypeCode::DECIMAL: {
      // DECIMAL(d,p): d - p nines, a point and p nines at most.
      const std::string high = repeated("9", g.width() - g.places()) + (g.places() ? "." + repeated("9", g.places()) : "");
      const std::string tooManyPlaces = g.places() ? "0." + repeated("0", g.places()) + "1" : "0.5";
      const std::string range = "from -" + high + " to " + high;
      return {
          {"its highest value", json::parse(high), true, high, {}},
          {"its lowest value", json::parse("-" + high), true, "-" + high, {}},
          {"one past its highest value", json::parse("1" + repeated("0", g.width() - g.places())), false, "", {range}},
          {"one place too many", json::parse(tooManyPlaces), false, "", {range, "decimal places"}},
          {"a whole number written as text", json("1"), true, g.places() ? "1." + repeated("0", g.places()) : "1", {}},
          {"a fraction written as text", json(tooManyPlaces), false, "", {range}},
          {"true", json(true), false, "", {range}},
          {"null", json(nullptr), false, "", {range}},
      };
    }
    case rt::TypeCode::REAL:
      return {
          {"a fraction", json(0.125), true, "0.125", {}},
          {"a negative number", json(-42.5), true, "-42.5", {}},
          {"a number past its fifteen digits", json(1e16), false, "", {"from -999999999999999 to 999999999999999"}},
          {"a whole number written as text", json("-42"), true, "-42", {}},
          {"a fraction written as text", json("0.5"), false, "", {"from -999999999999999 to 999999999999999"}},
          {"null", json(nullptr), false, "", {"from -999999999999999 to 999999999999999"}},
      };
    case rt::TypeCode::STRING:
    case rt::TypeCode::CSTRING: {
      const std::string most = "at most " + std::to_string(g.width()) + " character" + (g.width() == 1 ? "" : "s");
      // Characters, not bytes: "é" is two bytes of UTF-8 and one character.
      const std::string full = repeated("é", g.width());
      return {
          {"its width of characters", json(full), true, full, {}},
          {"its width with blanks after it", json("K" + repeated(" ", g.width() + 3)), true, "K", {}},
          {"one character past its width", json(full + "x"), false, "", {most}},
          {"a number", json(5), false, "", {most}},
          {"true", json(true), false, "", {most}},
          {"null", json(nullptr), false, "", {most}},
      };
    }
    default: missing = "no probes for the type of this global"; return {};
  }
}

// A value the global holds before the run, that no probe gives it.
std::string earlierValue(const rt::FieldRef& g) { return g.isText() ? "o" : "7"; }

class ScriptGlobals : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::registerExport(kProbeExport, [this] { ++procedureRuns; });
    rt::setGlobalLookup([](std::string_view name) { return kesdata::findGlobal(name); }, [] {
      std::vector<std::string> names;
      for (std::string_view n : kesdata::globalNames()) names.emplace_back(n);
      return names;
    });
  }
  void TearDown() override {
    rt::setGlobalLookup({});
    rt::unregisterExport(kProbeExport);
    kesdata::clearGlobals();
  }

  int run(const json& globals, const std::string& user = {}) {
    out.str("");
    err.str("");
    rt::RunOptions o;
    o.exportName = kProbeExport;
    o.dataDir = dir.path();
    o.user = user;
    o.scriptText = json{{"globals", globals}, {"steps", json::array()}}.dump();
    o.out = &out;
    o.err = &err;
    return rt::runExport(o);
  }

  support::TempDir dir{"script-globals"};
  std::ostringstream out, err;
  int procedureRuns = 0;
};

TEST_F(ScriptGlobals, EveryGlobalTakesWhatItsTypeHoldsAndRefusesTheRest) {
  const std::vector<std::string_view> names = kesdata::globalNames();
  ASSERT_GT(names.size(), 50u) << "the data library declares almost no globals";
  int probed = 0;
  for (std::string_view n : names) {
    const std::string name(n);
    rt::FieldRef g = kesdata::findGlobal(name);
    ASSERT_TRUE(g.valid()) << name;
    std::string missing;
    const std::vector<Probe> probes = probesFor(g, missing);
    ASSERT_TRUE(missing.empty()) << name << ": " << missing;
    const bool isUser = rt::equalNoCase(name, "USERID");
    for (const Probe& p : probes) {
      SCOPED_TRACE(name + " given " + p.what + " (" + p.value.dump() + ")");
      g.setText(earlierValue(g));
      const std::string before = g.text();
      procedureRuns = 0;
      const int rc = run(json{{name, p.value}});
      ++probed;
      if (p.taken && !isUser) {
        EXPECT_EQ(rc, 0) << err.str() << out.str();
        EXPECT_EQ(rt::clipView(g.text()), p.kept);
        EXPECT_EQ(procedureRuns, 1);
        continue;
      }
      EXPECT_EQ(rc, 2) << err.str() << out.str();
      EXPECT_NE(err.str().find("the global " + name), std::string::npos) << err.str();
      // USERID is not a script's to set whatever its value: the refusal points at the run's "user".
      const std::vector<std::string> said = isUser ? std::vector<std::string>{"\"user\""} : p.said;
      for (const std::string& s : said) EXPECT_NE(err.str().find(s), std::string::npos) << s << "\n" << err.str();
      EXPECT_EQ(g.text(), before) << "a refused value changed the global";
      EXPECT_EQ(procedureRuns, 0);
    }
  }
  EXPECT_GT(probed, 300);
}

// One value refused among several: none of the script's globals is set, and the run never starts.
TEST_F(ScriptGlobals, ARefusedValueSetsNoneOfTheOthers) {
  kesdata::REPORTFILTER = "Trial Balance";
  kesdata::GLOBALREPORTLIMIT = 3;
  EXPECT_EQ(run(json{{"REPORTFILTER", "Job Listing"}, {"GLOBALREPORTLIMIT", 4294967337LL}}), 2) << err.str();
  EXPECT_NE(err.str().find("GLOBALREPORTLIMIT"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("4294967337"), std::string::npos) << err.str();
  EXPECT_EQ(kesdata::REPORTFILTER.clip(), "Trial Balance");
  EXPECT_EQ(kesdata::GLOBALREPORTLIMIT, 3u);
  EXPECT_EQ(procedureRuns, 0);
}

// The run's user still becomes USERID, by --user or the script's "user"; a script cannot set it by
// another spelling of its name either.
TEST_F(ScriptGlobals, TheUserIsTheRunsNotTheGlobals) {
  EXPECT_EQ(run(json::object(), "ADM"), 0) << err.str();
  EXPECT_EQ(kesdata::USERID.clip(), "ADM");
  EXPECT_EQ(run(json{{"userid", "PAY"}}, "ADM"), 2) << err.str();
  EXPECT_NE(err.str().find("\"user\""), std::string::npos) << err.str();
  EXPECT_EQ(kesdata::USERID.clip(), "ADM");
}

}  // namespace
