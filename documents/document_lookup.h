#pragma once
// Finds the master-archive element behind a document line (by code, barcode, supplier article
// code, package code or description) and behind a header (its client or supplier), caches
// the article in the line node, reports codes that match several articles and makes the
// party of the current document the current element of its archive.
#include <QString>

#include "core/state.h"
#include "documents/document_records.h"
#include "storage/archive_types.h"

namespace documents {

// Predefined field numbers the document routines read.
inline constexpr int kArtCode = 1;               // "Codice Articolo"
inline constexpr int kArtBarcode = 2;            // "Codice a Barre"
inline constexpr int kArtDescription = 3;        // "Descrizione"
inline constexpr int kArtVat = 5;                // "IVA"
inline constexpr int kArtSupplierCode = 14;      // "Cod. Art. Fornitore" (first of several)
inline constexpr int kArtPiecesPerPackage = 42;  // "Pezzi x Confezione"
inline constexpr int kArtUnitWeight = 48;        // "Peso Unitario"
inline constexpr int kArtSize = 50;              // "Taglia/Misura"
inline constexpr int kArtColour = 51;            // "Colore"
inline constexpr int kArtOtherExpenses = 53;     // "Spese Varie / CONAI"
inline constexpr int kArtShortDescription = 79;
inline constexpr int kArtPackageCode = 82;           // "Codice Confezione"
inline constexpr int kPartyConaiExemption = 47;      // clients: "Esenzione CONAI in %"
inline constexpr int kSupplierAgentCommission = 38;  // "Provvigione Agente %"

// The article of goods not kept in the warehouse.
inline const QString kNoStockArticleCode = QStringLiteral("ART-NO-MAG");

struct DocumentLookupState {
  double PackageFactor = 1;  // pieces per package of the last FindArticleForCode
};
DocumentLookupState& Lookup();

// kind 1 code, 2 barcode, 3 barcode then code, 4 description (prefix), 5 barcode (prefix),
// 6 code, barcode, then the supplier-code fields. Nil when nothing matches.
storage::PuntElem FindArticle(const QString& key, int kind);
storage::PuntElem FindArticleByInternalCode(int code);
bool ArticleCodeExists(const QString& code);

// The line's article, cached in PArtc3.
storage::PuntElem GetLineArticle(ARTC* node);
storage::PuntElem GetLineArticleBySupplierCode(ARTC* node);
// As GetLineArticle; a priced line without article falls back on "ART-NO-MAG".
storage::PuntElem GetLineArticleOrNoStockArticle(ARTC* node);

// The typed code's article becomes the current, selected element; PackageFactor is set.
bool FindArticleForCode(const QString& code);
// Every article whose code, barcode or supplier code equals the code adds a report line.
bool CheckAmbiguousArticleCode(const QString& code, QString& report, bool& ambiguous);

double GetArticleNumericField(storage::PuntElem element, int predefined);  // 0 without element
QString GetArticleFieldByCode(const QString& code, int predefined);
QString GetArticleDescriptionByCode(const QString& code);
QString GetArticleBarcodeByCode(const QString& code);
// Stores the code in the first selected article's supplier-code fields (and its record).
void RecordArticleSupplierCode(const QString& code);
// A 13-character scanned code with a weight prefix keeps its first 7 characters.
QString TrimVariableWeightBarcode(const QString& code);

bool ArchiveHasPredefinedField(storage::PArchivio archive, int predefined);
bool ArticlesHaveField(int predefined);
bool SuppliersHaveAgentCommissionField();

// The party of the current header becomes the archive's current element; its code goes to
// the key's and the header's NOMECLIFATT.
void LocateDocumentParty(storage::PArchivio archive, int code, bool byName);
// The e-mail of the recipient of a saved document; archive is set to the party's archive.
QString GetDocumentRecipientEmail(storage::PArchivio& archive, int number, int year, int series);

}  // namespace documents
