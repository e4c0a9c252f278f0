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
// - A transaction ended while an exception unwinds the stack (a ROLLBACK made by a destructor on the way
//   out) tells what was kept there and then, the lock let go already: the user hears of it before whatever
//   the exception ends in says. A `tell` that throws then cannot throw in turn (the stack is unwinding for
//   another error, which goes on): it and those after it stay kept for the thread's next wait for its user.
// - No step waits for its user with its transaction open: it asks first, or says what it met once the
//   transaction has ended. Should a thread wait so all the same (a question asked inside one, a window
//   opened from inside one), what was kept runs first, before the wait, so that the user is told in the
//   order things happened, and the wait is counted (userWaitsInsideTransactions): the lock is held for that
//   wait, and every other station's write waits for the user.
// - A window procedure that ends on an error none of its commands caught (rt::windowFailed, user_wait.h)
//   with the thread's write transaction still open rolls it back before its message: nothing of the work
//   the error broke off is kept (nor committed later by a write that finds the transaction open), what was
//   kept is told, and the message waits for the user with the lock let go.
// - A transaction ended by the data set's closing leaves what was kept for the thread's next wait.
#pragma once
#include <functional>

namespace rt {

void tellOutsideTransaction(std::function<void()> tell);

// Called when a write transaction has begun (LOGOUT and a write's own transaction), and by COMMIT and
// ROLLBACK once the transaction has ended.
void transactionBegun();
void transactionEnded();

// How many times a thread of this process has waited for its user while it held a write transaction.
unsigned long long userWaitsInsideTransactions();

}  // namespace rt
