// Job category and billing-type names, managers and open retainage.
#include "kesm2/colvane/builders/job_names.h"

#include "kesm2/colvane/state/row_variables.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/files/jcmanager.h"
#include "platform/kesdata/files/premp.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/scan.h"

namespace kesm2 {
namespace {

using namespace kesdata;

struct CodeName {
  std::string_view code;
  std::string_view name;
};
constexpr CodeName kCategories[] = {
    {"C", "Commercial"}, {"R", "Residential"}, {"I", "Institutional"}, {"N", "Industrial"}, {"G", "Governmental"}};
constexpr CodeName kBillingTypes[] = {{"B", "Auto-Job"}, {"A", "Contractor Draw"}, {"U", "Unit Price"}, {"T", "T&M"}};

// Linear search over a fixed table. The result points at a string literal, so it stays valid after
// the call; a code without an entry gives an empty view, so "C" gives "Commercial" and "c"
// nothing.
template <std::size_t N>
std::string_view nameOf(const CodeName (&table)[N], std::string_view code) {
  for (const CodeName& c : table)
    if (c.code == code) return c.name;
  return {};
}

// The first row of the role whose employee exists; false when none does.
bool takeManager(rt::Str<30>& into) {
  rt::CLEAR(PREMP_DECL);
  PRE.EmployeeID = JCM.EmployeeID;
  rt::GET(PRE_Key::KeyEmployeeID);
  if (rt::ErrorCode() != 0) return false;
  // Written only after a successful read, so a missing employee leaves the name blank and the
  // caller's flag false, and the next row of the role is tried.
  into = PRE.FullName.clip();
  return true;
}

}  // namespace

void fillJobManagers(const ManagerColumns& managerColumns) {
  RowVariables& v = rowVariables();
  // Both names are blanked before the early return, because the per-row variables still hold the
  // previous job's.
  v.ProjectManager.clear();
  v.Superintendent.clear();
  if (!managerColumns.projectManager && !managerColumns.superintendent) return;
  bool pmFound = false;
  bool suFound = false;
  rt::CLEAR(JCMANAGER_DECL);
  JCM.JobID = JCH.JobID;
  rt::Scan rows(JCM_Key::KeyJobID, 1);
  // The key ignores case; the job's own rows are those of exactly its number.
  while (rows.next() && !(pmFound && suFound)) {
    // Skipped rather than ending the scan: rows of a number differing only in case can lie between
    // the job's own.
    if (JCM.JobID != JCH.JobID) continue;
    if (managerColumns.projectManager && !pmFound && JCM.Role == "Project Manager") {
      pmFound = takeManager(v.ProjectManager);
    } else if (managerColumns.superintendent && !suFound && JCM.Role == "Superintendent") {
      suFound = takeManager(v.Superintendent);
    }
  }
}

// Trailing blanks are clipped first because the table's codes are compared at their exact length.
std::string_view jobCategoryName(std::string_view code) { return nameOf(kCategories, rt::clipView(code)); }
std::string_view billingTypeName(std::string_view code) { return nameOf(kBillingTypes, rt::clipView(code)); }

ManagerColumns noteManagerColumns(const BuildRequest& req) {
  // A blank company title is never looked up as a column; the manager can then be asked for only
  // through the MOD: name.
  const std::string_view pm = GLO_PROJECTMANAGERTITLE.clipped();
  const std::string_view su = GLO_SUPERINTENDENTTITLE.clipped();
  return {(!pm.empty() && req.hasColumn(pm)) || req.refersTo("MOD:PROJECTMANAGER"),
          (!su.empty() && req.hasColumn(su)) || req.refersTo("MOD:SUPERINTENDENT")};
}

// Needs the job header already in the buffer. Each variable is assigned on every call, so nothing
// of the previous job remains. For example, 1,000.00 retained with 400.00 billed gives an open
// retainage of 600.00.
void fillJobNames(const ManagerColumns& managers) {
  RowVariables& v = rowVariables();
  v.Category = jobCategoryName(JCH.Category.view());
  v.BillingType = billingTypeName(JCH.BillingType.view());
  setAmount(v.OpenRetainage, JCH.Retained.value() - JCH.RetainageBilled.value());
  fillJobManagers(managers);
}

}  // namespace kesm2
