// The data library's relation rules, as data.
#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/company.h"

namespace kesdata {

namespace {

// Parent, parent fields, child, child key, what deleting the parent does.
const abc::RelationRule kRelations[] = {
    {"CRHEADER", "ReportID", "CRDETAIL", "KeyReportID", abc::OnDelete::Cascade},
    {"CRHEADER", "ReportID", "CRLIMITS", "KeyReportID", abc::OnDelete::Cascade},
};

}  // namespace

void installRelationRules() {
  std::vector<abc::RelationRule> rules;
  // Only rules whose files are declared in this build.
  for (const abc::RelationRule& r : kRelations)
    if (findFile(r.parent) && findFile(r.child)) rules.push_back(r);
  abc::setRelationRules(std::move(rules));
}

}  // namespace kesdata
