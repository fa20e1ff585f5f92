// The article of a detail line on the printed page: its barcode and its photo.
#include <QDir>
#include <QFileInfo>

#include "../documents/article_archive_fixture.h"
#include "core/image_file.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters_state.h"
#include "documents/document_value.h"
#include "printing/document_print_engine.h"
#include "printing/print_run.h"
#include "storage/archive_names.h"
#include "support/print_fixture.h"
#include "support/required_tools.h"

using namespace printing;

namespace {

// Prints an invoice whose single line is a catalogued article and checks what the page takes from
// the article itself: the barcode, decoded back from a PDF, and the photo, measured as red pixels
// in the preview. SetUp stores the article and then appends a line with the same code, which is
// the link between the two. Both tests start from the ten-line layout, switch on one feature,
// write the layout under its own name and print with the session's parameters.
class ArticleLinesTest : public documents_testing::ArticleArchiveTest {
 protected:
  void SetUp() override {
    ArticleArchiveTest::SetUp();
    LoadArticles({{"VITI8", "8001234567897", "Viti 8x40", "22"}});
    print_fixture::MakeInvoice(0);
    documents::ARTC* line = documents::NewDocumentLine();
    line->REC.CODART = QStringLiteral("VITI8");
    line->REC.DSCR = QStringLiteral("Viti 8x40");
    line->REC.QTA1 = 100;
    line->REC.PRZ = 0.1;
    line->REC.IVA3 = 22;
    documents::AppendDocumentLine(line);
  }
};

TEST_F(ArticleLinesTest, TheArticlesBarcodePrintsAsEan13UnderItsLine) {
  // The assertion rests on reading the printed bars back, so the tool is asked for before any work
  // is done.
  BRISOVAL_REQUIRE_INSTALLED_TOOL(print_fixture::ToolAvailable(QStringLiteral("zbarimg")), "zbarimg is not installed");
  PdpLayoutState layout = print_fixture::TenLineLayout();
  layout.BarcodeEnabled = true;
  layout.BarcodeDigits = true;
  layout.BarcodeX = 60;
  layout.BarcodeHeight = 20;
  layout.BarcodeSpaceAbove = 2;
  layout.BarcodeModule = 0.4;
  print_fixture::WriteLayout(QStringLiteral("Codici.Pdp"), layout);
  // The print options carry no file name: the PDF's target is read from the run's state and has to
  // be set before the call.
  PrintRun().PdfFileName = pathOf(QStringLiteral("codici.pdf"));
  ASSERT_EQ(PrintDocumentWithLayout(documents::CurrentDocumentValue(), {.layoutName = QStringLiteral("Codici.Pdp"),
                                                                        .device = PrintDeviceKind::Pdf,
                                                                        .parameters = &documents::DocParams()}),
            PrintOutcome::Printed);
  EXPECT_EQ(print_fixture::DecodeBarcodes(pathOf(QStringLiteral("codici.pdf")), dataFolder()),
            QStringList{QStringLiteral("EAN-13:8001234567897")});
  EXPECT_FALSE(PrintRun().BarcodeNumericError);
}

TEST_F(ArticleLinesTest, TheArticlesPhotoFollowsThePhotoHeight) {
  // The path is worked out from the line's own article, so the picture lies where the print looks
  // for it; its folder may not exist yet, hence the mkpath.
  const QString photo = storage::GetElementPhotoPath(storage::ArticlesArchive(),
                                                     documents::GetLineArticle(documents::Doc().CurrentDocLines));
  QDir().mkpath(QFileInfo(photo).path());
  // Twice as wide as high: a height of 10 units gives a width of 10 x 200 / 100 = 20, so the photo
  // should end at x 170.
  QImage picture(200, 100, QImage::Format_RGB32);
  picture.fill(qRgb(255, 0, 0));
  ASSERT_TRUE(core::WriteImageFile(picture, photo, "jpg", 100));
  PdpLayoutState layout = print_fixture::TenLineLayout();
  layout.PhotoEnabled = true;
  layout.PhotoX1 = 150;
  layout.PhotoHeight = 10;
  print_fixture::WriteLayout(QStringLiteral("Foto.Pdp"), layout);
  ASSERT_EQ(PrintDocumentWithLayout(documents::CurrentDocumentValue(),
                                    {.layoutName = QStringLiteral("Foto.Pdp"), .parameters = &documents::DocParams()}),
            PrintOutcome::Printed);
  const QImage& page = PreviewBitmap();
  int red = 0;
  // The sample starts one unit inside the left, right and top edges, and the colour limits leave
  // room for JPEG's small changes; nine red pixels in ten are enough.
  for (int y = DevY(113); y < DevY(122); ++y)
    for (int x = DevX(151); x < DevX(169); ++x) red += qRed(page.pixel(x, y)) > 200 && qGreen(page.pixel(x, y)) < 60;
  EXPECT_GT(red, (DevY(122) - DevY(113)) * (DevX(169) - DevX(151)) * 9 / 10) << "20 x 10 from x 150, y 112";
  int beyond = 0;
  // From x 172, two units past the expected right edge, no red may appear: a photo drawn wider
  // than its proportion would show here.
  for (int y = DevY(113); y < DevY(122); ++y)
    for (int x = DevX(172); x < DevX(190); ++x) beyond += qRed(page.pixel(x, y)) > 200 && qGreen(page.pixel(x, y)) < 60;
  EXPECT_EQ(beyond, 0);
}

}  // namespace
