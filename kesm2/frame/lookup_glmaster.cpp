// LookupGLMaster2: a ledger-account lookup that opens no window and answers cancelled.
#include "kesm2/frame/exports.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/globals.h"

namespace kesm2 {

void LookupGLMaster2() {
  abc::ErrorsInForce().ThrowMessage(abc::MsgNotAvailable, "LookupGLMaster2");
  // The runtime would reset the pending key code here; the window runtime keeps none outside its events.
  kesdata::GLOBALRESPONSE = abc::RequestCancelled;
}

}  // namespace kesm2
