// The frame of a FatturaPA file written from the current document, saved whole in UTF-8 and
// validated against the shipped schema; the blocks are the test's own (the smallest valid
// invoice), written through the element writers.
#include "einvoice/fatturapa_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/einvoice_text.h"
#include "core/globals.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "documents/document_lines.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_file_name.h"
#include "einvoice/xml_element_writing.h"
#include "einvoice/xml_schema_validation.h"
#include "einvoice/xml_value_texts.h"
#include "einvoice_fixture.h"
#include "sample_invoice_blocks.h"
#include "support/full_disk.h"

using namespace einvoice;
using sample_invoice::SampleBlocks;

namespace {

// Blocks that write nothing: the bare frame.
FatturaPaBlockWriters EmptyBlocks() {
  // Starts from the sample's writers, so a writer not replaced below keeps the sample's version
  // instead of being left unset.
  FatturaPaBlockWriters b = SampleBlocks();
  // The assignments run from right to left, so the one lambda that does nothing ends up in all
  // five writers named here.
  b.header = b.generalData = b.paymentData = b.attachments = b.checkLinesWritten = [](XmlWriterContext&) {};
  b.documentLine = [](XmlWriterContext&, const documents::ARTC&, bool) {};
  // No element is written, yet the flag is raised, so the context reads as if the summary had been
  // written. A lambda that left it alone would make the bare frame look like an invoice whose
  // lines lack their summary.
  b.vatSummary = [](XmlWriterContext& ctx, double, double, double, double) { ctx.summaryWritten = true; };
  return b;
}

class FatturaPaWriterTest : public EInvoiceTest {
 protected:
  // The order counts: the fixture's own set-up comes first, then the sample invoice, then the
  // lines, the totals and the caption. The file name is asked for last and kept in the header of
  // the current document, which h refers to.
  void SetUp() override {
    EInvoiceTest::SetUp();
    sample_invoice::UseSampleInvoice();
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    // The description carries an ampersand, angle brackets and an accented letter, so this one
    // line puts both the escaping and the UTF-8 encoding to the test.
    addLine(QStringLiteral("VITI8"), QStringLiteral("Viti & <bulloni> per l'università, confezione da 100"), 2, 12.5,
            22);
    addLine(QStringLiteral("TASS"), QStringLiteral("Tasselli"), 1, 25, 22);
    // The totals are set by hand and must agree with the two lines: 2 x 12.5 + 1 x 25 = 50
    // taxable, and 22% of 50 = 11 of tax. Whoever changes a line above has to change these too.
    h.TOTALI_IMP[1] = 50;
    h.ALQ_IVA[1] = 22;
    h.TOT_IMPOSTA = 11;
    FatturaPaWriter().FormCaption = QStringLiteral("Fattura N. 1/A del 15/03/2026");
    h.nf_Xml = GetEInvoiceFileName(true);  // as "Crea XML" names the file first
  }
  static void addLine(const QString& code, const QString& description, double quantity, double price, double vat) {
    AddDocumentLine(code, description, quantity, price, vat);
  }
  // Reads the path held in the writer's state, so call it after a run has set it. A file that
  // can't be opened gives empty bytes, which then fail the comparison in the test that asked for
  // them.
  static QByteArray writtenBytes() {
    QFile f(FatturaPaWriter().FilePath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

}  // namespace

TEST_F(FatturaPaWriterTest, TheDocumentBecomesAFileValidAgainstTheShippedSchema) {
  // Asserted first because the expectations on validity below need the schema at hand; without it
  // a failure there would say nothing about the document.
  ASSERT_FALSE(ShippedSchemaFile(EInvoiceSchema::Ordinary).isEmpty());
  ASSERT_TRUE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
  // A reference to the writer's shared state and not a copy: another run would change what the
  // checks below see.
  const FatturaPaWriterState& w = FatturaPaWriter();
  // Named after the transmitter, the company typed at the first start.
  EXPECT_EQ(w.FilePath, core::WorkingFolders().EInvoiceFolder.file(
                            QStringLiteral("IT") + testing_support::Company{}.vat + QStringLiteral("_00A01.xml")));
  EXPECT_TRUE(w.FileWritten);
  EXPECT_TRUE(w.SchemaChecked);
  EXPECT_TRUE(w.SchemaValid) << w.Memo_Err.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(w.errorCount, 0);
  EXPECT_TRUE(LastFatturaPaReadyToSend());
  // The whole list is compared: the caption, three empty lines and the closing sentence. One more
  // entry of any kind, even a mere notice, makes this fail.
  EXPECT_EQ(w.Memo_Err,
            QStringList({"Fattura N. 1/A del 15/03/2026", "", "", "",
                         "Nessun errore riscontrato nella creazione del formato elettronico del documento"}));
  EXPECT_TRUE(port.messageTexts().isEmpty());

  const QByteArray bytes = writtenBytes();
  // Memo1 holds the lines without their ends. Joining puts CR LF between them, and the last line
  // needs its own added, or the file would come out two bytes longer than the text compared.
  EXPECT_EQ(bytes, FatturaPaFileBytes(w.Memo1.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
  EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<?xml-stylesheet"));
  // As many line ends as lines: the last line is closed as well, and no line hides a break inside
  // its text.
  EXPECT_EQ(bytes.count("\r\n"), w.Memo1.size());
  EXPECT_TRUE(bytes.contains(
      "        <Descrizione>Viti &amp; &lt;bulloni&gt; per l'università, confezione da 100</Descrizione>\r\n"))
      << bytes.toStdString();
  EXPECT_TRUE(bytes.contains("          <Denominazione>Ferramenta Àlfa &amp; Figli</Denominazione>"));
  // Validates the bytes read back from the disk, a check that doesn't lean on the SchemaValid flag
  // set by the run.
  EXPECT_TRUE(ValidateEInvoiceXml(bytes, EInvoiceSchema::Ordinary).valid());
  // Indentation follows the nesting: two blanks a level.
  EXPECT_TRUE(w.Memo1.contains(QStringLiteral("  <FatturaElettronicaHeader>")));
  // The list's contains() matches whole lines, so the leading blanks are part of the check: 4
  // blanks for level two, and 10 for level five in the next line.
  EXPECT_TRUE(w.Memo1.contains(QStringLiteral("    <DatiBeniServizi>")));
  EXPECT_TRUE(w.Memo1.contains(QStringLiteral("          <IdPaese>IT</IdPaese>")));
}

// A text element takes the Latin-1 characters (tabs and line ends too) and nothing beyond them.
TEST_F(FatturaPaWriterTest, TheSchemaTakesLatinCharactersOnly) {
  // The file is written once, valid. Each case then changes only the description in a copy of its
  // bytes, so a different verdict can come from that text alone.
  ASSERT_TRUE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
  const QByteArray bytes = writtenBytes();
  const QByteArray description = "Viti &amp; &lt;bulloni&gt; per l'universit\xc3\xa0, confezione da 100";
  // Replacing a text that isn't there changes nothing, and the cases expected valid would then
  // pass without having tried their characters.
  ASSERT_TRUE(bytes.contains(description));
  // The cases sit on the edges of the range: U+00FF is the last character taken and U+0100 the
  // first refused, with the Greek omega and the euro sign further out. U+007F, U+0080 and U+00A0
  // are taken too. The blank after \x80 is needed, since a hex escape runs on through every hex
  // digit and would swallow the "f" of "finale".
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"Vite \xc3\xbf \x7f\xc2\x80 finale", true},
      {"Vite\tA\r\nB", true},
      {"~ \xc2\xa0\xc3\x80", true},
      {"Vite \xce\xa9", false},
      {"Vite \xc4\x80", false},
      {"Prezzo \xe2\x82\xac", false},
  };
  for (const auto& c : cases) {
    QByteArray changed = bytes;
    changed.replace(description, c.text);
    EXPECT_EQ(ValidateEInvoiceXml(changed, EInvoiceSchema::Ordinary).valid(), c.valid) << c.text;
  }
}

TEST_F(FatturaPaWriterTest, AnInvalidFileGetsTheValidatorsMessagesAndIsNotReadyToSend) {
  // Only this block is replaced; the others stay those of the sample. TD99 has the four characters
  // of a document type but is not one of the schema's codes, so it takes the schema to refuse it.
  // The block also ends before the other elements the schema requires, which is why the number of
  // errors is checked below as at least one.
  FatturaPaWriter().Blocks.generalData = [](XmlWriterContext& ctx) {
    OpenXmlBlock(ctx, 6, QStringLiteral("<DatiGeneraliDocumento>"), QStringLiteral("2.1.1"));
    WriteMandatoryElement(ctx, 8, QStringLiteral("TipoDocumento"), QStringLiteral("TD99"), 4, 4);
    AddXmlLine(ctx, 6, QStringLiteral("</DatiGeneraliDocumento>"));
  };
  // The result tells whether the file was written, not whether it is valid: it is true here, with
  // SchemaValid false.
  ASSERT_TRUE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
  const FatturaPaWriterState& w = FatturaPaWriter();
  EXPECT_TRUE(w.FileWritten);
  EXPECT_FALSE(w.SchemaValid);
  EXPECT_FALSE(LastFatturaPaReadyToSend());
  EXPECT_GE(w.errorCount, 1);
  const QStringList schemaEntries = w.Memo_Err.filter(QStringLiteral(" -> Schema - Non conforme allo schema: riga "));
  ASSERT_FALSE(schemaEntries.isEmpty());
  EXPECT_TRUE(schemaEntries.join(QString()).contains(QStringLiteral("TD99")));
  // The first schema message has number 1, so no earlier check had counted an error.
  EXPECT_TRUE(schemaEntries.first().startsWith(QStringLiteral("1 -> Schema")));
  // One box announces the errors, however many the list holds.
  EXPECT_EQ(
      port.messageTexts(),
      QStringList{QStringLiteral("Attenzione: Vi sono degli errori nella creazione del documento in formato Xml")});
  EXPECT_TRUE(w.ShowErrorPage);
}

TEST_F(FatturaPaWriterTest, TheFrameOfEachFormatIsWellFormedUtf8) {
  struct Case {
    bool simplified;
    int level;
    bool publicAdministration;
    const char* rootStart;
    bool stylesheet;
  };
  // The rules level and the kind of client choose the version: level 2 gives FPA12 or FPR12,
  // levels 1 and 0 give 1.1 and 1.0. The simplified case asks for a public client on purpose, for
  // the check after the loop.
  const Case cases[] = {
      {false, 2, true, "<p:FatturaElettronica versione=\"FPA12\"", true},
      {false, 2, false, "<p:FatturaElettronica versione=\"FPR12\"", true},
      {false, 1, true, "<p:FatturaElettronica versione=\"1.1\"", true},
      {false, 0, false, "<p:FatturaElettronica versione=\"1.0\"", true},
      {true, 2, true,
       "<p:FatturaElettronicaSemplificata xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.0\"",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rootStart);
    core::ReferenceDateGlobals().EInvoiceRulesLevel = c.level;
    EInvoicePage().Data.RadioButton_UPA6 = c.publicAdministration;
    FatturaPaWriter().Blocks = EmptyBlocks();
    // Without its blocks the file is no complete invoice, so the loop looks at the frame and its
    // encoding and leaves schema validity aside.
    ASSERT_TRUE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), c.simplified));
    const QByteArray bytes = writtenBytes();
    EXPECT_TRUE(core::IsWellFormedXml(bytes));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    // Bytes that aren't valid UTF-8 would decode to the replacement character and come back
    // different.
    EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes);
    const QStringList& lines = FatturaPaWriter().Memo1;
    EXPECT_EQ(lines.first(), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_EQ(lines[1].startsWith(QStringLiteral("<?xml-stylesheet")), c.stylesheet);
    // Without the stylesheet line the root moves up from index 2 to index 1.
    EXPECT_TRUE(lines[c.stylesheet ? 2 : 1].startsWith(QLatin1String(c.rootStart)));
    EXPECT_EQ(lines.contains(QStringLiteral("    <DatiBeniServizi>")), !c.simplified);
  }
  // The last case set this to true, so it is the run itself that cleared it.
  EXPECT_FALSE(EInvoicePage().Data.RadioButton_UPA6);  // a simplified invoice is for a private client
}

TEST_F(FatturaPaWriterTest, AWriteFailureLeavesTheOldFileAndReportsNothingAsWritten) {
  const QString path = GetEInvoiceFilePath(false);
  ASSERT_TRUE(core::WriteFileBytes(path, "old"));
  {
    // No file may grow past 64 bytes, far less than an invoice needs. The inner block ends the
    // shortage before the checks read the old file back.
    testing_support::FullDisk full(64);
    EXPECT_FALSE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
  }
  EXPECT_FALSE(FatturaPaWriter().FileWritten);
  EXPECT_FALSE(LastFatturaPaReadyToSend());
  EXPECT_EQ(writtenBytes(), QByteArray("old"));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_EQ(port.messageTexts().first(), QStringLiteral("Errore: Impossibile scrivere il file ") + path +
                                             QStringLiteral(" (disco pieno o cartella non scrivibile)"));
  EXPECT_FALSE(FatturaPaWriter().Memo_Err.join(QString()).contains(QStringLiteral("Nessun errore")));

  // A second way to fail: the folder doesn't exist. The run must neither report success nor leave
  // a file at that path.
  core::WorkingFolders().EInvoiceFolder = core::MakeDataRelativeFolder(dataFolder() + QStringLiteral("missing/"));
  EXPECT_FALSE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
  EXPECT_FALSE(QFile::exists(GetEInvoiceFilePath(false)));
}

// The e-invoice folder kept on another disk through a link inside the data folder: the write is
// refused, the box names the folder that is the link and the setting where its real path goes,
// and the box that follows blames neither the disk nor the folder's rights.
TEST_F(FatturaPaWriterTest, AnInvoiceFolderLinkedElsewhereIsNamedWithItsSetting) {
  QTemporaryDir otherDisk;
  // cleanPath drops the closing slash: the path serves as the name of the link, and the message
  // expected below shows it without one.
  const QString folder = QDir::cleanPath(core::WorkingFolders().EInvoiceFolder.path());
  // A link can't be created over an existing name, so the real folder has to go first.
  ASSERT_TRUE(QDir(folder).removeRecursively());
  ASSERT_TRUE(QFile::link(otherDisk.path(), folder));
  const QString path = GetEInvoiceFilePath(false);
  EXPECT_FALSE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
  EXPECT_FALSE(FatturaPaWriter().FileWritten);
  // Hidden entries are listed too, so that a temporary file left behind under a dotted name would
  // show up.
  EXPECT_EQ(QDir(otherDisk.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
  // The list stands in parentheses because the preprocessor doesn't see braces as grouping, and
  // its commas would split the macro's arguments.
  EXPECT_EQ(
      port.messageTexts(),
      (QStringList{QStringLiteral("Errore: Il file ") + path + QStringLiteral(" non è stato scritto: la cartella ") +
                       folder + QStringLiteral(" è un collegamento a ") + otherDisk.path() +
                       QStringLiteral(", fuori dalle cartelle del programma. Per tenere la cartella in ") +
                       otherDisk.path() +
                       QStringLiteral(", indicare questo percorso in \"Dati di Sistema\" > \"Archivi\" > "
                                      "\"Cartelle\" > \"Cartella Fatture El.\"."),
                   QStringLiteral("Errore: Impossibile scrivere il file ") + path}));
}

TEST_F(FatturaPaWriterTest, RunChecksBeforeAndAfterTheFile) {
  struct Case {
    const char* typed;
    bool byNumber;
    const char* entry;  // empty: none
  };
  // Blanks in the typed text raise no entry, while a hyphen does. An empty text is an error unless
  // the file is named by number, as the last case shows.
  const Case cases[] = {
      {" 00 A01 ", false, ""},
      {"", false, "1 ->  - Manca il \"Progressivo File\""},
      {"AB-7", false, "1 ->  - Il \"Progressivo File\" può contenere solo lettere e numeri (AB-7)"},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EInvoicePage().Data.Ed_ProgrFile1 = QLatin1String(c.typed);
    core::SystemData().EInvoiceFileNameByNumber = c.byNumber;
    WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false);
    const QStringList entries = FatturaPaWriter().Memo_Err.filter(QStringLiteral("Progressivo File"));
    // Each expected entry has number 1, so the list and its count must start afresh at every run.
    // An empty expected text stands for no entry at all.
    EXPECT_EQ(entries, c.entry[0] != 0 ? QStringList{QString::fromUtf8(c.entry)} : QStringList());
  }
  EXPECT_EQ(EInvoicePage().Data.Ed_ProgrFile1, QString());

  // The party not found, a credit note typed as an invoice, split payment for a private client.
  EInvoicePage().Data.Ed_ProgrFile1 = QStringLiteral("00A01");
  EInvoicePage().recipientMissing = true;
  documents::DocHeader().NotaCreditoOk = true;
  documents::DocHeader().SplitPaymentOk = true;
  WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false);
  const QStringList& list = FatturaPaWriter().Memo_Err;
  SCOPED_TRACE(list.join(QLatin1Char('\n')).toStdString());
  EXPECT_TRUE(list.contains(QStringLiteral("1 ->  - Destinatario documento \"Rossi Mario & C. s.n.c.\" non trovato")));
  EXPECT_TRUE(list.contains(
      QStringLiteral("Attenzione! -> 2.2.2 - E’ stato applicato lo Split Payment su un Privato (non Ente Pubblico)")));
  // This entry has number 2 although the split payment notice is in the list as well: notices
  // begin with "Attenzione!" and are left out of the count, hence 2 errors for three findings.
  EXPECT_TRUE(
      list.contains(QStringLiteral("2 -> 2.2.2 - \"Tipo Documento\" errato non è impostato su Nota di Credito")));
  EXPECT_EQ(FatturaPaWriter().errorCount, 2);
}

TEST_F(FatturaPaWriterTest, ADescriptionFullOfMarkupCharactersStaysWellFormedAndValid) {
  // The pattern has 6 characters, so the loop stops at 1002 and the cut brings it to exactly 1000.
  // Once escaped, each pattern takes 13 characters: the text in the file is more than twice as
  // long as the one the schema measures, which is still 1000.
  QString description;
  while (description.size() < 1000) description += QStringLiteral("A&B<C ");
  description.truncate(1000);
  documents::Doc().CurrentDocLines->REC.DSCR = description;
  ASSERT_TRUE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
  const QByteArray bytes = writtenBytes();
  EXPECT_TRUE(core::IsWellFormedXml(bytes));
  // The schema accepts the file, and yet the list holds one entry on the size, which counts as an
  // error. The two results are independent and both are checked.
  EXPECT_TRUE(FatturaPaWriter().SchemaValid) << FatturaPaWriter().Memo_Err.join(QLatin1Char('\n')).toStdString();
  const QStringList entries = FatturaPaWriter().Memo_Err.filter(QStringLiteral("Dimensione max errata -> Descrizione"));
  ASSERT_EQ(entries.size(), 1);
  EXPECT_TRUE(entries.first().startsWith(QStringLiteral("1 -> 2.2.1 <DettaglioLinee> - ")));
  EXPECT_TRUE(entries.first().endsWith(QStringLiteral("[1...1000] sulla linea 1")));
  EXPECT_EQ(FatturaPaWriter().errorCount, 1);
}
