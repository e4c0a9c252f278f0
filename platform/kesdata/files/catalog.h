// The data library's data files: the catalogue of every declaration, and what declarations share. Each
// file is declared as data in its own header (platform/kesdata/files/crheader.h ...) with the store's
// declaration macros (platform/runtime/store/filedecl.h).
#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "platform/runtime/store/filedecl.h"

namespace kesdata {

// Every data file of the company data set, in declaration order (platform/kesdata/files/catalog.cpp).
const std::vector<const rt::FileDecl*>& allFiles();
// Case-insensitive lookup by label ("CRHEADER") or prefix ("CRH"); nullptr when absent.
const rt::FileDecl* findFile(std::string_view labelOrPrefix);

// The bytes a field takes in the packed record of the suite's own file layout (STRING n: n; DECIMAL n: n/2 + 1;
// the numbers their size), and the field that starts at a packed byte offset (-1 when none does). Other
// modules reach some fields by that offset.
std::size_t packedSize(const rt::FieldInfo& field);
int fieldAtPackedOffset(const rt::RecordLayout& layout, std::size_t offset);

// The packed bytes [offset, offset + size) of the record in this thread's buffer of the file, and writing
// them: for a settings row whose bytes other rows of the file use as other fields (the file cabinet's row
// of GLLIMITS). The fields covering the bytes must be text or binary numbers, whose packed bytes are their
// bytes in the buffer; a DECIMAL among them, or a range past the record, answers false and changes nothing.
bool readPackedBytes(const rt::FileDecl& file, std::size_t offset, std::span<unsigned char> out);
bool writePackedBytes(const rt::FileDecl& file, std::size_t offset, std::span<const unsigned char> bytes);

}  // namespace kesdata

// The fifteen user-defined fields of a master record (UD1 .. UD15, captioned by the USERDEF row of its kind).
#define KESDATA_USER_DEFINED_FIELDS(X) \
  X(STRING, UD1, 40, 0, 0) \
  X(STRING, UD2, 40, 0, 0) \
  X(STRING, UD3, 40, 0, 0) \
  X(STRING, UD4, 40, 0, 0) \
  X(STRING, UD5, 40, 0, 0) \
  X(STRING, UD6, 40, 0, 0) \
  X(STRING, UD7, 40, 0, 0) \
  X(STRING, UD8, 40, 0, 0) \
  X(STRING, UD9, 40, 0, 0) \
  X(STRING, UD10, 40, 0, 0) \
  X(STRING, UD11, 40, 0, 0) \
  X(STRING, UD12, 40, 0, 0) \
  X(STRING, UD13, 40, 0, 0) \
  X(STRING, UD14, 40, 0, 0) \
  X(STRING, UD15, 40, 0, 0)
