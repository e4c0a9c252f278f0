// The catalogue of data files: the one list of every declaration, and lookup by label or prefix.
#include <cctype>

#include "platform/kesdata/files/all_files.h"
#include "platform/runtime/core/str.h"

namespace kesdata {

namespace {

}  // namespace

const std::vector<const rt::FileDecl*>& allFiles() {
  static const std::vector<const rt::FileDecl*> files{
      // Report writer: views, their columns and their simple-filter elements; logos; favourites; the view tree.
      &CRHEADER_DECL,
      &CRDETAIL_DECL,
      &CRLIMITS_DECL,
      &IMAGES_DECL,
      &MEMLIMIT_DECL,
      &RTREE1_DECL,
      &RTREE2_DECL,
      &RTREE3_DECL,
      &RTREE4_DECL,
      // Company options, users, their activity log and user-defined captions.
      &SYSTEMS_DECL,
      &USERFILE_DECL,
      &USERLOG_DECL,
      &USERDEF_DECL,
      // Stored report criteria and their value lists.
      &LIMLIST_DECL,
      &GLLIMITS_DECL,
      &JCLIMITS_DECL,
      // General ledger.
      &GLMASTER_DECL,
      &GLFISCAL_DECL,
      &GLTRANS_DECL,
      // Job cost and equipment.
      &JCHEADER_DECL,
      &JCCODE_DECL,
      &EQHEADER_DECL,
      &EQCODE_DECL,
      &EQCOST_DECL,
      &EQLOG_DECL,
      &EQPRIOR_DECL,
      &EQPRIORM_DECL,
      &EQPRIORC_DECL,
      &EQPRIORCM_DECL,
      // Payables, receivables, inventory and payroll.
      &APVENDOR_DECL,
      &ARCUST_DECL,
      // Sales-tax tables: codes, their postal codes, local items and the states' rates.
      &ARTCODE_DECL,
      &ARZIPTAX_DECL,
      &ARTITEM_DECL,
      &PRSTATE_DECL,
      &INMASTER_DECL,
      &PREMP_DECL,
      &PRDED_DECL,
      // Job-cost lines, purchasing limits and the project documents.
      &JCCOST_DECL,
      &POLIMITS_DECL,
      &PDSUB_DECL,
      &PDSUBDET_DECL,
      &PDPUNCH_DECL,
      &PDCALLS_DECL,
      &PDRFI_DECL,
  };
  return files;
}

const rt::FileDecl* findFile(std::string_view labelOrPrefix) {
  for (const rt::FileDecl* f : allFiles()) {
    if (rt::equalNoCase(f->label, labelOrPrefix) || rt::equalNoCase(f->prefix, labelOrPrefix)) return f;
  }
  return nullptr;
}

}  // namespace kesdata
