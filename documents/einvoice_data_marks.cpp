// Exchange-system data text and output marks of the current document.
#include "documents/einvoice_data_marks.h"

#include <QFile>

#include "core/ansi_codec.h"
#include "core/field_lists.h"
#include "core/messages.h"
#include "core/text_utils.h"
#include "documents/document_kinds.h"
#include "documents/document_state.h"
#include "documents/document_value.h"
#include "documents/line_routines.h"

namespace documents {

namespace einvoice_data_marks_detail {

// Packs exchange-system fields into one tagged text, checks such a version tag, searches a file
// for simplified-invoice names, and records outputs in a document header. Both marking functions
// go through MarkOutput, one with the current document's kind and header, the other with those of
// a given document.
constexpr int kLinesRead = 16;
constexpr int kLineLength = 1500;

bool NamesSimplifiedFormat(const QString& line) {
  static const char* const kMarks[] = {"FATTURAELETTRONICASEMPLIFICATA", "FATTURASEMPLIFICATA", ">FSM10<"};
  for (const char* mark : kMarks)
    if (line.contains(QLatin1String(mark))) return true;
  return false;
}

}  // namespace einvoice_data_marks_detail

QString ComposeSdiDataText(const QStringList& fields) {
  QString text;
  bool anyFilled = false;
  for (int i = 0; i < kSdiDataFields; ++i) {
    // QStringList::value returns an empty string past the end of the list, so a shorter list still
    // yields all ten fields.
    const QString field = fields.value(i);
    anyFilled = anyFilled || core::IsFilled(field);
    text += core::MakeBarField(field);
  }
  return anyFilled ? kSdiDataVersion + QLatin1Char('|') + text : QString();
}

bool CheckSdiDataVersion(const QString& versionTag) {
  if (versionTag.isEmpty() || versionTag == kSdiDataVersion) return true;
  core::ShowTranslatedError(QStringLiteral("Versione Dati SdI della Fattura Elettronica errata"));
  return false;
}

bool IsSimplifiedEInvoiceFile(const QString& fileName) {
  using namespace einvoice_data_marks_detail;
  if (core::IsBlank(fileName)) return false;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  for (int n = 0; n < kLinesRead && !file.atEnd(); ++n) {
    // Upper-casing lets the upper-case marks match any letter case; only the first 1500 characters
    // of a line are searched.
    const QString line = core::DecodeAnsi(file.readLine()).left(kLineLength).toUpper();
    if (NamesSimplifiedFormat(line)) return true;
  }
  return false;
}

namespace einvoice_data_marks_detail {

// changed is raised but never cleared here, so a caller can collect several calls in one flag that
// it first sets to false.
void MarkOutput(int kind, Rec_TestFatt2v& h, int n, bool& changed) {
  if (IsProductionOrderKind(kind)) return;
  quint8 bits = 0;
  for (int k = 1; k <= 4; ++k) {
    const quint8 bit = quint8(1u << (k - 1));
    // Keeps the bits already set and adds bit n: a stored 1 with n = 3 gives 1 | 4 = 5.
    if ((h.StampatoDoc3 & bit) != 0 || k == n) bits |= bit;
  }
  if (bits != h.StampatoDoc3) {
    h.StampatoDoc3 = bits;
    changed = true;
  }
  if (kind == kSalesInvoice && n == kOutputEmail) {
    // A TipoLavDoc other than 0 is kept.
    if (h.TipoLavDoc == 0) h.TipoLavDoc = 9;
    h.NumFaseDoc = 1;
    changed = true;
  }
}

}  // namespace einvoice_data_marks_detail

void MarkDocumentOutput(int n, bool& changed) {
  einvoice_data_marks_detail::MarkOutput(Doc().CurrentDocKind, DocHeader(), n, changed);
}

void MarkDocumentOutputOf(Document& document, int n, bool& changed) {
  einvoice_data_marks_detail::MarkOutput(document.ref.kind, document.head(), n, changed);
  document.key.StampatoDoc3 = document.head().StampatoDoc3;
}

}  // namespace documents
