// How long a write waits for the data set's write lock while another station or thread writes, before it
// gives up with 32 and writes nothing. Two waits, and which one a write takes:
// - A single write: ADD, PUT, DELETE, the auto-number step, CREATE and REMOVE outside a transaction, and the
//   transaction of one write's own (beginWriteTransaction: a record written with what it must keep beside
//   it, the file managers' checked writes and deletes), waits writeWait(), 30 seconds unless set. The
//   writers of this process take the lock in the order they asked for it, so a thread writing in a loop
//   holds up each of the others for one of its writes.
// - A step that changes several records together (a view saved, deleted, copied or imported, forced
//   defaults, a posting, a lengthening ...) begins its transaction with the suite's logout
//   (beginStepTransaction), which waits kStepLogoutSeconds: a step that cannot begin in that time gives up
//   and says so, rather than keep its user waiting behind another station's long run. No step names a
//   wait of its own.
// LOGOUT itself waits the seconds it is given.
#pragma once
#include <chrono>

namespace rt {

inline constexpr long long kDefaultWriteWaitMs = 30000;
void setWriteWait(std::chrono::milliseconds bound);
std::chrono::milliseconds writeWait();

// The suite's logout wait: the time a step's transaction waits for another station's write lock.
inline constexpr int kStepLogoutSeconds = 5;

}  // namespace rt
