// For tests that must find their subjects themselves: the data files whose records this thread reads
// while a FilesRead is in force ("which windows read an employee?"). Every read of a record passes through
// the row conversion of schema.cpp, which notes the file here; with no FilesRead in force the note is one
// test of a thread-local pointer.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/store/filedecl.h"

namespace rt {

class FilesRead {
 public:
  // Notes the files read on this thread from now until this object ends; one in force before it is paused
  // meanwhile (it does not see these reads) and in force again afterwards.
  FilesRead();
  ~FilesRead();
  FilesRead(const FilesRead&) = delete;
  FilesRead& operator=(const FilesRead&) = delete;

  // Whether a record of the file (by its label, any case) was read.
  bool has(std::string_view label) const;
  // The labels of the files read, in the order of their first read.
  std::vector<std::string> labels() const;

  // Called by the row conversion for each record read on this thread (through noteFileRead).
  static void note(const FileDecl& file);

 private:
  std::vector<const FileDecl*> files_;
  FilesRead* outer_;
};

namespace detail {
extern constinit thread_local FilesRead* filesReadInForce;
}  // namespace detail

// The row conversion's note of a record read: nothing but this test while no FilesRead is in force.
inline void noteFileRead(const FileDecl& file) {
  if (detail::filesReadInForce) FilesRead::note(file);
}

}  // namespace rt
