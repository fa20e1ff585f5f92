#pragma once
// The tax agency portal's invoice list (a CSV file) matched against the rows of the e-invoice
// summary: each matched row receives the ten exchange-system values, its document header the
// exchange-system data text, and what does not match or disagrees is reported.
#include <QString>
#include <QStringList>
#include <functional>

#include "einvoice/certified_mailbox.h"

namespace einvoice {

// The ten exchange-system columns of the summary, in the order of the data text.
QStringList SdiColumnTitles();

// 2 when the header line holds "estero", 1 with "denominazione", else 0 (read in lower case).
int PortalLayoutOf(const QString& headerLine);
// The ten values of one line in the order of SdiColumnTitles().
QStringList PortalLineValues(const QString& line, int layout);

struct PortalImportOptions {
  bool updatePrevious = true;  // "Aggiorna anche i Dati SdI importati in precedenza"
  bool checkPrevious = false;  // "Controlla i Dati SdI importati in precedenza"
  bool checkMismatch = true;   // "Controlla eventuali incongruenze"
};

// Stores a changed row in its document (of the grid's kind); empty when it did (or when the user
// may not touch the document), else why not: the row's number or year unreadable, the document
// not read or not saved.
using PortalDocumentUpdate = std::function<QString(const SummaryGrid& grid, int row, bool statusSet)>;
// The real update: the saved document's header gets StatoFE 5 (when set) and the data text.
QString UpdateDocumentFromSummaryRow(const SummaryGrid& grid, int row, bool statusSet);

struct PortalFileImport {
  bool opened = false;
  int updated = 0, errors = 0;
  QStringList results;  // the lines of the "Risultati" page for this file
};
// The work grid: a copy of the summary with the "Fatt" cells trimmed and in capitals.
SummaryGrid PortalWorkGrid(const SummaryGrid& summary);
PortalFileImport ImportPortalLines(const QStringList& lines, SummaryGrid& grid, const PortalImportOptions& options,
                                   const PortalDocumentUpdate& update);
PortalFileImport ImportPortalFile(const QString& path, SummaryGrid& grid, const PortalImportOptions& options,
                                  const PortalDocumentUpdate& update = UpdateDocumentFromSummaryRow);

}  // namespace einvoice
