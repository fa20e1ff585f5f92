// The company setup dialog's rules. The dialog itself only fills and reads its controls.
#include "setup/company_setup.h"

#include <QFileInfo>
#include <QImageReader>

#include "core/access_rights.h"
#include "core/company_identity.h"
#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/file_lookup.h"
#include "core/globals.h"
#include "core/help_files.h"
#include "core/image_file.h"
#include "core/letterhead.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format_state.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "setup/company_setup_state.h"
#include "setup/setup_state.h"
#include "setup/setup_windows.h"
#include "storage/check_characters.h"

namespace setup {

// Decides whether the company setup may open, runs it, and holds the rules its pages use.
// ShowCompanySetupDialog asks this method first, then loads the settings, runs the installed
// window and reloads the settings when it is not confirmed. The checks, logos and item lists serve
// the controls, while StoreCompanyIdentityData and ApplyActivityAfterSetup put the entered data in
// the stores. Many of the rules work on shared global state, so the order of loading, changing and
// saving matters. A first start on a secondary workstation in multi-user mode opens nothing.
CompanySetupPages CompanySetupPagesFor(CompanySetupOptions options) {
  CompanySetupPages pages;
  if (!core::CheckModuleAccess(17, true, true)) return pages;
  const core::WorkstationState& ws = core::WS();
  if (options.firstStart && ws.MultiUserMode && !ws.IsMainWorkstation) return pages;
  // The company's activity is shown at every opening and changed where the shared archives are
  // kept: on the main workstation.
  pages.activityPage = !ws.MultiUserMode || ws.IsMainWorkstation;
  // A request for the activity page alone has nothing to show on a secondary workstation, so open
  // stays false.
  if (options.activityOnly && !pages.activityPage) return pages;
  pages.open = true;
  return pages;
}

void ShowCompanySetupDialog(CompanySetupOptions options) {
  CompanySetupState& state = CompanySetup();
  // Both flags are cleared before the access check, so a refused opening does not leave the result
  // of an earlier one behind.
  CompanyList().ActivityApplied = false;
  state.Confirmed = false;
  if (!CompanySetupPagesFor(options).open) return;
  // Written back at once, so that "Annulla" can read the customisation as it was.
  core::LoadSystemData();
  core::LoadSharedCustomisationParameters();
  core::SaveCustomisationParameters();
  SetupWindows* windows = InstalledSetupWindows();
  // Without an installed window the setup counts as not confirmed and takes the reload path below.
  state.Confirmed = windows != nullptr && windows->companySetup(options);
  if (!state.Confirmed) {
    // Reading the stored settings again drops the changes made in memory while the dialog was
    // open.
    core::LoadCustomisationParameters();
    core::LoadSystemData();
  }
}

bool IsCompanyNeverSetUp() {
  const core::Globals& g = core::G();
  // One filled field is enough to count as set up; a field of spaces counts as blank.
  for (const QString* text :
       {&g.SellerAddress, &g.SellerTown, &g.SellerReaOffice, &g.SellerReaNumber, &g.SellerShareCapital})
    if (!text->trimmed().isEmpty()) return false;
  return true;
}

void PrepareNewCompanyCodes() {
  // The guard keeps the choices of a company that already has data. The 2 set below is the
  // position of the "Vuoto" item in ShareholderItems.
  if (!IsCompanyNeverSetUp()) return;
  core::G().SellerShareholderSetting = 2;
  core::G().SellerInLiquidation = false;
}

bool CheckFiscalCode(const QString& nation, const QString& code, const QString& fieldName) {
  // The nation is trimmed and compared in capitals, so "it " is Italian too. The code is taken as
  // it is: one made of spaces is not empty and goes on to the checks.
  if (nation.trimmed().toUpper() != QStringLiteral("IT") || code.isEmpty()) return true;
  // The length picks the check: 11 characters go to the VAT number check, 16 to the tax code
  // checksum.
  const bool valid = code.size() < 12 ? storage::IsValidVatNumber(code) : storage::IsValidTaxCodeChecksum(code);
  if (!valid)
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Dati Fiscali errati"),
                                        storage::FiscalDataFaultDetail(fieldName, code));
  return valid;
}

QString LogoFileName(LogoKind kind) {
  return kind == LogoKind::Heading ? QStringLiteral("Logo1.bmp") : QStringLiteral("Logo1-f.bmp");
}

QString LogoFilePath(LogoKind kind) { return core::WorkingFolders().ServerFolder.file(LogoFileName(kind)); }

QImage ReadLogoPicture(const QString& fileName) {
  QImageReader reader(fileName);
  // The format comes from the file's content, not its extension, so a PNG named ".bmp" is still
  // read as a PNG. The list below then limits what is accepted, whatever other formats the
  // installed Qt plugins can read.
  reader.setDecideFormatFromContent(true);
  const QByteArray format = reader.format().toLower();
  if (format != "jpeg" && format != "jpg" && format != "png" && format != "bmp") return {};
  return reader.read();
}

bool WriteLogo(LogoKind kind, const QImage& picture) {
  const QString path = LogoFilePath(kind);
  if (QFileInfo(path).isFile()) {
    const QString base = kind == LogoKind::Heading ? QStringLiteral("Logo1") : QStringLiteral("Logo1-f");
    // The logo is moved aside before the new one takes its name. There is one saved name for each
    // kind, so only the latest previous logo is kept.
    core::RenameFileReplacing(path, core::WorkingFolders().ServerFolder.file(base + QStringLiteral("sav.bmp")));
  }
  if (core::WriteImageFile(picture, path, "BMP")) return true;
  core::ShowTranslatedErrorWithDetail(QStringLiteral("Non si riesce a salvare su: "), path);
  return false;
}

QString MenuPreviewFile(bool horizontal, bool vertical) {
  QString name = QStringLiteral("menu");
  if (horizontal) name += QStringLiteral("-o");
  if (vertical) name += QStringLiteral("-v");
  return core::GetHelpPFolderFile(name + QStringLiteral(".png"));
}

const QStringList& TaxRegimeItems() {
  static const QStringList items = [] {
    static const char* const texts[] = {
        "Ordinario",
        "Contribuenti minimi (art.1, c.96-117, L. 244/07)",
        ">>> Eliminato con le specifiche v. 1.2.1 (Ex Nuove iniziative produttive...)",
        "Agricoltura e attività connesse e pesca (artt.34 e 34-bis, DPR 633/72)",
        "Vendita sali e tabacchi (art.74, c.1, DPR. 633/72)",
        "Commercio fiammiferi (art.74, c.1, DPR 633/72)",
        "Editoria (art.74, c.1, DPR 633/72)",
        "Gestione servizi telefonia pubblica (art.74, c.1, DPR 633/72)",
        "Rivendita documenti di trasporto pubblico e di sosta (art.74, c.1, DPR 633/72)",
        "Intrattenimenti, giochi e altre attività di cui alla tariffa allegata al DPR 640/72 (art.74, c.6, DPR 633/72)",
        "Agenzie viaggi e turismo (art.74-ter, DPR 633/72)",
        "Agriturismo (art.5, c.2, L. 413/91)",
        "Vendite a domicilio (art.25-bis, c.6, DPR 600/73)",
        "Rivendita beni usati, oggetti d’arte, d’antiquariato o da collezione (art.36, DL 41/95)",
        "Agenzie di vendite all’asta di oggetti d’arte, antiquariato o da collezione (art.40-bis, DL 41/95)",
        "IVA per cassa P.A. (art.6, c.5, DPR 633/72)",
        "IVA per cassa (art. 32-bis, DL 83/2012)",
        "Altro",
        "Regime forfettario (art.1, c.54-89, L. 190/2014)"};
    QStringList list;
    for (int i = 0; i < int(std::size(texts)); ++i)
      list.append(QStringLiteral("RF%1    ").arg(i + 1, 2, 10, QLatin1Char('0')) + QString::fromUtf8(texts[i]));
    return list;
  }();
  return items;
}

const QStringList& ShareholderItems() {
  static const QStringList items{QStringLiteral("SU   Socio Unico"), QStringLiteral("SM   Più Soci"),
                                 QStringLiteral("       Vuoto")};
  return items;
}

const QStringList& LiquidationStateItems() {
  static const QStringList items{QStringLiteral("LS   In Liquidazione"), QStringLiteral("LN   Non in Liquidazione")};
  return items;
}

const QStringList& BackupSizeModeItems() {
  static const QStringList items{QStringLiteral("Personalizzato"), QStringLiteral("Minimo (spazio x3)"),
                                 QStringLiteral("Massimo (spazio x15)")};
  return items;
}

BackupSizeMode BackupSizeModeFromNumber(int number) {
  return number >= 0 && number <= 2 ? static_cast<BackupSizeMode>(number) : BackupSizeMode::Custom;
}

// The custom mode leaves the three copy settings as they are. The values change in memory only;
// SaveSystemData, as called in ApplyActivityAfterSetup, stores them.
void StoreBackupSizeMode(BackupSizeMode mode) {
  core::SystemDataState& s = core::SystemData();
  s.BackupSizeMode = int(mode);
  if (mode == BackupSizeMode::Minimum) {
    s.BackupAccessoryMode = 2;
    s.BackupPhotosMode = 2;
    s.BackupMonthlyFolder3 = false;
  } else if (mode == BackupSizeMode::Maximum) {
    s.BackupAccessoryMode = 0;
    s.BackupPhotosMode = 0;
    s.BackupMonthlyFolder3 = true;
  }
}

bool StoreCompanyIdentityData(bool senderPageShown, const std::array<QString, 8>& headingLines) {
  std::array<QString, 8>& stored = core::Letterhead().UserDataLines;
  // Nothing to store also gives false, so a false result alone does not mean that writing failed.
  if (!senderPageShown && headingLines == stored) return false;
  stored = headingLines;
  // Asked before the save, so that a refused liquidation state is cleared in what gets stored.
  if (senderPageShown && core::G().SellerInLiquidation &&
      !core::AskTranslatedYesNo(QStringLiteral("Confermi lo stato di liquidazione dell’Azienda")))
    core::G().SellerInLiquidation = false;
  const bool saved = core::SaveCompanyIdentity();
  // The data are loaded again even when the save failed; the result still reports the save alone.
  core::LoadCompanyIdentity();
  return saved;
}

void ApplyActivityAfterSetup(bool firstStart, ActivityChoice choice, const QString& activityText) {
  // The activity the company already has, as the page showed it, is no change.
  const bool kept = LoadCompanyActivity() == CompanyActivityOf(choice, activityText);
  // The order of the conditions decides when the question appears: only for a wanted change that
  // differs from the present activity, and not at a first start, where the change is applied at
  // once.
  if (ActivityChangeWanted(choice, activityText) && !kept &&
      (firstStart ||
       core::AskTranslatedYesNoParts(
           QStringLiteral("Confermi il cambio del tipo di Attività da gestire con il programma."),
           QStringLiteral("\r\n"),
           QStringLiteral("Attenzione!  Il cambio di Attività comporta l'azzeramento di alcuni archivi del programma."),
           core::DefaultButton::No)))
    ApplyActivityType(choice, activityText);
  // Prices with VAT from the start: the hidden decimals of the price without VAT are rounded, not
  // cut, and so they stay on the days after.
  if (firstStart && core::SystemData().SalePricesIncludeVat) core::NumberFormatGlobals().TruncateHiddenDecimals = false;
  // The three saves run whatever the answer about the activity was, because the other settings of
  // the dialog must be stored too.
  core::SaveSystemData();
  core::SaveSharedCustomisationParameters();
  core::SaveCustomisationParameters();
}

}  // namespace setup
