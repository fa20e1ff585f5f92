// Serial numbers through the outside program, and the files linked to a document.
#include "entry/linked_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "core/field_lists.h"
#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/outside_programs.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_texts_output_names.h"

namespace entry {

// Starts an outside serial-number program and manages the PDF files linked to a document. The
// state shared through this function holds the command for the run and the current position, which
// the link, unlink and button functions all read. No list of links is stored: a link exists when a
// file with the name derived from the document and position is in the PDF folder. The document
// concerned must therefore be the current one when these functions are called.
LinkedFilesState& LinkedFiles() { return core::StateOf<LinkedFilesState>(); }

// The command set for this run, else the program "Duzidez" installed in the program's folder.
QString SerialNumberCommandLine() {
  // The set command is returned without checking that its program exists; a wrong one shows up
  // only at the start.
  const QString set = LinkedFiles().SerialNumberCommand.trimmed();
  if (!set.isEmpty()) return set;
  const QFileInfo installed(core::InProgramFolder(QStringLiteral("Duzidez")));
  // Quoted, so a program folder with blanks stays one word of the command.
  return installed.isFile() && installed.isExecutable() ? u'"' + installed.absoluteFilePath() + u'"' : QString();
}

// Worked out at each call, so a command set later, or a program installed meanwhile, counts at
// once.
bool IsSerialNumberProgramSet() { return !SerialNumberCommandLine().isEmpty(); }

// The leading code joins operation and side: 1 and 2 load or unload, 3 and 4 search, the even ones
// for sales. A sales search for article A1 and document 12 starts with "4|A1|12|", followed by the
// date and its bar.
QString SerialNumberParameters(int operation, bool salesSide, const QString& articleCode, const QString& numberText,
                               const QString& dateText) {
  QString code;
  if (operation == kSerialLoadUnload)
    code = salesSide ? QStringLiteral("2") : QStringLiteral("1");
  else if (operation == kSerialSearch)
    code = salesSide ? QStringLiteral("4") : QStringLiteral("3");
  else
    return {};
  return code + QLatin1Char('|') + core::MakeBarField(articleCode) + core::MakeBarField(numberText) +
         core::MakeBarField(dateText);
}

bool StartSerialNumberProgram(const QString& parameters) {
  if (!IsSerialNumberProgramSet()) return false;
  // splitCommand respects double quotes, so a quoted path with blanks stays one word. The check
  // above keeps a blank command from reaching takeFirst, which needs a non-empty list.
  QStringList arguments = QProcess::splitCommand(SerialNumberCommandLine());
  const QString program = arguments.takeFirst();
  // Added after the split as a single argument, so blanks inside an article code do not break it
  // up.
  if (!parameters.isEmpty()) arguments << parameters;
  return core::StartOutsideProgram({.program = program, .arguments = arguments});
}

QString LinkedFileName(int position) {
  return documents::BuildDocumentCopyFileName(core::WorkingFolders().PdfFolder.path(), QStringLiteral("pdf"), position);
}

QString DocumentPdfCopyName() {
  return core::JoinPath(core::WorkingFolders().PdfFolder,
                        documents::BuildDocumentOutputFileName(0) + QStringLiteral(".pdf"));
}

// Finds the links by searching the folder with the copy name in which the position is replaced by
// a wildcard, then reads the position back from what follows the common part of each name.
QString LinkedDocumentsLabel() {
  const QFileInfo pattern(documents::BuildDocumentCopyFileName(core::WorkingFolders().PdfFolder.path(),
                                                               QStringLiteral("pdf"), documents::kEveryCopy));
  const QString base = pattern.completeBaseName().chopped(1);  // without the "*"
  QStringList positions;
  for (const QString& name : QDir(pattern.absolutePath()).entryList({pattern.fileName()}, QDir::Files)) {
    // Nothing after the common part is position 1 and "_2" is position 2. Any other rest belongs
    // to a different name that merely begins alike, such as document 10 when looking for 1, and is
    // skipped.
    const QString rest = QFileInfo(name).completeBaseName().mid(base.size());
    if (rest.isEmpty())
      positions << QStringLiteral("1");
    else if (rest.startsWith(QLatin1Char('_')))
      positions << rest.mid(1, 3);
  }
  return QStringLiteral("Documenti collegati: ") +
         (positions.isEmpty() ? QStringLiteral("Nessuno") : positions.join(u'-'));
}

// Both answers come from the disk at the time of the call, so they must be asked for again after
// linking, unlinking or a change of position.
LinkedFileButtons LinkedFileButtonsState() {
  return {QFile::exists(LinkedFileName(LinkedFiles().Position)), QFile::exists(DocumentPdfCopyName())};
}

bool LinkChosenFile(const QString& chosen) {
  QFile source(chosen);
  if (!source.open(QIODevice::ReadOnly)) {
    core::ShowError(QStringLiteral("File non trovato ") + chosen);
    return false;
  }
  // The content is read completely and the source closed before the target is written, so a source
  // that cannot be opened leaves an existing link untouched.
  const QByteArray bytes = source.readAll();
  source.close();
  const QString target = LinkedFileName(LinkedFiles().Position);
  if (!core::WriteFileBytes(target, bytes)) {
    core::ShowError(QStringLiteral("Impossibile scrivere il file ") + target);
    return false;
  }
  return true;
}

// Cancelling the file choice returns false without a message; failures of the copy are reported by
// LinkChosenFile.
bool LinkFile() {
  if (!core::ChooseFileToOpen(QStringLiteral("File da collegare"), QString(),
                              core::WorkingFolders().ExchangeFolder.path(), QStringLiteral("Pdf")))
    return false;
  return LinkChosenFile(core::FileDialogs().ChosenFileName);
}

bool UnlinkFile() {
  // "No" is the default button, so a hasty Enter does not delete the file.
  if (!core::AskYesNo(QStringLiteral("Cancellare il collegamento con il File"), core::DefaultButton::No)) return false;
  const QString linked = LinkedFileName(LinkedFiles().Position);
  // A file that is already gone counts as unlinked and gives true; only a failed deletion is an
  // error.
  if (QFileInfo::exists(linked) && !QFile::remove(linked)) {
    core::ShowError(QStringLiteral("Impossibile cancellare il file ") + linked);  // the link stays as it was
    return false;
  }
  return true;
}

// Does nothing, and shows no message, when there is no file to open.
void OpenWithShell(const QString& fileName) {
  if (!fileName.trimmed().isEmpty() && QFile::exists(fileName)) core::ShellOpenFile(fileName);
}

}  // namespace entry
