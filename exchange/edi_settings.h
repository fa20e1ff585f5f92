#pragma once
// The seller's EDI identity and the per-message mapping of the Euritmo export items to the 33
// additional data of the document header, kept in "Mitt_EDI.dat" (documents folder), the
// mappings also in the shared customisation parameters; the item titles and default data; the
// file names of the FILCONAD files and of the predefined-articles lists.
#include <QList>
#include <QString>
#include <QStringList>

#include "exchange/edi_fixed_record.h"  // DatumLabels

namespace documents {
struct Rec_TestFatt2v;
}

namespace exchange {

// The messages: INVOIC (invoice or credit note), DESADV (dispatch advice), ORDERS (order).
inline constexpr int kEdiInvoic = 0, kEdiDesadv = 1, kEdiOrders = 2;
inline constexpr int kEdiMessageCount = 3;

// The sender data, one set per company.
struct EdiSenderData {
  int identifierType = 0;  // 0 "ZZ", 1 "EN", 2 "14"
  // The 19 texts in the file's order: identifier, company name, address, city, province,
  // postal code, nation, national VAT number, court, licence, REA, share capital,
  // international VAT number, fiscal code, phone, fax, telex, e-mail, party code.
  QStringList texts = QStringList(19, QString());
  int partyCodeType = 0;  // 0 "14", 1 "VA", 2 "91", 3 "92", 4 "ZZ"
};
// The places of the texts.
enum EdiSenderText {
  kSenderIdentifier,
  kSenderName,
  kSenderAddress,
  kSenderCity,
  kSenderProvince,
  kSenderPostCode,
  kSenderNation,
  kSenderNationalVat,
  kSenderCourt,
  kSenderLicence,
  kSenderRea,
  kSenderCapital,
  kSenderInternationalVat,
  kSenderFiscalCode,
  kSenderPhone,
  kSenderFax,
  kSenderTelex,
  kSenderEmail,
  kSenderPartyCode,
  kSenderTextCount
};
QString SenderIdentifierTypeCode(int choice);  // "ZZ", "EN", "14"
QString SenderPartyCodeTypeCode(int choice);   // "14", "VA", "91", "92", "ZZ"

// One row of a mapping grid: the item title, the additional-datum number, the datum's label.
struct EdiMappingRow {
  QString title, number, label;
};
using EdiMappingGrid = QList<EdiMappingRow>;  // the grid's rows from row 1 (row 0 is its header)

struct EdiSettings {
  EdiSenderData sender;
  EdiMappingGrid grids[kEdiMessageCount];
};

// The export items of each message: count, titles and default datum numbers.
int EdiItemCount(int message);
QString GetInvoicItemTitle(int item);
int GetInvoicItemDefaultDatum(int item);
QString GetDesadvItemTitle(int item);
int GetDesadvItemDefaultDatum(int item);
QString GetOrdersItemTitle(int item);
int GetOrdersItemDefaultDatum(int item);
QString EdiItemTitle(int message, int item);
int EdiItemDefaultDatum(int message, int item);
QString DefaultEdiMapping(int message);  // "1|2|3|15|16|17|18|19|20|26|" for INVOIC

// The mapping grid of a message with its default numbers (101 rows).
EdiMappingGrid DefaultMappingGrid(int message, const DatumLabels& labels);
// Every row's number checked (outside 1..33 cleared, a non-number cleared and reported with
// "Numero Dato Aggiuntivo"), the datum labels and the titles put back. True when a bad number
// was found.
bool RefreshMappingGrid(int message, EdiMappingGrid& grid, const DatumLabels& labels);
// The mapping text of the titled rows: each number followed by '|'.
QString MappingTextOfGrid(const EdiMappingGrid& grid);

QString EdiSettingsPath();  // documents folder + "Mitt_EDI.dat"
// Reads the file; missing, unreadable or without its version line, the mappings stay at their
// defaults. Numeric errors are reported with the path.
EdiSettings LoadEdiSettings(const QString& path, const DatumLabels& labels);
bool SaveEdiSettingsFile(const QString& path, const EdiSettings& settings);
// The file written, then the three mapping texts stored in the shared parameters.
bool SaveEdiSettings(const EdiSettings& settings);

// The mapping texts the writers use (the shared parameters), blank giving the default.
QString EdiMappingText(int message);
// The header's answer the message's mapping assigns to the item; empty when none.
QString MappedAnswerOf(const documents::Rec_TestFatt2v& h, int message, int item);
// The text stored into the answer the INVOIC mapping assigns to the item, in the header given.
void SetMappedAnswerOf(documents::Rec_TestFatt2v& h, int item, const QString& text);

// GetFilconadFileName and GetPredefinedArticlesFileName are services (exchange_services.h).

}  // namespace exchange
