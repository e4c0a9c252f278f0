// ViewedDocumentQueue and StoreBackViewedDocuments: the working copies opened for viewing, zipped back
// into their archives when the user does anything else in the cabinet.
//
// The queue is the process's (locked): a second cabinet adds to it and stores back the first one's copies
// as its own, never drops them. Each entry remembers its company's data folder; a store back handles the
// entries of the company open now and leaves the others for their own company's cabinet.
//
// Storing back never loses an edit: under the archive's lock the copy is added to the archive (libzip
// writes a temporary file and renames it), the archive is opened again and the entry read back and
// compared with the copy, and only then is the copy deleted. On any failure the copy and its entry stay,
// and the next store back tries again.
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/core/types.h"

namespace kesm2::cabinet {

struct ViewedDocument {
  rt::ULong imageId = 0;     // MDQImageID
  std::string fileName;      // MDQFileName: the working copy
  rt::Date date = 0;         // MDQDate, MDQTime: the copy's file date and time when it was opened
  rt::Time time = 0;
  std::string dataFolder;    // the company the row belongs to (DATAPATH when it was opened)
};

void addViewedDocument(ViewedDocument entry);
std::vector<ViewedDocument> viewedDocuments();
// Drops the entries of a row of the open company (its row was deleted).
void forgetViewedDocument(rt::ULong imageId);
// The working copy of a row of the open company still waiting in the queue (a store back could not take
// it: it may hold edits); "" when there is none. Whoever shows the row again shows this copy rather than
// extracting the archive's older document over it.
std::string pendingCopy(rt::ULong imageId);
// Empties the queue (tests).
void clearViewedDocuments();

// Stores back every copy of the open company that still exists; answers how many copies stayed because
// they could not be stored (0 when all went back).
int StoreBackViewedDocuments();

}  // namespace kesm2::cabinet
