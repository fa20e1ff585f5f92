// Case-insensitive lookup of stored file names and reading of Windows-style stored paths.
#include "core/file_lookup.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace core {

QString StoredPathToLocal(const QString& stored) {
  QString p = stored.trimmed();
  p.replace(u'\\', u'/');
  return p;
}

QString WithTrailingSlash(const QString& folder) {
  if (folder.isEmpty() || folder.endsWith(u'/')) return folder;
  return folder + u'/';
}

QString FindFileNoCase(const QString& folder, const QString& name) {
  const QString dir = WithTrailingSlash(folder);
  if (QFileInfo::exists(dir + name)) return dir + name;
  const QDir d(dir.isEmpty() ? QStringLiteral(".") : dir);
  const QStringList entries =
      d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0) return dir + e;
  return dir + name;
}

QString ResolvePathNoCase(const QString& base, const QString& relative) {
  QString current = WithTrailingSlash(base);
  const QStringList parts = StoredPathToLocal(relative).split(u'/', Qt::SkipEmptyParts);
  for (qsizetype i = 0; i < parts.size(); ++i) {
    current = FindFileNoCase(current, parts.at(i));
    if (i + 1 < parts.size()) current = WithTrailingSlash(current);
  }
  if (relative.endsWith(u'/') || relative.endsWith(u'\\')) current = WithTrailingSlash(current);
  return current;
}

bool FileExistsNoCase(const QString& folder, const QString& name) {
  return QFileInfo::exists(FindFileNoCase(folder, name));
}

}  // namespace core
