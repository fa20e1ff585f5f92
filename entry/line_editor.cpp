// The line editor on the current document.
#include "entry/line_editor.h"

#include <algorithm>

#include "core/number_format.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/line_pricing.h"
#include "entry/document_lines_grid.h"
#include "entry/header_editor.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "entry/line_editor_totals.h"

namespace entry {

namespace {

struct LineEditorWindowState {
  LineEditorWindow* Window = nullptr;
};
LineEditorWindowState& Installed() { return core::StateOf<LineEditorWindowState>(); }

}  // namespace

void InstallLineEditorWindow(LineEditorWindow* window) { Installed().Window = window; }

void ShowCurrentDocumentLines() {
  LineEditorGrid& grid = EditorLines();
  const int lines = documents::CountDocumentLines();
  grid.setProgramRowCount(lines + (documents::DocParams().DocMoreInitialRows ? 601 : 101));
  for (int r = 1; r < grid.programRowCount(); ++r) {
    for (int c = 0; c < grid.columnCount(); ++c) grid.setCell(c, r, QString());
    grid.setCell(kRowNumberColumn, r, core::FormatIntegerBlankZero(r));
  }
  const bool costs = EditorColumns().MayShowCosts;
  int row = 0;
  for (documents::ARTC* node = documents::Doc().CurrentDocLines; node; node = node->Pasucc) {
    ++row;
    for (int field = 1; field <= kLineFields; ++field) {
      const QString text = LineFieldText(*node, field);
      grid.setField(field, row, field == kFieldCost ? CostCellText(text, costs) : text);
    }
  }
}

void PrepareLineEditorForCurrentDocument() {
  ComputeEditorColumns();
  EditorColumns().PackagesFormatCode = documents::GetQuantityFormatCodeFine();
  PrepareLineEditor();
  SetArchiveCaptions();
  ApplyEditability();
  EditorLines().setHeadings(EditorHeadings(CurrentEditorHeadingTexts(LineEditorSetup().EditorSalesSide)));
  ShowCurrentDocumentLines();
  RefreshRowCommands();
  LoadCounterpartInfo();
  ComputeGridTotals();
  GridTotalsState& t = GridTotals();
  t.GridDocumentTotal = t.GridTaxable + t.GridVat + t.GridExempt;
  DeadlineGrid().setHeadings(DeadlineHeadings());
  const QString deadlines = documents::DocHeader().sScadDoc;
  if (deadlines.isEmpty()) {
    LoadDeadlineTable(QString(), DeadlineGrid());
    ComputeInstalments(true, false);
  } else {
    LoadDeadlineTable(deadlines, DeadlineGrid());
  }
  SetEditorTitle(HeaderEditor().DocumentModified);
}

int OpenLineEditor() {
  PrepareLineEditorForCurrentDocument();
  LineEditorWindow* window = Installed().Window;
  return window ? window->showLineEditor() : kLinesClose;
}

}  // namespace entry
