// The barcodes of printed documents: Code 128 and EAN patterns, drawn into a PDF and decoded.
#include "printing/document_barcodes.h"

#include "documents/document_value.h"
#include "printing/pdp_layout.h"
#include "printing/print_device.h"
#include "printing/print_run.h"
#include "support/data_folder_test.h"
#include "support/print_fixture.h"
#include "support/required_tools.h"

using namespace printing;

namespace {

// Checks barcodes in two ways: the symbols and module strings against values worked out by hand,
// and the drawn bars by decoding a PDF page. A module string has one character for each narrowest
// unit of width, "1" for a bar and "0" for a space, and BarRuns joins neighbouring ones into bars.
// The drawing functions take device and scale from the shared run, so renderPdf sets these up
// around a callback, and decoded hands the finished file to the reader.
class DocumentBarcodesTest : public testing_support::DataFolderTest {
 protected:
  // Draws on one A4 PDF page scaled as the engine scales it (210 units across).
  void renderPdf(const QString& file, const std::function<void()>& draw) {
    PdpLayout().SheetWidth = 210;
    std::unique_ptr<PrintDevice> device = MakePdfDevice(file);
    PrintRunState& run = PrintRun();
    // With both flags off, the run is neither a preview nor a printer job, which leaves the PDF.
    run.Preview = run.Printer = false;
    run.Device = device.get();
    ASSERT_TRUE(device->begin(false));
    run.ScaleX = run.ScaleY = device->pageSize().width() * 1.332 / 210;
    draw();
    // The file is complete once the device has ended; the run's pointer is then dropped, as the
    // device is destroyed on return.
    ASSERT_TRUE(device->end());
    run.Device = nullptr;
  }
  QStringList decoded(const std::function<void()>& draw) {
    renderPdf(pathOf(QStringLiteral("codice.pdf")), draw);
    // The codes are drawn at about 20, 20, so reading the upper left quarter of the page is
    // enough.
    return print_fixture::DecodeBarcodes(pathOf(QStringLiteral("codice.pdf")), dataFolder(),
                                         print_fixture::BarcodeArea::UpperLeftQuarter);
  }
  bool zbar() const {
    // Both are needed: zbarimg reads pictures, and pdftoppm turns a PDF page into one.
    return print_fixture::ToolAvailable(QStringLiteral("zbarimg")) &&
           print_fixture::ToolAvailable(QStringLiteral("pdftoppm"));
  }
};

TEST_F(DocumentBarcodesTest, Code128SymbolsAreStartBFnc1TheCharactersTheCheckAndStop) {
  // The check symbol is the start value plus each symbol times its position, modulo 103: 104 + 102
  // x 1 + 33 x 2 + 17 x 3 = 323, and 323 % 103 = 14.
  EXPECT_EQ(Code128Symbols(QStringLiteral("A1")), (QList<int>{104, 102, 33, 17, 14, 106}));
  EXPECT_EQ(Code128Symbols(QStringLiteral("\xe8")), (QList<int>{104, 102, 31, (206 + 31 * 2) % 103, 106}))
      << "a character outside 32..126 is the \"?\" symbol";
  const QString modules = Code128Modules(QStringLiteral("A1"));
  // Start, FNC1, two characters and the check take 11 modules each and the stop takes 13, which
  // makes 68.
  EXPECT_EQ(modules.size(), 5 * 11 + 13);
  EXPECT_TRUE(modules.startsWith(QStringLiteral("11010010000") + QStringLiteral("11110101110")));
  EXPECT_TRUE(modules.endsWith(QStringLiteral("1100011101011")));
}

TEST_F(DocumentBarcodesTest, EanSymbolsFollowTheLengthOfTheText) {
  const EanSymbol ean8 = EncodeEan(QStringLiteral("1234567"));
  EXPECT_FALSE(ean8.ean13);
  EXPECT_EQ(ean8.digits, QStringLiteral("1234567 ")) << "the missing eighth digit printed blank";
  // Guard, four left digits, middle guard, four right digits, guard: 3 + 28 + 5 + 28 + 3 = 67
  // modules. The bars do carry the check digit, 0 here, although the printed text leaves it blank.
  EXPECT_EQ(ean8.modules, QStringLiteral("101"
                                         "0011001001001101111010100011"
                                         "01010"
                                         "1001110101000010001001110010"
                                         "101"));
  const EanSymbol ean13 = EncodeEan(QStringLiteral("400638133393"));
  EXPECT_TRUE(ean13.ean13);
  EXPECT_EQ(ean13.digits, QStringLiteral("0400638133393")) << "a 12-digit text gets a leading 0";
  // Three guard modules, six digits of 7, five in the middle, six digits of 7 and three again make
  // 95, so the middle guard starts at 3 + 42 = 45.
  EXPECT_EQ(ean13.modules.size(), 95);
  EXPECT_EQ(ean13.modules.mid(45, 5), QStringLiteral("01010"));
  // The first digit has no bars of its own: it chooses between L and G codes for the left half, so
  // the same digit 0 has two patterns here.
  EXPECT_EQ(EncodeEan(QStringLiteral("4006381333931")).modules.mid(3, 7), QStringLiteral("0001101"))
      << "first digit 4: the second digit 0 in an L code";
  EXPECT_EQ(EncodeEan(QStringLiteral("4006381333931")).modules.mid(10, 7), QStringLiteral("0100111"))
      << "the third digit 0 in a G code";
  // Too few digits, a letter and an empty text give no modules, so nothing can be drawn from them.
  for (const char* text : {"123456", "12345a7", ""})
    EXPECT_TRUE(EncodeEan(QString::fromLatin1(text)).modules.isEmpty()) << text;
}

TEST_F(DocumentBarcodesTest, BarsRunOverConsecutiveModules) {
  // The single bar at 3 and the three-wide one at 7 show that spaces end a run and that the last
  // run is closed at the end of the string.
  const QList<BarRun> runs = BarRuns(QStringLiteral("1101000111"));
  ASSERT_EQ(runs.size(), 3);
  EXPECT_EQ(runs[0].start, 0);
  EXPECT_EQ(runs[0].length, 2);
  EXPECT_EQ(runs[1].start, 3);
  EXPECT_EQ(runs[2].start, 7);
  EXPECT_EQ(runs[2].length, 3);
}

TEST_F(DocumentBarcodesTest, DrawnCodesDecode) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(zbar(), "zbarimg or pdftoppm is not installed");
  const QStringList code128 = decoded([] { DrawCode128(QStringLiteral("A1"), 0, 0.4, 12, 20, 20); });
  ASSERT_EQ(code128.size(), 1);
  // Start and end are compared separately, leaving room for how the reader shows the FNC1 that
  // stands before the text.
  EXPECT_TRUE(code128[0].startsWith(QStringLiteral("CODE-128:"))) << code128[0].toStdString();
  EXPECT_TRUE(code128[0].endsWith(QStringLiteral("A1"))) << code128[0].toStdString();
  EXPECT_EQ(decoded([] { DrawEan(QStringLiteral("012345678905"), true, 0, 0.4, 20, 20, 20); }),
            QStringList{QStringLiteral("EAN-13:0012345678905")});
  // Seven digits are completed by their check digit: 3 + 2 + 9 + 4 + 15 + 6 + 21 = 60, a multiple
  // of 10, so the reader returns a final 0.
  EXPECT_EQ(decoded([] { DrawEan(QStringLiteral("1234567"), true, 0, 0.4, 20, 20, 20); }),
            QStringList{QStringLiteral("EAN-8:12345670")});
  EXPECT_EQ(decoded([] { DrawEan(QStringLiteral("96385074"), false, 30, 0.4, 20, 20, 20); }),
            QStringList{QStringLiteral("EAN-8:96385074")})
      << "bars 30 % of a module narrower still read";
}

TEST_F(DocumentBarcodesTest, APlacementBarcodeTakesTheDefaultModuleWhenItHasNone) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(zbar(), "zbarimg or pdftoppm is not installed");
  RecParDoc2 placement;
  placement.hCodBar = 10;
  // A module width of 0 in the placement means it has none of its own, so the layout's default of
  // 0.3 applies.
  placement.sCodBar = 0;
  placement.xCodBar = 20;
  placement.yCodBar = 20;
  PdpLayout().DefaultBarcodeModule = 0.3;
  const QStringList drawn =
      decoded([&] { DrawPlacementBarcode(documents::Document{}, placement, QStringLiteral("FT7")); });
  ASSERT_EQ(drawn.size(), 1);
  EXPECT_TRUE(drawn[0].endsWith(QStringLiteral("FT7")));
  // With neither the placement nor the layout giving a width, no bars are drawn.
  PdpLayout().DefaultBarcodeModule = 0;
  EXPECT_TRUE(
      decoded([&] { DrawPlacementBarcode(documents::Document{}, placement, QStringLiteral("FT7")); }).isEmpty());
  // The default is put back first, so the empty result that follows comes from the placement's
  // switch and not from the width.
  PdpLayout().DefaultBarcodeModule = 0.3;
  placement.DisCodBarOk = true;
  EXPECT_TRUE(
      decoded([&] { DrawPlacementBarcode(documents::Document{}, placement, QStringLiteral("FT7")); }).isEmpty());
}

}  // namespace
