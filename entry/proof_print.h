#pragma once
// "Stampa Bozza": the line editor's grid printed as it stands, after the notes files with the
// recipient and the totals shown; the printing itself is the print engine's.
#include <QList>
#include <QString>

#include "entry/long_description_lines.h"

namespace entry {

class LineEditorGrid;

// The title and extent of the proof print: NomeDoc + "  N. " + the internal number (blank for
// 0), from row 0 to the last used row, columns up to the packages column; code, description,
// unit, categories and additional columns as text columns.
struct ProofPrintLayout {
  QString title;
  int lastRow = 0;
  int lastColumn = 0;
  QList<int> textColumns;
};
ProofPrintLayout ProofPrintLayoutOf(const LineEditorGrid& grid);

// The menu command; the totals as the "Totali" page shows them. False when a notes file could
// not be written (nothing printed).
bool PrintProofDocument(const ProofTotals& totals);

}  // namespace entry
