// The error object and settings object in force, process-wide.
#include "platform/classlib/window/globals.h"

#include <atomic>

#include "platform/classlib/window/windowerrors.h"

namespace abc {

// Holds the request and response codes, one pair per thread, and the process-wide pointers to the
// error and settings objects. The setters store a bare pointer and delete nothing, so the caller
// keeps ownership and must keep the object alive while it is in force.
thread_local rt::Field<rt::TypeCode::BYTE, 0, 0, 0> GLOBALREQUEST{};
thread_local rt::Field<rt::TypeCode::BYTE, 0, 0, 0> GLOBALRESPONSE{};
rt::Field<rt::TypeCode::BYTE, 0, 0, 0> PRESERVEWINDOWLOCATIONS{};

namespace {

std::atomic<ErrorClass*> globalErrors{nullptr};
std::atomic<INIClass*> globalSettings{nullptr};

}  // namespace

ErrorClass* GlobalErrorClass() { return globalErrors.load(); }
void SetGlobalErrorClass(ErrorClass* errors) { globalErrors.store(errors); }
INIClass* GlobalINIClass() { return globalSettings.load(); }
void SetGlobalINIClass(INIClass* settings) { globalSettings.store(settings); }

// The fallback is built on the first call that finds no object in force. The pointer is read
// afresh on each call, so an object set later takes over.
ErrorClass& ErrorsInForce() {
  if (ErrorClass* e = GlobalErrorClass()) return *e;
  static WindowErrorClass fallback;
  return fallback;
}

}  // namespace abc
