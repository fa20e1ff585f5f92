#pragma once
// The printing services the main window's commands call, while the print engine is not built:
// each reaches the placeholder "Funzione non ancora disponibile".
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/state.h"

#include "storage/archive_types.h"

class QAbstractItemModel;

namespace printing {

// The print-and-post dialog of a document kind in a purpose: 0 export, 1 print,
// 2 Filconad/Euritmo file, 3 e-invoice XML, 6 PDF, 7 e-mail.
void ShowDocumentPrintDialog(int kind, int purpose);
// "Stampa Etichette" for the archive, after its module access check.
struct LabelPrintingOptions {
  bool printMode = false;
  bool askSelection = false;
  bool docMode = false;
  bool showHeaderPage = false;
  bool onlyCurrent = false;
  bool ensureLoaded = false;
};
void ShowLabelPrinting(storage::PArchivio archive, LabelPrintingOptions options);
// The printing of the archive's data on pre-printed forms ("Stampa Modulo").
void ShowPreprintedFormPrinting(storage::PArchivio archive, bool first, bool second);

// A grid printed as a text report: the report's number (its settings), the title, and the rows
// (0 the titles) and columns (lastColumn < 0: all) to print.
// The layout editor on a ".Pdp" layout of the documents folder; true when the layout was saved.
bool EditPdpLayout(const QString& layoutName, const QString& extension, bool locked);
// Lets the user choose a layout (with its preview when asked); true with its name in layoutName.
bool ChoosePdpLayout(QString& layoutName, bool preview);

void PrintGridReport(const QAbstractItemModel& grid, int reportNumber, const QString& title, int firstRow, int lastRow,
                     int firstColumn = 0, int lastColumn = -1);

// A grid handed to the table print ("Parametri di Stampa") or to the text preview: the rows up
// to lastRow (0 the titles), the start text, the title, the settings key, the column-selection
// text (the print may change it) and the text columns; for the text preview also the first row,
// the font size and the line spacing.
struct GridPrintRequest {
  QList<QStringList> rows;
  QStringList startText;
  QString title;
  QString settingsKey;
  QString selection;
  std::vector<bool> textColumns;
  int firstRow = 1;
  int fontSize = 10;
  int lineSpacing = 1;
};
struct PrintingServicesState {
  QList<GridPrintRequest> GridPrints;  // asked for while the print engine is a placeholder
};
PrintingServicesState& PrintingServices();
// The table-print form of a grid; the column-selection text may change.
void ShowGridPrintForm(GridPrintRequest& request);
// The grid written as a text report into the preview and shown; false when the report must be
// made again with new print parameters.
bool ShowTextPreview(GridPrintRequest& request);

}  // namespace printing
