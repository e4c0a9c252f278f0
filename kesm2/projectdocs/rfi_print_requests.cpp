// One print request of the RFI print: the logo and the company block, then by the print mode one RFI, a
// blank form or the range of the limits row, each RFI on a page of its own.
#include <cctype>
#include <charconv>
#include <vector>

#include "kesm2/projectdocs/records.h"
#include "kesm2/projectdocs/rfi_form_values.h"
#include "kesm2/projectdocs/rfi_print_limits.h"
#include "kesm2/projectdocs/rfi_print_run.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/own_changes_save.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"

namespace kesm2::projectdocs {

using kesdata::PDR;

namespace {

constexpr const char* kRfiPrintRequestsDummyRFI = "9999999999";
constexpr const char* kLogoType = "RFILogo";

// Numbers as the number key orders them: trailing blanks left out, letters folded to lower case.
std::string numberOrder(std::string_view number) {
  std::string folded = rt::clip(number);
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

// Lines two to four of a party: its address, the company's first three lines, or blank. A vendor or
// customer that cannot be read gives blank lines, never the address of the party read before.
BlockLines partyAddress(char type, rt::ULong id, const RFIFormValues& v) {
  switch (type) {
    case 'O':
      return {std::string(), v.Company[1].clip(), v.Company[2].clip(), v.Company[3].clip()};
    case 'S':
    case 'V':
      rt::CLEAR(kesdata::APVENDOR_DECL);
      kesdata::APV.VendorID = id;
      if (!Fetch(kesdata::APV_Key::KeyVendorID)) return {};
      return AddressLines({kesdata::APV.Address.view(), kesdata::APV.Address2.view(), kesdata::APV.City.view(),
                           kesdata::APV.State.view(), kesdata::APV.Zip.view()});
    case 'C':
      rt::CLEAR(kesdata::ARCUST_DECL);
      kesdata::ARC.CustomerID = id;
      if (!Fetch(kesdata::ARC_Key::KeyCustomerID)) return {};
      return AddressLines({kesdata::ARC.Address.view(), kesdata::ARC.Address2.view(), kesdata::ARC.City.view(),
                           kesdata::ARC.State.view(), kesdata::ARC.Zip.view()});
    default:
      return {};
  }
}

template <std::size_t N>
void show(std::array<rt::Str<N>, 5>& fields, const BlockLines& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) fields[i + 1] = lines[i];
}

rt::ULong keptLimitNumber(bool& known) {
  const std::string text = rt::clip(kesm2::rfiPrintChoices().keptLimitNumber);
  rt::ULong n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  known = !text.empty() && ec == std::errc() && end == text.data() + text.size();
  return n;
}

}  // namespace

void RFIPrintRun::placeLogo() {
  using kesdata::IMG;
  look.logo = false;
  rt::CLEAR(kesdata::IMAGES_DECL);
  IMG.Type = kLogoType;
  IMG.NumericID = 1;
  rt::Scan logo(kesdata::IMG_Key::KeyTypeNumericID, 2);  // whatever its caption
  if (!logo.next() || IMG.FileName.blank() || IMG.Placement.clip() == "N") return;
  look.logo = true;
  look.picture = rt::resolveFileName(rt::portableName(IMG.FileName.clip())).string();
  look.placement = IMG.Placement.clip();
  look.percent = static_cast<long>(IMG.ImageSize);
}

void RFIPrintRun::buildCompanyBlock() {
  using kesdata::SYS;
  kesdata::readCompanyRecord();  // no company record: a blank block
  look.company = CompanyBlock({SYS.Address1.view(), SYS.Address2.view(), SYS.City.view(), SYS.State.view(),
                                SYS.Zip.view()},
                               SYS.Phone.view(), SYS.Fax.view());
}

bool RFIPrintRun::pageBreak() {
  if (!report->print("?PAGEBREAK").ok() || !report->endLastPage().ok() || !report->beginPage().ok()) {
    failed();
    return false;
  }
  return true;
}

bool RFIPrintRun::startForm() {
  if (FormOnPage && !pageBreak()) return false;
  FormOnPage = true;
  show(v.Company, look.company);
  kits::report::Report& form = *report;
  RestoreLogoPlaces(form);
  if (!look.logo) return true;
  kits::report::ReportControl& image = form.control("?IMAGE1");
  form.setImage(image, look.picture);
  image.hidden = false;
  const LogoSize size = ScaleLogo({image.width, image.height}, look.percent);
  image.width = size.width;
  image.height = size.height;
  if (look.placement == "C") {
    image.x -= 270;
    for (const char* equate : kCompanyControls) form.control(equate).x += image.width - 920;
  } else if (look.placement == "L") {
    for (const char* equate : kCompanyControls) {
      form.control(equate).width = 0;
      form.control(equate).hidden = true;
    }
  }
  return true;
}

void RFIPrintRun::blankForm() {
  if (!startForm()) return;
  for (std::size_t i = 1; i <= 4; ++i) {
    v.SubmittedTo[i].clear();
    v.SubmittedBy[i].clear();
  }
  v.Number.clear();
}

void RFIPrintRun::buildPartyBlocks() {
  v.Number = PDR.Number.view();
  const BlockLines by = partyAddress(PDR.FromType.view()[0], PDR.FromID, v);
  const BlockLines to = partyAddress(PDR.SentToType.view()[0], PDR.SentToID, v);
  show(v.SubmittedBy, PartyBlock(PDR.From.view(), by));
  show(v.SubmittedTo, PartyBlock(rt::sub(PDR.SentTo.view(), 1, 40), to));
}

bool RFIPrintRun::printRFI(const std::string& number) {
  if (rt::charCount(number) > decltype(PDR.Number)::width) return false;  // cut, it would name another RFI
  rt::CLEAR(kesdata::PDRFI_DECL);
  PDR.Number = number;
  if (!Fetch(kesdata::PDR_Key::KeyNumber)) return false;
  if (!startForm()) return false;
  buildPartyBlocks();
  return true;
}

void RFIPrintRun::printRange() {
  using kesdata::POL;
  const bool selected = POL.SelectedPONumbers == 1;
  record.requests.push_back({selected, POL.POFrom.clip(), POL.POTo.clip()});
  // The range is collected first, then each RFI read again by its record ID: the buffer is free while the
  // parties of each are read, and two RFIs of one number each print their own.
  std::vector<rt::ULong> ids;
  rt::CLEAR(kesdata::PDRFI_DECL);
  PDR.Number = selected ? rt::sub(POL.POFrom.view(), 1, 15) : std::string();
  // Scan reads from a key's first record; the range starts at its first number instead.
  rt::SET(kesdata::PDR_Key::KeyNumber, kesdata::PDR_Key::KeyNumber);
  for (;;) {
    rt::NEXT(kesdata::PDRFI_DECL);
    if (rt::ErrorCode() == rt::kRecordNotAvailable) break;
    if (rt::ErrorCode() != 0) {
      // A range cut short by a read error would pass for the whole range: none of it prints.
      ShowFileError("Reading", kesdata::PDRFI_DECL);
      return;
    }
    if (selected && numberOrder(PDR.Number.view()) > numberOrder(POL.POTo.view())) break;
    ids.push_back(PDR.RecordID);
  }
  bool printed = false;
  for (const rt::ULong id : ids) {
    rt::CLEAR(kesdata::PDRFI_DECL);
    PDR.RecordID = id;
    if (!Fetch(kesdata::PDR_Key::KeyRecordID)) continue;  // gone since it was collected
    if (!startForm()) return;
    buildPartyBlocks();
    printed = true;
  }
  if (!printed) blankForm();  // a range of none still prints its one form
}

void RFIPrintRun::printRequest() {
  using kesdata::POL;
  kesdata::PDFFILENAME = kesdata::DATAPATH.clip() + "/Request For Information.pdf";
  kesdata::EMAILME = 0;
  placeLogo();
  buildCompanyBlock();
  if (reportFilter.empty()) {
    printRange();
  } else if (reportFilter == kRfiPrintRequestsDummyRFI) {
    blankForm();
  } else {
    printRFI(reportFilter);
  }
  // The carried number goes back as the limits window read it; a run without that window keeps the row's.
  // It is written over the row as this run read it: what another station saved in the row meanwhile stays
  // beside it, and a row deleted meanwhile is said.
  rt::RecordAsRead read = rt::recordAsRead(kesdata::POLIMITS_DECL);
  bool known = false;
  const rt::ULong kept = keptLimitNumber(known);
  if (known) POL.CarriedNumber = kept;
  if (!read.valid()) {
    if (abc::access(kesdata::POLIMITS_DECL).TryUpdate() != abc::LevelBenign) ShowFileError("Saving", kesdata::POLIMITS_DECL);
    return;
  }
  if (abc::SaveOwnChanges(kesdata::POLIMITS_DECL, read) == abc::RecordEdit::Outcome::Failed)
    ShowFileError("Saving", kesdata::POLIMITS_DECL);
}

}  // namespace kesm2::projectdocs
