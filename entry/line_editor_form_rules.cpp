// The line editor window's own rules.
#include "entry/line_editor_form_rules.h"

#include <algorithm>

#include "core/folder_checks.h"
#include "core/messages.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_series.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "entry/linked_files.h"

namespace entry {

namespace {

// Applies the window's rules to the current document: which commands show and with what caption,
// how rows are moved, and when reserved commands may run. Control states are reached by name
// through the shared LineEditorSetup, so the names used here must match its keys. Row moves go
// through single swaps of neighbours, after which the block move renumbers the rows. The
// administrator's identification is kept in the run state, so a successful one serves later
// requests too.
ControlState& At(const char* name) { return LineEditorSetup().Controls[QLatin1String(name)]; }

// The row texts of one row with the next; column 0 (the row number) stays.
void SwapRows(LineEditorGrid& grid, int a, int b) {
  for (int c = 1; c < grid.columnCount(); ++c) {
    const QString text = grid.cell(c, a);
    grid.setCell(c, a, grid.cell(c, b));
    grid.setCell(c, b, text);
  }
}

}  // namespace

LineEditorRunState& LineEditorRun() { return core::StateOf<LineEditorRunState>(); }

bool AskAdministratorOnce() {
  LineEditorRunState& run = LineEditorRun();
  // Tested before the remembered identification, so switching the reserved commands off also
  // refuses an administrator already identified.
  if (!core::CompanyNaming().ReservedCommandsEnabled) return false;
  if (!run.AdministratorIdentified) {
    if (run.AskAdministrator) {
      // The answer is stored, but only a positive one ends the asking: after a refusal the next
      // call asks again.
      run.AdministratorIdentified = run.AskAdministrator();
    } else {
      core::ShowError(QStringLiteral("Accesso consentito al solo Amministratore"));
    }
  }
  return run.AdministratorIdentified;
}

void ApplyLineEditorShowRules(bool editingExisting) {
  const int kind = documents::Doc().CurrentDocKind;
  At("SalvasualtroBollettario1").visible = editingExisting && !documents::IsSingleSeries();
  // With no serial-number program to start, its commands would only fail.
  const bool serialNumbers = IsSerialNumberProgramSet();
  At("JvXPButton6").visible = serialNumbers;
  At("Duzidez1").visible = serialNumbers;
  At("Button_SoloMag").visible = core::CompanyNaming().ReservedCommandsEnabled &&
                                 (kind == documents::kPurchaseInvoice || kind == documents::kPurchaseDdt);
  At("Button_SoloMag").hint = QStringLiteral("Carica solo il Magazzino");
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  // Both electronic invoice commands need the header's own flag as well as a document kind that
  // allows it.
  const bool electronic = h.FatturaPaOk && documents::IsEInvoiceDocumentKind();
  At("Button_FtPa").visible = electronic;
  At("AzzeradatiFE1").visible = electronic;
  At("Button_FtPa").caption = h.FE_SemplificataOk                                  ? QStringLiteral("F&E Semplificata")
                              : (kind == 1 || kind == documents::kPurchaseInvoice) ? QStringLiteral("Fat.&Elettronica")
                                                                                   : QStringLiteral("Doc.&Elettronico");
}

int CursorColumnOnShow(int currentRow, int visibleRows, int column) {
  // Gives column 2 only when the cursor is in column 1 of a row beyond the visible ones: row 30
  // with 20 visible rows and column 1 gives 2, column 3 gives 1.
  return currentRow > visibleRows && column == 1 ? 2 : 1;
}

QString LineEditorHelpPage(int kind) {
  static const char* const kPages[] = {"vendite\\test3_fatture.html", "vendite\\test3_ddt.html",
                                       "vendite\\test3_ordini.html",  "vendite\\test3_preventivi.html",
                                       "acquisti\\test3_fat_ac.html", "acquisti\\test3_ddt_ac.html"};
  // Kinds 1 to 6 index the table from 0; any other kind, 0 and negatives included, opens the
  // supplier order page.
  return QLatin1String(kind >= 1 && kind <= 6 ? kPages[kind - 1] : "acquisti\\test3_ord_forn.html");
}

void SwapRowWithNeighbour(LineEditorGrid& grid, bool down, int row) {
  const int other = down ? row + 1 : row - 1;
  // Row 0 is the title row and programRowCount counts it, so with a count of 10 the last row that
  // can be swapped is 9.
  if (row < 1 || other < 1 || other >= grid.programRowCount()) return;
  SwapRows(grid, row, other);
}

int MoveRowBlock(LineEditorGrid& grid, int cursorRow, int count, bool down) {
  // The block ends at the cursor row and extends upwards: cursor 5 with a count of 3 covers rows 3
  // to 5. A count below 1 is taken as 1, and the block is cut off at row 1.
  const int first = std::max(cursorRow - std::max(count, 1) + 1, 1);
  if (down) {
    // With no row below, the block stays put and the rows are not renumbered.
    if (cursorRow + 1 >= grid.programRowCount()) return cursorRow;
    // Goes from the bottom up so that the row below travels through the block: for rows 3 to 5 the
    // swaps are 5 with 6, 4 with 5, 3 with 4. Old row 6 ends at 3 and the block keeps its order;
    // starting at the top would carry row 3 alone down to 6.
    for (int r = cursorRow; r >= first; --r) SwapRowWithNeighbour(grid, true, r);
  } else {
    for (int r = first; r <= cursorRow; ++r) SwapRowWithNeighbour(grid, false, r);
  }
  NumberEditorRows(grid, false);
  SetEditorTitle(true);
  return down ? cursorRow + 1 : std::max(cursorRow - 1, 1);
}

RowMoveButtons UpdateRowMoveButtons(const LineEditorGrid& grid, int row) {
  // First value for up, second for down, with the same limits as SwapRowWithNeighbour: with a
  // count of 10, row 1 can only go down and row 9 only up.
  return {row > 1, row >= 1 && row + 1 < grid.programRowCount()};
}

bool ClearEInvoiceData() {
  if (!core::AskYesNo(QStringLiteral("Confermi la cancellazione dei soli dati relativi alla Fattura Elettronica"),
                      core::DefaultButton::No))
    return false;
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.sFattutaPa.clear();
  h.sDati_SdI.clear();
  h.nf_Xml.clear();
  // The status is reset together with the three texts, so it does not go on describing data that
  // is gone. FatturaPaOk is left as it is, so the document remains an electronic one.
  h.StatoFE = 0;
  SetEditorTitle(true);
  return true;
}

}  // namespace entry
