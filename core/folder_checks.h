#pragma once
// The working folders as the features use them (the exchange folder shared by the stations,
// the company suffixes of folders and settings files) and the check of the working folders
// made when the main window is shown.
#include <QString>

#include "core/state.h"

namespace core {

// Company values, read with the company list, and the two export folders of the settings.
struct CompanyNamingState {
  int CompanyIndex = 0;  // 0 for the first company
  QString CompanyName;
  bool SameCustomisationForAllCompanies = false;  // "Mantenere la stessa personalizzazione"
  bool ReservedCommandsEnabled = false;           // lasts for the run
  QString FilconadFolder;                         // "Cartella dove memorizzare il file Filconad"
  QString AccountingExportFolder;
};
CompanyNamingState& CompanyNaming();

QString GetServerFolderResolved();  // DataFolder when ServerFolder is blank
QString GetExchangeFolderFile(const QString& name);
QString GetExchangeOrDataFolder();
QString GetDocumentCopyFolder();      // the exchange folder when documents are copied there
QString GetFilconadFolder();          // or ExchangeFolder when blank
QString GetAccountingExportFolder();  // or ExchangeFolder when blank
// Creates a missing folder; false when the path is blank or the creation failed.
bool EnsureFolderExists(const QString& path);

// "_" + (CompanyIndex + 1) as two digits when condition holds and CompanyIndex > 0.
QString GetCompanySuffix(bool condition);
QString GetCompanyFolderSuffix();
QString GetCompanySysSuffix();
// SysFolder + baseName + the company's customisation suffix + extension.
QString GetCompanySysFile(const QString& baseName, const QString& extension);
// ".X" becomes OthersFolder + "X" + the company folder suffix; any other path unchanged.
QString ResolveCompanyFolder(const QString& path);
QString GetCompanyLabel();   // "Azienda: " + CompanyName when filled
QString GetStationSuffix();  // "_" + the station number (1..StationCount) as two digits
// A settings file that follows the company (base name without ".dat"): the name under which a
// company's folder keeps this station's copy of it ("wiSys" -> "wiSys_01.dat"), and the file the
// folder gives this station: its own copy, else the plain file; empty when neither is there.
QString StationCopyName(const QString& baseName);
QString StationCopyOrPlainIn(const QString& folder, const QString& baseName);

// True for a blank folder or one that exists; else asks whether to continue.
bool CheckFolderExists(const QString& folder, const QString& label = {});
// In multi-user mode the e-invoice folder must be the Xml folder of the server folder.
bool CheckEInvoiceFolderPlace();
// Every working folder in turn; the first refusal stops and gives false.
bool CheckWorkingFolders();

}  // namespace core
