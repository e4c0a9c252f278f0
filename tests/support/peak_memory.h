// How much heap memory a piece of work holds at its peak: counted through the sanitizer allocator's
// hooks (every test build has them), so that a test can show that the memory of a large input stays
// bounded instead of growing with it.
#pragma once
#include <functional>

namespace support {

// The most heap bytes live at once while `work` ran, above those live when it began; -1 when the build
// has no sanitizer allocator to count with (the caller then skips).
long long peakHeapDuring(const std::function<void()>& work);

}  // namespace support
