// The moments a thread waits for its user: a window waiting for its next event, a dialog for its answer.
// What a layer holds only while the thread works is let go before each of them: the data store's read of
// the data set above all, so that what the user does next reads what other stations wrote while the user
// thought, and a station that sits on a window holds back no other station's work. The windows run the
// hooks at every wait; the layers that hold such things (above the windows) add them.
//
// And the moment a window procedure ends on an error that none of its commands caught (rt::windowFailed,
// in the procedure's last catch, before its message): the work the error broke off is let go, before the
// message waits for the user: the data store rolls back the write transaction the error left open, so that
// nothing of it is kept, or committed later by a write that finds it open, and no other station's write
// waits for the message.
#pragma once

namespace rt {

using UserWaitHook = void (*)();

// Adds a hook, run on the waiting thread before each wait, in the order added; a hook added before is not
// added again. Meant for a layer's start: a few hooks in all (std::length_error past eight).
void addUserWaitHook(UserWaitHook hook);

// Runs the hooks on the calling thread. Called by every place where a thread waits for its user.
void beforeUserWait();

// The same for the work an error broke off: a hook run on the thread whose window ends on the error.
void addBrokenOffHook(UserWaitHook hook);
void workBrokenOff();

}  // namespace rt
