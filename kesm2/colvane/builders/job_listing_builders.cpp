// The job listing builders' sources and per-record work.
#include "kesm2/colvane/builders/job_listing_builders.h"

#include "kesm2/colvane/builders/job_names.h"
#include "kesm2/colvane/builders/row_variables.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/files/jcmanager.h"
#include "platform/kesdata/files/premp.h"

namespace kesm2 {

std::unique_ptr<RowSource> declaredSource(const ReportTypeDescriptor& type) {
  return std::make_unique<RecordSource>(type.builder.primaryFile, type.builder.joins);
}

std::unique_ptr<RowSource> jobManagersSource(const ReportTypeDescriptor& type) {
  noteManagerColumns();
  auto source = std::make_unique<RecordSource>(type.builder.primaryFile, type.builder.joins);
  source->alsoOpen({&kesdata::JCMANAGER_DECL, &kesdata::PREMP_DECL});
  return source;
}

bool prepareJobRow(ViewContext&) {
  fillJobNames();
  return true;
}

bool prepareChangeOrderRow(ViewContext&) {
  if (kesdata::JCH.JobID.blank()) return false;
  rowVariables().Category = jobCategoryName(kesdata::JCH.Category.view());
  return true;
}

}  // namespace kesm2
