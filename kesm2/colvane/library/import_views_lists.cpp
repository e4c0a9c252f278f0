// The modules and report types of the view copy window (from the report-type descriptors) and the rows
// of its lists.
#include "kesm2/colvane/library/import_views_lists.h"

#include "kesm2/colvane/catalogue/report_type.h"

namespace kesm2 {

namespace {

// The modules and types the copy offers, gathered once from the report-type descriptors (in tree order).
struct Offered {
  std::vector<std::vector<std::string_view>> types;  // per module group
  std::vector<ImportModule> modules;
  Offered() {
    for (const ReportTypeDescriptor& d : reportTypeDescriptors()) {
      if (!(d.library.flags & kCopied)) continue;
      const std::size_t g = static_cast<std::size_t>(d.group);
      if (types.size() <= g) types.resize(g + 1);
      types[g].push_back(d.name);
    }
    for (std::size_t g = 0; g < types.size(); ++g)
      if (!types[g].empty()) modules.push_back({moduleGroupCaption(static_cast<ModuleGroup>(g)), types[g]});
  }
};

const Offered& offered() {
  static const Offered kOffered;
  return kOffered;
}

}  // namespace

std::span<const ImportModule> importModules() { return offered().modules; }

std::vector<ImportListRow> buildImportList(const std::vector<kesdata::CRHEADER_Record>& headers) {
  std::vector<ImportListRow> rows;
  for (const ImportModule& m : offered().modules) {
    rows.push_back({ImportListRow::Module, std::string(m.name), std::string(m.name), 0});
    for (std::string_view type : m.types) {
      rows.push_back({ImportListRow::Type, "     " + std::string(type), std::string(type), 0});
      for (const kesdata::CRHEADER_Record& h : headers)
        if (h.ReportType == type)
          rows.push_back({ImportListRow::View, "          " + h.ReportTitle.str(), h.ReportTitle.clip(), h.ReportID});
    }
  }
  return rows;
}

std::vector<std::size_t> importSelection(const std::vector<ImportListRow>& rows, std::size_t highlighted, bool all) {
  std::vector<std::size_t> out;
  if (all) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].kind == ImportListRow::View) out.push_back(i);
    return out;
  }
  if (highlighted >= rows.size()) return out;
  const ImportListRow::Kind kind = rows[highlighted].kind;
  if (kind == ImportListRow::View) return {highlighted};
  for (std::size_t i = highlighted + 1; i < rows.size(); ++i) {
    // A module ends at the next module; a type at the next type (or the next module, whose type rows follow).
    if (rows[i].kind == ImportListRow::Module || (kind == ImportListRow::Type && rows[i].kind == ImportListRow::Type)) break;
    if (rows[i].kind == ImportListRow::View) out.push_back(i);
  }
  return out;
}

}  // namespace kesm2
