#pragma once
// The company setup dialog's rules apart from its widgets: who may open it and on which pages,
// the checks of the sender's codes, the logos, the menu preview, and what "OK" stores.
#include <QImage>
#include <QString>
#include <array>

#include "setup/activity_presets.h"
#include "setup/setup_services.h"

namespace setup {

// The pages the dialog shows for its options, or none when it must not open.
struct CompanySetupPages {
  bool open = false;
  bool activityPage = false;  // at every opening on the main workstation (every one in single-user mode)
};
CompanySetupPages CompanySetupPagesFor(CompanySetupOptions options);

// A company never set up: the seller's address, town, REA office, REA number and share capital
// all blank. Such a company opens with no shareholder code and not in liquidation.
bool IsCompanyNeverSetUp();
void PrepareNewCompanyCodes();

// "Dati Fiscali errati", naming the field and why, when an Italian code is wrong: up to 11
// characters a VAT number, longer a fiscal code; other nations and empty codes pass. False after
// the error.
bool CheckFiscalCode(const QString& nation, const QString& code, const QString& fieldName);

// The two logos of the company folder.
enum class LogoKind { Heading, Watermark };
QString LogoFileName(LogoKind kind);  // "Logo1.bmp", "Logo1-f.bmp"
QString LogoFilePath(LogoKind kind);  // in the company's working folder
// A picture read from a JPEG, PNG or BMP file; null when it cannot be read.
QImage ReadLogoPicture(const QString& fileName);
// The previous logo kept as "Logo1sav.bmp" ("Logo1-fsav.bmp"), then the picture written as the
// bitmap; false after a message when the picture could not be written (the old one stays).
bool WriteLogo(LogoKind kind, const QImage& picture);

// The menu preview of the two choices in "Help_p" ("menu-o.png", "menu-v.png", "menu-o-v.png", "menu.png").
QString MenuPreviewFile(bool horizontal, bool vertical);

// The items of the code lists of the sender page.
const QStringList& TaxRegimeItems();
const QStringList& ShareholderItems();
const QStringList& LiquidationStateItems();
const QStringList& BackupSizeModeItems();

// "Tipo di salvataggio ..." (the system data's BackupSizeMode): the number is the stored one and
// the index of its item in BackupSizeModeItems().
enum class BackupSizeMode { Custom = 0, Minimum = 1, Maximum = 2 };
// The mode of a stored number; a number outside 0..2 reads as Custom.
BackupSizeMode BackupSizeModeFromNumber(int number);
// The settings "Parametri Programma" stores; the minimum and maximum modes set their copy kinds.
void StoreBackupSizeMode(BackupSizeMode mode);

// "OK" with the sender page shown or the heading lines changed: the identity data are stored
// (an "In Liquidazione" state asks for confirmation first, "No" keeps the company out of it);
// true when the store was written.
bool StoreCompanyIdentityData(bool senderPageShown, const std::array<QString, 8>& headingLines);

// After "OK": the activity change (a choice other than the company's kept one), asked for unless
// at a first start; at a first start with sale prices with VAT, hidden decimals no longer cut;
// then the settings saved.
void ApplyActivityAfterSetup(bool firstStart, ActivityChoice choice, const QString& activityText);

}  // namespace setup
