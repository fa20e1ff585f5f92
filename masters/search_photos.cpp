// "Inserisci Foto" and "Esporta Foto" of the search dialog.
#include "masters/search_photos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/image_file.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "masters/search_results.h"
#include "masters/search_state.h"
#include "storage/archive_names.h"
#include "storage/field_access.h"

namespace masters {

namespace search_photos_detail {

// The folder of the picture chosen last in this run.
struct LastPictureFolderState {
  QString folder;
};
// Returned by reference so that InsertPhoto can both read and replace the folder.
QString& LastPictureFolder() { return core::StateOf<LastPictureFolderState>().folder; }

}  // namespace search_photos_detail

using namespace search_photos_detail;

bool StorePhotoFromFile(storage::PArchivio archive, storage::PuntElem element, const QString& pictureFile) {
  QImage image;
  // The picture is decoded before anything is written, so an unreadable file leaves the element's
  // present photo as it is.
  if (!image.load(pictureFile)) {
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Il file scelto non è un'immagine leggibile"),
                                        QStringLiteral(": ") + pictureFile);
    return false;
  }
  const QString path = storage::GetElementPhotoPath(archive, element);
  QByteArray bytes;
  // The steps run in order and stop at the first failure: encoding in memory, creating the folder,
  // writing. Whatever format was chosen, the stored photo is a JPEG of quality 90, and a failed
  // encoding never reaches the disk.
  const bool written = core::EncodeImage(image, "jpg", 90, bytes) && QDir().mkpath(QFileInfo(path).absolutePath()) &&
                       core::WriteFileBytes(path, bytes);
  if (!written) {
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile scrivere la foto"), QStringLiteral(": ") + path);
    return false;
  }
  return true;
}

bool InsertPhoto() {
  SearchState& s = Search();
  if (s.archive == nullptr || !s.controls.showPhotos) return false;
  // The photo goes to the element of the grid's current row; a row without an element ends the
  // entry with false.
  const storage::PuntElem element = RowToElement(s.grid.currentRow);
  if (element == nullptr) return false;
  if (!core::ChooseFileToOpenFiltered(QStringLiteral("Inserisci Foto"), QString(), LastPictureFolder(), QString(),
                                      kPictureFilter))
    return false;
  const QString chosen = core::FileDialogs().ChosenFileName;
  // Remembered before the photo is stored, so the next dialog opens in this folder even if the
  // picture is refused.
  LastPictureFolder() = QFileInfo(chosen).absolutePath();
  return StorePhotoFromFile(s.archive, element, chosen);
}

int ExportPhotos() {
  SearchState& s = Search();
  storage::PArchivio a = s.archive;
  int copied = 0;
  QStringList failed;
  // The copies replace the exchange folder's files of the same name: "No" is the default.
  if (a != nullptr && core::AskTranslatedYesNo(
                          QStringLiteral("Confermi l’esportazione di tutte le foto relativi agli elementi in tabella"),
                          core::DefaultButton::No)) {
    // The predefined field that gives each copy its file name depends on the kind of archive.
    const int nameField = a->TipoArc7 == storage::AArticoli78 ? 1 : 8;
    const QString folder = core::WorkingFolders().ExchangeFolder.path();
    const int last = LastFilledRow(2);
    // Row 0 holds the column titles, so elements start at row 1.
    for (int r = 1; r <= last; ++r) {
      const storage::PuntElem e = ElementOfRow(r);
      if (e == nullptr) continue;
      // Only characters allowed by KeepNameChars remain, because the field's text becomes a file
      // name.
      const QString name = core::KeepNameChars(core::TrimControls(storage::GetElementPredefinedField(a, e, nameField)));
      const QString photo = storage::GetElementPhotoPath(a, e);
      // An element without a usable name or without a photo file is passed over and counts neither
      // as copied nor as failed.
      if (name.isEmpty() || !QFile::exists(photo)) continue;
      if (core::CopyWholeFile(photo, core::JoinPath(folder, name + QStringLiteral(".jpg"))))
        ++copied;
      else
        failed << name + QStringLiteral(".jpg");
    }
    // A copy that failed is told, never counted as exported.
    if (!failed.isEmpty())
      core::ShowTranslatedErrorWithDetail(QStringLiteral("Foto non esportate"),
                                          QStringLiteral(" (") + QString::number(failed.size()) +
                                              QStringLiteral("): ") + failed.join(QStringLiteral(", ")));
    if (copied == 1)
      core::ShowTranslatedMessage(QStringLiteral("Esportata una sola foto"));
    else if (copied > 1)
      core::ShowTranslatedMessage(QStringLiteral("Esportate ") + QString::number(copied) + QStringLiteral(" foto"));
    // Returns here after opening the folder, so the closing message is kept for a count of 0.
    if (copied > 0) {
      core::ExploreFolder(folder);
      return copied;
    }
  }
  // Reached with no archive, after a "No", and when nothing was copied; if every copy failed, it
  // follows the list of failures.
  core::ShowTranslatedMessage(QStringLiteral("Nessuna foto è stata esportata"));
  return copied;
}

}  // namespace masters
