// The references between the company's data files, as data: which fields of which file name a record of
// another file, by which of its fields and keys, and what deleting the named record does to them. The file
// managers keep them at every write (platform/classlib/files/references.h); installRelationRules (company.h)
// puts them in force when a company opens.
//
// Where they come from:
// - the structure utilities' rewrite catalogues (structure_catalogues.h): every job-number field of a data
//   file names a job (JCHEADER by JobID) in the rows its catalogue entry names; every account field of a data
//   file names an account (GLMASTER by AccountNumber); a cost line's cost code names the cost-code dictionary
//   (JCCODE); a file's job number with its typed cost code (the cost code, its type and group, as a cost
//   line's entry mask holds them) names that cost line (JCCOST by JobID and EntryMask), but for a code that
//   any job's line may hold (a submittal package's), which names no one line. The bounds of a report's
//   ranges and lists (its criteria) name nothing on file, nor do the cost-code dictionary's links to
//   outside estimating codes;
// - the declarations below (references.cpp): the rest of the suite's links, by the fields the files' layouts
//   give them (a change order's lines by its number and job, a state by its code, a local
//   tax item by its ID, a vendor, a customer, an employee, equipment ...), with the rows a record owns (a
//   view's columns, criteria and logo, a criterion's list of values, a submittal package's items, a tax
//   code's postal codes, a state's withholding tables) going with it.
#pragma once
#include <string_view>
#include <span>
#include <vector>

#include "platform/classlib/files/references.h"

namespace kesdata {

// Every reference, resolved against the declarations (the fields as layout indexes, the keys each side is
// read by). Throws std::logic_error for a declaration that names what the files do not have.
const std::vector<abc::Reference>& fileReferences();
// The files that take part in a reference (as the one naming or the one named), found without working the
// references out, in the order of their addresses: a write of any other file asks nothing of them.
std::span<const rt::FileDecl* const> filesInReferences();
// Those of them by which rows are owned by their records (OnDelete::Cascade): the few declared so, worked
// out on their own (a relation manager opens the owned rows' files with their owner's at every window).
const std::vector<abc::Reference>& ownedReferences();

// The field by which a record that a window adds as it opens (a new view's header) is held until its user
// saves it (the classlib's form_values.h): -1 for a file whose records no window adds so.
int heldRecordField(const rt::FileDecl& file);

// Fields of a file that others make (a cost line's combined key and entry mask, of its job, cost code,
// type and group): a form shows them, and never takes them typed.
bool madeField(const rt::FileDecl& file, std::string_view field);
// Sets a record's made fields from what they are made of (the file managers call it at each write).
void makeFields(const rt::FileDecl& file, void* record);

}  // namespace kesdata
