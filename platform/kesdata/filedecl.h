// Data-file declarations: one per data file of the company data set, as data. The field list is an
// X-macro (see platform/runtime/core/record.h); keys are rows of (name, components, flags).
//
//   // in crheader.h, inside namespace kesdata:
//   #define CRHEADER_FIELDS(X) X(ULONG, ReportID, 0, 0, 0) X(STRING, ReportType, 30, 0, 0) ...
//   KESDATA_FILE_H(CRHEADER, CRH, CRHEADER_FIELDS)
//   // in crheader.cpp, inside namespace kesdata:
//   KESDATA_FILE_CPP(CRHEADER, CRH, "CRHeader.tps", CRHEADER_FIELDS, "ReportID",
//                    {"KeyReportID", "ReportID", kUnique | kPrimary},
//                    {"KeyReportTitle", "ReportTitle", kDup | kNoCase})
//
// This declares the record type CRHEADER_Record, this thread's record buffer `kesdata::CRH` (so that a
// field reads CRH.ReportID) and the declaration CRHEADER_DECL.
#pragma once
#include <string_view>
#include <vector>

#include "platform/runtime/core/record.h"

namespace kesdata {

enum KeyFlags : unsigned {
  kDup = 0,        // duplicates allowed
  kUnique = 1,     // no two records with equal key values
  kNoCase = 2,     // string components compare case-insensitively
  kPrimary = 4,    // the file's primary key (also unique)
  kOptional = 8,   // records whose key fields are all blank or zero are left out of the key
};

struct KeyDecl {
  std::string_view name;        // "KeyReportID" (without the prefix)
  std::string_view components;  // "ReportType,-ModifyDate": field names in order, '-' = descending
  unsigned flags;
};

struct FileDecl {
  std::string_view label;      // "CRHEADER"
  std::string_view prefix;     // "CRH"
  std::string_view fileName;   // "CRHeader.tps": the name used in messages ("... Inserting CRHeader")
  const rt::RecordLayout& layout;
  std::string_view autoNumber;  // the auto-numbered field, empty when none
  std::vector<KeyDecl> keys;
  void* (*buffer)();            // this thread's record buffer
};

// Every data file of the company data set, in declaration order (platform/kesdata/files/catalog.cpp).
const std::vector<const FileDecl*>& allFiles();
// Case-insensitive lookup by label ("CRHEADER") or prefix ("CRH"); nullptr when absent.
const FileDecl* findFile(std::string_view labelOrPrefix);

}  // namespace kesdata

// The fifteen user-defined fields of a master record (UD1 .. UD15, captioned by the USERDEF row of its kind).
#define KESDATA_USER_DEFINED_FIELDS(X) \
  X(STRING, UD1, 40, 0, 0) \
  X(STRING, UD2, 40, 0, 0) \
  X(STRING, UD3, 40, 0, 0) \
  X(STRING, UD4, 40, 0, 0) \
  X(STRING, UD5, 40, 0, 0) \
  X(STRING, UD6, 40, 0, 0) \
  X(STRING, UD7, 40, 0, 0) \
  X(STRING, UD8, 40, 0, 0) \
  X(STRING, UD9, 40, 0, 0) \
  X(STRING, UD10, 40, 0, 0) \
  X(STRING, UD11, 40, 0, 0) \
  X(STRING, UD12, 40, 0, 0) \
  X(STRING, UD13, 40, 0, 0) \
  X(STRING, UD14, 40, 0, 0) \
  X(STRING, UD15, 40, 0, 0)

#define KESDATA_FILE_H(LABEL, PRE, FIELDS)  \
  RT_RECORD(LABEL##_Record, FIELDS);        \
  extern thread_local LABEL##_Record PRE;   \
  extern const ::kesdata::FileDecl LABEL##_DECL;

#define KESDATA_FILE_CPP(LABEL, PRE, FILENAME, FIELDS, AUTONUM, ...)                             \
  RT_RECORD_LAYOUT(LABEL##_Record, FIELDS)                                                       \
  thread_local LABEL##_Record PRE;                                                               \
  const ::kesdata::FileDecl LABEL##_DECL{#LABEL, #PRE, FILENAME, LABEL##_Record::layout(), AUTONUM, \
                                         {__VA_ARGS__}, []() -> void* { return &PRE; }};
