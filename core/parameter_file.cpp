// Opening settings files for reading with retries and the Old copy, whole-file writes with the
// backup copies, and the file copies used across the program.
#include "core/parameter_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>

#include "core/ansi_codec.h"
#include "core/file_lookup.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/number_format_state.h"
#include "core/text_file.h"
#include "core/working_folders.h"

namespace core {

namespace parameter_file {

// Immediate attempts before a file counts as unreadable (another station may be writing it).
constexpr int kAttempts = 4;

// One read of the whole file; the IO result goes through the read check with the path as label.
bool TryRead(const QString& path, QStringList& lines, bool& exists) {
  // Told apart from the result, so that callers can distinguish a missing file from one that is
  // there but cannot be read.
  exists = QFileInfo::exists(path);
  QByteArray bytes;
  if (exists && ReadFileBytes(path, bytes)) {
    SetIOResult(0);
    CheckReadIOResult(path);
    lines = SplitTextLines(DecodeAnsi(bytes));
    return true;
  }
  // A read that fails on an existing file counts as access denied, whatever the cause.
  SetIOResult(exists ? IOAccessDenied : IOFileNotFound);
  CheckReadIOResult(path);
  return false;
}

// The attempts follow one another without a pause, for a missing file too. On failure lines is
// left as it was and exists tells what the last attempt found.
bool ReadWithRetries(const QString& path, QStringList& lines, bool& exists) {
  for (int i = 0; i < kAttempts; ++i)
    if (TryRead(path, lines, exists)) return true;
  return false;
}

// Drops only the last extension: "Ditta.01.Par" gives "Ditta.01".
QString BaseNameOf(const QString& path) { return QFileInfo(path).completeBaseName(); }

}  // namespace parameter_file

// Replaces the last extension within the same folder: "Ditta.Par" with "Old" gives "Ditta.Old". A
// name without a dot gets the extension added.
QString ParameterFileCopyName(const QString& path, const QString& extension) {
  const QFileInfo info(path);
  const QString name = info.fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString stem = dot < 0 ? name : name.left(dot);
  // Cut from the path by length, so the folder keeps its spelling and its closing slash, and is
  // empty for a bare name.
  const QString folder = path.left(path.size() - name.size());
  return FindFileNoCase(folder, stem + u'.' + extension);
}

// True means that lines were obtained, from the file or from its Old copy; wasRead is true only
// for the file itself. SaveSettingsFile relies on that difference when it decides on backups.
bool OpenParameterFileForRead(const QString& path, bool warn, QStringList& lines, bool& wasRead, bool* unreadable) {
  lines.clear();
  bool exists = false;
  const QString actual = FindFileNoCase(QFileInfo(path).path(), QFileInfo(path).fileName());
  wasRead = parameter_file::ReadWithRetries(actual, lines, exists);
  // Settled before the Old copy is tried, so a file that is there but unreadable stays marked even
  // when the copy supplies the values.
  if (unreadable) *unreadable = exists && !wasRead;
  if (wasRead) return true;

  bool copyExists = false;
  if (parameter_file::ReadWithRetries(ParameterFileCopyName(actual, QStringLiteral("Old")), lines, copyExists))
    return true;
  lines.clear();
  if (warn) {
    EnsureInstallationState();
    if (WorkingFolders().InstallationState == 1)
      ShowTranslatedMessageParts(QStringLiteral("Attenzione! File parametri "),
                                 u'"' + parameter_file::BaseNameOf(path) + u'"', QStringLiteral(" non trovato"));
  }
  return false;
}

// Nothing to back up counts as success, otherwise the first save of a new file would fail. The Old
// copy is replaced at each backup, while the second copy goes to one of Sv0 to Sv9 at random, so
// some older contents outlast several saves.
bool BackupParameterFile(const QString& path) {
  if (!QFileInfo::exists(path)) return true;
  const int digit = static_cast<int>(QRandomGenerator::global()->bounded(10));
  return CopyWholeFile(path, ParameterFileCopyName(path, QStringLiteral("Old"))) &&
         CopyWholeFile(path, ParameterFileCopyName(path, QStringLiteral("Sv") + QString::number(digit)));
}

bool OpenParameterFileForWrite(const QString& path, bool makeBackup, const QStringList& lines) {
  const QString actual = FindFileNoCase(QFileInfo(path).path(), QFileInfo(path).fileName());
  const QByteArray bytes = TextLinesBytes(lines);
  // Unchanged contents are neither written nor copied to the backups again.
  if (FileHoldsBytes(actual, bytes)) {
    // Clears the result of an earlier operation, which could otherwise be taken for this one's.
    SetIOResult(0);
    return true;
  }
  for (int i = 0; i < parameter_file::kAttempts; ++i) {
    // The backups are taken only once the new contents are whole on disk: a save that fails
    // never pushes a good copy out of the Old or Sv files.
    WholeFileWrite write(actual);
    // The backup must come before Commit, while the path still holds the previous contents. If it
    // fails, nothing is committed and the next attempt starts afresh, drawing a new Sv digit.
    const bool written = write.Write(bytes) && (!makeBackup || BackupParameterFile(actual)) && write.Commit();
    SetIOResult(written ? 0 : IOWriteFault);
    CheckReadIOResult(actual);
    if (written) return true;
  }
  ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile scrivere il file "), actual);
  return false;
}

bool LoadSettingsFile(const SettingsTable& table, void* state, const QString& path, bool warn, int incompleteAtOrBefore,
                      SettingsFileStatus& status) {
  // Wipes what an earlier load left, including the mark that makes SaveSettingsFile ask before
  // overwriting.
  status = SettingsFileStatus{};
  NumberFormatGlobals().LastBadNumberText.clear();
  QStringList lines;
  status.opened = OpenParameterFileForRead(path, warn, lines, status.wasRead, &status.unreadableAtLoad);
  // The state has not been touched here, so it keeps the values it had before the call.
  if (!status.opened) return false;
  status.lineCount = static_cast<int>(lines.size());
  SettingsReader reader(lines);
  ReadSettingsLines(table, state, reader);
  status.numericError = reader.numericError();
  status.lastBadText = reader.lastBadText();
  status.badLine = reader.firstBadLine();
  status.badLineText = reader.firstBadText();
  // A bad line that matches no setting leaves the name empty, and the report then gives the line
  // number alone.
  if (const SettingLine* bad = FindSettingAtLine(table, status.badLine)) status.badLineName = bad->name;
  // Zero or less turns this check off. With 40, a file of 40 lines is incomplete and one of 41 is
  // not; the load succeeds either way.
  status.incomplete = incompleteAtOrBefore > 0 && status.lineCount <= incompleteAtOrBefore;
  return true;
}

bool SaveSettingsFile(const SettingsTable& table, const void* state, const QString& path, SettingsFileStatus& status,
                      SettingsBackups backups) {
  // A file that was there but could not be read may hold values the defaults would destroy.
  if (status.unreadableAtLoad && QFileInfo::exists(path)) {
    if (!AskTranslatedYesNoParts(QStringLiteral("Il file parametri "), u'"' + QFileInfo(path).fileName() + u'"',
                                 QStringLiteral(" non è stato letto al caricamento. Sovrascriverlo "
                                                "con i valori attuali"),
                                 DefaultButton::No))
      return false;
  }
  SettingsWriter writer;
  WriteSettingsLines(table, state, writer);
  // When the values came from the Old copy, or from no file, no backup is made: copying the file
  // that failed to load would replace the good Old copy.
  const bool copies = backups == SettingsBackups::WhenRead && status.wasRead;
  if (!OpenParameterFileForWrite(path, copies, writer.lines())) return false;
  // Cleared only after a successful write, so a failed save asks again next time.
  status.unreadableAtLoad = false;
  return true;
}

void ReportSettingsNumericErrors(const SettingsFileStatus& status, const QString& fileName) {
  if (!status.numericError) return;
  // Without a line number only the last bad text is known, and the report names just the file.
  if (status.badLine <= 0) {
    NumberFormatGlobals().LastBadNumberText = status.lastBadText;
    ReportNumericErrors(true, fileName);
    return;
  }
  // Set again from the status, since loading another file in between clears the shared text. The
  // place then reads like "Ditta.Par riga 12 (Name)".
  NumberFormatGlobals().LastBadNumberText = status.badLineText;
  QString where = fileName + QStringLiteral(" riga ") + QString::number(status.badLine);
  if (!status.badLineName.isEmpty()) where += QStringLiteral(" (") + status.badLineName + u')';
  ReportNumericErrors(true, where);
}

bool CopyFileOverwriting(const QString& source, const QString& destination) {
  return CopyWholeFile(source, destination);
}

// For five data types a spare copy is made beside the destination, with the third letter of the
// source's extension turned into a dash: "Clienti.Dat" also gives "Clienti.Da-". Neither copy's
// result reaches the caller.
void CopyDataFile(const QString& source, const QString& destination) {
  CopyFileOverwriting(source, destination);
  const QString name = QFileInfo(destination).fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString ext = QFileInfo(source).suffix();
  static const QStringList spared = {QStringLiteral("Arc"), QStringLiteral("Dat"), QStringLiteral("Key"),
                                     QStringLiteral("Rec"), QStringLiteral("Tab")};
  // The length test keeps index 2 below within the text, even if a shorter type joins the list.
  if (!spared.contains(ext, Qt::CaseInsensitive) || ext.size() < 3) return;
  QString spareExt = ext;
  spareExt[2] = u'-';
  const QString stem = dot < 0 ? name : name.left(dot);
  const QString folder = destination.left(destination.size() - name.size());
  CopyFileOverwriting(source, folder + stem + u'.' + spareExt);
}

// The copy is named after the program's own modification date: "prog.exe" changed on 5 March 2024
// gives "prog-05-03-2024.exe". Repeated calls overwrite that copy, while a program with another
// date gets a new one.
void BackupProgramExecutable() {
  const QString program = QCoreApplication::applicationFilePath();
  const QFileInfo info(program);
  if (!info.exists()) return;
  QString date = info.lastModified().toString(QStringLiteral("dd/MM/yyyy"));
  date.replace(u'/', u'-');
  QString kept;
  for (const QChar c : date)
    if (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_') kept += c;
  QString stem = info.fileName();
  // Only an .exe ending is moved behind the date; any other name stays whole and the date follows
  // it.
  const bool exe = stem.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive);
  if (exe) stem.chop(4);
  CopyFileOverwriting(program, info.path() + u'/' + stem + u'-' + kept + (exe ? QStringLiteral(".exe") : QString()));
}

}  // namespace core
