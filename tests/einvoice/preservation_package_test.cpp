// The preservation package: lot names, digests against sha256sum, the index and the report read
// back as XML, and the stray record files of a search.
#include "einvoice/preservation_package.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTimeZone>
#include <QXmlStreamReader>

#include "core/ansi_codec.h"
#include "einvoice/preservation_search.h"
#include "invoice_fixture.h"

namespace {

using namespace einvoice;

// Builds a small invoice grid over files in the test's data folder and checks what the package
// writers make of it. The chosen row numbers go to the index, the report and the text index, which
// return their bytes with the rows whose file was left out. The XML is read back through
// ReadElements and its digests compared with those of the sha256sum tool. The last test tells
// record files owned by a grid row from strays. The grid's first row holds the titles, so invoice
// n is grid[n].
class PreservationPackageTest : public testing_support::DataFolderTest {
 protected:
  // A grid of three invoices; the second has no file to preserve.
  PreservationGrid threeInvoices() {
    PreservationGrid grid{PreservationGridTitles()};
    // The ampersand in the third name has to be escaped in the XML, and its 70000 bytes give a
    // size to look for in the text index.
    const QStringList files = {writeFile(QStringLiteral("IT01234560017_00001.xml.p7m"), "firmato uno"), QString(),
                               writeFile(QStringLiteral("IT01234560017_A&B.xml"), QByteArray(70000, 'x'))};
    for (int i = 0; i < 3; ++i) {
      QStringList row(kPresColumnCount);
      row[kPresRow] = QString::number(i + 1);
      row[kPresNumber] = QString::number(i + 1);
      row[kPresDate] = QStringLiteral("15/03/2021");
      row[kPresXml] = QStringLiteral("Si");
      row[kPresFile] = files[i];
      row[kPresSellerFirstName] = QStringLiteral("Ferramenta Bianchi & Figli S.r.l.");
      row[kPresSellerId] = QStringLiteral("01234560017");
      row[kPresRecipientFirstName] = QStringLiteral("Società Agricola <Valle> Verde");
      row[kPresRecipientId] = QStringLiteral("09876540015");
      grid.append(row);
    }
    return grid;
  }

  static QString Sha256sum(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("sha256sum"), {path});
    p.waitForFinished();
    // The tool prints the digest, blanks and the path; the part before the first blank is kept, in
    // capitals to match FileDigestHex. If the tool cannot run, the result is empty.
    return QString::fromLatin1(p.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0).toUpper();
  }

  // Every element's text by name, in file order; empty when the XML is not well-formed.
  static QMultiMap<QString, QString> ReadElements(const QByteArray& bytes, QString& error) {
    QMultiMap<QString, QString> texts;
    QXmlStreamReader r(bytes);
    QStringList open;
    while (!r.atEnd()) {
      r.readNext();
      if (r.isStartElement()) {
        open << r.name().toString();
        // Attributes share the map with the texts under a leading @, so an attribute and an
        // element of the same name stay apart.
        for (const QXmlStreamAttribute& a : r.attributes())
          texts.insert(QLatin1Char('@') + a.name().toString(), a.value().toString());
      } else if (r.isCharacters() && !r.isWhitespace()) {
        texts.insert(open.last(), r.text().toString());
      } else if (r.isEndElement()) {
        open.removeLast();
      }
    }
    if (r.hasError()) error = r.errorString();
    // A QMultiMap gives the values of one key latest first: values().last() is the first in the
    // file and value() the last one. Expected lists are therefore written backwards.
    return texts;
  }
};

TEST_F(PreservationPackageTest, LotNamesFollowSideYearAndLot) {
  // The lot number is padded to three digits, 7 to 007 and 12 to 012; true gives V and Vendite,
  // false gives A.
  const PreservationLot sales = MakePreservationLot(true, 2021, 7);
  EXPECT_EQ(sales.lotCode, QStringLiteral("_ID_V2021-007"));
  EXPECT_EQ(sales.indexBase, QStringLiteral("File_di_chiusura_Vendite_007_Anno_2021"));
  EXPECT_EQ(sales.reportBase, QStringLiteral("Rapporto_di_Versamento_Vendite_007_Anno_2021"));
  EXPECT_EQ(MakePreservationLot(false, 2022, 12).lotCode, QStringLiteral("_ID_A2022-012"));
}

TEST_F(PreservationPackageTest, DigestsEqualSha256sumInCapitals) {
  const PreservationGrid grid = threeInvoices();
  for (int row : {1, 3}) {
    const QString digest = FileDigestHex(grid[row][kPresFile]);
    EXPECT_EQ(digest.size(), 64);
    EXPECT_EQ(digest, Sha256sum(grid[row][kPresFile]));
  }
  // A missing file gives an empty text rather than the digest of no bytes, so it can be told from
  // an empty file.
  EXPECT_EQ(FileDigestHex(pathOf(QStringLiteral("manca.xml"))), QString());
}

TEST_F(PreservationPackageTest, TheIndexIsWellFormedUtf8WithEscapedNamesAndTheLocalOffset) {
  const PreservationGrid grid = threeInvoices();
  PreservationIndexInput in;
  in.lot = MakePreservationLot(true, 2021, 7);
  in.year = 2021;
  in.closingDate = QStringLiteral("31/12/2021");
  // Five letters over the limit: the FirstName read back below must have 40.
  in.agent.firstName = QString(45, QLatin1Char('N'));
  in.agent.surname = QStringLiteral("Rossi");
  in.productName = QStringLiteral("Brisoval");
  in.productVersion = QStringLiteral("1.0");
  in.producer = QStringLiteral("Brisoval");
  // Summer in Rome: two hours ahead of UTC.
  in.timeReference = QDateTime(QDate(2021, 7, 1), QTime(10, 15, 30), QTimeZone("Europe/Rome"));
  const PreservationWrite w = PreservationIndexXml(in, grid, {1, 2, 3});
  EXPECT_EQ(w.missingRows, QList<int>{2});
  EXPECT_EQ(MissingFilesMessage(w.missingRows),
            QStringLiteral("Per i seguenti numeri progressivi (2) non è stato trovato il file documento"));
  // Matching from the first byte also shows that no byte order mark precedes the declaration and
  // that these lines end in CR LF.
  EXPECT_TRUE(w.bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<IdC>\r\n  <SelfDescription>"));
  EXPECT_TRUE(w.bytes.contains(QStringLiteral("Società").toUtf8()));
  QString error;
  const auto texts = ReadElements(w.bytes, error);
  ASSERT_EQ(error, QString());
  EXPECT_EQ(texts.value(QStringLiteral("TimeInfo")), QStringLiteral("2021-07-01T10:15:30+02:00"));
  // Row 3 comes before row 1 because the map lists the latest first; row 2 has no entry. The
  // reader has already turned the escaped ampersand back into a plain one.
  EXPECT_EQ(texts.values(QStringLiteral("@IDDocumento")),
            (QStringList{QStringLiteral("IT01234560017_A&B.xml"), QStringLiteral("IT01234560017_00001.xml.p7m")}));
  EXPECT_EQ(texts.values(QStringLiteral("Hash")),
            (QStringList{Sha256sum(grid[3][kPresFile]), Sha256sum(grid[1][kPresFile])}));
  EXPECT_EQ(texts.value(QStringLiteral("@function")), QStringLiteral("SHA-256"));
  EXPECT_EQ(texts.value(QStringLiteral("FirstName")).size(), 40);
  EXPECT_FALSE(texts.contains(QStringLiteral("FormalName")));
  // IDC followed by the lot code _ID_V2021-007; last() picks the first ID element of the file.
  EXPECT_EQ(texts.values(QStringLiteral("ID")).last(), QStringLiteral("IDC_ID_V2021-007"));
  // "<" and "&" of a value become blanks; the value is cut to 40.
  EXPECT_TRUE(texts.values(QStringLiteral("nome")).contains(QStringLiteral("Società Agricola  Valle> Verde")));
  // Three blanks: the one replacing the ampersand, between the two that stood around it.
  EXPECT_TRUE(texts.values(QStringLiteral("nome")).contains(QStringLiteral("Ferramenta Bianchi   Figli S.r.l.")));
  EXPECT_EQ(UtcOffsetText(QDateTime(QDate(2021, 1, 5), QTime(9, 0), QTimeZone("Europe/Rome"))),
            QStringLiteral("+01:00"));
  // An offset west of UTC with a half hour checks the sign and the minutes together.
  EXPECT_EQ(UtcOffsetText(QDateTime(QDate(2021, 1, 5), QTime(9, 0), QTimeZone("America/St_Johns"))),
            QStringLiteral("-03:30"));
}

TEST_F(PreservationPackageTest, TheReportAndTheTextIndexListTheSameFiles) {
  const PreservationGrid grid = threeInvoices();
  DepositReportInput in;
  in.lot = MakePreservationLot(true, 2021, 1);
  in.producer = QStringLiteral("Società Bianchi");
  in.software = QStringLiteral("Brisoval 1.0");
  in.creationDate = QStringLiteral("05/02/2022");
  in.hours = QStringLiteral("9");
  // Hours and minutes are texts: 9 is padded to 09 and x, being no number, counts as 00, so the
  // time becomes 09:00:00.
  in.minutes = QStringLiteral("x");
  PreservationWrite w = DepositReportXml(in, grid, {3, 1, 9});
  QString error;
  auto texts = ReadElements(w.bytes, error);
  ASSERT_EQ(error, QString());
  EXPECT_EQ(texts.value(QStringLiteral("DataCreazione")), QStringLiteral("2022-02-05T09:00:00"));
  EXPECT_EQ(texts.values(QStringLiteral("NomeFile")).size(), 2);
  // The last value is the first Hash of the file, so the report keeps the order asked for, 3
  // before 1.
  EXPECT_EQ(texts.values(QStringLiteral("Hash")).last(), Sha256sum(grid[3][kPresFile]));
  EXPECT_TRUE(w.missingRows.isEmpty());  // a row beyond the grid is skipped silently
  // With no creation date the element is left out, even though hours and minutes are still set.
  in.creationDate.clear();
  texts = ReadElements(DepositReportXml(in, grid, {1}).bytes, error);
  EXPECT_FALSE(texts.contains(QStringLiteral("DataCreazione")));
  // The text index is plain text in the system's code page, as its other text files.
  const QStringList lines =
      core::DecodeAnsi(PreservationIndexText(grid, {1, 2, 3}).bytes).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 4);  // title, two files, the empty end
  EXPECT_TRUE(
      lines[0].startsWith(QStringLiteral("Nome File").leftJustified(45) + QStringLiteral("Data").leftJustified(12)));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("IT01234560017_A&B.xml").leftJustified(45)));
  // A name 45 and a date 12 characters wide put the size at position 57, padded to 11.
  EXPECT_EQ(lines[2].mid(57, 11), QStringLiteral("70000").leftJustified(11));
  EXPECT_TRUE(lines[2].endsWith(Sha256sum(grid[3][kPresFile])));
}

// A file that is there but cannot be read is left out and named like a missing one: the package
// never lists a file without its digest.
TEST_F(PreservationPackageTest, AFileThatCannotBeReadIsLeftOutAndNamed) {
  PreservationGrid grid = threeInvoices();
  const QString folder = dataFolder() + QStringLiteral("IT01234560017_00004.xml");  // a folder, not a file
  ASSERT_TRUE(QDir().mkpath(folder));
  grid[3][kPresFile] = folder;
  PreservationIndexInput in;
  in.lot = MakePreservationLot(true, 2021, 1);
  const PreservationWrite index = PreservationIndexXml(in, grid, {1, 3});
  QString error;
  const auto texts = ReadElements(index.bytes, error);
  ASSERT_EQ(error, QString());
  EXPECT_EQ(texts.values(QStringLiteral("Hash")).size(), 1);
  EXPECT_FALSE(texts.values(QStringLiteral("Hash")).contains(QString()));
  EXPECT_EQ(index.missingRows, (QList<int>{3}));
  EXPECT_EQ(DepositReportXml({}, grid, {1, 3}).missingRows, (QList<int>{3}));
  EXPECT_EQ(PreservationIndexText(grid, {1, 3}).missingRows, (QList<int>{3}));
}

TEST_F(PreservationPackageTest, StrayRecordsAreOnlyThoseOfTheSearchedYearAndSeries) {
  PreservationGrid grid{PreservationGridTitles()};
  QStringList row(kPresColumnCount);
  // This row owns the record of invoice A-1, which is therefore no stray though its year and
  // series match.
  row[kPresRecord] = writeFile(QStringLiteral("FT-2021-A-1-Rossi-.cdx"), "$cFe#1");
  grid.append(row);
  writeFile(QStringLiteral("FT-2021-A-2-Verdi-.cdx"), "$cFe#1");
  writeFile(QStringLiteral("FT-2021-B-1-Bianchi-.cdx"), "$cFe#1");
  writeFile(QStringLiteral("FT-2020-A-7-Neri-.cdx"), "$cFe#1");
  // A-1 is owned by the grid, B-1 is of another series and A-7 of another year, which leaves A-2.
  EXPECT_EQ(FindStrayRecordFiles(dataFolder(), QStringLiteral("FT"), 2021, QStringLiteral("A"), grid),
            QStringList{QStringLiteral("FT-2021-A-2-Verdi-.cdx")});
  // The letters are taken one by one: AB means series A or B, not a series called AB.
  EXPECT_EQ(FindStrayRecordFiles(dataFolder(), QStringLiteral("FT"), 2021, QStringLiteral("AB"), grid),
            (QStringList{QStringLiteral("FT-2021-A-2-Verdi-.cdx"), QStringLiteral("FT-2021-B-1-Bianchi-.cdx")}));
  EXPECT_TRUE(DeleteStrayRecordFiles(dataFolder(), {QStringLiteral("FT-2021-A-2-Verdi-.cdx")}).isEmpty());
  EXPECT_TRUE(QFileInfo::exists(pathOf(QStringLiteral("FT-2020-A-7-Neri-.cdx"))));
  EXPECT_TRUE(QFileInfo::exists(grid[1][kPresRecord]));
}

}  // namespace
