// RFI parties: names, the choice of a party, and the packed carbon-copy list.
#include "kesm2/projectdocs/parties.h"

#include "kesm2/projectdocs/records.h"
#include "platform/classlib/window/call_export.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/apvendor.h"
#include "platform/kesdata/files/arcust.h"
#include "platform/kesdata/globals.h"
#include "platform/modules/browse/generic.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2::projectdocs {

// Converts the packed carbon-copy text to parties and back, finds the name behind a party code and
// ID, and runs the menu and browses for choosing a party. Decoded parties carry no name; PartyName
// supplies one from type and ID. PartyName and ChooseParty both work through the shared vendor and
// customer record buffers, so a record the caller held there may be replaced.
std::vector<Party> DecodeCarbonCopies(std::string_view packed) {
  packed = rt::clipView(packed);
  std::vector<Party> out;
  // Only whole entries are read: 14 characters give entries at 0 and 6, and the last two are left.
  for (std::size_t p = 0; p + kCarbonCopyWidth <= packed.size(); p += kCarbonCopyWidth) {
    Party party;
    party.type = packed[p];
    std::string_view digits = packed.substr(p + 1, kCarbonCopyWidth - 1);
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    // Blank, non-numeric or negative text, or more than five digits, leaves the ID at 0, yet the
    // entry is still added, so the list keeps its length and order.
    if (auto v = rt::Decimal::parse(digits); v && v->sign() >= 0 && v->integerDigits() <= 5)
      party.id = static_cast<rt::ULong>(v->toInt());
    out.push_back(party);
  }
  return out;
}

std::string EncodeCarbonCopies(const std::vector<Party>& parties) {
  std::string out;
  for (const Party& p : parties) {
    std::string id = std::to_string(p.id);
    out += p.type;
    // ID 12 becomes three blanks and "12". A six-digit ID gets no padding and is not cut, so its
    // seven-character entry would shift those after it.
    out += std::string(id.size() < kCarbonCopyWidth - 1 ? kCarbonCopyWidth - 1 - id.size() : 0, ' ') + id;
  }
  return out;
}

std::string PartyName(char type, rt::ULong id) {
  switch (type) {
    case 'O':
      return kesdata::COMPANYNAME.clip();
    case 'S':
    case 'V':
      rt::CLEAR(kesdata::APVENDOR_DECL);
      kesdata::APV.VendorID = id;
      return Fetch(kesdata::APV_Key::KeyVendorID) ? kesdata::APV.VendorName.clip() : std::string();
    case 'C':
      rt::CLEAR(kesdata::ARCUST_DECL);
      kesdata::ARC.CustomerID = id;
      return Fetch(kesdata::ARC_Key::KeyCustomerID) ? kesdata::ARC.CustomerName.clip() : std::string();
    default:
      return {};
  }
}

namespace {

// A module browse for selection; true when a record was chosen (it is in the file's buffer).
bool select(const char* exportName) {
  mods::RegisterModuleExports();
  kesdata::GLOBALREQUEST = abc::SelectRecord;
  // Reset first, so a completed response left by an earlier window cannot pass for a choice here.
  kesdata::GLOBALRESPONSE = 0;
  return abc::callExport(exportName) && kesdata::GLOBALRESPONSE == abc::RequestCompleted;
}

}  // namespace

std::optional<Party> ChooseParty() {
  switch (rt::popup("Own Company|Vendor|Customer")) {
    case 1:
      return Party{kesdata::COMPANYNAME.clip(), 'O', 0};
    case 2:
      if (!select("BROWSEAPVENDOR@F")) return std::nullopt;
      return Party{kesdata::APV.VendorName.clip(), 'V', kesdata::APV.VendorID};
    case 3:
      if (!select("BROWSEARCUST@F")) return std::nullopt;
      return Party{kesdata::ARC.CustomerName.clip(), 'C', kesdata::ARC.CustomerID};
    default:
      return std::nullopt;
  }
}

}  // namespace kesm2::projectdocs
