// Slot access by number over the result row's declared layout.
#include "kesm2/colvane/state/data_row.h"

#include <array>
#include <cassert>

#include "platform/runtime/core/picture.h"

namespace kesm2 {
namespace {

// Slot k's value is the (5k-4)th field: each value is followed by its four colours. The offsets are
// read from the layout once.
struct SlotOffsets {
  // One entry more than the highest slot number, so a slot number indexes the arrays directly;
  // entry 0 belongs to no slot and stays 0.
  std::array<std::size_t, kLastNumberSlot + 1> value{}, background{};
  SlotOffsets() {
    const auto& fields = DataQueueRecord::layout().fields();
    for (int k = kFirstTextSlot; k <= kLastNumberSlot; ++k) {
      // The layout's field list counts from 0, so slot 21's value is fields[100]. Its background
      // is fields[102], two further on, because the normal foreground lies between them.
      value[static_cast<std::size_t>(k)] = fields[static_cast<std::size_t>(5 * k - 5)].offset;
      background[static_cast<std::size_t>(k)] = fields[static_cast<std::size_t>(5 * k - 3)].offset;
    }
  }
};

const SlotOffsets& slotOffsets() {
  // Built on the first call and then shared by all threads, which only read it.
  static const SlotOffsets offsets;
  return offsets;
}

// The offset must come from the row's layout and T must be the type declared for that field, since
// the cast checks neither. A const row is walked through const char, so its constness is kept.
template <class T, class Row>
T& at(Row& row, std::size_t offset) {
  using Byte = std::conditional_t<std::is_const_v<Row>, const char, char>;
  return *reinterpret_cast<T*>(reinterpret_cast<Byte*>(&row) + offset);
}

}  // namespace

std::size_t slotOffset(int slot) {
  // The memo's slot number, 42, is outside both ranges and has no entry in the table, so callers
  // must handle that column before asking for an offset.
  assert(isTextSlot(slot) || isNumberSlot(slot));
  return slotOffsets().value[static_cast<std::size_t>(slot)];
}
std::size_t slotBackgroundOffset(int slot) {
  assert(isTextSlot(slot) || isNumberSlot(slot));
  return slotOffsets().background[static_cast<std::size_t>(slot)];
}

rt::Str<100>& textSlot(DataQueueRecord& row, int slot) {
  assert(isTextSlot(slot));
  return at<rt::Str<100>>(row, slotOffset(slot));
}
const rt::Str<100>& textSlot(const DataQueueRecord& row, int slot) {
  assert(isTextSlot(slot));
  return at<const rt::Str<100>>(row, slotOffset(slot));
}
rt::Real& numberSlot(DataQueueRecord& row, int slot) {
  assert(isNumberSlot(slot));
  return at<rt::Real>(row, slotOffset(slot));
}
rt::Real numberSlot(const DataQueueRecord& row, int slot) {
  assert(isNumberSlot(slot));
  return at<const rt::Real>(row, slotOffset(slot));
}
rt::Long& slotBackground(DataQueueRecord& row, int slot) { return at<rt::Long>(row, slotBackgroundOffset(slot)); }
rt::Long slotBackground(const DataQueueRecord& row, int slot) { return at<const rt::Long>(row, slotBackgroundOffset(slot)); }

void clearDataRow(DataQueueRecord& row) {
  // Going through at() with this table skips the per-call lookup that textSlot() and numberSlot()
  // make for each slot.
  const SlotOffsets& offsets = slotOffsets();  // once for every slot of every row a build clears
  for (int k = kFirstTextSlot; k <= kLastTextSlot; ++k) at<rt::Str<100>>(row, offsets.value[static_cast<std::size_t>(k)]).clear();
  for (int k = kFirstNumberSlot; k <= kLastNumberSlot; ++k) at<rt::Real>(row, offsets.value[static_cast<std::size_t>(k)]) = 0;
  row.DQTerminator.clear();
  row.DQMemo.clear();
  row.DQRecordID.clear();
  row.DQNaturalOrder = 0;
}

OutputPicture outputPicture(std::string_view picture) {
  // A picture for which numberPlaces() gives no count falls back to two places.
  return {std::string(picture), rt::pictureKind(picture), rt::numberPlaces(picture).value_or(2)};
}

}  // namespace kesm2
