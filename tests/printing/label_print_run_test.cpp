// The label print run: copies, places on the sheets, placeholders, text fitting, image boxes,
// the label barcodes, and a failed job.
#include "printing/label_print_run.h"

#include <QFile>
#include <QFontMetrics>

#include "core/number_format.h"
#include "core/system_data.h"
#include "documents/document_parameters.h"
#include "documents/document_records.h"
#include "documents/document_state.h"
#include "documents/document_value.h"
#include "documents/line_pricing.h"
#include "printing/document_barcodes.h"
#include "printing/label_barcodes.h"
#include "printing/page_preview.h"
#include "storage/archive_fixture.h"
#include "storage/archive_names.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "support/pdf_text.h"
#include "support/print_fixture.h"
#include "support/required_tools.h"

using namespace printing;

namespace {

// Runs labels through RenderLabels on a PDF or a picture and reads the outcome from the shared run
// state, LabelRun(), and from the finished file. The sheet printed is the shared LabelSheet(),
// which a test alters before the run, while the options and subjects are passed in. A device must
// be begun before the rendering and ended before its file is read. Tests that call a single
// drawing or text function skip RenderLabels, so they reset the run state and fill in the parts
// that function needs themselves.
class LabelPrintRunTest : public storage_testing::ArchiveTest {
 protected:
  // The label sheet is shared by the whole process, so the defaults are put back before each test.
  // The counts below rest on them: 3 columns by 8 rows, 24 labels a sheet.
  void SetUp() override {
    ArchiveTest::SetUp();
    ResetLabelParameters();
  }
  // count subjects of no record, one copy each unless the mode says otherwise.
  static QList<LabelSubject> blanks(int count) { return QList<LabelSubject>(count); }
  // The places of a run on an A4 PDF.
  QList<LabelPlace> placesOf(const LabelRunOptions& options, int count, bool preview = false) {
    // Declared before the device so that it is destroyed after it, since the image device paints
    // on this picture.
    QImage picture(800, 1100, QImage::Format_RGB32);
    std::unique_ptr<PrintDevice> device =
        preview ? MakeImageDevice(picture) : MakePdfDevice(pathOf(QStringLiteral("etichette.pdf")));
    // EXPECT, because the function returns a value and an ASSERT would not compile here.
    EXPECT_TRUE(device->begin(false));
    EXPECT_TRUE(RenderLabels(LabelSheet(), options, blanks(count), *device, preview));
    EXPECT_TRUE(device->end());
    // Returned as a copy, so the list a test keeps does not change when the next run fills the
    // shared state again.
    return LabelRun().placed;
  }
  // Both tools are needed: pdftoppm turns the PDF's pages into pictures and zbarimg reads the
  // barcodes in them.
  bool zbar() const {
    return print_fixture::ToolAvailable(QStringLiteral("zbarimg")) &&
           print_fixture::ToolAvailable(QStringLiteral("pdftoppm"));
  }
};

TEST_F(LabelPrintRunTest, ASkipFillsTheFirstSheetFromTheNextPosition) {
  LabelRunOptions options;
  options.skip = 5;
  const QList<LabelPlace> placed = placesOf(options, 30);
  ASSERT_EQ(placed.size(), 30);
  EXPECT_EQ(placed.first().position, 6);
  // Five places are skipped, so the first sheet takes 24 - 5 = 19 labels, from place 6 to 24. The
  // other 30 - 19 = 11 fill places 1 to 11 of the second sheet.
  EXPECT_EQ(std::count_if(placed.begin(), placed.end(), [](const LabelPlace& p) { return p.page == 1; }), 19);
  EXPECT_EQ(placed[18].position, 24);
  EXPECT_EQ(placed[19].page, 2);
  EXPECT_EQ(placed[19].position, 1);
  EXPECT_EQ(placed.last().position, 11);
  EXPECT_EQ(print_fixture::PdfPageCount(pathOf(QStringLiteral("etichette.pdf"))), 2);

  // The skip is not carried over as a remainder: 30 on a sheet of 24 starts at place 1 of page 2,
  // not at place 7. The preview draws the first sheet only, so it has nothing to show.
  options.skip = 30;
  const QList<LabelPlace> beyond = placesOf(options, 1);
  ASSERT_EQ(beyond.size(), 1);
  EXPECT_EQ(beyond.first().page, 2) << "a skip of a whole sheet or more starts on the next page";
  EXPECT_EQ(beyond.first().position, 1);
  EXPECT_TRUE(placesOf(options, 1, true).isEmpty()) << "the preview shows no label";
}

TEST_F(LabelPrintRunTest, ThePreviewDrawsTheFirstSheetOnlyAndNoFormFeedDrawsOverTheSamePage) {
  LabelRunOptions options;
  EXPECT_EQ(placesOf(options, 30, true).size(), 24);
  EXPECT_EQ(LabelRun().labelsDrawn, 24);
  // Without form feed the 25th label goes back to place 1 of the same page, over the first label.
  // All 30 are drawn, but the PDF has one page.
  LabelSheet().NoFormFeed = true;
  const QList<LabelPlace> placed = placesOf(options, 30);
  ASSERT_EQ(placed.size(), 30);
  EXPECT_EQ(placed[24].page, 1);
  EXPECT_EQ(placed[24].position, 1);
  EXPECT_EQ(print_fixture::PdfPageCount(pathOf(QStringLiteral("etichette.pdf"))), 1);
}

TEST_F(LabelPrintRunTest, CopiesFollowTheModeRoundedHalfToEvenThenTheDivisor) {
  LabelSheetModel m;
  LabelRunOptions options;
  documents::Rec_DettFatt2v line;
  // The subject points to the line, so the values the loop writes into the line reach it without
  // building it again.
  const LabelSubject subject{nullptr, &line};
  struct Case {
    int mode;
    double quantity, packages;
    int divisor, copies;
  };
  // Mode 2 takes the quantity: 2.5 gives 2 and 3.5 gives 4, both halves going to the even number.
  // With a divisor the result is rounded up: 25 / 12 = 2.08 gives 3. Mode 3 takes the packages, so
  // 1.5 gives 2 and the quantity 9 is ignored. Mode 0 gives one copy whatever the line holds.
  for (const Case& c : {Case{2, 2.5, 0, 0, 2}, Case{2, 3.5, 0, 0, 4}, Case{2, 25, 0, 12, 3}, Case{3, 9, 1.5, 0, 2},
                        Case{0, 9, 9, 0, 1}, Case{5, 7, 0, 1, 7}}) {
    m.CopiesMode = c.mode;
    line.QTA1 = c.quantity;
    line.Ncolli = c.packages;
    options.divideCopies = c.divisor > 0;
    options.divisor = c.divisor;
    EXPECT_EQ(LabelCopies(m, options, subject), c.copies) << c.mode << " " << c.quantity;
  }
}

TEST_F(LabelPrintRunTest, TheCopiesGridGivesCopiesAndNotesOfEachLine) {
  LabelSheet().ConstantTexts[1] = QStringLiteral("NOTE-2");
  LabelRunOptions options;
  options.docMode = true;
  options.editCopiesGrid = true;
  LabelCopiesRow row;
  row.copies = QStringLiteral("2");
  row.notes[2] = QStringLiteral("Lotto 7");
  // Two grid rows for three lines: the first asks for 2 copies, the second has an empty cell and
  // the third line has no row at all.
  options.copiesRows = {row, LabelCopiesRow{}};
  // The subjects hold pointers into this array, so it must outlive the rendering.
  documents::Rec_DettFatt2v lines[3];
  const QList<LabelSubject> subjects = {{nullptr, &lines[0]}, {nullptr, &lines[1]}, {nullptr, &lines[2]}};
  QImage picture(800, 1100, QImage::Format_RGB32);
  std::unique_ptr<PrintDevice> device = MakeImageDevice(picture);
  ASSERT_TRUE(device->begin(false));
  RenderLabels(LabelSheet(), options, subjects, *device, true);
  device->end();
  // 2 + 0 + 0 labels.
  EXPECT_EQ(LabelRun().labelsDrawn, 2) << "an empty N. cell and a line beyond the grid give no label";
  // The first line's "Lotto 7" must not stay behind for a line that has no notes of its own.
  EXPECT_EQ(LabelRun().notes[2], QString()) << "the notes emptied for the line beyond the grid";
}

// The labels of an invoice's lines print its number as the invoices number it (by their text,
// "7/FE"), whatever numbering the kind the editor is on has.
TEST_F(LabelPrintRunTest, ADocumentsNumberIsPrintedAsItsOwnKindNumbersIt) {
  // The invoices' own parameters are changed and saved to their file, because the run has to find
  // them by the document's kind and not through the session's parameters.
  documents::DocumentParameters invoices =
      documents::ReadDocumentParametersOf(1, 0, documents::NewLayouts::WriteToFile);
  invoices.DocAlphanumericNumber = true;
  ASSERT_TRUE(documents::SaveDocumentParametersOf(invoices, invoices.DocParamFileName));
  documents::DocParams().DocAlphanumericNumber = false;  // the editor's kind numbers by the number
  documents::Document invoice;
  // The first value is the kind, 1, the same whose parameters were saved above.
  invoice.ref = {1, 2026, 0, 7};
  invoice.head().NUM_FATT = 7;
  invoice.head().ALFN_FATT2 = QStringLiteral("7/FE");
  LabelRunOptions options;
  options.docMode = true;
  options.document = &invoice;
  QImage picture(800, 1100, QImage::Format_RGB32);
  std::unique_ptr<PrintDevice> device = MakeImageDevice(picture);
  ASSERT_TRUE(device->begin(false));
  RenderLabels(LabelSheet(), options, blanks(1), *device, true);
  device->end();
  // Read after the run, from the document the rendering left in the run state. With the session's
  // setting the number would be a plain 7.
  EXPECT_EQ(GetHeaderDatum(2), QStringLiteral("Numero documento 7/FE"));
}

TEST_F(LabelPrintRunTest, PlaceholdersTakeTheRecordsFieldsInCapitalTagsOnly) {
  // The number in a [CE..] tag counts these fields from 1: [CE1] is "Ragione Sociale" and [CE3] is
  // "Codice".
  const testing_support::LayoutField fields[] = {{"Ragione Sociale", 20}, {"Città", 10}, {"Codice", 8}};
  testing_support::WriteLayoutArchive(QStringLiteral("CLIENTI"), fields,
                                      {{"Rossi Srl", "Milano", " A12 "}, {"Bianchi", "Roma", ""}}, 2,
                                      storage::AClienti7);
  storage::PArchivio clients = storage::ClientsArchive();
  ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
  LabelRunState& run = LabelRun();
  // run is a reference, so this assignment clears the shared state itself. The archive and the
  // record's text are then set by hand, since no rendering does it here.
  run = LabelRunState{};
  run.archive = clients;
  storage::GetElementText(clients->PE, run.recordText);
  // The code is stored as " A12 " and is printed without its blanks.
  EXPECT_EQ(ExpandLabelPlaceholders(QStringLiteral("Codice [CE3]")), QStringLiteral("Codice A12"));
  // A tag in small letters is not a placeholder and stays in the text as written.
  EXPECT_EQ(ExpandLabelPlaceholders(QStringLiteral("Codice [ce3]")), QStringLiteral("Codice [ce3]"));
  EXPECT_EQ(ExpandLabelPlaceholders(QStringLiteral("[CE1] - [CE2]")), QStringLiteral("Rossi Srl - Milano"));
  EXPECT_EQ(ExpandLabelPlaceholders(QStringLiteral("] [CE1]")), QStringLiteral("] [CE1]"))
      << "a ] before the first placeholder stops the tag";
  // The value is trimmed and joined to prefix and suffix with single blanks. An empty value gives
  // an empty text, so that a prefix is not printed alone.
  EXPECT_EQ(ComposeItemText(QStringLiteral(" 12 "), QStringLiteral("N."), QStringLiteral("pz")),
            QStringLiteral("N. 12 pz"));
  EXPECT_EQ(ComposeItemText(QString(), QStringLiteral("N."), QStringLiteral("pz")), QString());
  // The second record has an empty code: the tag disappears, and so does the blank before it.
  storage::GetElementText(clients->PE->Psucc, run.recordText);
  EXPECT_EQ(ExpandLabelPlaceholders(QStringLiteral("Codice [CE3]")), QStringLiteral("Codice"));
}

TEST_F(LabelPrintRunTest, ATooWideTextShrinksToHalfItsSizeThenIsClipped) {
  QImage picture(2000, 400, QImage::Format_RGB32);
  // 3780 dots a metre are 3.78 a millimetre, the scale set on the run below. The two must agree,
  // since the font is measured on the picture and the room is given in millimetres.
  picture.setDotsPerMeterX(3780);
  picture.setDotsPerMeterY(3780);
  std::unique_ptr<PrintDevice> device = MakeImageDevice(picture);
  ASSERT_TRUE(device->begin(false));
  LabelRunState& run = LabelRun();
  run = LabelRunState{};
  // The function draws with the run's painter, which no rendering has set here.
  run.painter = &device->painter();
  run.scaleX = run.scaleY = 3.78;  // 96 dots an inch
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSize(10);
  const QFontMetrics metrics(font, &picture);
  // Filled with letters until it is at least 50 mm wide at 10 points, so that at half the size it
  // still takes about 25 mm.
  QString text;
  while (metrics.horizontalAdvance(text) < 50 * 3.78) text += QLatin1Char('M');
  LabelRunOptions options;
  DrawLabelText(LabelSheet(), options, text, 0, QStringLiteral("Liberation Sans"), 5, 20, 20, 0, 10, 0);
  // The size stops at half of 10, however wide the text still is.
  EXPECT_EQ(run.lastTextSize, 5);
  // With truncate on, the text keeps its 10 points and is only cut.
  options.truncate = true;
  DrawLabelText(LabelSheet(), options, text, 0, QStringLiteral("Liberation Sans"), 5, 20, 20, 0, 10, 0);
  EXPECT_EQ(run.lastTextSize, 10);
  device->end();
  // Half of 3 would be 1.5, but the limit does not go below 5 points, even for a font that is
  // already smaller.
  EXPECT_EQ(LabelShrinkLimit(3), 5);
  EXPECT_EQ(LabelShrinkLimit(13), 6) << "6.5 rounds to the even 6";
}

TEST_F(LabelPrintRunTest, AnImageWithoutHeightTakesItFromItsProportions) {
  LabelImageSlot slot{5, 45, 7, 0, QStringLiteral("logo.png"), true};
  // The box is 45 - 5 = 40 wide and the picture twice as wide as high, so the height is 20 and the
  // bottom edge 7 + 20 = 27. A bottom edge that is set, 30 below, is kept although the proportions
  // would give 27.
  const LabelImageBox box = ImageBoxFor(slot, QSize(200, 100));
  EXPECT_EQ(box.toY, 27);
  slot.ToY = 30;
  EXPECT_EQ(ImageBoxFor(slot, QSize(200, 100)).toY, 30);
}

TEST_F(LabelPrintRunTest, EanSymbolsOfTheLabelFollowTheLengthOfTheDigits) {
  const EanSymbol ean13 = LabelEanSymbol(QStringLiteral("8001234567895"));
  // An EAN-13 has 3 + 6 * 7 + 5 + 6 * 7 + 3 = 95 modules: the guards at the ends and in the
  // middle, and seven modules a digit.
  ASSERT_EQ(ean13.modules.size(), 95);
  // Set A has an odd number of bar modules, set B an even one: A, B, A, B, B, A for a leading 8.
  QString sets;
  // The 3 skips the first guard, and each digit of the left half then takes seven modules. The
  // leading 8 has no bars of its own: it is carried by the order of the sets.
  for (int i = 0; i < 6; ++i) sets += ean13.modules.mid(3 + 7 * i, 7).count(QLatin1Char('1')) % 2 ? 'A' : 'B';
  EXPECT_EQ(sets, QStringLiteral("ABABBA"));
  // An EAN-8 has four digits a side: 3 + 28 + 5 + 28 + 3 = 67 modules.
  EXPECT_EQ(LabelEanSymbol(QStringLiteral("12345670")).modules.size(), 67);
  // Twelve digits get a leading 0 and become an EAN-13.
  EXPECT_EQ(LabelEanSymbol(QStringLiteral("400638133393")).digits, QStringLiteral("0400638133393"));
  EXPECT_EQ(LabelEanSymbol(QStringLiteral("8001234567")).digits, QStringLiteral("8001234567   "))
      << "missing positions print blank";
  // Of fifteen digits the first thirteen are used.
  EXPECT_EQ(LabelEanSymbol(QStringLiteral("800123456789512")).digits, QStringLiteral("8001234567895"));
  // No symbol for six digits, for an empty text, or for eight characters of which one is a letter
  // or a blank.
  for (const char* text : {"123456", "1234567A", "", "12 45678"})
    EXPECT_TRUE(LabelEanSymbol(QString::fromLatin1(text)).modules.isEmpty()) << text;
  // 104 starts code set B, 102 is its FNC1 character and 106 the stop. Each letter is its ASCII
  // code less 32, so A is 65 - 32 = 33. The check symbol weighs the symbols by position: 104 + 102
  // + 2 * 33 + 3 * 34 + 4 * 17 + 5 * 18 = 532, and 532 mod 103 = 17.
  EXPECT_EQ(Code128Symbols(QStringLiteral("AB12")), (QList<int>{104, 102, 33, 34, 17, 18, 17, 106}));
  // Index 2 is the first character after the start and FNC1; "?" is 63 - 32 = 31.
  EXPECT_EQ(Code128Symbols(QStringLiteral("\u00e8")).at(2), 31) << "\"?\" in place of the letter";
  LabelSheetModel m;
  m.BarcodeMaxLength = 2;
  LabelRun() = LabelRunState{};
  EXPECT_EQ(LabelItemBarcodeText(m, QStringLiteral("AB12")), QStringLiteral("AB"));
}

TEST_F(LabelPrintRunTest, PrintedLabelBarcodesDecode) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(zbar(), "zbarimg or pdftoppm is not installed");
  LabelSheetModel& m = LabelSheet();
  m.PrintFactor = 8;
  // One label on the sheet, so the page carries a single symbol and the decoder must return
  // exactly one line.
  m.Columns = m.Rows = 1;
  m.LeftSpace = m.TopSpace = 5;
  m.BarcodeOn = true;
  m.BarcodeFromValue = true;
  // The last digit is the right check digit: 20 + 3 * 23 = 89, and 1 more makes 90. A decoder
  // would refuse the symbol with a wrong one.
  m.BarcodeValue = QStringLiteral("4006381333931");
  m.BarcodeLeft = 10;
  m.BarcodeTop = 5;
  m.BarcodeHeight = 20;
  m.ModuleWidth = 0.5;
  LabelRunOptions options;
  const QString pdf = pathOf(QStringLiteral("ean.pdf"));
  std::unique_ptr<PrintDevice> device = MakePdfDevice(pdf);
  ASSERT_TRUE(device->begin(false));
  RenderLabels(m, options, blanks(1), *device, false);
  // The PDF is complete only after end(), so the decoding comes after it.
  ASSERT_TRUE(device->end());
  EXPECT_EQ(print_fixture::DecodeBarcodes(pdf, dataFolder()), QStringList{QStringLiteral("EAN-13:4006381333931")});

  // The sheet's own barcode is switched off: the only symbol on the second page is the one of
  // constant text 1, drawn in Code 128.
  m.BarcodeOn = false;
  m.ConstantTexts[1] = QStringLiteral("AB12");
  m.ConstantItems[1].hCodBar = 15;
  m.ConstantItems[1].xCodBar = 10;
  m.ConstantItems[1].yCodBar = 30;
  m.ConstantItems[1].Lung1 = 40;
  m.ConstantItems[1].y1 = 10;
  m.ConstantItems[1].Size1 = 12;
  m.ConstantItems[1].Cart1 = QStringLiteral("Arial");
  std::unique_ptr<PrintDevice> second = MakePdfDevice(pdf);
  ASSERT_TRUE(second->begin(false));
  RenderLabels(m, options, blanks(1), *second, false);
  ASSERT_TRUE(second->end());
  const QStringList decoded = print_fixture::DecodeBarcodes(pdf, dataFolder());
  ASSERT_EQ(decoded.size(), 1);
  // Only the two ends are compared, because the symbol carries an FNC1 before the text and a
  // decoder may report it in its own way.
  EXPECT_TRUE(decoded[0].startsWith(QStringLiteral("CODE-128:"))) << decoded[0].toStdString();
  EXPECT_TRUE(decoded[0].endsWith(QStringLiteral("AB12"))) << decoded[0].toStdString();
  // A further check where pdftotext is present: the text must also be on the page as readable
  // characters, not only as bars.
  if (testing_support::PdfToTextAvailable()) {
    EXPECT_TRUE(testing_support::PdfPageTexts(pdf).join(QString()).contains(QStringLiteral("AB12")));
  }
}

// A module too thin for the smallest digit font: each digit is cut at the edges of its place, so
// nothing is inked left of the first digit's place (the label holds nothing else).
TEST_F(LabelPrintRunTest, DigitsTooWideForTheirPlaceAreCutAtItsEdges) {
  LabelSheetModel& m = LabelSheet();
  m.Columns = m.Rows = 1;
  m.BarcodeOn = true;
  m.BarcodeFromValue = true;
  // Leaves a blank strip left of the symbol, where ink from a digit that is not cut would show.
  m.BarcodeLeft = 20;
  m.BarcodeTop = 5;
  m.BarcodeHeight = 20;
  struct Case {
    const char* value;
    double module;
  };
  for (const Case& c : {Case{"4006381333931", 0.3}, Case{"12345670", 0.3}, Case{"4006381333931", 0.15}}) {
    m.BarcodeValue = QString::fromLatin1(c.value);
    m.ModuleWidth = c.module;
    // 4 dots a millimetre for the sheet, the fonts measured at 1200 dots an inch: even 2 points are too wide.
    QImage picture(800, 1100, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the count below would take dark ones for ink.
    picture.fill(Qt::white);
    // 47244 dots a metre are 1200 an inch. Only the font sizes follow this figure, so the digits
    // come out far larger than the bars.
    picture.setDotsPerMeterX(47244);
    picture.setDotsPerMeterY(47244);
    std::unique_ptr<PrintDevice> device = MakeImageDevice(picture);
    ASSERT_TRUE(device->begin(false));
    ASSERT_TRUE(RenderLabels(m, LabelRunOptions{}, blanks(1), *device, false));
    // The first digit's place: seven modules left of the bars for an EAN-13; an EAN-8 starts with its bars.
    const int firstPlace =
        LabelToDeviceX(m.BarcodeLeft - (QString::fromLatin1(c.value).size() > 8 ? 7 : 0) * m.ModuleWidth);
    ASSERT_TRUE(device->end());
    // The strip to be searched must have some width, or finding no ink in it would prove nothing.
    ASSERT_GT(firstPlace, 10);
    // The pixels are counted on both sides of the first place, with one dot of tolerance at its
    // edge. The bars' count must be above 0, since an empty picture would also leave the strip
    // blank.
    int inked = 0, inkedBars = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (qGray(picture.pixel(x, y)) < 128) (x < firstPlace - 1 ? inked : inkedBars)++;
    EXPECT_GT(inkedBars, 0) << c.value;
    EXPECT_EQ(inked, 0) << c.value << " module " << c.module;
  }
}

// A printer whose second page cannot start.
class FailingSecondPage final : public PrintDevice {
 public:
  // Wraps a real PDF device, so the first page is truly drawn and a file exists for the abort to
  // remove.
  explicit FailingSecondPage(const QString& file) : pdf_(MakePdfDevice(file)) {}
  bool begin(bool landscape) override { return pdf_->begin(landscape); }
  // The only call that does not go to the wrapped device: the failure comes when the second sheet
  // is asked for.
  bool newPage(bool) override { return false; }
  bool end() override {
    ended = true;
    return pdf_->end();
  }
  void abort() override {
    aborted = true;
    pdf_->abort();
  }
  QPainter& painter() override { return pdf_->painter(); }
  QSizeF pageSize() const override { return pdf_->pageSize(); }
  // Static, because the print run owns the device and the test has no pointer to it when the run
  // is over. The test must therefore clear both before each run.
  static inline bool ended = false, aborted = false;

 private:
  std::unique_ptr<PrintDevice> pdf_;
};

TEST_F(LabelPrintRunTest, AFailureWhileRenderingAbortsTheJob) {
  const testing_support::LayoutField fields[] = {{"Ragione Sociale", 20}};
  QList<QStringList> rows;
  // Thirty clients for a sheet of 24: the 25th label is the one that needs the second page.
  for (int i = 1; i <= 30; ++i) rows.append({QStringLiteral("Cliente %1").arg(i)});
  testing_support::WriteLayoutArchive(QStringLiteral("CLIENTI"), fields, rows, 2, storage::AClienti7);
  storage::PArchivio clients = storage::ClientsArchive();
  ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
  storage::SetAllSelected(clients->PE, true);
  clients->PElemtr = clients->PE;
  const QString pdf = pathOf(QStringLiteral("lavoro.pdf"));
  // The path is captured by value, and the printer number the factory is given is not used.
  InstallPrinterDeviceFactory([pdf](int) { return std::make_unique<FailingSecondPage>(pdf); });
  LabelRunOptions options;
  options.archive = clients;
  FailingSecondPage::ended = FailingSecondPage::aborted = false;
  EXPECT_FALSE(RunLabelPrint(LabelOutput::Printer, options));
  // The factory is taken away at once, before a check that could end the test, or later tests
  // would print on the failing device.
  InstallPrinterDeviceFactory({});
  // A failed job is aborted and not ended, and the file it had begun is gone.
  EXPECT_TRUE(FailingSecondPage::aborted);
  EXPECT_FALSE(FailingSecondPage::ended);
  EXPECT_FALSE(QFile::exists(pdf));
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Durante la stampa")));
  // The labels of the first sheet, drawn before the page that failed.
  EXPECT_EQ(LabelRun().labelsDrawn, 24);
}

}  // namespace

namespace {

TEST_F(LabelPrintRunTest, LineDataCarryTheirNamesWhenAsked) {
  documents::Rec_DettFatt2v line;
  line.CODART = QStringLiteral("VT12");
  line.DSCR = QStringLiteral("Vite a testa piana");
  line.QTA1 = 3;
  line.PRZ = 10;
  line.SC1 = 10;
  LabelRun() = LabelRunState{};
  LabelRun().line = &line;
  EXPECT_EQ(GetLineDatum(2), QStringLiteral("Descrizione Vite a testa piana"));
  // With the names on, each datum brings its own name into the text. The name for articles is
  // asked from the storage, so the test does not depend on how the archive calls them.
  EXPECT_EQ(ExpandLabelPlaceholders(QStringLiteral("[DT1] - [DT8]")),
            QStringLiteral("Cod. ") + storage::GetArticleNameSingular() + QStringLiteral(" VT12 - Quantità 3"));
  // Now the value comes alone. GetLineDatumName still gives the name, as the check below on datum
  // 20 shows.
  LabelSheet().LineNamesOn = false;
  EXPECT_EQ(GetLineDatum(1), QStringLiteral("VT12"));
  EXPECT_EQ(GetLineDatum(5), QString());
  EXPECT_EQ(GetLineDatumName(1, 20), QStringLiteral("Aliquota IVA"));
  LabelRun().line = nullptr;
  EXPECT_EQ(ExpandLabelPlaceholders(QStringLiteral("[DT1]")), QString()) << "no line: the datum is empty";
}

// A free sample's amount on a document's labels: sold goods on a document of 2026, a gift (no
// amount) on one of 2018, by the labelled document's year whatever the session holds.
TEST_F(LabelPrintRunTest, AFreeSamplesAmountFollowsTheLabelledDocumentsYear) {
  core::SystemData().VatOnFreeGoods = true;  // the gift rule, what this test is about
  LabelSheet().LineNamesOn = false;
  for (const int sessionYear : {2018, 2026}) {
    // Both session years are tried with both document years, so a result that followed the session
    // would fail in the two mixed passes.
    documents::DocHeader().DAA = quint16(sessionYear);
    for (const int year : {2026, 2018}) {
      SCOPED_TRACE(
          QStringLiteral("a document of %1, the session on one of %2").arg(year).arg(sessionYear).toStdString());
      documents::Document document;
      document.ref = {1, year, 0, 1};
      document.head().DAA = quint16(year);
      documents::Rec_DettFatt2v line;
      // Nothing but the description tells this line from a sale: it has a quantity and a full
      // price.
      line.DSCR = QStringLiteral("Penne campione OMAGGIO");
      line.QTA1 = 4;
      line.PRZ = 10;
      LabelRun() = LabelRunState{};
      LabelRun().document = &document;
      LabelRun().line = &line;
      // Before 2019 the amount is empty. From then on it is 4 * 10 = 40, formatted with the
      // program's own format for amounts.
      EXPECT_EQ(GetLineDatum(18),
                year < 2019 ? QString() : core::FormatNumber(documents::GetAmountFormatCode(), true, 40));
      // The document and the line end with this pass, so the shared state must not keep pointing
      // to them.
      LabelRun() = LabelRunState{};
    }
  }
}
}  // namespace
