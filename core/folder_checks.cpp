// The working folders as features use them, the company suffixes, and the folder check at start.
#include "core/folder_checks.h"

#include <QDir>
#include <QFileInfo>

#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/system_data_state.h"
#include "core/text_utils.h"
#include "core/word_case.h"
#include "core/working_folders.h"
#include "core/workstation_state.h"

namespace core {

namespace folder_checks {

// Works out the folders and names that depend on the settings, the company and the station, and
// asks the user about folders that are missing or misplaced. The getters read the shared state
// afresh at each call, so a changed setting counts from the next call on. The company suffixes
// come from one function and differ only in the setting that switches them on. The checks run in a
// fixed order, and a problem found becomes a question that the user may answer by going on.
QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Either text is handed back as stored, without being resolved against the data folder.
QString ExchangeOr(const QString& folder) {
  return IsBlank(folder) ? WorkingFolders().ExchangeFolder.storedText() : folder;
}

}  // namespace folder_checks

CompanyNamingState& CompanyNaming() { return StateOf<CompanyNamingState>(); }

QString GetServerFolderResolved() {
  const WorkingFolder& server = WorkingFolders().ServerFolder;
  return server.isBlank() ? WorkingFolders().DataFolder : ResolveDataRelativeFolder(server);
}

QString GetExchangeFolderFile(const QString& name) { return JoinPath(WorkingFolders().ExchangeFolder, name); }

QString GetExchangeOrDataFolder() { return FolderOrDataFolder(WorkingFolders().ExchangeFolder); }

QString GetDocumentCopyFolder() {
  return SystemData().ExchangeFolderDocumentCopies ? WorkingFolders().ExchangeFolder.path()
                                                   : WorkingFolders().DocumentsFolder.path();
}

QString GetFilconadFolder() { return folder_checks::ExchangeOr(CompanyNaming().FilconadFolder); }

QString GetAccountingExportFolder() { return folder_checks::ExchangeOr(CompanyNaming().AccountingExportFolder); }

bool EnsureFolderExists(const QString& path) {
  if (IsBlank(path)) return false;
  // mkpath also makes missing parent folders and gives true for a folder already there, so calling
  // this again does no harm.
  return QDir().mkpath(ResolveDataRelativeFolder(path.trimmed()));
}

QString GetCompanySuffix(bool condition) {
  const int index = CompanyNaming().CompanyIndex;
  // Index 0, the first company, keeps the plain names; index 1 gives "_02", because the numbers in
  // names count from one.
  if (!condition || index <= 0) return {};
  return u'_' + folder_checks::TwoDigits(index + 1);
}

QString GetCompanyFolderSuffix() { return GetCompanySuffix(SystemData().CompanyFolderSuffixEnabled); }

// The setting is turned round here: sharing one customisation means no suffix.
QString GetCompanySysSuffix() { return GetCompanySuffix(!CompanyNaming().SameCustomisationForAllCompanies); }

QString GetCompanySysFile(const QString& baseName, const QString& extension) {
  // "dat" and ".dat" are both accepted; with company index 1 and separate customisations, "wiSys"
  // becomes "wiSys_02.dat".
  const QString ext = extension.startsWith(u'.') ? extension : u'.' + extension;
  return FindFileNoCase(WorkingFolders().SysFolder, baseName + GetCompanySysSuffix() + ext);
}

QString ResolveCompanyFolder(const QString& path) {
  if (!path.startsWith(u'.')) return path;
  // With company index 2 and the folder suffix enabled, ".Archivio" becomes "Archivio_03" inside
  // OthersFolder.
  return JoinPath(WorkingFolders().OthersFolder, path.mid(1) + GetCompanyFolderSuffix());
}

QString GetCompanyLabel() {
  const QString name = CompanyNaming().CompanyName;
  return IsFilled(name) ? QStringLiteral("Azienda: ") + name : QString();
}

QString GetStationSuffix() {
  const WorkstationState& ws = WS();
  // The upper bound is held at one or more, so the range is not reversed when StationCount is 0.
  // With three stations, code 7 gives "_03".
  const int station = ClampInt(ws.WorkstationUserCode, 1, qMax(1, ws.StationCount));
  return u'_' + folder_checks::TwoDigits(station);
}

QString StationCopyName(const QString& baseName) { return baseName + GetStationSuffix() + QStringLiteral(".dat"); }

QString StationCopyOrPlainIn(const QString& folder, const QString& baseName) {
  const QString base = WithTrailingSlash(folder);
  // The station's own copy must stay first, since the first name found is returned. Both are
  // looked up in exactly this case, unlike in GetCompanySysFile.
  for (const QString& candidate : {base + StationCopyName(baseName), base + baseName + QStringLiteral(".dat")})
    if (QFileInfo::exists(candidate)) return candidate;
  return {};
}

bool CheckFolderExists(const QString& folder, const QString& label) {
  if (IsBlank(folder)) return true;
  if (QDir(ResolveDataRelativeFolder(folder)).exists()) return true;
  const QString what = IsBlank(label) ? QStringLiteral("di lavoro") : label;
  // The question shows the folder as it was given, not the resolved path that was tested.
  return AskTranslatedYesNoParts(QStringLiteral("Cartella ") + what + QStringLiteral(" non trovata"),
                                 QStringLiteral(" [") + folder + u']', QStringLiteral(" Continuo"));
}

bool CheckEInvoiceFolderPlace() {
  if (!WS().MultiUserMode) return true;
  const WorkingFoldersState& f = WorkingFolders();
  // Both folders are compared through the path of one file name placed inside them, so a slash at
  // the end of either makes no difference. The file itself is not looked for.
  const QString marker = QStringLiteral("X.DAT");
  // One separator between the server folder and "Xml", whether or not it ends with one.
  const QString expected = JoinPath(SubFolder(f.ServerFolder, QStringLiteral("Xml")), marker).trimmed().toUpper();
  if (!f.EInvoiceFolder.isBlank()) {
    const QString actual = JoinPath(f.EInvoiceFolder, marker).trimmed().toUpper();
    if (actual == expected) return true;
  }
  // A blank e-invoice folder passes CheckFolderExists but not this check: in multi-user mode it
  // leads to the question, with nothing between the first brackets.
  const QString shown =
      !f.EInvoiceFolder.isBlank() ? CapitalizeAsAddress(JoinPath(f.EInvoiceFolder, marker)) : QString();
  return AskTranslatedYesNoParts(QStringLiteral("Cartella Fatture Elettroniche inesatta"),
                                 QStringLiteral(" [") + shown + QStringLiteral("] <> [") + expected + u']',
                                 QStringLiteral(" Continuo"));
}

bool CheckWorkingFolders() {
  const WorkingFoldersState& f = WorkingFolders();
  // The e-invoice folder is tested for existence before its place is compared, and a refusal
  // spares the user the questions after it.
  return CheckFolderExists(f.ServerFolder.storedText(), QStringLiteral("di lavoro")) &&
         CheckFolderExists(f.CashBookFolder.storedText(), QStringLiteral("di lavoro")) &&
         CheckFolderExists(f.PdfFolder.storedText(), QStringLiteral("documenti PDF")) &&
         CheckFolderExists(f.ExchangeFolder.storedText(), QStringLiteral("di Scambio")) &&
         CheckFolderExists(f.EInvoiceFolder.storedText(), QStringLiteral("per le Fatture Elettroniche")) &&
         CheckEInvoiceFolderPlace() && CheckFolderExists(CompanyNaming().FilconadFolder, QStringLiteral("FILCONAD"));
}

}  // namespace core
