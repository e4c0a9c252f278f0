// SetupOptionsCS: the cash-sales (point of sale) options: five ledger accounts of cash sales, the payables
// batch and vendor of the tax payment invoices, the receipt message kept as a note, and the workstation's
// cash drawer, receipt printer and receipt paper.
#include <array>
#include <string>

#include "kesm2/setup/options/option_form.h"
#include "kesm2/setup/options/option_windows.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/record_refusal.h"
#include "platform/kesdata/files/apbatch.h"
#include "platform/kesdata/files/apvendor.h"
#include "platform/kesdata/files/notes.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

using K = rt::ControlKind;
using kesdata::SYS;

constexpr std::string_view kCashDrawer = "LOC:CASHDRAWER";
constexpr std::string_view kReceiptPrinter = "LOC:ReceiptPrinter";
constexpr std::string_view kReceiptPaper = "LOC:RECEIPTPAPER";
constexpr std::string_view kReceiptText = "RECEIPTTEXT";
constexpr std::string_view kPrinterButton = "?LookupReceiptPrinter";
constexpr std::string_view kReceiptMessageGroup = "Receipt Message";

constexpr Choice kDrawers[] = {{0, "None"}, {0, "M-S Cash Drawer USB"}};
// The roll is a 3-inch paper roll; the INI keeps it as "Roll".
constexpr Choice kPapers[] = {{0, "Letter", "Letter"}, {0, "3\" Roll", "Roll"}};

constexpr LogAs cashChangedFrom(std::string_view caption) { return {DetailForm::CaptionChangedFrom, caption}; }
constexpr OptionField cashAccount(std::string_view field, std::string_view caption, bool logged = true) {
  return {.field = field, .caption = caption, .picture = "@s12", .account = true,
          .logAs = logged ? cashChangedFrom(caption) : LogAs{}};
}

// Rows in the order of the change log; the vault account logs nothing.
constexpr std::array<OptionField, 11> kCashSalesFields{{
    cashAccount("CashDrawerAccount", "Cash Drawer Account"),
    cashAccount("CashTransitAccount", "Cash Transit Account"),
    cashAccount("CashVaultAccount", "Cash Vault Account", false),
    cashAccount("MerchantServicesAccount", "Merchant Services Account"),
    cashAccount("GiftCardAccount", "Gift Card Account"),
    {.field = kCashDrawer, .caption = "Cash Drawer", .kind = K::DropList, .logAs = cashChangedFrom("Cash Drawer"),
     .choices = kDrawers},
    {.field = kReceiptPrinter, .caption = "Receipt Printer", .picture = "@s60", .logAs = cashChangedFrom("Receipt Printer"),
     .autoEntry = true, .f2Presses = kPrinterButton},
    {.field = kReceiptPaper, .caption = "Receipt Paper", .kind = K::DropList, .logAs = cashChangedFrom("Receipt Paper"),
     .choices = kPapers},
    {.field = "SALESTAXBATCH", .caption = "A/P Batch for Invoices", .picture = "@n5b",
     .logAs = cashChangedFrom("Sales Tax Batch"), .recordLookup = {kesdata::APB_Key::KeyRecordID, "SELECTAPBATCH@F"}},
    {.field = "SALESTAXVENDORID", .caption = "Vendor ID", .picture = "@n10b", .logAs = cashChangedFrom("Sales Tax Vendor ID"),
     .recordLookup = {kesdata::APV_Key::KeyVendorID, "BROWSEAPVENDOR@F"}},
    {.field = kReceiptText, .caption = "", .kind = K::Text,
     .logAs = {DetailForm::CaptionChangedFromQuoted, "Receipt Text"}},
}};

constexpr std::string_view kCashAccountMembers[] = {"CashDrawerAccount", "CashTransitAccount", "CashVaultAccount",
                                                "MerchantServicesAccount", "GiftCardAccount"};
constexpr std::string_view kCashHardwareMembers[] = {kCashDrawer, kReceiptPrinter, kPrinterButton, kReceiptPaper};
constexpr std::string_view kCashInvoiceMembers[] = {"SALESTAXBATCH", "SALESTAXVENDORID"};
constexpr std::string_view kCashMessageMembers[] = {kReceiptText};
constexpr OptionGroup kCashSalesGroups[] = {
    {"?AccountsGroup", "Default G/L Accounts for Cash Sales", kCashAccountMembers},
    {"?HardwareGroup", "Hardware", kCashHardwareMembers},
    {"?InvoicesGroup", "Auto Creation of Tax Payment Invoices", kCashInvoiceMembers},
    {"?MessageGroup", kReceiptMessageGroup, kCashMessageMembers},
};

constexpr std::string_view kWorkstation = "Marrowell Kestrin";
constexpr OptionValue kCashSalesValues[] = {
    {.name = kCashDrawer, .section = kWorkstation, .key = "CashDrawer", .iniWidth = 30},
    {.name = kReceiptPrinter, .section = kWorkstation, .key = "ReceiptPrinter"},
    {.name = kReceiptPaper, .initial = "Letter", .section = kWorkstation, .key = "ReceiptPrinterPaper", .iniCodes = kPapers},
    {.name = kReceiptText},
};

// The current printer is kept while the dialog opens on the receipt printer, and put back after it.
void chooseReceiptPrinter(OptionFormContext& ctx) {
  const std::string kept = rt::currentPrinter();
  rt::setCurrentPrinter(ctx.value(kReceiptPrinter));
  std::string chosen = rt::currentPrinter();
  if (rt::printerDialog("Choose a Credit Card Receipt Printer", chosen)) ctx.setValue(kReceiptPrinter, chosen);
  rt::setCurrentPrinter(kept);
}

constexpr OptionButton kCashSalesButtons[] = {
    {.equate = kPrinterButton, .caption = "", .press = chooseReceiptPrinter, .icon = "Lookup.ico"}};

bool readReceiptNote() {
  rt::CLEAR(kesdata::NOTES_DECL);
  kesdata::NOTE.RecordID = static_cast<rt::ULong>(SYS.ReceiptNoteID);
  rt::GET(kesdata::NOTE_Key::KeyRecordID);
  return rt::ErrorCode() == 0;
}

// The receipt message as the window read it from its note, against which the user's message is told (one
// opening of the window per thread at a time).
thread_local std::string receiptMessageRead;

// The receipt message shown: the note the record names (blank when there is none).
void cashSalesOpening(OptionFormContext& ctx) {
  // Over the record on file after a refusal, the receipt message keeps what the user typed.
  if (ctx.retaking) return;
  receiptMessageRead.clear();
  if (SYS.ReceiptNoteID != 0 && readReceiptNote()) receiptMessageRead = kesdata::NOTE.Note.clip();
  ctx.setValue(kReceiptText, receiptMessageRead);
}

// A note operation that failed, in the window's words: the runtime's error text and what was done.
rt::Status noteFailed(std::string_view what) {
  return rt::Status::failure(rt::ErrorCode(), std::string(rt::clipView(rt::Error())) + " " + std::string(what));
}

// A note written through its file manager: success when written; a refusal of its own the manager says
// as the transaction ends; any other failure is the window's to say.
rt::Status noteWritten(int level, std::string_view what) {
  if (level == abc::LevelBenign) return rt::Status::success();
  return abc::access(kesdata::NOTES_DECL).Refused() ? rt::Status::alreadySaid() : noteFailed(what);
}

// The receipt note, inside the transaction that writes the record: a message the user changed stores (or
// rewrites) its note, a blank one deletes it; the record keeps the note's number. A message left as the
// window read it writes nothing, so that another station's message saved meanwhile stands. A note whose
// message another station changed too is not written: that is said in the standard words, the window
// keeps the user's message, and the next OK writes it. A note operation that fails rolls the whole OK
// back, so the record never names a note that is not on file. Whatever the step meets is said once the
// transaction is rolled back.
rt::Status receiptNoteStep(OptionFormContext& ctx) {
  const std::string message = ctx.value(kReceiptText);
  if (message == receiptMessageRead) return rt::Status::success();
  const bool found = readReceiptNote();
  if (const std::string onFile = found ? kesdata::NOTE.Note.clip() : std::string(); onFile != receiptMessageRead) {
    receiptMessageRead = onFile;
    abc::sayRecordChangedAndShown({std::string(kReceiptMessageGroup)});
    return rt::Status::alreadySaid();
  }
  if (message.empty()) {
    if (!found) return rt::Status::success();
    return noteWritten(abc::access(kesdata::NOTES_DECL).TryDelete(), "Deleting Notes");
  }
  if (found) {
    kesdata::NOTE.Note = message;
    return noteWritten(abc::access(kesdata::NOTES_DECL).TryUpdate(), "Saving Notes");
  }
  rt::CLEAR(kesdata::NOTES_DECL);
  rt::AUTOINC(kesdata::NOTES_DECL);
  if (rt::ErrorCode() != 0) return noteFailed("Autoincrementing Notes");
  kesdata::NOTE.Date = rt::readClock().date;
  kesdata::NOTE.Heading = "Receipt Text";
  kesdata::NOTE.EntityID = "1";
  kesdata::NOTE.FileName = "Systems";
  kesdata::NOTE.UserID = kesdata::USERID.view();
  kesdata::NOTE.Note = message;
  if (rt::Status inserted = noteWritten(abc::access(kesdata::NOTES_DECL).TryInsert(), "Inserting Notes");
      !inserted.ok())
    return inserted;
  SYS.ReceiptNoteID = static_cast<rt::Long>(kesdata::NOTE.RecordID);
  return rt::Status::success();
}

constexpr const rt::FileDecl* kCashSalesFiles[] = {&kesdata::APBATCH_DECL, &kesdata::APVENDOR_DECL, &kesdata::NOTES_DECL};

}  // namespace

const OptionWindow& cashSalesOptionsWindow() {
  static const OptionWindow window{
      .procedure = "SetupOptionsCS",
      .title = "Setup Options",
      .changeTitle = "Cash Sales Setup Options",
      .icon = "pos.ico",
      .action = "Setup Accounting Options Cash Sales",
      .fields = kCashSalesFields,
      .openingHelp = "html/SU_Point_Of_Sale.htm",
      .buttonHelp = "html/SU_Point_Of_Sale.htm",
      .autoEntrySection = "SetupOptionsCS",
      .groups = kCashSalesGroups,
      .values = kCashSalesValues,
      .buttons = kCashSalesButtons,
      .files = kCashSalesFiles,
      .opening = cashSalesOpening,
      .inTransaction = receiptNoteStep,
  };
  return window;
}

void SetupOptionsCS() { RunOptionForm(cashSalesOptionsWindow()); }

namespace {
const RegisterOptionWindow kCashSalesChecked(cashSalesOptionsWindow);
}  // namespace

}  // namespace kesm2
