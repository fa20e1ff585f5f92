// The mailbox reader's window logic: opening, runs, kept parameters after the window, replay.
#include "einvoice/pec_reader_window.h"

#include <QDir>
#include <QFileInfo>

#include "core/custom_parameters_state.h"
#include "core/reference_date.h"
#include "core/state.h"
#include "core/working_folders.h"
#include "documents/received_invoice_imports.h"
#include "einvoice/mail_accounts.h"

namespace einvoice {
namespace pec_reader_window_detail {

// ReplayPecLog cuts a log into messages at this text, so it must stay equal to what the run
// writes.
const QString kMessageStart = QStringLiteral("Analizzo il messaggio N. ");

// Returns a reference to the pointer itself, so that SetPecReaderWindowOpener can assign through
// it.
PecReaderWindowOpener*& Opener() {
  static PecReaderWindowOpener* opener = nullptr;  // the window, installed once for the run
  return opener;
}

// The value the run logged after a label ("NomeFile =          " ...), trimmed.
QString LoggedValue(const QStringList& lines, const QString& label) {
  // The first line that begins with the label wins; a label further inside a line does not count.
  for (const QString& line : lines)
    if (line.startsWith(label)) return line.mid(label.size()).trimmed();
  return {};
}

// A negative start counts as 0, and the answer is an index into the whole list, not relative to
// the start.
int LineContaining(const QStringList& lines, const QString& text, int from) {
  for (int i = std::max(from, 0); i < lines.size(); ++i)
    if (lines[i].contains(text)) return i;
  return -1;
}

// The receipt's data as the receipt step finds them in the block's lines; when they lie only in
// an encoded part of the mail (the log keeps the raw text), the values the run logged.
ReceiptData ReceiptOfBlock(int kind, const QStringList& block) {
  // The file name decides: without it the extracted data are dropped entirely and all three values
  // come from the log, never a mixture of both.
  ReceiptData r = ExtractReceiptData(kind, block);
  if (!r.fileName.isEmpty()) return r;
  ReceiptData logged;
  logged.identifier = LoggedValue(block, QStringLiteral("IdentificativoSdI = "));
  logged.fileName = ReceiptFileNameKey(LoggedValue(block, QStringLiteral("NomeFile = ")));
  logged.deliveryDate = LoggedValue(block, QStringLiteral("DataOraConsegna = "));
  return logged;
}

}  // namespace pec_reader_window_detail

PecReaderWindowState& PecReaderWindow() { return core::StateOf<PecReaderWindowState>(); }

// A folder that is set but no longer exists also gives way to the exchange folder, which is
// returned without a check.
QString PecReaderImportFolder(const QString& receivedFolder, const QString& exchangeFolder) {
  if (!receivedFolder.trimmed().isEmpty() && QFileInfo(receivedFolder).isDir()) return receivedFolder;
  return exchangeFolder;
}

SummaryGrid CopySummaryGrid(const QList<QStringList>& rows) {
  SummaryGrid grid;
  grid.rows = rows;
  const int fatt = grid.column(QStringLiteral("Fatt"));
  // Row 0 holds the titles and stays as it is; rows too short to have the cell are skipped.
  for (int r = 1; r < grid.rows.size() && fatt >= 0; ++r)
    if (fatt < grid.rows[r].size()) grid.rows[r][fatt] = grid.rows[r][fatt].trimmed().toUpper();
  return grid;
}

PecReaderParameters OpenedPecReaderParameters() {
  PecReaderParameters p = RestorePecReaderParameters();
  CompleteOpenedParameters(p);
  return p;
}

QStringList PecAccountChoices() {
  QStringList items;
  for (int which = 0; which < 2; ++which) {
    // The list counts mailboxes from 0, the accounts from 1: entry 0 shows account kind 1 as "la
    // pec 1".
    const MailAccount& a = MailAccountOfKind(which + 1);
    items << QStringLiteral("la pec %1   ").arg(which + 1) + (a.sendWay == kSendBySmtp ? a.senderName : QString());
  }
  return items;
}

// Takes the grid, year and import folder from the shared window state, so OpenPecReaderFromSummary
// must have filled it before.
bool RunPecReader(const PecReaderParameters& p) {
  PecReaderWindowState& w = PecReaderWindow();
  // Both switches belong to the document import as well, which reads them from here.
  core::Customisation().PecDownloadImportAutomatically = p.importAutomatically;
  core::Customisation().AskBeforeEInvoiceImport = p.withConfirmation;
  PecReaderSettings settings = ReaderSettingsOf(p, w.importFolder);
  settings.year = w.year;
  w.runMade = true;
  // Each run overwrites the outcome, so after several runs in one window the last one decides.
  w.runFailed = !DownloadFromPec(settings, w.grid, w.lastRun);
  return !w.runFailed;
}

QString PecReplayLogPath() { return core::WorkingFolders().TempFolder + QStringLiteral("Log_pec_SdI.tmp"); }

PecReaderRun ReplayPecLog(const QStringList& logLines, const PecReaderSettings& settings, SummaryGrid& grid) {
  using namespace pec_reader_window_detail;
  PecReaderRun run;
  const QString totalLabel = QStringLiteral("Totale Messaggi = ");
  const int totalLine = LineContaining(logLines, totalLabel, 0);
  // Without the total no range can be worked out: the answer is an empty run and the grid stays
  // unchanged.
  if (totalLine < 0) return run;
  const QString& line = logLines[totalLine];
  const int total = line.mid(line.indexOf(totalLabel) + totalLabel.size()).trimmed().toInt();
  // The range comes from the settings passed now, so settings other than those of the logged run
  // select other messages.
  const MessageRange range = MessageRangeOf(settings, total);
  int from = 0;
  for (int position = range.first; position <= range.last; ++position) {
    // Positions count from 0, the log from 1: position 0 looks for "N. 1 del ". The closing " del
    // " keeps message 1 from matching message 12.
    const int start =
        LineContaining(logLines, kMessageStart + QString::number(position + 1) + QStringLiteral(" del "), from);
    // A message not in the log is skipped without moving the search start, so the next ones are
    // still found.
    if (start < 0) continue;
    int end = LineContaining(logLines, kMessageStart, start + 1);
    // The last message has no successor and runs to the end of the log.
    if (end < 0) end = int(logLines.size());
    from = end;
    const QStringList block = logLines.mid(start, end - start);
    // The kind is logged only for the messages the run told as the exchange system's.
    const int tp = LineContaining(block, QStringLiteral(" >>> Tp="), 0);
    if (tp < 0) continue;
    // Text that is no number becomes 0 and is dropped by the range check below.
    const int kind =
        MarkerValue(block.mid(tp, 1), QStringLiteral(" >>> Tp="), QStringLiteral(" < < < < < < < < < ")).toInt();
    if (kind < 1 || kind > 4) continue;
    ApplyReceipt(grid, ReceiptOfBlock(kind, block), kind, run);
  }
  return run;
}

// Only the pointer is stored, so the opener must outlive its use here; null removes it.
void SetPecReaderWindowOpener(PecReaderWindowOpener* opener) { pec_reader_window_detail::Opener() = opener; }

bool OpenPecReaderFromSummary(int kind, int year, const QList<QStringList>& summaryRows) {
  PecReaderWindowState& w = PecReaderWindow();
  // Clears the previous opening first; otherwise its runMade could pass for a run of this one.
  w = PecReaderWindowState();
  w.year = year;
  documents::ReceivedInvoiceImportLists& lists = documents::ReceivedInvoiceImports();
  // The folder chosen is written back to the import lists, so they and the window hold the same
  // one.
  lists.PurchaseImportFolder =
      PecReaderImportFolder(lists.PurchaseImportFolder, core::WorkingFolders().ExchangeFolder.path());
  w.importFolder = lists.PurchaseImportFolder;
  w.grid = CopySummaryGrid(summaryRows);
  w.grid.kind = kind;
  w.parameters = OpenedPecReaderParameters();
  // The call returns when the window closes. With no opener installed runMade stays false, and so
  // does the answer.
  if (PecReaderWindowOpener* opener = pec_reader_window_detail::Opener()) opener->exec();
  const bool succeeded = w.runMade && !w.runFailed;
  // Uses the parameters the window left behind; closing without a successful run keeps the old
  // lower date.
  if (succeeded) AdvanceFromDateAfterRun(w.parameters, QDate(core::TodayYear(), core::TodayMonth(), core::TodayDay()));
  return succeeded;
}

}  // namespace einvoice
