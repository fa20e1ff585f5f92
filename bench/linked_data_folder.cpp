// A record file opened for writing through the checked opening (core::OpenForWriting, as an
// archive is opened for a change) where the installation's folder is named through a symbolic
// link, as it is when the home or ~/.local/share is one, against the same file opened by its
// plain name, alternating in the same process with the same folders set (goal: at most 1.5
// times). Both name one file of the company's folder: the link's side is checked against the
// program's folders, the plain side is its own real path.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "core/state.h"
#include "core/working_folders.h"
#include "core/write_opening.h"
#include "support/reference_pair.h"

namespace {

bool OpenAndClose(const QString& path, qint64 size) {
  QFile file(path);
  const core::WriteOpening opening =
      core::OpenForWriting(file, QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered);
  return bool(opening) && file.size() == size;
}

// The argument: the record file's size in bytes.
void BM_RecordFileThroughLinkedDataFolder(benchmark::State& state) {
  const qint64 size = state.range(0);
  QTemporaryDir dir;
  const QString real = dir.path() + QStringLiteral("/real/"), link = dir.path() + QStringLiteral("/link/");
  // The folders the program makes at its start.
  if (!QDir().mkpath(real + QStringLiteral("Archivi")) || !QDir().mkpath(real + QStringLiteral("Tmp")) ||
      !QFile::link(dir.path() + QStringLiteral("/real"), dir.path() + QStringLiteral("/link")))
    std::abort();
  QFile record(real + QStringLiteral("Archivi/Articoli.A1R"));
  if (!record.open(QIODevice::WriteOnly) || record.write(QByteArray(size, ' ')) != size) std::abort();
  record.close();
  core::ResetAllState();
  core::WorkingFoldersState& f = core::WorkingFolders();
  // The installation named through the link, as the program finds it in the home; the folders
  // under it as a new installation keeps them, and the exchange folder named by its real path.
  f.BaseFolder = f.DataFolder = f.SysFolder = f.OthersFolder = link;
  f.TempFolder = link + QStringLiteral("Tmp/");
  core::SetWorkingFoldersWithExchange(QStringLiteral(".Archivi"), real + QStringLiteral("Archivi/"));
  const QString throughLink = link + QStringLiteral("Archivi/Articoli.A1R");
  const QString plain = real + QStringLiteral("Archivi/Articoli.A1R");
  bench_support::AlternateWithReference(state, {.measured = [&] { return OpenAndClose(throughLink, size); },
                                                .reference = [&] { return OpenAndClose(plain, size); }});
}
BENCHMARK(BM_RecordFileThroughLinkedDataFolder)->Arg(4096)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
