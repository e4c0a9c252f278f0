// The files of a drop from outside the program, each as it was dropped. The drop event's text joins them
// with commas, which a file's name may hold; a window that attaches dropped files reads them here.
#pragma once
#include <string>
#include <vector>

namespace rt {

// The files of the last drop of files queued on this thread's windows (empty before any). A drop's files
// are read while its event is handled, before the operator acts again.
const std::vector<std::string>& lastDroppedFiles();

namespace detail {
void setLastDroppedFiles(std::vector<std::string> files);
}

}  // namespace rt
