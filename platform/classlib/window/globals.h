// The class library's process-wide objects in force (the error object and the settings object), and the
// request and response codes of windows (GLOBALREQUEST / GLOBALRESPONSE).
//
// Both references may be null and are replaced at start-up and by the library's INIT; the window layer
// falls back on a process-wide message-box error object when none is in force, so that no failure goes
// unreported.
#pragma once
#include "platform/runtime/core/record.h"

namespace abc {

class ErrorClass;
class INIClass;

// Requests a caller gives a window in GLOBALREQUEST.
enum Request : int {
  InsertRecord = 1,
  ChangeRecord = 2,
  DeleteRecord = 3,
  SelectRecord = 4,
  ProcessRecord = 5,
  ViewRecord = 6,
};

// Responses a window leaves in GLOBALRESPONSE.
enum Response : int {
  RequestCompleted = 1,
  RequestCancelled = 2,
};

// The request a caller puts here for the next window it runs, and the response that window leaves, per
// thread; whether windows keep their places in the settings object, process-wide. The data library lists
// them among its globals by these names (scripts set them there).
extern thread_local rt::Field<rt::TypeCode::BYTE, 0, 0, 0> GLOBALREQUEST;
extern thread_local rt::Field<rt::TypeCode::BYTE, 0, 0, 0> GLOBALRESPONSE;
extern rt::Field<rt::TypeCode::BYTE, 0, 0, 0> PRESERVEWINDOWLOCATIONS;

ErrorClass* GlobalErrorClass();
void SetGlobalErrorClass(ErrorClass* errors);
INIClass* GlobalINIClass();
void SetGlobalINIClass(INIClass* settings);

// The error object windows report through: the one in force, else the fallback message-box object.
ErrorClass& ErrorsInForce();

}  // namespace abc
