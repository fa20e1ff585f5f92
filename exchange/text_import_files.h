#pragma once
// The files a text-import window works with: the parameter file chosen with "Leggi" (named with
// the window's extension, without its folder unless "Anche percorso") and the data file chosen
// with "Scegli ...".
#include <QString>

namespace exchange {

// The chosen parameter file as the window keeps it.
QString ParameterFileNameOf(const QString& chosen, const QString& extension, bool withFolder);
// The dialog "File Parametri" ("File Parametri|*." + extension); empty when cancelled.
QString ChooseImportParameterFile(const QString& current, const QString& extension, bool withFolder);
// The dialog "Archivio da importare", in the folder of the current data file or else the
// archives folder; empty when cancelled.
QString ChooseImportDataFile(const QString& current);

}  // namespace exchange
