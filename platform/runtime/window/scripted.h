// The scripted operator for tests: the step operator with a C++ way of writing its steps.
//
//   auto op = std::make_shared<rt::ScriptedOperator>();
//   op->press("?INSERT").answer("Delete", 2).set("?TITLE", "North").press("?OK");
//   rt::OperatorScope scope(op);
//   RunProcedure();
//   op->finish();                      // every step was used
//   op->dialogs()[0].request.caption   // what was shown
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/window/steps.h"

namespace rt {

class ScriptedOperator : public StepOperator {
 public:
  using json = nlohmann::json;
  using StepOperator::answer;  // the operator's answer to a dialog stays reachable
  ScriptedOperator& step(json s) {
    add(std::move(s));
    return *this;
  }
  ScriptedOperator& expectWindow(const std::string& title) { return step({{"expect_window", title}}); }
  ScriptedOperator& press(const std::string& eq) { return step({{"press", eq}}); }
  ScriptedOperator& set(const std::string& eq, const json& value) { return step({{"set", eq}, {"value", value}}); }
  ScriptedOperator& check(const std::string& eq, bool on) { return step({{"check", eq}, {"value", on}}); }
  ScriptedOperator& select(const std::string& eq, int row) { return step({{"select", eq}, {"row", row}}); }
  ScriptedOperator& selectText(const std::string& eq, const std::string& text) {
    return step({{"select", eq}, {"text", text}});
  }
  ScriptedOperator& doubleClick(const std::string& eq, int row) { return step({{"double_click", eq}, {"row", row}}); }
  ScriptedOperator& key(const json& key, const std::string& eq = {}) {
    json s{{"key", key}};
    if (!eq.empty()) s["control"] = eq;
    return step(s);
  }
  // A mouse key on a list row (row 0 = the header) and column.
  ScriptedOperator& click(const json& key, const std::string& eq, int row, int column) {
    return step({{"key", key}, {"control", eq}, {"row", row}, {"column", column}});
  }
  ScriptedOperator& drop(const std::string& target, const std::string& from, int row) {
    return step({{"drop", target}, {"from", from}, {"row", row}});
  }
  ScriptedOperator& dropFiles(const std::string& target, const std::vector<std::string>& files) {
    return step({{"drop", target}, {"files", files}});
  }
  ScriptedOperator& timers(int ticks) { return step({{"timers", ticks}}); }
  ScriptedOperator& idle() { return step({{"timers", "idle"}}); }
  ScriptedOperator& close() { return step({{"close", true}}); }
  ScriptedOperator& expand(const std::string& eq, int row) { return step({{"expand", eq}, {"row", row}}); }
  ScriptedOperator& contract(const std::string& eq, int row) { return step({{"contract", eq}, {"row", row}}); }
  // Answers the next message, which must contain `text`, with a button code or label.
  ScriptedOperator& answer(const std::string& text, const json& button) {
    return step({{"answer", {{"text", text}, {"button", button}}}});
  }
  ScriptedOperator& chooseFile(const std::string& path) { return step({{"answer_file", path}}); }
  ScriptedOperator& cancelFile() { return step({{"answer_file", nullptr}}); }
  ScriptedOperator& menu(const json& item) { return step({{"menu", item}}); }
  ScriptedOperator& dismissMenu() { return step({{"menu", nullptr}}); }
  ScriptedOperator& font(const json& f) { return step({{"font", f}}); }
  ScriptedOperator& color(const json& c) { return step({{"color", c}}); }
  ScriptedOperator& date(const json& d) { return step({{"date", d}}); }
  ScriptedOperator& printer(const json& p) { return step({{"printer", p}}); }
  ScriptedOperator& expect(const std::string& eq, json what) {
    what["control"] = eq;
    return step({{"expect", what}});
  }
  ScriptedOperator& dump(const std::string& what, const std::string& name = {}) {
    json s{{"dump", what}};
    if (!name.empty()) s["name"] = name;
    return step(s);
  }
};

}  // namespace rt
