// "Ricevute Bancarie" over the open instalments of a ten-year shop: 5,000 invoices of 400 clients
// with two instalments each (10,000 receipts), handed over as the document summary hands them.
// The receipts made (documents and debtors read, the detail and summary lines) and shown in the
// real window (both grids filled, their columns sized, the first paint) against the receipts made
// alone, in the same process, alternating (goal: at most 1.5 times); a resize step and a cursor
// move (goal: at most a tenth of the showing); the peak memory of a showing, each side in a fresh
// process with the window made first, in bytes a receipt (goal: at most 2 KB).
#include "accounts/forms/riba_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <memory>

#include "accounts/riba_rows.h"
#include "support/document_generator.h"
#include "support/generated_company.h"
#include "support/list_window_figures.h"
#include "support/reference_pair.h"

namespace {

using namespace documents;

constexpr int kInvoices = 5000;
constexpr int kClients = 400;
constexpr int kReceipts = 2 * kInvoices;

// Two instalments each, due at the ends of two months of the next year.
bool MakeInvoices() {
  return bench_support::SaveYearOfDocuments(
      {.kind = 1, .count = kInvoices, .clients = kClients, .lines = 2, .header = [](Rec_TestFatt2v& h, int number) {
         h.NomeDoc = QStringLiteral("Fattura");
         h.PartitaIva = QStringLiteral("0%1").arg(1234567890 + h.NOMECLIFATT);
         const double half = 50 + number % 400;
         h.TOT_FATTURA = 2 * half;
         const int month = 1 + number % 11;
         h.sScadDoc = QStringLiteral("2|28/%1/2027|%2|30/%3/2027|%2|")
                          .arg(month, 2, 10, QLatin1Char('0'))
                          .arg(QString::number(half, 'f', 2).replace(u'.', u','))
                          .arg(month + 1 == 2 ? 3 : month + 1, 2, 10, QLatin1Char('0'));
       }});
}

// The company and its invoices, made once for the process; the documents' list as the summary
// hands it over.
struct Shop {
  bench_support::GeneratedCompany company{kClients};
  bool made = MakeInvoices();
  QString list;
  Shop() {
    for (int n = 1; n <= kInvoices; ++n) list += (n > 1 ? QStringLiteral("-") : QString()) + QString::number(n);
  }
};
Shop& TheShop() {
  static Shop shop;  // every benchmark of the process reads the same invoices
  return shop;
}

int ReceiptLines() { return accounts::LastRibaLineWith(accounts::RibaWindow().detail, 2); }

struct ShownWindow {
  accounts::TFormRiBa form;
  ShownWindow() {
    form.Open();
    form.show();
    QCoreApplication::processEvents();
  }
};

void BM_RibaWindow(benchmark::State& state) {
  Shop& shop = TheShop();
  if (!bench_support::DataMade(state, shop.made, "invoices not saved")) return;
  // Each side's result is let go untimed, so that both allocate on a heap that holds neither.
  std::unique_ptr<ShownWindow> shown;
  int receipts = 0;
  bench_support::AlternateWithReference(state, {.measured =
                                                    [&] {
                                                      accounts::PrepareRibaWindow(1, shop.list);
                                                      shown = std::make_unique<ShownWindow>();
                                                      return ReceiptLines() == kReceipts;
                                                    },
                                                .reference =
                                                    [&] {
                                                      accounts::PrepareRibaWindow(1, shop.list);
                                                      receipts = ReceiptLines();
                                                      return receipts == kReceipts;
                                                    },
                                                .between = [&] { shown.reset(); },
                                                .afterReference = [&] { accounts::RibaWindow() = {}; }});
  if (state.error_occurred()) return;
  accounts::PrepareRibaWindow(1, shop.list);
  shown = std::make_unique<ShownWindow>();
  state.counters["receipts"] = receipts;
  QList<QStringList> rows = accounts::RibaWindow().summary;
  rows.prepend(QStringList(accounts::kRibaSummaryColumns));
  state.counters["plain_view_ms"] = bench_support::PlainViewShowMs(rows);
  bench_support::CountResizeAndCursor(state, shown->form, *shown->form.GridSummary);
}
BENCHMARK(BM_RibaWindow)->Arg(kReceipts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RibaPeakMemory(benchmark::State& state) {
  if (!bench_support::DataMade(state, TheShop().made, "invoices not saved")) return;
  bench_support::CountPeakPerRow(state, {QStringLiteral("--peak")}, kReceipts, "receipts");
}
BENCHMARK(BM_RibaPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// In the child: the shop made before the count starts, the window made and shown empty first.
int PeakOfOneShowing(bool window) {
  Shop& shop = TheShop();
  if (!shop.made) return 1;
  accounts::PrepareRibaWindow(1, QString());
  ShownWindow shown;
  return bench_support::PrintPeakOf([&](qint64& rows) {
    accounts::PrepareRibaWindow(1, shop.list);
    rows = ReceiptLines();
    if (window) {
      shown.form.Open();
      QCoreApplication::processEvents();
    }
    return rows == kReceipts;
  });
}

}  // namespace

int main(int argc, char** argv) { return bench_support::RunListWindowBenchmarks(argc, argv, PeakOfOneShowing); }
