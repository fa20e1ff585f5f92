// The clients' deadline ledger of a shop's ten years, 6,000 and 60,000 deadlines bunched on the
// month ends as real ledgers are: its load as every start makes it ("Visualizzare le scadenze
// all'avvio"), file read, records parsed and the list sorted, against the file's lines read
// (goal: linear, the sort no more of it than the records' parse); and a cursor move in
// the deadline window (the totals and partials it shows follow the cursor), against the same move
// in a plain grid of the same rows with nothing attached to it (goal: at most 1.5 times, flat in
// the deadlines). The window opened on the ledger (its rows made from the list, the grid filled and
// sized, the first paint) against the same rows made from the list and shown in a plain table view
// (goal: at most 1.5 times, with a resize step and a cursor move at most a tenth of the opening;
// `plain_view_ms` the plain view alone, of rows given); "Ordina" in the window by the
// description, the amount and the date in turn, against the same rows' keys made and sorted alone
// (goal: at most 2 times). Each pair runs in the same process, alternating.
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <numeric>

#include "accounts/deadline_list.h"
#include "accounts/deadline_store.h"
#include "accounts/forms/deadline_list_form.h"
#include "core/library_routines.h"
#include "core/number_format_parse.h"
#include "core/sort_keys.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "support/list_window_figures.h"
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

// The window's rows as texts, row 0 the titles.
QList<QStringList> TextsOf(const accounts::TFormScaden& form) {
  QList<QStringList> rows{QStringList(accounts::kDeadlineColumns, QString())};
  for (int c = 0; c < accounts::kDeadlineColumns; ++c)
    rows[0][c] = form.JvSg->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  for (const accounts::DeadlineRow& row : form.rows()) rows << QStringList(row.begin(), row.end());
  return rows;
}

void BM_DeadlineCursorMove(benchmark::State& state) {
  const int n = int(state.range(0));
  WriteLedger(n);
  accounts::TFormScaden form(QStringLiteral("scadenze\\in_scadenza.html"));
  form.resize(1000, 600);
  form.show();
  // The reference: the same rows in a plain grid of the same size.
  const QList<QStringList> texts = TextsOf(form);
  QStandardItemModel items(int(texts.size()) - 1, accounts::kDeadlineColumns);
  for (int r = 1; r < texts.size(); ++r)
    for (int c = 0; c < accounts::kDeadlineColumns; ++c) items.setData(items.index(r - 1, c), texts[r][c]);
  QTableView plain;
  plain.setModel(&items);
  plain.resize(form.JvSg->size());
  plain.show();
  QCoreApplication::processEvents();
  // Both cursors walk down the middle of the ledger, where the partials show.
  int row = n / 2;
  const auto move = [&row, n](QTableView& grid) {
    grid.setCurrentIndex(grid.model()->index(row, accounts::kDeadlineDescription));
    QCoreApplication::processEvents();
    return grid.currentIndex().row() == row;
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

// The least model of the ledger's rows as the window makes them.
class PlainDeadlineRows : public QAbstractTableModel {
 public:
  explicit PlainDeadlineRows(const accounts::DeadlineRows& rows) : rows_(rows) {}
  int rowCount(const QModelIndex& = {}) const override { return int(rows_.size()); }
  int columnCount(const QModelIndex& = {}) const override { return accounts::kDeadlineColumns; }
  QVariant data(const QModelIndex& index, int role) const override {
    return role == Qt::DisplayRole ? QVariant(rows_[index.row()][std::size_t(index.column())]) : QVariant();
  }

 private:
  const accounts::DeadlineRows& rows_;
};

// The reference: the rows made from the list as the window makes them, shown in a plain view.
bool RowsMadeAndShownPlainly(int n) {
  accounts::DeadlineRows shown, hidden;
  accounts::SplitDeadlineList(shown, hidden);
  PlainDeadlineRows model(shown);
  QTableView view;
  view.setModel(&model);
  view.resize(1000, 600);
  view.show();
  QCoreApplication::processEvents();
  return shown.size() == n;
}

void BM_DeadlineWindowShow(benchmark::State& state) {
  const int n = int(state.range(0));
  WriteLedger(n);
  std::unique_ptr<accounts::TFormScaden> form;
  const auto open = [&] {
    form = std::make_unique<accounts::TFormScaden>(QStringLiteral("scadenze\\in_scadenza.html"));
    form->resize(1000, 600);
    form->show();
    QCoreApplication::processEvents();
    return form->rows().size() == n + 100;  // the deadlines and the rows left for new ones
  };
  if (!bench_support::DataMade(state, open(), "the window did not open")) return;
  const QList<QStringList> texts = TextsOf(*form);
  form.reset();
  bench_support::AlternateWithReference(
      state,
      {.measured = open, .reference = [&] { return RowsMadeAndShownPlainly(n); }, .between = [&] { form.reset(); }});
  if (state.error_occurred() || !open()) return;
  state.counters["rows"] = n;
  state.counters["plain_view_ms"] = bench_support::PlainViewShowMs(texts, 1000, 600);
  bench_support::CountResizeAndCursor(state, *form, *form->JvSg);
}
BENCHMARK(BM_DeadlineWindowShow)->Arg(6000)->Arg(60000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// The keys of a column made and sorted alone, as the sort compares them: numbers when both read as
// numbers (the amounts, the dates as their packed day), else the texts' keys.
std::vector<int> KeysSortedAlone(const QList<QStringList>& rows, int column, int last) {
  const bool date = column == accounts::kDeadlineDate, numeric = date || column == accounts::kDeadlineAmount;
  struct Key {
    double number = 0;
    bool isNumber = false;
    QString text;
  };
  std::vector<Key> keys(static_cast<std::size_t>(last));
  for (int r = 1; r <= last; ++r) {
    Key& k = keys[std::size_t(r - 1)];
    const QString cell = date ? core::PackDateTextAsNumber(rows[r][column]) : rows[r][column];
    if (numeric) {
      bool bad = false;
      k.number = core::TextToFloatFlag(cell, 17, bad);
      k.isNumber = !bad;
    }
    k.text = core::MakeSortKey(cell);
  }
  std::vector<int> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const Key &x = keys[std::size_t(a)], &y = keys[std::size_t(b)];
    if (!numeric) return x.text < y.text;  // texts ascend, numbers and dates descend
    return x.isNumber && y.isNumber ? x.number > y.number : x.text > y.text;
  });
  return order;
}

void BM_DeadlineSort(benchmark::State& state) {
  const int n = int(state.range(0));
  WriteLedger(n);
  core::AnsweringPort port(1);  // "L'ordinamento può richiedere alcuni minuti. Continuo ?": Si
  core::InstallUiPort(&port);
  accounts::TFormScaden form(QStringLiteral("scadenze\\in_scadenza.html"));
  form.resize(1000, 600);
  form.show();
  QCoreApplication::processEvents();
  // Each turn sorts another column, so that the rows are never in the order asked already.
  const int columns[] = {accounts::kDeadlineDescription, accounts::kDeadlineAmount, accounts::kDeadlineDate};
  int turn = 0, column = columns[0];
  QList<QStringList> texts = TextsOf(form);
  QString first;
  bench_support::AlternateWithReference(state, {.measured =
                                                    [&] {
                                                      form.setCurrentCell(0, column);
                                                      form.sortRows();
                                                      return form.cellText(0, column) == first;
                                                    },
                                                .reference =
                                                    [&] {
                                                      const std::vector<int> alone = KeysSortedAlone(texts, column, n);
                                                      first = texts[alone.front() + 1][column];
                                                      return alone.size() == std::size_t(n);
                                                    },
                                                .between =
                                                    [&] {
                                                      column = columns[++turn % 3];
                                                      texts = TextsOf(form);
                                                    }});
  core::InstallUiPort(nullptr);
  state.counters["rows"] = n;
}
BENCHMARK(BM_DeadlineSort)->Arg(60000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWidgetBenchmarks(argc, argv); }
