// The value slots of a result row: slot 1-20 text, 21-40 numbers, the memo column apart. A column's
// DataQPointer names its slot; these helpers reach a slot of a row by that number.
#pragma once
#include "kesm2/colvane/state/report_writer_state.h"

namespace kesm2 {

inline constexpr int kFirstTextSlot = 1, kLastTextSlot = 20, kFirstNumberSlot = 21, kLastNumberSlot = 40;

inline bool isTextSlot(int slot) { return slot >= kFirstTextSlot && slot <= kLastTextSlot; }
inline bool isNumberSlot(int slot) { return slot >= kFirstNumberSlot && slot <= kLastNumberSlot; }

// The value of text slot 1-20 and of numeric slot 21-40 (asserted in debug builds).
rt::Str<100>& textSlot(DataQueueRecord& row, int slot);
const rt::Str<100>& textSlot(const DataQueueRecord& row, int slot);
rt::Real& numberSlot(DataQueueRecord& row, int slot);
rt::Real numberSlot(const DataQueueRecord& row, int slot);
// The normal background colour of slot 1-40.
rt::Long& slotBackground(DataQueueRecord& row, int slot);
rt::Long slotBackground(const DataQueueRecord& row, int slot);

// Where slot 1-40's value and its normal background colour sit in a result row, for reading and
// writing an entry of DataQueue where it is kept (readAt, writeAt).
std::size_t slotOffset(int slot);
std::size_t slotBackgroundOffset(int slot);

// A column's picture as the outputs (a workbook's cells, a text file's numbers) read it, once for all its
// cells: the picture, its kind ('N', 'D', ...; 0 when malformed) and the decimal places a numeric slot's
// value is written with: the places an @N picture shows, so that the value is rounded once, as the list and
// the print round it; two under any other picture.
struct OutputPicture {
  std::string picture;
  char kind = 0;
  int places = 2;
};
OutputPicture outputPicture(std::string_view picture);

// Blanks the text slots, zeroes the numeric ones, blanks the terminator, memo and record key and zeroes
// the natural order; colours and the page-feed mark stay.
void clearDataRow(DataQueueRecord& row);

}  // namespace kesm2
