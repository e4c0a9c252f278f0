// The fatal condition of the library: a warning that ends the application (the runtime's HALT) throws it
// instead of ending the process from inside the library, so the host shuts down cleanly and shows the text.
#pragma once
#include <stdexcept>
#include <string>

namespace kesm2 {

// what() is the halt text ("Invalid File!"). The host catches it as any std::exception: it calls
// KESM2:KILL, prints the text and ends with a non-zero exit code.
struct FatalHalt : std::runtime_error {
  explicit FatalHalt(const std::string& text) : std::runtime_error(text), haltText(text) {}
  std::string haltText;
};

}  // namespace kesm2
