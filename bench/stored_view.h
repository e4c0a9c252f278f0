// Stores a view for a benchmark to run: its header with a type, title and filter, and its columns in
// order; the header stays in the CRHEADER buffer, where the view is taken from.
#pragma once
#include <span>
#include <string_view>

#include "platform/kesdata/files/crdetail.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/runtime/store/statements.h"

namespace bench {

struct StoredColumn {
  const char* field;
  const char* picture;
  const char* sort = "";
  const char* heading = nullptr;  // the field's name when none
  int total = 0;
  int subtotal = 0;
  const char* running = "";  // a running total of this field
  const char* userDef = "";  // a deduction column's number
};

inline void storeView(std::string_view type, std::string_view title, std::string_view filter,
                      std::span<const StoredColumn> columns) {
  rt::OPEN(kesdata::CRHEADER_DECL);
  rt::OPEN(kesdata::CRDETAIL_DECL);
  rt::CLEAR(kesdata::CRHEADER_DECL);
  rt::AUTOINC(kesdata::CRHEADER_DECL);
  kesdata::CRH.ReportType = type;
  kesdata::CRH.ReportTitle = title;
  kesdata::CRH.UserID = "ADM";
  kesdata::CRH.FilterType = 0;
  kesdata::CRH.Filter = filter;
  rt::ADD(kesdata::CRHEADER_DECL);
  int order = 0;
  for (const StoredColumn& c : columns) {
    rt::CLEAR(kesdata::CRDETAIL_DECL);
    rt::AUTOINC(kesdata::CRDETAIL_DECL);
    kesdata::CRD.ReportID = kesdata::CRH.ReportID;
    kesdata::CRD.ColumnName = c.heading ? c.heading : c.field;
    kesdata::CRD.FieldName = c.field;
    kesdata::CRD.Order = static_cast<rt::Byte>(++order);
    kesdata::CRD.Picture = c.picture;
    kesdata::CRD.UserPicture = c.picture;
    kesdata::CRD.Width = 60;
    kesdata::CRD.SortID = c.sort;
    kesdata::CRD.Total = static_cast<rt::Byte>(c.total);
    kesdata::CRD.Subtotal = static_cast<rt::Byte>(c.subtotal);
    kesdata::CRD.RunningField = c.running;
    kesdata::CRD.UserDef = c.userDef;
    rt::ADD(kesdata::CRDETAIL_DECL);
  }
  rt::CLOSE(kesdata::CRDETAIL_DECL);
}

}  // namespace bench
