// Work that may be done only once what a write transaction wrote is for good: a file outside the data set
// that a deleted record kept (a document in its archive) is removed once the delete has been committed,
// never before: removed first, a roll-back would leave the record naming a file that is gone.
//
// Contract:
// - afterCommit(work): inside this thread's write transaction `work` is kept, and runs once COMMIT has
//   written the transaction, after the commit and before anything the transaction kept to tell its user
//   (after_transaction.h). A transaction that does not reach the data set drops it unrun: ROLLBACK, a COMMIT
//   that failed (and rolled back), a transaction the data set's closing or a lost connection ended (the
//   next transaction of the thread begins with nothing kept). Outside a transaction the write it follows is
//   on file already, and `work` runs at once.
// - What was kept runs in the order it was kept, each once, with the error COMMIT posted (none) posted
//   again afterwards. Work kept while kept work runs belongs to the transaction it is kept in (run inside
//   one of its own, it runs when that one commits; outside any, at once). A `work` that throws does not
//   keep those after it from running; the first exception is thrown again once all have run (unless the
//   stack is unwinding already: then it is dropped).
#pragma once
#include <functional>

namespace rt {

void afterCommit(std::function<void()> work);

// Called by the store's transactions: as one begins (what a transaction lost with its connection kept is
// dropped), and as one ends, `committed` when its COMMIT reached the data set (what was kept is done now),
// else (ROLLBACK, a COMMIT that failed) what was kept is dropped.
void afterCommitBegin();
void afterCommitEnd(bool committed);

}  // namespace rt
