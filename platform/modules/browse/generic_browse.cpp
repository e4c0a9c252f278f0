// The generic selection browse over a declared data file.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/browse_frame.h"
#include "platform/classlib/window/fieldpicture.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/payroll_rights.h"
#include "platform/kesdata/record_rights.h"
#include "platform/modules/browse/generic.h"

namespace mods {

namespace {

constexpr int kShownFields = 4;
constexpr int kColumnWidth = 80;

constexpr abc::ButtonDescription kGenericBrowseButtons[] = {{abc::ButtonRole::Select, "?Select", "&Select"},
                                                {abc::ButtonRole::Close, "?Close", "&Close"}};

// The browse lists no record that the payroll rights withhold from the user it runs for: an executive
// employee, or a payroll record of one, to a user without the executive right.
class GenericBrowseList : public abc::BrowseClass {
 public:
  GenericBrowseList(abc::WindowManager& window, std::string listEquate, const rt::FileDecl& file)
      : abc::BrowseClass(window, std::move(listEquate), file) {
    if (kesdata::payrollFile(file.label) != nullptr) rights_ = kesdata::currentPayrollRights();
  }
  int ValidateRecord() override {
    const int check = abc::BrowseClass::ValidateRecord();
    if (check != abc::RecordOK) return check;
    return kesdata::withholdsRecord(rights_, File()) ? abc::RecordFiltered : abc::RecordOK;
  }

 private:
  kesdata::PayrollRights rights_{true, true};
};

// The file's primary key, else its first; invalid when it has none.
rt::Key sortKey(const rt::FileDecl& file) {
  rt::Key key = file.primaryKey();
  return key.valid() || file.keys.empty() ? key : rt::Key{&file, 0};
}

}  // namespace

std::string DisplayName(const rt::FileDecl& file) {
  std::string name(file.fileName);
  auto dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name.empty() ? std::string(file.label) : name;
}

void GenericBrowse(const rt::FileDecl& file, std::string_view procedure) {
  // A list of records the user has no right to (a payroll setup table's, a file no right is declared for)
  // is said and not opened.
  if (kesdata::refusesList(file)) {
    kesdata::GLOBALREQUEST = 0;
    kesdata::GLOBALRESPONSE = abc::RequestCancelled;
    return;
  }
  std::deque<std::string> pictures;  // the texts the description points into
  std::vector<abc::BrowseColumn> columns;
  for (const rt::FieldInfo& f : file.layout.fields()) {
    if (f.dims != 0) continue;
    columns.push_back({f.name, f.name, pictures.emplace_back(abc::DefaultPicture(f)), kColumnWidth});
    if (static_cast<int>(columns.size()) == kShownFields) break;
  }
  std::vector<abc::BrowseOrder> orders;
  if (rt::Key key = sortKey(file); key.valid()) orders.push_back({key.decl().name, abc::LocatorKind::Step});
  const abc::BrowseDescription description{
      .name = procedure, .file = &file, .list = "?Browse:1", .columns = columns, .orders = orders,
      .buttons = kGenericBrowseButtons, .headerSort = false, .oddRowColor = -1};

  rt::Window window("Browse the " + DisplayName(file) + " File");
  abc::BuildBrowseControls(window, description);
  abc::WindowManager manager(window, std::string(procedure));
  GenericBrowseList browse(manager, "?Browse:1", file);
  abc::BrowseFrame frame(manager, description, browse);
  manager.AddFile(abc::relate(file));
  manager.Run();
}

}  // namespace mods
