// The button sets of the sales-tax windows.
#pragma once
#include "platform/classlib/window/descriptions.h"

namespace kesm2 {

// Windows match these control names as text: TaxListWindow turns the Insert key into a press of
// ?INSERT and closes on ?CLOSE, so a rename here must be made there too.
inline constexpr abc::ButtonDescription kTaxListButtons[] = {
    {abc::ButtonRole::Select, "?SELECT", "&Select"}, {abc::ButtonRole::Insert, "?INSERT", "&Add"},
    {abc::ButtonRole::Change, "?CHANGE", "&Change"}, {abc::ButtonRole::Delete, "?DELETE", "&Delete"},
    {abc::ButtonRole::Close, "?CLOSE", "Close"},
};
// With no ?INSERT in the set, TaxListWindow's Insert key finds no button and does nothing.
inline constexpr abc::ButtonDescription kTaxSelectButtons[] = {{abc::ButtonRole::Select, "?SELECT", "&Select"},
                                                               {abc::ButtonRole::Close, "?CLOSE", "Close"}};
// UpdateARTCodeWindow tests for ?OK by name to put the computed total into the code's rate.
inline constexpr abc::ButtonDescription kTaxFormButtons[] = {{abc::ButtonRole::Ok, "?OK", "OK"},
                                                             {abc::ButtonRole::Cancel, "?CANCEL", "Cancel"}};

}  // namespace kesm2
