// "Documenti da trasferire" over a year of a ten-year shop's delivery notes: 6,000 notes of 400
// clients, every one a candidate of the transfer into invoices. The list made (each note read, its
// row of texts) and shown in the real window (the grid filled, its columns sized, the first note's
// lines, the first paint) against the list made alone, in the same process, alternating (goal: at
// most 1.5 times); a resize step and a cursor move (each move reads the note under the cursor for
// its lines; goal: at most a tenth of the showing); the peak memory of a showing, each side in a
// fresh process with a window made first, in bytes a row (goal: at most 2 KB).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <memory>

#include "documents/forms/transfer_list_form.h"
#include "documents/transfer_candidates.h"
#include "documents/transfer_dialog.h"
#include "documents/transfer_list.h"
#include "support/document_generator.h"
#include "support/generated_company.h"
#include "support/list_window_figures.h"
#include "support/reference_pair.h"

namespace {

using namespace documents;

constexpr int kNotes = 6000;
constexpr int kClients = 400;
bool MakeDeliveryNotes() {
  return bench_support::SaveYearOfDocuments(
      {.kind = 2, .count = kNotes, .clients = kClients, .lines = 5, .header = [](Rec_TestFatt2v& h, int number) {
         h.DestMercNom = QStringLiteral("Magazzino %1").arg(number % 7);
         h.DestMercInd = QStringLiteral("Via Emilia %1").arg(number % 300);
         h.DestMercCit = QStringLiteral("Modena");
         h.TOT_IMPONIBILE = 100 + number % 900;
         h.TOT_IMPOSTA = h.TOT_IMPONIBILE * 0.22;
         h.TOT_FATTURA = h.TOT_IMPONIBILE + h.TOT_IMPOSTA;
       }});
}

struct Shop {
  bench_support::GeneratedCompany company{kClients};
  bool made = MakeDeliveryNotes();
};
Shop& TheShop() {
  static Shop shop;  // every benchmark of the process reads the same notes
  return shop;
}

// Every note a candidate, selected, as the transfer dialog's scan leaves them.
bool ScanAllNotes() {
  TransferSettings s = InitialTransferSettings(TransferMode::DdtToInvoice);
  s.stateFilter = TransferStateFilter::All;
  s.year = 2026;
  s.fromNumber = 1;
  s.toNumber = kNotes;
  ScanTransferCandidates(s, false);
  return CountSelectedTransferCandidates() == kNotes;
}

const TransferListRequest kRequest{TransferMode::DdtToInvoice,
                                   QStringLiteral("Trasferisci"),
                                   QStringLiteral("trasferire"),
                                   QStringLiteral("Trasferisci"),
                                   {}};

struct ShownList {
  TFormTrasfR form{kRequest};
  ShownList() {
    form.show();
    QCoreApplication::processEvents();
  }
};

void BM_TransferListWindow(benchmark::State& state) {
  if (!bench_support::DataMade(state, TheShop().made && ScanAllNotes(), "notes not saved")) return;
  // Each side's result is let go untimed, so that both allocate on a heap that holds neither.
  std::unique_ptr<ShownList> shown;
  std::vector<TransferListRow> built;
  bench_support::AlternateWithReference(state, {.measured =
                                                    [&] {
                                                      shown = std::make_unique<ShownList>();
                                                      return shown->form.JvSg->model()->rowCount() == kNotes;
                                                    },
                                                .reference =
                                                    [&] {
                                                      built = BuildTransferListRows(kRequest.mode);
                                                      return built.size() == std::size_t(kNotes);
                                                    },
                                                .between = [&] { shown.reset(); },
                                                .afterReference = [&] { built = {}; }});
  if (state.error_occurred()) return;
  shown = std::make_unique<ShownList>();
  const qsizetype rows = shown->form.JvSg->model()->rowCount();
  state.counters["rows"] = double(rows);
  QList<QStringList> texts{TransferListHeadings(2)};
  for (const TransferListRow& r : shown->form.rows()) texts << r.cells;
  state.counters["plain_view_ms"] = bench_support::PlainViewShowMs(texts);
  bench_support::CountResizeAndCursor(state, shown->form, *shown->form.JvSg);
}
BENCHMARK(BM_TransferListWindow)->Arg(kNotes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TransferListPeakMemory(benchmark::State& state) {
  if (!bench_support::DataMade(state, TheShop().made, "notes not saved")) return;
  bench_support::CountPeakPerRow(state, {QStringLiteral("--peak")}, kNotes, "rows");
}
BENCHMARK(BM_TransferListPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// In the child: the notes scanned before the count starts; a window of no candidates made and
// shown first.
int PeakOfOneShowing(bool window) {
  if (!TheShop().made) return 1;
  FreeTransferCandidates();
  ShownList empty;
  if (!ScanAllNotes()) return 1;
  std::unique_ptr<ShownList> shown;
  return bench_support::PrintPeakOf([&](qint64& rows) {
    if (window) {
      shown = std::make_unique<ShownList>();
      rows = shown->form.JvSg->model()->rowCount();
    } else {
      rows = qsizetype(BuildTransferListRows(kRequest.mode).size());
    }
    return rows == kNotes;
  });
}

}  // namespace

int main(int argc, char** argv) { return bench_support::RunListWindowBenchmarks(argc, argv, PeakOfOneShowing); }
