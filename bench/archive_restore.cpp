// The whole restore of a company ("Importa e Ripristina Archivi", "Ripristina tutti gli archivi")
// from a backup of 100 / 1,000 / 10,000 data files beside an articles archive of ten times as
// many records and a year of invoices for every hundred files, against a plain copy of the same
// folder (`cp -r` and a sync of each copy) in the same run, alternating. The restore checks every
// record file of the backup first (its size against its layout, document keys against their
// headers), copies each file into a staging folder, syncs it and moves it in. Both sides' results
// are checked: every file of the backup is in the company's folder with its size.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_series.h"
#include "exchange/archive_export.h"
#include "exchange/restore_file_check.h"
#include "storage/archive_types.h"
#include "support/archive_generator.h"
#include "support/company_files.h"
#include "support/invoice_year.h"
#include "support/reference_pair.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::exit(1);
}

// The names and sizes of a folder's files.
QStringList FilesAndSizes(const QString& folder) {
  QStringList files;
  for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
    files << f.fileName() + u' ' + QString::number(f.size());
  return files;
}

// The installation: the company's folder "Archivi/" under the data folder, and its backup.
struct Company {
  QTemporaryDir dir;
  QString base, data, backup, referenceTarget;
  QStringList backupFiles;  // names and sizes
  explicit Company(int files) {
    base = dir.path() + QLatin1Char('/');
    backup = base + QStringLiteral("Salva1/");
    referenceTarget = base + QStringLiteral("Copia/");
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.BaseFolder = wf.DataFolder = wf.SysFolder = wf.OthersFolder = base;
    wf.TempFolder = base + QStringLiteral("Tmp/");
    QDir().mkpath(wf.TempFolder);
    core::SetWorkingFoldersUnder(QStringLiteral(".Archivi"));
    data = wf.ServerFolder.path();
    QDir().mkpath(data);
    QDir().mkpath(backup);
    // The backup's files, laid out where the document files are named.
    wf.DocumentsFolder = core::MakeDataRelativeFolder(backup);
    storage::ClientsArchive()->NUMARCH = 1;
    documents::Doc().CurrentDocKind = 1;
    documents::SetCurrentSeriesIndex(0);
    for (int year = 2026; year > 2026 - std::clamp(files / 100, 1, 25); --year) {
      documents::Doc().CurrentDocYear = year;
      if (!bench_support::WriteInvoiceYear(50)) Fail("cannot write the invoices");
    }
    wf.DocumentsFolder = wf.ServerFolder;
    bench_support::GenerateArticlesArchive(backup, QStringLiteral("ARTICOLI"), 10 * files);
    for (int i = 0; i < files; ++i)
      if (!core::WriteFileBytes(backup + QStringLiteral("MOV%1.Dat").arg(i, 6, 10, QLatin1Char('0')),
                                bench_support::CompanyFileBytes(i)))
        Fail("cannot write the company's files");
    backupFiles = FilesAndSizes(backup);
  }
  // "Ripristina tutti gli archivi" from the backup folder; true when every file came back.
  bool restore() const {
    exchange::ArchiveCopyWindow w;
    w.mode = exchange::ArchiveCopyMode::Restore;
    w.variant = 5;
    w.ticks[exchange::kChoiceRestoreAll] = true;
    w.folder = backup;
    exchange::RunArchiveCopy(w);
    return w.tally.failed == 0 && w.counter == backupFiles.size();
  }
  // `cp -r` of the backup, then each copy synced (`sync FILE...`), as the restore syncs each copy.
  bool referenceCopy() const {
    if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), backup, referenceTarget}) != 0) return false;
    QStringList copies;
    for (const QString& name : QDir(referenceTarget).entryList(QDir::Files)) copies << referenceTarget + name;
    return QProcess::execute(QStringLiteral("sync"), copies) == 0;
  }
};

void BM_WholeRestore(benchmark::State& state) {
  Company company(int(state.range(0)));
  bench_support::AlternateWithReference(state, {.measured = [&] { return company.restore(); },
                                                .reference = [&] { return company.referenceCopy(); },
                                                .between = [&] { QDir(company.referenceTarget).removeRecursively(); },
                                                .check =
                                                    [&] {
                                                      return FilesAndSizes(company.data) == company.backupFiles &&
                                                             FilesAndSizes(company.referenceTarget) ==
                                                                 company.backupFiles;
                                                    }});
  state.counters["files"] = double(company.backupFiles.size());
}

// The check of the backup's record files alone, against what it cannot do without: one listing
// of the folder and one status read of each file (its size).
void BM_DamagedFileCheck(benchmark::State& state) {
  Company company(int(state.range(0)));
  const QStringList names = QDir(company.backup).entryList(QDir::Files, QDir::Name);
  bench_support::AlternateWithReference(
      state, {.measured = [&] { return !exchange::FindDamagedRecordFile(company.backup, names).found(); },
              .reference =
                  [&] {
                    qint64 bytes = 0;
                    for (const QFileInfo& f : QDir(company.backup).entryInfoList(QDir::Files, QDir::Name))
                      bytes += f.size();
                    return bytes > 0;
                  }});
  state.counters["files"] = double(names.size());
}

// 100 / 1,000 / 10,000 data files, each side's time its own.
BENCHMARK(BM_DamagedFileCheck)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRestore)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
