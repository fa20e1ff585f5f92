/*
 * Checks where an element's photo is looked for, how it is scaled and placed, and how the viewer
 * and the photo frame show it. The two placing functions are pure arithmetic and are tested with
 * fixed numbers; the form tests then compare real widgets with the same rules. Pictures are drawn
 * and written to the test's data folder, so nothing depends on outside images. Tests that read the
 * working folders or the fit setting reset the global state first, because both are shared by the
 * whole program.
 */
#include "masters/record_photos.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <functional>

#include "core/custom_parameters_state.h"
#include "core/state.h"
#include "core/working_folders.h"
#include "masters/forms/photo_frame.h"
#include "masters/forms/photo_viewer_form.h"
#include "storage/archive_names.h"
#include "storage/archive_types.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

namespace {

using namespace masters;

// The pictures are real JPG files, so the forms go through actual decoding.
class RecordPhotosTest : public testing_support::FormsTest {
 protected:
  // A landscape picture with a sky, a meadow and a sun.
  QString writePicture(const QString& name, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width, height * 2 / 3, QColor(0x87, 0xCE, 0xEB));
    painter.fillRect(0, height * 2 / 3, width, height - height * 2 / 3, QColor(0x4C, 0xAF, 0x50));
    painter.setBrush(QColor(0xFF, 0xD5, 0x4F));
    painter.drawEllipse(width * 3 / 4, height / 8, height / 5, height / 5);
    painter.end();
    const QString path = pathOf(name);
    // Saving does not create folders: a name with a subfolder needs that folder made beforehand.
    EXPECT_TRUE(image.save(path, "JPG"));
    return path;
  }
};

// The file name pads the archive number to three digits and the internal code to nine: 1 and 1234
// give F001_000001234.
TEST_F(RecordPhotosTest, ThePhotoOfElement1234OfArchive1) {
  core::ResetAllState();
  core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder());
  storage::RecArchivio archive;
  archive.NUMARCH = 1;
  storage::ELEM element;
  element.CodiceInt = 1234;
  EXPECT_EQ(storage::GetElementPhotoPath(&archive, &element),
            dataFolder() + QStringLiteral("Dati/d4/F001_000001234.jpg"));
}

TEST_F(RecordPhotosTest, PlacesInThePanelAndInTheViewer) {
  struct Case {
    int pw, ph, aw, ah;
    bool fit;
    PhotoPlace place;
  };
  // Panel: never enlarged; shrunk by the side that exceeds more, minus a 4-pixel margin.
  EXPECT_EQ(PlacePhotoInPanel(100, 50, 200, 150), (PhotoPlace{50, 50, 100, 50, false}));
  // The margin leaves 200 x 296. The ratios are 200/800 = 0.25 and 296/400 = 0.74; the smaller
  // wins and gives 200 x 100, centred at (204 - 200) / 2 = 2 and (300 - 100) / 2 = 100.
  EXPECT_EQ(PlacePhotoInPanel(800, 400, 204, 300), (PhotoPlace{2, 100, 200, 100, true}));
  // Here the height decides: 300/600 = 0.5 against 296/300, so 150 x 300 at 75, 2.
  EXPECT_EQ(PlacePhotoInPanel(300, 600, 300, 304), (PhotoPlace{75, 2, 150, 300, true}));
  // A picture without size gives the default place, with no division by zero.
  EXPECT_EQ(PlacePhotoInPanel(0, 0, 300, 300), PhotoPlace{});
  // Viewer: own size (negative offsets when larger) or fitted both ways.
  const Case cases[] = {
      {1000, 500, 600, 400, false, {-200, -50, 1000, 500, false}},
      {1000, 500, 604, 404, true, {2, 52, 600, 300, true}},
      {100, 100, 404, 204, true, {102, 2, 200, 200, true}},
      {100, 100, 4, 404, true, {2, 202, 0, 0, true}},
  };
  // Unfitted, 1000 x 500 in 600 x 400 starts at (600 - 1000) / 2 = -200 and (400 - 500) / 2 = -50.
  // Fitted, small pictures grow too: 100 x 100 in 404 x 204 doubles to 200 x 200. An area only 4
  // wide leaves nothing after the margin, so the size falls to 0 x 0.
  for (const Case& c : cases) EXPECT_EQ(PlacePhotoInViewer(c.pw, c.ph, c.aw, c.ah, c.fit), c.place);
}

TEST_F(RecordPhotosTest, TheViewerShowsAndFitsThePicture) {
  core::ResetAllState();
  const QString path = writePicture(QStringLiteral("F001_000001234.jpg"), 900, 600);
  TFormCatImg form;
  form.LoadPicture(path);
  ASSERT_TRUE(form.HasPicture());
  EXPECT_FALSE(core::Customisation().PhotoFitToWindow);
  EXPECT_EQ(form.Image1->width(), 900);
  // The click switches the shared setting as well as this window, which is why the test starts
  // from reset state.
  form.AdattaClick();
  EXPECT_TRUE(core::Customisation().PhotoFitToWindow);
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormCatImg")));
  // Worked out from the form's real size, which may vary with the platform. A form of 454 x 604
  // would give min(450/900, 600/600) = 0.5 and a width of 450.
  EXPECT_EQ(form.Image1->width(), int(900 * (double(form.width() - 4) / 900 < double(form.height() - 4) / 600
                                                 ? double(form.width() - 4) / 900
                                                 : double(form.height() - 4) / 600)));
  EXPECT_GE(form.Image1->x(), 0);

  TFormCatImg broken;
  // The file exists but cannot be decoded, which must end in a hidden image and not in a failure.
  broken.LoadPicture(writeFile(QStringLiteral("rotta.jpg"), QByteArray("non una foto")));
  EXPECT_FALSE(broken.HasPicture());
  EXPECT_TRUE(broken.Image1->isHidden());
}

// The viewer opens the next time at the size and place the user left it at.
TEST_F(RecordPhotosTest, TheViewerKeepsItsSizeAndPlace) {
  const QString path = writePicture(QStringLiteral("foto.jpg"), 900, 600);
  InstallPhotoViewerForm();
  QRect shown;
  // OpenPhotoViewer blocks while the window is open, so the action is queued first and runs inside
  // the modal loop. It is copied into the timer's lambda because closeAfter has returned by then.
  const auto closeAfter = [&shown](const std::function<void(QWidget&)>& act) {
    QTimer::singleShot(0, [&shown, act] {
      QWidget* viewer = QApplication::activeModalWidget();
      ASSERT_NE(viewer, nullptr);
      act(*viewer);
      // Taken before closing, while the geometry is still the one on screen.
      shown = viewer->geometry();
      viewer->close();
    });
  };
  const QRect left(60, 40, 700, 500);
  closeAfter([&left](QWidget& viewer) { viewer.setGeometry(left); });
  OpenPhotoViewer(path);
  // Changes nothing this time, so the geometry recorded is the one the viewer restored by itself.
  closeAfter([](QWidget&) {});
  OpenPhotoViewer(path);
  InstallPhotoViewer(nullptr);
  EXPECT_EQ(shown, left);
}

TEST_F(RecordPhotosTest, TheFrameShowsTheElementsPhotoShrunkAndCentred) {
  core::ResetAllState();
  core::WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder());
  // Must come before the picture is written, as the path of element 1234 lies in this subfolder.
  ASSERT_TRUE(QDir(dataFolder()).mkpath(QStringLiteral("Dati/d4")));
  writePicture(QStringLiteral("Dati/d4/F001_000001234.jpg"), 900, 600);
  storage::RecArchivio archive;
  archive.NUMARCH = 1;
  storage::ELEM element;
  element.CodiceInt = 1234;
  TFrameVsFt frame;
  frame.resize(320, 260);
  frame.show();  // the panel takes its size before the picture is centred in it
  frame.LeggiFoto(&archive, &element, true);
  ASSERT_TRUE(frame.HasPicture());
  ASSERT_TRUE(testing_support::SaveFormShot(frame, QStringLiteral("TFrameVsFt")));
  EXPECT_EQ(testing_support::CutTexts(frame), "");
  // Uses the panel's size after layout, so the check holds whatever room the other controls of the
  // frame take.
  const PhotoPlace expected = PlacePhotoInPanel(900, 600, frame.Panel_Foto->width(), frame.Panel_Foto->height());
  EXPECT_EQ(frame.Image_Foto->geometry(), QRect(expected.left, expected.top, expected.width, expected.height));
  EXPECT_TRUE(frame.Image_Foto->isVisible());
  frame.CheckBox_VisFoto->setChecked(false);
  EXPECT_FALSE(frame.Image_Foto->isVisible());
  element.CodiceInt = 1235;  // no photo
  // Ticked again so that the image is hidden below for lack of a photo and not because of the box.
  frame.CheckBox_VisFoto->setChecked(true);
  frame.LeggiFoto(&archive, &element, true);
  EXPECT_FALSE(frame.Image_Foto->isVisible());
}

}  // namespace
