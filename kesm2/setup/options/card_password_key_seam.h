// The one step of the card key file's mend that a test replaces: included by the key's own code and by
// its tests, never by a window.
#pragma once
#include <sys/types.h>

namespace kesm2 {

// The call that gives the key file the data folder's group (fchown on the descriptor), the one step of the
// mend a test cannot make fail as a user outside that group would: a test puts in its place one that fails
// so (EPERM), and sees what the real mend then makes of the file. nullptr puts fchown back; the one
// replaced is returned.
using KeyGroupChange = int (*)(int fd, gid_t group);
KeyGroupChange replaceKeyGroupChange(KeyGroupChange change);

}  // namespace kesm2
