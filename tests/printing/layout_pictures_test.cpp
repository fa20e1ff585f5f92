// The sizes of pictures, photos, shapes and bands on printed documents.
#include "printing/layout_pictures.h"

#include "core/image_file.h"
#include "core/working_folders.h"
#include "printing/print_device.h"
#include "printing/print_run.h"
#include "support/data_folder_test.h"

using namespace printing;

namespace {

// Checks the box arithmetic without any print device: pictures and shapes are passed in directly,
// while bands and article photos take their measures from the shared PdpLayout().
// LayoutDrawingTest further down checks the same rules through painted pixels.
class LayoutPicturesTest : public testing_support::DataFolderTest {};

// With neither X2 nor Y2 given, the height is 15 and the width follows the picture's proportion:
// 15 * 200 / 100 = 30, so the box ends at 40, 25. The computed Y2 is also written back into the
// image, which is why the argument is not const.
TEST_F(LayoutPicturesTest, APictureWithoutItsFarCornerTakesFifteenUnitsOfHeight) {
  LayoutImage image;
  image.X1 = 10;
  image.Y1 = 10;
  const LayoutBox box = PictureBox(image, QSize(200, 100));
  EXPECT_EQ(image.Y2, 25);
  EXPECT_EQ(box, (LayoutBox{10, 10, 40, 25}));
  // The call above left 25 in Y2. It has to be cleared, or the second call would start from a
  // given height instead of working it out from the width: 50 * 100 / 200 = 25, so the bottom is
  // 35.
  image.X2 = 0;
  image.Y2 = 0;
  image.X2 = 60;
  EXPECT_EQ(PictureBox(image, QSize(200, 100)), (LayoutBox{10, 10, 60, 35})) << "the height follows the width";
}

// With both flags false the picture is stretched to the whole box. Either flag keeps the
// proportion: 200 x 100 in a 50 x 50 box becomes 50 x 25, and the spare 25 is halved to a margin
// of 12.5, which comes out as 12. In the last case the spare room is horizontal but only vertical
// centring is asked for, so the picture stays at the left edge.
TEST_F(LayoutPicturesTest, CentringKeepsTheProportionInsideTheBox) {
  const LayoutBox box{0, 0, 50, 50};
  EXPECT_EQ(FitPicture(box, QSize(200, 100), false, false), box);
  EXPECT_EQ(FitPicture(box, QSize(200, 100), false, true), (LayoutBox{0, 12, 50, 37}));
  EXPECT_EQ(FitPicture(box, QSize(100, 200), true, false), (LayoutBox{12, 0, 37, 50}));
  EXPECT_EQ(FitPicture(box, QSize(100, 200), false, true), (LayoutBox{0, 0, 25, 50}));
}

// The X corners are given right to left and must be swapped, while the Y corners are already in
// order and must stay as they are.
TEST_F(LayoutPicturesTest, AShapeRunsFromItsTopLeftCorner) {
  LayoutShape line;
  line.Kind = 2;
  line.X1 = 100;
  line.Y1 = 10;
  line.X2 = 10;
  line.Y2 = 50;
  EXPECT_EQ(OrderedShapeBox(line), (LayoutBox{10, 10, 100, 50}));
}

// The first pitch stays plain and the second is shaded, from 110.9 to 120.9; the next band starts
// two pitches later, at 130.9. A third would start at 150.9, past DetailEndY, so the list stops at
// two.
TEST_F(LayoutPicturesTest, BandsShadeEveryOtherPitchOfTheDetail) {
  PdpLayout().DetailStartY = 100;
  PdpLayout().DetailEndY = 150;
  PdpLayout().DetailPitch = 10;
  PdpLayout().BandX1 = 10;
  PdpLayout().BandX2 = 200;
  const QList<LayoutBox> bands = BandBoxes();
  ASSERT_EQ(bands.size(), 2);
  EXPECT_DOUBLE_EQ(bands[0].top, 110.9);
  EXPECT_DOUBLE_EQ(bands[0].bottom, 120.9);
  EXPECT_DOUBLE_EQ(bands[1].top, 130.9);
  EXPECT_DOUBLE_EQ(bands[1].bottom, 140.9);
}

// Without PhotoX2 the width follows PhotoHeight: 20 * 200 / 100 = 40, giving 10 to 50. With
// PhotoX2 at 30 the width is held to 20, the height shrinks to 10, and the 10 left over from
// PhotoHeight is split into 5 above and 5 below.
TEST_F(LayoutPicturesTest, AnArticlePhotoFollowsItsHeightOrFitsItsBox) {
  PdpLayout().PhotoX1 = 10;
  PdpLayout().PhotoHeight = 20;
  EXPECT_EQ(PhotoBox(100, QSize(200, 100)), (LayoutBox{10, 100, 50, 120}));
  PdpLayout().PhotoX2 = 30;
  EXPECT_EQ(PhotoBox(100, QSize(200, 100)), (LayoutBox{10, 105, 30, 115})) << "centred vertically";
}

}  // namespace

// Drawn on the preview picture through the print run.
namespace {

// Paints into image_ through an image device that is hooked into the shared print run, then counts
// pixels of a given colour. The run holds only a raw pointer to device_, so the fixture owns the
// device and must unhook it after each test.
class LayoutDrawingTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    PdpLayout().SheetWidth = 210;
    device_ = printing::MakeImageDevice(image_);
    ASSERT_TRUE(device_->begin(false));
    PrintRunState& run = PrintRun();
    run.Preview = true;
    run.Device = device_.get();
    // Three pixels to a layout unit: the 210 wide sheet takes 630 of the 640 pixels, and one
    // square unit is 9 pixels, the factor in the expected counts below.
    run.ScaleX = run.ScaleY = 3;
  }
  void TearDown() override {
    device_->end();
    // PrintRun() outlives the fixture, so the pointer is cleared before device_ is destroyed.
    PrintRun().Device = nullptr;
    DataFolderTest::TearDown();
  }
  // The box is in layout units and goes through DevX and DevY, the run's own conversion. Right and
  // bottom edges are left out, so boxes that touch do not count the same pixel twice.
  int pixelsOf(QRgb colour, const LayoutBox& box) const {
    int count = 0;
    for (int y = DevY(box.top); y < DevY(box.bottom); ++y)
      for (int x = DevX(box.left); x < DevX(box.right); ++x) count += image_.pixel(x, y) == colour ? 1 : 0;
    return count;
  }
  // Declared before device_, so it is destroyed after the device that paints on it.
  QImage image_{640, 900, QImage::Format_RGB32};
  std::unique_ptr<PrintDevice> device_;
};

TEST_F(LayoutDrawingTest, APictureIsDrawnInItsBoxAndAMissingOneIsReportedByName) {
  QImage logo(200, 100, QImage::Format_RGB32);
  logo.fill(qRgb(0, 0, 255));
  ASSERT_TRUE(
      core::WriteImageFile(logo, core::WorkingFolders().DocumentsFolder.file(QStringLiteral("logo.png")), "png"));
  LayoutImage& image = PdpLayout().Images[1];
  image.Enabled = true;
  image.FileName = QStringLiteral("logo.png");
  image.X1 = 10;
  image.Y1 = 10;
  DrawLayoutImage(0, 0, 1, true);
  // The box is 10, 10 to 40, 25 by the 15 unit rule. The sample keeps one unit inside it, 28 x 13
  // units or 3276 pixels, and asks for 90 percent, leaving room for scaling at the edges.
  EXPECT_GT(pixelsOf(qRgb(0, 0, 255), {11, 11, 39, 24}), 0.9 * 28 * 13 * 9);
  EXPECT_EQ(pixelsOf(qRgb(0, 0, 255), {45, 10, 60, 25}), 0);
  // A copy, so the missing name is set on picture 2 alone and picture 1 still names logo.png when
  // it is copied again for picture 4.
  PdpLayout().Images[2] = image;
  PdpLayout().Images[2].FileName = QStringLiteral("manca.png");
  DrawLayoutImage(0, 0, 2, true);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].endsWith(QStringLiteral("File immagine \"manca.png\" non trovato")));
  PdpLayout().Images[4] = image;
  PdpLayout().Images[4].X1 = 100;
  DrawLayoutImage(0, 0, 4, false);
  // The sample lies where the 30 unit wide picture would have landed from X1 = 100, so a count of
  // 0 shows that the last argument held it back.
  EXPECT_EQ(pixelsOf(qRgb(0, 0, 255), {101, 11, 129, 24}), 0) << "the final picture only when allowed";
}

// One DrawShapes call paints both the bands and the shapes. The band grey reads the same in either
// byte order, so it is the red shape that proves the conversion: 0x000000FF taken as RGB would
// come out blue.
TEST_F(LayoutDrawingTest, FilledShapesAndBandsTakeTheirColours) {
  PdpLayoutState& layout = PdpLayout();
  layout.DetailStartY = 100;
  layout.DetailEndY = 150;
  layout.DetailPitch = 10;
  layout.BandsEnabled = true;
  layout.BandColour = 0x00E0E0E0;  // Windows colours: 0x00BBGGRR
  layout.BandX1 = 10;
  layout.BandX2 = 200;
  LayoutShape& filled = layout.Shapes[1];
  filled.Kind = 5;
  filled.FillColour = 0x000000FF;  // red
  filled.X1 = 20, filled.Y1 = 20, filled.X2 = 60, filled.Y2 = 40;
  LayoutShape& ignored = layout.Shapes[2];
  ignored.Kind = 5;
  ignored.FillColour = 0x000000FF;
  ignored.X1 = 100, ignored.Y1 = 20, ignored.X2 = 140, ignored.Y2 = 40;
  ignored.Thickness = 0;  // no pen: not drawn
  DrawShapes();
  EXPECT_GT(pixelsOf(qRgb(255, 0, 0), {22, 22, 58, 38}), 0.95 * 36 * 16 * 9);
  EXPECT_EQ(pixelsOf(qRgb(255, 0, 0), {100, 20, 140, 40}), 0);
  // The first band runs from 110.9 to 120.9, so 112 to 120 lies inside it and 122 to 130 falls in
  // the plain pitch that follows.
  EXPECT_GT(pixelsOf(qRgb(0xE0, 0xE0, 0xE0), {12, 112, 190, 120}), 0.95 * 178 * 8 * 9);
  EXPECT_EQ(pixelsOf(qRgb(0xE0, 0xE0, 0xE0), {12, 122, 190, 130}), 0) << "every other pitch";
}

}  // namespace
