// The page-image preview: its point coordinates, the saved bitmaps and the window.
#include "printing/page_preview.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QTest>

#include "core/text_file.h"
#include "printing/document_print_engine.h"
#include "printing/forms/page_preview_form.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/print_fixture.h"
#include "support/replace_question.h"
#include "support/required_tools.h"

using namespace printing;

namespace {

// Works on one page rendered into the shared PagePreview() state. The tests follow it from there:
// a released mouse button becomes a layout point, the picture is saved or copied, and the window
// shows it and may ask for the layout to be edited. That state is shared, so a point, a chosen
// name or an edit request stays until something replaces it.
class PagePreviewTest : public testing_support::FormsTest {
 protected:
  // A rendered invoice page in the preview picture.
  void renderInvoice() {
    // 29 rows on a layout of ten to the page make the three pages that the window caption counts.
    // The assertion below returns from this helper only, so a test goes on after a failed render.
    print_fixture::MakeInvoice(29);
    print_fixture::WriteLayout(QStringLiteral("Fattura.Pdp"), print_fixture::TenLineLayout());
    ASSERT_EQ(PrintDocumentWithLayout(documents::CurrentDocumentValue(), {.layoutName = QStringLiteral("Fattura.Pdp"),
                                                                          .parameters = &documents::DocParams()}),
              PrintOutcome::Printed);
  }
  // Asks ImageMagick for format, depth, width and height, separated by blanks. If the tool cannot
  // start or says nothing the result is empty, and the checks on it fail.
  static QString Identify(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %z %w %h"), file});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  }
};

// The point is pixel / scale - offset - PixelOffset, and PixelOffset is kept in layout units: 3
// pixels at scale 3 become 1. So 60 / 3 - 10 - 1 = 9 and 90 / 3 - 10 - 1 = 19.
TEST_F(PagePreviewTest, AReleaseGivesTheMillimetrePointOfTheRun) {
  SetPreviewGeometry({.scaleX = 3, .scaleY = 3, .offsetX = 10, .offsetY = 10, .pixelOffset = 3});
  EXPECT_EQ(PagePreview().PixelOffset, 1);
  EXPECT_EQ(PreviewPointAt(60, 90), QPoint(9, 19));
  // The hint and the message take no argument: they repeat the point last worked out by
  // PreviewPointAt, so that call has to come first.
  EXPECT_EQ(PreviewPointHint(), QStringLiteral("9,19"));
  EXPECT_EQ(PreviewPointMessage(), QStringLiteral("Le coordinate del punto sono: x = 9     y = 19"));
  SetPreviewGeometry({.scaleX = 1, .scaleY = 1, .offsetX = 1, .offsetY = 1, .pixelOffset = 0});
  EXPECT_EQ(PreviewPointAt(60, 90), QPoint(59, 89)) << "a table preview: the pixels less 1";
  // A scale of 0 gives the point 0, 0 instead of a division by zero.
  SetPreviewGeometry({.scaleX = 0, .scaleY = 0, .offsetX = 0, .offsetY = 0, .pixelOffset = 0});
  EXPECT_EQ(PreviewPointAt(60, 90), QPoint(0, 0));
}

TEST_F(PagePreviewTest, SavedPicturesAreBitmapsOfTheChosenDepth) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(print_fixture::ToolAvailable(QStringLiteral("identify")),
                                  "ImageMagick is not installed");
  renderInvoice();
  const QImage& page = PreviewBitmap();
  // bits is the depth expected in the written file's header. The names vary on purpose: another
  // extension, the right one and none must all end as a .bmp file.
  struct Case {
    SavedImageDepth depth;
    const char* name;
    int bits;
  } cases[] = {{SavedImageDepth::Monochrome, "page.jpg", 1},
               {SavedImageDepth::Colours8, "otto.bmp", 8},
               {SavedImageDepth::Colours16, "sedici", 16},
               {SavedImageDepth::Unchanged, "intera.bmp", 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SavePreviewImage(page, c.depth, pathOf(QString::fromLatin1(c.name))));
    // Everything from the first dot is dropped before .bmp is added, so page.jpg is looked for as
    // page.bmp and sedici as sedici.bmp.
    const QString written =
        pathOf(QString::fromLatin1(c.name).section(QLatin1Char('.'), 0, 0) + QStringLiteral(".bmp"));
    const QString shown = Identify(written);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("BMP"))) << shown.toStdString();
    const QByteArray bytes = readFile(QFileInfo(written).fileName());
    ASSERT_GT(bytes.size(), 30);
    // In a BMP file the bits per pixel are a little-endian 16-bit value at offset 28, 14 bytes
    // into the info header that follows the 14-byte file header. The low byte is enough for depths
    // up to 32.
    EXPECT_EQ(int(quint8(bytes[28])), c.bits) << "bits a pixel in the header";
    EXPECT_TRUE(shown.endsWith(QString::number(page.width()) + QLatin1Char(' ') + QString::number(page.height())));
    EXPECT_EQ(PagePreview().PreviewImageName, pathOf(QString::fromLatin1(c.name))) << "the name as chosen";
  }
  // The next save starts in the folder of the last chosen name, given without the trailing
  // separator that dataFolder() carries.
  EXPECT_EQ(PreviewImageStartFolder(), dataFolder().chopped(1));
}

TEST_F(PagePreviewTest, TheWindowShowsTheDocumentPageAndItsCommands) {
  renderInvoice();
  QString caption;
  // Formatted after the render, since the page total in the caption comes from that run.
  FormatPreviewPageCaption(caption);
  TFormAntpSt form;
  form.Prepare(PreviewBitmap(), true, caption);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Anteprima di Stampa (Totale Pagine 3)"));
  EXPECT_TRUE(form.ModificaModulo1->isVisible());
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("FormAntpSt")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  // With editing allowed, a double click on the page does three things together: it records the
  // request in PagePreview(), accepts the dialog and closes it. The code that opened the window
  // learns of the request from that shared flag.
  QTest::mouseDClick(form.Image1, Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_TRUE(PagePreview().EditRequested);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());
}

// The second argument of Prepare decides whether the layout may be edited: false hides the command
// and makes the double click harmless. The other commands keep working, and an empty caption
// leaves the plain title.
TEST_F(PagePreviewTest, WithoutEditingTheLayoutADoubleClickDoesNothing) {
  renderInvoice();
  TFormAntpSt form;
  form.Prepare(PreviewBitmap(), false, QString());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Anteprima di Stampa"));
  EXPECT_FALSE(form.ModificaModulo1->isVisible());
  // Shown explicitly, so that finding it still visible after the double click means something.
  form.show();
  QTest::mouseDClick(form.Image1, Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_FALSE(PagePreview().EditRequested);
  EXPECT_TRUE(form.isVisible());
  // Releasing the button stores the point and puts it in the tool tip; CoordinatePuntoClick below
  // reports the stored point.
  form.ImageReleased(60, 90);
  EXPECT_FALSE(form.Image1->toolTip().isEmpty());
  // The answer to the file question is queued before the command that asks it. The name says .jpg,
  // yet the file written is pagina.bmp.
  port.chooseNextFile(pathOf(QStringLiteral("pagina.jpg")));
  form.SalvaImmagineClick(SavedImageDepth::Monochrome);
  EXPECT_TRUE(QFileInfo::exists(pathOf(QStringLiteral("pagina.bmp"))));
  form.CopiaInAppuntiClick();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), PreviewBitmap().size());
  form.CoordinatePuntoClick();
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Le coordinate del punto sono")));
  form.close();
}

// ShowPagePreview calls the installed window only when there is a page picture. It also clears an
// edit request left over from an earlier preview, so that an old one is not taken for a new
// answer.
TEST_F(PagePreviewTest, NoPictureShowsNoWindow) {
  bool shown = false;
  InstallPagePreviewWindow([&](bool, const QString&) { shown = true; });
  ShowPagePreview(true, QString(), {});
  EXPECT_FALSE(shown);
  PagePreview().PreviewPageBitmap = QImage(10, 10, QImage::Format_RGB32);
  PagePreview().EditRequested = true;
  ShowPagePreview(true, QString(), {});
  EXPECT_TRUE(shown);
  EXPECT_FALSE(PagePreview().EditRequested);
  // The installed lambda refers to the local variable shown, so it must be removed before the test
  // returns.
  InstallPagePreviewWindow(nullptr);
}

// "Salva immagine" writes a bitmap: the name is proposed with ".bmp", and one typed without it is
// asked about before the bitmap of that name is replaced.
TEST_F(PagePreviewTest, SavingThePictureAsksBeforeReplacingTheBitmapItWrites) {
  renderInvoice();
  TFormAntpSt form;
  form.Prepare(PreviewBitmap(), false, QString());
  const QString bitmap = pathOf(QStringLiteral("pagina.bmp"));
  // The bitmap must already exist, or there would be nothing to replace and no question. The name
  // set below lacks the extension, so the check has to be made on the name actually written.
  ASSERT_TRUE(core::WriteFileBytes(bitmap, "prima"));
  PagePreview().PreviewImageName = pathOf(QStringLiteral("pagina"));
  testing_support::ExpectReplacingAskedAndRefused(port, bitmap,
                                                  [&form] { form.SalvaImmagineClick(SavedImageDepth::Monochrome); });
  EXPECT_EQ(port.proposedPaths().value(0), bitmap);
}

}  // namespace
