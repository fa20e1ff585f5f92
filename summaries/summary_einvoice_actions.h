#pragma once
// The electronic-invoice steps the document summary offers for a listed document or the whole
// list: signing, sending by certified mail, archiving data, preview (also from a signed file),
// the export of the files for the accountant or as a zip archive, the import of the exchange
// system's data and the download of its receipts from the certified mailbox. The steps belong
// to the electronic invoicing; this hands them the document or the list.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "summaries/summary_list.h"

namespace summaries {

// The row actions, as EInvoiceSummaryAction numbers them.
enum class EInvoiceRowAction { Sign = 1, Send = 2, Archive = 3 };

// Reads the listed document of the kind as a value and, when the user may see it, runs the action
// on it (the editing session is not borrowed; only the print-and-post window, which works on the
// document being edited, gets the row's document made current); true when it ran (the caller
// gathers the list again).
bool RunEInvoiceRowAction(EInvoiceRowAction action, int kind, const SummaryDocumentRef& document);

// The list as the summary shows it: row 0 the titles, the cells read by title.
struct EInvoiceList {
  QList<QStringList> rows;
  QString cell(int row, const QString& title) const;
};

// The file of a row to preview in the year folder: the row's electronic name (trimmed) with
// ".xml", then ".xml.p7m", then (outside the e-invoice columns) the name itself; empty when none.
QString EInvoiceFileOfRow(const EInvoiceList& list, int row, bool clientDocument, bool eInvoiceColumns,
                          const QString& yearFolder);
// "Anteprima F.E.": the file found shown (none found: the viewer says there is nothing to show).
void PreviewEInvoiceOfRow(const EInvoiceList& list, int row, bool clientDocument, bool eInvoiceColumns);

// The folder name for the accountant, set when the summary opens:
// "FE-Emesse" or "FE-Ricevute" + "-" + series letter + "-" + day + "-" + month + "-" + year.
QString AccountantFolderName(bool sales, QChar series, const QDate& workingDate);
QString AccountantExportHint(const QString& folderName);

// "Esporta x il Commercialista" (accountantMode) and "Invio file archivio FE (zip)": the rows
// whose file is in the year folder are exported, the others named in one warning; with no file
// "Non è stato trovato alcun file" and nothing is created. True when files were exported.
bool ExportListedEInvoices(const EInvoiceList& list, bool accountantMode, bool sales, int kind,
                           const QString& folderName);

// "Importa Dati SdI" and "Scarica da pec" on the summary's kind and year: true when something was
// imported (the caller refills the list).
bool ImportSdiDataOfList(const SummaryScope& scope, const EInvoiceList& list);
bool DownloadSdiDataOfList(const SummaryScope& scope, const EInvoiceList& list);

// What runs at once when the summary opens in mode 3 or 7 with documents listed and the search
// not repeated: 0 nothing, 1 the export, 2 "Importa Dati SdI", 3 "Scarica da pec".
enum class AutomaticEInvoiceStep { None, Export, ImportSdi, DownloadPec };
AutomaticEInvoiceStep AutomaticEInvoiceStepOf(SummaryMode mode, int variant, bool documentsListed, bool repeatSearch,
                                              bool downloadShown);

}  // namespace summaries
