// The two halves of a favourite form's stored path (ML:ReportPath): the folder the form kit searches and
// the file name it opens. Reopening, running and duplicating a form favourite all split the path this way.
#pragma once
#include <string>
#include <string_view>

namespace kesm2 {

// The folder part (up to and including the last "\" or "/", "" when none) and the file-name part of a path.
std::string FolderPart(std::string_view path);
std::string FileNamePart(std::string_view path);

}  // namespace kesm2
