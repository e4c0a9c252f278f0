// PLAYTRAINING: the training videos, recorded.
#include <mutex>

#include "platform/modules/libs/kesmisc.h"

namespace mods {

namespace {
// Keeps a process-wide list of the topics asked for, in call order and with repeats, behind one
// mutex.
std::mutex& topicsMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::string>& topics() {
  static std::vector<std::string> t;
  return t;
}
}  // namespace

std::string PLAYTRAINING(std::string_view topic) {
  std::lock_guard lock(topicsMutex());
  topics().emplace_back(topic);
  return {};
}

std::vector<std::string> trainingTopics() {
  std::lock_guard lock(topicsMutex());
  // The copy is made under the lock, so later calls do not change the caller's list.
  return topics();
}

void clearTrainingTopics() {
  std::lock_guard lock(topicsMutex());
  topics().clear();
}

}  // namespace mods
