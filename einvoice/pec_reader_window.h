#pragma once
// The mailbox reader's window (TFormDtPecSdi) without its widgets: what it is opened with (the
// copy of the summary's grid, the import folder, the year), a run and its outcome, the parameters
// kept in the customisation parameters, and the replay of a saved run log.
#include <QList>
#include <QString>
#include <QStringList>

#include "einvoice/certified_mailbox.h"
#include "einvoice/pec_reader_parameters.h"

namespace einvoice {

struct PecReaderWindowState {
  SummaryGrid grid;  // the summary's copy; its written cells live while the window is open
  int year = 0;      // the document year the received invoices are imported in
  QString importFolder;
  PecReaderParameters parameters;  // as the window shows them; left there when it closes
  bool runMade = false, runFailed = false;
  PecReaderRun lastRun;
};
PecReaderWindowState& PecReaderWindow();

// The folder of received invoices when it is set and exists, else the exchange folder.
QString PecReaderImportFolder(const QString& receivedFolder, const QString& exchangeFolder);
// The summary's rows with the "Fatt" cells of the data rows trimmed and in upper case.
SummaryGrid CopySummaryGrid(const QList<QStringList>& rows);
// The kept parameters as the window shows them at opening.
PecReaderParameters OpenedPecReaderParameters();

// The items of "Utilizzare": "la pec 1   " and "la pec 2   ", each followed by its account's
// sender name when the account sends by SMTP.
QStringList PecAccountChoices();

// "Scarica i dati dalla pec" with the window's grid, year and folder; true when it did not fail.
bool RunPecReader(const PecReaderParameters& p);

// The saved log of a run that the "Debug" button replays, in the program's temporary folder.
QString PecReplayLogPath();
// The replay of a run from its log: the receipts it logged are matched and applied again to
// the grid; the log lines the replay adds are in the answer's log.
PecReaderRun ReplayPecLog(const QStringList& logLines, const PecReaderSettings& settings, SummaryGrid& grid);

// The window itself, installed by the forms library; the logic runs without it.
class PecReaderWindowOpener {
 public:
  virtual ~PecReaderWindowOpener() = default;
  virtual void exec() = 0;  // modal, on PecReaderWindow(); leaves the parameters shown there
};
void SetPecReaderWindowOpener(PecReaderWindowOpener* opener);
// Opens the window on a copy of the summary's grid (row 0 the titles) of the kind and year
// given; true when a run was made and did not fail.
bool OpenPecReaderFromSummary(int kind, int year, const QList<QStringList>& summaryRows);

}  // namespace einvoice
