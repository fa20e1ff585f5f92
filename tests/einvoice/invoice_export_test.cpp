// The export of e-invoice files for the accountant: groups, suffixes, prefixes and zip files
// that unzip accepts.
#include "einvoice/invoice_export.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "support/data_folder_test.h"

namespace {

using namespace einvoice;

class InvoiceExportTest : public testing_support::DataFolderTest {
 protected:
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
  static bool UnzipTest(const QString& zip) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), zip});
    return p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }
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
  const int sizes[] = {10, 10, 5};
  for (int g = 0; g < 3; ++g) {
    const QString suffix = QStringLiteral("_0%1").arg(g + 1);
    EXPECT_EQ(r.zipFiles[g], pathOf(QStringLiteral("Export/Fatture marzo") + suffix + QStringLiteral(".zip")));
    EXPECT_TRUE(UnzipTest(r.zipFiles[g])) << r.zipFiles[g].toStdString();
    EXPECT_EQ(Entries(r.zipFiles[g]), sizes[g]);
  }
  EXPECT_TRUE(QFileInfo::exists(pathOf(QStringLiteral("Export/Fatture marzo_03/2019-A-00021-IT01234560017_00021.xml"))));
  EXPECT_EQ(ExportClosingMessage(o, r).left(31), QStringLiteral("E’ stata creata la cartella: ") + dataFolder().left(2));
}

TEST_F(InvoiceExportTest, ADirectZipCopiesNothingAndSkipsMissingFiles) {
  QList<ExportDocument> list = invoices(3);
  list[1].file = QStringLiteral("manca.xml");
  list[2].ticked = false;
  AccountantExportOptions o;
  o.folder = pathOf(QStringLiteral("Diretto"));
  const AccountantExportResult r = RunGroupedExport(o, list, pathOf(QStringLiteral("Anno_2019")));
  EXPECT_EQ(r.count, 2);  // a missing file still counts
  ASSERT_EQ(r.zipFiles, QStringList{pathOf(QStringLiteral("Diretto/FE.zip"))});
  EXPECT_TRUE(UnzipTest(r.zipFiles[0]));
  EXPECT_EQ(Entries(r.zipFiles[0]), 1);
  EXPECT_EQ(QDir(pathOf(QStringLiteral("Diretto"))).entryList(QDir::Files), QStringList{QStringLiteral("FE.zip")});
}

TEST_F(InvoiceExportTest, TheZipArchiveIsNamedAfterTheFirstInvoice) {
  AccountantExportOptions o;
  o.accountantMode = false;
  o.folder = pathOf(QStringLiteral("Sdi"));
  const AccountantExportResult r = RunGroupedExport(o, invoices(2), pathOf(QStringLiteral("Anno_2019")));
  EXPECT_EQ(r.zipFiles, QStringList{pathOf(QStringLiteral("Sdi/IT01234560017_00001.zip"))});
  EXPECT_EQ(ExportDocumentsOfLists(QStringLiteral("19|20|"), QStringLiteral("a|b|"), QStringLiteral("x|y|"),
                                   QStringLiteral("A|A|"), QStringLiteral("f|g|"), QStringLiteral("p|q|"))[1]
                .itemText(),
            QStringLiteral("20 - b -> y"));
}

}  // namespace
