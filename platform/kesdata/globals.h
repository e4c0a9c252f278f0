// The data library's global variables, declared once as data: process-wide ones and per-thread ones
// (GLOBALREQUEST, GLOBALRESPONSE), with their widths; reachable by name for scripts (findGlobal).
// A name with a colon ("GLO:EASYAUTOENTRY") is GLO_EASYAUTOENTRY in C++.
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include <type_traits>

#include "platform/classlib/window/globals.h"
#include "platform/runtime/core/record.h"

// X(scope, "NAME", CppName, kind, width, places): scope is process or thread, or window for the ones the
// window class library keeps (abc::GLOBALREQUEST ...), which are named here as its own.
// GLO:INCREMENT carries a screen position as x + y/1000, so it is a REAL.
// GLOBALREPORTLIMIT carries a view's whole ReportID (a ULONG), so a favourite never opens another view.
#define KESDATA_GLOBALS(X)                                                     \
  X(process, "REPORTFILTER", REPORTFILTER, STRING, 3000, 0)                    \
  X(window, "GLOBALREQUEST", GLOBALREQUEST, BYTE, 0, 0)                        \
  X(window, "GLOBALRESPONSE", GLOBALRESPONSE, BYTE, 0, 0)                      \
  X(process, "GLOBALREPORTLIMIT", GLOBALREPORTLIMIT, ULONG, 0, 0)              \
  X(process, "USERID", USERID, STRING, 3, 0)                                   \
  X(process, "DATAPATH", DATAPATH, STRING, 255, 0)                             \
  X(process, "INIPATH", INIPATH, STRING, 255, 0)                               \
  X(process, "APPDATAFOLDER", APPDATAFOLDER, STRING, 255, 0)                   \
  X(process, "PDFFILENAME", PDFFILENAME, STRING, 250, 0)                       \
  X(process, "JOBFIELD", JOBFIELD, STRING, 20, 0)                              \
  X(process, "ACCOUNTFIELD", ACCOUNTFIELD, STRING, 10, 0)                      \
  X(process, "DECIMALVARIABLE", DECIMALVARIABLE, DECIMAL, 15, 2)               \
  X(process, "GENERIC", GENERIC, BYTE, 0, 0)                                   \
  X(process, "GNAME", GNAME, STRING, 40, 0)                                    \
  X(process, "COMPANYNAME", COMPANYNAME, STRING, 40, 0)                        \
  X(process, "COUNTRY", COUNTRY, STRING, 20, 0)                                \
  X(process, "FULLNAME", FULLNAME, STRING, 40, 0)                              \
  X(window, "PRESERVEWINDOWLOCATIONS", PRESERVEWINDOWLOCATIONS, BYTE, 0, 0)   \
  X(process, "STARTX", STARTX, LONG, 0, 0)                                     \
  X(process, "STARTY", STARTY, LONG, 0, 0)                                     \
  X(process, "HELPNAME", HELPNAME, STRING, 255, 0)                             \
  X(process, "EMAILME", EMAILME, BYTE, 0, 0)                                   \
  X(process, "EXPORTME", EXPORTME, BYTE, 0, 0)                                 \
  X(thread, "MM:TOADDRESS", MM_TOADDRESS, STRING, 255, 0)                      \
  X(thread, "MM:SUBJECT", MM_SUBJECT, STRING, 255, 0)                          \
  X(process, "MM:TONAME", MM_TONAME, STRING, 100, 0)                           \
  X(process, "PREVIEWCHECKS", PREVIEWCHECKS, BYTE, 0, 0)                       \
  X(process, "GLO:EASYAUTOENTRY", GLO_EASYAUTOENTRY, BYTE, 0, 0)               \
  X(process, "GLO:OWNER", GLO_OWNER, STRING, 255, 0)                           \
  X(process, "CURRENTFISCALPERIOD", CURRENTFISCALPERIOD, ULONG, 0, 0)          \
  X(process, "CURRENTFPLABEL", CURRENTFPLABEL, STRING, 5, 0)                   \
  X(process, "MULTIPLESTATEMENTS", MULTIPLESTATEMENTS, BYTE, 0, 0)             \
  X(process, "DEPARTMENTSEGMENT", DEPARTMENTSEGMENT, BYTE, 0, 0)               \
  X(process, "PREVIEWPOSTINGREPORTS", PREVIEWPOSTINGREPORTS, BYTE, 0, 0)       \
  X(process, "PREVIEWCONFIRMATION", PREVIEWCONFIRMATION, BYTE, 0, 0)           \
  X(process, "SEPARATEPOSTINGREPORTS", SEPARATEPOSTINGREPORTS, BYTE, 0, 0)     \
  X(process, "GLO:INCREMENT", GLO_INCREMENT, REAL, 0, 0)                       \
  X(process, "GLO:PROJECTMANAGERTITLE", GLO_PROJECTMANAGERTITLE, STRING, 20, 0) \
  X(process, "GLO:SUPERINTENDENTTITLE", GLO_SUPERINTENDENTTITLE, STRING, 20, 0) \
  X(process, "GLO:VACATIONTITLE", GLO_VACATIONTITLE, STRING, 20, 0)           \
  X(process, "GLO:SICKTITLE", GLO_SICKTITLE, STRING, 20, 0)                   \
  X(process, "TRACKPREMIUM", TRACKPREMIUM, BYTE, 0, 0)                         \
  X(process, "GLO:TEMPPATH", GLO_TEMPPATH, STRING, 255, 0)                     \
  X(process, "GLO:PREVIEWZOOM", GLO_PREVIEWZOOM, BYTE, 0, 0)                   \
  X(process, "GLO:PRINTPREVIEW", GLO_PRINTPREVIEW, BYTE, 0, 0)                 \
  X(process, "GLO:LOGUSERACTIVITY", GLO_LOGUSERACTIVITY, BYTE, 0, 0)           \
  X(process, "TIMERBYTE", TIMERBYTE, BYTE, 0, 0)                               \
  X(process, "GLO:CURRENCY", GLO_CURRENCY, BYTE, 0, 0)                         \
  X(process, "ADVISEPOSTING", ADVISEPOSTING, BYTE, 0, 0)                       \
  X(process, "ADVISEBACKUP", ADVISEBACKUP, BYTE, 0, 0)                         \
  X(process, "ADVISERESTORE", ADVISERESTORE, BYTE, 0, 0)                       \
  X(process, "UDCOSTTYPEL", UDCOSTTYPEL, STRING, 12, 0)                        \
  X(process, "UDCOSTTYPEM", UDCOSTTYPEM, STRING, 12, 0)                        \
  X(process, "UDCOSTTYPES", UDCOSTTYPES, STRING, 12, 0)                        \
  X(process, "UDCOSTTYPEE", UDCOSTTYPEE, STRING, 12, 0)                        \
  X(process, "UDCOSTTYPEG", UDCOSTTYPEG, STRING, 12, 0)                        \
  X(process, "UDCOSTTYPE", UDCOSTTYPE, STRING, 12, 0)                          \
  X(process, "JOBIDLEN", JOBIDLEN, BYTE, 0, 0)                                 \
  X(process, "COSTCODELEN", COSTCODELEN, BYTE, 0, 0)                           \
  X(process, "KEYINMODE", KEYINMODE, BYTE, 0, 0)                               \
  X(process, "GLO:SERIAL", GLO_SERIAL, STRING, 30, 0)                          \
  X(process, "BACKUPTYPE", BACKUPTYPE, BYTE, 0, 0)                             \
  X(process, "CLOUDVERSION", CLOUDVERSION, BYTE, 0, 0)                         \
  X(process, "CSPECIFICCOLOR", CSPECIFICCOLOR, BYTE, 0, 0)                     \
  X(process, "CBOXCOLOR", CBOXCOLOR, LONG, 0, 0)                               \
  X(process, "CTEXTCOLOR", CTEXTCOLOR, LONG, 0, 0)                             \
  X(process, "CTYPEFACE", CTYPEFACE, STRING, 30, 0)                            \
  X(process, "CFONTSIZE", CFONTSIZE, LONG, 0, 0)                               \
  X(process, "CFONTSTYLE", CFONTSTYLE, LONG, 0, 0)                             \
  X(process, "WE::CANTCLOSENOW", WE_CantCloseNow, BYTE, 0, 0)                  \
  X(process, "WE::MUSTCLOSE", WE_MustClose, BYTE, 0, 0)

#define KESDATA_GLOBAL_TYPE_(kind, width, places) ::rt::Field<::rt::TypeCode::kind, width, places, 0>
#define KESDATA_GLOBAL_EXTERN_(scope, text, name, kind, width, places) \
  KESDATA_GLOBAL_EXTERN_##scope(name, kind, width, places)
#define KESDATA_GLOBAL_EXTERN_process(name, kind, width, places) extern KESDATA_GLOBAL_TYPE_(kind, width, places) name;
#define KESDATA_GLOBAL_EXTERN_thread(name, kind, width, places) \
  extern thread_local KESDATA_GLOBAL_TYPE_(kind, width, places) name;
#define KESDATA_GLOBAL_EXTERN_window(name, kind, width, places) \
  using ::abc::name;                                            \
  static_assert(std::is_same_v<decltype(::abc::name), KESDATA_GLOBAL_TYPE_(kind, width, places)>);

namespace kesdata {

KESDATA_GLOBALS(KESDATA_GLOBAL_EXTERN_)

// ACCNUMLEN: the digits of the three segments of an account number, one byte each; by name
// "ACCNUMLEN[1]" .. "ACCNUMLEN[3]".
extern std::array<rt::Byte, 3> ACCNUMLEN;

// A global by its name as the system writes it ("REPORTFILTER", "GLO:EasyAutoEntry"; case-insensitive);
// per-thread globals give this thread's variable. Invalid FieldRef when there is none.
rt::FieldRef findGlobal(std::string_view name);

// Every global's name, in declaration order.
std::vector<std::string_view> globalNames();

// Sets every global of the process (and this thread's) to blanks and zeros.
void clearGlobals();

}  // namespace kesdata
