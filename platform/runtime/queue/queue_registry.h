// Named queues of the current thread, so that the host and the tests can find and dump a queue by name.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class QueueBase;

// Registers `queue` under `name` (case-insensitive) for this thread, replacing an earlier registration
// of that name. A queue drops its registrations when it is destroyed.
void registerQueue(std::string_view name, QueueBase* queue);
// Removes the registration of `name` on this thread.
void unregisterQueue(std::string_view name);
// The queue registered under `name` on this thread; nullptr when none.
QueueBase* findQueue(std::string_view name);
// The registered names of this thread, sorted.
std::vector<std::string> registeredQueues();
// Drops every registration of `queue` on this thread (called by the queue's destructor).
void forgetQueue(const QueueBase* queue);

}  // namespace rt
