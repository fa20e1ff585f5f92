#pragma once
// The backup and the copies of the archives: the periodic backup as the program core starts it
// (at start, at exit and at the set time) and the windows of the "Utilità" menu that save,
// export and restore the archives .
#include <QString>

namespace exchange {

// One run of the periodic backup; onRequest false: automatic, only when the backup settings
// allow it and it is due.
void RunPeriodicBackup(bool onRequest);

// Every file of source copied into target (created when missing) as a full copy, leaving out
// the kinds a backup never copies (company setup, support data). The number of files not
// copied; -1 when the target cannot be made or the source is missing.
int CopyFolderFull(const QString& source, const QString& target);
// The files of source matching mask into target, with the marker, no spare copies (support
// data): plain copies every match again under the non-full rule; full leaves out only the
// program's own files and keeps a copy as new as its source. Adds to copied and failed.
enum class MaskCopyMode { Plain, Full };
void CopyMaskedFiles(const QString& source, const QString& target, const QString& mask, MaskCopyMode mode, int& copied,
                     int& failed);

// At start, before the archives are read: a restore that was killed while moving its files in
// is finished from its journal, and the user told (Unfinished when it could not be: the journal
// stays for the next start); one still running on another station is left to it (the program
// must not open the archives it is replacing).
enum class RestoreAtStart { Finished, Unfinished, RunningElsewhere };
RestoreAtStart FinishInterruptedRestore();

// "Salvataggio Dati".
void ShowDataSaveWindow();
// "Esporta Archivi".
void ShowArchiveExport();
// "Importa e Ripristina Archivi" and "Importa da ..." (productVariant 1, 3 or 4: the data of
// another product of the family; 5 this one); true when data were restored (the program then
// closes).
bool ShowArchiveRestore(int productVariant = 5);

}  // namespace exchange
