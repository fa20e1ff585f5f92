#pragma once
// The FatturaPA files of the listed invoices handed to the accountant (copied into a folder,
// renamed with a prefix, zipped and mailed, all at once or in groups), or zipped and sent by PEC
// to the exchange system and marked as sent.
#include <QList>
#include <QString>

namespace einvoice {

// One document of the export's check list, as the summary lists it.
struct ExportDocument {
  QString number, date, name, series, file, prefix;
  bool ticked = true;
  QString itemText() const;  // number + " - " + date + " -> " + name
};
// The documents of the caller's "|"-terminated lists, one field per document.
QList<ExportDocument> ExportDocumentsOfLists(const QString& numbers, const QString& dates, const QString& names,
                                             const QString& series, const QString& files, const QString& prefixes);

struct AccountantExportOptions {
  bool accountantMode = true;  // false: the zip archive for the exchange system
  bool sales = true;
  int kind = 1;    // the documents' kind (for the marking after a PEC)
  QString folder;  // blank: the exchange folder
  QString name;    // the new folder's (and the zip's) name
  bool newFolder = false;
  bool zip = true;
  bool prefix = false;    // "Si" of the prefix choice
  bool sendMail = false;  // the mail choice shown and ticked
  QString mailAddress;
  int groupSize = 0;  // above 0 with "Inviare i file a gruppi di ..."
};

struct AccountantExportResult {
  int count = 0;             // documents ticked for the export
  int written = 0;           // files written whole (copied, or in a zip that was written)
  QStringList notWritten;    // files missing or not copied whole
  QStringList linksLeftOut;  // links to files outside the program's folders, neither copied nor zipped
  QString baseFolder;
  QStringList zipFiles;    // written, in group order
  QStringList failedZips;  // not written (an older zip of that name is as it was)
  QStringList targetFolders;
  bool mailSent = false;
  bool complete() const { return notWritten.isEmpty() && linksLeftOut.isEmpty() && failedZips.isEmpty(); }
};
// Whether the run may send the zip to the exchange system: it marks the invoices sent, so it is a
// change of the documents of the kind, asked as such (the accountant's copy is only a read).
bool MaySendExportToExchangeSystem(const AccountantExportOptions& options, bool ask);
// Runs the export of the ticked documents (in groups when asked); `yearFolder` holds the files. A
// zip to be sent to the exchange system by a user who may not change the invoices is refused, said
// so, before anything is written.
AccountantExportResult RunGroupedExport(const AccountantExportOptions& options, QList<ExportDocument> documents,
                                        const QString& yearFolder);
// Sets output bit 4 (sent by PEC) on each ticked document of `kind` the user may see; the
// number of headers saved.
int MarkDocumentsSentByPec(const QList<ExportDocument>& documents, int kind);
// The closing message when files were exported and no mail was sent, or when something could
// not be written: the files written, the zip sentence only when a zip exists, and the names of
// what was not written and of the links left out.
QString ExportClosingMessage(const AccountantExportOptions& options, const AccountantExportResult& result);
// The name reduced to letters, digits, blank, "-" and "_", trimmed.
QString ExportNamePart(const QString& name);

}  // namespace einvoice
