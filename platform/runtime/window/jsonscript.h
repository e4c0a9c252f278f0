// A run script in JSON: {"user": "ABC", "globals": {"NAME": value, ...}, "steps": [...]}.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace rt {

struct RunScript {
  std::string user;                  // empty when the script names none
  nlohmann::json globals = nlohmann::json::object();
  std::vector<nlohmann::json> steps;  // checked: every step is a known, well-formed step
};

// Reads a script; throws ScriptFailure with a clear message (naming the step) when it is not valid.
RunScript parseRunScript(std::string_view text);
RunScript loadRunScript(const std::string& path);

}  // namespace rt
