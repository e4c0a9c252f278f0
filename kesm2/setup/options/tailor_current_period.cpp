// TailorCurrentPeriod: the company's current fiscal period, which must be one of GLFISCAL's periods; OK
// stores it with its short label in the company record and in the data library's globals at once.
#include <string>

#include "kesm2/frame/window_services.h"
#include "kesm2/setup/options/call_export.h"
#include "platform/kesdata/company_save.h"
#include "kesm2/setup/options/option_windows.h"
#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/glfiscal.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

using namespace kesdata;

constexpr const char* kProcedure = "TailorCurrentPeriod";
constexpr const char* kPeriodEntry = "?SYS:CurrentFiscalPeriod";

// The period's row read by GLF:KeyFiscalPeriodDown; false (and a cleared buffer) when there is none.
bool readPeriod(rt::UShort period) {
  rt::CLEAR(GLFISCAL_DECL);
  GLF.FiscalPeriod = period;
  rt::GET(GLF_Key::KeyFiscalPeriodDown);
  if (rt::ErrorCode() == 0) return true;
  rt::CLEAR(GLFISCAL_DECL);
  return false;
}

// The fiscal-period browse in select mode from the period typed; true when one was chosen (it is in the
// GLFISCAL buffer).
bool choosePeriod(rt::UShort typed) {
  rt::CLEAR(GLFISCAL_DECL);
  GLF.FiscalPeriod = typed;
  abc::GLOBALREQUEST = abc::SelectRecord;
  callExport("BROWSEGLFISCAL@F");
  return abc::GLOBALRESPONSE == abc::RequestCompleted;
}

}  // namespace

void TailorCurrentPeriod() {
  abc::GLOBALREQUEST = 0;
  abc::GLOBALRESPONSE = 0;
  rt::OpenFiles files({&SYSTEMS_DECL, &GLFISCAL_DECL});
  if (!files.ok()) {
    rt::message(files.message(), "Set Fiscal Period", rt::icon::Hand);
    abc::GLOBALRESPONSE = abc::RequestCancelled;
    return;
  }
  const CompanyRecord company = readCompanyRecord();
  if (!company.found()) {
    // Without a company record the form would add one: this form may not.
    if (company.failed()) rt::message(company.message, "Set Fiscal Period", rt::icon::Hand);
    else abc::ErrorsInForce().Throw(abc::MsgInsertIllegal);
    abc::GLOBALRESPONSE = abc::RequestCancelled;
    return;
  }
  // The label stored is the one of the period shown: blank for 0 or a period GLFISCAL does not hold.
  rt::Str<5> label;
  auto period = [] { return static_cast<rt::UShort>(SYS.CurrentFiscalPeriod.value().toDouble()); };
  if (readPeriod(period())) label = GLF.FPLabel.view();

  rt::Window w("Set Fiscal Period");
  w.icon = "gl.ico";
  w.helpTopic = kProcedure;
  w.add(rt::ControlKind::Prompt, "?SYS:CurrentFiscalPeriod:Prompt", "Current Fiscal Period:");
  rt::Control& entry = w.add(rt::ControlKind::Entry, kPeriodEntry);
  entry.picture = "@n4b";
  entry.use = rt::ref(SYS.CurrentFiscalPeriod);
  entry.alert(rt::key::F2);
  w.add(rt::ControlKind::Button, "?LookupPeriod").icon = "Lookup.ico";
  rt::Control& description = w.add(rt::ControlKind::String, "?GLF:Description");
  description.picture = "@s15";
  description.use = rt::ref(GLF.Description);
  w.add(rt::ControlKind::Button, "?OK", "OK");
  w.add(rt::ControlKind::Button, "?Cancel", "Cancel");

  WindowServices services(w, kProcedure);
  services.Navigator().AddExcludedControl(w.number("?OK"));
  services.Start();

  auto take = [&] {
    SYS.CurrentFiscalPeriod = rt::Decimal(GLF.FiscalPeriod);
    label = GLF.FPLabel.view();
  };
  while (auto e = w.accept()) {
    if (services.TakeEvent()) continue;
    if (e->is(rt::ev::AlertKey) && e->keyCode == rt::key::F2) {
      w.post(rt::ev::Accepted, "?LookupPeriod");
      continue;
    }
    if (!e->is(rt::ev::Accepted)) continue;
    if (e->on(kPeriodEntry)) {
      if (period() == 0) {
        rt::CLEAR(GLFISCAL_DECL);
        label = "";
      } else if (readPeriod(period())) {
        label = GLF.FPLabel.view();
      } else if (choosePeriod(period())) {
        take();
      } else {
        // The period typed stands on screen, but no label belongs to it.
        label = "";
        w.select(kPeriodEntry);
        continue;
      }
      w.display();
    } else if (e->on("?LookupPeriod")) {
      if (choosePeriod(period())) take();
      w.display();
    } else if (e->on("?OK")) {
      SYS.CurrentFPLabel = label.view();
      // The rest of the suite reads the period from the globals: set once the record holds it.
      static constexpr std::string_view kPeriodGlobals[] = {"CURRENTFISCALPERIOD", "CURRENTFPLABEL"};
      const kesdata::CompanySave result = kesdata::saveCompanyRecord({.procedure = "Set Fiscal Period", .globals = kPeriodGlobals});
      if (result == kesdata::CompanySave::Refused) {
        // The record on file is in the buffer: its period, with its description and label, is shown.
        label = readPeriod(period()) ? GLF.FPLabel.view() : std::string_view{};
        w.display();
      }
      if (result != kesdata::CompanySave::Saved) continue;
      abc::GLOBALRESPONSE = abc::RequestCompleted;
      w.post(rt::ev::CloseWindow);
    } else if (e->on("?Cancel")) {
      abc::GLOBALRESPONSE = abc::RequestCancelled;
      w.post(rt::ev::CloseWindow);
    }
  }
  if (abc::GLOBALRESPONSE == 0) abc::GLOBALRESPONSE = abc::RequestCancelled;
  w.close();
}

}  // namespace kesm2
