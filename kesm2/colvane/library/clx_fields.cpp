// The line layouts of the view exchange file, as tables read by the format engine (clx_format.cpp).
#include "kesm2/colvane/library/clx_fields.h"

#include "platform/kesdata/files/crdetail.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/crlimits.h"

namespace kesm2 {

namespace {

// Tables of record field names that fix what each kind of exchange line carries, paired by the
// accessors with the line's kind word and record layout. Writing and reading walk the same table,
// so a name's position is the file format itself: moving, inserting or removing one shifts the
// values of files already exported. ReportTitle, second here, is the third field of a CRH line.
constexpr std::string_view kHeaderFields[] = {
    "ReportType",  "ReportTitle", "UserID",        "ModifyDate", "LimitFile",       "LimitID",
    "Filter",      "Typeface",    "FontSize",      "FontColor",  "FontStyle",       "Orientation",
    "Paper",       "DoubleSpace", "ReadabilityBars", "Locked",   "SubtotalsOnly",   "EarningsYear",
    "FilterType",  "Spare1",      "PrintFilter",   "FromNumeric", "ToNumeric",      "Spare2",
    "Spare3",
};

// PageFeed is written last, not in its record place between Subtotal and RunningField.
constexpr std::string_view kColumnFields[] = {
    "ColumnName", "FieldName",   "Order",     "Formula",      "Picture",  "Justification",
    "DecimalPlaces", "TrueFalseType", "Width", "UserPicture", "CharCase", "Total",
    "DataQPointer", "SortID",    "Heading",   "Subtotal",     "RunningField", "UserDef",
    "PageFeed",
};

// Seventeen names, so a complete CRL line has 18 fields with its kind.
constexpr std::string_view kLimitFields[] = {
    "Order",   "FieldName", "Spare1",  "Spare2",        "Spare3",        "Operator",
    "StringValue1", "StringValue2", "NumericValue1", "NumericValue2", "Real1", "Real2",
    "Constant", "Prefix",   "Display", "Picture",       "Spare4",
};

}  // namespace

const ClxLineFormat& clxHeaderFormat() {
  // Built once, on the first call; its span points at the static table above, so the returned
  // reference stays valid.
  static const ClxLineFormat f{"CRH", kesdata::CRHEADER_Record::layout(), kHeaderFields};
  return f;
}

const ClxLineFormat& clxColumnFormat() {
  static const ClxLineFormat f{"CRD", kesdata::CRDETAIL_Record::layout(), kColumnFields};
  return f;
}

const ClxLineFormat& clxLimitFormat() {
  static const ClxLineFormat f{"CRL", kesdata::CRLIMITS_Record::layout(), kLimitFields};
  return f;
}

}  // namespace kesm2
