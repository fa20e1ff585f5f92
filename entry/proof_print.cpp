// The proof print of the line editor's grid.
#include "entry/proof_print.h"

#include "core/number_format.h"
#include "documents/current_document.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "printing/printing_services.h"

namespace entry {

// Prints the editor's grid after writing two notes files. The title comes from the current
// document's header and the row extent from the grid, while EditorColumnOf turns field numbers
// into grid columns. PrintProofDocument builds this layout only once both files are written.
ProofPrintLayout ProofPrintLayoutOf(const LineEditorGrid& grid) {
  ProofPrintLayout layout;
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  layout.title = h.NomeDoc + QStringLiteral("  N. ") + core::FormatIntegerBlankZero(h.NumDoc);
  layout.lastRow = grid.lastFilledRow();
  layout.lastColumn = EditorColumnOf(kFieldPackages);
  for (int field :
       {kFieldCode, kFieldDescription, kFieldUnit, kFieldCategory6, kFieldCategory3, kFieldCategory4, kFieldCategory5})
    layout.textColumns << EditorColumnOf(field);
  for (int i = 0; i < 6; ++i) layout.textColumns << EditorColumnOf(kFieldExtra1 + i);
  return layout;
}

bool PrintProofDocument(const ProofTotals& totals) {
  // The test stops at the first failure: without the header notes, the totals notes are not
  // attempted.
  if (!WriteProofHeaderNotes() || !WriteProofTotalsNotes(totals)) return false;
  const LineEditorGrid& grid = EditorLines();
  const ProofPrintLayout layout = ProofPrintLayoutOf(grid);
  printing::PrintProofGrid(grid, {layout.title, layout.lastRow, layout.lastColumn, layout.textColumns});
  return true;
}

}  // namespace entry
