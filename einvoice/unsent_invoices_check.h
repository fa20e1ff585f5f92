#pragma once
// The customer invoices of a span of days not yet sent to the exchange system by PEC (or, in the
// second mode, still without the exchange system's data), read from the invoice header files of
// the chosen series and years.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace einvoice {

struct UnsentCheckRequest {
  QDate fromDate;            // "Controlla le Fatture dal"
  int daysAgo = 0;           // "fino a" .. " giorni fa"
  bool sdiDataMode = false;  // "dati SdI" instead of "invio SdI"
  QString seriesLetters = QStringLiteral("A");
  QDate referenceDate;  // the program's working date
};

struct UnsentCheckResult {
  QVector<QStringList> rows;  // data rows of 10 cells: N., gg, Doc., Data, Fat, Stato, Nome, Tot.Doc., File XML, /B
  int lowerBound = 0, upperBound = 0;  // packed dates, both included
  QString label;                       // the text above the grid
};

QStringList UnsentCheckTitles();
// The background of a data cell (rows from 0) as a Windows colour: green for the current cell,
// light green for the rest of the current row, white for odd rows of the list (its first row
// is 1) and the sales table colour for even ones.
quint32 UnsentCellBackground(int row, int column, int currentRow, int currentColumn, quint32 salesColour);
UnsentCheckResult RunUnsentCheckScan(const UnsentCheckRequest& request);

}  // namespace einvoice
