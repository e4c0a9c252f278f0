// An exported procedure replaced for a test by one of the test's own; the real one is put back at the end.
#pragma once
#include <functional>
#include <string>
#include <utility>

#include "platform/runtime/exports/registry.h"

namespace support {

class ReplacedExport {
 public:
  ReplacedExport(std::string name, std::function<void()> procedure)
      : ReplacedExport(rt::ExportInfo{std::move(name), std::move(procedure), {}, {}}) {}
  // A replacement that takes the value its callers hand it: rt::exportTaking<Argument>(name, procedure).
  explicit ReplacedExport(rt::ExportInfo replacement) : name_(replacement.name) {
    if (const rt::ExportInfo* e = rt::findExport(name_)) saved_ = *e;
    rt::unregisterExport(name_);
    rt::registerExport(std::move(replacement));
  }
  ~ReplacedExport() {
    rt::unregisterExport(name_);
    if (saved_.procedure) rt::registerExport(saved_);
  }
  ReplacedExport(const ReplacedExport&) = delete;
  ReplacedExport& operator=(const ReplacedExport&) = delete;

 private:
  std::string name_;
  rt::ExportInfo saved_;
};

}  // namespace support
