#pragma once
// Header data edited on the line editor's pages: the deadline description written into the
// header answer the kind's parameters name, and the warehouses of the rows from a chosen list.
#include <QString>

namespace entry {

class LineEditorGrid;

// The description of the deadline code: into the header answer named by "Pagamenti" (1..33)
// when the text is filled and either force is set or the answer is empty. The text the label
// of the "Scadenze" page shows.
QString ShowDeadlineDescription(const QString& text, bool force);

// Each of the header's 33 answers with the document's keys it holds filled ("[DATA DOC]",
// "[RDA01]"), as the document opens.
void ExpandHeaderAnswerKeys();

// The fourth category column of each used row, from row 1, takes the next "|" field of the list
// the warehouse choice returned.
void FillWarehouseColumnFromList(LineEditorGrid& grid, const QString& list);

}  // namespace entry
