// The trace lines of start-up and shut-down.
#include "kesm2/frame/net_trace_lines.h"

#include <array>

#include "kesm2/frame/command_line.h"
#include "platform/kits/nettalk/net_trace.h"

namespace kesm2 {

namespace {

// Holds the trace text in compile-time arrays of views on literals, so the spans handed out stay
// valid for the life of the process. The load and unload steps pass one of them to the writer,
// which asks on each call whether the trace is wanted and then sends the lines one at a time.
constexpr std::string_view kTemplateLine = "[Nettalk Template] NetTalk Template version 8.71";
// The runtime's identification, ending with its version number.
constexpr std::string_view kRuntimeLine = "[Nettalk Template] kesm2 application runtime version 10000";

// The count is part of the type: with 5 here and four lines, the fifth would be an empty view,
// written as a blank line.
constexpr std::array<std::string_view, 4> kLoadLines{
    kTemplateLine,
    kRuntimeLine,
    "[Nettalk Template] NetTalk Object version 8.71",
    "[Nettalk Template] Class library chain: ABC window class library, kesm2 data library",
};

constexpr std::array<std::string_view, 3> kUnloadLines{
    kTemplateLine,
    kRuntimeLine,
    "[Nettalk Template] Closing Down NetTalk (Object) version 8.71",
};

}  // namespace

std::span<const std::string_view> netTraceLoadLines() { return kLoadLines; }
std::span<const std::string_view> netTraceUnloadLines() { return kUnloadLines; }

void writeNetTrace(std::span<const std::string_view> lines) {
  if (!netTraceWanted()) return;
  for (std::string_view line : lines) kits::NetDebugTrace(line);
}

}  // namespace kesm2
