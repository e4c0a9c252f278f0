// The project documents of a job: the submittal register, the punch list, the phone-call log, the RFI
// register and the RFI print limits. Each procedure takes no parameters: the caller sets GLOBALREQUEST
// and reads GLOBALRESPONSE afterwards. Each is also registered under its exported name ("...@F").
#pragma once

namespace kesm2 {

void BrowseSubmittals();  // "Browse the PDSub File"
void UpdatePDSub();       // a package, with its items
void UpdatePDSubDet();    // an item of a package

void BrowsePunchList();  // "Punch List Items" of the job chosen in the window
void UpdatePunchList();

void BrowseCallLog();  // "Phone Calls"
void UpdatePDCalls();

void BrowseRFI();  // "Requests For Information" of the job chosen in the window
void UpdatePDRFI();

void LimitPrintRFIs();  // "Request for Information Printing Limits"

}  // namespace kesm2
