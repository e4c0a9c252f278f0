// FORMAT and DEFORMAT of each picture kind, on a parsed picture (picture_parsed.h); picture.cpp dispatches.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/picture_parsed.h"

namespace rt::detail {

std::string formatNumber(const Decimal& value, const NumberPicture& pic);
// The characters formatNumber sets out for a value already rounded to the picture's places, before the
// blanks or fill that pad them to the picture's size: more than the size shows '#' signs.
long numberWidth(const Decimal& rounded, const NumberPicture& pic);
std::optional<Decimal> deformatNumber(std::string_view text, const NumberPicture& pic);

std::string formatScientific(const Decimal& value, const ScientificPicture& pic);
std::optional<Decimal> deformatScientific(std::string_view text);

std::string formatDate(long long day, const DatePicture& pic);
// As formatDate, with the year in four digits whatever the picture shows: a text deformatDate reads back
// as the same day in any century.
std::string formatDateWholeYear(long long day, const DatePicture& pic);
std::optional<long long> deformatDate(std::string_view text, const DatePicture& pic);
// The day as digits typed alone, in the layout's order, two for the month and the day and two or four
// (wholeYear) for the year: the one text of digits deformatDate reads as that day. "" for a layout that
// reads no digits alone (one that names its month), or a day outside the calendar.
std::string formatDateDigits(long long day, const DatePicture& pic, bool wholeYear);
// The day deformatDate reads back from formatDate's text of `day`, made from the parts the picture shows
// (the first of the month where it shows no day; a two-digit year in the century window); nullopt where
// that text is no date (outside the calendar, or a 29 February the window's year has not).
std::optional<long long> shownDate(long long day, const DatePicture& pic);

std::string formatTime(long long time, const TimePicture& pic);
std::optional<long long> deformatTime(std::string_view text, const TimePicture& pic);

std::string formatPattern(const Decimal& value, const PatternPicture& pic);
std::optional<Decimal> deformatPattern(std::string_view text, const PatternPicture& pic);

// A plain number from text with every formatting character taken away: blanks, '$', grouping commas,
// parentheses and a leading or trailing '-' for a negative; nullopt when anything else is left.
std::optional<Decimal> looseNumber(std::string_view text);

}  // namespace rt::detail
