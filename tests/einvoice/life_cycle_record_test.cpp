// The life-cycle record: its name, its file read and written back, the year folder and the
// recording of the phases for the current document.
#include "einvoice/life_cycle_record.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "conformance_files.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_system_links.h"
#include "documents/document_value.h"
#include "einvoice_fixture.h"
#include "support/data_folder_test.h"

namespace {

using namespace einvoice;

// Follows the life-cycle record from its plain text lines up to its files on disk, with the
// working folders pointed into the test's data folder. A document is set first; the recording
// calls then work out the record's path from it, write the .cdx file and copy the e-invoices into
// the year folder. Results are read from the files, from the summary text and from LifeCycle(),
// the shared state that loading a record refills. That state, the document header and the system
// options carry over from one call to the next, so the order of the steps inside a test matters.
class LifeCycleRecordTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    testing_support::DataFolderTest::SetUp();
    core::WorkingFolders().DataFolder = dataFolder();
    core::WorkingFolders().EInvoiceFolder = core::MakeDataRelativeFolder(dataFolder() + QStringLiteral("FattEl/"));
    core::WorkingFolders().ExchangeFolder = core::MakeDataRelativeFolder(dataFolder() + QStringLiteral("Scambio/"));
    QDir().mkpath(core::WorkingFolders().ExchangeFolder.path());
  }
  // Sales invoice 12 of series A, year 2021, of 1 February 2021, to ALFA SRL.
  void setDocument() {
    documents::Doc().CurrentDocYear = 2021;
    UseElectronicInvoice({.number = QStringLiteral("12"), .date = {2021, 2, 1}, .party = QStringLiteral("ALFA SRL")});
  }
};

// Every part of the key goes through the same cleaning and brings its own closing hyphen. An empty
// part therefore still leaves its hyphen: the VAT number gives "01234567890-" and the empty last
// part "-", which is why the name ends in "--.cdx".
TEST_F(LifeCycleRecordTest, RecordName) {
  LifeCycleKey key{
      QStringLiteral("FT"),       QStringLiteral("2021"),     QStringLiteral("A"),           QStringLiteral("12"),
      QStringLiteral("ALFA SRL"), QStringLiteral("01022021"), QStringLiteral("01234567890"), QString()};
  EXPECT_EQ(LifeCycleRecordName(key), QStringLiteral("FT-2021-A-12-ALFA SRL-01022021-01234567890--.cdx"));
  struct Case {
    const char* part;
    const char* clean;
  };
  // The hyphen separates the parts in a record name, so one inside a part becomes a space:
  // "ROSSI-BIANCHI" gives "ROSSI BIANCHI-". Spaces left at the ends go, as "-ALFA-" gives "ALFA-".
  // Accented letters and signs such as & and % are dropped, the underscore stays, and a part with
  // nothing left is the hyphen alone.
  const Case cases[] = {
      {"ROSSI-BIANCHI", "ROSSI BIANCHI-"}, {"-ALFA-", "ALFA-"}, {"àèì&%", "-"}, {"", "-"}, {" a_b ", "a_b-"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    EXPECT_EQ(CleanKeyPart(QString::fromUtf8(c.part)), QString::fromUtf8(c.clean));
  }
}

// A new record writes N = 0 and reads back with five numbered spare rows; a cleared row above
// the last filled one is written as five empty lines.
TEST_F(LifeCycleRecordTest, FileRoundTrip) {
  LifeCycleRecord r;
  r.phase1Done = true;
  r.phase1Number = QStringLiteral("12");
  r.phase1Date = QStringLiteral("01/02/2021");
  r.phase1File = QStringLiteral("IT01234567890_00001.xml");
  r.phase3Done = true;
  r.phase3Channel = 2;
  QStringList lines = LifeCycleRecordLines(r);
  // The fixed part is 47 lines, counted from 0: the version marker at 0, the closing marker at 45
  // and the count of notification rows at 46. Without a filled row that last line is empty.
  ASSERT_EQ(lines.size(), 47);
  EXPECT_EQ(lines[0], QStringLiteral("$cFe#1"));
  EXPECT_EQ(lines[45], QStringLiteral("ScNfilVx9Ukj"));
  EXPECT_EQ(lines[46], QString());
  LifeCycleRecordRead read = ParseLifeCycleRecord(lines);
  // Reading adds five spare rows after the filled ones, here 0 + 5, numbered on from the last.
  EXPECT_EQ(read.record.rows.size(), 5u);
  EXPECT_EQ(read.record.rows[4].number, QStringLiteral("5"));
  EXPECT_EQ(read.record.phase3Channel, 2);
  EXPECT_EQ(read.record.phase1File, r.phase1File);
  // The spare rows hold only their numbers and must not count as filled; otherwise each reading
  // and saving would make the file longer.
  EXPECT_EQ(LifeCycleRecordLines(read.record), lines);

  // Six rows, of which the third is left blank between filled ones and the fifth has a number
  // only. The last filled row is the fourth, by its note, so four rows are written.
  r.rows.resize(6);
  r.rows[0] = {QStringLiteral("1"), QStringLiteral("03/02/2021"), QStringLiteral("3"),
               QStringLiteral("IT01234567890_00001_RC_001.xml"), QStringLiteral("RC - Ricevuta di consegna")};
  r.rows[1] = {QStringLiteral("2"), QStringLiteral("04/02/2021"), QStringLiteral("1"), QString(), QString()};
  r.rows[3] = {QStringLiteral("4"), QString(), QString(), QString(), QStringLiteral("nota")};
  r.rows[4].number = QStringLiteral("5");
  lines = LifeCycleRecordLines(r);
  EXPECT_EQ(lines[46], QStringLiteral("4"));
  // Each row takes 16 lines, the blank third one included, so the file has 47 + 4 * 16 = 111
  // lines.
  EXPECT_EQ(lines.size(), 47 + 4 * 16);
  read = ParseLifeCycleRecord(lines);
  // Four rows written plus five spare ones make nine. The blank row keeps its place, so the note
  // is still found in the fourth.
  ASSERT_EQ(read.record.rows.size(), 9u);
  EXPECT_EQ(read.record.rows[0].file, QStringLiteral("IT01234567890_00001_RC_001.xml"));
  EXPECT_TRUE(read.record.rows[2].isBlank());
  EXPECT_EQ(read.record.rows[3].note, QStringLiteral("nota"));
  EXPECT_EQ(read.record.rows[8].number, QStringLiteral("9"));
  EXPECT_FALSE(read.wrongVersion);

  lines[0] = QStringLiteral("$cFe#9");
  lines[10] = QStringLiteral("due");
  read = ParseLifeCycleRecord(lines);
  EXPECT_TRUE(read.wrongVersion);
  EXPECT_TRUE(read.numericError);
  EXPECT_EQ(read.record.phase3Channel, 0);
}

// The emission of the example invoice: the year folder is made and furnished, the XML is
// copied in and, with the duplication option, into the exchange folder; the record file is
// named after the document and holds phase 1.
TEST_F(LifeCycleRecordTest, EmissionOfTheExampleInvoice) {
  setDocument();
  ASSERT_EQ(documents::GetDocumentTypeCode(), QStringLiteral("FT"));
  QDir().mkpath(core::WorkingFolders().EInvoiceFolder.path());
  const QString xml = writeFile(QStringLiteral("FattEl/IT01234567890_00001.xml"), "<?xml version=\"1.0\"?>\n<a/>\n");
  // With the signing step on, phase 2 stays open after the emission. The checks on the file to
  // preserve, further down, depend on that.
  core::SystemData().EInvoiceSignStepEnabled = true;
  core::SystemData().DuplicateEInvoicesToExchange = true;
  RecordEInvoiceEmissionOf(documents::CurrentDocumentRef(), documents::DocHeader(), documents::AlphanumericNumbering(),
                           xml, QString(), {});
  const QString year = dataFolder() + QStringLiteral("FattEl/Anno_2021/");
  EXPECT_EQ(core::WorkingFolders().EInvoiceYearFolder, dataFolder() + QStringLiteral("FattEl/Anno_2021"));
  EXPECT_TRUE(QFile::exists(year + QStringLiteral("AT_v1.1.xsl")));
  EXPECT_TRUE(QFile::exists(year + QStringLiteral("IT01234567890_00001.xml")));
  EXPECT_TRUE(QFile::exists(dataFolder() + QStringLiteral("Scambio/IT01234567890_00001.xml")));
  const QString record = year + QStringLiteral("FT-2021-A-12-ALFA SRL-01022021-01234567890--.cdx");
  // The path is worked out again from the document and must match the name spelled out above,
  // since later calls find the record by it alone.
  ASSERT_EQ(LifeCycleRecordPathOf(documents::CurrentDocumentRef()).toStdString(), record.toStdString());
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(record, lines));
  // After the marker come phase 1's flag, the document number, its date as day/month/year and the
  // file's bare name, without the folder.
  EXPECT_EQ(lines.mid(0, 6),
            (QStringList{QStringLiteral("$cFe#1"), QStringLiteral("1"), QStringLiteral("12"),
                         QStringLiteral("01/02/2021"), QStringLiteral("IT01234567890_00001.xml"), QString()}));
  EXPECT_EQ(LifeCycle().phase1Caption,
            QStringLiteral("Fase 1 - Emissione del documento digitale (Xml) N.12 Anno 2021 di ALFA SRL"));

  RecordEInvoiceTransmissionOf(documents::CurrentDocumentRef(), documents::DocHeader());
  // The summary lists the phases done, then the emission file and the signed file. Phase 2 is
  // missing here, so it reads "1-3" and the signed file's field is empty.
  EXPECT_EQ(
      LifeCycleSummaryOf(documents::CurrentDocumentRef(), documents::DocHeader(), documents::AlphanumericNumbering()),
      QStringLiteral("1-3|IT01234567890_00001.xml||"));
  // With true as last argument only a signed file will do, and none is recorded yet. The same call
  // with false accepts the emission's XML.
  FileToPreserve f = FileToPreserveOf(documents::CurrentDocumentRef(), documents::DocHeader(),
                                      documents::AlphanumericNumbering(), true);
  EXPECT_FALSE(f.found);
  f = FileToPreserveOf(documents::CurrentDocumentRef(), documents::DocHeader(), documents::AlphanumericNumbering(),
                       false);
  EXPECT_TRUE(f.found);
  EXPECT_TRUE(f.filePath.endsWith(QStringLiteral("Anno_2021/IT01234567890_00001.xml")));

  // Without the signing step a prepared record takes phase 1's file as its signed file.
  core::SystemData().EInvoiceSignStepEnabled = false;
  PrepareLifeCycleRecordOf(documents::CurrentDocumentRef(), documents::DocHeader(), documents::AlphanumericNumbering());
  EXPECT_TRUE(LifeCycle().record.phase2Done);
  EXPECT_EQ(LifeCycle().record.phase2File, QStringLiteral("IT01234567890_00001.xml"));
  // The date is phase 1's as well, unlike a signature chosen by the user, which is not given the
  // document's date.
  EXPECT_EQ(LifeCycle().record.phase2Date, QStringLiteral("01/02/2021"));

  // The header holds the file name without ".xml". Deleting removes the record, the copy in the
  // year folder and the XML in the e-invoice folder.
  documents::DocHeader().nf_Xml = QStringLiteral("IT01234567890_00001");
  DeleteEInvoiceFilesOf(documents::CurrentDocumentRef(), documents::DocHeader(), documents::AlphanumericNumbering());
  EXPECT_FALSE(QFile::exists(record));
  EXPECT_FALSE(QFile::exists(year + QStringLiteral("IT01234567890_00001.xml")));
  EXPECT_FALSE(QFile::exists(xml));
}

// A cancelled document's PDF copies go: under the padded name the copies keep in the exchange
// and PDF folders, and under the readable one "-> PDF" proposes and a mail attaches; another
// document's stay.
TEST_F(LifeCycleRecordTest, ACancelledDocumentsPdfCopiesGoUnderEitherName) {
  setDocument();
  documents::DocHeader().NomeDoc = QStringLiteral("Fattura");
  core::WorkingFolders().PdfFolder = core::MakeDataRelativeFolder(dataFolder() + QStringLiteral("DocPdf/"));
  // The two names differ only in the spaces before the number: four in the padded one, one in the
  // readable one.
  const QStringList names = {QStringLiteral("Fattura 2021    12 ALFA SRL - 01 02 2021.pdf"),
                             QStringLiteral("Fattura 2021 12 ALFA SRL - 01 02 2021.pdf")};
  // Number 120 begins with 12, so a search on the start of the number alone would wrongly take
  // this file too.
  const QString other = QStringLiteral("Fattura 2021 120 ALFA SRL - 01 02 2021.pdf");
  QStringList files;
  for (const QString& folder : {QStringLiteral("Scambio/"), QStringLiteral("DocPdf/")}) {
    for (const QString& name : names) files << writeFile(folder + name, "%PDF");
    writeFile(folder + other, "%PDF");
  }
  DeleteDocumentPdfCopiesOf(documents::CurrentDocumentValue(), documents::DocumentParameters{});
  for (const QString& file : files) EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
  for (const QString& folder : {QStringLiteral("Scambio/"), QStringLiteral("DocPdf/")})
    EXPECT_TRUE(QFile::exists(pathOf(folder + other))) << folder.toStdString();
}

// The signed file chosen by the user is copied into the year folder and only its name kept;
// the time validation is recorded on the same record; without a choice nothing is written.
TEST_F(LifeCycleRecordTest, SignatureAndTimeValidation) {
  setDocument();
  const QString signedFile = writeFile(QStringLiteral("firmati/IT01234567890_00001.xml.p7m"), "firmato");
  QString recordPath;
  // No emission is recorded, so the returned path is empty, but recordPath is filled in all the
  // same and the calls below need it.
  EXPECT_TRUE(EmissionFilePathOf(documents::CurrentDocumentRef(), documents::DocHeader(), recordPath).isEmpty());
  // The answer to the file dialog must be queued before the call that opens it.
  port.chooseNextFile(signedFile);
  EXPECT_TRUE(RecordEInvoiceSignatureOf(recordPath, documents::DocHeader()));
  const QString year = core::WorkingFolders().EInvoiceYearFolder.path();
  EXPECT_TRUE(QFile::exists(year + QStringLiteral("IT01234567890_00001.xml.p7m")));
  RecordTimeValidation(recordPath, QStringLiteral("marca.tsr"));
  // Loading from disk makes the checks below look at what was saved, not at what the recording
  // calls left in memory.
  LoadLifeCycleRecord(recordPath);
  const LifeCycleRecord& r = LifeCycle().record;
  EXPECT_TRUE(r.phase2Done);
  EXPECT_EQ(r.phase2File, QStringLiteral("IT01234567890_00001.xml.p7m"));
  EXPECT_EQ(r.phase2Date, QStringLiteral("12/12/2026"));
  EXPECT_TRUE(r.phase5Done);
  EXPECT_EQ(r.phase5File, QStringLiteral("marca.tsr"));
  // The signed file is found although phase 1 was never recorded, and the time validation is
  // reported along with it.
  const FileToPreserve f = FileToPreserveOf(documents::CurrentDocumentRef(), documents::DocHeader(),
                                            documents::AlphanumericNumbering(), true);
  EXPECT_TRUE(f.found);
  EXPECT_TRUE(f.phase5Done);
  EXPECT_EQ(f.filePath, year + QStringLiteral("IT01234567890_00001.xml.p7m"));

  // The dialog closed without a file: the record on disk stays as it was.
  const QByteArray before = readFile(recordPath.mid(dataFolder().size()));
  port.chooseNextFile(QString());
  EXPECT_FALSE(RecordEInvoiceSignatureOf(recordPath, documents::DocHeader()));
  EXPECT_EQ(readFile(recordPath.mid(dataFolder().size())), before);
}

// One call records both phases: the XML already in the e-invoice folder as the emission, and the
// .p7m it came from as the signed file. Both end up as existing files, and phase 2 takes the
// document's date.
TEST_F(LifeCycleRecordTest, ImportedSalesInvoice) {
  setDocument();
  const QString copy = writeFile(QStringLiteral("FattEl/IT01234567890_00002.xml"), "<a/>");
  const QString source = writeFile(QStringLiteral("import/IT01234567890_00002.xml.p7m"), "firmato");
  RecordImportedSalesEInvoiceOf(documents::CurrentDocumentRef(), documents::DocHeader(),
                                documents::AlphanumericNumbering(), copy, source);
  QString emission, signedPath;
  EmissionAndSignedFilePathsOf(documents::CurrentDocumentRef(), documents::DocHeader(), emission, signedPath);
  EXPECT_TRUE(QFile::exists(emission));
  EXPECT_TRUE(QFile::exists(signedPath));
  EXPECT_EQ(LifeCycle().record.phase2Date, QStringLiteral("01/02/2021"));
  EXPECT_EQ(
      LifeCycleSummaryOf(documents::CurrentDocumentRef(), documents::DocHeader(), documents::AlphanumericNumbering()),
      QStringLiteral("1-2|IT01234567890_00002.xml|IT01234567890_00002.xml.p7m|"));
}

// A record of another version or with a bad number is read all the same, after one message
// each; a year folder that cannot be made is reported and shown as an error.
TEST_F(LifeCycleRecordTest, DamagedRecordAndMissingFolder) {
  QStringList lines = LifeCycleRecordLines(LifeCycleRecord{});
  lines[0] = QStringLiteral("$cFe#2");
  lines[4] = QStringLiteral("fattura.xml");
  lines[10] = QStringLiteral("due");
  const QString path = pathOf(QStringLiteral("r.cdx"));
  ASSERT_TRUE(core::WriteTextLines(path, lines));
  LoadLifeCycleRecord(path);
  EXPECT_EQ(LifeCycle().record.phase1File, QStringLiteral("fattura.xml"));
  QStringList texts = port.messageTexts();
  ASSERT_EQ(texts.size(), 2) << texts.join(u'\n').toStdString();
  EXPECT_TRUE(texts[0].contains(QStringLiteral("Versione File Archiviazione Fattura Elettronica Emessa errato")));
  EXPECT_TRUE(texts[1].contains(QStringLiteral("Dati numerici errati -> ") + path + QStringLiteral(" [due]")));

  // A plain file stands where the e-invoice folder should be, so no year folder can be made under
  // it.
  writeFile(QStringLiteral("file"), "non una cartella");
  core::WorkingFolders().EInvoiceFolder = core::MakeDataRelativeFolder(pathOf(QStringLiteral("file")));
  documents::Doc().CurrentDocYear = 2021;
  EnsureEInvoiceYearFolderOf(documents::Doc().CurrentDocYear);
  texts = port.messageTexts();
  // The messages add up over the test: two from the record, and the folder's is the third.
  ASSERT_EQ(texts.size(), 3);
  EXPECT_TRUE(texts[2].contains(QStringLiteral("Nella creazione della cartella ")));
  EXPECT_TRUE(LifeCycle().folderFieldText.startsWith(QStringLiteral("> > > Errore < < < ")));
}

// The folder "manca" is never made, so saving into it fails, as it does with an empty path.
// Loading the missing file still counts as loaded and gives a fresh record with five spare rows;
// phase 1 is set beforehand so that its clearing shows.
TEST_F(LifeCycleRecordTest, UnwritableRecordIsNotSaved) {
  LifeCycle().record.phase1Done = true;
  EXPECT_FALSE(SaveLifeCycleRecord(dataFolder() + QStringLiteral("manca/record.cdx")));
  EXPECT_FALSE(SaveLifeCycleRecord(QString()));
  LoadLifeCycleRecord(dataFolder() + QStringLiteral("manca/record.cdx"));
  EXPECT_TRUE(LifeCycle().loaded);
  EXPECT_FALSE(LifeCycle().record.phase1Done);
  EXPECT_EQ(LifeCycle().record.rows.size(), 5u);
}

}  // namespace
