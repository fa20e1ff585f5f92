#pragma once
// What the two movement lists keep besides their selection: the print choices (columns, font,
// first rows, the totals block), the named configuration files (keys "~20" and "~02": one value
// a line in a fixed order, 120 empty lines and "ScNfilVx9Ukj"), and the table a print hands to
// the table print.
#include <QString>
#include <QStringList>
#include <array>

#include "warehouse/movement_lists.h"

namespace warehouse {

struct MovementPrintChoices {
  QString columns;         // "S"/"N" per grid column
  int fontSize = 8;        // "Carattere di stampa"
  bool firstOnly = false;  // "Stampa solo le prime"
  int firstRows = 0;       // ... "righe"
  // Stock list: "Stampare i Totali", "Stampare la Quantità Media Scaricata". Journal search:
  // "Quantità", "Importi", "Utile" and "Colonne: importo, costo e utile".
  bool totals = false, average = false;
  bool totalsQuantity = false, totalsAmounts = false, totalsMargin = false, amountColumns = false;
};

// Everything a configuration file holds.
struct MovementListSettings {
  MovementSelection selection;
  std::array<bool, 3> allKinds{true, true, true};  // "tutti" of the three kind groups
  MovementPrintChoices print;
  bool helpPanel = false;  // journal search: the side help panel
};

// The first 12 (stock list) or 9 (journal search) columns, then the saved choice (empty: all).
QString DefaultPrintColumns(MovementList list, const QString& saved);
// After a grouped search: only the group column (stock list), or the group column and the
// amount columns 25 to 28 (journal search), and the totals choices as the list asks.
void ResetPrintChoicesForGroup(MovementList list, MovementPrintChoices& print, int groupColumn, bool totalsRow);
// The table to print: row 0 the titles, the rows to print, and in the journal search the totals
// row when "Colonne: importo, costo e utile" asks for it; only the chosen columns.
QList<QStringList> MovementPrintTable(MovementList list, const MovementListResult& result,
                                      const MovementPrintChoices& print);
// The last grid row that table prints (0: the titles only).
int MovementPrintLastRow(MovementList list, const MovementListResult& result, const MovementPrintChoices& print);
// Whether a totals choice asks for the block under the printed table.
bool MovementTotalsPrinted(MovementList list, const MovementPrintChoices& print);
// The totals block under the printed table: the labels of the totals page in fields of a sixth,
// a quarter (stock list) or a seventh, a sixth (journal search) of the text report's line of
// lineWidth characters; lineWidth 0 gives the graphic table's fixed widths. Empty when no
// totals choice is ticked.
QStringList MovementTotalsPrintLines(MovementList list, const TotalsTexts& totals, const MovementPrintChoices& print,
                                     int lineWidth);

// The kind boxes each "tutti" governs.
QList<int> KindGroupKinds(MovementList list, int group);
// "Ricerca": each ticked "tutti" ticks every box of its group.
void ApplyAllKindBoxes(MovementList list, MovementListSettings& s);

QStringList MovementListSettingsLines(MovementList list, const MovementListSettings& s);
// The lines applied in order as the controls would take them (unticking a "tutti" unticks its
// group); a missing line reads as empty. error on a bad number.
void ApplyMovementListSettingsLines(MovementList list, const QStringList& lines, MovementListSettings& s, bool& error);
// SaveMovementListSettings / LoadMovementListSettings on a chosen file; nothing for a blank name.
bool SaveMovementListSettings(MovementList list, const QString& fileName, const MovementListSettings& s);
bool LoadMovementListSettings(MovementList list, const QString& fileName, MovementListSettings& s);

}  // namespace warehouse
