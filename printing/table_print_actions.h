#pragma once
// What the table print window's requests do: the stacked page preview, the print with its
// copies, the PDF (asked for, or made at once), the PDF mailed with the report's mail texts, and
// the grid handed to the table export.
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

#include "printing/table_print.h"

namespace printing {

// The preview's page in pixels: the screen width (at most 1024) x 0.92 x (zoom / 10 + 1), the
// height in the sheet's proportion.
QSize TablePreviewPageSize(int screenWidth, int zoom, int orientation);
// The pages of the job, counted without drawing on a page of that size.
int CountTablePages(const TablePrintJob& job, QSize page);
// The preview picture (all pages one under the other, each page "Pag. n/total") put into
// PreviewPageBitmap and shown; the pages drawn, 0 when it failed.
int PreviewTablePrint(const TablePrintJob& job, int zoom);
// The printer's dialog (installed by the window; none: print).
using TablePrintDialog = std::function<bool()>;
void InstallTablePrintDialog(TablePrintDialog dialog);
bool ConfirmTablePrintDialog();
// Copies (at least 1) separate print jobs, stopping after a failed one; the jobs printed.
int PrintTableCopies(const TablePrintJob& job, int copies);
// The PDF: made at once into the exchange folder (autoPdf), or under the name the user gives
// (proposed: pdfName, else the title), then offered for opening. The file made, empty when none.
QString MakeTablePdfFile(const TablePrintJob& job, const QString& pdfName, bool autoPdf);
// The mail button shows only for a "Destinatario" of the table prints with "@".
bool TablePrintMailAvailable();
// The PDF named after the title (or "Default") in the exchange folder, mailed with the mail
// texts "EmailSt_" + the settings file's base name; false when not handed over.
bool SendTablePrintByMail(const TablePrintJob& job, const QString& settingsFile);
// "Esporta": the visible grid's titles and data rows (rows 0 to lastRow of visibleRows) to the
// table export, the columns of the mask ticked.
void ExportTablePrintGrid(const QList<QStringList>& visibleRows, int lastRow, const QString& mask,
                          const QString& title);

}  // namespace printing
