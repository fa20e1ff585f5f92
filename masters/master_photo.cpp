// The photo of the element open in the master-record form, saved with its record.
#include "masters/master_photo.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "masters/search_photos.h"
#include "storage/archive_names.h"
#include "storage/field_access.h"

namespace masters {

// Holds the photo choice for the element being edited and carries it out only when the record is
// saved. StartMasterPhoto resets the shared state for an element; choosing and pasting both end in
// LoadMasterPhotoFromFile, which marks a change, while deleting marks a removal, each clearing the
// other mark. SaveMasterPhotoWithRecord then stores or removes the element's photo file.
MasterPhotoState& MasterPhoto() { return core::StateOf<MasterPhotoState>(); }

void StartMasterPhoto(storage::PArchivio a, storage::PuntElem element) {
  MasterPhotoState& p = MasterPhoto();
  p.Changed = false;
  p.Deleted = false;
  // The path is set without looking whether a photo exists there.
  p.PictureFile = a != nullptr && element != nullptr ? storage::GetElementPhotoPath(a, element) : QString();
}

bool ChooseMasterPhoto() {
  MasterPhotoState& p = MasterPhoto();
  const QString folder =
      p.LastPictureFolder.isEmpty() ? core::WorkingFolders().ArchivesFolder.path() : p.LastPictureFolder;
  if (!core::ChooseFileToOpenFiltered(QStringLiteral("Inserisci Foto"), QString(), folder, QString(), kPictureFilter))
    return false;
  p.LastPictureFolder = QFileInfo(core::FileDialogs().ChosenFileName).absolutePath();
  return LoadMasterPhotoFromFile(core::FileDialogs().ChosenFileName);
}

bool PasteMasterPhoto(const QImage& clipboard, bool byUser) {
  if (clipboard.isNull()) {
    if (byUser) core::ShowError(QStringLiteral("L’immagine contenuta negli appunti non è compatibile"));
    return false;
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The name is fixed, so a new paste overwrites the last one. The file has to stay until the
  // save, as the state keeps only its path.
  const QString path = core::InTempFolder(QStringLiteral("Image.jpg"));
  if (!clipboard.save(&buffer, "JPG", 90) || !core::WriteFileBytes(path, bytes)) {
    core::ShowError(QStringLiteral("Impossibile scrivere l'immagine ") + path);
    return false;
  }
  return LoadMasterPhotoFromFile(path);
}

QString MasterFolderFieldPicture(storage::PArchivio a, const QStringList& values) {
  const int field = storage::GetPredefinedFieldNumber(a, a->DAT.NcPrcCrt);
  // Field numbers start at 1: field 3 reads values[2], and 0 or a number past the list gives no
  // picture.
  const QString file = field > 0 && field <= values.size() ? values[field - 1].trimmed() : QString();
  return !file.isEmpty() && QFileInfo(file).isFile() ? file : QString();
}

bool LoadMasterPhotoFromFile(const QString& pictureFile) {
  if (pictureFile.isEmpty()) return false;
  MasterPhotoState& p = MasterPhoto();
  p.PictureFile = pictureFile;
  p.Changed = true;
  p.Deleted = false;
  return true;
}

void DeleteMasterPhoto() {
  MasterPhotoState& p = MasterPhoto();
  p.Deleted = true;
  p.Changed = false;
  // The stored file is untouched until the save.
  p.PictureFile.clear();
}

void CarryMasterPhotoToCopy() {
  MasterPhotoState& p = MasterPhoto();
  // Without the mark the save would skip the photo, since nothing was chosen for the copy;
  // PictureFile still names the source's file.
  if (!p.PictureFile.isEmpty() && QFile::exists(p.PictureFile)) p.Changed = true;
}

bool SaveMasterPhotoWithRecord(storage::PArchivio a, storage::PuntElem element) {
  MasterPhotoState& p = MasterPhoto();
  if (a == nullptr || element == nullptr || !a->DAT.GestFotoOk) return true;
  const QString path = storage::GetElementPhotoPath(a, element);
  // Comes before the test of Changed, which a deletion has cleared.
  if (p.Deleted) {
    p.Deleted = false;
    p.Changed = false;
    QFile::remove(path);
    return true;
  }
  if (!p.Changed) return true;
  p.Changed = false;
  // A picture already at the element's own path has nothing to be copied.
  if (!p.Shown || p.PictureFile.isEmpty() || p.PictureFile == path) return true;
  if (!StorePhotoFromFile(a, element, p.PictureFile)) return false;
  // From here on the state names the stored file, not the chosen or temporary one.
  p.PictureFile = path;
  return true;
}

}  // namespace masters
