// libFuzzer target: INI file texts and one edit of them. The input is "SECTION\nKEY\nVALUE\nFILE TEXT".
// Whatever the text, reading it and writing it back unedited gives the same bytes; every key listed is
// found; and when the edit is one a file can hold, the key then reads back as the value (bytes that are
// not UTF-8 read as the Windows code page, as every text coming in), also from the text written, and
// every other key keeps its value.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/core/code_page.h"
#include "platform/runtime/ini/ini_text.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

// A name as the file knows it: blanks around a section or key name are not part of it.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Every key the text holds, by upper-cased section and key, with its value.
std::map<std::pair<std::string, std::string>, std::string> entries(const rt::IniText& ini) {
  std::map<std::pair<std::string, std::string>, std::string> out;
  for (const std::string& section : ini.sections())
    for (const std::string& key : ini.keys(section)) {
      const std::optional<std::string> value = ini.find(section, key);
      check(value.has_value());
      out.emplace(std::make_pair(upper(section), upper(key)), *value);
    }
  return out;
}

std::string_view line(std::string_view& rest) {
  const std::size_t nl = rest.find('\n');
  const std::string_view first = rest.substr(0, nl);
  rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
  return first;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string_view section = line(rest), key = line(rest), value = line(rest);
  const std::string_view contents = rest;

  rt::IniText ini(contents);
  check(ini.text() == contents);
  const auto before = entries(ini);

  if (!rt::iniEntryProblem(section, key, value).ok()) return 0;
  ini.set(section, key, value);
  const std::optional<std::string> readBack = rt::textAsUtf8(value);
  check(ini.find(section, key) == readBack);
  const rt::IniText written(ini.text());
  check(written.find(section, key) == readBack);
  const auto after = entries(written);
  for (const auto& [name, old] : before) {
    if (name == std::make_pair(upper(trimmed(section)), upper(trimmed(key)))) continue;
    const auto it = after.find(name);
    check(it != after.end() && it->second == old);
  }
  return 0;
}
