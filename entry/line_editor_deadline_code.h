#pragma once
// The deadline code of the "Scadenze" page (the header's COPASC9) with its description from the
// deadline table, the header's free questions refreshed from the print layout, the print and
// transfer mark of a row and the movement of the rows' goods between warehouses. Each command
// is a routine a menu item or button calls directly; what the page shows is DeadlineCodeView().
#include <QString>

namespace entry {

class LineEditorGrid;

struct DeadlineCodeView {
  QString code;         // the edit: plain integer, blank for 0
  QString description;  // the label under it
};
DeadlineCodeView& DeadlineCodeShown();

// The deadline table's file: the table of the party archive's "Codice Scadenze" + ".tab",
// "ScadFat1.tab" without one.
QString GetDeadlineTableFileName();
// The description (the comment of the rows with that code) of a code in the deadline table;
// empty when the code is not there.
QString DeadlineCodeDescription(const QString& code);

// The edit from the header (with setFromHeader) and its description from the table.
void RefreshDeadlineCode(bool setFromHeader);
// The button next to the code: the payments table or the deadline table; true when the code
// changed (the document is then marked modified and the schedule recomputed).
bool ChooseDeadlineCode();
// "Riporta ...": the chosen party's "Codice Scadenze"; true when taken.
bool TakeDeadlineCodeFromParty();
// A code typed in "Codice scadenze" and confirmed (Tab, Invio, or leaving the box): the header
// takes it, the document is marked modified and the schedule follows; true when it changed. A
// text that is no number is reported and changes nothing.
bool ConfirmTypedDeadlineCode(const QString& typed);
// The schedule recomputed from the shown code, forced.
bool RecalculateDeadlines();

// "Aggiorna Dati": after the question, the header's 33 questions from the current print layout.
bool UpdateHeaderExtraDataFromLayout();

// "Contrassegna riga attiva del dettaglio": the mark of the row (sixth additional column) edited;
// the text the "Vari" page shows, empty when the mark did not change.
QString ToggleRowPrintTransferMark(LineEditorGrid& grid, int row);

// With several warehouses: the movement dialog on the document's rows (move between warehouses,
// or load on another); true when it returned OK.
bool RunWarehouseMovementDialog(bool move);

}  // namespace entry
