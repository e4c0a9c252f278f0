// A window procedure's last resort: an error none of its commands caught ends the window, is recorded
// so that the run does not end in success, and is shown in words of the program's own.
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <typeinfo>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/runtime/core/user_wait.h"
#include "platform/runtime/window/operator.h"

namespace rt {

namespace {

// What a window's message says for an error whose own text is a library's.
constexpr const char* kUnexpected = "An unexpected error ended this window.";

bool libraryText(std::string_view text) {
  // The standard library's checks name their own functions ("stoi", "basic_string::substr: __pos ...",
  // "vector::_M_range_check"): a single word, or a text with its scope marks or reserved names.
  return text.find(' ') == std::string_view::npos || text.find("::") != std::string_view::npos ||
         text.find("__") != std::string_view::npos;
}

}  // namespace

bool libraryError(const std::exception& e) {
  return dynamic_cast<const nlohmann::json::exception*>(&e) || dynamic_cast<const std::bad_alloc*>(&e) ||
         dynamic_cast<const std::system_error*>(&e) || dynamic_cast<const std::filesystem::filesystem_error*>(&e) ||
         dynamic_cast<const std::bad_cast*>(&e) || dynamic_cast<const std::bad_variant_access*>(&e) ||
         dynamic_cast<const std::bad_optional_access*>(&e) || dynamic_cast<const std::bad_function_call*>(&e) ||
         libraryText(e.what());
}

std::vector<std::string> Operator::windowFailures() const {
  std::lock_guard lock(failuresMutex_);
  return windowFailures_;
}

void Operator::noteWindowFailure(std::string failure) {
  std::lock_guard lock(failuresMutex_);
  windowFailures_.push_back(std::move(failure));
}

std::string windowFailed(const std::exception& error, const std::string& window) {
  // What the error broke off is let go before anything else, whatever the error.
  workBrokenOff();
  rethrowScriptFailure();
  const std::string shown = libraryError(error) ? kUnexpected : error.what();
  if (Operator* op = currentOperatorOrNull()) op->noteWindowFailure("the window '" + window + "' ended on an error: " + shown);
  transcript({{"window", "failed"}, {"title", window}, {"error", error.what()}});
  return shown;
}

}  // namespace rt
