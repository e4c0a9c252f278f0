// The send-to service as this build has it: the call is kept and written to the transcript.
#include "platform/kesdata/send_to.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/runtime/queue/queue.h"
#include "platform/runtime/window/operator.h"

namespace kesdata {
namespace {

std::mutex& callsLock() {
  static std::mutex m;
  return m;
}
std::vector<SendToCall>& calls() {
  static std::vector<SendToCall> c;
  return c;
}

}  // namespace

void SENDTO_WINDOW(SendToWindowParametersType& parameters) {
  const std::size_t rows = parameters.Q ? parameters.Q->records() : 0;
  {
    std::lock_guard lock(callsLock());
    calls().push_back({parameters, rows});
  }
  rt::transcript({{"sendto", parameters.Header}, {"rows", rows}});
}

std::vector<SendToCall> sendToCalls() {
  std::lock_guard lock(callsLock());
  return calls();
}

void clearSendToCalls() {
  std::lock_guard lock(callsLock());
  calls().clear();
}

}  // namespace kesdata
