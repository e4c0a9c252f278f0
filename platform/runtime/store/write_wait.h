// How long a write outside a transaction (ADD, PUT, DELETE, the auto-number step, CREATE, REMOVE) waits
// for the data set's write lock while another station or thread writes, before it gives up with 32 and
// writes nothing. The writers of this process take the lock in the order they asked for it, so a thread
// writing in a loop holds up each of the others for one of its writes. LOGOUT waits its own seconds.
#pragma once
#include <chrono>

namespace rt {

inline constexpr long long kDefaultWriteWaitMs = 30000;
void setWriteWait(std::chrono::milliseconds bound);
std::chrono::milliseconds writeWait();

}  // namespace rt
