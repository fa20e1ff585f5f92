#pragma once
// Finds the master-archive element behind a document line (by code, barcode, supplier article
// code, package code or description) and behind a header (its client or supplier), caches
// the article in the line node, reports codes that match several articles and makes the
// party of the current document the current element of its archive.
#include <QString>

#include "core/state.h"
#include "documents/document_records.h"
#include "storage/archive_types.h"
#include "storage/predefined_field_numbers.h"

namespace documents {

struct Document;

// Predefined field numbers the document routines read (storage/predefined_field_numbers.h).
using storage::kArtBarcode;
using storage::kArtCode;
using storage::kArtColour;
using storage::kArtDescription;
using storage::kArtOtherExpenses;
using storage::kArtPackageCode;
using storage::kArtPiecesPerPackage;
using storage::kArtShortDescription;
using storage::kArtSize;
using storage::kArtSupplierCode;
using storage::kArtUnitWeight;
using storage::kArtVat;
using storage::kPartyConaiExemption;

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

// The line's article, cached in PArtc3 (the line itself stays as it is).
storage::PuntElem GetLineArticle(const ARTC* node);
storage::PuntElem GetLineArticleBySupplierCode(const ARTC* node);
// As GetLineArticle; a priced line without article falls back on "ART-NO-MAG", whose code a
// line without one takes.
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
// The cash book is in use and the suppliers carry the agent's commission (predefined field 38).
bool SuppliersHaveAgentCommissionField();

// The party of the current header becomes the archive's current element; its code goes to
// the key's and the header's NOMECLIFATT.
void LocateDocumentParty(storage::PArchivio archive, int code, bool byName);
// The same for a document value: its header and key take the code.
void LocateDocumentPartyOf(storage::PArchivio archive, Document& document, int code, bool byName);
// The party of a document read for an output made the archive's current element, the document
// left as it is (an output changes no party, and never the edited document's).
void LocatePartyOfDocument(storage::PArchivio archive, const Document& document, int code, bool byName);
// The same of a header and key given, of a document of the kind.
void LocateDocumentPartyIn(storage::PArchivio archive, int kind, Rec_TestFatt2v& h, FILEKEY_TESTFATT2f& key, int code,
                           bool byName);
// The e-mail of the recipient of a document value (its party located in its archive); archive
// is set to the party's archive.
QString DocumentRecipientEmailOf(storage::PArchivio& archive, Document& document);

}  // namespace documents
