// SelectLogoFile: the logo and return-address block of a printed form (invoice, statement, purchase order,
// sales order, price quote, subcontract, owner or subcontract change order), or of all forms at once,
// with a live preview. The caller sets LogoFormType (setup()) and calls it; the choice is kept as the
// form's logo row of IMAGES, which the dialog writes itself. The dialog reads the company's name, address,
// phone lines, sales-order print name, invoice format and invoice print switches from the calling
// thread's SYSTEMS buffer and edits SYS:UNIVERSALFORMLOGO there; it never writes SYSTEMS (the calling
// option window does, on its OK).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kesm2 {

void SelectLogoFile();

// One kind of form: its LogoFormType, the type text of its logo row, whether the row is keyed by the
// invoice format (else by the numeric ID 1), the form name the preview shows (blank: the sales-order
// print name in capitals) and the dialog's title.
struct LogoForm {
  std::string_view formType;
  std::string_view typeText;
  bool byInvoiceFormat;
  std::string_view formName;
  std::string_view title;
};

// The form whose logo the dialog sets: the universal row whenever every form uses the same logo, else
// the kind LogoFormType names (trailing blanks ignored); nullptr for a kind there is none of.
const LogoForm* logoFormOf(std::string_view formType, bool universal);

// A logo's size in the preview's units.
struct LogoSize {
  int width = 0;
  int height = 0;
  bool operator==(const LogoSize&) const = default;
};

// MeasureLogo: a picture higher than 28 units is brought to 28 high, its width by the ratio of width to
// height taken to two decimals (whole units); a lower one keeps its size.
LogoSize measureLogo(LogoSize natural);
// ApplyLogoSize: the measured logo at `percent` per cent (whole units).
LogoSize sizedLogo(LogoSize measured, int percent);
// The x of the logo and of the return-address lines for a placement code (B, N, C, L) and the logo's
// width now; nullopt where the placement hides them.
std::optional<int> logoX(char placement);
std::optional<int> returnAddressX(char placement, int logoWidth);

// The two phone lines of the return address: for invoice logos by the invoice print switches (bit 1 the
// phone, 2 the fax, 16 the data number on the second line), blank for every other kind of form.
struct PhoneLines {
  std::string first;
  std::string second;
};
PhoneLines returnAddressPhoneLines(std::string_view formType, int invoicePrintFlags, std::string_view phone,
                                   std::string_view fax, std::string_view data);

}  // namespace kesm2
