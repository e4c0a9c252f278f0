// Data-file declarations: a key's components resolved once against the layout, and keys by name.
#include "platform/runtime/store/filedecl.h"

#include <stdexcept>
#include <string>

#include "platform/runtime/core/str.h"

namespace rt {

namespace {

// Turns the textual component list of each key into layout indexes while a file declaration is
// constructed, and finds keys by flag or by name. The FileDecl constructor passes every key
// through resolve(), which throws on a bad list, so a constructed declaration holds only resolved
// keys. The Key values handed out carry a pointer to their declaration and a position in its keys,
// so the declaration must outlive them and its key order must not change.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool isText(TypeCode type) { return type == TypeCode::STRING || type == TypeCode::CSTRING; }

std::vector<KeyComponent> resolve(std::string_view label, const KeyDecl& key, const RecordLayout& layout) {
  // Always throws, so the code after each check can rely on it, such as the index into fields()
  // once field is known not to be negative.
  auto fail = [&](const std::string& why) {
    throw std::invalid_argument(std::string(label) + ": key " + std::string(key.name) + " " + why);
  };
  std::vector<KeyComponent> out;
  std::string_view rest = key.componentList;
  while (!rest.empty()) {
    auto comma = rest.find(',');
    std::string_view part = trimmed(rest.substr(0, comma));
    // "ReportType,-ModifyDate" yields "ReportType" and leaves "-ModifyDate"; the next pass finds
    // no comma, takes it whole and empties rest, which ends the loop.
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (part.empty()) continue;
    bool descending = part.front() == '-';
    // Trimmed again after the sign, so "- ModifyDate" names the same field as "-ModifyDate".
    if (part.front() == '-' || part.front() == '+') part = trimmed(part.substr(1));
    int field = layout.indexOf(part);
    if (field < 0) fail("names unknown field " + std::string(part));
    const FieldInfo& info = layout.fields()[static_cast<std::size_t>(field)];
    if (info.dims != 0) fail("names the array " + std::string(part));
    for (const KeyComponent& c : out)
      if (c.field == field) fail("names " + std::string(part) + " twice");
    // A number in a kNoCase key keeps noCase false, as only STRING and CSTRING fields have case to
    // ignore.
    out.push_back(KeyComponent{field, descending, isText(info.type) && (key.flags & kNoCase) != 0});
  }
  if (out.empty()) fail("has no components");
  return out;
}

}  // namespace

int KeyDecl::componentOf(int field) const {
  for (std::size_t i = 0; i < components.size(); ++i)
    if (components[i].field == field) return static_cast<int>(i);
  return -1;
}

const KeyDecl& Key::decl() const {
  if (!file || index < 0 || static_cast<std::size_t>(index) >= file->keys.size())
    throw std::invalid_argument("no key given");
  return file->keys[static_cast<std::size_t>(index)];
}

FileDecl::FileDecl(std::string_view fileLabel, std::string_view filePrefix, std::string_view declaredName,
                   const RecordLayout& recordLayout, std::string_view autoNumbered, std::vector<KeyDecl> fileKeys,
                   void* (*threadBuffer)())
    : label(fileLabel),
      prefix(filePrefix),
      fileName(declaredName),
      layout(recordLayout),
      autoNumber(autoNumbered),
      keys(std::move(fileKeys)),
      buffer(threadBuffer) {
  // Runs once the members are set, since resolve() needs the label for its messages and the layout
  // for the indexes.
  for (KeyDecl& k : keys) k.components = resolve(label, k, layout);
}

Key FileDecl::primaryKey() const {
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i].flags & kPrimary) return Key{this, static_cast<int>(i)};
  return Key{};
}

bool isLineFile(const FileDecl& decl) {
  constexpr std::string_view suffix = ".txt";
  std::string_view name = decl.fileName;
  // The length test comes first because the unsigned subtraction would wrap for a name shorter
  // than four characters.
  return name.size() >= suffix.size() && equalNoCase(name.substr(name.size() - suffix.size()), suffix);
}

Key keyOf(const FileDecl& file, std::string_view name) {
  // Whatever precedes the first colon is dropped without being compared with the file's prefix:
  // "CRH:KeyReportID" is looked up as "KeyReportID".
  auto colon = name.find(':');
  if (colon != std::string_view::npos) name.remove_prefix(colon + 1);
  for (std::size_t i = 0; i < file.keys.size(); ++i)
    if (equalNoCase(file.keys[i].name, name)) return Key{&file, static_cast<int>(i)};
  throw std::invalid_argument(std::string(file.label) + " has no key " + std::string(name));
}

}  // namespace rt
