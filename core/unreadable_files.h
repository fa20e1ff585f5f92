#pragma once
// A settings file that is there and cannot be read whole: a pipe, a device, a folder or a file
// far beyond its kind's size in its place, or a file cut short. The program tells it, naming it,
// and never writes other data in its place: what it holds may still be recovered, and a pipe or
// a device would take the bytes elsewhere.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace core {

// How a settings file was found.
enum class SettingsFileRead { Read, Missing, Unreadable };
// Reads the file's lines, taking a plain file of mostBytes at most: Missing when nothing stands
// at the path (a link that leads nowhere neither), Unreadable when something does and cannot be
// read whole.
SettingsFileRead ReadSettingsFileLines(const QString& path, QStringList& lines, qint64 mostBytes);
// Whether something stands at the path that cannot be read as such a file: a write would put
// other data in the place of what it holds.
bool UnreadableSettingsFileAt(const QString& path, qint64 mostBytes);

// The damaged-file box: "Il file " + what + path + " è danneggiato o non può essere letto per
// intero", shown once in a run for the same file.
void ShowUnreadableSettingsFile(const QString& what, const QString& path);
// The box of a write refused because such a file stands in its place: the file kept as it is,
// and what the user does.
void ShowUnreadableSettingsFileKept(const QString& what, const QString& path);

}  // namespace core
