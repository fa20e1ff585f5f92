#pragma once
// The photo tools of the search dialog: "Inserisci Foto" (a picture chosen on disk becomes the
// photo of the current row's element) and "Esporta Foto" (the photos of the rows copied to the
// exchange folder, named after the elements).
#include <QString>

#include "storage/archive_types.h"

namespace masters {

inline const QString kPictureFilter =
    QStringLiteral("All (*.jpg;*.jpeg)|*.jpg;*.jpeg|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg");

// Writes the picture of the file as the element's photo (a JPEG, replacing any); false with the
// error shown when the file is not a picture or the photo cannot be written, the element's
// previous photo then staying as it was.
bool StorePhotoFromFile(storage::PArchivio archive, storage::PuntElem element, const QString& pictureFile);
// "Inserisci Foto" on the current row: a picture chosen in the folder of the last one; true
// when the element's photo was replaced.
bool InsertPhoto();
// "Esporta Foto": the number of photos copied.
int ExportPhotos();

}  // namespace masters
