/*
 * Exercises storing and exporting the photos of the articles in the results grid. The tests fill
 * an archive and the grid, give some elements a photo, queue the user's answers in port and only
 * then call the function, because the answer must be waiting when the question comes. Results are
 * judged by the files on disk, the colour of a sample pixel and the messages collected by port.
 * Search() and the working folders are shared state that a test sets up before calling.
 */
#include "masters/search_photos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "core/working_folders.h"
#include "masters/search.h"
#include "masters/search_results.h"
#include "masters/search_state.h"
#include "shop_archives.h"
#include "support/full_disk.h"

using namespace masters;

namespace {

class SearchPhotosTest : public masters_testing::ShopArchiveTest {
 protected:
  // Each row serves a case: the slash in "VITE/M6" cannot stay in a file name, the fourth article
  // has no code to name a file after, and the others are plain. The archive is set before the
  // search is prepared, and the grid is filled last, so that grid rows 1 to 5 match the elements
  // in order.
  storage::PArchivio shop() {
    storage::PArchivio a = writeArticles({{"VITE-M6", "", "Vite M6 zincata"},
                                          {"DADO M6", "", "Dado M6"},
                                          {"VITE/M6", "", "Vite M6 inox"},
                                          {"", "", "Senza codice"},
                                          {"RONDELLA", "", "Rondella piana"}});
    Search().archive = a;
    PrepareSearchForArchive(true, true);
    FillResultsGrid(false);
    return a;
  }
  QString pictureFile(const QString& name, const QColor& colour) {
    const QString path = pathOf(name);
    // The format is given explicitly, so the content is JPEG whatever the extension says, even for
    // "dado.png".
    EXPECT_TRUE(productPicture(320, 240, colour).save(path, "JPG"));
    return path;
  }
  // Samples one pixel at half the width and a third of the height, (160, 80) in a 320 x 240
  // picture. A file that cannot be read as an image gives an invalid colour.
  static QColor centreOf(const QString& path) {
    QImage image(path);
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 3);
  }
  void exportFolder() {
    core::WorkingFolders().ExchangeFolder = core::MakeDataRelativeFolder(pathOf(QStringLiteral("Scambio/")));
    QDir().mkpath(core::WorkingFolders().ExchangeFolder.path());
  }
};

}  // namespace

TEST_F(SearchPhotosTest, InsertedPictureBecomesTheElementsJpegPhoto) {
  storage::PArchivio a = shop();
  Search().controls.showPhotos = true;
  // InsertPhoto() takes its element from the current row, so the photo must end up with element 2.
  Search().grid.currentRow = 2;
  port.chooseNextFile(pictureFile(QStringLiteral("dado.png"), Qt::red));
  ASSERT_TRUE(InsertPhoto());
  const QString photo = storage::GetElementPhotoPath(a, elementOf(a, 2));
  EXPECT_TRUE(photo.endsWith(QStringLiteral("Dati/d2/F001_000000002.jpg")));
  QFile file(photo);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(3) == QByteArray("\xFF\xD8\xFF"));  // a JPEG
  EXPECT_EQ(QImage(photo).size(), QSize(320, 240));

  Search().controls.showPhotos = false;  // "Visualizza Foto" unticked: nothing happens
  EXPECT_FALSE(InsertPhoto());
}

TEST_F(SearchPhotosTest, PhotoThatCannotBeWrittenKeepsThePreviousOne) {
  storage::PArchivio a = shop();
  const storage::PuntElem e = elementOf(a, 1);
  ASSERT_TRUE(writePhoto(a, e, Qt::blue));
  const QColor before = centreOf(storage::GetElementPhotoPath(a, e));
  const QString chosen = pictureFile(QStringLiteral("new.jpg"), Qt::green);
  {
    // The limit lasts only for this block, so the later writes of the test find a normal disk.
    testing_support::FullDisk full(1000);  // the new photo cannot be written whole
    EXPECT_FALSE(StorePhotoFromFile(a, e, chosen));
  }
  // The old photo must survive a write that stops halfway, so it may not be given up before the
  // new one is complete.
  EXPECT_EQ(centreOf(storage::GetElementPhotoPath(a, e)), before);
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Impossibile scrivere la foto")));

  // Not a picture: said so, nothing written.
  writeFile(QStringLiteral("note.jpg"), "testo");
  // Element 5 has no photo yet, so a file found at its path could only come from this refused
  // picture.
  EXPECT_FALSE(StorePhotoFromFile(a, elementOf(a, 5), pathOf(QStringLiteral("note.jpg"))));
  EXPECT_FALSE(QFile::exists(storage::GetElementPhotoPath(a, elementOf(a, 5))));
  EXPECT_EQ(port.messageTexts().size(), 2);
}

TEST_F(SearchPhotosTest, ExportCopiesThePhotosNamedAfterTheCodes) {
  storage::PArchivio a = shop();
  exportFolder();
  ASSERT_TRUE(writePhoto(a, elementOf(a, 1), Qt::red));
  ASSERT_TRUE(writePhoto(a, elementOf(a, 3), Qt::blue));    // "VITE/M6" is written as "VITEM6"
  ASSERT_TRUE(writePhoto(a, elementOf(a, 4), Qt::yellow));  // no code: skipped
  ASSERT_TRUE(writePhoto(a, elementOf(a, 5), Qt::green));
  // Answers yes to the question asked before copying; 2 is the no.
  port.answerNext(1);
  // Four photos exist but the one without a code is left out, giving 3. The second article has no
  // photo and adds nothing.
  EXPECT_EQ(ExportPhotos(), 3);
  const QString folder = core::WorkingFolders().ExchangeFolder.path();
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("VITE-M6.jpg")));
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("VITEM6.jpg")));
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("RONDELLA.jpg")));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Esportate 3 foto"));
  EXPECT_EQ(port.opened().size(), 1);
}

TEST_F(SearchPhotosTest, SameNameAfterCleaningLeavesTheLaterRow) {
  storage::PArchivio a = writeArticles({{"A*1", "", "Primo"}, {"A1", "", "Secondo"}});
  Search().archive = a;
  PrepareSearchForArchive(true, true);
  FillResultsGrid(false);
  exportFolder();
  ASSERT_TRUE(writePhoto(a, elementOf(a, 1), Qt::red));
  ASSERT_TRUE(writePhoto(a, elementOf(a, 2), Qt::blue));
  port.answerNext(1);
  // "A*1" is cleaned to "A1", the code of the next row. Both copies succeed and are counted,
  // though the second replaces the first and one file remains.
  EXPECT_EQ(ExportPhotos(), 2);
  const QColor exported = centreOf(core::WorkingFolders().ExchangeFolder.file(QStringLiteral("A1.jpg")));
  // JPEG does not keep colours exactly, so limits are used instead of pure blue.
  EXPECT_LT(exported.red(), 100);
  EXPECT_GT(exported.blue(), 150);
}

TEST_F(SearchPhotosTest, FailedCopiesAreToldAndNotCounted) {
  storage::PArchivio a = shop();
  exportFolder();
  ASSERT_TRUE(writePhoto(a, elementOf(a, 1), Qt::red));
  ASSERT_TRUE(writePhoto(a, elementOf(a, 5), Qt::green));
  // A folder where the photo of the first row should go: that copy cannot be written.
  QDir().mkpath(core::WorkingFolders().ExchangeFolder.file(QStringLiteral("VITE-M6.jpg")));
  port.answerNext(1);
  // Two photos are due and one fails: the export goes on to the later row and returns only the
  // copies made.
  EXPECT_EQ(ExportPhotos(), 1);
  const QStringList messages = port.messageTexts();
  // The failures are told first and the total afterwards, with a wording of its own for a single
  // photo.
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("Foto non esportate")));
  EXPECT_TRUE(messages[0].contains(QStringLiteral("VITE-M6.jpg")));
  EXPECT_EQ(messages[1], QStringLiteral("Esportata una sola foto"));
}

TEST_F(SearchPhotosTest, AnsweredNoExportsNothing) {
  storage::PArchivio a = shop();
  exportFolder();
  ASSERT_TRUE(writePhoto(a, elementOf(a, 1), Qt::red));
  port.answerNext(2);
  EXPECT_EQ(ExportPhotos(), 0);
  ASSERT_FALSE(port.boxes().isEmpty());
  EXPECT_EQ(port.boxes()[0].defaultButton, core::DefaultButton::No) << "the copies replace files of the same name";
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Nessuna foto è stata esportata"));
  // exportFolder() has already created the folder, so an empty list means that nothing was copied,
  // not that the folder is missing.
  EXPECT_TRUE(QDir(core::WorkingFolders().ExchangeFolder.path()).entryList(QDir::Files).isEmpty());
}
