#pragma once
// How the rows of a movement list look in its grid and print: the columns right-aligned and
// centred, and each column's colours on load rows and on the others.
#include <QList>
#include <QStringList>

#include "core/forms/text_rows_model.h"
#include "printing/grid_report_request.h"
#include "warehouse/movement_lists.h"

namespace warehouse {

// The columns right-aligned and centred in found rows, on the screen and in both print modes.
printing::ColumnAlignments MovementColumnAlignments(MovementList list);
// The grid's look over rows (row 0 the titles), which the caller keeps: kind 0 a load row (its
// first cell ending in "^"), kind 1 the others.
core::RowsLook MovementRowsLook(MovementList list, const QList<QStringList>& rows);

}  // namespace warehouse
