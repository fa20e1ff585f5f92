#pragma once
// The files through which a retail sale outlives the screen, each a pair of a lines file
// (380-byte detail records) and a header settings file: the suspended sale and the last sale
// (per operator or company), the history and off-line sales ("VD_" + date, time, workstation),
// and the import of the off-line sales at the main station.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/clock.h"

namespace retail {

// The work file base + suffix: "AppVendDett.tmp" in line-editor use, "AppUscVd" + operator +
// ".tmp" in the server folder, else "AppUscVd" + company suffix + ".tmp" in the temporary folder.
QString SaleWorkFileName(const QString& suffix);
// "VD_2021-03-05 090731 2 2" in the off-line folder (without extension).
QString SaleHistoryBase(const QDateTime& when);

// The header of the sale (24 lines, the marker; with screen parameters 21 more and a marker).
// A file that cannot be written is told to the user and left as it was; false then.
bool SaveSaleHeaderFile(const QString& file, bool withScreenParameters);
bool LoadSaleHeaderFile(const QString& file, bool withScreenParameters);
// The rows (marked or all) as lines written to the file (append: after its lines); false, told
// to the user, when the file could not take them whole (it is then as it was before).
// clearLinks: the lines lose their links to other documents.
struct SaleLinesSave {
  bool append = false;
  bool clearLinks = false;
  bool onlyMarked = false;
};
bool SaveSaleLines(const QString& file, SaleLinesSave how);
// The file's lines appended to the grid's rows; false when it could not be read.
bool PasteSaleLines(const QString& file);

// "Sospendi": at closing the rows go to the suspended-sale files (none: both deleted); false
// when they could not be written.
bool StoreSuspendedSale();
// At opening: the suspended sale of this work file base back on the grid, its files deleted.
bool ResumeSuspendedSale();
// Before every posting; false when the files could not be written.
bool StoreLastSale();
// "Carica ultima Vendita effettuata" (after "Azzera tutto" was answered).
bool LoadLastSale();
// "Salva nello Storico" (history) or "Salva Vendita in off-line"; every row goes to an off-line
// copy, the marked rows (when any) to a history copy. False when either file could not be
// written: no lines file is left without its header.
bool SaveSaleToHistory(bool history, const QDateTime& when = core::Now());
// "Leggi dallo Storico" / "Leggi da Vendite in off-line" of a chosen header file.
bool ReadSaleFromHistory(const QString& headerFile);

// The commands that ask a file: "Leggi dallo Storico" / "Leggi da Vendite in off-line",
// "Copia tutte le righe su" / "Aggiungi tutte le righe su", "Incolla da", "Importa Dati".
bool ChooseAndReadSale(bool offLine);
bool CopySaleRowsToList(bool append);
bool PasteSaleRowsFromList();
bool ImportSaleRowsFromText();

// The pending off-line sales ("*.Vd3" in the off-line folder, by name).
QStringList PendingOffLineSales();
// "Scarica Vendite fatte in off-line": each sale posted and its files deleted; the screen's header
// kept. A sale whose lines file is missing is skipped and its header kept (named in the report).
// Only at the main station (off-line mode 2): elsewhere nothing is read or posted.
int ImportOffLineSales();

// Whether the screen's "Archivio" menu shows the item: the history and off-line items by the
// installation's off-line mode (0 normal, 1 off-line station, 2 main station) and the history
// option; the other items always.
bool SaleArchiveItemShown(const QString& caption, int offLineMode, bool keepHistory);

}  // namespace retail
