// JCHEADER: the job master, one row per job.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// ProjectManager and Superintendent are taken as names of 30 characters.
#define JCHEADER_FIELDS(X) \
  X(STRING, JobID, 10, 0, 0) \
  X(STRING, JobName, 50, 0, 0) \
  X(STRING, Address, 50, 0, 0) \
  X(STRING, Address2, 50, 0, 0) \
  X(STRING, City, 30, 0, 0) \
  X(STRING, State, 2, 0, 0) \
  X(STRING, Zip, 10, 0, 0) \
  X(STRING, Province, 30, 0, 0) \
  X(STRING, Country, 30, 0, 0) \
  X(STRING, Phone, 20, 0, 0) \
  X(STRING, Fax, 20, 0, 0) \
  X(STRING, Salesman, 30, 0, 0) \
  X(STRING, CustomerContact, 20, 0, 0) \
  X(STRING, IncomeControl, 12, 0, 0) \
  X(STRING, ContractNo, 30, 0, 0) \
  X(STRING, ArchitectName, 50, 0, 0) \
  X(STRING, Classification, 20, 0, 0) \
  X(STRING, TaxCode, 10, 0, 0) \
  X(STRING, DefaultPONumber, 15, 0, 0) \
  X(STRING, DepartmentID, 5, 0, 0) \
  X(STRING, County, 20, 0, 0) \
  KESDATA_USER_DEFINED_FIELDS(X) \
  X(STRING, Category, 1, 0, 0) \
  X(STRING, BillingType, 1, 0, 0) \
  X(STRING, TaxState, 2, 0, 0) \
  X(STRING, TaxLocality, 5, 0, 0) \
  X(STRING, ProjectManager, 30, 0, 0) \
  X(STRING, Superintendent, 30, 0, 0) \
  X(ULONG, CustomerID, 0, 0, 0) \
  X(DECIMAL, OriginalContract, 15, 2, 0) \
  X(DECIMAL, CurrentContract, 15, 2, 0) \
  X(DECIMAL, Billed, 15, 2, 0) \
  X(DECIMAL, Received, 15, 2, 0) \
  X(DECIMAL, Retained, 15, 2, 0) \
  X(DECIMAL, RetainageBilled, 15, 2, 0) \
  X(DECIMAL, LatestCostEstimate, 15, 2, 0) \
  X(DECIMAL, PriorYearsCost, 15, 2, 0) \
  X(DECIMAL, PriorYearsProfit, 15, 2, 0) \
  X(DECIMAL, PriorYearsBillings, 15, 2, 0) \
  X(DECIMAL, SquareFootage1, 9, 2, 0) \
  X(DECIMAL, SquareFootage2, 9, 2, 0) \
  X(DECIMAL, SquareFootage3, 9, 2, 0) \
  X(DECIMAL, APTaxRate, 7, 4, 0) \
  X(BYTE, BillingFrequency, 0, 0, 0) \
  X(BYTE, BillingDay, 0, 0, 0) \
  X(BYTE, Active, 0, 0, 0) \
  X(BYTE, Closed, 0, 0, 0) \
  X(BYTE, PrintBonding, 0, 0, 0) \
  X(BYTE, CertifiedJob, 0, 0, 0) \
  X(BYTE, TagForClose, 0, 0, 0) \
  X(DATE, ContractDate, 0, 0, 0) \
  X(DATE, LastBillingDate, 0, 0, 0) \
  X(DATE, CreationDate, 0, 0, 0) \
  X(DATE, BeginConstDate, 0, 0, 0) \
  X(DATE, EstimatedCompletionDate, 0, 0, 0) \
  X(DATE, SubstantialCompletionDate, 0, 0, 0) \
  X(DATE, CompletionDate, 0, 0, 0) \
  X(DATE, DateClosed, 0, 0, 0) \
  X(DATE, LastDateWorked, 0, 0, 0) \
  X(DATE, LastAppDate, 0, 0, 0) \
  X(DATE, LoanDate, 0, 0, 0) \
  X(DATE, LoanDueDate, 0, 0, 0) \
  X(STRING, Reserved1341, 2213, 0, 0) \
  X(STRING, Unnamed3554, 12, 0, 0)

// Only JobID must be unique; jobs may share a name, manager, superintendent or customer. KeyJobID
// lacks kNoCase, while the JobID keys of JCCOST and JCCOH have it, so "a10" and "A10" differ here
// yet match the same cost lines and change orders there. The quoted names must be spelled as in
// the field list, since a key finds its components by them.
#define JCHEADER_KEYS(K) \
  K(KeyJobID, "JobID", kUnique | kPrimary) \
  K(KeyJobName, "JobName", kDup | kNoCase) \
  K(KeyProjectManager, "ProjectManager", kDup | kNoCase) \
  K(KeySuperintendent, "Superintendent", kDup | kNoCase) \
  K(KeyCustomerID, "CustomerID", kDup)
// The Reserved and Unnamed names carry their byte offsets, which serve as a check on the list
// above. The text up to County takes 514 bytes and the user-defined block 600, giving 1114; the
// strings and CustomerID after it reach 1187, the decimals 1286, the seven flag and billing bytes
// 1293, and twelve 4-byte dates 1341. Adding 2213 gives 3554. A field inserted or widened before
// Reserved1341 shifts both, so any new field split out of the filler must shorten it by the same
// size.
RT_DATA_FILE_H(JCHEADER, JCH, JCHEADER_FIELDS, JCHEADER_KEYS)

}  // namespace kesdata
