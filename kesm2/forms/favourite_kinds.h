// What a favourite (a MEMLIMIT row) points to, by its kind (ML:LimitFile): the seven limits files with the
// fields this library reads in them, and the limits window that reopens each saved report.
#pragma once
#include <span>
#include <string_view>

#include "platform/runtime/store/filedecl.h"

namespace kesm2 {

inline constexpr std::string_view kCustomKind = "Custom";
inline constexpr std::string_view kQuillmereKind = "Quillmere";

struct LimitsKind {
  std::string_view kind;        // ML:LimitFile ("APLimits")
  const rt::FileDecl& file;     // its limits file; LimitID, ReportTitle, Date and Flag are declared in each
  std::string_view insertName;  // the file as the insert failure names it (" Inserting JCCimits")
};

// The seven limits kinds; nullptr for another kind. Kinds compare exactly, trailing blanks ignored.
std::span<const LimitsKind> limitsKinds();
const LimitsKind* findLimitsKind(std::string_view kind);

struct ReopenEntry {
  std::string_view kind;        // ML:LimitFile
  std::string_view report;      // ML:Report, as stored (cut at 30 characters)
  std::string_view exportName;  // the limits window ("BROWSEAPVENDORLISTLIMITS@F")
};
// The 60 limits windows by kind and report name.
std::span<const ReopenEntry> reopenTable();
// The limits window of a kind and report name; nullptr when none.
const ReopenEntry* findReopenEntry(std::string_view kind, std::string_view report);

}  // namespace kesm2
