// Loading and saving the system data: wiSys.dat, then 3Dir_Sys.dat and wiSysMul.dat, with the
// corrections applied to the values read.
#include "core/system_data.h"

#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/globals.h"
#include "core/invoice_posting_defaults.h"
#include "core/messages.h"
#include "core/number_format_state.h"
#include "core/system_data_folders.h"
#include "core/system_data_table.h"
#include "core/tables_payment.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "core/workstation_state.h"

namespace core {

namespace system_data {

constexpr int kSalesGridColor = 0xE8FFFF;
constexpr int kPurchaseGridColor = 16510950;
constexpr int kFixedAreaColor = 16118257;
constexpr int kGradientStart = 14867192;  // $E2DAF8
constexpr int kGradientEnd = 8873442;     // $8765E2
constexpr double kPdfScaleFactor = 1.332;
constexpr int kNewInstallationRegisterKind = 10;

// Folders written by the Windows program are read as folders of this machine; the off-line
// folder, kept as the working folders are, follows a data folder that moved.
void LocaliseStoredFolders(SystemDataState& s) {
  s.OffLineFolder = FolderSettingOf(s.OffLineFolder);
  for (QString& folder : s.BackupFolder) folder = LocalFolderFromStored(folder);
}

// The corrections made to the values of wiSys.dat as they are read.
void CorrectLoadedValues(SystemDataState& s) {
  WorkstationState& ws = WS();
  if (ws.WorkstationUserCode < 1) ws.WorkstationUserCode = 1;
  s.RegisterMainDepartment = ClampInt(s.RegisterMainDepartment, 1, 99);
  if (s.JournalAnalysisMonths < 1) s.JournalAnalysisMonths = 6;
  if (s.SalesGridColor < 10) s.SalesGridColor = kSalesGridColor;
  if (s.PurchaseGridColor < 10) s.PurchaseGridColor = kPurchaseGridColor;
  if (s.FixedAreaColor < 10) s.FixedAreaColor = kFixedAreaColor;
  if (s.PdfScaleFactor < 0.01) s.PdfScaleFactor = kPdfScaleFactor;
  if (s.RegisterComPort < 1) s.RegisterComPort = 1;
  s.PointsFormat = s.WholePointsOnly ? 0 : 10;
  if (!(s.CustomWindowColours && s.GradientStartColor > 10)) {
    s.GradientStartColor = kGradientStart;
    s.GradientEndColor = kGradientEnd;
  }
  if (s.AddMeasureMultiple) s.ApplyMultipleToDimensions = false;
}

// Old fiscal printer model codes 0 to 4 become the codes from 10 on.
void ConvertOldRegisterKind(SystemDataState& s) {
  switch (s.RegisterKind) {
    case 0:
      s.RegisterKind = 10;
      if (s.RegisterDescriptionWidth <= 0) s.RegisterDescriptionWidth = 20;
      break;
    case 1:
      s.RegisterKind = 10;
      if (s.RegisterDescriptionWidth <= 0) s.RegisterDescriptionWidth = 10;
      s.RegisterUpperCase = true;
      break;
    case 2: s.RegisterKind = 11; break;
    case 3: s.RegisterKind = 12; break;
    case 4: s.RegisterKind = 13; break;
    default: break;
  }
}

void FillBlankDefaults(SystemDataState& s) {
  for (int i = 0; i < 3; ++i)
    if (IsBlank(s.BackupFolder[i])) s.BackupFolder[i] = QStringLiteral(".Salva%1").arg(i + 1);
}

// A blank code list, the payment names earlier versions stored in its place, or the codes of the
// register a new installation has (kind 10) under a kind written without its own codes, become
// the default codes of the register kind: every receipt would otherwise send names, or kind
// 10's payment numbers to a register that reads them as other payments.
void RepairRegisterPaymentCodes(SystemDataState& s) {
  if (IsBlank(s.RegisterPaymentCodes) || IsPaymentNameList(s.RegisterPaymentCodes) ||
      s.RegisterPaymentCodes.trimmed() == RegisterDefaultPaymentCodes(kNewInstallationRegisterKind))
    s.RegisterPaymentCodes = RegisterDefaultPaymentCodes(s.RegisterKind);
}

// Posting rows of issued invoices that name no account and no code post nothing: an earlier
// version saved them so ("N|||N|||N|||") from a page that was never filled. They get the older
// value kept with the customisation, else the built-in rows.
void RepairInvoicePostingAccounts(SystemDataState& s) {
  s.InvoicePostingAccounts =
      UsableInvoicePostingAccounts(s.InvoicePostingAccounts, Customisation().LegacyInvoicePostingAccounts);
}

}  // namespace system_data

QString SystemDataPath() {
  return FindFileNoCase(WorkingFolders().SysFolder, QString::fromLatin1(kSystemDataFileName));
}

QString SharedSystemDataPath() {
  return FindFileNoCase(WorkingFolders().DocumentsFolder.path(), QString::fromLatin1(kSharedSystemDataFileName));
}

void SetSystemDataDefaults() {
  SystemDataState& s = SystemData();
  // What the last loads found stays: the next save still knows whether to make backups.
  const SettingsFileStatus system = s.SystemFile;
  const SettingsFileStatus shared = s.SharedSystemFile;
  const SettingsFileStatus folders = s.FolderFile;
  s = SystemDataState{};
  s.SystemFile = system;
  s.SharedSystemFile = shared;
  s.FolderFile = folders;
  s.ArchiveIntegrityCheck = WS().MultiUserMode;

  const NumberFormatState nf;
  NumberFormatGlobals().ThousandsSeparatorMode = nf.ThousandsSeparatorMode;
  NumberFormatGlobals().TruncateHiddenDecimals = nf.TruncateHiddenDecimals;
  DateTextGlobals().TwoDigitYear = DateTextState{}.TwoDigitYear;
  const WorkstationState ws;
  WS().WorkstationUserCode = ws.WorkstationUserCode;
  WS().WorkstationUserName = ws.WorkstationUserName;
}

bool LoadSystemData(const QString& fileName) {
  SetSystemDataDefaults();
  SystemDataState& s = SystemData();
  const bool isDefault = fileName.isEmpty();
  const QString path = isDefault ? SystemDataPath() : fileName;

  const bool opened = LoadSettingsFile(SystemDataTable(), &s, path, isDefault, kSystemDataIncompleteAt, s.SystemFile);
  if (!isDefault) s.SystemFile.unreadableAtLoad = false;  // another file: wiSys.dat is not at stake
  system_data::LocaliseStoredFolders(s);
  system_data::CorrectLoadedValues(s);
  if (isDefault) ReportSettingsNumericErrors(s.SystemFile, path);
  system_data::FillBlankDefaults(s);

  if (isDefault && (!opened || s.SystemFile.incomplete)) {
    EnsureInstallationState();
    if (WorkingFolders().InstallationState < 2)
      ShowError(
          QStringLiteral("Il programma non è riuscito a caricare i \"Dati di Sistema\". "
                         "Bisogna importarli da: Utilità/Parametri/Importa/Dati Sistema"));
  }

  WorkstationState& ws = WS();
  if (isDefault) {
    ApplyNetworkRetryCount();
    Load3DirSys();
  }
  ws.IsMainWorkstation = ws.MultiUserMode && ws.WorkstationUserCode == 1;
  if (isDefault) LoadSharedSystemData();

  system_data::ConvertOldRegisterKind(s);
  system_data::RepairRegisterPaymentCodes(s);
  system_data::RepairInvoicePostingAccounts(s);
  if (IsBlank(s.OffLineFolder)) s.OffLineFolder = WorkingFolders().ExchangeFolder.storedText();
  return opened;
}

bool SaveSystemData() {
  SystemDataState& s = SystemData();
  const bool written = SaveSettingsFile(SystemDataTable(), &s, SystemDataPath(), s.SystemFile);
  Save3DirSys();
  SaveSharedSystemData();
  return written;
}

void ApplyNetworkRetryCount() {
  WorkstationState& ws = WS();
  ws.LockRetryCount = ws.MultiUserMode ? 6 + SystemData().NetworkRetryCount : 3;
}

void SwitchOffSystemOption(bool SystemDataState::*option) {
  LoadSystemData();
  SystemData().*option = false;
  SaveSystemData();
}

bool LoadSharedSystemData() {
  SystemDataState& s = SystemData();
  s.SharedSystemFile.wasRead = false;
  if (G().ProgramClosing) return false;
  const QString path = SharedSystemDataPath();
  // No defaults of its own: what the shared file does not hold keeps the value of wiSys.dat.
  if (!LoadSettingsFile(SharedSystemDataTable(), &s, path, false, 0, s.SharedSystemFile)) return false;
  if (s.AddMeasureMultiple) s.ApplyMultipleToDimensions = false;
  system_data::RepairInvoicePostingAccounts(s);
  ReportSettingsNumericErrors(s.SharedSystemFile, QString::fromLatin1(kSharedSystemDataFileName));
  return true;
}

bool SaveSharedSystemData() {
  if (G().ProgramClosing) return false;
  SystemDataState& s = SystemData();
  return SaveSettingsFile(SharedSystemDataTable(), &s, SharedSystemDataPath(), s.SharedSystemFile);
}

}  // namespace core
