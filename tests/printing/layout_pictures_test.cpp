// The sizes of pictures, photos, shapes and bands on printed documents.
#include "printing/layout_pictures.h"

#include "support/data_folder_test.h"

using namespace printing;

namespace {

class LayoutPicturesTest : public testing_support::DataFolderTest {};

TEST_F(LayoutPicturesTest, APictureWithoutItsFarCornerTakesFifteenUnitsOfHeight) {
  LayoutImage image;
  image.X1 = 10;
  image.Y1 = 10;
  const LayoutBox box = PictureBox(image, QSize(200, 100));
  EXPECT_EQ(image.Y2, 25);
  EXPECT_EQ(box, (LayoutBox{10, 10, 40, 25}));
  image.X2 = 0;
  image.Y2 = 0;
  image.X2 = 60;
  EXPECT_EQ(PictureBox(image, QSize(200, 100)), (LayoutBox{10, 10, 60, 35})) << "the height follows the width";
}

TEST_F(LayoutPicturesTest, CentringKeepsTheProportionInsideTheBox) {
  const LayoutBox box{0, 0, 50, 50};
  EXPECT_EQ(FitPicture(box, QSize(200, 100), false, false), box);
  EXPECT_EQ(FitPicture(box, QSize(200, 100), false, true), (LayoutBox{0, 12, 50, 37}));
  EXPECT_EQ(FitPicture(box, QSize(100, 200), true, false), (LayoutBox{12, 0, 37, 50}));
  EXPECT_EQ(FitPicture(box, QSize(100, 200), false, true), (LayoutBox{0, 0, 25, 50}));
}

TEST_F(LayoutPicturesTest, AShapeRunsFromItsTopLeftCorner) {
  LayoutShape line;
  line.Kind = 2;
  line.X1 = 100;
  line.Y1 = 10;
  line.X2 = 10;
  line.Y2 = 50;
  EXPECT_EQ(OrderedShapeBox(line), (LayoutBox{10, 10, 100, 50}));
}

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

TEST_F(LayoutPicturesTest, AnArticlePhotoFollowsItsHeightOrFitsItsBox) {
  PdpLayout().PhotoX1 = 10;
  PdpLayout().PhotoHeight = 20;
  EXPECT_EQ(PhotoBox(100, QSize(200, 100)), (LayoutBox{10, 100, 50, 120}));
  PdpLayout().PhotoX2 = 30;
  EXPECT_EQ(PhotoBox(100, QSize(200, 100)), (LayoutBox{10, 105, 30, 115})) << "centred vertically";
}

}  // namespace
