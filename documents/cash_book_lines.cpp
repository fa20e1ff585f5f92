// The descriptions of an invoice's cash-book lines.
#include "documents/cash_book_lines.h"

#include "documents/document_numbers.h"
#include "documents/document_records.h"

namespace documents {

QString CashBookDocumentLabelOf(const Rec_TestFatt2v& h, int series) {
  return FormatShortDocumentLabelOf(h.NomeDoc, h.ALFN_FATT2, DocumentPartyNameOf(h), series);
}

// The text of the reversal contains the whole text of the VAT line, so a search for the latter
// within descriptions matches both.
QString CashBookLineTextOf(const QString& label, CashBookLine line) {
  switch (line) {
    case CashBookLine::Taxable: return label + QStringLiteral("(Imp)");
    case CashBookLine::Vat: return label + QStringLiteral("***IVA***");
    case CashBookLine::VatReversal: return QStringLiteral("Split Payment -> ") + label + QStringLiteral("***IVA***");
    case CashBookLine::Total: return label + QStringLiteral("(Tot)");
  }
  // Reached only by a value outside the enumeration, since each of its lines returns above.
  return {};
}

}  // namespace documents
