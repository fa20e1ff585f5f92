// Outside programs started as programs, and documents, folders and addresses handed to the
// desktop's opener, each failure told by the name of what could not start or open.
#include "core/outside_programs.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "core/messages.h"
#include "core/state.h"
#include "core/ui_port.h"
#include "core/working_folders.h"

namespace core {

namespace outside_programs {

// The types Windows runs as programs; a file of these types never runs here.
const QStringList kWindowsProgramTypes = {QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"),
                                          QStringLiteral("cmd"), QStringLiteral("msi")};

bool IsWebAddress(const QString& target) {
  return target.contains(QStringLiteral("://")) || target.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive) ||
         target.startsWith(QStringLiteral("www."), Qt::CaseInsensitive);
}

// An address written without its scheme ("www.…"), as the shell opens it, goes to the browser.
QString AddressToOpen(const QString& target) {
  return target.startsWith(QStringLiteral("www."), Qt::CaseInsensitive) ? QStringLiteral("http://") + target : target;
}

// The program of the desktop that opens such a target, named for the user who lacks it; empty
// for a kind of file no program of the desktop is expected for.
QString MissingProgramOf(const QString& target) {
  if (target.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) return QStringLiteral("un programma di posta");
  if (IsWebAddress(target)) return QStringLiteral("un browser web");
  const QFileInfo info(target);
  if (info.isDir()) return QStringLiteral("un gestore dei file");
  static const struct {
    const char* type;
    const char* program;
  } kPrograms[] = {{"pdf", "un visualizzatore di PDF"}, {"rtf", "un programma di videoscrittura che apra i file RTF"}};
  for (const auto& p : kPrograms)
    if (info.suffix().compare(QLatin1String(p.type), Qt::CaseInsensitive) == 0) return QString::fromUtf8(p.program);
  return {};
}

// What is done with a file: started as a program, or opened as a document.
enum class FileUse { Start, Open };

// Why the file is not started or opened, as the user is told; empty when it may be.
QString RefusalOf(const QString& path, ProgramFileKind kind, FileUse use) {
  switch (kind) {
    case ProgramFileKind::Missing: return QStringLiteral("Programma o file esterno non trovato: ") + path;
    case ProgramFileKind::Windows:
      return QStringLiteral("Il programma esterno \"") + path +
             QStringLiteral("\" è un programma per Windows e non può essere avviato su questo sistema");
    case ProgramFileKind::Runnable:
      return use == FileUse::Open
                 ? QStringLiteral("Il file ") + path + QStringLiteral(" è un programma e non viene aperto")
                 : QString();
    case ProgramFileKind::NotAProgram:
      return use == FileUse::Start
                 ? QStringLiteral("Il file ") + path + QStringLiteral(" non è un programma eseguibile")
                 : QString();
  }
  return {};
}

// True when the file may be used so; otherwise the user is told why.
bool MayUse(const QString& path, FileUse use) {
  const QString refusal = RefusalOf(path, ProgramFileKindOf(path), use);
  if (!refusal.isEmpty()) ShowError(refusal);
  return refusal.isEmpty();
}

// A bare name is looked for along PATH, as a command line finds it; a path is kept as it is.
QString ProgramPath(const QString& program) {
  if (program.contains(u'/')) return program;
  const QString found = QStandardPaths::findExecutable(program);
  return found.isEmpty() ? program : found;
}

}  // namespace outside_programs

OutsideProgramsState& OutsidePrograms() { return StateOf<OutsideProgramsState>(); }

ProgramFileKind ProgramFileKindOf(const QString& path) {
  const QFileInfo info(path);
  if (path.trimmed().isEmpty() || !info.exists()) return ProgramFileKind::Missing;
  QByteArray head;
  if (info.isFile()) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) head = file.read(4);
  }
  // The executable mark alone is not enough: a disk shared with Windows marks every document so.
  if (info.isFile() && info.isExecutable() &&
      (head.startsWith("\x7f"
                       "ELF") ||
       head.startsWith("#!")))
    return ProgramFileKind::Runnable;
  if (info.isFile() &&
      (head.startsWith("MZ") || outside_programs::kWindowsProgramTypes.contains(info.suffix().toLower())))
    return ProgramFileKind::Windows;
  return ProgramFileKind::NotAProgram;
}

bool StartOutsideProgram(const OutsideProgramStart& start) {
  const QString program = outside_programs::ProgramPath(start.program.trimmed());
  if (program.isEmpty()) return false;
  if (!outside_programs::MayUse(program, outside_programs::FileUse::Start)) return false;
  OutsideProgramStart started = start;
  started.program = program;
  if (started.workingFolder.isEmpty()) started.workingFolder = WorkingFolders().DataFolder;
  qint64 processId = 0;
  if (!QProcess::startDetached(started.program, started.arguments, started.workingFolder, &processId)) {
    ShowError(QStringLiteral("Impossibile avviare il programma ") + program);
    return false;
  }
  OutsidePrograms() = {started, processId};
  return true;
}

void TellNothingOpened(const QString& target) {
  const QString what = outside_programs::IsWebAddress(target) ? QStringLiteral("l’indirizzo ")
                       : QFileInfo(target).isDir()            ? QStringLiteral("la cartella ")
                                                              : QStringLiteral("il file ");
  const QString missing = outside_programs::MissingProgramOf(target);
  ShowError(QStringLiteral("Non si trova un programma per aprire ") + what + target +
            (missing.isEmpty() ? QString() : QStringLiteral(": manca ") + missing));
}

bool OpenWithItsProgram(const QString& target) {
  if (target.trimmed().isEmpty()) return false;
  if (!outside_programs::IsWebAddress(target) && !outside_programs::MayUse(target, outside_programs::FileUse::Open))
    return false;
  if (Ui().openExternallyWatched(outside_programs::AddressToOpen(target), [target] { TellNothingOpened(target); }))
    return true;
  TellNothingOpened(target);
  return false;
}

}  // namespace core
