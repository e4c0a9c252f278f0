// The network component's trace lines that the load and unload steps write under the trace rule.
#pragma once
#include <span>
#include <string_view>

namespace kesm2 {

// The four lines of the load step and the three of the unload step, in the order they are written.
std::span<const std::string_view> netTraceLoadLines();
std::span<const std::string_view> netTraceUnloadLines();

// Writes the lines through the component's trace when the command line asks for the trace.
void writeNetTrace(std::span<const std::string_view> lines);

}  // namespace kesm2
