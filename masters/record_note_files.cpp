// The empty notes files of a new archive.
#include <QFile>

#include "core/text_file.h"
#include "masters/record_notes.h"

namespace masters {

bool CreateEmptyNoteFiles(storage::PArchivio archive) {
  if (archive == nullptr) return false;
  bool ok = true;
  // No entry yet in the key file; the chain file holds its spare first record.
  if (!QFile::exists(NoteKeyFile(archive))) ok = core::WriteFileBytes(NoteKeyFile(archive), {}) && ok;
  if (!QFile::exists(NoteChainFile(archive)))
    ok = core::WriteFileBytes(NoteChainFile(archive), QByteArray(kNotePieceSize, '\0')) && ok;
  return ok;
}

}  // namespace masters
