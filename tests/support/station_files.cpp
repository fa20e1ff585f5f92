// The files a look at the windows may write.
#include "support/station_files.h"

#include <QStringList>

namespace testing_support {

bool IsLogOrNote(const QString& path) {
  // The first and last marks must end the path, while the middle one may stand anywhere in it.
  return path.endsWith(QStringLiteral("ErrorNumGlobal.tmp")) || path.contains(QStringLiteral("_OpzS")) ||
         path.endsWith(QStringLiteral("wiVersione.dat"));
}

bool IsStationMemory(const QString& path) {
  // Marks looked for anywhere in the path, with case respected. One that begins with a slash
  // matches only at the start of a file or folder name.
  static const QStringList kStation = {QStringLiteral("wiultima."),    QStringLiteral("_m.Dat"),
                                       QStringLiteral("/LC_"),         QStringLiteral("_DatiRiep.dat"),
                                       QStringLiteral("/Pst_"),        QStringLiteral("/LarCol"),
                                       QStringLiteral(".pos"),         QStringLiteral("/Lingua.dat"),
                                       QStringLiteral("-CatMult.dat"), QStringLiteral("/Ultima.")};
  // These count wherever their test matches, before the system folder is considered. The
  // startsWith tests need a path relative to the data folder, with forward slashes.
  if (IsLogOrNote(path) || path.startsWith(QStringLiteral("Altri/Tmp/")) || path.endsWith(QStringLiteral(".tmp")) ||
      path.endsWith(QStringLiteral(".xsl")) || path.startsWith(QStringLiteral("Altri/Help")) ||
      path.contains(QStringLiteral("/InvioMail_")) || path.contains(QStringLiteral("/InvioPec_")))
    return true;
  // The marks count only under this folder: Dati/Sys/Ultima.x is station memory, but Dati/Ultima.x
  // is not.
  if (!path.startsWith(QStringLiteral("Dati/Sys/"))) return false;
  for (const QString& mark : kStation)
    if (path.contains(mark)) return true;
  return false;
}

}  // namespace testing_support
