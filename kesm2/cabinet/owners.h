// The kinds of record a document can be attached to: the owner code kept in IMG:Type, which key of the
// row names the owner, the caption a dropped file gets from the owner record, and the kind's caption.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/core/types.h"

namespace kesm2::cabinet {

// An owner of attachments: its kind ("ARCust") and its key (numeric or text, the other one 0 or blank).
struct Owner {
  std::string kind;
  rt::ULong numericId = 0;
  std::string textId;
};

struct OwnerKind {
  std::string_view type;         // IMG:Type
  std::string_view kindCaption;  // "Customer Record"
  bool numeric;                  // the key is IMG:NumericID (else IMG:StringID)
  // Reads the owner record and answers its caption ("Customer (12) Acme"), nullopt when it is missing.
  std::optional<std::string> (*caption)(const Owner& owner);
};

// The kind of an owner code; nullptr for a code the cabinet does not attach to.
const OwnerKind* ownerKind(std::string_view type);

}  // namespace kesm2::cabinet
