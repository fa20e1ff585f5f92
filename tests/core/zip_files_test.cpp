/*
 * Exercises packing and unpacking of zip archives against real files in a test data folder. Most
 * tests build a source folder or a raw archive, call ZipFolder, ZipFileList or UnzipAll, then
 * compare three things: the returned result, the files on disk and the messages caught by the
 * fixture's port. Raw archives come from writeRawZip or are put together byte by byte, because
 * they need names or sizes that packing a real folder would not give. Two further tests read the
 * process's peak memory and the archive's central directory, to check how the packing was done and
 * not only what came out.
 */
#include "core/zip_files.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "core/text_file.h"
#include "support/data_folder_test.h"
#include "support/full_disk.h"

using namespace core;

namespace {

constexpr qint64 kLimit = 10 * 1024 * 1024;  // what the tests allow an archive to unpack

// Adds raw archive writing to the data folder fixture, whose pathOf, writeFile, readFile and port
// the tests use throughout.
class ZipFilesTest : public testing_support::DataFolderTest {
 protected:
  // A zip written entry by entry, names as given (the way a hostile file could name them).
  QString writeRawZip(const QString& name, const QList<QPair<QByteArray, QByteArray>>& entries) {
    const QString path = pathOf(name);
    int error = 0;
    // ZIP_TRUNCATE drops the content of an archive already at this path, so the entries are
    // exactly those passed in.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(z, nullptr);
    for (const auto& [entry, bytes] : entries) {
      // The last argument 0 leaves the buffer with the caller. libzip reads it only when the
      // archive is closed, so `entries` has to outlive zip_close, which a reference parameter
      // does.
      zip_source_t* s = zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0);
      // The result is the new entry's index, so 0 is a success for the first one and only a
      // negative value is an error.
      EXPECT_GE(zip_file_add(z, entry.constData(), s, ZIP_FL_ENC_UTF_8), 0);
    }
    // Closing is what writes the file; before this call nothing of the entries is on disk.
    EXPECT_EQ(zip_close(z), 0);
    return path;
  }
};

}  // namespace

TEST(ZipEntryNameTest, OnlyNamesInsideTheFolderAreSafe) {
  struct Case {
    const char* name;
    bool safe;
  };
  // What counts is where the path ends, not whether it holds "..": "sub/../c.txt" goes down one
  // and up one and stays inside, "sub/../../x" goes up once more and leaves. Backslashes and drive
  // letters are refused too, whatever the system the tests run on.
  const Case cases[] = {{"a.txt", true},        {"sub/b.txt", true},       {"sub/../c.txt", true},
                        {"../x", false},        {"..\\x", false},          {"sub/../../x", false},
                        {"/etc/passwd", false}, {"C:\\Windows\\x", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsSafeZipEntryName(QString::fromUtf8(c.name)), c.safe);
  }
}

TEST_F(ZipFilesTest, AFolderRoundTripsByteForByte) {
  QByteArray binary;
  // 7 and 256 have no common factor, so each run of 256 bytes holds every byte value once, zeros
  // and line ends included. The 70000 bytes also pass the 65536 that a 16-bit size could count.
  for (int i = 0; i < 70000; ++i) binary.append(char(i * 7 % 256));
  writeFile(QStringLiteral("origine/Articoli.A1R"), binary);
  // The lone byte e8 is not valid UTF-8 and the line ends are CR LF, so any text conversion on the
  // way would change the bytes compared below.
  writeFile(QStringLiteral("origine/sotto/Nota.txt"), "riga uno\r\nriga due \xe8\r\n");
  ASSERT_TRUE(ZipFolder(pathOf(QStringLiteral("copia.zip")), pathOf(QStringLiteral("origine"))));

  // The destination does not exist yet: unpacking has to make it, and its subfolder as well.
  const UnzipResult r = UnzipAll(pathOf(QStringLiteral("copia.zip")), pathOf(QStringLiteral("destinazione")), kLimit);
  EXPECT_TRUE(r.opened);
  EXPECT_EQ(r.extracted, 2);
  EXPECT_TRUE(r.refused.isEmpty());
  EXPECT_EQ(readFile(QStringLiteral("destinazione/Articoli.A1R")), binary);
  EXPECT_EQ(readFile(QStringLiteral("destinazione/sotto/Nota.txt")), QByteArray("riga uno\r\nriga due \xe8\r\n"));
  // The wait text was shown during the unpacking, and the next check wants it taken down again by
  // the end.
  EXPECT_TRUE(port.waitTexts().contains(QStringLiteral("Estraggo copia")));
  EXPECT_FALSE(port.waitShown());
}

TEST_F(ZipFilesTest, AnEntryOutsideTheFolderIsRefusedAndReported) {
  const QString zip = writeRawZip(
      QStringLiteral("ostile.zip"),
      {{"buono.txt", "ok"}, {"../x", "fuori"}, {"sotto/../../y", "fuori"}, {"/tmp/assoluto_brisoval.txt", "fuori"}});
  const UnzipResult r = UnzipAll(zip, pathOf(QStringLiteral("dentro")), kLimit);
  EXPECT_EQ(r.extracted, 1);
  // Refused names are kept as the archive spells them and in its order, and they do not stop the
  // good entry before them.
  EXPECT_EQ(r.refused, QStringList({QStringLiteral("../x"), QStringLiteral("sotto/../../y"),
                                    QStringLiteral("/tmp/assoluto_brisoval.txt")}));
  EXPECT_EQ(readFile(QStringLiteral("dentro/buono.txt")), QByteArray("ok"));
  // "../x" and "sotto/../../y" both lead from "dentro" to the data folder itself, so that is where
  // a wrongly written file would turn up.
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("x"))));
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("y"))));
  EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/assoluto_brisoval.txt")));
  // Three refused entries give one message between them, not one each.
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("../x")));
}

TEST_F(ZipFilesTest, AListSkipsMissingFilesAndABadZipOpensNothing) {
  writeFile(QStringLiteral("a.txt"), "A");
  writeFile(QStringLiteral("b.txt"), "B");
  // The names are separated by bars. The spaces around " a.txt " are trimmed, the missing file is
  // passed over without failing the call, and the empty piece after the last bar adds nothing.
  ASSERT_TRUE(
      ZipFileList(pathOf(QStringLiteral("lista.zip")), dataFolder(), QStringLiteral(" a.txt |manca.txt|b.txt|")));
  const UnzipResult r = UnzipAll(pathOf(QStringLiteral("lista.zip")), pathOf(QStringLiteral("out")), kLimit);
  EXPECT_EQ(r.extracted, 2);
  EXPECT_EQ(QDir(pathOf(QStringLiteral("out"))).entryList(QDir::Files), QStringList({"a.txt", "b.txt"}));
  EXPECT_TRUE(port.messageTexts().isEmpty());

  // With no file found at all the call still succeeds and leaves a valid archive without entries,
  // which opens and extracts 0. That is a different outcome from a file that cannot be opened,
  // checked next.
  ASSERT_TRUE(ZipFileList(pathOf(QStringLiteral("vuoto.zip")), dataFolder(), QStringLiteral("manca.txt|")));
  const UnzipResult empty = UnzipAll(pathOf(QStringLiteral("vuoto.zip")), pathOf(QStringLiteral("out3")), kLimit);
  EXPECT_TRUE(empty.opened);
  EXPECT_EQ(empty.extracted, 0);

  // Text that is no archive and a path with no file both give opened false.
  writeFile(QStringLiteral("rotto.zip"), "non sono uno zip");
  EXPECT_FALSE(UnzipAll(pathOf(QStringLiteral("rotto.zip")), pathOf(QStringLiteral("out2")), kLimit).opened);
  EXPECT_FALSE(UnzipAll(pathOf(QStringLiteral("assente.zip")), pathOf(QStringLiteral("out2")), kLimit).opened);
}

// Nothing is made through a link to elsewhere: no file, and no folder on the way to one. A link
// to a folder inside the destination is followed.
TEST_F(ZipFilesTest, AnEntryThroughALinkOutOfTheFolderIsRefusedAndMakesNothingThere) {
  QDir().mkpath(pathOf(QStringLiteral("fuori")));
  QDir().mkpath(pathOf(QStringLiteral("dentro/interna")));
  writeFile(QStringLiteral("dentro/nota.txt"), "nota");
  // QFile::link takes the target first and the link's own path second.
  ASSERT_TRUE(QFile::link(pathOf(QStringLiteral("fuori")), pathOf(QStringLiteral("dentro/collegamento"))));
  // The target does not exist, so this link cannot be resolved to a real path. An entry through it
  // must be refused all the same, and not taken for a folder still to be made.
  ASSERT_TRUE(QFile::link(pathOf(QStringLiteral("fuori/manca")), pathOf(QStringLiteral("dentro/rotto"))));
  ASSERT_TRUE(QFile::link(pathOf(QStringLiteral("dentro/interna")), pathOf(QStringLiteral("dentro/vicina"))));
  // A name ending in a slash is a folder entry. The set covers a file straight through the outward
  // link, one that needs a new folder beyond it, a folder entry there, the broken link, the inward
  // link, and plain new folders.
  const QString zip = writeRawZip(QStringLiteral("link.zip"), {{"collegamento/z.txt", "fuori"},
                                                               {"collegamento/nuova/x.txt", "fuori"},
                                                               {"collegamento/cartella/", ""},
                                                               {"rotto/y.txt", "fuori"},
                                                               {"vicina/nuova/v.txt", "dentro"},
                                                               {"nuova/n.txt", "dentro"},
                                                               {"vuota/", ""},
                                                               {"nota.txt/", ""}});
  const UnzipResult r = UnzipAll(zip, pathOf(QStringLiteral("dentro")), kLimit);
  EXPECT_EQ(r.refused, QStringList({QStringLiteral("collegamento/z.txt"), QStringLiteral("collegamento/nuova/x.txt"),
                                    QStringLiteral("collegamento/cartella/"), QStringLiteral("rotto/y.txt")}));
  EXPECT_EQ(r.failed, QStringList{QStringLiteral("nota.txt/")});  // a file there, not a folder
  // Only files are counted, here v.txt and n.txt; the folder "vuota" is made but adds nothing to
  // the number.
  EXPECT_EQ(r.extracted, 2);
  // Hidden entries are listed too, so a leftover temporary file with a leading dot would also fail
  // the check.
  EXPECT_TRUE(QDir(pathOf(QStringLiteral("fuori"))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
  // The entry was named vicina/nuova/v.txt: it went through the inward link and landed in the real
  // folder "interna".
  EXPECT_EQ(readFile(QStringLiteral("dentro/interna/nuova/v.txt")), QByteArray("dentro"));
  EXPECT_EQ(readFile(QStringLiteral("dentro/nuova/n.txt")), QByteArray("dentro"));
  EXPECT_TRUE(QFileInfo(pathOf(QStringLiteral("dentro/vuota"))).isDir());
  // Refused and failed entries are reported apart, the refused first.
  ASSERT_EQ(port.messageTexts().size(), 2);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("fuori dalla cartella di destinazione")));
  EXPECT_TRUE(port.messageTexts()[1].contains(QStringLiteral("Impossibile estrarre da link.zip: nota.txt/")));
}

// A folder beside the destination whose name starts as the destination's does is outside it: an
// entry through a link to it is refused like any other, and nothing is made there.
TEST_F(ZipFilesTest, AFolderBesideTheDestinationNamedAlikeIsOutsideIt) {
  QDir().mkpath(pathOf(QStringLiteral("dentro")));
  // The path of "dentro2" begins with the whole path of "dentro", so comparing the bare text would
  // take it for inside. The comparison has to end at a folder separator.
  QDir().mkpath(pathOf(QStringLiteral("dentro2")));
  ASSERT_TRUE(QFile::link(pathOf(QStringLiteral("dentro2")), pathOf(QStringLiteral("dentro/gemella"))));
  const QString zip = writeRawZip(
      QStringLiteral("gemella.zip"),
      {{"gemella/g.txt", "fuori"}, {"gemella/nuova/h.txt", "fuori"}, {"gemella/cartella/", ""}, {"n.txt", "dentro"}});
  const UnzipResult r = UnzipAll(zip, pathOf(QStringLiteral("dentro")), kLimit);
  EXPECT_EQ(r.refused, QStringList({QStringLiteral("gemella/g.txt"), QStringLiteral("gemella/nuova/h.txt"),
                                    QStringLiteral("gemella/cartella/")}));
  EXPECT_EQ(r.extracted, 1);
  EXPECT_TRUE(QDir(pathOf(QStringLiteral("dentro2"))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("fuori dalla cartella di destinazione")));
}

// The zip of a folder or of a list of files takes nothing through a link that leads outside the
// folder and the program's folders (another account's file would go out with the archive): it is
// left out and named. A link within them is followed.
TEST_F(ZipFilesTest, ALinkToAFileOutsideIsLeftOutOfAZipAndNamed) {
  // A temporary folder of its own, apart from the data folder, stands for a place outside the
  // program's folders. It is deleted with its content when the test ends.
  QTemporaryDir elsewhere;
  const QString secret = elsewhere.path() + QStringLiteral("/segreto.txt");
  ASSERT_TRUE(WriteFileBytes(secret, "di un altro"));
  writeFile(QStringLiteral("azienda/Fattura.xml"), "fattura");
  writeFile(QStringLiteral("Altro.xml"), "dei dati");
  ASSERT_TRUE(QFile::link(secret, pathOf(QStringLiteral("azienda/Rubata.xml"))));
  // The target lies outside "azienda" but within the data folder, so this link is allowed and its
  // file goes into the archive.
  ASSERT_TRUE(QFile::link(pathOf(QStringLiteral("Altro.xml")), pathOf(QStringLiteral("azienda/Vicina.xml"))));
  // Unpacks an archive and lists the files that came out, sorted by name. Each call is given a
  // folder of its own, or files from an earlier archive would show up in the list.
  const auto entries = [this](const QString& zip, const QString& into) {
    UnzipAll(pathOf(zip), pathOf(into), kLimit);
    return QDir(pathOf(into)).entryList(QDir::Files, QDir::Name);
  };

  QStringList leftOut;
  ASSERT_TRUE(ZipFolder(pathOf(QStringLiteral("cartella.zip")), pathOf(QStringLiteral("azienda")), &leftOut));
  // The name is relative to the zipped folder, and the call still returns true: a file left out is
  // not a failure.
  EXPECT_EQ(leftOut, QStringList{QStringLiteral("Rubata.xml")});
  EXPECT_EQ(entries(QStringLiteral("cartella.zip"), QStringLiteral("uno")),
            QStringList({QStringLiteral("Fattura.xml"), QStringLiteral("Vicina.xml")}));

  // Emptied so that the next check sees only what the list version adds.
  leftOut.clear();
  ASSERT_TRUE(ZipFileList(pathOf(QStringLiteral("lista.zip")), pathOf(QStringLiteral("azienda")),
                          QStringLiteral("Fattura.xml|Rubata.xml|Vicina.xml|"), &leftOut));
  EXPECT_EQ(leftOut, QStringList{QStringLiteral("Rubata.xml")});
  EXPECT_EQ(entries(QStringLiteral("lista.zip"), QStringLiteral("due")),
            QStringList({QStringLiteral("Fattura.xml"), QStringLiteral("Vicina.xml")}));

  // A folder the user chose outside the program's folders: a link to a file of that same folder
  // is followed.
  ASSERT_TRUE(QDir().mkpath(elsewhere.path() + QStringLiteral("/scelta")));
  ASSERT_TRUE(WriteFileBytes(elsewhere.path() + QStringLiteral("/scelta/Fattura.xml"), "fattura"));
  ASSERT_TRUE(QFile::link(elsewhere.path() + QStringLiteral("/scelta/Fattura.xml"),
                          elsewhere.path() + QStringLiteral("/scelta/Copia.xml")));
  leftOut.clear();
  // The folder being zipped counts as an allowed place in itself, even when it lies outside the
  // program's folders.
  ASSERT_TRUE(ZipFolder(pathOf(QStringLiteral("scelta.zip")), elsewhere.path() + QStringLiteral("/scelta"), &leftOut));
  EXPECT_EQ(leftOut, QStringList{});
  EXPECT_EQ(entries(QStringLiteral("scelta.zip"), QStringLiteral("tre")),
            QStringList({QStringLiteral("Copia.xml"), QStringLiteral("Fattura.xml")}));
  // When the caller passes a list for the names left out, no message is shown for them.
  EXPECT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join(u'|').toStdString();
}

TEST_F(ZipFilesTest, AnEntryOverAFileOnAFullDiskLeavesTheFileAndIsReported) {
  const QByteArray old(3000, 'o');
  writeFile(QStringLiteral("dentro/Articoli.A1R"), old);
  // The limit of 4000 set below lies between the two entries: the 5000 bytes for Articoli.A1R do
  // not fit, the 4 of the note do. The larger comes first, so the note also shows that unpacking
  // goes on after a failure.
  const QString zip =
      writeRawZip(QStringLiteral("copia.zip"), {{"Articoli.A1R", QByteArray(5000, 'n')}, {"Nota.txt", "nota"}});
  // Declared outside the block so that the result outlives the simulated full disk, and the checks
  // below run with the disk normal again.
  UnzipResult r;
  {
    testing_support::FullDisk full(4000);
    r = UnzipAll(zip, pathOf(QStringLiteral("dentro")), kLimit);
  }
  EXPECT_EQ(r.extracted, 1);
  EXPECT_EQ(r.failed, QStringList{QStringLiteral("Articoli.A1R")});
  // The 3000 old bytes are whole, so the file was not emptied or partly overwritten before the new
  // data proved too large.
  EXPECT_EQ(readFile(QStringLiteral("dentro/Articoli.A1R")), old);
  // The exact list also shows that no temporary file of the failed entry stays behind.
  EXPECT_EQ(QDir(pathOf(QStringLiteral("dentro"))).entryList(QDir::Files),
            QStringList({QStringLiteral("Articoli.A1R"), QStringLiteral("Nota.txt")}));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Impossibile estrarre da copia.zip: Articoli.A1R")));
}

TEST_F(ZipFilesTest, AnEntryOverASymbolicLinkIsRefusedAndNothingOfItWritten) {
  writeFile(QStringLiteral("fuori.txt"), "da non toccare");
  QDir().mkpath(pathOf(QStringLiteral("dentro")));
  ASSERT_TRUE(QFile::link(pathOf(QStringLiteral("fuori.txt")), pathOf(QStringLiteral("dentro/Clienti.A1R"))));
  // This link has no target: writing through it would create manca.txt outside the destination,
  // which is checked below.
  ASSERT_TRUE(QFile::link(pathOf(QStringLiteral("manca.txt")), pathOf(QStringLiteral("dentro/Rotto.txt"))));
  const QString zip = writeRawZip(QStringLiteral("link.zip"),
                                  {{"Clienti.A1R", "sovrascritto"}, {"Rotto.txt", "creato"}, {"buono.txt", "ok"}});
  const UnzipResult r = UnzipAll(zip, pathOf(QStringLiteral("dentro")), kLimit);
  // Entries whose own name is a link go to `linked`, while those that pass through a linked folder
  // go to `refused`, as in the tests above.
  EXPECT_EQ(r.linked, QStringList({QStringLiteral("Clienti.A1R"), QStringLiteral("Rotto.txt")}));
  EXPECT_EQ(r.extracted, 1);
  EXPECT_EQ(readFile(QStringLiteral("fuori.txt")), QByteArray("da non toccare"));
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("manca.txt"))));
  // The link is still a link: it was not replaced by a plain file either.
  EXPECT_TRUE(QFileInfo(pathOf(QStringLiteral("dentro/Clienti.A1R"))).isSymLink());
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(
      port.messageTexts()[0].contains(QStringLiteral("collegamenti simbolici, non estratti: Clienti.A1R, Rotto.txt")));
}

namespace {

// One stored entry whose zip64 sizes declare `declared` bytes while it holds four.
QByteArray Zip64WithDeclaredSize(quint64 declared) {
  const QByteArray name("Enorme.dat"), data("abcd");
  // Appends the lowest `bytes` bytes of a value, least significant first, as zip stores its
  // numbers: 0x04034b50 over 4 bytes becomes 50 4b 03 04, the "PK" signature.
  auto le = [](QByteArray& out, quint64 value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xff));
  };
  const quint32 crc = 0xed82cd11;  // CRC-32 of "abcd"
  QByteArray extra;
  // Zip64 extra field: id 1, then its length of 16, then the unpacked and the packed size as 8
  // bytes each. Only the unpacked one carries the declared figure.
  le(extra, 1, 2);
  le(extra, 16, 2);
  le(extra, declared, 8);
  le(extra, quint64(data.size()), 8);
  QByteArray zip;
  le(zip, 0x04034b50, 4);
  // Version needed 4.5, the one that brings zip64, then flags, method 0 for stored, time and date.
  for (const quint64 v : {45, 0, 0, 0, 0}) le(zip, v, 2);
  le(zip, crc, 4);
  // All ones in both 32-bit sizes tells the reader to take the real ones from the zip64 extra
  // field.
  le(zip, 0xffffffff, 4);
  le(zip, 0xffffffff, 4);
  le(zip, quint64(name.size()), 2);
  le(zip, quint64(extra.size()), 2);
  zip += name + extra + data;
  // Taken before the directory is written, since the end record must give its offset; its length
  // is taken the same way before the end record begins.
  const qsizetype central = zip.size();
  le(zip, 0x02014b50, 4);
  for (const quint64 v : {45, 45, 0, 0, 0, 0}) le(zip, v, 2);
  le(zip, crc, 4);
  le(zip, 0xffffffff, 4);
  le(zip, 0xffffffff, 4);
  le(zip, quint64(name.size()), 2);
  le(zip, quint64(extra.size()), 2);
  // Comment length, disk number and internal attributes, followed by the external attributes and
  // the offset of the local header, which is 0 as the file starts with it.
  for (const quint64 v : {0, 0, 0}) le(zip, v, 2);
  le(zip, 0, 4);
  le(zip, 0, 4);
  zip += name + extra;
  const qsizetype centralSize = zip.size() - central;
  le(zip, 0x06054b50, 4);
  // The disk numbers are 0; the two ones are the entries on this disk and in the whole archive.
  for (const quint64 v : {0, 0, 1, 1}) le(zip, v, 2);
  le(zip, quint64(centralSize), 4);
  le(zip, quint64(central), 4);
  le(zip, 0, 2);
  return zip;
}

}  // namespace

TEST_F(ZipFilesTest, MoreDataThanTheLimitOrTheFreeSpaceExtractsNothing) {
  struct Case {
    const char* what;
    QByteArray zip;
    qint64 limit;
    const char* message;
  };
  // One byte over 1 MB. With the single byte of a.txt the content is 1048578 bytes, 2 over the
  // limit of the first case, and the message gives it rounded up as 2 MB.
  QByteArray megabyte(1024 * 1024 + 1, '\0');
  const QString small = writeRawZip(QStringLiteral("zeri.zip"), {{"zeri.bin", megabyte}, {"a.txt", "a"}});
  QByteArray zeros;
  ASSERT_TRUE(ReadFileBytes(small, zeros));
  ASSERT_LT(zeros.size(), 10000);  // 1 MB of zeros packs small
  // In the second case the limit of 2^62 lets the declared 2^52 bytes through, so only the check
  // of the free space can stop it. 2^52 / 2^20 = 4294967296, the MB in the message.
  const Case cases[] = {
      {"over the caller's limit", zeros, 1024 * 1024,
       "Il file espanso.zip contiene 2 MB di dati, oltre il limite di 1 MB"},
      {"over the free space", Zip64WithDeclaredSize(quint64(1) << 52), qint64(1) << 62,
       "Spazio su disco insufficiente per estrarre espanso.zip: servono 4294967296 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the previous case's message, or the count of one below would fail on the second round.
    port.clear();
    const QString zip = writeFile(QStringLiteral("espanso.zip"), c.zip);
    const UnzipResult r = UnzipAll(zip, pathOf(QStringLiteral("fuori")), c.limit);
    // The archive itself is readable, so it counts as opened; `stopped` tells that the size check
    // ended the work before any entry was written.
    EXPECT_TRUE(r.opened);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.extracted, 0);
    EXPECT_TRUE(QDir(pathOf(QStringLiteral("fuori"))).isEmpty());
    ASSERT_EQ(port.messageTexts().size(), 1);
    EXPECT_TRUE(port.messageTexts()[0].contains(QString::fromUtf8(c.message))) << port.messageTexts()[0].toStdString();
  }
  // Within the limit it unpacks.
  EXPECT_EQ(UnzipAll(small, pathOf(QStringLiteral("fuori")), 2 * 1024 * 1024).extracted, 2);
}

namespace zip_folder_memory {

// The process's resident memory in kB as /proc tells it: the current size, or the peak.
qint64 ResidentKb(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

// Writing "5" to clear_refs starts the peak again from the current size.
bool ResetPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

}  // namespace zip_folder_memory

// A company folder of 48 MB that does not compress: zipping it does not hold the archive in
// memory, so the peak grows by far less than the archive's size.
TEST_F(ZipFilesTest, AFolderIsZippedWithoutHoldingTheArchiveInMemory) {
  using namespace zip_folder_memory;
  QByteArray noise(4 * 1024 * 1024, Qt::Uninitialized);
  // A xorshift generator: from a seed other than zero it does not reach zero, and as its state
  // runs on from file to file the twelve files differ.
  quint32 x = 2463534242u;
  for (int f = 0; f < 12; ++f) {
    for (char& c : noise) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      c = char(x);
    }
    writeFile(QStringLiteral("azienda/Archivio%1.A1R").arg(f), noise);
  }
  // Frees the 4 MB buffer before the measure, so that it does not count in the starting size and
  // hide part of the growth.
  noise = QByteArray();
  if (!ResetPeak() || ResidentKb("VmHWM:") < 0) {
    GTEST_SKIP() << "this kernel gives no resettable peak memory";
  }
  // Read after the peak was reset and right before the zipping, so the difference below covers
  // this one call.
  const qint64 before = ResidentKb("VmRSS:");
  ASSERT_TRUE(ZipFolder(pathOf(QStringLiteral("copia.zip")), pathOf(QStringLiteral("azienda"))));
  const qint64 grown = ResidentKb("VmHWM:") - before;
  // 16 MB is a third of the archive: room for buffers, but not for the whole content.
  EXPECT_LT(grown, 16 * 1024) << "peak memory grew by " << grown << " kB for a 48 MB archive";
  EXPECT_GT(QFileInfo(pathOf(QStringLiteral("copia.zip"))).size(), 48 * 1024 * 1024);
  // 64 MB allowed, as the 10 MB of kLimit would stop this archive before its first entry.
  const UnzipResult r = UnzipAll(pathOf(QStringLiteral("copia.zip")), pathOf(QStringLiteral("ritorno")), 64 << 20);
  EXPECT_EQ(r.extracted, 12);
  EXPECT_EQ(readFile(QStringLiteral("ritorno/Archivio11.A1R")), readFile(QStringLiteral("azienda/Archivio11.A1R")));
}

// A zip that cannot be written whole leaves the older zip of that name as it was; an empty
// folder gives an empty archive.
TEST_F(ZipFilesTest, AZipOnAFullDiskKeepsTheOldOneAndAnEmptyFolderGivesAnEmptyArchive) {
  QByteArray records(200000, Qt::Uninitialized);
  // The fixed seed gives the same bytes on each run; 200000 / 4 = 50000 numbers fill the buffer
  // exactly.
  QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(records.data()), records.size() / 4);
  writeFile(QStringLiteral("azienda/Clienti.A1R"), records);  // does not compress below the limit
  ASSERT_TRUE(QDir().mkpath(pathOf(QStringLiteral("vuota"))));
  ASSERT_TRUE(ZipFolder(pathOf(QStringLiteral("copia.zip")), pathOf(QStringLiteral("vuota"))));
  const QByteArray empty = readFile(QStringLiteral("copia.zip"));
  // 22 bytes are the end record alone, which is all that a zip without entries or comment holds.
  EXPECT_EQ(empty.size(), 22);
  {
    // The 200000 random bytes cannot fit under 1000, so the writing fails while an older copia.zip
    // stands at the same path.
    testing_support::FullDisk full(1000);
    EXPECT_FALSE(ZipFolder(pathOf(QStringLiteral("copia.zip")), pathOf(QStringLiteral("azienda"))));
  }
  EXPECT_EQ(readFile(QStringLiteral("copia.zip")), empty);
  EXPECT_EQ(UnzipAll(pathOf(QStringLiteral("copia.zip")), pathOf(QStringLiteral("ritorno")), kLimit).extracted, 0);
}

namespace zip_files_level {

// Each entry of the archive's central directory: its compression method and the two bits of its
// general purpose flag that tell the deflate option (0 normal, 1 maximum, 2 fast, 3 super fast).
struct EntryMethod {
  // -1 is no value a directory entry can hold, so a default object equals no entry read from an
  // archive.
  int method = -1;
  int deflateOption = -1;
  bool operator==(const EntryMethod&) const = default;
};

// Starts from the end record, which gives the number of entries and where the directory begins,
// then steps from header to header. A damaged archive gives a shorter or empty list, which the
// caller's comparison then catches.
QList<EntryMethod> CentralDirectoryMethods(const QByteArray& zip) {
  // Each byte goes through quint8 first: a plain char of 0x80 or more could be negative and would
  // spoil the higher bits.
  auto u16 = [&zip](qsizetype at) { return int(quint8(zip.at(at))) | int(quint8(zip.at(at + 1))) << 8; };
  auto u32 = [&](qsizetype at) { return qsizetype(u16(at)) | qsizetype(u16(at + 2)) << 16; };
  QList<EntryMethod> methods;
  // Searched from the back because the end record closes the archive, and the same four bytes
  // could also occur in the data before it.
  const qsizetype end = zip.lastIndexOf("PK\x05\x06");
  if (end < 0 || end + 22 > zip.size()) return methods;
  qsizetype at = u32(end + 16);
  for (int i = 0; i < u16(end + 10) && at + 46 <= zip.size() && zip.mid(at, 4) == "PK\x01\x02"; ++i) {
    // The flag word is at offset 8 and the method at 10; shifting by 1 and keeping two bits leaves
    // the deflate option, so a flag of 2 gives 1, maximum.
    methods.append({u16(at + 10), (u16(at + 8) >> 1) & 3});
    // A header is 46 fixed bytes plus the name, extra field and comment, whose lengths are at
    // offsets 28, 30 and 32.
    at += 46 + u16(at + 28) + u16(at + 30) + u16(at + 32);
  }
  return methods;
}

}  // namespace zip_files_level

// A backup is deflated at the normal level, as a user's zip tool writes it: the highest level
// takes several times longer on the data that compress well (records, texts) for little less.
TEST_F(ZipFilesTest, EntriesAreDeflatedAtTheNormalLevel) {
  QByteArray records;
  for (int i = 0; i < 20000; ++i) records += "CLIENTE " + QByteArray::number(i) + "  VIA ROMA 15  MILANO  MI\r\n";
  writeFile(QStringLiteral("azienda/CLIENTI.A1R"), records);
  writeFile(QStringLiteral("azienda/sotto/Nota.txt"), "riga uno\r\nriga due\r\n");
  ASSERT_TRUE(ZipFolder(pathOf(QStringLiteral("cartella.zip")), pathOf(QStringLiteral("azienda"))));
  ASSERT_TRUE(ZipFileList(pathOf(QStringLiteral("lista.zip")), pathOf(QStringLiteral("azienda")),
                          QStringLiteral("CLIENTI.A1R|")));
  // The method number of deflate in the zip format.
  constexpr int kDeflate = 8;
  const struct {
    const char* zip;
    int entries;
  } cases[] = {{"cartella.zip", 2}, {"lista.zip", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zip);
    const QByteArray zip = readFile(QString::fromUtf8(c.zip));
    EXPECT_LT(zip.size(), records.size() / 4) << "the records are compressed";
    // The expected list repeats one value for each entry, so the number of entries is checked too,
    // and the 20 byte note must be deflated like the records.
    EXPECT_EQ(zip_files_level::CentralDirectoryMethods(zip),
              QList<zip_files_level::EntryMethod>(c.entries, {.method = kDeflate, .deflateOption = 0}));
  }
}
