// What the job listing builders add to the builder frame: their record sources (the job header with its
// customer, the cost-code dictionary, the change orders and their lines with their job, the billing
// phases with their job and customer) and the per-record work before the filter. Their column maps and
// key choices are data of the report-type descriptors.
//
// Rules kept here:
// - Job Listing and Job Billing Phases name each row's category, billing type, managers and open
//   retainage before the filter is evaluated (job_names.h).
// - A change order or change-order line whose job does not exist gives no row; it still counts toward
//   the records read per timer event.
// - Change Order Listing shows the job's category name too (MOD:Category).
#pragma once
#include "kesm2/colvane/builders/build_request.h"

namespace kesm2 {

// Job Listing and Job Billing Phases: the job's managers read per row.
extern const BuilderHooks kJobManagersHooks;
// Change Order Listing and Detail: the declared record source, each row with its job.
extern const BuilderHooks kChangeOrderHooks;

}  // namespace kesm2
