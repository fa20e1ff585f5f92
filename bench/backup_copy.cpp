// The backup's folder copy of a company of 100 / 1,000 / 10,000 data files beside an articles
// archive of ten times as many records, each against its reference in the same run,
// alternating: the first copy of every file against `cp -r` with each copy synced; a second
// "only changed" copy that finds nothing to copy against one listing, the status of each file
// and its copy and the rewrite of the backup's mark (goal: it copies nothing, linear in the
// files); the backup's zip of the folder against `zip -r` with its file synced.
#include "exchange/backup_copy.h"

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/zip_files.h"
#include "support/archive_generator.h"
#include "support/company_files.h"
#include "support/reference_pair.h"

namespace {

using exchange::CopyKind;
using exchange::CopyOptions;
using exchange::CopyTally;

// A company: an articles archive of 10 x `files` records and `files` further data files of 1 to
// 8 KB, each its own contents (document-like records numbered by file and line).
struct Company {
  QTemporaryDir dir;
  QString data, target, referenceTarget, zipFile, referenceZip;
  QStringList names;  // the data folder's files
  explicit Company(int files) {
    const QString base = dir.path() + QLatin1Char('/');
    core::WorkingFoldersState& wf = core::WorkingFolders();
    wf.BaseFolder = wf.DataFolder = wf.SysFolder = wf.OthersFolder = wf.TempFolder = base;
    data = base + QStringLiteral("Archivi/");
    target = base + QStringLiteral("Salva1/");
    referenceTarget = base + QStringLiteral("Copia/");
    zipFile = base + QStringLiteral("Salva.zip");
    referenceZip = base + QStringLiteral("Riferimento.zip");
    QDir().mkpath(data);
    bench_support::GenerateArticlesArchive(data, QStringLiteral("ARTICOLI"), 10 * files);
    for (int i = 0; i < files; ++i)
      if (!core::WriteFileBytes(data + QStringLiteral("DOC%1.Dat").arg(i, 6, 10, QLatin1Char('0')),
                                bench_support::CompanyFileBytes(i)))
        Fail("cannot write the company's files");
    names = QDir(data).entryList(QDir::Files);
  }
  static void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
  }
  CopyTally copy() const {
    CopyTally tally;
    if (!exchange::CopyFolderFiles(data, target, QStringLiteral("*.*"), exchange::WaitMessage::Off,
                                   exchange::SpareCopy::No, exchange::ProgressLines::Off, CopyKind::FirstFolder,
                                   CopyOptions{}, tally) ||
        tally.failed > 0)
      Fail("the backup copy failed");
    return tally;
  }
  // `cp -r` of the folder, then each copy synced (`sync FILE...`), as the backup syncs each copy.
  bool referenceCopy() const {
    if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), data, referenceTarget}) != 0) return false;
    QStringList copies;
    copies.reserve(names.size());
    for (const QString& name : names) copies << referenceTarget + name;
    return QProcess::execute(QStringLiteral("sync"), copies) == 0;
  }
  // What an "only changed" copy cannot do without: one listing of the folder, the status of each
  // file and of its copy (one stat each, times compared as stored), and the mark of a whole backup
  // taken away and written again with its new time, synced as every whole-file write is.
  bool referenceCompare() const {
    int same = 0;
    for (const QString& name : QDir(data).entryList(QDir::Files)) {
      struct stat source {};
      struct stat copy {};
      same += ::stat(QFile::encodeName(data + name).constData(), &source) == 0 &&
                      ::stat(QFile::encodeName(target + name).constData(), &copy) == 0 &&
                      copy.st_size == source.st_size && copy.st_mtim.tv_sec >= source.st_mtim.tv_sec
                  ? 1
                  : 0;
    }
    const QString marker = target + QStringLiteral("0-Data.txt");
    return same == names.size() && QFile::remove(marker) && core::WriteTextLines(marker, {QStringLiteral("segno")});
  }
  // `zip -r` of the folder into one file, then that file synced, as the program's zip is.
  bool referenceZipRun() const {
    QProcess zip;
    zip.setWorkingDirectory(data);
    zip.start(QStringLiteral("zip"), {QStringLiteral("-r"), QStringLiteral("-q"), referenceZip, QStringLiteral(".")});
    return zip.waitForFinished(-1) && zip.exitCode() == 0 &&
           QProcess::execute(QStringLiteral("sync"), {referenceZip}) == 0;
  }
};

void FileCounters(benchmark::State& state, int copied) {
  state.counters["files"] = double(state.range(0) + 2);
  state.counters["copied"] = copied;
}

// The first copy of every file, against `cp -r` and a sync of each copy.
void BM_FirstFullCopy(benchmark::State& state) {
  Company company(int(state.range(0)));
  int copied = 0;
  bench_support::AlternateWithReference(state, {.measured =
                                                    [&] {
                                                      copied = company.copy().copied;
                                                      return copied == company.names.size();
                                                    },
                                                .reference = [&] { return company.referenceCopy(); },
                                                .between =
                                                    [&] {
                                                      QDir(company.target).removeRecursively();
                                                      QDir(company.referenceTarget).removeRecursively();
                                                    }});
  FileCounters(state, copied);
}

// A second "only changed" copy that finds nothing to copy, against the listing and status reads
// it cannot do without.
void BM_SecondOnlyChanged(benchmark::State& state) {
  Company company(int(state.range(0)));
  company.copy();
  int copied = 0;
  bench_support::AlternateWithReference(state, {.measured =
                                                    [&] {
                                                      copied = company.copy().copied;
                                                      return copied == 0;
                                                    },
                                                .reference = [&] { return company.referenceCompare(); }});
  FileCounters(state, copied);
}

// The backup's zip of the folder, against `zip -r` of the same folder and a sync of its file.
void BM_ZipOfTheBackup(benchmark::State& state) {
  Company company(int(state.range(0)));
  bench_support::AlternateWithReference(
      state, {.measured = [&] { return core::ZipFolder(company.zipFile, company.data); },
              .reference = [&] { return company.referenceZipRun(); },
              .between =
                  [&] {
                    state.counters["zip_mb"] = double(QFileInfo(company.zipFile).size()) / 1e6;
                    state.counters["reference_zip_mb"] = double(QFileInfo(company.referenceZip).size()) / 1e6;
                    QFile::remove(company.zipFile);
                    QFile::remove(company.referenceZip);
                  }});
  state.counters["files"] = double(state.range(0) + 2);
}

// 100 / 1,000 / 10,000 data files, each side's time its own.
void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_FirstFullCopy)->Apply(Sizes)->Iterations(3);
BENCHMARK(BM_SecondOnlyChanged)->Apply(Sizes);
BENCHMARK(BM_ZipOfTheBackup)->Apply(Sizes)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
