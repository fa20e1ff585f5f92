// Transferring delivery notes of 20 lines into invoices, four notes of a client to an invoice,
// 40 / 400 / 4,000 notes (goal: linear), against the reads and writes a transfer cannot do
// without, in the same run, alternating: each note read whole (key, header, lines) and its
// header and key written back, main files and mirror, as the transfer marks it, and each
// client's four notes' lines saved as one invoice of 2025 through the program's document save
// (another year's files, so both sides number from 1). The program's hooks are installed as at
// its start, so the transfer resets each new invoice's e-invoice data and the editor recomputes
// and saves each invoice merged from several notes, as the user waits for them; no placeholder
// may be reached.
#include "documents/document_transfer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "core/custom_parameters_state.h"
#include "core/placeholder.h"
#include "core/state.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "storage/archive_types.h"
#include "support/generated_company.h"
#include "support/program_bench_main.h"
#include "support/reference_pair.h"

namespace {

using namespace documents;

// Delivery notes 1..n of 2026, series A, 20 lines each, for n / 4 clients.
bool MakeDeliveryNotes(int n) {
  DocumentState& d = Doc();
  d.CurrentDocKind = 2;
  d.CurrentDocYear = 2026;
  SetCurrentSeriesIndex(0);
  for (int number = 1; number <= n; ++number) {
    d.CurrentDocNumber = number;
    ClearDocumentHeader();
    Rec_TestFatt2v& h = DocHeader();
    h.NOMECLIFATT = 100 + number % qMax(1, n / 4);
    h.DestFattNom1 = QStringLiteral("Cliente %1").arg(h.NOMECLIFATT);
    h.NUM_FATT = number;
    h.ALFN_FATT2 = QString::number(number);
    h.DGG = 10;
    h.DMM = 11;
    h.DAA = 2026;
    FreeDocumentLines();
    for (int i = 0; i < 20; ++i) {
      ARTC* node = NewDocumentLine();
      node->REC.CODART = QStringLiteral("ART%1").arg(i);
      node->REC.DSCR = QStringLiteral("Articolo di prova numero %1").arg(i);
      node->REC.QTA1 = i + 1;
      node->REC.PRZ = 12.5;
      AppendDocumentLine(node);
    }
    PrepareNewDocumentKey();
    if (!SaveCurrentDocument(true)) return false;
  }
  return true;
}

// The reference: the notes of each client (numbers c, c + n / 4, ...) read and their lines
// gathered, each note's header and key written back, the lines saved as an invoice of 2025.
bool ReferenceTransfer(int n) {
  DocumentState& d = Doc();
  const int clients = qMax(1, n / 4);
  ARTC* head = nullptr;
  ARTC* tail = nullptr;
  const LineChain aside{head, tail};
  for (int c = 0; c < clients; ++c) {
    d.CurrentDocKind = 2;
    d.CurrentDocYear = 2026;
    for (int number = c == 0 ? clients : c; number <= n; number += clients) {
      d.CurrentDocNumber = number;
      QString errorText;
      {
        // The files held for the note's read, as the transfer holds them.
        const core::LockSlotGuard lock = HoldDocumentFiles(core::SlotUse::Read);
        if (!lock) return false;
        ReadDocumentKey({});
        ReadDocumentHeader({});
        ReadDocumentLines({}, errorText, aside);
      }
      // A note's mark is in its header and in its key (whose status copies the header's), in
      // the main files and the mirror: the header save writes all four.
      if (!errorText.isEmpty() || !SaveCurrentDocumentHeader()) return false;
    }
    const int party = DocHeader().NOMECLIFATT;
    d.CurrentDocKind = 1;
    d.CurrentDocYear = 2025;
    d.CurrentDocNumber = c + 1;
    ClearDocumentHeader();
    Rec_TestFatt2v& h = DocHeader();
    h.NOMECLIFATT = party;
    h.DestFattNom1 = QStringLiteral("Cliente %1").arg(party);
    h.NUM_FATT = c + 1;
    h.DGG = 30;
    h.DMM = 11;
    h.DAA = 2025;
    FreeDocumentLines();
    const LineChain current = CurrentLineChain();
    current.head = head;
    current.tail = tail;
    head = tail = nullptr;
    PrepareNewDocumentKey();
    if (!SaveCurrentDocument(true)) return false;
  }
  return true;
}

void BM_TransferDeliveryNotes(benchmark::State& state) {
  const int n = int(state.range(0));
  bench_support::GeneratedCompany company(qMax(1, n / 4));
  const auto remake = [&] {
    company.remake();
    if (!MakeDeliveryNotes(n)) {
      std::fprintf(stderr, "delivery notes not saved\n");
      std::exit(1);
    }
  };
  remake();
  bench_support::AlternateWithReference(state, {.measured =
                                                    [&] {
                                                      TransferSettings s;
                                                      s.mode = TransferMode::DdtToInvoice;
                                                      s.year = 2026;
                                                      s.fromNumber = 1;
                                                      s.toNumber = n;
                                                      s.group = true;
                                                      s.startNumber = 1;
                                                      s.newDay = 30;
                                                      s.newMonth = 11;
                                                      s.newYear = 2026;
                                                      return ExecuteDocumentTransfer(s, false) &&
                                                             DocumentTransfer().LastGenerated == n / 4 &&
                                                             DocumentTransfer().RecomputeList.size() == n / 4 &&
                                                             core::Placeholders().ReachedPlaceholders.isEmpty();
                                                    },
                                                .reference = [&] { return ReferenceTransfer(n); },
                                                .between = remake});
}
BENCHMARK(BM_TransferDeliveryNotes)
    ->Arg(40)
    ->Arg(400)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunProgramBenchmarks(argc, argv); }
