// File, folder and shell dialogs through the user port.
#include "core/file_dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "core/access_rights.h"
#include "core/ansi_codec.h"
#include "core/clock.h"
#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/dialog_services.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/named_configurations.h"
#include "core/number_format_padding.h"
#include "core/number_format_state.h"
#include "core/outside_programs.h"
#include "core/program_log.h"
#include "core/settings_import.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/translation.h"
#include "core/ui_port.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "core/workstation_state.h"
#include "core/write_opening.h"

namespace core {

namespace file_dialogs {

// Asks the user for files and folders, opens them with their programs, and writes logs and text
// files. Choosers turn a request into a FileChoice for the user port, with filters converted by
// DialogFilterOf, and most leave the answer in the shared ChosenFileName, which the next chooser
// overwrites. Names to be saved go through ChooseFileToSave when the final name, extension
// included, needs the overwrite question. Folder openers create what is missing first and then
// hand the folder to ExploreFolder.
QString ChosenWithExtension(const QString& chosen, const QString& extension) {
  if (IsBlank(extension) || extension == QLatin1String("*")) return chosen;
  // A file of that extension written in other letters ("scan.pdf" for "Pdf") is the file chosen:
  // file names tell capitals apart here.
  if (QFileInfo(chosen).suffix().compare(extension, Qt::CaseInsensitive) == 0) return chosen;
  return ReplaceExtension(chosen, extension);
}

// Takes the first filled label: login name, workstation user name, then "P." with the user code,
// as in " - [P.3] ". AppendMemoToLogFile puts it in the heading of each entry.
QString OperatorTag() {
  QString label;
  if (const UserRecord* user = GetLoggedUser()) label = TrimControls(user->LoginName);
  if (label.isEmpty()) label = TrimControls(WS().WorkstationUserName);
  if (label.isEmpty()) label = QStringLiteral("P.") + QString::number(WS().WorkstationUserCode);
  return QStringLiteral(" - [") + label + QStringLiteral("] ");
}

}  // namespace file_dialogs

using namespace file_dialogs;

FileDialogsState& FileDialogs() { return StateOf<FileDialogsState>(); }

// Turns "Tabelle|*.tab;*.txt|Tutti i file|*.*" into "Tabelle (*.tab *.txt);;Tutti i file (*.*)",
// the form Qt dialogs read.
QString DialogFilterOf(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  // Parts are read in pairs, so a last description without a pattern is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1].trimmed();
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    QString description = parts[i].trimmed();
    // A description that already ends with its patterns ("Documenti (*.rtf)") would show them twice.
    const qsizetype open = description.lastIndexOf(QLatin1Char('('));
    if (open >= 0 && description.endsWith(QLatin1Char(')'))) {
      // For "Documenti (*.rtf)" the bracket is at 10 and the length is 17, so 5 characters from 11
      // give "*.rtf". Other bracketed text stays in the description.
      QString shown = description.mid(open + 1, description.size() - open - 2);
      if (shown.replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed() == patterns)
        description = description.left(open).trimmed();
    }
    out << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return out.join(QStringLiteral(";;"));
}

QString DefaultFileFilter(const QString& extension) { return QStringLiteral("File  |*.") + extension; }

bool ChooseFileName(const FileNameRequest& r) {
  // Cleared first, so that a cancelled choice cannot leave the name of an earlier one.
  FileDialogs().ChosenFileName.clear();
  if (!Customisation().FileDialogsEnabled) {
    // This is a reference to the shared setting. The request's own choice is lent to it while the
    // form runs and the kept value is put back below; a return in between would leave the setting
    // changed.
    bool& confirm = NamedConfigurations().ConfirmFileOverwrite;
    const bool kept = confirm;
    confirm = r.confirmOverwrite;
    // The chooser's button takes the caller's caption ("Apri", "Cancella"): it says what the choice does.
    ShowNamedFileForm({r.title,
                       r.buttonCaption,
                       r.proposedName,
                       r.folder,
                       r.extension,
                       r.filter,
                       r.namePrefix,
                       r.companionExtensions,
                       {.storeMode = r.save, .windowsDialogAllowed = true, .deleteAllowed = r.deleteAllowed}});
    confirm = kept;
    return !FileDialogs().ChosenFileName.isEmpty();
  }
  const FileChoice choice{r.title, FolderOrDataFolder(r.folder), r.proposedName,
                          DialogFilterOf(IsBlank(r.filter) ? DefaultFileFilter(r.extension) : r.filter),
                          r.confirmOverwrite};
  if (r.save && !IsBlank(r.extension)) {
    const auto withExtension = [&r](const QString& chosen) { return ReplaceExtension(chosen, r.extension); };
    // With confirmation, ChooseFileToSave asks again when the added extension leads to another
    // existing file. Without it, the extension is put on and no further question follows.
    FileDialogs().ChosenFileName =
        r.confirmOverwrite ? ChooseFileToSave(choice, withExtension) : withExtension(Ui().chooseSaveFile(choice));
    return !FileDialogs().ChosenFileName.isEmpty();
  }
  // Reached when opening, or when saving with a blank extension; in the second case
  // ChosenWithExtension returns the name untouched.
  const QString chosen = r.save ? Ui().chooseSaveFile(choice) : Ui().chooseOpenFile(choice);
  if (chosen.isEmpty()) return false;
  FileDialogs().ChosenFileName = ChosenWithExtension(chosen, r.extension);
  return true;
}

// Goes straight to the user port's dialog, whatever FileDialogsEnabled says; only ChooseFileName
// looks at that setting.
bool ChooseFileToOpenFiltered(const QString& title, const QString& proposedName, const QString& folder,
                              const QString& extension, const QString& filter) {
  FileDialogs().ChosenFileName.clear();
  const QString chosen = Ui().chooseOpenFile({title, FolderOrDataFolder(folder), proposedName,
                                              DialogFilterOf(IsBlank(filter) ? DefaultFileFilter(extension) : filter)});
  if (chosen.isEmpty()) return false;
  FileDialogs().ChosenFileName = ChosenWithExtension(chosen, extension);
  return true;
}

bool ChooseFileToOpen(const QString& title, const QString& proposedName, const QString& folder,
                      const QString& extension) {
  return ChooseFileToOpenFiltered(title, proposedName, folder, extension, QString());
}

QString ChooseFileToSave(FileChoice choice, const SavedFileOf& fileOf) {
  if (IsFilled(choice.fileName)) choice.fileName = fileOf(choice.fileName);
  // Ends with a cancel or an accepted name. If "list" becomes "list.pdf" and the user declines to
  // replace it, the dialog opens again with that folder and "list.pdf" proposed.
  for (;;) {
    const QString chosen = Ui().chooseSaveFile(choice);
    if (chosen.isEmpty()) return {};
    const QString file = fileOf(chosen);
    // The dialog asked itself about the name it gave back.
    if (file == chosen || ConfirmOverwrite(file)) return file;
    choice.folder = FolderOfPath(file);
    choice.fileName = FileNameOfPath(file);
  }
}

bool ChooseProgramFile(const QString& title, const QString& folder) {
  FileDialogs().ChosenFileName.clear();
  const QString chosen = Ui().chooseOpenFile(
      {title, FolderOrDataFolder(folder), QString(), DialogFilterOf(QStringLiteral("Tutti i file|*"))});
  if (chosen.isEmpty()) return false;
  // The name is stored only after this check, so a refused file leaves ChosenFileName empty.
  if (ProgramFileKindOf(chosen) != ProgramFileKind::Runnable) {
    ShowError(QStringLiteral("Il file ") + chosen + QStringLiteral(" non è un programma eseguibile"));
    return false;
  }
  FileDialogs().ChosenFileName = chosen;
  return true;
}

// The answer goes to result alone; ChosenFileName keeps what an earlier chooser left there.
void AskPdfFileName(const QString& proposedName, QString& result) {
  result = ChooseFileToSave(
      {QStringLiteral("Nome da dare al documento in Pdf"), FolderOrDataFolder(WorkingFolders().ExchangeFolder),
       ReadableFileName(proposedName), DialogFilterOf(QStringLiteral("File pdf |*.pdf"))},
      [](const QString& chosen) { return ReplaceExtension(chosen, QStringLiteral("pdf")); });
}

bool ChooseFolder(const QString& currentFolder, const QString& title, QString& folder) {
  // Set before any dialog, so a cancel leaves the caller with the current folder.
  folder = currentFolder;
  if (SystemData().OldFolderPicker) {
    const QString chosen = Ui().chooseOpenFile(
        {title, FolderOfFileOrDefault(WorkingFolders().DataFolder, currentFolder), QStringLiteral("Nome"),
         DialogFilterOf(QStringLiteral("Tutti i file *.*|*.*|Solo le Cartelle |*."))});
    if (!chosen.isEmpty()) folder = BeforeLastBackslash(chosen);
    return !chosen.isEmpty();
  }
  const QString chosen = Ui().chooseFolder({title, currentFolder, QString(), QString()});
  if (!chosen.isEmpty()) folder = chosen;
  return !chosen.isEmpty();
}

bool ShellOpenFile(const QString& fileOrAddress) {
  // This changes the current directory of the whole process and it is not put back. Relative names
  // resolve from the data folder from here on.
  if (IsFilled(WorkingFolders().DataFolder)) QDir::setCurrent(WorkingFolders().DataFolder);
  return OpenWithItsProgram(fileOrAddress);
}

bool ExploreFolder(const QString& folder) { return OpenWithItsProgram(ResolveDataRelativeFolder(folder)); }

void OpenCashBookAttachmentFolder(const QString& code) {
  if (IsBlank(code)) return;
  // The base folder is made before the one for the code, which is padded to six places: "42" gives
  // "000042". Nothing is opened if that folder could not be made.
  const QString base = JoinPath(WorkingFolders().ArchivesFolder, QStringLiteral("File_Archiviati/Pnota"));
  EnsureFolderExists(base);
  const QString sub = JoinPath(base, KeepNameChars(PadLeftZeros(TrimControls(code), 6)));
  EnsureFolderExists(sub);
  if (QFileInfo(sub).isDir()) ExploreFolder(sub);
}

// The underscore keeps the last two numbers apart: without it, archive 1 with number 15 and
// archive 11 with number 5 would both end in "115".
QString DocumentFolderName(int year, const QString& seriesLetter, int partyArchiveNumber, int number) {
  return KeepNameChars(QString::number(year) + seriesLetter + QString::number(partyArchiveNumber) + QLatin1Char('_') +
                       QString::number(number));
}

void OpenDocumentFolder(const QString& kindCode, const QString& documentName, const QString& templateFile,
                        const QString& formerName) {
  const QString kind = JoinPath(WorkingFolders().ArchivesFolder, QStringLiteral("File_Archiviati/") + kindCode);
  EnsureFolderExists(kind);
  QString folder = JoinPath(kind, documentName);
  // The files a user kept under the former name stay where they were: not moved, as two
  // documents of different series may have shared that folder.
  if (const QString former = JoinPath(kind, formerName);
      !formerName.isEmpty() && !QFileInfo(folder).isDir() && QFileInfo(former).isDir())
    folder = former;
  if (!EnsureFolderExists(folder)) return;
  if (IsFilled(templateFile) && QFileInfo(templateFile).isFile()) {
    const QString copy = JoinPath(folder, FileNameOfPath(templateFile));
    // An existing copy is never replaced, so changes the user made in it survive. A failed copy is
    // reported and the folder is opened all the same.
    if (!QFileInfo::exists(copy) && !CopyWholeFile(templateFile, copy))
      ShowError(QStringLiteral("Impossibile copiare il file ") + templateFile + QStringLiteral(" in ") + folder);
  }
  ExploreFolder(folder);
}

void OfferToOpenCreatedFile(const QString& pdfFile, const QString& message) {
  // No file means the print made nothing, so neither a message nor a question appears.
  if (!QFileInfo::exists(pdfFile)) return;
  const QString text =
      message.isEmpty() ? QStringLiteral("File ") + pdfFile + TranslateText(QStringLiteral(" creato")) : message;
  switch (SystemData().AfterPdfAction) {
    case 1: ShellOpenFile(pdfFile); break;
    case 2: ShowMessageText(text); break;
    case 3: break;
    // Any value other than 1, 2 or 3 asks first.
    default:
      if (AskYesNo(text + TranslateText(QStringLiteral(". Lo visualizzo")))) ShellOpenFile(pdfFile);
  }
}

void ImportParametersFile(bool systemData) {
  // The import overwrites the settings.
  if (!CheckModuleAccess(kParametersModule, true, true)) return;
  // The default answer is No, so pressing Enter by habit imports nothing.
  if (!AskTranslatedYesNo(systemData ? QStringLiteral("Confermi l’importazione dei Dati di Sistema")
                                     : QStringLiteral("Confermi l’importazione dei Parametri relativi alla "
                                                      "personalizzazione del Programma"),
                          DefaultButton::No))
    return;
  const QString name = systemData ? QStringLiteral("wiSys.dat") : QStringLiteral("wiultima.dat");
  // The filter keeps the base name and frees the extension, so copies such as "wiSys.bak" can be
  // chosen too.
  const QString chosen = Ui().chooseOpenFile(
      {QStringLiteral("Copiare da:"), WorkingFolders().DataFolder, name,
       DialogFilterOf(QStringLiteral("File Parametri|") + FileBaseName(name) + QStringLiteral(".*"))});
  if (chosen.isEmpty()) return;
  // A file that cannot be read whole changes nothing: the settings in use stay, so the program's
  // end does not save a half-read import over them.
  if (systemData ? ImportSystemDataFile(chosen) : ImportCustomisationFile(chosen)) {
    ShowTranslatedMessage(QStringLiteral("Importazione effettuata"));
    return;
  }
  ShowError(QStringLiteral("Importazione non riuscita: ") + chosen);
}

void AppendMemoToLogFile(const QStringList& lines, const QString& file) {
  QFile f(file);
  if (!OpenForWriting(f, QIODevice::Append | QIODevice::WriteOnly, RefusalNotice::OncePerRun)) return;
  // The moment as every other log writes it, whatever the machine's language.
  QStringList all{LogDateTimeText() + QStringLiteral(" -> ") + OperatorTag()};
  all << lines << QString() << QString() << QString();
  // The entry is built in memory, in the ANSI encoding with CR LF line ends, and handed over in
  // one write.
  QByteArray bytes;
  for (const QString& line : all) bytes += EncodeAnsi(line) + "\r\n";
  f.write(bytes);
}

bool SaveControlLinesToFile(const QString& file, const QStringList& lines) {
  if (IsBlank(file)) return false;
  const bool written = WriteTextLines(file, lines);
  // CheckWriteIOResult is given only a label, so the outcome must be recorded as the I/O result
  // before it is called.
  SetIOResult(written ? 0 : IOWriteFault);
  return CheckWriteIOResult(QStringLiteral("SalvaRichEditGlob"));
}

// Scales the margins to the page: 2100 x 2970 gives 90 at the sides and 120 at top and bottom,
// leaving 1920 x 2730. Each margin is rounded once and used twice, so opposite margins are equal.
QRect ImagePrintArea(int pageWidth, int pageHeight) {
  const int side = qRound(pageWidth * 9 / 210.0);
  const int top = qRound(pageHeight * 12 / 297.0);
  return QRect(side, top, pageWidth - 2 * side, pageHeight - 2 * top);
}

QSize TreePictureSize(int treeWidth, int treeHeight, bool landscape) {
  const double a = landscape ? 297 : 210;
  const double d = landscape ? 210 : 297;
  // The larger ratio is taken so that the picture holds the tree in both directions while keeping
  // the sheet's proportions. The added 0.06 is worth at least 12.6 units a side, more than the 6
  // subtracted. An upright tree of 216 x 303 has scale 1.06 and gives 223 x 315.
  const double scale = std::max((treeWidth - 6) / a, (treeHeight - 6) / d) + 0.06;
  return QSize(qRound(scale * a), qRound(scale * d));
}

}  // namespace core
