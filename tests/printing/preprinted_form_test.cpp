// Pre-printed forms: the ".mdl" file, the values of a record, the amount rows, the drawing of a
// value in its box and the print run over the selected records.
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "core/amount_in_words.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_prepare.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "preprinted_fixture.h"
#include "printing/forms/form_anteprima_st3.h"
#include "printing/forms/printer_device.h"
#include "printing/page_preview.h"
#include "printing/preprinted_print.h"
#include "printing/preprinted_values.h"
#include "support/pdf_text.h"
#include "support/required_tools.h"

using namespace printing;

namespace {

// The tests share the clients archive and replace the printer with one that writes a PDF, so that
// the printed pages can be read back as text.
class PreprintedFormTest : public preprinted_fixture::PreprintedTest {
 protected:
  // The printer's job written as "job.pdf" in the data folder.
  void InstallPdfPrinter() {
    // The path is worked out now and copied into the factory, which is called later, when this
    // function has already returned.
    const QString file = pathOf(QStringLiteral("job.pdf"));
    // Each call makes a new printer and hands its ownership to the device.
    InstallPrinterDeviceFactory([file](int) -> std::unique_ptr<PrintDevice> {
      auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(file);
      return MakeQPrinterDevice(std::move(printer));
    });
  }
  void TearDown() override {
    // The factory is global and holds a path of this test's data folder, so it must not outlast
    // the test.
    InstallPrinterDeviceFactory(nullptr);
    PreprintedTest::TearDown();
  }
  // Words and Figures use the same core routines and totals format as the program. The tests thus
  // check which amount reaches a row, whatever the number format in force.
  static QString Words(double value) { return core::AmountInWords(core::SystemData().TotalsFormat, 0, value); }
  static QString Figures(double value) {
    return core::RemoveBlanks(core::FormatNumber(core::SystemData().TotalsFormat, true, value));
  }
  // Text taken from a PDF may have line breaks and runs of blanks; reducing them to single blanks
  // lets a phrase be found in it.
  static QString Simplified(const QString& page) { return page.simplified(); }
};

TEST_F(PreprintedFormTest, ADefaultFileHas5765LinesAndReadsBackTheSameModel) {
  const QStringList lines = PreprintedFormLines(PreprintedFormModel());
  ASSERT_EQ(lines.size(), kPreprintedFormLines);
  EXPECT_EQ(lines[0], QStringLiteral("File modulo per Pelmar win"));
  EXPECT_EQ(lines[1], QStringLiteral("288"));
  // A row takes 23 lines: caption, template and seven lines for each of its three places. After
  // five opening lines, 90 rows end at index 5 + 90 x 23 = 2075, and the general settings start
  // there.
  EXPECT_EQ(lines[2075], QStringLiteral("0")) << "DecimalsStyle after the first 90 rows";
  EXPECT_EQ(lines[2079], QStringLiteral("200")) << "ImageX2";
  EXPECT_EQ(lines[5764], QStringLiteral("60")) << "LongTextWidth";
  PreprintedFormModel back;
  // The flag starts as true, so the reading has to clear it itself.
  bool numericError = true;
  ASSERT_TRUE(ReadPreprintedFormLines(lines, back, numericError));
  EXPECT_FALSE(numericError);
  EXPECT_EQ(back, PreprintedFormModel());

  PreprintedForm().Model = AmountForm();
  // Row 200 lies in the block after the general settings, so it checks that both blocks of rows
  // are read in step. Its quotes must also survive the trip through the file.
  PreprintedForm().Model.row(200).ConstantName = QStringLiteral("Riga \"200\"");
  PreprintedForm().Model.ImageOn = true;
  ASSERT_TRUE(SavePreprintedFormFile(QStringLiteral("Bollettino")));
  const QString path = pathOf(QStringLiteral("Bollettino.mdl"));
  ASSERT_TRUE(QFileInfo::exists(path));
  EXPECT_TRUE(readFile(QStringLiteral("Bollettino.mdl")).contains("\r\n"));
  LoadPreprintedFormFile(QStringLiteral("Bollettino"));
  // The expected model is built anew, because loading overwrites the shared one.
  PreprintedFormModel expected = AmountForm();
  expected.row(200).ConstantName = QStringLiteral("Riga \"200\"");
  expected.ImageOn = true;
  EXPECT_EQ(PreprintedForm().Model, expected);
}

TEST_F(PreprintedFormTest, StyleAndKindShareOneLineAndRealsUseTheDecimalComma) {
  PreprintedFormModel m;
  m.row(1).Positions[0].Styl12 = 3;
  m.row(1).Positions[0].Tipo1 = 12;
  m.row(1).Positions[0].x1 = 12.5;
  const QStringList lines = PreprintedFormLines(m);
  // Row 1 starts at line 6: caption, template, Lung1, Cart1, style + 100 x kind, size, colour, x, y.
  EXPECT_EQ(lines[9], QStringLiteral("1203"));
  EXPECT_EQ(lines[12], QStringLiteral("12,5"));
  EXPECT_EQ(lines[13], QString()) << "a real of 0 is an empty line";
  PreprintedFormModel back;
  bool numericError = false;
  ASSERT_TRUE(ReadPreprintedFormLines(lines, back, numericError));
  // Reading splits 1203 into 1203 mod 100 = 3 for the style and 1203 / 100 = 12 for the kind. An
  // empty line comes back as a real of 0.
  EXPECT_EQ(back.row(1).Positions[0].Styl12, 3);
  EXPECT_EQ(back.row(1).Positions[0].Tipo1, 12);
  EXPECT_DOUBLE_EQ(back.row(1).Positions[0].x1, 12.5);
  EXPECT_DOUBLE_EQ(back.row(1).Positions[0].y1, 0);
}

TEST_F(PreprintedFormTest, AWrongHeaderKeepsTheDefaultsAndSaysSo) {
  ASSERT_TRUE(core::WriteTextLines(pathOf(QStringLiteral("Altro.mdl")),
                                   {QStringLiteral("File etichette"), QStringLiteral("100")}));
  // A height that is not the default shows that a refused file resets the model instead of leaving
  // the old values in it.
  PreprintedForm().Model.PageHeight = 5;
  LoadPreprintedFormFile(QStringLiteral("Altro"));
  EXPECT_EQ(PreprintedForm().Model, PreprintedFormModel());
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("File parametri errato")));
  LoadPreprintedFormFile(QStringLiteral("Mancante"));
  EXPECT_EQ(PreprintedForm().Model, PreprintedFormModel()) << "a missing file: defaults, no message";
}

TEST_F(PreprintedFormTest, ATemplateTakesTheRecordsFieldsWhateverTheirCase) {
  // The accented capital matches too. An unknown field keeps its brackets, and text outside the
  // brackets, here the parentheses, passes unchanged.
  EXPECT_EQ(SubstituteElementFields(clients, clients->PE, QStringLiteral("[ragione sociale] [Nota] ([CITTÀ])")),
            QStringLiteral("Rossi Srl [Nota] (Milano)"));
}

TEST_F(PreprintedFormTest, ANumericFieldLosesItsPercentAndItsThousandsPoint) {
  const testing_support::LayoutField fields[] = {{"Ragione Sociale", 30}, {"Importo", 12, 12}};
  // The archive is written again under the same name with a single record, then loaded into the
  // same object. The record is looked up after the load because the earlier ones have been
  // replaced.
  testing_support::WriteLayoutArchive(QStringLiteral("CLIENTI"), fields, {{"Verdi", "1.234,50%"}}, 2,
                                      storage::AClienti7);
  ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
  const QString value = SubstituteElementFields(clients, clients->PE, QStringLiteral("[Importo]"));
  EXPECT_FALSE(value.contains(QLatin1Char('%')));
  // The value is read back as a number, so the test does not depend on how many decimals the text
  // shows: "1.234,50%" must give 1234.5.
  EXPECT_DOUBLE_EQ(core::TextToFloatDef0(value, 12), 1234.5);
}

TEST_F(PreprintedFormTest, TheAmountRowsInFiguresAndWords) {
  PreprintedFormState& s = PreprintedForm();
  // With false the amount comes from the box, as if typed. With true, further down, it comes from
  // the value of row 1 and fills the box.
  s.AmountBox = QStringLiteral("1234,5");
  UpdateAmountRows(false);
  EXPECT_EQ(s.value(1), Figures(1234.5));
  EXPECT_FALSE(s.value(1).contains(QLatin1Char(' ')));
  EXPECT_EQ(s.value(2), Words(1234.5));
  EXPECT_EQ(s.Model.row(1).ConstantName, QStringLiteral("Importo in cifre"));
  EXPECT_EQ(s.Model.row(2).ConstantName, QStringLiteral("Importo in lettere"));
  s.Model.NoDecimalComma = true;
  UpdateAmountRows(false);
  EXPECT_FALSE(s.value(1).contains(QLatin1Char(',')));
  // An empty box and a zero both leave the two rows empty, so no form prints a zero amount.
  for (const QString& amount : {QString(), QStringLiteral("0")}) {
    s.AmountBox = amount;
    UpdateAmountRows(false);
    EXPECT_EQ(s.value(1), QString()) << amount.toStdString();
    EXPECT_EQ(s.value(2), QString()) << amount.toStdString();
  }
  s.Model = AmountForm();
  // The values must be filled first, because the update then takes its amount from row 1.
  FillPrintValues(clients, clients->PE);
  UpdateAmountRows(true);
  EXPECT_EQ(s.AmountBox, Figures(10)) << "the amount of a field fills the box";
  EXPECT_EQ(s.value(3), QStringLiteral("Rossi Srl [Nota]"));
}

TEST_F(PreprintedFormTest, AValueIsSpacedAlignedAndClippedToItsBox) {
  // Blanks follow each character, the last one included, and grow with the width: one at 10 and
  // two at 22. A width of 2 is less than the three characters and leaves the text as it is.
  EXPECT_EQ(SpacedFormValue(QStringLiteral("ABC"), 10), QStringLiteral("A B C "));
  EXPECT_EQ(SpacedFormValue(QStringLiteral("ABC"), 22), QStringLiteral("A  B  C  "));
  EXPECT_EQ(SpacedFormValue(QStringLiteral("ABC"), 2), QStringLiteral("ABC"));
  // The arguments are the box's left edge, its width, the text's width and the alignment. Right
  // alignment keeps 3 units free and gives 247, left keeps 2 and gives 102, and centre gives 100 +
  // 150 / 2 = 175.
  EXPECT_EQ(FormTextStart(100, 200, 50, 2), 100 + 200 - 50 - 3);
  EXPECT_EQ(FormTextStart(100, 200, 50, 0), 102);
  EXPECT_EQ(FormTextStart(100, 200, 50, 1), 175);
  EXPECT_EQ(FormTextStart(100, 200, 199, 0), 101) << "one unit of room";
  // A text wider than its box starts at the left edge whatever the alignment, so it is the end
  // that gets cut.
  for (int alignment : {0, 1, 2}) EXPECT_EQ(FormTextStart(100, 200, 260, alignment), 100);

  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PreprintedCanvas c;
  c.painter = &painter;
  // At 4 pixels per unit, a place at x 10 with width 10 becomes a box from pixel 40, 40 pixels
  // wide. Twenty wide letters cannot fit in it, so the clipping is put to work.
  c.scaleX = c.scaleY = 4;
  PreprintedFormModel m;
  RecParModu p = Place(10, 0.5, 30);
  // A null rectangle means that nothing was drawn.
  EXPECT_TRUE(DrawFormPosition(c, m, p, QStringLiteral("ABC")).isNull()) << "y1 below 1";
  p = Place(10, 20, 0);
  EXPECT_TRUE(DrawFormPosition(c, m, p, QStringLiteral("ABC")).isNull()) << "Lung1 0";
  p = Place(10, 20, 10);
  const QRect box = DrawFormPosition(c, m, p, QStringLiteral("MMMMMMMMMMMMMMMMMMMM"));
  // The painter is closed before the pixels are read, so that the drawing is complete.
  painter.end();
  ASSERT_FALSE(box.isNull());
  EXPECT_EQ(box.left(), 40);
  EXPECT_EQ(box.width(), 40);
  // Dark pixels are counted on both sides of the box. The inside count matters as well, since a
  // drawing that left the image blank would also have nothing outside.
  int inside = 0, outside = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) (box.contains(x, y) ? inside : outside) += 1;
  EXPECT_GT(inside, 0);
  EXPECT_EQ(outside, 0) << "the text is cut at the box's edge";
}

TEST_F(PreprintedFormTest, EachRecordPrintsItsOwnAmountOnItsOwnPages) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  InstallPdfPrinter();
  PreprintedFormState& s = PreprintedForm();
  s.Model = AmountForm();
  // Two copies of two records make four pages. The copies of a record stay together: the first two
  // pages show 10 and the last two show 20.
  s.Copies = 2;
  FillPrintValues(clients, clients->PE);
  UpdateAmountRows(true);
  ASSERT_TRUE(RunPreprintedFormPrint(false));
  const QStringList pages = testing_support::PdfPageTexts(pathOf(QStringLiteral("job.pdf")));
  ASSERT_EQ(pages.size(), 4);
  for (int i = 0; i < 4; ++i) {
    const double amount = i < 2 ? 10 : 20;
    const QString page = Simplified(pages[i]);
    EXPECT_TRUE(page.contains(Figures(amount))) << i << ": " << page.toStdString();
    EXPECT_TRUE(page.contains(Words(amount))) << i << ": " << page.toStdString();
    EXPECT_TRUE(page.contains(i < 2 ? QStringLiteral("Rossi Srl") : QStringLiteral("Bianchi Spa")))
        << page.toStdString();
  }
  // The run gives the rows each record's values in turn, yet afterwards they hold the first
  // record's again.
  EXPECT_EQ(s.value(1), Figures(10)) << "the values on screen stay";
}

// "Stampa" asks the print dialog first; the printer chosen there (here a file) is where the form
// prints, and a cancelled dialog prints nothing and says nothing.
TEST_F(PreprintedFormTest, ThePrintDialogComesFirstAndItsChoiceIsWhereTheFormPrints) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  InstallPrinterDevice();
  int dialogs = 0;
  // The dialog runner holds this variable by reference, so changing it to true later makes the
  // second run confirm.
  bool confirm = false;
  const QString chosen = pathOf(QStringLiteral("scelta.pdf"));
  SetPrintDialogRunner([&](QPrintDialog& dialog) {
    ++dialogs;
    // A file name ending in ".pdf" makes QPrinter write a PDF instead of going to a real printer.
    dialog.printer()->setOutputFileName(chosen);
    return confirm;
  });
  // The destructor also runs when an ASSERT leaves the test early. It is declared after the
  // variables the runner refers to, so the runner is removed while they still exist. The program's
  // printer is shared and would otherwise go on writing to this file.
  struct Restore {
    ~Restore() {
      SetPrintDialogRunner({});
      InstallPrintDialogHook({});
      ProgramPrinter().setOutputFileName(QString());
      ProgramPrinter().setOutputFormat(QPrinter::NativeFormat);
    }
  } restore;
  PreprintedFormState& s = PreprintedForm();
  s.Model = AmountForm();
  FillPrintValues(clients, clients->PE);
  UpdateAmountRows(true);
  EXPECT_FALSE(RunPreprintedFormPrint(false));
  EXPECT_EQ(dialogs, 1);
  // The run returns false here as it does for a failure; the lack of a message is what tells the
  // two apart.
  EXPECT_TRUE(port.messageTexts().isEmpty()) << "a cancelled dialog is no failure";
  confirm = true;
  ASSERT_TRUE(RunPreprintedFormPrint(false));
  EXPECT_EQ(dialogs, 2);
  const QStringList pages = testing_support::PdfPageTexts(chosen);
  ASSERT_FALSE(pages.isEmpty());
  EXPECT_TRUE(Simplified(pages.first()).contains(QStringLiteral("Rossi Srl"))) << pages.first().toStdString();
}

TEST_F(PreprintedFormTest, WithNoSelectedRecordAnEmptyJobIsOpenedAndClosed) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  InstallPdfPrinter();
  for (storage::PuntElem e = clients->PE; e != nullptr; e = e->Psucc) e->ValidoSel = false;
  PreprintedForm().Model = AmountForm();
  // Row 3 has a text on screen, so a page printed by mistake would contain it and the last check
  // would fail.
  PreprintedForm().value(3) = QStringLiteral("Rossi Srl");
  // Having nothing to print counts as success, and the job's file is still created.
  ASSERT_TRUE(RunPreprintedFormPrint(false));
  ASSERT_TRUE(QFileInfo::exists(pathOf(QStringLiteral("job.pdf"))));
  EXPECT_EQ(testing_support::PdfPageTexts(pathOf(QStringLiteral("job.pdf"))).join(QString()).trimmed(), QString());
}

TEST_F(PreprintedFormTest, APrinterThatCannotStartReportsTheFailure) {
  InstallPrinterDeviceFactory([](int) -> std::unique_ptr<PrintDevice> {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the printer cannot open its file and the job fails at the
    // start.
    printer->setOutputFileName(QStringLiteral("/nonexistent/folder/job.pdf"));
    return MakeQPrinterDevice(std::move(printer));
  });
  EXPECT_FALSE(RunPreprintedFormPrint(false));
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("Durante la stampa")));
}

TEST_F(PreprintedFormTest, ThePreviewDrawsTheFirstPageWithAMissingImageReported) {
  PreprintedFormState& s = PreprintedForm();
  s.Model = AmountForm();
  s.Model.ImageOn = true;
  // This image is not created by the test. The run must report it and still succeed with the rest
  // of the page.
  s.Model.ImageFile = QStringLiteral("sfondo.png");
  FillPrintValues(clients, clients->PE);
  UpdateAmountRows(true);
  ASSERT_TRUE(RunPreprintedFormPrint(true));
  const QImage& page = PagePreview().PreviewPageBitmap;
  EXPECT_EQ(page.width(), qRound(PreprintedPreviewWidth()));
  // The page keeps the default form's proportions of 288 high to 200 wide, whatever the width of
  // the preview.
  EXPECT_EQ(page.height(), qRound(page.width() * 288.0 / 200));
  EXPECT_TRUE(port.messageTexts().join('|').contains(QStringLiteral("File immagine \"")));
  // Some dark pixels prove that the values were drawn even though the background was missing.
  int dark = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
  EXPECT_GT(dark, 0);
}

}  // namespace
