// The network component's debug trace and close-down: NetDebugTrace writes one line to the trace sink
// (kept in memory for tests; a program may also send the lines elsewhere), NetCloseCallBackWindow
// closes the component's hidden call-back window (recorded).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/common/kit_log.h"

namespace kits {

void NetDebugTrace(std::string_view text);
void NetCloseCallBackWindow();

// The trace lines written so far, oldest first, and clearing them (tests).
std::vector<std::string> netTraceLines();
void clearNetTrace();
// Where each line also goes (empty = nowhere else).
void setNetTraceSink(std::function<void(const std::string&)> sink);

// "DebugTrace" (text) and "CloseCallBackWindow" calls.
KitLog& netTalkLog();

}  // namespace kits
