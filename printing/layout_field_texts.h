#pragma once
// The caption and the printed text of every datum of the header, totals, additional-data,
// e-invoice, party and constant sections of a layout, built from the document printed (a value
// the print hands down) for each print; and the bracket references ("[TT15]") by which a text
// pulls in other data.
#include <QString>

#include "printing/pdp_layout.h"
#include "storage/archive_types.h"

namespace documents {
struct ARTC;
struct Document;
}  // namespace documents

namespace printing {

// The captions by the kind of the document printed (or of the layouts edited).
QString HeaderCaption(int kind, int n);  // n = 1..60
QString HeaderText(const documents::Document& document, int n);
QString TotalsCaption(int kind, int n);  // n = 1..60
QString TotalsText(const documents::Document& document, int n);

// The predefined role of additional-data row n (1..33), shown by the layout editor.
QString DefaultAdditionalDataName(int n);
// The layout's name of row n, or the kind's question n when the layout names no row; "-"
// outside 1..33.
QString AdditionalDataCaption(int n);
// The document's answer n as it stands.
QString AdditionalDataText(const documents::Document& document, int n);

QString EInvoiceCaption(int n);  // n = 1..240
// loadFirst: the document's e-invoice data are loaded first unless this copy of the print has
// loaded them already.
QString EInvoiceText(const documents::Document& document, int n, bool loadFirst);
// The document's e-invoice data onto the e-invoice page, noted as loaded for the copy printed.
void LoadPrintedEInvoiceData(const documents::Document& document);

// The party archive of a print of the kind: clients for sales documents, else suppliers.
storage::PArchivio PartyArchive(int kind);
// The archive's name of field n; empty outside 1..field count.
QString PartyFieldCaption(storage::PArchivio archive, int n);
// Field n of the archive's current record, up to any "//" comment; a category field as its
// category text while CategoryMode is above 0.
QString PartyFieldText(storage::PArchivio archive, int n);
// A party placement prints when it is active or has a barcode that is not switched off.
bool PartyPlacementPrints(const RecParDoc2& placement);

// The name of category number in list 0..6 by CategoryMode (with the number in front for 2);
// the number itself when that gives nothing.
QString CategoryText(int list, int number);
// An amount in the second currency: by the exchange rate in the additional-data row
// ExchangeRateRow of the document, or from euro to lire.
double ToSecondCurrency(const documents::Document& document, double amount);

// A placement's text with its prefix and suffix, each joined by one blank (an empty text
// stays empty).
QString DecoratePlacementText(const QString& prefix, const QString& suffix, const QString& text);
// Constant row n: its text with the letterhead references "[RigaInd1]".."[RigaInd8]" replaced.
// The placement decorates and expands it as it does every text (PlacementPartText), and its
// barcode takes it undecorated.
QString ConstantFieldText(int n);
// The first occurrence of each "[RigaInd" + k + "]" replaced by letterhead line k.
QString ReplaceLetterheadReferences(const QString& text);

// The references of one tag ("TS", "TD", "TT", "EL", "DT", "DB") replaced by their data; DT
// and DB only with a line (without one they print empty).
QString ReplaceReferences(const documents::Document& document, const QString& kind, const documents::ARTC* line,
                          const QString& text, bool chargeable);
// The text trimmed, with its TS, TD, TT and EL references replaced in that order.
QString ExpandConstantText(const documents::Document& document, const QString& text);

}  // namespace printing
