// Settings files that are there and cannot be read whole: told, and never written over.
#include "core/unreadable_files.h"

#include <sys/stat.h>

#include <QFile>
#include <QSet>

#include "core/messages.h"
#include "core/state.h"
#include "core/text_file.h"

namespace core {

namespace unreadable_files {

// The files told in the run: the same file read again and again (a list read by every window
// that shows it) is told once.
struct Told {
  QSet<QString> paths;
};

// A link that leads nowhere is no file there: the checks of the write decide where it may go.
bool SomethingAt(const QString& path) {
  struct stat st {};
  return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

QString Text(const QString& what, const QString& path) {
  return QStringLiteral("Il file ") + what + path + QStringLiteral(" è danneggiato o non può essere letto per intero");
}

}  // namespace unreadable_files

using namespace unreadable_files;

SettingsFileRead ReadSettingsFileLines(const QString& path, QStringList& lines, qint64 mostBytes) {
  if (ReadTextLines(path, lines, mostBytes)) return SettingsFileRead::Read;
  return SomethingAt(path) ? SettingsFileRead::Unreadable : SettingsFileRead::Missing;
}

bool UnreadableSettingsFileAt(const QString& path, qint64 mostBytes) {
  QStringList lines;
  return ReadSettingsFileLines(path, lines, mostBytes) == SettingsFileRead::Unreadable;
}

void ShowUnreadableSettingsFile(const QString& what, const QString& path) {
  QSet<QString>& told = StateOf<Told>().paths;
  if (told.contains(path)) return;
  told.insert(path);
  ShowError(Text(what, path));
}

void ShowUnreadableSettingsFileKept(const QString& what, const QString& path) {
  ShowError(Text(what, path) +
            QStringLiteral(": non è stato riscritto, per non perderne il contenuto. Eliminarlo o sostituirlo con una "
                           "copia valida (ad esempio da un salvataggio), poi ripetere l'operazione."));
}

}  // namespace core
