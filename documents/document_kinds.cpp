// Document kinds: codes, letters, kind sets, file and table names, colours.
#include "documents/document_kinds.h"

#include <bitset>

#include "core/field_lists.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/program_log.h"
#include "core/text_utils.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_system_links.h"

namespace documents {

namespace document_kinds {

// Turns a document kind into its code, letter, colour, kind sets and the names of its files and
// tables. The texts come from one constant table searched by RowOf; where a kind has no row, or no
// text in the column asked for, the lookups that need it report the problem and carry on with the
// quote's text. Many functions come in pairs: one takes the kind, and the other passes it the
// session's kind, and its series where needed. Kind sets are short lists tested by
// IsDocumentKindIn, some of them widened or narrowed by a setting.
struct KindRow {
  int kind;
  const char* code;
  char letter;
  const char* answers;
  const char* parameters;
  const char* import;
};

// The retail sale shares the invoices' code and answers; it has no parameter or import file.
constexpr KindRow kKindRows[] = {
    {kSalesInvoice, "FT", 'F', "RisFat", "SysFat", "ImpFat"},
    {kSalesDdt, "DT", 'D', "RisDdT", "SysDdt", "ImpDdt"},
    {kClientOrder, "OC", 'O', "RisOrC", "SysOrCl", "ImpOrCl"},
    {kQuote, "PR", 'P', "RisPre", "SysPre", "ImpPre"},
    {kPurchaseInvoice, "FF", 'U', "RisDoF", "SysFatFo", "ImpFatFo"},
    {kPurchaseDdt, "DF", 'Q', "RisDFo", "SysDdtFo", "ImpDdtFo"},
    {kSupplierOrder, "OF", 'R', "RisOrF", "SysOrFo", "ImpOrFo"},
    {kRetailSale, "FT", 'V', "RisFat", nullptr, nullptr},
};

// Returns null for a kind without a row, so callers must test the result. The search goes from
// kind to row only: the code "FT" stands on two rows and could not lead back to one kind.
const KindRow* RowOf(int kind) {
  for (const KindRow& r : kKindRows)
    if (r.kind == kind) return &r;
  return nullptr;
}

int CurrentKind() { return Doc().CurrentDocKind; }

void ReportUnknownKind(const QString& message) {
  core::LogDebugMessage(message);
  core::ShowError(message);
}

// The column is a pointer to member, so one lookup serves all the text columns. A null entry
// counts as an unknown kind: asking for the import name of kind 30 reports it and returns the
// fallback.
QString TextOfKind(int kind, const char* KindRow::*column, const QString& fallback) {
  const KindRow* r = RowOf(kind);
  if (!r || !(r->*column)) return WarnUnknownDocumentKindText(fallback);
  return QString::fromLatin1(r->*column);
}

QString TextOf(const char* KindRow::*column, const QString& fallback) {
  return TextOfKind(CurrentKind(), column, fallback);
}

}  // namespace document_kinds

using namespace document_kinds;

int WarnUnknownDocumentKind(int value) { return WarnUnknownDocumentKindOf(CurrentKind(), value); }

// Hands the value back unchanged, so a caller can report and return its fallback in one
// expression.
int WarnUnknownDocumentKindOf(int kind, int value) {
  ReportUnknownKind(QStringLiteral("Attenzione! Il tipo documento non corrisponde (T=%1 n=%2)").arg(kind).arg(value));
  return value;
}

QChar WarnUnknownDocumentKindLetter(QChar fallback) {
  ReportUnknownKind(
      QStringLiteral("Attenzione! Il tipo documento non corrisponde (T2=%1 c=%2)").arg(CurrentKind()).arg(fallback));
  return fallback;
}

QString WarnUnknownDocumentKindText(const QString& fallback) {
  ReportUnknownKind(
      QStringLiteral("Attenzione! Il tipo documento non corrisponde (T3=%1 s=%2)").arg(CurrentKind()).arg(fallback));
  return fallback;
}

bool IsDocumentKindIn(int kind, std::initializer_list<int> kinds) {
  // The range tests here and in the loop are needed because std::bitset throws on a position past
  // its end. A listed kind out of range is ignored.
  if (kind < 0 || kind > 255) return false;
  std::bitset<256> set;
  for (int k : kinds)
    if (k >= 0 && k <= 255) set.set(std::size_t(k));
  return set.test(std::size_t(kind));
}

bool IsCurrentDocumentKindIn(std::initializer_list<int> kinds) { return IsDocumentKindIn(CurrentKind(), kinds); }

bool IsSupplierDocument() { return IsSupplierDocumentKind(CurrentKind()); }
bool IsClientDocument() { return IsClientDocumentKind(CurrentKind()); }
bool IsSupplierDocumentKind(int kind) { return IsDocumentKindIn(kind, {5, 6, 7}); }
bool IsClientDocumentKind(int kind) { return IsDocumentKindIn(kind, {1, 2, 3, 4, 30}); }
bool HasGoodsDestination() { return HasGoodsDestinationOf(CurrentKind()); }
// Of the kinds in the table, only the purchase invoice (5) and the retail sale (30) have none.
bool HasGoodsDestinationOf(int kind) { return IsDocumentKindIn(kind, {1, 2, 3, 4, 6, 7}); }
bool IsDeliveredQuantityTracked() { return IsDeliveredQuantityTrackedOf(CurrentKind()); }
// Only the two order kinds qualify, and only while the setting is on.
bool IsDeliveredQuantityTrackedOf(int kind) { return IsDocumentKindIn(kind, {3, 7}) && ManageDeliveredQuantity(); }
bool IsEInvoiceDocumentKind() { return IsEInvoiceDocumentKindOf(CurrentKind()); }
// With the setting for all documents on, this is true for any number, even one that is not a kind.
bool IsEInvoiceDocumentKindOf(int kind) { return IsDocumentKindIn(kind, {1, 5}) || EInvoiceForAllDocuments(); }

QString GetDocumentTypeCode() { return TextOf(&KindRow::code, QStringLiteral("PR")); }
QString DocumentTypeCodeOf(int kind) { return TextOfKind(kind, &KindRow::code, QStringLiteral("PR")); }

QChar GetDocumentTypeLetter() { return DocumentTypeLetterOf(CurrentKind()); }

// Unlike the code, the letter tells the retail sale from the invoice: both have "FT", but 30 gives
// 'V' and 1 gives 'F'.
QChar DocumentTypeLetterOf(int kind) {
  const KindRow* r = RowOf(kind);
  if (!r) return WarnUnknownDocumentKindLetter(QLatin1Char('P'));
  return QLatin1Char(r->letter);
}

QString GetDocumentFilePrefix() { return GetDocumentTypeCode() + QLatin1Char('_'); }
QString GetAnswersPrefix() { return AnswersPrefixOf(CurrentKind()); }
QString AnswersPrefixOf(int kind) { return TextOfKind(kind, &KindRow::answers, QStringLiteral("RisPre")); }

// Gives no warning, so it can be asked before GetDocumentParametersBaseName, which reports a kind
// without parameters.
bool HasOwnDocumentParameters(int kind) {
  const KindRow* r = RowOf(kind);
  return r != nullptr && r->parameters != nullptr;
}

QString GetDocumentParametersBaseName(int kind) {
  const KindRow* r = RowOf(kind);
  if (!r || !r->parameters) return WarnUnknownDocumentKindText(QStringLiteral("SysPre"));
  return QString::fromLatin1(r->parameters);
}

QString GetImportParametersName() { return ImportParametersNameOf(CurrentKind(), GetCurrentSeriesIndex()); }

// The series letter is added to the fallback too, so an unknown kind still gets a complete name,
// that of the quote's import file.
QString ImportParametersNameOf(int kind, int series) {
  return TextOfKind(kind, &KindRow::import, QStringLiteral("ImpPre")) + SeriesLetterFromIndex(series);
}

// The kind's number is the position in the flags text; SetKindFlag writes at the same position, so
// the two must change together.
bool IsKindFlagSet(const QString& flags) { return core::IsYesAt(flags, CurrentKind()); }
void SetKindFlag(QString& flags, bool value) { core::SetYesAt(flags, CurrentKind(), value); }

QString GetDocumentParametersFileName(int kind) { return DocumentParametersFileNameOf(kind, GetCurrentSeriesIndex()); }

QString DocumentParametersFileNameOf(int kind, int series) {
  return core::JoinPath(DocumentsFolderPath(),
                        GetDocumentParametersBaseName(kind) + SeriesLetterFromIndex(series) + QStringLiteral(".dat"));
}

QString GetEmailTextsFileName() { return EmailTextsFileNameOf(CurrentKind(), GetCurrentSeriesIndex()); }

namespace document_kinds {

// The first series (index 0) has no letter: kind 1 gives "RisFatDatiEmail" there, and the later
// series add theirs.
QString EmailTextsBaseName(const QString& answersPrefix, int series) {
  return answersPrefix + QStringLiteral("DatiEmail") +
         (series > 0 ? QString(SeriesLetterFromIndex(series)) : QString());
}

}  // namespace document_kinds

QString EmailTextsFileNameOf(int kind, int series) {
  const QString prefix = TextOfKind(kind, &KindRow::answers, QStringLiteral("RisPre"));
  // A kind kept in a single series uses the name without a letter, whatever series is asked for.
  return CompanySysFile(document_kinds::EmailTextsBaseName(prefix, IsSingleSeriesOf(kind) ? 0 : series),
                        QStringLiteral("dat"));
}

QStringList EveryEmailTextsBaseName() {
  QStringList names;
  for (const KindRow& row : kKindRows)
    for (int series = 0; series < kMaxSeries; ++series)
      names << document_kinds::EmailTextsBaseName(QString::fromLatin1(row.answers), series);
  // The sales invoice and the retail sale share the prefix "RisFat", so their names come up twice.
  names.removeDuplicates();
  return names;
}

QString GetWorkPhaseTableName(int n) { return WorkPhaseTableNameOf(CurrentKind(), n); }

// The sign of n chooses the table. For kind 1, a negative n gives "TpLav_RisFat", 0 gives
// "Fasi_RisFat" and 2 gives "Fasi_2_RisFat".
QString WorkPhaseTableNameOf(int kind, int n) {
  if (n < 0) return QStringLiteral("TpLav_") + AnswersPrefixOf(kind);
  if (n == 0) return QStringLiteral("Fasi_") + AnswersPrefixOf(kind);
  return QStringLiteral("Fasi_%1_").arg(n) + AnswersPrefixOf(kind);
}

QString GetDocumentNamesTableFileName() {
  return QStringLiteral("NomiDoc_") + GetDocumentTypeCode() + GetCurrentSeriesLetter() + QStringLiteral(".tab");
}

// The archive number in the name is the suppliers' for kinds 5, 6 and 7 and the clients' for any
// other kind, so parties of different archives get different names.
QString GetPartySeriesName(const QString& text) {
  return text + QLatin1Char('_') +
         QString::number(IsSupplierDocument() ? SuppliersArchiveNumber() : ClientsArchiveNumber()) + QLatin1Char('_') +
         GetCurrentSeriesLetter();
}

QString GetInvoiceFileStem() { return InvoiceFileStemOf(Doc().CurrentDocHeader.REC); }

QString InvoiceFileStemOf(const Rec_TestFatt2v& h) {
  QString stem = QStringLiteral("Fat_") + QString::number(h.DAA) + QLatin1Char('_') + h.ALFN_FATT2;
  // Slashes are replaced before KeepNameChars so that the parts of a number stay apart: number
  // 12/A of 2024 reaches it as "Fat_2024_12_A".
  stem.replace(QLatin1Char('/'), QLatin1Char('_'));
  return core::KeepNameChars(stem.trimmed());
}

// For purchase delivery notes and supplier orders, a text with a bar in it is shown as blank;
// other kinds show it as it is.
QString GetShownDestinationText(const QString& text) {
  if (IsCurrentDocumentKindIn({6, 7}) && text.contains(QLatin1Char('|'))) return {};
  return text;
}

// Blue is the high byte and red the low one, so 0xE8FFFF is a pale yellow, not a pale cyan. The
// purchase kinds and any unknown kind share the default, without a warning.
int GetDocumentKindColor(int kind) {
  switch (kind) {
    case kSalesInvoice:
    case kRetailSale: return 0xFFFFFF;
    case kSalesDdt: return 0xE8FFFF;
    case kClientOrder:
    case kQuote: return 0xD3EDE1;
    default: return 0xFBEFE6;
  }
}

QString GetAnswerTableFileName(int n) { return AnswerTableFileNameOf(CurrentKind(), GetCurrentSeriesIndex(), n); }

QString AnswerTableFileNameOf(int kind, int series, int n) {
  // The number is padded to two digits, so 3 gives "03".
  const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
  // Shared tables have one name for all kinds and series, such as "RisDoc03.tab". Returning here
  // also means that an unknown kind is not reported.
  if (SharedAnswerTables()) return QStringLiteral("RisDoc") + number + QStringLiteral(".tab");
  return AnswersPrefixOf(kind) + number + SeriesLetterOrBlankOf(kind, series) + QStringLiteral(".tab");
}

}  // namespace documents
