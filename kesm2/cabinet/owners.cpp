// The owner kinds as one table: each row reads its owner record on this thread and builds its caption.
#include "kesm2/cabinet/owners.h"

#include "kesm2/cabinet/fetch.h"
#include "platform/kesdata/user_record.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/statements.h"

namespace kesm2::cabinet {

namespace {

using namespace kesdata;

std::string number(rt::ULong id) { return std::to_string(id); }

// As in the other kinds read through fetch, the record stays in its file's global buffer, and the
// caption is built from it before another read can replace it. Vendor 12 named Acme gives "Vendor
// (12) Acme"; a failed read answers nullopt, so no caption comes from a cleared buffer.
std::optional<std::string> vendor(const Owner& o) {
  if (!fetch(APVENDOR_DECL, APV_Key::KeyVendorID, [&] { APV.VendorID = o.numericId; })) return std::nullopt;
  return "Vendor (" + number(o.numericId) + ") " + APV.VendorName.clip();
}
std::optional<std::string> customer(const Owner& o) {
  if (!fetch(ARCUST_DECL, ARC_Key::KeyCustomerID, [&] { ARC.CustomerID = o.numericId; })) return std::nullopt;
  return "Customer (" + number(o.numericId) + ") " + ARC.CustomerName.clip();
}
std::optional<std::string> employee(const Owner& o) {
  if (!fetch(PREMP_DECL, PRE_Key::KeyEmployeeID, [&] { PRE.EmployeeID = static_cast<rt::UShort>(o.numericId); }))
    return std::nullopt;
  return "Employee (" + number(o.numericId) + ") " + PRE.FullName.clip();
}
std::optional<std::string> contact(const Owner& o) {
  if (!fetch(CMMASTER_DECL, CMM_Key::KeyRecordID, [&] { CMM.RecordID = o.numericId; })) return std::nullopt;
  return "Contact: " + CMM.Name.clip();
}
std::optional<std::string> job(const Owner& o) {
  if (!fetch(JCHEADER_DECL, JCH_Key::KeyJobID, [&] { JCH.JobID = o.textId; })) return std::nullopt;
  // The ID is taken from the record just read, not from the owner's key as in the numeric kinds.
  return "Job (" + JCH.JobID.clip() + ") " + JCH.JobName.clip();
}
std::optional<std::string> equipment(const Owner& o) {
  if (!fetch(EQHEADER_DECL, EQH_Key::KeyEquipmentID, [&] { EQH.EquipmentID = o.textId; })) return std::nullopt;
  return "Equipment (" + EQH.EquipmentID.clip() + ") " + EQH.Description.clip();
}
std::optional<std::string> item(const Owner& o) {
  if (!fetch(INMASTER_DECL, INM_Key::KeyItemID, [&] { INM.ItemID = o.textId; })) return std::nullopt;
  return "Item (" + INM.ItemID.clip() + ") " + INM.Description.clip();
}
std::optional<std::string> account(const Owner& o) {
  if (!fetch(GLMASTER_DECL, GLM_Key::KeyAccount, [&] { GLM.AccountNumber = o.textId; })) return std::nullopt;
  return GLM.AccountNumber.clip() + " - " + GLM.Description.clip();
}
// Reads through userRecord instead of fetch, so found() decides whether there is a caption. It is
// the bare full name, without kind or ID.
std::optional<std::string> user(const Owner& o) {
  const kesdata::UserRecord r = kesdata::userRecord(o.textId);
  if (!r.found()) return std::nullopt;
  return r.fullName();
}

// The flag must agree with the key its caption function reads: numericId for true, textId for
// false. CabinetWindowState::add picks the IMAGES key by the same flag, so a mismatch would search
// under the wrong one.
constexpr OwnerKind kOwnerKinds[] = {
    {"APVendor", "Vendor Record", true, vendor},      {"ARCust", "Customer Record", true, customer},
    {"PREmp", "Employee Record", true, employee},     {"CMMaster", "Contact Record", true, contact},
    {"JCHeader", "Job Record", false, job},           {"EQHeader", "Equipment Record", false, equipment},
    {"INMaster", "Item Record", false, item},         {"GLMaster", "Account Record", false, account},
    {"User", "User Record", false, user},
};

}  // namespace

// The answer points into the static table, so it stays valid for the whole run and is not the
// caller's to free. Letter case counts; a blank code matches no row.
const OwnerKind* ownerKind(std::string_view type) {
  for (const OwnerKind& k : kOwnerKinds)
    if (k.type == rt::clip(type)) return &k;
  return nullptr;
}

}  // namespace kesm2::cabinet
