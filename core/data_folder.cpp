/*
 * Builds the per-user data path from Qt's generic data location, falling back to ~/.local/share,
 * and returns it only once the directory exists.
 */
#include "core/data_folder.h"

#include <QDir>
#include <QStandardPaths>

#include "core/file_lookup.h"

namespace core {

QString DefaultDataFolder() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
  const QString folder = WithTrailingSlash(base) + QStringLiteral("brisoval/");
  if (!QDir().mkpath(folder)) return {};
  return folder;
}

}  // namespace core
