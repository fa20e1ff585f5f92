// The backup's file rules: which files a copy takes, masks, spare copies, only-changed copies.
#include "exchange/backup_copy.h"

#include "backup_fixture.h"
#include "core/progress_log.h"
#include "core/text_file.h"
#include "support/full_disk.h"

namespace {

using backup_fixture::BackupTest;
using exchange::CopyKind;
using exchange::CopyOptions;
using exchange::CopyTally;

// A full copy takes more kinds of file but not all: "exe" and "Db" stay out of it too. The pairs
// show the limits: "pdf" is left out of an ordinary copy and taken by a full one, a leading dot is
// ignored, and "sv3" is left out while "SVX" is taken.
TEST(BackupRules, ExclusionRule) {
  struct Case {
    const char* extension;
    bool full;
    bool excluded;
  };
  const Case cases[] = {
      {"", false, true},     {"T", false, true},     {"JPEG", false, true}, {"TXT", false, false},
      {"a24", false, false}, {".dat", false, false}, {"exe", true, true},   {"Db", true, true},
      {"CAP", false, true},  {"pdf", false, true},   {"PDF", true, false},  {"Pdp", false, true},
      {"sv3", false, true},  {"SK9", true, false},   {"SR0", false, true},  {"old", false, true},
      {"SVX", false, false}, {"tad", true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(exchange::IsExcludedFromBackup(QString::fromLatin1(c.extension), c.full), c.excluded)
        << c.extension << (c.full ? " full" : "");
}

// The mask has to cover the whole name, so "*.hlt" does not match "x.hlt.bak". "*.*" matches a
// name without a dot, as in DOS, and an empty mask matches too. Signs such as "+" and "(" stand
// for themselves.
TEST(BackupRules, MasksIgnoreCaseAndQuestionMarkIsOneCharacter) {
  struct Case {
    const char* mask;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.DAT", "conti.dat", true},  {"*.DAT", "CONTI.Da-", false},
      {"*.*", "README", true},       {"", "x", true},
      {"F*.jpg", "F0001.JPG", true}, {"F*.jpg", "foto.jpeg", false},
      {"?.txt", "a.txt", true},      {"?.txt", "ab.txt", false},
      {"*.hlt", "x.hlt.bak", false}, {"a+b(1).txt", "A+B(1).TXT", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(exchange::MaskMatches(QString::fromLatin1(c.mask), QString::fromLatin1(c.name)), c.matches)
        << c.mask << " " << c.name;
}

TEST(BackupRules, FullCopyAndPhotosByKindAndSettings) {
  // One set of options is changed step by step, so each check depends on the assignments above it.
  CopyOptions o;
  // Mode 2 makes the first folder's copy full and leaves the other folder's ordinary; mode 0 makes
  // both full, and mode 1 neither. Kind Full is full under mode 2 as well, and Plain is not full
  // under 0 or 2.
  o.accessoryMode = 2;
  o.photosMode = 2;
  EXPECT_TRUE(exchange::IsFullCopy(CopyKind::FirstFolder, o));
  EXPECT_FALSE(exchange::IsFullCopy(CopyKind::OtherFolder, o));
  EXPECT_TRUE(exchange::IsFullCopy(CopyKind::Full, o));
  EXPECT_FALSE(exchange::IsFullCopy(CopyKind::Plain, o));
  o.accessoryMode = 0;
  EXPECT_TRUE(exchange::IsFullCopy(CopyKind::OtherFolder, o));
  EXPECT_FALSE(exchange::IsFullCopy(CopyKind::Plain, o));
  o.accessoryMode = 1;
  EXPECT_FALSE(exchange::IsFullCopy(CopyKind::FirstFolder, o));
  // Photos follow their own setting: the first folder still gets them although its copy is no
  // longer a full one.
  EXPECT_TRUE(exchange::CopiesPhotos(CopyKind::FirstFolder, o));
  o.photosMode = 1;
  EXPECT_FALSE(exchange::CopiesPhotos(CopyKind::FirstFolder, o));
  // Kind Full takes the photos even under the mode that denies them to the first folder.
  EXPECT_TRUE(exchange::CopiesPhotos(CopyKind::Full, o));
}

// Names the suite. From the fixture come data(), the source folder, put(), which writes there
// unless told otherwise, and filesOf(), which lists a folder.
class BackupCopyTest : public BackupTest {};

TEST_F(BackupCopyTest, FolderCopyTakesTheDataFilesWithSpareCopies) {
  // Four of the nine are taken: NOTE.TXT, PnotaMag_.a24, CLIENTI.A1R and CONTI.Dat. README has no
  // extension, and the other four have extensions that an ordinary copy leaves out.
  for (const char* name : {"NOTE.TXT", "PnotaMag_.a24", "README", "foto.jpeg", "CLIENTI.A1R", "CONTI.Dat", "Layout.Pdp",
                           "x.pdf", "wiSys.Sv3"})
    put(QString::fromLatin1(name));
  // A folder whose name looks like a data file: it must be neither copied nor counted as a
  // failure.
  QDir().mkpath(data() + "Sub.dat");
  const QString target = dataFolder() + "Copia/";
  CopyTally tally;
  ASSERT_TRUE(exchange::CopyFolderFiles(data(), target, "*.*", exchange::WaitMessage::Off, exchange::SpareCopy::Yes,
                                        exchange::ProgressLines::Off, CopyKind::OtherFolder, CopyOptions{}, tally));
  EXPECT_EQ(filesOf(target),
            (QStringList{"0-Data.txt", "CLIENTI.A1R", "CONTI.Da-", "CONTI.Dat", "NOTE.TXT", "PnotaMag_.a24"}));
  // The tally counts source files: the spare copy CONTI.Da- and the marker 0-Data.txt are in the
  // folder but not in the count.
  EXPECT_EQ(tally.copied, 4);
  EXPECT_EQ(tally.failed, 0);
  // The copy keeps the source's time, and the marker says when the save was made.
  EXPECT_EQ(QFileInfo(target + "CONTI.Da-").lastModified(), QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
  EXPECT_TRUE(readFile("Copia/0-Data.txt").startsWith(" >>> Ultimo salvataggio >>> 12/12/2026 10:00:00"));
}

TEST_F(BackupCopyTest, OnlyChangedSkipsCopiesWithTheSameTimeWithinTwoSeconds) {
  const QDateTime t(QDate(2026, 12, 1), QTime(9, 0));
  const QString source = put("CONTI.Dat", "nuovo", t);
  const QString target = dataFolder() + "Copia/";
  // Two seconds older than the source still counts as the same time. The different contents show
  // whether a copy was made.
  put("CONTI.Dat", "vecchio", t.addSecs(-2), target);
  CopyTally tally;
  exchange::BackupCopyFile(target, source, t, CopyKind::OtherFolder, exchange::SpareCopy::No, CopyOptions{}, nullptr,
                           tally);
  EXPECT_EQ(tally.copied, 0);
  EXPECT_EQ(readFile("Copia/CONTI.Dat"), QByteArray("vecchio"));
  // Three seconds newer: copied, with the source's time.
  setTime(target + "CONTI.Dat", t.addSecs(-3));
  exchange::BackupCopyFile(target, source, t, CopyKind::OtherFolder, exchange::SpareCopy::No, CopyOptions{}, nullptr,
                           tally);
  EXPECT_EQ(tally.copied, 1);
  EXPECT_EQ(readFile("Copia/CONTI.Dat"), QByteArray("nuovo"));
  // The copy takes over the source's time; with the time of copying, the next comparison would
  // find a difference again.
  EXPECT_EQ(QFileInfo(target + "CONTI.Dat").lastModified(), t);
  // A second folder copy finds nothing changed; without the option everything is copied again.
  CopyTally again;
  exchange::CopyFolderFiles(data(), target, "*.*", exchange::WaitMessage::Off, exchange::SpareCopy::No,
                            exchange::ProgressLines::Off, CopyKind::OtherFolder, CopyOptions{}, again);
  EXPECT_EQ(again.copied, 0);
  CopyTally plain;
  // The plain variant takes neither kind nor options and does not compare times, so the unchanged
  // file is copied once more. The mask "*.dat" finds "CONTI.Dat" because case is ignored.
  exchange::CopyFolderFilesPlain(data(), target, "*.dat", exchange::WaitMessage::Off, exchange::SpareCopy::No, plain);
  EXPECT_EQ(plain.copied, 1);
}

TEST_F(BackupCopyTest, AFileThatCannotBeCopiedIsCountedAndTheOldCopyStays) {
  put("CONTI.Dat", "nuovo");
  const QString target = dataFolder() + "Copia/";
  // The target holds a folder where the copy should go: the copy cannot be written.
  QDir().mkpath(target + "CONTI.Dat");
  CopyTally tally;
  exchange::CopyFolderFiles(data(), target, "*.*", exchange::WaitMessage::Off, exchange::SpareCopy::Yes,
                            exchange::ProgressLines::Off, CopyKind::OtherFolder, CopyOptions{}, tally);
  EXPECT_EQ(tally.failed, 1);
  EXPECT_EQ(tally.copied, 0);
}

// A folder copy larger than one batch of copies, on a disk that fills midway (no file over
// 1,000 bytes): every small file is copied with its spare copy, the large one counts as failed
// and keeps its old copy, no temporary file is left and the folder claims no whole backup.
TEST_F(BackupCopyTest, AFolderCopyThatFailsMidwayCountsOnlyTheWholeCopies) {
  const QDateTime t(QDate(2026, 12, 1), QTime(9, 0));
  // Above kMaxStaged, so the copies need more than one batch. D299.Dat is checked below, so the
  // total has to stay at 300 or more, that is kMaxStaged at 256 or more.
  const int files = core::WholeFileCopies::kMaxStaged + 44;
  QStringList expected;
  for (int i = 0; i < files; ++i) {
    const QString name = QStringLiteral("D%1.Dat").arg(i, 3, 10, QLatin1Char('0'));
    // Each small file holds its own name, so a copy with another file's content would show. The
    // middle one has 3,000 bytes, over the limit of 1,000.
    put(name, i == files / 2 ? QByteArray(3000, 'g') : name.toUtf8(), t);
    expected << name << QStringLiteral("D%1.Da-").arg(i, 3, 10, QLatin1Char('0'));
  }
  const QString target = dataFolder() + "Copia/";
  const QString large = QStringLiteral("D%1.Dat").arg(files / 2, 3, 10, QLatin1Char('0'));
  // The old copy is a day older than the source, so the large file is really tried and not skipped
  // as unchanged.
  put(large, "vecchio", t.addDays(-1), target);
  // A marker from an earlier, complete save. A copy with a failure has to take it away, or the
  // folder would still pass for a whole backup.
  put("0-Data.txt", " >>> Ultimo salvataggio >>> 01/11/2026 09:00:00", t, target);
  CopyTally tally;
  {
    // The limit holds for this block alone; the checks after it run with the disk as usual.
    testing_support::FullDisk full(1000);
    // True although one file fails: the result says that the copy was carried out, and the tally
    // tells how it went for the files.
    EXPECT_TRUE(exchange::CopyFolderFiles(data(), target, "*.*", exchange::WaitMessage::Off, exchange::SpareCopy::Yes,
                                          exchange::ProgressLines::Off, CopyKind::OtherFolder, CopyOptions{}, tally));
  }
  EXPECT_EQ(tally.copied, files - 1);
  EXPECT_EQ(tally.failed, 1);
  EXPECT_EQ(readFile("Copia/" + large), QByteArray("vecchio"));
  // The spare copy has the content of the source, which is the name with ".Dat".
  EXPECT_EQ(readFile("Copia/D000.Da-"), QByteArray("D000.Dat"));
  EXPECT_EQ(QFileInfo(target + "D299.Dat").lastModified(), t);
  // The file that failed gets no spare copy, while its old .Dat stays in the list.
  expected.removeAll(QString(large).replace(".Dat", ".Da-"));
  // The names were added with .Dat before .Da-, but "-" sorts before "t".
  expected.sort();
  // The exact list also rules out a temporary file or a marker left behind.
  EXPECT_EQ(filesOf(target), expected);
  EXPECT_FALSE(exchange::HoldsWholeBackup(target));
}

TEST_F(BackupCopyTest, MissingSourceOrTargetThatCannotBeMadeFails) {
  // In the three cases below the copy cannot start or has nothing to take, and the result is
  // false. A single file that fails does not make it false.
  CopyTally tally;
  EXPECT_FALSE(exchange::CopyFolderFiles(dataFolder() + "manca/", dataFolder() + "Copia/", "*.*",
                                         exchange::WaitMessage::Off, exchange::SpareCopy::No,
                                         exchange::ProgressLines::Off, CopyKind::Full, CopyOptions{}, tally));
  // A file stands where the target path needs a folder, so the target cannot be created.
  put("blocco.txt");
  EXPECT_FALSE(exchange::CopyFolderFiles(data(), data() + "blocco.txt/sotto/", "*.*", exchange::WaitMessage::Off,
                                         exchange::SpareCopy::No, exchange::ProgressLines::Off, CopyKind::Full,
                                         CopyOptions{}, tally));
  // A mask nobody matches finds nothing.
  EXPECT_FALSE(exchange::CopyFolderFiles(data(), dataFolder() + "Copia/", "*.zzz", exchange::WaitMessage::Off,
                                         exchange::SpareCopy::No, exchange::ProgressLines::Off, CopyKind::Full,
                                         CopyOptions{}, tally));
}

// The photos lie where the articles' window keeps them (article 13 of archive 3 in "Dati/d3" of
// the company's folder) and go into the same folders of the backup.
TEST_F(BackupCopyTest, PhotosGoIntoTheirNumberedFolders) {
  put("F003_000000013.jpg", "foto", QDateTime(QDate(2026, 12, 1), QTime(9, 0)), data() + "Dati/d3/");
  // Lies in the right folder, but its name does not have the form of an article's photo, so it
  // stays behind.
  put("altro.jpg", "no", QDateTime(QDate(2026, 12, 1), QTime(9, 0)), data() + "Dati/d3/");
  const QString target = dataFolder() + "Copia/";
  CopyTally tally;
  exchange::BackupPhotos(data(), target, CopyKind::FirstFolder, CopyOptions{}, exchange::ProgressLines::Off, tally);
  EXPECT_EQ(filesOf(target + "Dati/d3/"), QStringList{"F003_000000013.jpg"});
  // The numbered folders are made even where there is no photo to put in them.
  EXPECT_TRUE(QFileInfo(target + "Dati/d9").isDir());
  // Folder 2 under the default setting takes no photos.
  const QString second = dataFolder() + "Copia2/";
  exchange::BackupPhotos(data(), second, CopyKind::OtherFolder, CopyOptions{}, exchange::ProgressLines::Off, tally);
  // Where photos are not wanted, not even the empty folders are made.
  EXPECT_FALSE(QFileInfo::exists(second + "Dati"));
}

// A spare copy's name is the file's name with the last character of the extension turned into "-".
// Files that get no spare copy, such as CLIENTI.A1R or README, give an empty name.
TEST(BackupRules, SpareCopyNames) {
  EXPECT_EQ(exchange::SpareCopyName("CONTI.Dat"), "CONTI.Da-");
  EXPECT_EQ(exchange::SpareCopyName("x.arc"), "x.ar-");
  EXPECT_EQ(exchange::SpareCopyName("CLIENTI.A1R"), QString());
  EXPECT_EQ(exchange::SpareCopyName("README"), QString());
  // The names spare copies take, and only those.
  for (const char* spare : {"CONTI.Da-", "x.ar-", "Note_1.ke-", "Note_1.RE-", "A_Iva.ta-"})
    EXPECT_TRUE(exchange::IsSpareCopyName(spare)) << spare;
  // The "-" must be the third and last character of the extension, after the start of a kind that
  // has spare copies: "x.pd-" fails on the kind, "x.a-" and "x.da--" on the length, "Conti.D-t" on
  // the place.
  for (const char* other : {"CONTI.Dat", "x.pd-", "x.a-", "x.da--", "README", "Conti.D-t"})
    EXPECT_FALSE(exchange::IsSpareCopyName(other)) << other;
}

}  // namespace

namespace {

TEST_F(BackupCopyTest, OneFileInTenGetsItsProgressLine) {
  const QString source = dataFolder() + "Fonte/";
  for (int i = 1; i <= 25; ++i)
    put(QStringLiteral("F%1.dat").arg(i, 2, 10, QLatin1Char('0')), "x", QDateTime(QDate(2026, 12, 1), QTime(9, 0)),
        source);
  // The log window has to be open before the copy, which writes its lines there.
  core::ShowProgressLog(QStringLiteral("Salvataggio Periodico (copie di backup)"));
  // The count of files runs on from one copy to the next, so it is set back here; otherwise the
  // lines could fall on other files.
  exchange::ResetBackupProgress();
  CopyTally tally;
  exchange::CopyFolderFiles(source, dataFolder() + "Copia/", "*.*", exchange::WaitMessage::On, exchange::SpareCopy::No,
                            exchange::ProgressLines::On, CopyKind::OtherFolder, CopyOptions{}, tally);
  core::HideProgressLog();
  EXPECT_EQ(tally.copied, 25);
  // 25 files give two lines; the five after F20 do not fill another ten.
  EXPECT_EQ(port.progressLog(), (QStringList{"Copia di: F10.dat", "Copia di: F20.dat"}));
  // With progress lines the wait message is not shown.
  EXPECT_TRUE(port.waitTexts().isEmpty());
}

}  // namespace
