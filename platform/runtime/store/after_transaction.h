// What a thread has to tell its user while it holds a write transaction (a write refused inside its
// caller's transaction, a failed write of it) waits until the transaction has ended and the write lock is
// let go: while the user reads it, every other station's write goes on, where it would otherwise wait for
// the message box and, past its wait, fail.
//
// Contract:
// - tellOutsideTransaction(tell): outside a write transaction `tell` runs at once. Inside one it is kept and
//   runs once COMMIT or ROLLBACK has ended the transaction, whichever ends it (a COMMIT that failed, and
//   rolled back, too), with the error that statement posted still posted afterwards. What was kept runs in
//   the order it was kept, each once; a `tell` that throws leaves those after it kept.
// - When the thread waits for its user with the transaction still open (a question asked inside it, a
//   window opened from inside it waiting for its next event), what was kept runs first, before the wait:
//   the user is told in the order things happened, and the lock is held for that wait in any case.
// - A transaction ended while an exception unwinds the stack (or by the data set's closing) leaves what
//   was kept for the thread's next wait for its user.
#pragma once
#include <functional>

namespace rt {

void tellOutsideTransaction(std::function<void()> tell);

// Called by COMMIT and ROLLBACK once the transaction has ended.
void transactionEnded();

}  // namespace rt
