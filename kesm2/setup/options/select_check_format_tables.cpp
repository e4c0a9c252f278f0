// The layouts the format picker offers, by kind, in list order, and the dress of its window by kind
// prefix. "Quillmere" stands for a user-designed report-form file chosen elsewhere, "Custom" for a
// layout that has no picture.
#include "kesm2/setup/options/select_check_format.h"

#include <span>

namespace kesm2 {

namespace {

// Each code must be unique in its list and at most kFormatCodeWidth characters, because
// pickFormatCode cuts the answer to that width. The order is the order on screen, and the first
// row is highlighted when the current code is not in the list. 9025 shows the picture of 9022. The
// two rows without a picture name leave the picture control hidden.
constexpr FormatRow kPayablesChecks[] = {
    {"9020", "Dot Matrix Form with check on bottom", "CHECKAP9020_JPG"},
    {"9021", "Dot Matrix Form with check on bottom", "CHECKAP9021_JPG"},
    {"9022", "Dot Matrix Form with check on top", "CHECKAP9022_JPG"},
    {"9022W", "Dot Matrix Form with check on top", "CHECKAP9022W_JPG"},
    {"9024", "Dot Matrix Form with check on bottom", "CHECKAP9024_JPG"},
    {"9025", "Dot Matrix Form with check on top", "CHECKAP9022_JPG"},
    {"9039", "Laser form with check in middle", "CHECKAP9039_JPG"},
    {"9039(b)", "Laser form with check in middle", "CHECKAP9039B_JPG"},
    {"9039L", "Laser form with check in middle", "CHECKAP9039L_JPG"},
    {"9085", "Laser form with check on top", "CHECKAP9085_JPG"},
    {"9085(b)", "Laser form with check on top", "CHECKAP9085B_JPG"},
    {"9099", "Laser form with check on bottom", "CHECKAP9099_JPG"},
    {"9099(b)", "Laser form with check on bottom", "CHECKAP9099B_JPG"},
    {"9209", "Quickbooks compatible form with check on top", "CHECKAP9209_JPG"},
    {"Magnetic", "Prints on blank check stock, check at top (requires magnetic toner)", "CHECKAPMAGNETIC_JPG"},
    {"Magnetic-C", "Prints on blank check stock, check in center (requires magnetic toner)", "CHECKAPMAGNETICCENTER_JPG"},
    {"Magnetic-B", "Prints on blank check stock, check at bottom (requires magnetic toner)", "CHECKAPMAGNETICBOTTOM_JPG"},
    {"Quillmere", "User-designed check format"},
    {"Custom", "Custom Check Format (no image available)"},
};

// Codes such as "9020" and "9085" also occur among the payables checks with other pictures, so a
// code means something only together with its kind prefix. "MagneticMC" and "MagneticMB" use all
// ten characters: written with a hyphen they would have eleven, and both would be cut to
// "Magnetic-M", which is another row. 9025 and 9025M show the pictures of 9022 and 9022M.
constexpr FormatRow kPayrollChecks[] = {
    {"9000", "Dot Matrix Form with check on bottom", "CHECKPR9000_JPG"},
    {"9000M", "Dot Matrix Form with check on bottom (multi-rate)", "CHECKPR9000M_JPG"},
    {"9001", "Dot Matrix Form with check on bottom", "CHECKPR9001_JPG"},
    {"9004M", "Dot Matrix Form with check on bottom (multi-rate)", "CHECKPR9004M_JPG"},
    {"9020", "Dot Matrix Form with check on bottom", "CHECKPR9020_JPG"},
    {"9022", "Dot Matrix Form with check on top", "CHECKPR9022_JPG"},
    {"9022M", "Dot Matrix Form with check on top (multi-rate)", "CHECKPR9022M_JPG"},
    {"9024", "Dot Matrix Form with check on bottom", "CHECKPR9024_JPG"},
    {"9024M", "Dot Matrix Form with check on bottom (multi-rate)", "CHECKPR9024M_JPG"},
    {"9025", "Dot Matrix Form with check on top", "CHECKPR9022_JPG"},
    {"9025M", "Dot Matrix Form with check on top (multi-rate)", "CHECKPR9022M_JPG"},
    {"9039", "Laser form with check in middle", "CHECKPR9039_JPG"},
    {"9039M", "Laser form with check in middle (multi-rate)", "CHECKPR9039M_JPG"},
    {"9039(b)", "Laser form with check in middle (no shaded boxes)", "CHECKPR9039B_JPG"},
    {"9039M(b)", "Laser form with check in middle (multi-rate, no shaded boxes)", "CHECKPR9039MB_JPG"},
    {"9085", "Laser form with check on top", "CHECKPR9085_JPG"},
    {"9085M", "Laser form with check on top (multi-rate)", "CHECKPR9085M_JPG"},
    {"9085(b)", "Laser form with check on top (no shaded boxes)", "CHECKPR9085B_JPG"},
    {"9085M(b)", "Laser form with check on top (multi-rate,  no shaded boxes)", "CHECKPR9085MB_JPG"},
    {"9099", "Laser form with check on bottom", "CHECKPR9099_JPG"},
    {"9099M", "Laser form with check on bottom (multi-rate)", "CHECKPR9099M_JPG"},
    {"9099(b)", "Laser form with check on bottom (no shaded boxes)", "CHECKPR9099B_JPG"},
    {"9099M(b)", "Laser form with check on bottom (multi-rate, no shaded boxes)", "CHECKPR9099MB_JPG"},
    {"9209", "Quickbooks compatible form with check on top", "CHECKPR9209_JPG"},
    {"9209M", "Quickbooks compatible form with check on top (multi-rate)", "CHECKPR9209M_JPG"},
    {"9085(NGN)", "Laser form specific for Nigeria", "CHECKPR9085NGN_JPG"},
    {"Magnetic", "Prints on blank check stock, check at top (requires magnetic toner)", "CHECKPRMAGNETIC_JPG"},
    {"Magnetic-C", "Prints on blank check stock, check in center (requires magnetic toner)", "CHECKPRMAGNETICCENTER_JPG"},
    {"Magnetic-B", "Prints on blank check stock, check at bottom (requires magnetic toner)", "CHECKPRMAGNETICBOTTOM_JPG"},
    {"Magnetic-M", "Prints on blank check stock, check at top (multi-rate, requires magnetic toner)", "CHECKPRMAGNETICM_JPG"},
    {"MagneticMC", "Prints on blank check stock, check at top (multi-rate, requires magnetic toner)",
     "CHECKPRMAGNETICMCENTER_JPG"},
    {"MagneticMB", "Prints on blank check stock, check at top (multi-rate, requires magnetic toner)",
     "CHECKPRMAGNETICMBOTTOM_JPG"},
    {"Quillmere", "User-designed check format"},
    {"Custom", "Custom Check Format (no image available)"},
};

// Codes are compared whole, so "13006", "13006C" and "13006PF" stay apart although each begins
// alike. "Blank Page" fills the ten characters exactly, and its inner blank survives because
// clipping removes trailing blanks only.
constexpr FormatRow kInvoiceFormats[] = {
    {"9040", "Dot Matrix Form", "INVOICE9040_JPG"},
    {"9050", "Dot Matrix Form", "INVOICE9050_JPG"},
    {"13006", "Prints on Pre-Printed Form", "INVOICE13006_JPG"},
    {"13006C", "Prints on Pre-Printed Form", "INVOICE13006C_JPG"},
    {"13006PF", "Prints on Blank Paper", "INVOICE13006PF_JPG"},
    {"13405", "Prints on Pre-Printed Form", "INVOICE13405_JPG"},
    {"Blank Page", "Prints on Blank Paper", "INVOICEBLANKPAGE_JPG"},
    {"Quillmere", "User-designed invoice format"},
    {"Custom", "Custom Format"},
};

// The ID cards are printed for employees only.
constexpr FormatRow kLabelFormats[] = {
    {"5160", "2.625\" 3-up Labels", "LABEL5160_JPG"},
    {"5161", "4\" 2-up Labels", "LABEL5161_JPG"},
    {"5366", "File Folder Labels", "LABEL5366_JPG"},
    {"8371", "ID Cards (3.5\" x 2\")", "LABEL8371_JPG", "EL"},
    {"5385", "Rotary Cards", "LABEL5385_JPG"},
};

// Ties a prefix to its rows and window dress. The span and the views refer to constant arrays and
// literals that last as long as the program, so the lists built from them can be copied and kept
// freely. An empty icon leaves the window's icon as it is.
struct FormatKind {
  std::string_view prefix;
  std::span<const FormatRow> rows;
  std::string_view title;
  std::string_view icon;
};

constexpr std::string_view kCheckTitle = "Select a Check Format";
constexpr std::string_view kLabelTitle = "Select a Label Format";

// Five prefixes share the label table and its title and differ in their icons, and through onlyFor
// in the rows they get. A prefix should stand here once: the search in formatListFor runs to the
// end, so a later duplicate would replace the earlier entry.
constexpr FormatKind kFormatKinds[] = {
    {"AP", kPayablesChecks, kCheckTitle, "~ap.ico"},     {"PR", kPayrollChecks, kCheckTitle, "~pr.ico"},
    {"AR", kInvoiceFormats, "Select an Invoice Format", "~ar.ico"},
    {"CL", kLabelFormats, kLabelTitle, "~ar.ico"},       {"EL", kLabelFormats, kLabelTitle, "~pr.ico"},
    {"OL", kLabelFormats, kLabelTitle, "~so.ico"},       {"VL", kLabelFormats, kLabelTitle, "~ap.ico"},
    {"JC", kLabelFormats, kLabelTitle, "~jc.ico"},
};

}  // namespace

// Starts from the label dress, lets a matching kind replace it as a whole, then filters the rows
// by prefix. The prefix is compared exactly, so "ap" is not "AP" and gets the labels, as an empty
// prefix does.
FormatList formatListFor(std::string_view prefix) {
  FormatKind kind{prefix, kLabelFormats, kLabelTitle, {}};  // any other prefix: the labels, icon unchanged
  for (const FormatKind& k : kFormatKinds)
    if (k.prefix == prefix) kind = k;
  // Whether the code column is headed "Avery #" follows from the rows being this very array, not
  // from the title or prefix. A kind given a label table of its own would be headed "Check Format"
  // unless this test is widened.
  FormatList list{{}, kind.title, kind.icon, kind.rows.data() == kLabelFormats};
  // "EL" gets all five label rows, while "CL" or an unknown prefix gets four, without 8371.
  // Positions therefore shift: 5385 is row 5 for "EL" and row 4 for "CL", so a selected position
  // is to be looked up in the returned list and not in the table.
  for (const FormatRow& row : kind.rows)
    if (row.onlyFor.empty() || row.onlyFor == prefix) list.rows.push_back(row);
  return list;
}

}  // namespace kesm2
