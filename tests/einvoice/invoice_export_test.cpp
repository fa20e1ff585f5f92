// The export of e-invoice files for the accountant: groups, suffixes, prefixes and zip files
// that unzip accepts.
#include "einvoice/invoice_export.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "core/text_file.h"
#include "support/data_folder_test.h"
#include "support/full_disk.h"
#include "support/logged_user.h"

namespace {

using namespace einvoice;

class InvoiceExportTest : public testing_support::DataFolderTest {
 protected:
  // Builds the list and the files it names together, numbered from 1 and padded to five digits:
  // invoice 21 is IT01234560017_00021.xml with the prefix 2019-A-00021-. The files hold a lone
  // root element, enough for an export that copies and zips them.
  QList<ExportDocument> invoices(int count) {
    QDir().mkpath(pathOf(QStringLiteral("Anno_2019")));
    QList<ExportDocument> list;
    for (int i = 1; i <= count; ++i) {
      const QString file = QStringLiteral("IT01234560017_%1.xml").arg(i, 5, 10, QLatin1Char('0'));
      writeFile(QStringLiteral("Anno_2019/") + file, "<FatturaElettronica/>");
      list.append({QString::number(i), QStringLiteral("15/03/2019"), QStringLiteral("Cliente %1").arg(i),
                   QStringLiteral("A"), file, QStringLiteral("2019-A-%1-").arg(i, 5, 10, QLatin1Char('0'))});
    }
    return list;
  }
  // Needs the unzip command on the machine: if it can't be started, waitForFinished fails and the
  // zip counts as bad. The exit code means something only after a normal exit, so that is checked
  // before it.
  static bool UnzipTest(const QString& zip) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), zip});
    return p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }
  // The -Z1 option prints just the names, one a line, so the lines that aren't empty are the
  // entries. If unzip doesn't run, the count is 0.
  static int Entries(const QString& zip) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip});
    p.waitForFinished();
    return int(QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
  }
};

TEST_F(InvoiceExportTest, TwentyFiveInGroupsOfTenMakeThreeSoundZips) {
  AccountantExportOptions o;
  o.folder = pathOf(QStringLiteral("Export"));
  o.name = QStringLiteral("Fatture marzo");
  o.newFolder = true;
  o.prefix = true;
  o.groupSize = 10;
  const AccountantExportResult r = RunGroupedExport(o, invoices(25), pathOf(QStringLiteral("Anno_2019")));
  EXPECT_EQ(r.count, 25);
  ASSERT_EQ(r.zipFiles.size(), 3);
  // 25 invoices fill the groups with 1 to 10, 11 to 20 and 21 to 25, so the last one holds 5.
  const int sizes[] = {10, 10, 5};
  for (int g = 0; g < 3; ++g) {
    const QString suffix = QStringLiteral("_0%1").arg(g + 1);
    EXPECT_EQ(r.zipFiles[g], pathOf(QStringLiteral("Export/Fatture marzo") + suffix + QStringLiteral(".zip")));
    EXPECT_TRUE(UnzipTest(r.zipFiles[g])) << r.zipFiles[g].toStdString();
    EXPECT_EQ(Entries(r.zipFiles[g]), sizes[g]);
  }
  // Invoice 21 opens the third group. Its copy lies in the folder with that group's suffix, under
  // its own name with the prefix in front.
  EXPECT_TRUE(
      QFileInfo::exists(pathOf(QStringLiteral("Export/Fatture marzo_03/2019-A-00021-IT01234560017_00021.xml"))));
  // The opening sentence has 29 characters, so 31 take in the first two of the folder's path as
  // well.
  EXPECT_EQ(ExportClosingMessage(o, r).left(31),
            QStringLiteral("E’ stata creata la cartella: ") + dataFolder().left(2));
}

TEST_F(InvoiceExportTest, ADirectZipCopiesNothingAndSkipsMissingFiles) {
  // Three different fates: the first invoice is there, the second names a file that doesn't exist,
  // and the third isn't ticked. The count of 2 leaves out just the third, while the zip has a
  // single entry, the first.
  QList<ExportDocument> list = invoices(3);
  list[1].file = QStringLiteral("manca.xml");
  list[2].ticked = false;
  AccountantExportOptions o;
  o.folder = pathOf(QStringLiteral("Diretto"));
  const AccountantExportResult r = RunGroupedExport(o, list, pathOf(QStringLiteral("Anno_2019")));
  EXPECT_EQ(r.count, 2);  // a missing file still counts
  // No name is set in the options, and the zip comes out as FE.zip.
  ASSERT_EQ(r.zipFiles, QStringList{pathOf(QStringLiteral("Diretto/FE.zip"))});
  EXPECT_TRUE(UnzipTest(r.zipFiles[0]));
  EXPECT_EQ(Entries(r.zipFiles[0]), 1);
  // The zip is the only file in the target, so nothing was copied beside it on the way.
  EXPECT_EQ(QDir(pathOf(QStringLiteral("Diretto"))).entryList(QDir::Files), QStringList{QStringLiteral("FE.zip")});
}

TEST_F(InvoiceExportTest, TheZipArchiveIsNamedAfterTheFirstInvoice) {
  AccountantExportOptions o;
  // Outside the accountant's mode the name comes from the first invoice's file, with .zip in place
  // of .xml.
  o.accountantMode = false;
  o.folder = pathOf(QStringLiteral("Sdi"));
  const AccountantExportResult r = RunGroupedExport(o, invoices(2), pathOf(QStringLiteral("Anno_2019")));
  EXPECT_EQ(r.zipFiles, QStringList{pathOf(QStringLiteral("Sdi/IT01234560017_00001.zip"))});
  // Each list closes every item with a bar, and index 1 takes the second item of each: 20, b and y
  // make up the text shown.
  EXPECT_EQ(ExportDocumentsOfLists(QStringLiteral("19|20|"), QStringLiteral("a|b|"), QStringLiteral("x|y|"),
                                   QStringLiteral("A|A|"), QStringLiteral("f|g|"), QStringLiteral("p|q|"))[1]
                .itemText(),
            QStringLiteral("20 - b -> y"));
}

// The zip to be sent to the exchange system, asked by a user who may only look at the invoices (a
// run that came with the mail ticked): refused with the invoices' message before anything is
// written. The accountant's copy is a read and goes on.
TEST_F(InvoiceExportTest, TheZipToTheExchangeSystemIsRefusedToAReadOnlyUser) {
  testing_support::LogInUserWith({{6, 'N'}});
  AccountantExportOptions o;
  o.accountantMode = false;
  o.sendMail = true;
  o.folder = pathOf(QStringLiteral("Sdi"));
  const AccountantExportResult refused = RunGroupedExport(o, invoices(2), pathOf(QStringLiteral("Anno_2019")));
  EXPECT_EQ(refused.count, 0);
  EXPECT_TRUE(refused.zipFiles.isEmpty());
  // The target folder itself must not exist: the refusal comes before it is created.
  EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("Sdi"))));
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Errore: Accesso \"Fatture Clienti\" non autorizzato")});
  // The same user and the same folder: only the mode and the mail flag change, and the zip is
  // made.
  o.accountantMode = true;
  o.sendMail = false;
  EXPECT_EQ(RunGroupedExport(o, invoices(2), pathOf(QStringLiteral("Anno_2019"))).zipFiles.size(), 1);
  // The logged user is global state and would otherwise stay on for the tests that follow. The
  // checks above are all EXPECT, so a failed one doesn't skip this line.
  core::Users() = {};
}

// On a full disk (no file over 1,000 bytes) the two large invoices and the zip cannot be
// written: the message counts the two copied, names the rest and says nothing of a zip; an older
// file in the target keeps its bytes, a small one is replaced by its whole new copy.
TEST_F(InvoiceExportTest, OnAFullDiskTheMessageCountsWhatWasWrittenAndNamesTheRest) {
  struct Case {
    const char* what;
    bool newFolder;
    QString expected;
  };
  // The texts are the ends of the message, since it begins with a path that changes from run to
  // run.
  const Case cases[] = {
      {"copied into a new folder, then zipped", true,
       QStringLiteral("\r\n con 2 file\r\nNon è stato possibile esportare: IT01234560017_00003.xml, "
                      "IT01234560017_00004.xml\r\nNon è stato possibile creare il file compresso: Fatture.zip")},
      {"zipped from the year folder", false,
       QStringLiteral(" 0 file\r\nNon è stato possibile creare il file compresso: Fatture.zip")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QList<ExportDocument> list = invoices(4);
    // Random bytes don't compress. Even a zip of just the two small invoices holds 960 bytes of
    // data, and its headers take it past 1,000; repeated bytes would shrink and let it be written.
    auto random = [](int size) {
      QByteArray bytes(size, Qt::Uninitialized);
      for (char& b : bytes) b = char(QRandomGenerator::global()->bounded(256));
      return bytes;
    };
    for (int i = 0; i < 4; ++i) writeFile(QStringLiteral("Anno_2019/") + list[i].file, random(i < 2 ? 480 : 3000));
    const QString out = c.newFolder ? QStringLiteral("Export/Fatture/") : QStringLiteral("Export/");
    // The older copies are laid down before the disk fills up, as one of them is over the limit
    // itself. The first has a small invoice to replace it, the second a large one that can't be
    // written.
    writeFile(out + list[0].file, "vecchia copia");
    writeFile(out + list[2].file, QByteArray(2000, 'v'));
    writeFile(QStringLiteral("Export/Fatture.zip"), "vecchio zip");
    AccountantExportOptions o;
    o.folder = pathOf(QStringLiteral("Export"));
    o.name = QStringLiteral("Fatture");
    o.newFolder = c.newFolder;
    // Declared outside the block, so that the result outlives the full disk and the checks run
    // with the disk back to normal.
    AccountantExportResult r;
    {
      testing_support::FullDisk full(1000);
      r = RunGroupedExport(o, list, pathOf(QStringLiteral("Anno_2019")));
    }
    // The count is that of the invoices chosen, whatever became of them; the copies made are in
    // "written", 2 of the 4 when there is a new folder.
    EXPECT_EQ(r.count, 4);
    EXPECT_FALSE(r.complete());
    EXPECT_TRUE(r.zipFiles.isEmpty());
    EXPECT_EQ(readFile(QStringLiteral("Export/Fatture.zip")), QByteArray("vecchio zip"));
    if (c.newFolder) {
      EXPECT_EQ(r.written, 2);
      EXPECT_EQ(readFile(out + list[0].file), readFile(QStringLiteral("Anno_2019/") + list[0].file));
      EXPECT_EQ(readFile(out + list[2].file), QByteArray(2000, 'v'));
      // The fourth invoice had no older copy, so a file here could only be a piece of the failed
      // one.
      EXPECT_FALSE(QFileInfo::exists(pathOf(out + list[3].file)));
    }
    const QString message = ExportClosingMessage(o, r);
    EXPECT_TRUE(message.endsWith(c.expected)) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("file compresso da inviare")));
    // Clears the target, so that the next case doesn't find the copies and the zip of this one.
    QDir(pathOf(QStringLiteral("Export"))).removeRecursively();
  }
}

// An invoice file of the year folder that is a link to a file outside the program's folders (a
// key of another account put in its place) goes to the accountant neither copied nor zipped, on
// both roads; a link another hand left in the export folder stays out of its zip. The closing
// message names them and the invoices that did go.
TEST_F(InvoiceExportTest, ALinkToAFileOutsideIsLeftOutAndNamed) {
  // A folder of its own outside the data folder, which makes the link's target foreign to the
  // program.
  QTemporaryDir elsewhere;
  const QString secret = elsewhere.path() + QStringLiteral("/id_rsa");
  ASSERT_TRUE(core::WriteFileBytes(secret, "chiave privata"));
  struct Case {
    const char* what;
    bool newFolder;
    QStringList zipped;
    QString expected;
  };
  // Both zips hold invoices 1 and 3. Lasciato.xml is named only in the first case, where the
  // export folder is what gets zipped; the second zips from the year folder and doesn't come
  // across it.
  const Case cases[] = {
      {"copied into a new folder, then zipped",
       true,
       {QStringLiteral("IT01234560017_00001.xml"), QStringLiteral("IT01234560017_00003.xml")},
       QStringLiteral("\r\n con 2 file, ed è stato creato anche il file compresso da inviare al Commercialista\r\n"
                      "Collegamenti a file fuori dalle cartelle del programma, non esportati: "
                      "IT01234560017_00002.xml, Lasciato.xml")},
      {"zipped from the year folder",
       false,
       {QStringLiteral("IT01234560017_00001.xml"), QStringLiteral("IT01234560017_00003.xml")},
       QStringLiteral(" 2 file, ed è stato creato anche il file compresso da inviare al Commercialista\r\n"
                      "Collegamenti a file fuori dalle cartelle del programma, non esportati: "
                      "IT01234560017_00002.xml")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QList<ExportDocument> list = invoices(3);
    const QString invoice2 = pathOf(QStringLiteral("Anno_2019/") + list[1].file);
    // QFile::link doesn't replace an existing file, so the real invoice has to be removed before
    // the link takes its name.
    ASSERT_TRUE(QFile::remove(invoice2));
    ASSERT_TRUE(QFile::link(secret, invoice2));
    QDir().mkpath(pathOf(QStringLiteral("Export/Fatture")));
    ASSERT_TRUE(QFile::link(secret, pathOf(QStringLiteral("Export/Fatture/Lasciato.xml"))));
    AccountantExportOptions o;
    o.folder = pathOf(QStringLiteral("Export"));
    o.name = QStringLiteral("Fatture");
    o.newFolder = c.newFolder;
    const AccountantExportResult r = RunGroupedExport(o, list, pathOf(QStringLiteral("Anno_2019")));
    // The linked invoice still counts among the 3 chosen but not among the 2 written, which is
    // enough to make the result incomplete.
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.written, 2);
    EXPECT_FALSE(r.complete());
    ASSERT_EQ(r.zipFiles.size(), 1);
    QProcess names;
    names.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), r.zipFiles[0]});
    ASSERT_TRUE(names.waitForFinished());
    const QString listed = QString::fromLatin1(names.readAllStandardOutput());
    QStringList zipped = listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The order of the entries in the zip isn't part of what is tested, so the names are sorted
    // before they are compared.
    zipped.sort();
    EXPECT_EQ(zipped, c.zipped);
    // exists() follows a link to its target, which is there, so this catches a copied link as well
    // as a copied content.
    EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("Export/Fatture/") + list[1].file)));
    const QString message = ExportClosingMessage(o, r);
    EXPECT_TRUE(message.endsWith(c.expected)) << message.toStdString();
    // Removes the link to the outside file but not the file, which the next case links to again.
    QDir(pathOf(QStringLiteral("Export"))).removeRecursively();
  }
}

}  // namespace
