// What the definition window and its dialogs share: the expression builders' tables (functions,
// constants, filter operators), the insertion of a builder's piece at the cursor, and the list rows of
// the report writer's queues with their row banding.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/queue/queue.h"
#include "platform/runtime/window/control.h"

namespace kesm2 {

// FunctionQueue := the builder's operators and functions. The filter's list has "is not equal to"; the
// formula editor's has not.
enum class BuilderKind { Filter, Formula };
void FillFunctionQueue(BuilderKind kind);
// The text a FunctionQueue row inserts ("and" gives " AND "; a name not in the table gives "Name(").
std::string FunctionInsertText(std::string_view name);
// ConstantQueue := the twelve named constants; a constant inserts as "{Name}", Today as "Today()".
void FillConstantQueue();
std::string ConstantInsertText(std::string_view name);
// OperatorQueue := the ten operator texts of filter elements.
void FillOperatorQueue();

// Inserts `piece` into `text` at the 1-based cursor, replacing cursor..selectionEnd when selectionEnd is
// not 0; one blank follows the connectives " AND", " OR" and " contains". The result is cut to `width`
// characters; cursor moves past the piece and selectionEnd becomes 0.
std::string InsertIntoExpression(std::string_view text, std::string_view piece, unsigned& cursor, unsigned& selectionEnd,
                                 std::size_t width);

// Row banding of the report writer's lists: the normal background of rows 1, 3, 5 ... is the system's
// button face, of the others the list's own.
inline constexpr long kBandColour = 0x8000000FL;
void BandQueue(rt::QueueBase& queue, std::string_view colouredField);
// The list rows of a queue: one cell per field named, clipped, with the colours of that field when the
// queue carries them.
std::vector<rt::ListRow> QueueListRows(rt::QueueBase& queue, const std::vector<std::string_view>& fields);

}  // namespace kesm2
