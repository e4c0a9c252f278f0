// The job listing builders' sources and per-record work.
#include "kesm2/colvane/builders/job_listing_builders.h"

#include "kesm2/colvane/builders/record_source.h"

#include "kesm2/colvane/builders/job_names.h"
#include "kesm2/colvane/state/row_variables.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/files/jcmanager.h"
#include "platform/kesdata/files/premp.h"

namespace kesm2 {
namespace {

// JCMANAGER and PREMP are opened beside the declared joins because fillJobManagers scans the one
// and looks up the other for each row.
std::unique_ptr<RowSource> jobManagersSource(BuildRequest& req) {
  auto source = std::make_unique<RecordSource>(req.builder().primaryFile, req.builder().joins);
  source->alsoOpen({&kesdata::JCMANAGER_DECL, &kesdata::PREMP_DECL});
  return source;
}

// Kept in the build's state so that the columns and expressions are searched once; prepareJobRow
// only reads the answer. It has to wait for the translated filter, since noteManagerColumns asks
// which names that refers to.
void noteJobManagers(BuildRequest& req) { req.state<ManagerColumns>() = noteManagerColumns(req); }

bool prepareJobRow(BuildRequest& req) {
  fillJobNames(req.state<ManagerColumns>());
  return true;
}

bool prepareChangeOrderRow(BuildRequest&) {
  // A blank job number in the joined header means the job was not found.
  if (kesdata::JCH.JobID.blank()) return false;
  rowVariables().Category = jobCategoryName(kesdata::JCH.Category.view());
  return true;
}

}  // namespace

const BuilderHooks kJobManagersHooks{.makeSource = jobManagersSource, .afterPrepare = noteJobManagers, .prepareRecord = prepareJobRow};
const BuilderHooks kChangeOrderHooks{.prepareRecord = prepareChangeOrderRow};

}  // namespace kesm2
