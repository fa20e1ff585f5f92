#pragma once
// The photo of the element open in the master-record form: "Inserisci", "Incolla" and
// "Cancella" only mark what is to happen, and the photo file is written or deleted together
// with the record (SaveMasterPhotoWithRecord, called by the save).
#include <QImage>
#include <QString>
#include <QStringList>

#include "core/state.h"
#include "storage/archive_types.h"

namespace masters {

struct MasterPhotoState {
  bool Changed = false;       // a new picture waits to be saved with the record
  bool Deleted = false;       // the photo file goes with the next save
  bool Shown = true;          // "Visualizza la Foto"
  QString PictureFile;        // the file the shown picture comes from
  QString LastPictureFolder;  // where the next choice opens
};
MasterPhotoState& MasterPhoto();

// The form opens on an element: nothing pending, the element's own photo shown.
void StartMasterPhoto(storage::PArchivio archive, storage::PuntElem element);
// "Inserisci": a JPEG file chosen in the folder of the last one (else the archives folder).
bool ChooseMasterPhoto();
// "Incolla": a picture taken from the clipboard, kept as "Image.jpg" in the temporary folder.
// A clipboard without a picture says so when the user asked (byUser).
bool PasteMasterPhoto(const QImage& clipboard, bool byUser);
// "Carica": the picture file named in the "Percorso cartella" field, when it exists.
QString MasterFolderFieldPicture(storage::PArchivio archive, const QStringList& fieldValues);
bool LoadMasterPhotoFromFile(const QString& pictureFile);
// "Cancella".
void DeleteMasterPhoto();
// The duplicate commands: the shown photo goes to the new element.
void CarryMasterPhotoToCopy();
// The photo part of a save, for the element just written: a deleted photo's file removed, a
// changed one written (when shown). False, with the error shown, when the photo could not be
// written; the record stays saved.
bool SaveMasterPhotoWithRecord(storage::PArchivio archive, storage::PuntElem element);

}  // namespace masters
