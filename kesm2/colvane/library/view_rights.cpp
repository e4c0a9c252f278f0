// The view library's tree of report types (from the report-type descriptors) and the rights check.
#include "kesm2/colvane/library/view_rights.h"

#include <algorithm>
#include <vector>

#include "kesm2/colvane/catalogue/report_type.h"

#include "platform/kesdata/user_record.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

constexpr int kNone = -1;

// The groups and their types, gathered once from the report-type descriptors (in tree order).
struct Tree {
  std::vector<std::vector<ReportTypeRight>> types;  // per group
  std::vector<ReportTypeGroup> groups;
  Tree() {
    for (const ReportTypeDescriptor& d : reportTypeDescriptors()) {
      if (!(d.library.flags & kInTree)) continue;
      const std::size_t g = static_cast<std::size_t>(d.group);
      if (types.size() <= g) types.resize(g + 1);
      types[g].push_back({d.name, d.library.rightByte, (d.library.flags & kLeftOutWhenGeneric) != 0});
    }
    for (std::size_t g = 0; g < types.size(); ++g) {
      // A group every type of which the private-label edition leaves out is left out whole.
      const bool notGeneric = std::all_of(types[g].begin(), types[g].end(), [](const ReportTypeRight& t) { return t.notGeneric; });
      groups.push_back({moduleGroupCaption(static_cast<ModuleGroup>(g)), notGeneric, types[g]});
    }
  }
};

const Tree& tree() {
  static const Tree kTree;
  return kTree;
}

// The right byte `rightByte` of the user's USERFILE row; nullopt when the user has no row (or it cannot be
// read).
std::optional<int> userRightByte(std::string_view userId, int rightByte) {
  const kesdata::UserRecord user = kesdata::userRecord(userId);
  if (!user.found()) return std::nullopt;
  return kesdata::userRight(user.row, rightByte);
}

}  // namespace

std::span<const ReportTypeGroup> reportTypeGroups() { return tree().groups; }

bool groupVisible(const ReportTypeGroup& group, bool generic) { return !(generic && group.notGeneric); }

bool typeVisible(const ReportTypeGroup& group, const ReportTypeRight& type, bool generic) {
  return groupVisible(group, generic) && !(generic && type.notGeneric);
}

const ReportTypeRight* findReportType(std::string_view name) {
  name = rt::clipView(name);
  for (const ReportTypeGroup& g : tree().groups)
    for (const ReportTypeRight& t : g.types)
      if (t.name == name) return &t;
  return nullptr;
}

int reportTypeRightByte(std::string_view name) {
  const ReportTypeRight* t = findReportType(name);
  return t ? t->rightByte : kNone;
}

bool userHasReportTypeRight(std::string_view userId, std::string_view reportType) {
  const int byte = reportTypeRightByte(reportType);
  if (byte == kNone) return true;
  std::optional<int> value = userRightByte(rt::clipView(userId), byte);
  return value && *value != 0;
}

bool CheckReportTypeAccess(std::string_view reportType) {
  return userHasReportTypeRight(kesdata::USERID.clipped(), reportType);
}

void ShowInsufficientAccess() {
  rt::beep(rt::sound::Exclamation);
  rt::message(kInsufficientAccessText, kInsufficientAccessCaption, rt::icon::Exclamation);
}

bool ConfirmReportTypeAccess(std::string_view reportType) {
  if (CheckReportTypeAccess(reportType)) return true;
  ShowInsufficientAccess();
  return false;
}

bool ConfirmViewAccess(std::string_view handedType, std::string_view viewType) {
  if (CheckReportTypeAccess(handedType) && CheckReportTypeAccess(viewType)) return true;
  ShowInsufficientAccess();
  return false;
}

}  // namespace kesm2
