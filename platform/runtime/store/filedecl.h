// Data-file declarations: one per data file, as data. The field list is an X-macro (see
// platform/runtime/core/record.h); the key list is one too, rows of (name, components, flags).
//
//   // in crheader.h:
//   #define CRHEADER_FIELDS(X) X(ULONG, ReportID, 0, 0, 0) X(STRING, ReportTitle, 40, 0, 0) ...
//   #define CRHEADER_KEYS(K) K(KeyReportID, "ReportID", kUnique | kPrimary) K(KeyReportTitle, "ReportTitle", kDup | kNoCase)
//   RT_DATA_FILE_H(CRHEADER, CRH, CRHEADER_FIELDS, CRHEADER_KEYS)
//   // in crheader.cpp:
//   RT_DATA_FILE_CPP(CRHEADER, CRH, "CRHeader.tps", CRHEADER_FIELDS, CRHEADER_KEYS, "ReportID")
//
// This declares the record type CRHEADER_Record, this thread's record buffer `CRH` (so that a field reads
// CRH.ReportID), the declaration CRHEADER_DECL and one constant per key, CRH_Key::KeyReportID (the
// system's CRH:KeyReportID): code names keys by these constants, so that a misspelt key does not compile.
//
// A key's components ("ReportType,-ModifyDate": field names in order, '-' descending) are resolved against
// the layout once, when the declaration is made, into KeyComponents; every reader of keys (the store's
// indexes and reading, browses, relations) uses those. A declaration whose key names an unknown field, an
// array or nothing throws std::invalid_argument as it is made: the program stops at start-up, naming it.
#pragma once
#include <string_view>
#include <vector>

#include "platform/runtime/core/record.h"

namespace rt {

enum KeyFlags : unsigned {
  kDup = 0,        // duplicates allowed
  kUnique = 1,     // no two records with equal key values
  kNoCase = 2,     // string components compare case-insensitively
  kPrimary = 4,    // the file's primary key (also unique)
  kOptional = 8,   // records whose key fields are all blank or zero are left out of the key
};

struct KeyComponent {
  int field;        // index into the layout's fields()
  bool descending;  // declared with '-'
  bool noCase;      // a text field of a kNoCase key: compared without regard to case
};

struct KeyDecl {
  KeyDecl(std::string_view keyName, std::string_view declared, unsigned keyFlags)
      : name(keyName), componentList(declared), flags(keyFlags) {}

  std::string_view name;           // "KeyReportID" (without the prefix)
  std::string_view componentList;  // as declared: "ReportType,-ModifyDate"
  unsigned flags;
  std::vector<KeyComponent> components;  // resolved by the FileDecl that holds the key

  bool unique() const { return (flags & (kUnique | kPrimary)) != 0; }
  bool optional() const { return (flags & kOptional) != 0; }
  // The position of a layout field among the components; -1 when the key does not use it.
  int componentOf(int field) const;
};

struct FileDecl;

// A key of a declared file: the file and the key's position in its declaration.
struct Key {
  const FileDecl* file = nullptr;
  int index = -1;

  bool valid() const { return file != nullptr && index >= 0; }
  const KeyDecl& decl() const;  // throws std::invalid_argument for an invalid key
  friend constexpr bool operator==(const Key&, const Key&) = default;
};

struct FileDecl {
  FileDecl(std::string_view fileLabel, std::string_view filePrefix, std::string_view declaredName,
           const RecordLayout& recordLayout, std::string_view autoNumbered, std::vector<KeyDecl> fileKeys,
           void* (*threadBuffer)());

  std::string_view label;       // "CRHEADER"
  std::string_view prefix;      // "CRH"
  std::string_view fileName;    // "CRHeader.tps": the name used in messages ("... Inserting CRHeader")
  const RecordLayout& layout;
  std::string_view autoNumber;  // the auto-numbered field, empty when none
  std::vector<KeyDecl> keys;
  void* (*buffer)();            // this thread's record buffer

  // A field of the layout, and the same field in this thread's buffer.
  const FieldInfo& field(int index) const { return layout.fields()[static_cast<std::size_t>(index)]; }
  FieldRef fieldRef(int index) const { return FieldRef(field(index), buffer()); }
  // The key marked kPrimary; invalid when there is none.
  Key primaryKey() const;
};

// A declaration whose file name ends in ".txt" is a line file (a text file of lines), not a table.
bool isLineFile(const FileDecl& decl);

// A key of a file by its name ("KeyReportID", case-insensitive; the prefix "CRH:" may be given), for names
// that come as data (scripts, settings). Throws std::invalid_argument when the file has no such key.
Key keyOf(const FileDecl& file, std::string_view name);

}  // namespace rt

#define RT_DATA_FILE_H(LABEL, PRE, FIELDS, KEYS) \
  RT_RECORD(LABEL##_Record, FIELDS);             \
  extern thread_local LABEL##_Record PRE;        \
  extern const ::rt::FileDecl LABEL##_DECL;      \
  struct PRE##_Key {                             \
    static constexpr const ::rt::FileDecl* file_ = &LABEL##_DECL; \
    enum Index_ : int { KEYS(RT_KEY_INDEX_) };   \
    KEYS(RT_KEY_CONSTANT_)                       \
  };

#define RT_KEY_INDEX_(name, components, flags) name##_,
#define RT_KEY_CONSTANT_(name, components, flags) static constexpr ::rt::Key name{file_, name##_};
// The flags of a key row are written without a namespace (kUnique | kPrimary): they are read where rt's
// names are in scope.
#define RT_KEY_DECL_(name, components, flags) ::rt::KeyDecl{#name, components, flags},

#define RT_DATA_FILE_CPP(LABEL, PRE, FILENAME, FIELDS, KEYS, AUTONUM)                                   \
  RT_RECORD_LAYOUT(LABEL##_Record, FIELDS)                                                            \
  thread_local LABEL##_Record PRE;                                                                    \
  const ::rt::FileDecl LABEL##_DECL{#LABEL, #PRE, FILENAME, LABEL##_Record::layout(), AUTONUM,        \
                                    [] {                                                              \
                                      using namespace ::rt;                                           \
                                      return std::vector<::rt::KeyDecl>{KEYS(RT_KEY_DECL_)};          \
                                    }(),                                                              \
                                    []() -> void* { return &PRE; }};
