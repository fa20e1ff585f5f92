#pragma once
// Services of the data exchange that the main window runs: the import of the off-line
// stations' data and the pending conversion of the oldest bills of materials when it is first
// shown; the imports of documents, master data and articles, the Filconad and EDI settings and
// the conversion of a previous version's data from its menus. Until they are built they reach
// the placeholder.
#include <QString>
#include <QStringList>

#include "storage/archive_types.h"

namespace documents {
struct Document;
struct DocumentParameters;
}  // namespace documents

namespace exchange {

// The window of the data left by off-line stations; true when the user pressed "Importa".
// Not forced (showAlways false) it opens only when such data wait.
bool ImportOffLineData(bool showAlways);
// In an off-line installation, the document given written to its off-line file; without always
// only a file already there is rewritten. False when the file could not be written (the user has
// been told "Scrittura su " and the path).
bool WriteOffLineDocumentFileOf(const documents::Document& document, bool always);
// Converts the oldest bill-of-materials files left pending; true when done.
bool ConvertOldBillsOfMaterials();

// Converts the data of the previous version; deleteOldFiles removes the converted files.
void RunConversion(bool deleteOldFiles);

// How RunDocumentImport runs; the number is the one the main window's commands pass.
enum class DocumentImportMode {
  Form = 0,           // the import window
  ReceivedFiles = 1,  // the files listed in documents::ReceivedInvoiceImports(), no window
  OffLineFiles = 2,   // the listed own-format files of the off-line folder
};
// The import of documents of a kind: helpPage empty for the kind's own page, eInvoice an
// electronic invoice, year the year imported into (0: the session's).
void RunDocumentImport(int kind, DocumentImportMode mode, const QString& helpPage, bool eInvoice, int year = 0);
// The import (import true) or update (false) of the archive's elements from a file.
void ImportMasterData(storage::PArchivio archive, bool import);
// The import of articles (import true) or the update of their prices (false).
void ImportArticles(storage::PArchivio archive, bool import);
// The Filconad layouts of document kind 1, 2 or 3.
void ConfigureFilconadLayouts(int kind);
// The EDI sender data.
void ShowEdiSenderData();
// The document written as a Euritmo message: 0 INVOIC, 1 DESADV, 2 ORDERS; silent writes with
// no window and no end message. The parameters are the document kind's. True when the export ran.
bool ExportEdiDocument(const documents::Document& document, const documents::DocumentParameters& parameters,
                       bool silent, int message);
// The path of a FILCONAD file of the document part, in the FILCONAD folder; fileSuffix is the
// document kind's (DocEdiFileSuffix).
QString GetFilconadFileName(const QString& documentPart, const QString& fileSuffix);
// The document as a FILCONAD file for a retail chain, through the layout type of the settings (or
// of the document); the label names the document in the file name, the parameters are the
// document kind's. True when written.
bool ExportFilconad(const documents::Document& document, const documents::DocumentParameters& parameters,
                    const QString& documentLabel);
// The path of the predefined-articles list of the current kind and series.
QString GetPredefinedArticlesFileName();
// The parameters of the CSV document import of a kind's series.
void ShowCsvImportParameters(int kind, int series);

// The system's own export format of a document (one file a document, its number noted as
// exported): the export page of the print-and-post dialog.
void WriteOwnExportDocument(const documents::Document& document, storage::PArchivio archive, const QString& fileName);
// The CSV file of a document (created), noted as exported; false when not written.
bool WriteCsvDocument(const documents::Document& document, const QString& fileName);
// The exported-numbers list of one export run: emptied, with the last number -3, before the
// first document; closing adds the last number behind " ..." of a shortened list.
void ResetExportedNumbers();
void CloseExportedNumbers();
QString ExportedNumbersText();
// The FILCONAD record layouts offered to the user, each beginning with its type number.
QStringList GetFilconadLayoutList();

// The table export window ("Esporta dati: " + title) on the rows firstRow to lastRow of a
// grid, the first of them the field names; the column choice shown when asked (its mask then
// the saved one), otherwise the caller's mask ticks the columns.
void ExportTableToText(const QList<QStringList>& grid, int columnCount, int lastRow, int firstRow, const QString& title,
                       const QString& columnMask, bool showColumnChoice);

// The exports of a document (header, lines and party read by the print-and-post dialog), by its
// kind's parameters (numbering, withholding). Each notes the document among the exported ones; false, after "Scrittura
// su " and the path, when its file cannot be written. TRAF2000 records for the accountant, appended or replacing the
// file.
bool ExportTraf2000(const documents::Document& document, const documents::DocumentParameters& parameters,
                    storage::PArchivio partyArchive, const QString& path, bool append);
// The parties already written in one accounting rows export; a new export starts it again.
struct AccountingRowsRun {
  QString writtenParties = QStringLiteral("|");
};
// The tab-separated accounting rows, and the party's master-data row once per export.
bool ExportAccountingRows(const documents::Document& document, const documents::DocumentParameters& parameters,
                          storage::PArchivio partyArchive, const QString& path, const QString& partiesPath,
                          int sequence, bool append, AccountingRowsRun& run);
// How a document XML call writes the file: a whole file of one document, the start of a file
// with its first document, one more document, or only the closing tags.
enum class XmlExportPart { WholeFile = 0, StartFile = 1, AppendDocument = 2, CloseFile = 3 };
// The outside invoicing product's document XML (parts 0 and 1 replace the file, 2 and 3 append).
bool ExportDocumentXml(const documents::Document& document, const documents::DocumentParameters& parameters,
                       storage::PArchivio partyArchive, const QString& path, XmlExportPart part);

// The print-and-post dialog's FILCONAD "Codice Fornitore" ("supplier code|cooperative code") and
// "Gestire più Codici Fornitori" as it last left them (exchange/print_post_settings.h).
QString FilconadSupplierCodeSetting();
bool FilconadMultipleSupplierCodes();

}  // namespace exchange
