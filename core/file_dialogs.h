#pragma once
// The shared ways every form asks for a file, a folder or a PDF name, hands a file, folder or
// address to its program or to the file manager, offers a new PDF and appends a text to a log
// file; the import of a settings file (core/dialog_services.h) is built here too. The dialogs are drawn by the user
// port (core/ui_port.h).
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/state.h"
#include "core/ui_port.h"

namespace core {

struct FileDialogsState {
  QString ChosenFileName;  // the file chosen by the last file dialog of these routines
};
FileDialogsState& FileDialogs();

struct FileNameRequest {
  QString title{};
  QString buttonCaption{};
  QString proposedName{};
  QString folder{};     // blank: the data folder
  QString extension{};  // blank: the chosen name as it stands
  QString filter{};     // "description|pattern|..."; blank: "File  |*." + extension
  QString namePrefix{};
  QString companionExtensions{};
  bool save = false;
  bool deleteAllowed = false;
  bool confirmOverwrite = true;  // a choice that appends to the file asks nothing about it
};

// The program's filter texts ("Tabelle|*.tab|Tutti i file|*.*") as the dialogs take them.
QString DialogFilterOf(const QString& filter);
QString DefaultFileFilter(const QString& extension);  // "File  |*." + extension

// True when a file was chosen; then FileDialogs().ChosenFileName holds it (with the given
// extension when that is filled). With the program's own file dialogs switched off in the
// settings, the named-file chooser is used.
bool ChooseFileName(const FileNameRequest& request);
bool ChooseFileToOpenFiltered(const QString& title, const QString& proposedName, const QString& folder,
                              const QString& extension, const QString& filter);
bool ChooseFileToOpen(const QString& title, const QString& proposedName, const QString& folder,
                      const QString& extension);
// The file a save dialog's chosen name stands for: the name with the extension of the file the
// caller writes put on or put in place of its own.
using SavedFileOf = std::function<QString(const QString& chosen)>;
// A save dialog for the file the caller will write: the name is proposed with that file's
// extension, so the dialog's own question before replacing a file looks at the file really
// written; a name chosen without it takes it, and a file of that name already there is asked
// about ("Confermi riscrittura"), "No" going back to the dialog. Empty when cancelled.
QString ChooseFileToSave(FileChoice choice, const SavedFileOf& fileOf);
// A program to run chosen as it is, every file shown: a file that cannot be run is told and not
// taken. True when one was chosen; then FileDialogs().ChosenFileName holds it.
bool ChooseProgramFile(const QString& title, const QString& folder);
// "Nome da dare al documento in Pdf" in the exchange folder, the proposed name with single blanks
// between its words; empty when cancelled.
void AskPdfFileName(const QString& proposedName, QString& result);
// The chosen folder, or the current one when cancelled (then false). The dialog opens in the
// current folder.
bool ChooseFolder(const QString& currentFolder, const QString& title, QString& folder);

// The shell's "open" of a file or address from DataFolder (core/outside_programs.h
// OpenWithItsProgram, which never runs a program); false, after a message naming it, when it is
// missing, is a program or nothing opens it.
bool ShellOpenFile(const QString& fileOrAddress);
bool ExploreFolder(const QString& folder);  // "." folders inside the data folder
void OpenCashBookAttachmentFolder(const QString& code);
// A document's own folder: year, series letter, party archive number, "_" and number, reduced
// to name characters ("2021A1_15").
QString DocumentFolderName(int year, const QString& seriesLetter, int partyArchiveNumber, int number);
// "File_Archiviati/<kind code>/<document name>" under the archives folder, made when missing,
// with a copy of the template file when it names one the folder lacks, then explored. A folder
// kept under the document's former name (`formerName`: its name before the series letter and
// the party archive's number were part of it) is opened where it is while the new one is missing.
void OpenDocumentFolder(const QString& kindCode, const QString& documentName, const QString& templateFile,
                        const QString& formerName = QString());
// After a print to PDF: by the "Dopo la creazione dei Pdf ..." setting, open the file, say it
// was made, do nothing, or ask.
void OfferToOpenCreatedFile(const QString& pdfFile, const QString& message);

// Appends the date and time, " -> ", the operator and the lines, then three empty lines.
void AppendMemoToLogFile(const QStringList& lines, const QString& file);
// Rewrites the file with the lines; a failure is logged with label "SalvaRichEditGlob".
bool SaveControlLinesToFile(const QString& file, const QStringList& lines);

// Printing pictures: the area of the page between margins of 9 mm at the sides and 12 mm at
// top and bottom of an A4 sheet; the picture size of a tree of width x height.
QRect ImagePrintArea(int pageWidth, int pageHeight);
QSize TreePictureSize(int treeWidth, int treeHeight, bool landscape);

}  // namespace core
