// The module libraries' selection browses and limits windows that this build provides, registered as
// exports over the generic browse and update form. Each is registered under its exported name ("@F")
// and under its bare name, by which scripts and the host's run command may call it too.
#include <mutex>
#include <stdexcept>
#include <string>

#include "platform/classlib/window/windowmanager.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/globals.h"
#include "platform/modules/browse/generic.h"
#include "platform/runtime/exports/registry.h"

namespace mods {

namespace {

enum class Kind { Browse, Form };

struct ModuleExport {
  const char* name;       // exported name without "@F"
  const char* library;    // the module library that exports it
  const char* file;       // the data file it works on
  const char* procedure;  // the procedure's name (error messages, window positions)
  Kind kind;
  // A form that inserts with a field set from what its caller handed over: the field, and the value.
  const char* insertField = nullptr;
  std::string (*insertValue)() = nullptr;
};

// The account a caller hands over in ACCOUNTFIELD for a bank row it asks to be added.
std::string handedOverAccount() { return std::string(kesdata::ACCOUNTFIELD.clipped()); }

constexpr ModuleExport kExports[] = {
    {"BROWSEJCHEADER", "KESJC", "JCHEADER", "BrowseJCHeader", Kind::Browse},
    {"BROWSEJCCODE", "KESJC", "JCCODE", "BrowseJCCode", Kind::Browse},
    {"BROWSEJCCOST", "KESJC", "JCCOST", "BrowseJCCost", Kind::Browse},
    {"BROWSEEQHEADER", "KESEQ", "EQHEADER", "BrowseEQHeader", Kind::Browse},
    {"BROWSEEQCODE", "KESEQ", "EQCODE", "BrowseEQCode", Kind::Browse},
    {"BROWSEGLMASTER", "KESGL", "GLMASTER", "BrowseGLMaster", Kind::Browse},
    {"BROWSEGLFISCAL", "KESGL", "GLFISCAL", "BrowseGLFiscal", Kind::Browse},
    {"BROWSEGLGROUP", "KESGL", "GLGROUP", "BrowseGLGroup", Kind::Browse},
    {"BROWSEINMASTER", "KESIN", "INMASTER", "BrowseINMaster", Kind::Browse},
    {"BROWSEAPVENDOR", "KESAP", "APVENDOR", "BrowseAPVendor", Kind::Browse},
    // The payables batches by number (the record's first field): the cash-sales options pick one.
    {"SELECTAPBATCH", "KESGL", "APBATCH", "SelectAPBatch", Kind::Browse},
    {"BROWSEPREMP", "KESPR", "PREMP", "BrowsePREmp", Kind::Browse},
    {"BROWSEARCUST", "KESAR", "ARCUST", "BrowseARCust", Kind::Browse},
    {"UPDATEGLTRANSLIMITS", "KESGL", "GLLIMITS", "UpdateGLTransLimits", Kind::Form},
    {"UPDATEGLDETAILLIMITS", "KESGL", "GLLIMITS", "UpdateGLDetailLimits", Kind::Form},
    {"UPDATEJCDETAILLIMITS", "KESJC", "JCLIMITS", "UpdateJCDetailLimits", Kind::Form},
    // The windows the report writer's drill-down opens on the record current in the file's buffer: the
    // module's overview or update form, in change (GLOBALREQUEST 2) or view (6) mode. A payroll record's
    // form keeps the payroll rights (generic.h).
    {"OVVIEWJCCOST", "KESMISC", "JCCOST", "OVViewJCCost", Kind::Form},
    {"OVVIEWJCHEADER", "KESMISC", "JCHEADER", "OVViewJCHeader", Kind::Form},
    {"OVVIEWTRANSACTION", "KESMISC", "GLTRANS", "OVViewTransaction", Kind::Form},
    {"OVVIEWCHANGEORDERS", "KESMISC", "JCCOH", "OVViewChangeOrders", Kind::Form},
    {"OVVIEWEQCOST", "KESMISC", "EQCOST", "OVViewEQCost", Kind::Form},
    {"OVVIEWPRTRANS", "KESMISC", "PRTRANS", "OVViewPRTrans", Kind::Form},
    {"OVVIEWAPINV", "KESMISC", "APINV", "OVViewAPInv", Kind::Form},
    {"OVVIEWPO", "KESMISC", "POMASTER", "OVViewPO", Kind::Form},
    {"UPDATEJCCODE", "KESJC", "JCCODE", "UpdateJCCode", Kind::Form},
    {"UPDATEGLMASTER", "KESGL", "GLMASTER", "UpdateGLMaster", Kind::Form},
    {"UPDATEBANKINFO", "KESGL", "GLBANK", "UpdateBankInfo", Kind::Form, "AccountNumber", handedOverAccount},
    {"OVGLDETAIL", "KESMISC", "GLMASTER", "OVGLDetail", Kind::Form},
    {"OVVIEWEQHEADER", "KESMISC", "EQHEADER", "OVViewEQHeader", Kind::Form},
    {"UPDATEEQCODE", "KESEQ", "EQCODE", "UpdateEQCode", Kind::Form},
    {"OVVIEWEMP", "KESMISC", "PREMP", "OVViewEmp", Kind::Form},
    {"UPDATEPRSTATE", "KESPR", "PRSTATE", "UpdatePRState", Kind::Form},
    {"UPDATEPRDED", "KESPR", "PRDED", "UpdatePRDed", Kind::Form},
    {"UPDATEPRPRIOR", "KESPR", "PRPRIOR", "UpdatePRPrior", Kind::Form},
    {"UPDATEPRPRIORS", "KESPR", "PRPRIORS", "UpdatePRPriorS", Kind::Form},
    {"UPDATEPRPRIORL", "KESPR", "PRPRIORL", "UpdatePRPriorL", Kind::Form},
    {"UPDATEPRPRIORD", "KESPR", "PRPRIORD", "UpdatePRPriorD", Kind::Form},
    {"UPDATEPRUNTRAN", "KESPR", "PRUNTRAN", "UpdatePRUnTran", Kind::Form},
    {"UPDATEPRFRINGE", "KESPR", "PRFRINGE", "UpdatePRFringe", Kind::Form},
    {"UPDATEPRTIMHD", "KESPR", "PRTIMHD", "UpdatePRTimHd", Kind::Form},
    {"UPDATEPRUNHD", "KESPR", "PRUNHD", "UpdatePRUnHd", Kind::Form},
    {"UPDATEPRUNTABL", "KESPR", "PRUNTABL", "UpdatePRUnTabl", Kind::Form},
    {"UPDATEINMASTER", "KESIN", "INMASTER", "UpdateINMaster", Kind::Form},
    {"UPDATEAPVENDOR", "KESAP", "APVENDOR", "UpdateAPVendor", Kind::Form},
    {"UPDATEARCUST", "KESAR", "ARCUST", "UpdateARCust", Kind::Form},
    {"OVVIEWARINV", "KESMISC", "ARINV", "OVViewARInv", Kind::Form},
    {"OVVIEWARRCPT", "KESMISC", "ARRCPT", "OVViewARRcpt", Kind::Form},
    {"UPDATEARSHIPTO", "KESAR", "ARSHIPTO", "UpdateARShipTo", Kind::Form},
    {"UPDATEORDER", "KESAR", "ORHEADER", "UpdateOrder", Kind::Form},
    {"UPDATEQUOTE", "KESAR", "ORQHEAD", "UpdateQuote", Kind::Form},
    {"UPDATECMACT", "KESAR", "CMACT", "UpdateCMAct", Kind::Form},
    {"VIEWPOSTLOG", "KESMISC", "POSTLOG", "ViewPostLog", Kind::Form},
    // The file cabinet's source-record forms and its note form.
    {"UPDATECMMASTER", "KESAR", "CMMASTER", "UpdateCMMaster", Kind::Form},
    {"UPDATEPREMP", "KESPR", "PREMP", "UpdatePREmp", Kind::Form},
    {"UPDATEJCHEADER", "KESJC", "JCHEADER", "UpdateJCHeader", Kind::Form},
    {"UPDATEEQHEADER", "KESEQ", "EQHEADER", "UpdateEQHeader", Kind::Form},
    {"UPDATENOTES", "KESMISC", "NOTES", "UpdateNotes", Kind::Form},
};

void call(const ModuleExport& e) {
  const rt::FileDecl* file = kesdata::findFile(e.file);
  if (!file) throw std::runtime_error(std::string(e.name) + ": this build declares no data file " + e.file);
  if (e.kind == Kind::Browse) return GenericBrowse(*file, e.procedure);
  if (e.insertField == nullptr) return GenericUpdateForm(*file, e.procedure);
  abc::SetInsertPriming(*file, {{e.insertField, e.insertValue()}});
  struct Unprime {
    const rt::FileDecl& file;
    ~Unprime() { abc::SetInsertPriming(file, {}); }
  } unprime{*file};
  GenericUpdateForm(*file, e.procedure);
}

struct Registrar {
  Registrar() { RegisterModuleExports(); }
};

const Registrar registrar;

}  // namespace

void RegisterModuleExports() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const ModuleExport& e : kExports) {
      std::string what = std::string(e.library) + " stand-in: " +
                         (e.kind == Kind::Browse ? "select a record of " : "update form on ") + e.file;
      rt::registerExport(std::string(e.name) + "@F", [&e] { call(e); }, what);
      rt::registerExport(e.name, [&e] { call(e); }, std::string("the same as ") + e.name + "@F");
    }
  });
}

}  // namespace mods
