// What one detail line prints and how far the next one moves.
#include "printing/detail_lines.h"

#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_value.h"
#include "printing/default_layouts.h"
#include "printing/layout_print_state.h"
#include "printing/print_device.h"
#include "support/data_folder_test.h"

using namespace printing;

namespace {

// Prints single detail lines straight through the detail functions, without the page cycle, and
// checks their texts, the ink they leave and the change in height for the next line. SetUp does
// what a print run would do first: it loads a layout, opens a device on an image, sets the scale
// and the parameters and then starts the detail rendering. The functions read this shared state,
// so the order matters, and TearDown withdraws the pointers to it.
class DetailLinesTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    PdpLayout() = DefaultLayout();
    device_ = MakeImageDevice(image_);
    ASSERT_TRUE(device_->begin(false));
    PrintRunState& run = PrintRun();
    run.Preview = true;
    run.Device = device_.get();
    // At 3.5 pixels a unit, an A4 sheet of 210 x 297 takes 735 x 1040 pixels and fits the 800 x
    // 1100 image.
    run.ScaleX = run.ScaleY = 3.5;
    // The texts print by the parameters of a run: here the session's, which the tests set.
    LayoutPrint().Parameters = &documents::DocParams();
    StartDetailRender();
  }
  void TearDown() override {
    // The run and the print state hold bare pointers. They are cleared here because the device
    // goes away with the fixture.
    LayoutPrint().Parameters = nullptr;
    device_->end();
    PrintRun().Device = nullptr;
    DataFolderTest::TearDown();
  }
  static documents::ARTC Line(const QString& code, const QString& description) {
    documents::ARTC line;
    line.REC.CODART = code;
    line.REC.DSCR = description;
    return line;
  }
  // Dark pixels of the page between two layout heights.
  int inkBetween(double top, double bottom) const {
    int dark = 0;
    for (int y = DevY(top); y < DevY(bottom); ++y)
      for (int x = DevX(12); x < DevX(130); ++x) dark += qGray(image_.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
  }

  // Declared before the device that draws into it: members are destroyed in reverse order, so the
  // device goes first.
  QImage image_{800, 1100, QImage::Format_RGB32};
  std::unique_ptr<PrintDevice> device_;
};

TEST_F(DetailLinesTest, ADescriptionAloneIsAnAnnotationOnItsOwnPitch) {
  PdpLayoutState& layout = PdpLayout();
  layout.AnnotationsDifferent = true;
  layout.AnnotationPitch = 3;
  layout.DetailFields[6].DisParamOk = true;  // no VAT column: nothing else of the line prints
  documents::ARTC note = Line(QString(), QStringLiteral("Consegna al piano terra"));
  PrintRun().ExtraLineHeight = 0;
  PrintDetailLine(documents::CurrentDocumentValue(), note, 150, false);
  // The annotation moves on by 3 where an ordinary line moves by 5, so the extra height is
  // negative, -2, and the next line comes closer.
  EXPECT_EQ(PrintRun().ExtraLineHeight, 3 - 5);
  EXPECT_GT(inkBetween(148, 152), 0) << "the description through placement 2 at the line's y";
  documents::ARTC coded = Line(QStringLiteral("ART01"), QStringLiteral("Articolo"));
  coded.REC.QTA1 = 1;
  PrintRun().ExtraLineHeight = 0;
  // Printed at 170, well away from the first line's ink, with the extra height set back to 0 so
  // that a leftover -2 cannot be mistaken for this line's result.
  PrintDetailLine(documents::CurrentDocumentValue(), coded, 170, false);
  EXPECT_EQ(PrintRun().ExtraLineHeight, 0) << "a coded line is no annotation";
}

TEST_F(DetailLinesTest, PartialSumsPrintOnSubtotalLines) {
  documents::DocParams().DocPrintPartialTotals = true;
  documents::ARTC first = Line(QStringLiteral("A"), QStringLiteral("Uno"));
  first.REC.QTA1 = 2;
  documents::ARTC second = Line(QStringLiteral("B"), QStringLiteral("Due"));
  second.REC.QTA1 = 3;
  EXPECT_EQ(PrintedDetailText(documents::CurrentDocumentValue(), 3, first, true), QStringLiteral("2"));
  EXPECT_EQ(PrintedDetailText(documents::CurrentDocumentValue(), 3, second, true), QStringLiteral("3"));
  // PrintedDetailText adds the quantity to the running sum and DetailText does not; if it did, the
  // subtotal below would be 2 + 3 + 3 = 8 and not 5.
  EXPECT_EQ(DetailText(documents::CurrentDocumentValue(), 3, second, true), QStringLiteral("3"))
      << "a reference does not add to the sum";
  documents::DocParams().DocPartialTotalCodePrefix = QStringLiteral("PARZ");
  documents::DocParams().DocPartialTotalCodePrefixLength = 4;
  // The first four characters of the code match the prefix, which makes this a subtotal line. It
  // prints the sum so far and clears it, so asking twice gives an empty text.
  const documents::ARTC subtotal = Line(QStringLiteral("PARZ1"), QString());
  EXPECT_EQ(PrintedDetailText(documents::CurrentDocumentValue(), 3, subtotal, true), QStringLiteral("5"));
  EXPECT_EQ(PrintedDetailText(documents::CurrentDocumentValue(), 3, subtotal, true), QString())
      << "the sum started again";
}

TEST_F(DetailLinesTest, CodedQuantityAndCaptionsForTheReceipt) {
  documents::ARTC line = Line(QStringLiteral("A"), QStringLiteral("Uno"));
  line.REC.QTA1 = 1234567890;
  // Digits become letters, 1 to A, 2 to E and so on up to 9 to K and 0 to Z; commas in the
  // formatted quantity are taken out before comparing.
  EXPECT_EQ(DetailText(documents::CurrentDocumentValue(), 10, line, true).remove(QLatin1Char(',')),
            QStringLiteral("AEGHMPSTKZ"));
  EXPECT_EQ(DetailCaption(3), QStringLiteral("Quantità"));
  PrintRun().CallerKind = LayoutCaller::MoneyReceipt;
  EXPECT_EQ(DetailCaption(3), QStringLiteral("-"));
  EXPECT_NE(DetailCaption(2), QStringLiteral("-"));
}

TEST_F(DetailLinesTest, TheGiftSummarySumsTheFullyDiscountedLines) {
  EXPECT_TRUE(GiftSummaryTexts(documents::CurrentDocumentValue()).isEmpty());
  documents::FreeDocumentLines();
  // Each line is worth 2 x 5 = 10. The two at 100 % make 20,00; the undiscounted one in the middle
  // must stay out, or the text would say 30,00.
  for (double discount : {100.0, 0.0, 100.0}) {
    documents::ARTC* node = documents::NewDocumentLine();
    node->REC.QTA1 = 2;
    node->REC.PRZ = 5;
    node->REC.SC1 = discount;
    documents::AppendDocumentLine(node);
  }
  EXPECT_EQ(GiftSummaryTexts(documents::CurrentDocumentValue()),
            (QStringList{QStringLiteral("Sconto merce per un valore di Euro 20,00"),
                         QStringLiteral("IVA esclusa art. 15 n. 2 D.P.R. 26/10/72 n. 633.")}));
}

}  // namespace
