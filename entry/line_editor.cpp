// The line editor on the current document.
#include "entry/line_editor.h"

#include <algorithm>

#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_texts.h"
#include "documents/line_pricing.h"
#include "entry/document_lines_grid.h"
#include "entry/editor_options.h"
#include "entry/header_editor.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "entry/line_editor_totals.h"
#include "entry/line_grid_lines.h"
#include "entry/row_info_display.h"
#include "masters/analysis_categories.h"

namespace entry {

namespace {

struct LineEditorWindowState {
  LineEditorWindow* Window = nullptr;
};
LineEditorWindowState& Installed() { return core::StateOf<LineEditorWindowState>(); }

}  // namespace

void InstallLineEditorWindow(LineEditorWindow* window) { Installed().Window = window; }

void ShowCurrentDocumentLines() { ShowDocumentLinesInGrid(); }

void OpenDocumentInstalmentCalculation(bool stored) {
  const int kept = KeptInstalmentVatChoice(documents::IsSalesSideKind());
  UseInstalmentCalculation(stored ? StoredInstalmentCalculation(documents::DocHeader(), kept)
                                  : InstalmentCalculation{.automatic = true, .vatChoice = kept});
  LineEditorDeadlines().ShownBasis = InstalmentBasisOf(documents::DocHeader());
  // "Blocca il ricalcolo delle scadenze" is the document's own from its opening: a save from the
  // header alone follows it, not what the document edited before left ticked.
  LineEditorDeadlines().LockRecalculation = stored && documents::DocHeader().BloccaScadOk;
}

void PrepareLineEditorForCurrentDocument() {
  RowInfoDocument() = {};  // the warnings given and the note shown belong to one document
  ShownRowInfo() = {};
  ComputeEditorColumns();
  EditorColumns().PackagesFormatCode = documents::GetQuantityFormatCodeFine();
  PrepareLineEditor();
  ApplyEditorOptions(LineEditorSetup().EditorSalesSide);
  SetArchiveCaptions();
  ApplyEditability();
  LineEditorSetup().CategoryLoadSeen = -1;
  RefreshCategoryCaptions();
  ShowCurrentDocumentLines();
  RefreshRowCommands();
  LoadCounterpartInfo();
  RefreshGridTotals();
  DeadlineGrid().setHeadings(DeadlineHeadings());
  const QString deadlines = documents::DocHeader().sScadDoc;
  // Instalments stored for another date or other terms (the header's changed them) are made again
  // at the first display of the totals, unless typed or blocked.
  RowInfoDocument().DeadlinesStored =
      !deadlines.isEmpty() && LineEditorDeadlines().ShownBasis == InstalmentBasisOf(documents::DocHeader());
  if (deadlines.isEmpty()) {
    LoadDeadlineTable(QString(), DeadlineGrid());
    ComputeInstalments(true, false);
  } else {
    LoadDeadlineTable(deadlines, DeadlineGrid());
  }
  SetEditorTitle(HeaderEditor().DocumentModified);
}

void RefreshGridTotals() {
  ComputeGridTotals();
  GridTotalsState& t = GridTotals();
  t.GridDocumentTotal = t.GridTaxable + t.GridVat + t.GridExempt;
}

void SetSortColumn(int column) {
  EditorColumns().SortColumn = column;
  EditorLines().setHeadings(EditorHeadings(CurrentEditorHeadingTexts(LineEditorSetup().EditorSalesSide)));
}

bool RefreshCategoryCaptions() {
  const int loads = masters::Categories().CategoryLoadCount;
  int& seen = LineEditorSetup().CategoryLoadSeen;
  if (loads == seen) return false;
  seen = loads;
  const EditorHeadingTexts texts = CurrentEditorHeadingTexts(LineEditorSetup().EditorSalesSide);
  EditorLines().setHeadings(EditorHeadings(texts));
  static const char* const kMenuItems[] = {"TipoProd1", "CodProd11", "CodProd21", "CodProd31"};
  for (int i = 0; i < 4; ++i) {
    LineEditorSetup().Controls[QLatin1String(kMenuItems[i])].caption = texts.categories[size_t(i)];
    LineEditorSetup().Controls[QStringLiteral("Label_Cat%1").arg(i + 1)].caption = texts.categories[size_t(i)];
  }
  return true;
}

LineEditorClose OpenLineEditor() {
  PrepareLineEditorForCurrentDocument();
  LineEditorWindow* window = Installed().Window;
  return window ? window->showLineEditor() : LineEditorClose{.code = kLinesClose};
}

}  // namespace entry
