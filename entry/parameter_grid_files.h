#pragma once
// The clipboard files of the two answer grids of the document parameters (free header fields,
// e-invoice data): "Copia" writes a grid, "Incolla" reads it back, "Unisci" fills only the
// cells the file has filled. They stay in the temporary folder, so one kind's grid can be
// pasted into another kind's.
#include <QString>

class QAbstractItemModel;

namespace entry {

// Grid helpers: model rows and columns, cell texts.
void ResizeGrid(QAbstractItemModel& grid, int modelRows, int columns);
QString GridCell(const QAbstractItemModel& grid, int row, int column);
void SetGridCell(QAbstractItemModel& grid, int row, int column, const QString& text);

QString ParameterGridFileName(bool eInvoiceGrid);  // AppSysFat.tmp / AppSysFat_E.tmp
bool ParameterGridFileExists(bool eInvoiceGrid);

// The grid's rows as the file counts them: row 0 the column titles, then the model's rows.
// The free-field grid's file begins with the payments question. False when it was not written.
bool WriteParameterGridFile(const QString& fileName, const QAbstractItemModel& grid, bool eInvoiceGrid,
                            int paymentsQuestion);

struct GridFileRead {
  bool read = false;         // the file was there
  int paymentsQuestion = 0;  // free-field grid only
};
// Reads the file into the grid, which takes the file's size; merging sets only the cells the
// file has filled. A bad number is reported once ("Dati numerici errati").
GridFileRead ReadParameterGridFile(const QString& fileName, QAbstractItemModel& grid, bool merge, bool eInvoiceGrid);

}  // namespace entry
