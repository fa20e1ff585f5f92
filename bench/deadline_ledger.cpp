// The clients' deadline ledger of a shop's ten years, 6,000 and 60,000 deadlines bunched on the
// month ends as real ledgers are: its load as every start makes it ("Visualizzare le scadenze
// all'avvio"), file read, records parsed and the list sorted, against the file's lines read
// (goal: linear, the sort no more of it than the records' parse); and a cursor move in
// the deadline window (the totals and partials it shows follow the cursor), against the same move
// in a plain grid of the same rows with nothing attached to it (goal: at most 1.5 times, flat in
// the deadlines). Each pair runs in the same process, alternating.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

#include "accounts/deadline_list.h"
#include "accounts/deadline_store.h"
#include "accounts/forms/deadline_list_form.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "support/reference_pair.h"
#include "support/widgets_bench_main.h"

namespace {

const QString& Folder() {
  static QTemporaryDir dir;
  static const QString folder = dir.path() + QLatin1Char('/');
  return folder;
}

// n deadlines over ten years, four in five on the last day of their month, the rest on the 15th,
// written by the program's own writer; the ledger loaded.
QString WriteLedger(int n) {
  core::ResetAllState();
  core::WorkingFoldersState& wf = core::WorkingFolders();
  wf.SysFolder = wf.TempFolder = Folder();
  wf.DeadlinesFolder = core::WorkingFolder(Folder());
  accounts::SetCurrentLedger(1, QStringLiteral("Clienti"));
  QList<accounts::RecGSCA>& list = accounts::DeadlineStore().DeadlineList;
  list.clear();
  for (int i = 0; i < n; ++i) {
    accounts::RecGSCA d;
    const QDate month(2016 + i % 10, 1 + i / 10 % 12, 1);
    d.SG = i % 5 == 0 ? 15 : month.daysInMonth();
    d.SM = month.month();
    d.SA = month.year();
    const int party = i * 37 % 5000;
    d.Annotz = QStringLiteral("Cliente %1 S.r.l. F %2 del %3/%4/%5")
                   .arg(party)
                   .arg(i / 3)
                   .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                   .arg(d.SM, 2, 10, QLatin1Char('0'))
                   .arg(d.SA);
    d.IMPORTO = 50 + (i * 7919 % 250000) / 100.0;
    d.TIPOSC = QStringLiteral("R.%1").arg(1 + i % 3);
    d.Pagato = d.SA < 2025 ? QLatin1Char('P') : QLatin1Char(' ');
    list.append(d);
  }
  if (!accounts::SaveDeadlineList() || !accounts::LoadDeadlineList() || list.size() != n) std::abort();
  return accounts::CurrentLedgerPath();
}

void BM_LedgerLoad(benchmark::State& state) {
  const int n = int(state.range(0));
  const QString path = WriteLedger(n);
  QStringList lines;
  // Each side starts empty, as the start does: the list and the lines are let go untimed.
  bench_support::AlternateWithReference(
      state,
      {.measured = [&] { return accounts::LoadDeadlineList() && accounts::DeadlineStore().DeadlineList.size() == n; },
       .reference = [&] { return core::ReadTextLines(path, lines) && lines.size() == 1 + 9 * qsizetype(n); },
       .between =
           [&] {
             accounts::FreeDeadlineList();
             lines.clear();
           }});
}
BENCHMARK(BM_LedgerLoad)->Arg(6000)->Arg(60000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DeadlineCursorMove(benchmark::State& state) {
  const int n = int(state.range(0));
  WriteLedger(n);
  accounts::TFormScaden form(QStringLiteral("scadenze\\in_scadenza.html"));
  form.resize(1000, 600);
  form.show();
  // The reference: the same rows in a plain grid of the same size.
  QTableWidget plain(form.JvSg->rowCount(), form.JvSg->columnCount());
  for (int r = 0; r < plain.rowCount(); ++r)
    for (int c = 0; c < plain.columnCount(); ++c)
      if (const QTableWidgetItem* item = form.JvSg->item(r, c)) plain.setItem(r, c, new QTableWidgetItem(item->text()));
  plain.resize(form.JvSg->size());
  plain.show();
  QCoreApplication::processEvents();
  // Both cursors walk down the middle of the ledger, where the partials show.
  int row = n / 2;
  const auto move = [&row, n](QTableWidget& grid) {
    grid.setCurrentCell(row, accounts::kDeadlineDescription);
    QCoreApplication::processEvents();
    return grid.currentRow() == row;
  };
  bench_support::AlternateWithReference(state, {.measured =
                                                    [&] {
                                                      const bool ok = move(*form.JvSg);
                                                      row = row + 1 < n - 1 ? row + 1 : n / 2;
                                                      return ok;
                                                    },
                                                .reference = [&] { return move(plain); },
                                                .check = [&] { return !form.Label1->text().isEmpty(); }});
}
BENCHMARK(BM_DeadlineCursorMove)->Arg(6000)->Arg(60000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWidgetBenchmarks(argc, argv); }
