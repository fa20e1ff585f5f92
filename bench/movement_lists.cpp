// The journal search over a year of 1,000 to 100,000 postings, listed one row a posting and
// grouped by article code (goal: linear in the postings: a group row is found by its key, not by
// a walk of the rows already listed), each against the least work of the same list in the same
// run, alternating: one read() of the journal file, each record unpacked, then one row of four
// texts a posting, or the quantities summed by article code in a hash. Both run under the
// allocator settings the program starts with (core::ConfigureAllocator).
#include "warehouse/movement_lists.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QHash>
#include <QStringList>
#include <cstdlib>
#include <vector>

#include "core/allocator_settings.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "support/journal_generator.h"
#include "support/reference_pair.h"
#include "warehouse/journal_store.h"

namespace {

constexpr int kYear = bench_support::kJournalYear;

// The journal of kYear with n postings of 5,000 articles.
QString WriteJournal(int n) {
  return bench_support::WriteWarehouseJournal(n, [](warehouse::REC_PNOT2v& p, int i) {
    p.TpMovPN = quint16(i % 6);
    p.QTA = 1 + i % 17;
    p.PnImporto = 2.5;
    p.PnCosto = 1.25;
    p.CodArt3 = QStringLiteral("ART-%1").arg(i % 5000);
    p.Descr3 = QStringLiteral("Articolo di prova numero %1").arg(i % 5000);
    p.ForCli = QStringLiteral("Cliente %1").arg(i % 700);
  });
}

void BM_JournalSearch(benchmark::State& state) {
  const int n = int(state.range(0));
  const bool grouped = state.range(1) != 0;
  const QString path = WriteJournal(n);
  warehouse::MovementSelection s;
  s.from = QDate(kYear, 1, 1);
  s.to = QDate(kYear, 12, 31);
  s.groupOn = grouped;
  s.separate = false;
  std::vector<char> file;
  QList<QStringList> rows;
  QHash<QString, double> groups;
  // The reference: the file read whole, then each posting (after the blank first record)
  // unpacked and listed or grouped.
  const auto reference = [&] {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return false;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    file.resize(size_t(size));
    const bool read = ::pread(fd, file.data(), file.size(), 0) == size;
    ::close(fd);
    rows.clear();
    groups.clear();
    for (off_t at = warehouse::kJournalRecordSize; read && at + warehouse::kJournalRecordSize <= size;
         at += warehouse::kJournalRecordSize) {
      const warehouse::REC_PNOT2v p =
          warehouse::UnpackJournalRecord(QByteArray::fromRawData(file.data() + at, warehouse::kJournalRecordSize));
      if (grouped)
        groups[p.CodArt3] += p.QTA;
      else
        rows.append({p.CodArt3, p.Descr3, QString::number(p.QTA), QString::number(p.PnImporto, 'f', 2)});
    }
    return read && (grouped ? groups.size() : rows.size()) >= qMin(n, grouped ? 5000 : n);
  };
  qsizetype listed = 0;
  bench_support::AlternateWithReference(state, {.measured =
                                                    [&] {
                                                      listed = warehouse::RunJournalSearch(s).rows.size();
                                                      return listed >= qMin(n, grouped ? 5000 : n);
                                                    },
                                                .reference = reference});
  state.counters["rows"] = double(listed);
}
BENCHMARK(BM_JournalSearch)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  core::ConfigureAllocator();  // as the program starts: a large list's memory is kept, not faulted in again
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
