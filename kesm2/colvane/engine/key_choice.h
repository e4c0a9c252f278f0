// The key choice of a builder that reads through a record source: the first of the builder's key fields
// that the translated filter names chooses the order the rows are read in, and the filter's clause on
// that field becomes the source's own (key_filter.h), as the build's read plan took it from the filter's
// conjuncts (read_plan.h). An equality of the key's first field with a literal of its own kind reads only
// that key value (a point read); else its comparisons with such literals (<, <=, >, >=, a range,
// LEFT(field, n) = 'text') bound the part of the key that is read (a key range scan), where the key
// orders the field as the filter compares it. No key field named: the builder's default order, with no
// clause.
//
// A field that lives in a joined record while its key belongs to the primary file (the unit of a cost
// row) is renamed to the primary file's field for the key value only; the clause itself is evaluated
// after the joins, on the field the filter names, and a key value is used only when the join cannot
// make two values equal that the key tells apart (a blank value, or a join that ignores case over a
// key that does not). So the rows read are never fewer than those the full filter accepts.
#pragma once
#include "kesm2/colvane/builders/record_source.h"
#include "kesm2/colvane/builders/builder_decl.h"
#include "kesm2/colvane/engine/view_context.h"

namespace kesm2 {

// True when a key field of the builder chose the order.
bool chooseKeyOrder(ViewContext& ctx, const BuilderDecl& decl, RecordSource& source);

// The names a builder binds for the filter besides its bind catalogue: its fallback name when no key
// field chose the order, and its lines' link fields.
void bindBuilderNames(ViewContext& ctx, const BuilderDecl& decl, bool keyChosen);

}  // namespace kesm2
