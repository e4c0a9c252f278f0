// The recording kits' call log.
#include "platform/kits/common/kit_log.h"

namespace kits {

std::string toString(const KitCall& call) {
  std::string out = call.operation + "(";
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    // The separator precedes each argument but the first: "SetOption" with "1" and "0" gives
    // "SetOption(1, 0)", and a call without arguments gives "Init()".
    if (i) out += ", ";
    out += call.args[i];
  }
  return out + ")";
}

void KitLog::add(std::string operation, std::vector<std::string> args) {
  std::lock_guard lock(mutex_);
  calls_.push_back({std::move(operation), std::move(args)});
}

std::vector<KitCall> KitLog::calls() const {
  std::lock_guard lock(mutex_);
  // The copy is made under the lock, so the caller can walk it while other threads append.
  return calls_;
}

std::vector<std::string> KitLog::operations() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const auto& c : calls_) out.push_back(c.operation);
  return out;
}

void KitLog::clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

}  // namespace kits
