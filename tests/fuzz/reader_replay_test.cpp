// Every reader of outside files is run over its seed files (at least one real file of its kind,
// listed in tests/fuzz/seeds.txt), over each of them cut short and over every input the fuzz
// targets once crashed it with (tests/data/fuzz/<reader>/): a reader change
// that crashes on a known input, or a fuzz table that no longer compiles, fails the normal build's
// tests, not only a fuzzing session. The boxes the readers show go to the silent port, as in the
// fuzz targets.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/zip_files.h"
#include "reader_table.h"

namespace reader_replay_test {

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A zip the program's own writer makes, as the zip reader's seed.
QByteArray MadeZip(const QString& folder) {
  QDir().mkpath(folder + QStringLiteral("dati/"));
  QFile f(folder + QStringLiteral("dati/Archivio1.A1R"));
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(QByteArray(4000, 'x') + "Rossi Srl\r\n");
  f.close();
  const QString zip = folder + QStringLiteral("seme.zip");
  if (!core::ZipFolder(zip, folder + QStringLiteral("dati"))) return {};
  return FileBytes(zip);
}

// The inputs a reader is replayed over: each seed whole and cut at a few places, and a few that
// are no file of its kind at all.
QList<QByteArray> ReplayInputs(const QList<QByteArray>& seeds) {
  QList<QByteArray> inputs = {QByteArray(), QByteArray("\r\n"), QByteArray(3000, '\xff'), QByteArray(64, '\0')};
  for (const QByteArray& seed : seeds) {
    inputs << seed;
    for (const qsizetype cut : {seed.size() / 2, seed.size() / 3, qsizetype(17)})
      if (cut > 0 && cut < seed.size()) inputs << seed.left(cut);
  }
  return inputs;
}

TEST(ReaderReplayTest, EveryReaderSurvivesItsSeedsTheirCutsAndEveryKeptReproducer) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString data = dir.path() + QStringLiteral("/dati/");
  for (const fuzz_readers::Reader& reader : fuzz_readers::Readers()) {
    SCOPED_TRACE(reader.name);
    QList<QByteArray> seeds;
    for (const QString& file :
         fuzz_readers::SeedFiles(QStringLiteral(BRISOVAL_SOURCE_DIR), QLatin1String(reader.name))) {
      seeds << FileBytes(file);
      ASSERT_FALSE(seeds.last().isEmpty()) << file.toStdString();
    }
    EXPECT_FALSE(seeds.isEmpty()) << "no file of its kind listed in tests/fuzz/seeds.txt";
    if (QLatin1String(reader.name) == QLatin1String("zip")) seeds << MadeZip(dir.path() + QStringLiteral("/zip/"));
    for (const QByteArray& input : ReplayInputs(seeds)) {
      QDir(data).removeRecursively();
      ASSERT_TRUE(QDir().mkpath(data));
      ASSERT_TRUE(fuzz_readers::RunReader(reader, data, input));
    }
  }
}

}  // namespace reader_replay_test
