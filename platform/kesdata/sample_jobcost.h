// The sample company's job costing: what the job-cost report views read beyond the jobs themselves.
#pragma once

namespace kesdata {

// Gives the sample's jobs their categories, billing types, retainage and managers, and writes their cost
// lines (every cost type), change orders with their lines, and billing phases, plus a job whose number
// holds an apostrophe. Runs inside the sample's transaction after the jobs and employees are written;
// throws CompanyError when a row cannot be written.
void writeJobCostSample();

}  // namespace kesdata
