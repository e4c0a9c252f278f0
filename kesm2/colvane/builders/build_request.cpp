// The build request's own check: a build keeps the state of one type.
#include "kesm2/colvane/builders/build_request.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace kesm2 {
namespace {

// A type's name as the source writes it ("kesm2::LineBuild"); the compiler's own name when it cannot be read.
std::string typeName(const std::type_info& type) {
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

void BuildRequest::refuseSecondState(const std::type_info& held, const std::type_info& asked) {
  throw std::logic_error("A build keeps the state of one type: it holds " + typeName(held) + ", and " +
                         typeName(asked) + " was asked for.");
}

}  // namespace kesm2
