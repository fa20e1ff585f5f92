#pragma once
// The main window's choice of another fourth master archive and the deletion of a user archive
// with its companion files. The three master archives (clients, suppliers, articles) are never
// chosen nor deleted, and only archives of the archives folder are.
#include <QString>

namespace storage {

// The base name, in capitals, of an archive chosen to be opened ("Archivio da aprire"): one of
// the archives folder, not one of the three master archives, with its schema on disk. Empty
// when none was chosen, or after the message saying why the chosen one cannot be opened.
QString ChooseArchiveToOpen(const QString& proposed);
// Chooses another fourth archive and loads it; true when one was opened. A failed load puts
// the previous archive back.
bool OpenArchiveDialog();
// Deletes a user archive (.A1K, .A1R, .NCD, .DAT and its "_m.Dat" of the Sys folder) after
// asking; true when one was deleted. Deleting the fourth archive in use asks for another one.
bool DeleteArchiveDialog();
// The base name of an archive chosen in the archives folder ("Archivi |*.A1K"), empty when
// none was chosen. Saving over an archive that is there asks first unless confirmOverwrite is
// false (a choice whose archive is added to, not replaced).
QString ChooseArchiveBaseName(const QString& title, const QString& button, const QString& proposed, bool save,
                              bool confirmOverwrite = true);
// The fourth archive under that base name (kept in the customisation), loaded; false when the
// load failed.
bool LoadContactsArchive(const QString& name);

}  // namespace storage
