// The portal CSV import against a summary grid: the three layouts, the checks and their
// tolerance, previously imported rows, and lines that cannot update a document.
#include "einvoice/portal_data_import.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/system_data_state.h"
#include "core/text_file.h"
#include "documents/document_store_history_archive.h"
#include "support/data_folder_test.h"

namespace {

using namespace einvoice;

// The summary plays the grid of the summary window, and the work grid built from it is what an
// import reads and fills. Each test changes one of the two, runs lines through the import and
// reads the outcome from the cells, the result texts and the rows handed to the update callback.
class PortalDataImportTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    QStringList titles{QStringLiteral("Doc."),    QStringLiteral("Data"),        QStringLiteral("Fatt"),
                       QStringLiteral("/B"),      QStringLiteral("Stato FE"),    QStringLiteral("Imponibile"),
                       QStringLiteral("Imposta"), QStringLiteral("Partita IVA"), QStringLiteral("Codice Fiscale")};
    // The nine columns of the summary come first and the SdI ones after them; row() lays out its
    // cells in the same order.
    titles << SdiColumnTitles();
    // Row 0 holds the titles, so the documents are rows 1 to 3. The first number has spaces around
    // it on purpose, to be matched by a line that spells it differently. Rows 2 and 3 share a
    // date, so only the number tells them apart.
    summary.rows = {
        titles,
        row(QStringLiteral("10"), QStringLiteral("02/03/2026"), QStringLiteral(" a12 "), QStringLiteral("1.000,00")),
        row(QStringLiteral("11"), QStringLiteral("05/03/2026"), QStringLiteral("A13"), QStringLiteral("250,00")),
        row(QStringLiteral("12"), QStringLiteral("05/03/2026"), QStringLiteral("A14"), QStringLiteral("80,00"))};
    grid = PortalWorkGrid(summary);
  }
  // Only document, date, number and taxable amount vary; series, tax and VAT number are the same
  // in each row, and the fiscal code stays empty.
  static QStringList row(const QString& doc, const QString& date, const QString& number, const QString& taxable) {
    QStringList r{doc,
                  date,
                  number,
                  QStringLiteral("A"),
                  QString(),
                  taxable,
                  QStringLiteral("22,00"),
                  QStringLiteral("09876540015"),
                  QString()};
    // Blank cells under the SdI titles: a row that has never been imported.
    for (int i = 0; i < 10; ++i) r << QString();
    return r;
  }
  // Imports the lines with a callback that saves nothing: it notes the row and returns an empty
  // text, which the import counts as a successful update. The row list starts afresh at each run
  // but the grid does not, so a second run in one test sees what the first one left in the cells.
  PortalFileImport run(const QStringList& lines, const PortalImportOptions& options = {}) {
    updatedRows.clear();
    return ImportPortalLines(lines, grid, options, [this](const SummaryGrid&, int r, bool) {
      updatedRows << r;
      return QString();
    });
  }
  SummaryGrid summary, grid;
  QList<int> updatedRows;
};

TEST_F(PortalDataImportTest, EachLayoutFillsTheRowOfItsNumberAndDate) {
  struct Case {
    QString header, line;
    int row;
    QString type, partyId, taxable, fileRef, delivery, deliveryDate;
  };
  // The layouts have ten, eleven (a name before the amounts) and twelve columns (country and
  // foreign identifier apart, the SdI field last). The values also show the tidying: quotes
  // dropped, 01000,00 stored as 1000,00, the space inside 0987 6540015 removed, de123 raised to
  // DE123. The foreign layout has no delivery date, so that cell stays empty, and its type is made
  // from the country.
  const Case cases[] = {
      {QStringLiteral("Tipo fattura;Tipo documento;Numero;Data;Identificativo;Imponibile;Imposta;Sdi;Consegna;Data"),
       QStringLiteral("'Fattura';TD01;\"a12 \";02/03/2026;09876540015;01000,00;22,00;1234567;Consegnata;04/03/2026"), 1,
       QStringLiteral("Fattura"), QStringLiteral("09876540015"), QStringLiteral("1000,00"), QStringLiteral("1234567"),
       QStringLiteral("Consegnata"), QStringLiteral("04/03/2026")},
      {QStringLiteral("Tipo;Tipo doc;Numero;Data;Identificativo;DENOMINAZIONE;Imponibile;Imposta;Sdi;Consegna;Data"),
       QStringLiteral("Fattura;TD01;A13;05/03/2026;0987 6540015;Rossi Srl;250,00;22,00;7654321;Consegnata;06/03/2026"),
       2, QStringLiteral("Fattura"), QStringLiteral("09876540015"), QStringLiteral("250,00"), QStringLiteral("7654321"),
       QStringLiteral("Consegnata"), QStringLiteral("06/03/2026")},
      {QStringLiteral("Tipo;Tipo doc;Numero;Data;Paese;Id Estero;Denominazione;Imponibile;Imposta;x;Consegna;Sdi"),
       QStringLiteral("X;TD01;A14;05/03/2026;DE;de123;Müller GmbH;80,00;22,00;y;Non consegnata;999"), 3,
       QStringLiteral("Estera, Paese DE"), QStringLiteral("DE123"), QStringLiteral("80,00"), QStringLiteral("999"),
       QStringLiteral("Non consegnata"), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header.toStdString());
    // Called by hand to rebuild the grid for each case. Otherwise the second case would find row 1
    // still filled by the first, and the check on the other rows would fail.
    SetUp();
    // The empty last line must count neither as an update nor as an error. The mismatch check is
    // off, so the case rests on the filling alone.
    const PortalFileImport r = run({c.header, c.line, QString()}, {.checkMismatch = false});
    EXPECT_EQ(updatedRows, QList<int>{c.row});
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(grid.cell(c.row, QStringLiteral("Tipo fat (SdI)")), c.type);
    EXPECT_EQ(grid.cell(c.row, QStringLiteral("Identificativo (SdI)")), c.partyId);
    EXPECT_EQ(grid.cell(c.row, QStringLiteral("Imponibile (SdI)")), c.taxable);
    EXPECT_EQ(grid.cell(c.row, QStringLiteral("Sdi/file (SdI)")), c.fileRef);
    EXPECT_EQ(grid.cell(c.row, QStringLiteral("Consegna (SdI)")), c.delivery);
    EXPECT_EQ(grid.cell(c.row, QStringLiteral("Data Cons (SdI)")), c.deliveryDate);
    EXPECT_EQ(grid.cell(c.row, QStringLiteral("Stato FE")), QStringLiteral("Acquisita dal SdI"));
    // An empty "Numero (SdI)" shows that the import left the row alone, since that cell is filled
    // for an imported document.
    for (int other = 1; other <= 3; ++other)
      if (other != c.row) {
        EXPECT_EQ(grid.cell(other, QStringLiteral("Numero (SdI)")), QString());
      }
  }
}

TEST_F(PortalDataImportTest, AmountsWithinTheToleranceAreSilentBeyondItReported) {
  const QString header = QStringLiteral("Tipo;Tipo doc;Numero;Data;Id;Imponibile;Imposta;Sdi;Consegna;Data");
  const auto line = [](const QString& taxable) {
    return QStringLiteral("Fattura;TD01;A13;05/03/2026;09876540015;") + taxable +
           QStringLiteral(";22,00;1;Consegnata;x");
  };
  // Against the 250,00 of the grid, 250,004 differs by 0,004 and passes, while 250,01 differs by
  // 0,01 and is reported: the limit lies between the two. The options are the defaults, so this
  // also shows that the mismatch check is on unless switched off.
  EXPECT_EQ(run({header, line(QStringLiteral("250,004"))}).errors, 0);
  const PortalFileImport r = run({header, line(QStringLiteral("250,01"))});
  ASSERT_EQ(r.errors, 1);
  EXPECT_TRUE(r.results.first().startsWith(QStringLiteral(
      "errore >>> Dato numerico diverso [Tab=\"250,00\"] <> [SdI=\"250,01\"]   Doc.N. A13 del 05/03/2026")));
  EXPECT_EQ(r.results.last(), QStringLiteral("Segnalato un errore"));
}

TEST_F(PortalDataImportTest, PreviousDataStayUnlessAskedAndUnmatchedLinesAreReported) {
  const QString header = QStringLiteral("Tipo;Tipo doc;Numero;Data;Id;Imponibile;Imposta;Sdi;Consegna;Data");
  // A filled "Numero (SdI)" makes row 2 a document imported before. Its other SdI cells stay
  // empty, which gives the check something to report.
  grid.setCell(2, QStringLiteral("Numero (SdI)"), QStringLiteral("A13"));
  // Differs from the "Acquisita dal SdI" an import writes, so finding it unchanged proves that the
  // state was not touched.
  grid.setCell(2, QStringLiteral("Stato FE"), QStringLiteral("Consegnata"));
  const QStringList lines{header, QStringLiteral("Fattura;TD01;A13;05/03/2026;09876540015;250,00;22,00;1;Consegnata;x"),
                          QStringLiteral(";;;;;;;;;"), QStringLiteral("Fattura;TD01;A99;05/03/2026;1;1;1;1;1;1")};
  PortalFileImport r = run(lines, {.updatePrevious = false, .checkPrevious = true, .checkMismatch = false});
  EXPECT_TRUE(updatedRows.isEmpty());
  EXPECT_EQ(grid.cell(2, QStringLiteral("Stato FE")), QStringLiteral("Consegnata"));
  // One report is for the line made only of separators, the other for A99. A line of empty fields
  // is thus reported, unlike a wholly empty one.
  EXPECT_EQ(r.results.filter(QStringLiteral("Documento non trovato nel riepilogo")).size(), 2);
  EXPECT_EQ(r.results.filter(QStringLiteral("Dato diverso [Tab=\"\"] <> [SdI=\"Fattura\"]")).size(), 1);
  EXPECT_EQ(r.results.filter(QStringLiteral("Nessun documento Importato o Aggiornato")).size(), 1);
}

TEST_F(PortalDataImportTest, ARowNamingNoReadableDocumentIsAnErrorNotAnUpdate) {
  // The line still finds its row by number and date, but document number 0 names nothing that can
  // be read back. The real update function is passed here instead of the fixture's callback, so
  // its refusal is what turns the line into an error.
  summary.rows[1][0] = QStringLiteral("0");
  // The work grid dates from SetUp, so it is built again to carry the changed number.
  grid = PortalWorkGrid(summary);
  const PortalFileImport r = ImportPortalLines(
      {QStringLiteral("h"), QStringLiteral("Fattura;TD01;A12;02/03/2026;09876540015;1000,00;22,00;1;Consegnata;x")},
      grid, {.checkMismatch = false}, UpdateDocumentFromSummaryRow);
  EXPECT_EQ(r.updated, 0);
  EXPECT_EQ(r.errors, 1);
  EXPECT_EQ(r.results.filter(QStringLiteral("Segnalato un errore")).size(), 1);
  // A file that is not there is told apart by the opened flag, not by an error line.
  const PortalFileImport missing = ImportPortalFile(pathOf(QStringLiteral("manca.csv")), grid, {});
  EXPECT_FALSE(missing.opened);
}

TEST_F(PortalDataImportTest, EveryThirteenthUpdateNamesItsDocumentInTheWaitText) {
  // Keeps the title row alone; the loop then adds 27 documents, each with its own matching line.
  summary.rows.resize(1);
  QStringList lines{
      QStringLiteral("Tipo fattura;Tipo documento;Numero;Data;Identificativo;Imponibile;Imposta;Sdi;Consegna;Data")};
  for (int n = 1; n <= 27; ++n) {
    const QString number = QStringLiteral("A%1").arg(n);
    summary.rows << row(QString::number(n), QStringLiteral("02/03/2026"), number, QStringLiteral("100,00"));
    lines << QStringLiteral("Fattura;TD01;%1;02/03/2026;09876540015;100,00;22,00;%2;Consegnata;04/03/2026")
                 .arg(number)
                 .arg(n);
  }
  grid = PortalWorkGrid(summary);
  EXPECT_EQ(run(lines, {.checkMismatch = false}).updated, 27);
  // With 27 updates the texts come at the 13th and the 26th; the 27th adds none, and the next
  // would be due at 39.
  EXPECT_EQ(port.waitTexts(), (QStringList{QStringLiteral("Importato il documento: A13"),
                                           QStringLiteral("Importato il documento: A26")}));
}

// An imported file moved to the archive goes into the folder of the summary's kind, whatever the
// editing session holds; its copy is whole and the file is gone.
TEST_F(PortalDataImportTest, AMovedFileGoesToTheArchiveOfTheSummarysKind) {
  // Under this mode a file of kind 1, the kind passed to the move below, lands in "Archivio
  // Storico Vendite" inside the data folder.
  core::SystemData().HistoryArchiveSubfolderMode = 1;
  const QString path = dataFolder() + QStringLiteral("portale.csv");
  ASSERT_TRUE(core::WriteTextLines(path, {QStringLiteral("riga")}));
  ASSERT_TRUE(documents::MoveFileToHistoricalArchiveOf(1, path, true));
  EXPECT_FALSE(QFile::exists(path));
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(dataFolder() + QStringLiteral("Archivio Storico Vendite/portale.csv"), lines));
  EXPECT_EQ(lines, QStringList{QStringLiteral("riga")});
}

}  // namespace
