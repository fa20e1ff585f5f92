// The working folders of the program and the first-run marker.
#include "core/working_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/char_filters.h"
#include "core/clock.h"
#include "core/data_folder.h"
#include "core/date_text.h"
#include "core/file_lookup.h"
#include "core/text_file.h"
#include "core/text_utils.h"

namespace core {

namespace working_folders {

// Keeps the base and working folders in one shared state and converts folder texts between the
// stored form, relative to DataFolder with a leading ".", and real paths of this machine.
// SetProgramFolders comes first, since resolving a relative text reads the DataFolder it sets. A
// setting read from a file goes through LocalFolderFromStored and FolderSettingOf, is held as a
// WorkingFolder, and becomes a usable path only in path() or file(). The SetWorkingFolders
// variants differ in how they choose the subfolders and all end in the same assignment.
bool IsFolder(const QString& path) { return QFileInfo(path).isDir(); }

// A base folder with nothing in it is a new installation: it gets the standard layout.
void MakeStandardLayout(const QString& base) {
  const QDir dir(base);
  // Hidden entries count too, so a folder holding even one hidden file is left as it is.
  if (!dir.exists() || !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) return;
  QDir().mkpath(base + QStringLiteral("Dati/Sys"));
  QDir().mkpath(base + QStringLiteral("Altri/Tmp"));
}

// The folder part with exactly one "/" between it and name.
QString Joined(const QString& folder, const QString& name) { return WithTrailingSlash(folder) + name; }

bool IsSeparator(QChar c) { return c == u'/' || c == u'\\'; }

// A working folder read as a real path, ending with "/".
QString Resolved(const QString& folder) { return WithTrailingSlash(ResolveDataRelativeFolder(folder)); }

}  // namespace working_folders

WorkingFolder::WorkingFolder(const QString& stored) : stored_(stored) {
  // A final "\" is accepted as well, so a text ending in one does not get a second separator.
  if (IsFilled(stored_) && !working_folders::IsSeparator(stored_.back())) stored_ += u'/';
}

bool WorkingFolder::isBlank() const { return IsBlank(stored_); }

QString WorkingFolder::path() const { return WithTrailingSlash(FolderOrDataFolder(stored_)); }

QString WorkingFolder::file(const QString& name) const { return path() + name; }

WorkingFoldersState& WorkingFolders() { return StateOf<WorkingFoldersState>(); }

void SetProgramFolders(const QString& baseFolder) {
  WorkingFoldersState& f = WorkingFolders();
  f.ProgramFolder = WithTrailingSlash(QCoreApplication::applicationDirPath());
  // Absolute: every working folder is read against the data folder, never against the
  // working directory the program was started from.
  f.BaseFolder = WithTrailingSlash(QDir(baseFolder.isEmpty() ? DefaultDataFolder() : baseFolder).absolutePath());
  // The folder has to exist before MakeStandardLayout, which does nothing for a missing one.
  QDir().mkpath(f.BaseFolder);
  working_folders::MakeStandardLayout(f.BaseFolder);
  f.OthersFolder = f.BaseFolder + QStringLiteral("Altri/");
  f.DataFolder = f.BaseFolder + QStringLiteral("Dati/");
  f.SysFolder = f.DataFolder + QStringLiteral("Sys/");
  // The layout is decided by what is on disk, after the standard folders may have been made. For a
  // base "/b/", all three present gives DataFolder "/b/Dati/" and TempFolder "/b/Altri/Tmp/"; one
  // missing gives "/b/" and "/b/Tmp/".
  if (!working_folders::IsFolder(f.DataFolder) || !working_folders::IsFolder(f.SysFolder) ||
      !working_folders::IsFolder(f.OthersFolder)) {
    // Flat layout: everything beside the base.
    f.DataFolder = f.BaseFolder;
    f.SysFolder = f.BaseFolder;
    f.OthersFolder = f.BaseFolder;
    f.TempFolder = f.BaseFolder + QStringLiteral("Tmp/");
  } else {
    f.TempFolder = f.OthersFolder + QStringLiteral("Tmp/");
  }
  SetWorkingFoldersUnder(QStringLiteral(".Archivi"));
}

void SetWorkingFolders(const QString& server, const QString& cashBook, const QString& pdf, const QString& exchange,
                       const QString& xml) {
  WorkingFoldersState& f = WorkingFolders();
  // Each assignment builds a WorkingFolder from the text, which adds the missing final "/". The
  // copies are separate values: changing ServerFolder alone later does not move them.
  f.ServerFolder = TrimThenRemoveControls(server);
  f.DeadlinesFolder = f.ServerFolder;
  f.WarehouseJournalFolder = f.ServerFolder;
  f.ArchivesFolder = f.ServerFolder;
  f.DocumentsFolder = f.ServerFolder;
  f.StatementsFolder = f.ServerFolder;
  f.CashBookFolder = TrimThenRemoveControls(cashBook);
  f.MovementCodesFolder = f.CashBookFolder;
  f.PdfFolder = TrimThenRemoveControls(pdf);
  f.ExchangeFolder = TrimThenRemoveControls(exchange);
  f.EInvoiceFolder = TrimThenRemoveControls(xml);
}

void SetWorkingFoldersUnder(const QString& server) {
  const QString s = WithTrailingSlash(server);
  SetWorkingFolders(s, s, s + QStringLiteral("DocPdf/"), s + QStringLiteral("Pdf/"), s + QStringLiteral("Xml/"));
}

void SetWorkingFoldersWithExchange(const QString& server, const QString& exchange) {
  const QString s = WithTrailingSlash(server);
  SetWorkingFolders(s, s, s + QStringLiteral("DocPdf/"), exchange, s + QStringLiteral("Xml/"));
}

void SetWorkingFoldersFromServerFolder(const QString& server) {
  using working_folders::IsFolder;
  using working_folders::Joined;
  using working_folders::Resolved;
  const WorkingFoldersState& f = WorkingFolders();
  const QString& x = server;
  QString exchange;
  // An exchange folder already set wins if it exists on disk; then "Scambio" in DataFolder, then
  // "Pdf" under the server folder, and last the server folder itself.
  if (!f.ExchangeFolder.isBlank() && IsFolder(f.ExchangeFolder.path()))
    exchange = f.ExchangeFolder.storedText();
  else if (IsFolder(Joined(f.DataFolder, QStringLiteral("Scambio"))))
    exchange = Joined(f.DataFolder, QStringLiteral("Scambio/"));
  else if (IsFolder(Joined(Resolved(x), QStringLiteral("Pdf"))))
    exchange = Joined(x, QStringLiteral("Pdf"));
  else
    exchange = x;
  // The disk is asked with the resolved path, but the text kept is built from x as given. With
  // DataFolder "/b/Dati/" and x ".Archivi/", the test looks at "/b/Dati/Archivi/Xml" and the
  // setting becomes ".Archivi/Xml", so it stays relative.
  const QString xml = MakeDataRelativeFolder(
      IsFolder(Joined(Resolved(x), QStringLiteral("Xml"))) ? Joined(x, QStringLiteral("Xml")) : x);
  const QString pdf = MakeDataRelativeFolder(
      IsFolder(Joined(Resolved(x), QStringLiteral("DocPdf"))) ? Joined(x, QStringLiteral("DocPdf")) : x);
  SetWorkingFolders(x, x, pdf, exchange, xml);
}

QString ResolveDataRelativeFolder(const QString& folder) {
  const QString f = StoredPathToLocal(folder);
  if (!f.startsWith(u'.')) return f;
  // Separators after the dot are dropped, so "./Archivi" and ".Archivi" name the same folder, and
  // "." or "./" alone is DataFolder.
  QString rest = f.mid(1);
  while (!rest.isEmpty() && working_folders::IsSeparator(rest.at(0))) rest.remove(0, 1);
  // Joined directly: a data folder that itself begins with "." (a relative one) would be
  // resolved again, and again, without end.
  const QString data = WorkingFolders().DataFolder;
  return rest.isEmpty() ? data : WithTrailingSlash(StoredPathToLocal(data)) + rest;
}

QString FolderOrDataFolder(const QString& folder) {
  return IsFilled(folder) ? ResolveDataRelativeFolder(folder) : WorkingFolders().DataFolder;
}

QString ResolveDataRelativeFolder(const WorkingFolder& folder) {
  return ResolveDataRelativeFolder(folder.storedText());
}

QString FolderOrDataFolder(const WorkingFolder& folder) { return FolderOrDataFolder(folder.storedText()); }

QString LocalFolderFromStored(const QString& stored) {
  QString p = TrimThenRemoveControls(stored);
  // This must be read before the replacement below, which removes the "\" that marks a Windows
  // path.
  const bool windowsPath = p.contains(u'\\');
  p.replace(u'\\', u'/');
  if (!windowsPath) return p;
  static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:/?"));
  QString rest;
  if (p.startsWith(QStringLiteral("//"))) {
    // \\server\share\rest: the share stands for the data folder's disk.
    const QStringList parts = p.mid(2).split(u'/');
    // The first two parts are server and share: "\\srv\share\Dati\Ditta2" leaves "Dati/Ditta2",
    // which the loop below cuts to "Ditta2".
    rest = parts.mid(2).join(u'/');
  } else if (drive.match(p).hasMatch()) {
    rest = p.mid(drive.match(p).capturedLength());
  } else {
    return p;  // a relative path (".Archivi\Ditta2") stays relative
  }
  // The part after the installation's own "Dati" folder lies in this machine's DataFolder.
  const QStringList parts = rest.split(u'/');
  // Searching from the end makes the deepest "Dati" count: "C:\Dati\X\Dati\Y" gives "Y" under
  // DataFolder. Without such a part the whole rest is kept, so "C:\Altro\X" gives "Altro/X" there.
  for (qsizetype i = parts.size() - 1; i >= 0; --i) {
    if (parts.at(i).compare(QStringLiteral("Dati"), Qt::CaseInsensitive) == 0) {
      rest = parts.mid(i + 1).join(u'/');
      break;
    }
  }
  return WorkingFolders().DataFolder + rest;
}

QString MakeDataRelativeFolder(const QString& folder) {
  const QString data = WorkingFolders().DataFolder;
  // An empty DataFolder is excluded because every text starts with an empty one and would get a
  // ".". The final "/" of DataFolder keeps "/b/Dati2/" from counting as inside "/b/Dati/".
  if (!data.isEmpty() && folder.startsWith(data, Qt::CaseInsensitive)) return u'.' + folder.mid(data.size());
  return folder;
}

std::optional<QString> FolderPartInside(const QString& folder, const QString& base) {
  const QString b = WithTrailingSlash(base.trimmed());
  // Both paths must be absolute; nullopt means not inside, while an empty string means base
  // itself.
  if (b.isEmpty() || !QDir::isAbsolutePath(b) || !QDir::isAbsolutePath(folder)) return std::nullopt;
  if (folder.startsWith(b, Qt::CaseInsensitive)) return folder.mid(b.size());
  if (WithTrailingSlash(folder).compare(b, Qt::CaseInsensitive) == 0) return QString();
  if (QFileInfo::exists(folder)) return std::nullopt;  // a folder of its own, elsewhere
  // Where base lay before: its name in the path, the deepest first that leads to a folder now.
  const QString name = QDir(b).dirName();
  const QStringList parts = QDir::cleanPath(folder).split(u'/', Qt::SkipEmptyParts);
  // With base "/new/Dati/" and a vanished folder "/old/Dati/Archivi/", the name "Dati" matches,
  // the rest is "Archivi", and it is accepted only if "/new/Dati/Archivi" is a folder. Otherwise
  // the search goes on to a shallower match.
  for (qsizetype i = parts.size() - 1; i >= 0; --i) {
    if (parts.at(i).compare(name, Qt::CaseInsensitive) != 0) continue;
    const QString rest = parts.mid(i + 1).join(u'/');
    if (!working_folders::IsFolder(b + rest)) continue;
    // cleanPath took the final "/" away, so it is put back when folder had one, but not on an
    // empty rest, which would become "/".
    return rest.isEmpty() || !folder.endsWith(u'/') ? rest : rest + u'/';
  }
  return std::nullopt;
}

QString FolderSettingOf(const QString& stored) {
  const QString folder = LocalFolderFromStored(stored);
  if (folder.startsWith(u'.')) return folder;
  const std::optional<QString> part = FolderPartInside(folder, WorkingFolders().DataFolder);
  // For DataFolder itself the part is empty and the result is ".", which WorkingFolder turns into
  // "./" and path() resolves to DataFolder.
  return part ? u'.' + *part : folder;
}

QString FolderCompareKey(const QString& folder) { return WithTrailingSlash(folder.trimmed().toUpper()); }

QString InstallMarkerPath() { return FindFileNoCase(WorkingFolders().DataFolder, QStringLiteral("D_Install.txt")); }

bool EnsureInstallationState() {
  WorkingFoldersState& f = WorkingFolders();
  // Only the call that finds the marker missing returns false. It stores 2, so later calls return
  // true while that state stands.
  if (f.InstallationState != 0) return true;
  const bool present = QFileInfo::exists(InstallMarkerPath());
  f.InstallationState = present ? 1 : 2;
  return present;
}

// InstallationState is not changed here, so a first run remains 2 in memory after the marker is
// written.
void WriteInstallMarker(const QString& path) {
  const QDate today = CurrentDate();
  WriteTextLines(path, {QStringLiteral("T:") + DateText(today.day(), today.month(), today.year())});
}

}  // namespace core
