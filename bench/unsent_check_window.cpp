// "Controllo Invio Fatture entro i termini" over 6,000 and 20,000 invoices to send: a cursor move
// in the real window (Down or Up pressed in its grid, the rows' colours following it, drawn)
// against the same move in a plain grid of the same items whose handler colours the row left and
// the row reached, in the same process, alternating (goal: at most 1.5 times, flat with the rows).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTableWidget>
#include <memory>

#include "core/forms/window_colours_form.h"
#include "core/system_data.h"
#include "einvoice/forms/unsent_check_form.h"
#include "einvoice/unsent_invoices_check.h"
#include "support/program_bench_main.h"
#include "support/reference_pair.h"

namespace {

constexpr int kColumns = 10;

einvoice::UnsentCheckResult Invoices(int count) {
  einvoice::UnsentCheckResult r;
  static const char* const kNames[] = {"Rossi Mario", "Ferramenta Bianchi Srl", "Comune di Verdi", "Studio Neri"};
  for (int i = 0; i < count; ++i)
    r.rows.append({QString::number(i + 1), QString::number(3 + i % 9), QString::number(i + 1),
                   QStringLiteral("%1/%2/2026")
                       .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                       .arg(1 + i / 28 % 12, 2, 10, QLatin1Char('0')),
                   QString::number(i + 1), QStringLiteral("Non inviata"), QString::fromLatin1(kNames[i % 4]),
                   QStringLiteral("%1,%2").arg(100 + i % 900).arg(i % 100, 2, 10, QLatin1Char('0')),
                   QStringLiteral("IT01234567890_%1.xml").arg(i, 5, 36, QLatin1Char('0')), QStringLiteral("A")});
  r.label = QStringLiteral("N. %1 doc. da inviare con pec al SdI").arg(count);
  return r;
}

// The least a grid of the same items does for the same move: the row left takes a stripe back,
// the row reached its colour.
struct PlainGrid {
  QTableWidget grid;
  explicit PlainGrid(const einvoice::UnsentCheckResult& r) : grid(int(r.rows.size()), kColumns) {
    for (int row = 0; row < r.rows.size(); ++row)
      for (int c = 0; c < kColumns; ++c) grid.setItem(row, c, new QTableWidgetItem(r.rows[row][c]));
    QObject::connect(&grid, &QTableWidget::currentCellChanged, &grid, [this](int row, int, int previous, int) {
      paint(previous, row % 2 == 0 ? Qt::white : Qt::lightGray);
      paint(row, Qt::green);
    });
    grid.resize(980, 480);
    grid.show();
    grid.setCurrentCell(0, 2);
    QCoreApplication::processEvents();
  }
  void paint(int row, const QColor& colour) {
    if (row < 0) return;
    for (int c = 0; c < kColumns; ++c) grid.item(row, c)->setBackground(colour);
  }
};

// One key in the grid, drawn; true when the cursor went where the key sends it.
bool Move(QTableWidget& grid, int& step) {
  const bool down = step++ % 2 == 0;
  const int expected = grid.currentRow() + (down ? 1 : -1);
  QKeyEvent press(QEvent::KeyPress, down ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
  QCoreApplication::sendEvent(&grid, &press);
  QCoreApplication::processEvents();
  return grid.currentRow() == expected;
}

void BM_UnsentCheckCursorMove(benchmark::State& state) {
  const einvoice::UnsentCheckResult invoices = Invoices(int(state.range(0)));
  einvoice::UnsentCheckRequest request;
  request.fromDate = request.referenceDate = QDate(2026, 12, 31);
  einvoice::TFormContr_FE form(request, invoices);
  form.show();
  form.Grid->setFocus();
  form.Grid->setCurrentCell(0, 2);
  QCoreApplication::processEvents();
  PlainGrid plain(invoices);
  const quint32 sales = quint32(core::SystemData().SalesGridColor);
  int formSteps = 0, plainSteps = 0;
  bench_support::AlternateWithReference(
      state, {.measured =
                  [&] {
                    if (!Move(*form.Grid, formSteps)) return false;
                    // The row reached is green where the cursor is, the row left its stripe again.
                    const int row = form.Grid->currentRow(), left = row + (formSteps % 2 == 0 ? 1 : -1);
                    return form.Grid->item(row, 2)->background().color() ==
                               core::QtWindowColour(einvoice::UnsentCellBackground(row, 2, row, 2, sales), form) &&
                           form.Grid->item(left, 2)->background().color() ==
                               core::QtWindowColour(einvoice::UnsentCellBackground(left, 2, row, 2, sales), form);
                  },
              .reference = [&] { return Move(plain.grid, plainSteps); }});
  state.counters["rows"] = double(state.range(0));
}
BENCHMARK(BM_UnsentCheckCursorMove)
    ->Arg(6000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunProgramBenchmarks(argc, argv); }
