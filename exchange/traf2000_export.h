#pragma once
// Invoices passed to the accountant: the TRAF2000 fixed-width records ("txt (TeamSystem)") and
// the tab-separated accounting rows with their master-data file ("txt (Datev)"). Both read the
// document (header and party) and the parameters of the page "Dati Esporta".
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "documents/document_value.h"
#include "exchange/edi_fixed_record.h"
#include "exchange/exchange_services.h"
#include "storage/archive_types.h"

namespace exchange {

// The lookups of the export parameters.
QString MapAccountCode(const QString& key);  // digits only; empty when the key has no account
QString RegisterCodeOf(int series);
// What a VAT value is looked up by in the table " Codici IVA (3 car.) ": the code the VAT table
// gives it in brackets, else its nature ("N4") for an exemption, else its rate ("22").
// exempt: no rate stands for it, so the table must give its code.
struct AccountingVatKey {
  QString key;
  bool exempt = false;
};
AccountingVatKey AccountingVatKeyOf(double vat);
// The table's code of the key; without one, a rate's own label, and for an exempt key nothing
// (every nature would otherwise be written as the same "0").
QString AccountingVatCodeOf(const AccountingVatKey& key);
QString GetAccountingVatCode(double vat);  // AccountingVatCodeOf(AccountingVatKeyOf(vat))
QString ExportItemAnswerOf(const documents::Rec_TestFatt2v& h, int item);
QString GetAccountingFieldTitle(int item);  // 1 to 5; empty outside

// Length of the surname in a name "Rossi Mario" or "De*Luca Anna"; 0 without a blank.
int SurnameLength(const QString& name);
// M w: the amount with two implied decimals zero-filled, '-' last when negative (no sign for +),
// blanks for 0; fits, when given, is false when the digits needed more room than the field (the
// text is then cut and must not be written).
QString TrafAmount(double value, int width, bool* fits = nullptr);
// The two 7000-character records of the document (the second only with withholding); the numbers
// longer than their fields are noted in overflows, and the exempt VAT keys without a code in
// unmappedVat (their fields left blank).
QStringList BuildTraf2000Records(const documents::Document& document, const documents::DocumentParameters& parameters,
                                 storage::PArchivio partyArchive, NumberOverflows& overflows,
                                 QStringList* unmappedVat = nullptr);

// ExportTraf2000 and ExportAccountingRows are services (exchange_services.h).

// The whole-file write of the exports: appended to what the file holds, or replacing it.
// "Scrittura su " + path is shown and logged when it fails.
bool WriteExportFile(const QString& path, const QByteArray& bytes, bool append);

}  // namespace exchange
