// The card of a bank account kept in one file over ten years: 25,000 postings (the argument) ("Scheda - Banca",
// a single-file account). `BM_CardShow` opens the card as the user does (its rows loaded and
// made, the window built, shown and painted), against computing the rows it shows
// (accounts::LoadCard: the file read, sorted and made into the card's texts), alternating (goal:
// at most 1.5 times). `BM_CardCommittedCell` writes one amount typed into a row in the middle of
// the card (the cell's rules, the row written back, the totals), against opening the card
// (goal: at most a tenth). `BM_CardPeakMemory` the growth of the peak resident memory over
// opening the card, in a fresh process of its own, in bytes a row (goal: at most 2 KB).
#include "accounts/cash_book_card.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <memory>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_store.h"
#include "accounts/forms/cash_book_card_form.h"
#include "accounts/journal_counters.h"
#include "core/allocator_settings.h"
#include "core/packed_date.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "support/process_memory.h"
#include "support/reference_pair.h"
#include "support/widgets_bench_main.h"

namespace {

constexpr int kPostings = 25000;

// The installation's folders on `base`, as a new installation lays them out; the bank account
// (a single-file account) made active.
void UseCompany(const QString& base) {
  core::ResetAllState();
  core::WorkingFoldersState& f = core::WorkingFolders();
  f.BaseFolder = f.DataFolder = f.SysFolder = f.OthersFolder = base;
  f.TempFolder = base + QStringLiteral("Tmp/");
  core::SetWorkingFoldersUnder(QStringLiteral(".Archivi"));
  accounts::LoadJournalCounters(true);
  accounts::ActiveCard().ActiveCardMonth = 1;
  accounts::ActiveCard().ActiveCardYear = 2026;
  accounts::SetActiveAccount(QStringLiteral("R02"), QStringLiteral("Banca"));
  if (!accounts::ActiveCard().ActiveAccountSingleFile) std::abort();
}

// Ten years of a shop's bank: collections, suppliers paid, rents, taxes, each with its note.
const QString& Company() {
  static QTemporaryDir dir;
  static const QString base = dir.path() + QLatin1Char('/');
  static bool written = false;
  if (written) return base;
  written = true;
  UseCompany(base);
  const core::WorkingFoldersState& f = core::WorkingFolders();
  QDir().mkpath(f.TempFolder);
  QDir().mkpath(f.ServerFolder.path());
  if (!core::WriteTextLines(accounts::GetAccountsFileName(), {QStringLiteral("C01"), QStringLiteral("Cassa"),
                                                              QStringLiteral("R02"), QStringLiteral("Banca")}))
    std::abort();
  UseCompany(base);
  if (!core::WriteTextLines(
          accounts::GetMovementCodeFileName(),
          {QStringLiteral("E0001"), QStringLiteral("Incassi da clienti"), QStringLiteral("E0002"),
           QStringLiteral("Versamenti"), QStringLiteral("U0002"), QStringLiteral("Pagamento fornitori"),
           QStringLiteral("U0010"), QStringLiteral("Affitto locali"), QStringLiteral("U0020"),
           QStringLiteral("F24 imposte e contributi"), QStringLiteral("X0001"), QStringLiteral("Nota")}))
    std::abort();
  static const char* const kCodes[] = {"E0001", "U0002", "E0001", "U0002", "E0002", "U0010", "U0020", "E0001"};
  accounts::ClearPostings();
  QList<accounts::PostingEntry>& list = accounts::CashBookStore().PostingList;
  for (int i = 0; i < kPostings; ++i) {
    const QDate day = QDate(2016, 1, 1).addDays(i * 3653 / kPostings);
    const QString code = QLatin1String(kCodes[i % 8]);
    const QString note = code.startsWith(u'E')
                             ? QStringLiteral("Incasso fattura %1 Cliente %2 S.r.l.").arg(i / 2).arg(i * 37 % 5000)
                             : QStringLiteral("Bonifico F %1 Fornitore %2 S.p.A.").arg(i / 3).arg(i * 13 % 800);
    list.append({core::PackDate(day.day(), day.month(), day.year()), 0, 0, 0, code, note,
                 10 + (i * 7919 % 500000) / 100.0, i + 1});
  }
  if (!accounts::SavePostings(accounts::GetPostingFileName(1, 2026))) std::abort();
  accounts::ClearPostings();
  return base;
}

// The card as the user opens it: built, shown and painted.
std::unique_ptr<accounts::TFormpScheda> OpenCard() {
  auto form = std::make_unique<accounts::TFormpScheda>();
  form->resize(1000, 640);
  form->show();
  QCoreApplication::processEvents();
  return form;
}

bool HoldsEveryPosting(const accounts::TFormpScheda& form) { return form.JvSg->model()->rowCount() >= kPostings; }

void BM_CardShow(benchmark::State& state) {
  UseCompany(Company());
  std::unique_ptr<accounts::TFormpScheda> form;
  accounts::CardContent rows;
  bench_support::AlternateWithReference(state, {.measured =
                                                    [&] {
                                                      form = OpenCard();
                                                      return HoldsEveryPosting(*form);
                                                    },
                                                .reference =
                                                    [&] {
                                                      rows = accounts::LoadCard();
                                                      return rows.loaded == kPostings;
                                                    },
                                                .between =
                                                    [&] {
                                                      form.reset();
                                                      rows = {};
                                                    }});
  state.counters["rows"] = kPostings;
}
BENCHMARK(BM_CardShow)->Arg(kPostings)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CardCommittedCell(benchmark::State& state) {
  UseCompany(Company());
  const std::unique_ptr<accounts::TFormpScheda> form = OpenCard();
  std::unique_ptr<accounts::TFormpScheda> other;
  // An expense typed in a row in the middle of the card, another figure each time.
  const int row = kPostings / 2 + 1;  // an expense row (U0002)
  QAbstractItemModel& model = *form->JvSg->model();
  const QModelIndex cell = model.index(row, accounts::kCardExpense);
  int typed = 0;
  bench_support::AlternateWithReference(state, {.measured =
                                                    [&] {
                                                      ++typed;
                                                      model.setData(cell, QString::number(100 + typed % 50));
                                                      QCoreApplication::processEvents();
                                                      return model.data(cell).toString() ==
                                                             QStringLiteral("%1,00").arg(100 + typed % 50);
                                                    },
                                                .reference =
                                                    [&] {
                                                      other = OpenCard();
                                                      return HoldsEveryPosting(*other);
                                                    },
                                                .between = [&] { other.reset(); }});
}
BENCHMARK(BM_CardCommittedCell)->Arg(kPostings)->UseManualTime()->Unit(benchmark::kMillisecond);

// In the child: the growth of the peak resident memory over opening the card, and its rows.
int PeakOfOpening(const QString& base) {
  UseCompany(base);
  // The first window of the process loads its fonts and styles: an empty card (the cash account,
  // no posting) opened and closed first, so that the figure is what the rows cost.
  accounts::SetActiveAccount(QStringLiteral("C01"), QStringLiteral("Cassa"));
  OpenCard().reset();
  accounts::SetActiveAccount(QStringLiteral("R02"), QStringLiteral("Banca"));
  const qint64 before = bench_support::ProcessStatusBytes("VmRSS:");
  const std::unique_ptr<accounts::TFormpScheda> form = OpenCard();
  if (!HoldsEveryPosting(*form)) return 1;
  std::printf("%lld\n", static_cast<long long>(bench_support::ProcessStatusBytes("VmHWM:") - before));
  return 0;
}

void BM_CardPeakMemory(benchmark::State& state) {
  const QString base = Company();
  double perRow = 0;
  for (auto _ : state) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), {QStringLiteral("--peak-card"), base});
    bool ok = child.waitForFinished(-1) && child.exitCode() == 0;
    const double peak = ok ? child.readAllStandardOutput().trimmed().toDouble(&ok) : 0;
    if (!ok) {
      state.SkipWithError("peak run failed");
      return;
    }
    perRow = peak / kPostings;
  }
  state.counters["window_bytes_a_row"] = perRow;
}
BENCHMARK(BM_CardPeakMemory)->Arg(kPostings)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--peak-card") == 0) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    core::ConfigureAllocator();
    QApplication app(argc, argv);
    return PeakOfOpening(QString::fromLocal8Bit(argv[2]));
  }
  return bench_support::RunWidgetBenchmarks(argc, argv);
}
