#pragma once
// What a document header keeps of its electronic invoice: the exchange system's data packed
// in one text (sDati_SdI) with its version tag, and the four bits of StampatoDoc3 that record
// how the document left the program; and the recognition of a simplified e-invoice file.
#include <QString>
#include <QStringList>

namespace documents {

struct Document;

inline const QString kSdiDataVersion = QStringLiteral("^1");
inline constexpr int kSdiDataFields = 10;

// Output bits of StampatoDoc3 (bit numbers for MarkDocumentOutput).
enum DocumentOutput : int { kOutputPrinted = 1, kOutputPdf = 2, kOutputEmail = 3, kOutputCertifiedEmail = 4 };

// "^1|" followed by the ten fields ("Tipo fattura" ... "Data consegna"), each cleaned and
// closed by '|'; empty when all ten are blank. Fields beyond the tenth are ignored.
QString ComposeSdiDataText(const QStringList& fields);
// Shows "Versione Dati SdI della Fattura Elettronica errata" for a filled tag other than "^1";
// true when the tag is accepted.
bool CheckSdiDataVersion(const QString& versionTag);
// A simplified e-invoice names its format in one of the first 16 lines.
bool IsSimplifiedEInvoiceFile(const QString& fileName);
// Sets output bit n (1-4) of the current header; changed becomes true when the header changed.
// A sales invoice sent by e-mail also enters work phase 1.
void MarkDocumentOutput(int n, bool& changed);
// The same on a document value: its header and the key's copy of the bits.
void MarkDocumentOutputOf(Document& document, int n, bool& changed);

}  // namespace documents
