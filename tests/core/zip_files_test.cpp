#include "core/zip_files.h"

#include <zip.h>

#include <QDir>
#include <QFile>

#include "support/data_folder_test.h"

using namespace core;

namespace {

class ZipFilesTest : public testing_support::DataFolderTest {
 protected:
  // A zip written entry by entry, names as given (the way a hostile file could name them).
  QString writeRawZip(const QString& name, const QList<QPair<QByteArray, QByteArray>>& entries) {
    const QString path = pathOf(name);
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(z, nullptr);
    for (const auto& [entry, bytes] : entries) {
      zip_source_t* s = zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0);
      EXPECT_GE(zip_file_add(z, entry.constData(), s, ZIP_FL_ENC_UTF_8), 0);
    }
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
  const Case cases[] = {{"a.txt", true},       {"sub/b.txt", true},    {"sub/../c.txt", true},
                        {"../x", false},       {"..\\x", false},       {"sub/../../x", false},
                        {"/etc/passwd", false}, {"C:\\Windows\\x", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsSafeZipEntryName(QString::fromUtf8(c.name)), c.safe);
  }
}

TEST_F(ZipFilesTest, AFolderRoundTripsByteForByte) {
  QByteArray binary;
  for (int i = 0; i < 70000; ++i) binary.append(char(i * 7 % 256));
  writeFile(QStringLiteral("origine/Articoli.A1R"), binary);
  writeFile(QStringLiteral("origine/sotto/Nota.txt"), "riga uno\r\nriga due \xe8\r\n");
  ASSERT_TRUE(ZipFolder(pathOf(QStringLiteral("copia.zip")), pathOf(QStringLiteral("origine"))));

  const UnzipResult r = UnzipAll(pathOf(QStringLiteral("copia.zip")), pathOf(QStringLiteral("destinazione")));
  EXPECT_TRUE(r.opened);
  EXPECT_EQ(r.extracted, 2);
  EXPECT_TRUE(r.refused.isEmpty());
  EXPECT_EQ(readFile(QStringLiteral("destinazione/Articoli.A1R")), binary);
  EXPECT_EQ(readFile(QStringLiteral("destinazione/sotto/Nota.txt")), QByteArray("riga uno\r\nriga due \xe8\r\n"));
  EXPECT_TRUE(port.waitTexts().contains(QStringLiteral("Estraggo copia")));
  EXPECT_FALSE(port.waitShown());
}

TEST_F(ZipFilesTest, AnEntryOutsideTheFolderIsRefusedAndReported) {
  const QString zip = writeRawZip(QStringLiteral("ostile.zip"), {{"buono.txt", "ok"},
                                                                 {"../x", "fuori"},
                                                                 {"sotto/../../y", "fuori"},
                                                                 {"/tmp/assoluto_brisoval.txt", "fuori"}});
  const UnzipResult r = UnzipAll(zip, pathOf(QStringLiteral("dentro")));
  EXPECT_EQ(r.extracted, 1);
  EXPECT_EQ(r.refused, QStringList({QStringLiteral("../x"), QStringLiteral("sotto/../../y"),
                                    QStringLiteral("/tmp/assoluto_brisoval.txt")}));
  EXPECT_EQ(readFile(QStringLiteral("dentro/buono.txt")), QByteArray("ok"));
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("x"))));
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("y"))));
  EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/assoluto_brisoval.txt")));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("../x")));
}

TEST_F(ZipFilesTest, AListSkipsMissingFilesAndABadZipOpensNothing) {
  writeFile(QStringLiteral("a.txt"), "A");
  writeFile(QStringLiteral("b.txt"), "B");
  ASSERT_TRUE(ZipFileList(pathOf(QStringLiteral("lista.zip")), dataFolder(), QStringLiteral(" a.txt |manca.txt|b.txt|")));
  const UnzipResult r = UnzipAll(pathOf(QStringLiteral("lista.zip")), pathOf(QStringLiteral("out")));
  EXPECT_EQ(r.extracted, 2);
  EXPECT_EQ(QDir(pathOf(QStringLiteral("out"))).entryList(QDir::Files), QStringList({"a.txt", "b.txt"}));
  EXPECT_TRUE(port.messageTexts().isEmpty());

  ASSERT_TRUE(ZipFileList(pathOf(QStringLiteral("vuoto.zip")), dataFolder(), QStringLiteral("manca.txt|")));
  const UnzipResult empty = UnzipAll(pathOf(QStringLiteral("vuoto.zip")), pathOf(QStringLiteral("out3")));
  EXPECT_TRUE(empty.opened);
  EXPECT_EQ(empty.extracted, 0);

  writeFile(QStringLiteral("rotto.zip"), "non sono uno zip");
  EXPECT_FALSE(UnzipAll(pathOf(QStringLiteral("rotto.zip")), pathOf(QStringLiteral("out2"))).opened);
  EXPECT_FALSE(UnzipAll(pathOf(QStringLiteral("assente.zip")), pathOf(QStringLiteral("out2"))).opened);
}

TEST_F(ZipFilesTest, AnEntryThroughALinkOutOfTheFolderIsRefused) {
  QDir().mkpath(pathOf(QStringLiteral("fuori")));
  QDir().mkpath(pathOf(QStringLiteral("dentro")));
  ASSERT_TRUE(QFile::link(pathOf(QStringLiteral("fuori")), pathOf(QStringLiteral("dentro/collegamento"))));
  const QString zip = writeRawZip(QStringLiteral("link.zip"), {{"collegamento/z.txt", "fuori"}});
  const UnzipResult r = UnzipAll(zip, pathOf(QStringLiteral("dentro")));
  EXPECT_EQ(r.refused, QStringList{QStringLiteral("collegamento/z.txt")});
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("fuori/z.txt"))));
  EXPECT_EQ(port.messageTexts().size(), 1);
}
