// The posting of a ZIP-tax import, in one transaction.
#include "kesm2/setup/tax/posting/zip_tax_posting.h"

#include "kesm2/setup/tax/posting/tax_code_fields.h"
#include "kesm2/setup/tax/state_province.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/files/artcode.h"
#include "platform/kesdata/files/artitem.h"
#include "platform/kesdata/files/arziptax.h"
#include "platform/kesdata/files/prstate.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"

#include <string>
#include <vector>

namespace kesm2::tax {

namespace {

using kesdata::ART;
using kesdata::ARTCODE_DECL;
using kesdata::ARTI;
using kesdata::ARTITEM_DECL;
using kesdata::ARZ;
using kesdata::ARZIPTAX_DECL;
using kesdata::PRS;
using kesdata::PRSTATE_DECL;

// Thrown by the first failed statement inside the transaction; carries its failure.
struct PostingFailed {
  rt::Status status;
};

void check(std::string_view step, const rt::FileDecl& file) {
  if (rt::ErrorCode()) throw PostingFailed{rt::fileFailure(step, file)};
}

// GET by the key from the buffer's key values: true when found, false when there is no such record.
bool fetch(const rt::Key& key, const rt::FileDecl& file) {
  rt::GET(key);
  if (rt::ErrorCode() == rt::kRecordNotFound) return false;
  check("Fetching", file);
  return true;
}

// A write through the file's manager, which keeps what its records name; a refusal (said by the manager)
// or a failure ends the posting.
void written(const rt::FileDecl& file, std::string_view step, int level) {
  if (level == abc::LevelBenign) return;
  throw PostingFailed{abc::WriteStatus(abc::access(file), level, step)};
}

void addNew(const rt::FileDecl& file) {
  rt::AUTOINC(file);
  check("Adding", file);
  written(file, "Adding", abc::access(file).TryInsert());
}

rt::Str<8>& localField(int n) { return localItemField(ART, n); }

class Posting {
 public:
  Posting(const ImportPreview& preview, const std::function<void(int)>& progress)
      : preview_(preview), progress_(progress), steps_(preview.rows.size() + preview.codes.size()) {}

  void run() {
    const rt::Key byStateCode = kesdata::ART_Key::KeyStateCode;
    const rt::Key byState = kesdata::PRS_Key::KeyStateID;
    const rt::Key byLocal = kesdata::ARTI_Key::KeyLocalID;
    for (const ImportCode& c : preview_.codes) {
      step();
      rt::CLEAR(PRSTATE_DECL);
      PRS.StateID = c.stateID;
      const bool stateFound = fetch(byState, PRSTATE_DECL);

      std::string itemID[4];
      rt::CLEAR(ARTCODE_DECL);
      ART.TaxCode = c.code;
      ART.StateID = c.stateID;
      const bool codeFound = fetch(byStateCode, ARTCODE_DECL);
      for (int n = 1; n <= 4; ++n)
        itemID[n - 1] = codeFound && !localField(n).blank() ? localField(n).clip() : localItemID(c.code, n);

      if (!stateFound) {
        rt::CLEAR(PRSTATE_DECL);
        PRS.StateID = c.stateID;
        PRS.StateName = std::string(stateProvinceName(c.stateID).value_or(""));
        PRS.SalesTaxRate = c.stateTax;
        addNew(PRSTATE_DECL);
        ++result().statesAdded;
      } else if (PRS.SalesTaxRate != c.stateTax) {
        PRS.SalesTaxRate = c.stateTax;
        written(PRSTATE_DECL, "Saving", abc::access(PRSTATE_DECL).TryUpdate());
        ++result().statesSaved;
      }

      for (int n = 1; n <= 4; ++n) {
        const double rate = c.localTax[n - 1];
        if (rate == 0) continue;
        rt::CLEAR(ARTITEM_DECL);
        ARTI.LocalID = itemID[n - 1];
        if (!fetch(byLocal, ARTITEM_DECL)) {
          rt::CLEAR(ARTITEM_DECL);
          ARTI.LocalID = itemID[n - 1];
          ARTI.Description = "Local " + std::to_string(n) + " for " + c.code;
          ARTI.Rate = rate;
          addNew(ARTITEM_DECL);
          ++result().itemsAdded;
        } else if (ARTI.Rate != rate) {
          ARTI.Rate = rate;
          written(ARTITEM_DECL, "Saving", abc::access(ARTITEM_DECL).TryUpdate());
          ++result().itemsSaved;
        }
      }

      // The code last: it names its state and its local items, now on file.
      if (!codeFound) {
        rt::CLEAR(ARTCODE_DECL);
        ART.TaxCode = c.code;
        ART.Description = c.code;
        ART.TaxRate = c.total;
        ART.StateID = c.stateID;
        for (int n = 1; n <= 4; ++n)
          if (c.localTax[n - 1] != 0) localField(n) = itemID[n - 1];
        addNew(ARTCODE_DECL);
        ++result().codesAdded;
      }
    }
    // The rows come from the preview's work file a batch at a time; a failed read ends the posting.
    std::vector<ImportRow> batch;
    for (std::size_t first = 0; first < preview_.rows.size(); first += batch.size()) {
      if (const rt::Status read = preview_.rows.read(first, ImportRows::kBatchRows, batch); !read.ok() || batch.empty())
        throw PostingFailed{read.ok() ? rt::Status::refused("The previewed rows end before row " + std::to_string(first + 1))
                                      : read};
      for (const ImportRow& row : batch) addZip(row);
    }
  }

  PostingResult& result() { return result_; }

 private:
  void addZip(const ImportRow& row) {
    const rt::Key byZip = kesdata::ARZ_Key::KeyZipCode;
    step();
    rt::CLEAR(ARZIPTAX_DECL);
    ARZ.ZipCode = row.zip4;
    if (fetch(byZip, ARZIPTAX_DECL)) return;
    rt::CLEAR(ARZIPTAX_DECL);
    ARZ.ZipCode = row.zip4;
    ARZ.TaxCode = row.taxCode;
    ARZ.StateID = row.stateID;
    // One number is reserved for the first new ZIP row; the rows after it take the numbers that follow.
    // No other station can number rows while this transaction holds the data set, and the next number
    // handed out after it is above the highest on file, so no number is given twice.
    if (lastZipID_ == 0) {
      rt::AUTOINC(ARZIPTAX_DECL);
      check("Inerting", ARZIPTAX_DECL);
      lastZipID_ = ARZ.RecordID;
    } else {
      ARZ.RecordID = ++lastZipID_;
    }
    written(ARZIPTAX_DECL, "Inerting", zips_.TryInsert());
    ++result().zipsAdded;
  }

  void step() {
    ++done_;
    if (!progress_) return;
    const int percent = static_cast<int>(done_ * 100 / steps_);
    if (percent != lastPercent_) progress_(lastPercent_ = percent);
  }

  const ImportPreview& preview_;
  const std::function<void(int)>& progress_;
  std::size_t steps_;
  std::size_t done_ = 0;
  int lastPercent_ = -1;
  rt::ULong lastZipID_ = 0;
  abc::FileManager& zips_ = abc::access(ARZIPTAX_DECL);
  PostingResult result_;
};

}  // namespace

PostingResult postZipTaxImport(const ImportPreview& preview, const std::function<void(int)>& progress) {
  PostingResult failed;
  rt::OpenFiles files{{&ARZIPTAX_DECL, &ARTCODE_DECL, &PRSTATE_DECL, &ARTITEM_DECL}, true};
  if (!files.ok()) {
    failed.status = files.status();
    return failed;
  }
  rt::beginStepTransaction({&ARZIPTAX_DECL, &ARTCODE_DECL, &PRSTATE_DECL, &ARTITEM_DECL});
  if (rt::ErrorCode()) {
    failed.status = rt::fileFailure("Logging out", ARZIPTAX_DECL);
    return failed;
  }
  Posting posting(preview, progress);
  try {
    posting.run();
  } catch (const PostingFailed& f) {
    rt::ROLLBACK();
    failed.status = f.status;
    return failed;
  }
  rt::COMMIT();
  if (rt::ErrorCode()) {
    failed.status = rt::fileFailure("Committing", ARZIPTAX_DECL);
    return failed;
  }
  return posting.result();
}

}  // namespace kesm2::tax
