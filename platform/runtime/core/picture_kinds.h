// FORMAT and DEFORMAT of each picture kind, on a parsed picture (picture_parsed.h); picture.cpp dispatches.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/picture_parsed.h"

namespace rt::detail {

std::string formatNumber(const Decimal& value, const NumberPicture& pic);
std::optional<Decimal> deformatNumber(std::string_view text, const NumberPicture& pic);

std::string formatScientific(const Decimal& value, const ScientificPicture& pic);
std::optional<Decimal> deformatScientific(std::string_view text);

std::string formatDate(long long day, const DatePicture& pic);
std::optional<long long> deformatDate(std::string_view text, const DatePicture& pic);

std::string formatTime(long long time, const TimePicture& pic);
std::optional<long long> deformatTime(std::string_view text, const TimePicture& pic);

std::string formatPattern(const Decimal& value, const PatternPicture& pic);
std::optional<Decimal> deformatPattern(std::string_view text, const PatternPicture& pic);

// A plain number from text with every formatting character taken away: blanks, '$', grouping commas,
// parentheses and a leading or trailing '-' for a negative; nullopt when anything else is left.
std::optional<Decimal> looseNumber(std::string_view text);

}  // namespace rt::detail
