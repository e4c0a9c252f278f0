// Calls by exported name.
#include "platform/classlib/window/call_export.h"

#include <string>

#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/window/globals.h"
#include "platform/runtime/exports/registry.h"

namespace abc {

// An export that takes a value is handed an empty std::any here.
bool callExport(std::string_view name) { return callExport(name, std::any()); }

bool callExport(std::string_view name, const std::any& value) {
  const rt::ExportInfo* e = rt::findExport(name);
  if (!e) {
    ErrorsInForce().ThrowMessage(MsgNotAvailable, name);
    return false;
  }
  // The value is dropped for an export without `taking`. True says only that the export was found
  // and its call returned.
  if (e->taking) e->taking(value);
  else e->procedure();
  return true;
}

}  // namespace abc
