#pragma once
// Progressive-number files shared by the workstations of the company: a name chosen by the
// caller with its extension replaced by "dat", in DocumentsFolder, holding one integer line,
// the next number to give. Every read, step and write happens under an OS lock of a side file
// (the same name with the extension "LCK"), so two stations never take the same number, and
// the number file is rewritten whole through a temporary file, so a crash never leaves it
// half-written.
#include <QString>

namespace core {

// DocumentsFolder + name with its extension replaced by "dat".
QString ProgressiveNumberFilePath(const QString& name);
// The side file whose OS lock guards the number file ("LCK" in place of "dat").
QString ProgressiveNumberLockPath(const QString& name);

// number := the number in the file (1 when there is no file), and number + 1 is written back.
// False when no number could be taken safely: the folder cannot be locked, the number cannot
// be written back (the next take would give it again), the file is there but empty, or it holds
// no number ("Dati numerici errati -> " + file name is shown and the file is left as it is);
// number is 0 then.
bool TakeNextProgressiveNumber(int& number, const QString& name);
// Rewrites the file with value; false when it could not be written.
bool SaveProgressiveNumber(int value, const QString& name);

}  // namespace core
