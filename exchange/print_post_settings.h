#pragma once
// The FILCONAD settings and the accounting export tables that the print-and-post dialog sets on
// its pages and the FILCONAD, EDI and accounting exports read: in memory with their defaults
// until the dialog stores them.
#include <QString>

namespace exchange {

// "Codice Fornitore", "Tipo tracciato record", "Filconad unico per più Fatture", "Gestire più
// Codici Fornitori" and "Estensione filconad in txt".
struct FilconadOptions {
  QString FilconadSupplierCode;
  int FilconadLayoutType = 0;
  bool FilconadSingleFile = false;
  bool EdiMultipleSupplierCodes = false;
  bool FilconadTxtExtension = false;
};
struct FilconadSettingsState : FilconadOptions {};
FilconadSettingsState& FilconadSettings();
// A copy of the settings as the dialog last left them.
FilconadOptions CurrentFilconadOptions();
// "L'esportazione documenti FILCONAD" (system data, "Gestire"): off, as in a new installation,
// neither the menus nor the print window offer FILCONAD files.
bool FilconadExportManaged();
// The record layout type the next FILCONAD or EDI file is written with (an export that runs
// under a layout of its own puts the dialog's back afterwards).
void SetFilconadLayoutType(int type);

// The accounting export parameters of the dialog's page "Dati Esporta" as it last built them, as
// '|' lists: the company code, the VAT label and accounting code pairs, the series index and
// register code pairs, the causal key and account pairs, and for the rows export's items 1 to 5
// the header answer (1 to 33) holding each.
struct AccountingExportTables {
  QString TrafCompanyCode = QStringLiteral("00001");
  QString VatCodeTable;
  QString RegisterTable;
  QString AccountTable;
  QString ExportItemMapping;
};
struct AccountingExportSettingsState : AccountingExportTables {};
AccountingExportSettingsState& AccountingExportSettings();
AccountingExportTables CurrentAccountingExportTables();

}  // namespace exchange
