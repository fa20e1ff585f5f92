#pragma once
// What the three Euritmo messages share: code$type values, the unit codes, the point-of-sale
// data (from the clients or from the goods destination), the order reference, the labels of the
// header charges, the state of one export run and its file name.
#include <QString>
#include <QStringList>

#include "core/state.h"
#include "exchange/edi_fixed_record.h"
#include "exchange/edi_settings.h"

namespace documents {
struct ARTC;
struct Document;
struct Rec_TestFatt2v;
}  // namespace documents

namespace exchange {

// How an installation writes its messages; both off in an ordinary installation.
struct EuritmoVariantsState {
  bool DeliveryPointVariant = false;  // DESADV as "DESPRE" with SSCC; INVOIC points of sale per line
  bool LotVariant = false;            // DESADV order reference, prices, lots from the articles
};
EuritmoVariantsState& EuritmoVariants();

struct EdiCodeAndType {
  QString code, type;
};
// The code before the first '$' (trimmed) and the rest, trimmed and upper-cased, or
// defaultType when that is empty.
EdiCodeAndType SplitCodeAndType(const QString& text, const QString& defaultType);
// The '$' field n (from 1) of a text, trimmed.
QString DollarField(const QString& text, int n);

// The Euritmo unit of a line unit ("PZ" "PCE", "KG" "KGM", ...); others trimmed, upper-cased.
QString EdiUnitCode(const QString& unit);
// As EdiUnitCode; a line with a quantity and no unit gets "PCE".
QString EdiUnitCodeOrPieces(const QString& unit, double quantity);

// The line kinds of the exports.
enum class EdiLineKind { kArticle, kPointOfSaleFromClients, kPointOfSaleInLine, kReference, kDeliveryNote };
EdiLineKind GetEdiLineKind(const documents::ARTC* line);

struct EdiPointOfSale {
  QString code, type, name, address, city, province, postCode, nation;
};

// The party fields every party record holds: code (of codeWidth), type, name, address, city,
// province, CAP and nation.
EdiRecord& WritePartyFields(EdiRecord& record, int codeWidth, const EdiPointOfSale& party);

// One export: the sender, the supplier code, the message and what the run has met.
struct EdiExportRun {
  int message = kEdiInvoic;
  bool silent = false;
  EdiSenderData sender;
  QString supplierCode;         // code$type
  QString missingPointsOfSale;  // each code reported as missing, preceded by '-'
  QStringList amountLabels;     // loaded at the first use
  bool amountLabelsLoaded = false;
  QString firstUnit;               // DESADV and ORDERS: the unit of the first article or location
  NumberOverflows overflows;       // numbers too long for their field: the document is refused
  QStringList warnings;            // mandatory fields of the guide left blank, each once
  ChainFileParameters parameters;  // the document kind's
};

// The first client whose "Codice Punto Vendita $ Tipo" equals the text; a code not found is
// reported once per run and gives an empty point of sale.
EdiPointOfSale PointOfSaleFromClients(const QString& text, EdiExportRun& run);
// The point of sale of the code$type text with the name and address of the header's goods
// destination.
EdiPointOfSale PointOfSaleFromDestination(const QString& text, const documents::Rec_TestFatt2v& h);
// "number date [time]" as "ON$number$yyyymmdd$time"; any other text as it is.
QString NormaliseOrderReference(const QString& text);
// The label of header charge k (1 transport ... 5 contributions) of a client's or a supplier's
// document; without the side, the current document's.
QString GetExtraAmountLabel(int k, bool clientDocument, EdiExportRun& run);
QString GetExtraAmountLabel(int k, EdiExportRun& run);

// The full path of the file the message of the document is written to (its name by the kind's
// parameters).
QString EdiFileNameOf(int message, const documents::Document& document, const ChainFileParameters& parameters);
// Writes the records to the path (appended to the file there when "Filconad unico per più
// Fatture" is on), then the end message unless silent, then notes the exported document by its
// internal number. "Scrittura su " + path and false when the file could not be written in three
// tries.
bool WriteEdiFile(const EdiExportRun& run, int documentNumber, const QString& path, const QStringList& records,
                  const QString& endMessage);

}  // namespace exchange
