#pragma once
// The files the program ships (municipality lists, example companies, help texts, the manual),
// found where its data are: a user's own copy in the data folder's "Altri/" first, then "data/"
// beside the program, then the source tree's "data/" when the program runs from its build.
#include <QString>
#include <QStringList>

namespace core {

struct ShippedFilesState {
  // The source tree's "data/" folder (ending with "/"); a test of a missing shipped file blanks it.
  QString SourceDataFolder = DefaultSourceDataFolder();
  static QString DefaultSourceDataFolder();
};
ShippedFilesState& ShippedFiles();

// The folders searched, in that order, each ending with "/"; an unset one is left out.
QStringList ShippedDataFolders();
// The shipped file or folder of that relative name ("Capcf02.cap", "examples/Arch_08"), as a
// full path; empty when no folder holds it.
QString FindShippedFile(const QString& relative);
// A file of a help folder ("Help", "Help_p", "Manuale"), names read without regard to case: the
// user's own in "Altri/", then the folder beside the program, then the shipped data; when none
// holds it, the place beside the program.
QString FindHelpFolderFile(const QString& folder, const QString& relative);
// The user's own copy of a help folder's file, where FindHelpFolderFile looks first: the page a
// user edits is saved there, never over the installation's. Empty when there is no data folder.
QString UserHelpFolderFile(const QString& folder, const QString& relative);
// A file the program keeps beside itself ("BRV3.jpg", the change list "wiAggiorX.rtf"), found as
// the help folders' files are: the user's own in "Altri/", the program folder, then the shipped
// data; when none holds it, the place in the program folder.
QString FindProgramFolderFile(const QString& name);

}  // namespace core
