// Reading run scripts.
#include "platform/runtime/window/jsonscript.h"

#include <fstream>
#include <sstream>

#include "platform/runtime/core/code_page.h"
#include "platform/runtime/window/steps.h"

namespace rt {

namespace {

// A script's steps are a few levels deep. A deeper one is refused while it is read: printing or checking
// a value walks it recursively, and 100,000 nested arrays would overflow the stack.
constexpr int kMaxScriptDepth = 32;

// The JSON reader's message without its own error tag ("[json.exception.parse_error.101] parse error at
// line 1, column 12: ..." reads "parse error at line 1, column 12: ...").
std::string readerMessage(std::string_view what) {
  if (what.starts_with("[json.exception.")) {
    const std::size_t close = what.find("] ");
    if (close != std::string_view::npos) what.remove_prefix(close + 2);
  }
  return std::string(what);
}

}  // namespace

RunScript parseRunScript(std::string_view bytes) {
  // A script saved in the Windows code page is read as such, as every text coming in.
  const std::string text = textAsUtf8(bytes);
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
      if (depth > kMaxScriptDepth)
        throw ScriptFailure("the script is nested more than " + std::to_string(kMaxScriptDepth) + " levels deep");
      return true;
    });
  } catch (const nlohmann::json::parse_error& e) {
    throw ScriptFailure("the script is not valid JSON: " + readerMessage(e.what()));
  } catch (const nlohmann::json::out_of_range& e) {
    // A number written past what a number can hold (1e999): the reader names it between quotes.
    const std::string_view what = e.what();
    const std::size_t open = what.find('\''), close = what.rfind('\'');
    const std::string number = open < close ? std::string(what.substr(open + 1, close - open - 1)) : std::string("in it");
    throw ScriptFailure("the script holds the number " + number + ", which is past every number a script can give");
  }
  if (!j.is_object()) throw ScriptFailure("the script must be a JSON object with \"steps\"");
  for (const auto& [key, value] : j.items())
    if (key != "user" && key != "globals" && key != "steps") throw ScriptFailure("the script has an unknown key \"" + key + "\"");
  RunScript s;
  if (j.contains("user")) {
    if (!j["user"].is_string()) throw ScriptFailure("the script's \"user\" must be text");
    s.user = j["user"].get<std::string>();
  }
  if (j.contains("globals")) {
    if (!j["globals"].is_object()) throw ScriptFailure("the script's \"globals\" must be an object");
    for (const auto& [name, value] : j["globals"].items())
      if (value.is_object() || value.is_array()) throw ScriptFailure("global " + name + " must be text, a number or true/false");
    s.globals = j["globals"];
  }
  if (!j.contains("steps") || !j["steps"].is_array()) throw ScriptFailure("the script has no \"steps\" list");
  std::size_t n = 0;
  for (const auto& step : j["steps"]) {
    ++n;
    std::string why = StepOperator::validate(step);
    if (!why.empty()) throw ScriptFailure(StepOperator::label(n, step) + ": " + why);
    s.steps.push_back(step);
  }
  return s;
}

RunScript loadRunScript(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ScriptFailure("cannot read the script " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return parseRunScript(text.str());
}

}  // namespace rt
