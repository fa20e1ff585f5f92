#pragma once
// Where the help pages, manuals, settings-search memos, e-invoice print models and the outside
// programs lie, and the temporary files handed to printouts.
#include <QString>

namespace core {

// A file of "Help/" or "Help_p/" (manuals, information files, settings-search memos): the
// user's own in the data folder's "Altri/", the program's own, then the shipped data
// (core/shipped_files.h); when none holds it, the place beside the program.
QString GetHelpFolderFile(const QString& name);
QString GetHelpPFolderFile(const QString& name);
// The settings-search memo of a kind: 1 invoices, 2 details, 3 system data, 4 archives, in
// OthersFolder + "Help_p/" (copied there from the program's "Help_p" when missing).
QString GetSettingsSearchFile(int kind);
// A numbered help page: prefix + the number with at least two digits + ".rtf".
QString GetHelpPageFile(const QString& prefix, int number);
// The print model of an e-invoice by the rules level of the working date.
QString GetSpecificationFile(bool simplified);
QString GetRemoteAssistanceProgram();
// The remote-assistance program is in the help folder and can run on this system (a Windows
// program cannot): its commands are offered only then.
bool RemoteAssistanceProgramRuns();
// The change list kept beside the program, shown after an update.
inline constexpr char kChangeListFile[] = "wiAggiorX.rtf";
// The date a change list bears (dd/mm/yyyy): the creation date its rich text records
// ("{\creatim\yr..\mo..\dy..}", as the list is made for a release), else the file's
// last-write date; empty when the file cannot be read.
QString ChangeListDateText(const QString& path);
QString GetInvoiceViewerProgram();

QString GetPrintNotesTempFile(QChar ch);      // TempFolder + "Note" + ch + "StGraf.tmp"
QString GetGraphTempFile();                   // TempFolder + "StGraf.tmp"
QString GetPassTelFilFile();                  // ArchivesFolder + "_PassTelFil.dat"
QString GetExecutableSuffix();                // "_vp.exe" on the old-systems option, else ".exe"
double GetFileDateTime(const QString& name);  // last write as days from 30/12/1899; 0 when missing
// The name of the first file matching the pattern (a folder and a wildcard name), else default.
QString FirstMatchingFileName(const QString& pattern, const QString& defaultName);
// A JPEG or PNG picture converted to TempFolder + "Tmp.bmp" (that path returned); any other
// file name returned unchanged.
QString ConvertImageToBitmapFile(const QString& fileName);
QString EInvoiceRulesLevelText();

}  // namespace core
