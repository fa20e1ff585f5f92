// Line amounts, the promotional price, the locked-total kind, the removal of empty lines,
// field colours and the warnings about master data of the current document.
#include "documents/line_routines.h"

#include "core/custom_parameters_state.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/packed_date.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/text_utils.h"
#include "core/value_tables.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters_state.h"
#include "documents/document_state.h"
#include "documents/line_pricing.h"
#include "storage/field_access.h"

namespace documents {

// Computes line amounts, decides discount modes and total locks, removes empty lines and chooses
// prices, colours and table values for the entry forms. Several routines come in pairs: a short
// one takes the current document, its kind or its header and passes it to a variant that works on
// the values given, so the rule itself stands in one place. Amounts rest on ComputeDiscountFactor
// from the pricing code. ApplyPromotionalPrice leaves its outcome in the shared state returned
// here, which has to be read before the next call resets it.
LineRoutinesState& LineRoutines() { return core::StateOf<LineRoutinesState>(); }

// Takes the year from the current header, so a line of another document needs the overload with
// its own year.
double LineAmount(const Rec_DettFatt2v& r) { return LineAmount(r, DocHeader().DAA); }

// The year is needed to recognise a gift line. With discounts 10 and 5, price 20 and quantity 3
// the result is 0.9 x 0.95 x 20 x 3 = 51.3; no rounding is done here.
double LineAmount(const Rec_DettFatt2v& r, int documentYear) {
  return IsGiftLine(r.DSCR, documentYear) ? 0 : ComputeDiscountFactor(r.SC1, r.SC2, r.SC_3) * r.PRZ * r.QTA1;
}

// Unlike LineAmount, this stores the result in the node, so it must be called again after a change
// of price, quantity or discount if Importo3 is to follow.
double ComputeLineAmount(ARTC* node) {
  node->Importo3 = LineAmount(node->REC);
  return node->Importo3;
}

// The range is tested before the cast, so that a stored 7 or -1 becomes None instead of an enum
// value no case knows.
LineDiscountMode LineDiscountModeFromNumber(int number) {
  return number >= 0 && number <= 5 ? static_cast<LineDiscountMode>(number) : LineDiscountMode::None;
}

LineDiscountMode GetEffectiveLineDiscountMode(LineDiscountMode mode, int priceList) {
  return mode == LineDiscountMode::Bands && priceList == -1 ? LineDiscountMode::Header : mode;
}

// Freezing the totals wins over the cent choices, and centApplied counts only when centOnVat is
// set.
int LockedTotalKind(TotalLockChoices choices) {
  if (choices.lockTotals) return kTotalFrozen;
  if (choices.centOnVat) return choices.centApplied ? kTotalCentAdded : kTotalCentWhenNinetyNine;
  return kTotalNotLocked;
}

bool IsProductionOrderDocument() { return IsProductionOrderKind(Doc().CurrentDocKind); }

bool IsProductionOrderKind(int kind) {
  return kind == 3 && core::IsProductionEnabled() && core::Customisation().WorkListPrintedMeansInProduction;
}

bool HasLineWithQuantityWithoutPrice() {
  for (const ARTC* p = Doc().CurrentDocLines; p; p = p->Pasucc)
    if (core::IsNonZero(p->REC.QTA1) && core::IsZero(p->REC.PRZ)) return true;
  return false;
}

// Works on the current document's chain and returns whether anything was removed; report affects
// only the message, which has separate wordings for none, one and several lines.
bool DeleteEmptyLines(EmptyLineRule rule, bool report) {
  const int count = DeleteEmptyLinesIn(CurrentLineChain(), rule);
  if (report) {
    if (count == 1)
      core::ShowTranslatedMessage(QStringLiteral("Eliminata una sola riga dal dettaglio"));
    else if (count == 0)
      core::ShowTranslatedMessage(QStringLiteral("Nessuna riga del dettaglio è stata cancellata"));
    else
      core::ShowTranslatedMessageParts(QStringLiteral("Eliminate "), QString::number(count),
                                       QStringLiteral(" righe dal dettaglio"));
  }
  return count > 0;
}

int DeleteEmptyLinesIn(LineChain lines, EmptyLineRule rule) {
  int count = 0;
  ARTC* p = lines.head;
  while (p) {
    // The successor is taken before the deletion, because p must not be read once its line has
    // been removed.
    ARTC* next = p->Pasucc;
    const bool coded = core::IsFilled(p->REC.CODART);
    const bool noQuantity = core::IsZero(p->REC.QTA1);
    // Exactly one rule applies per call. Blank ignores the quantity, so a line without code and
    // description goes even if it has one.
    const bool empty = (rule == EmptyLineRule::CodedZeroQuantity && coded && noQuantity) ||
                       (rule == EmptyLineRule::UncodedZeroQuantity && !coded && noQuantity) ||
                       (rule == EmptyLineRule::Blank && !coded && core::IsBlank(p->REC.DSCR));
    if (empty) {
      DeleteLineFrom(lines, p);
      ++count;
    }
    p = next;
  }
  return count;
}

// Returns one of the two price texts unchanged, without reformatting it. The flag is cleared
// first, so every early return reports that no promotion was applied.
QString ApplyPromotionalPrice(const QString& period, const QString& normalPrice, const QString& promoPrice) {
  LineRoutines().PromotionApplied = false;
  const QString trimmed = core::TrimControls(period);
  // A single ten-character date is not a period: more than ten characters and a space between the
  // two dates are required.
  if (trimmed.size() <= 10 || !trimmed.contains(QLatin1Char(' '))) return normalPrice;
  const int today = core::PackDate(core::TodayDay(), core::TodayMonth(), core::TodayYear());
  if (today <= 1000) return normalPrice;
  const int first = core::PackDateText(core::FirstWord(trimmed));
  const int last = core::PackDateText(core::AfterFirstWord(trimmed));
  // Both end dates belong to the period.
  if (today < first || today > last) return normalPrice;
  const int code = core::SystemData().SalePriceFormat;
  const double promo = core::TextToFloatDef0(promoPrice, code);
  const double normal = core::TextToFloatDef0(normalPrice, code);
  // The promotional price must be above zero and strictly lower: 8 against 10 is taken, 10 against
  // 10 is not, and with a normal price of 0 none is.
  if (promo <= 0.0000005 || promo >= normal) return normalPrice;
  LineRoutines().PromotionApplied = true;
  return promoPrice;
}

// Sections count from 0, so "a|b|c|d" gives "c"; a text with fewer than three fields gives an
// empty one.
QString TakeThirdBarField(const QString& text) { return text.section(QLatin1Char('|'), 2, 2); }

// A field the archive lacks, or one with a stored colour of 9 or less, takes the default;
// darkening then applies to whichever colour was chosen.
int GetFieldColour(storage::PArchivio archive, int predefined, int defaultColour, bool darker) {
  const int field = storage::GetPredefinedFieldNumber(archive, predefined);
  const int stored = field > 0 ? archive->DatiCampi[std::size_t(field)].Colore : 0;
  const int colour = stored > 9 ? stored : defaultColour;
  return darker ? int(core::AdjustColorBrightness(quint32(colour), -15)) : colour;
}

int GetArticleFieldColour(int predefined, int defaultColour, bool darker) {
  return GetFieldColour(storage::ArticlesArchive(), predefined, defaultColour, darker);
}

// One of the two fields is enough, provided the entry mode is at least 1.
bool UsesSizeColourEntry() {
  return core::SystemData().SizeColourEntryMode >= 1 && (ArticlesHaveField(kArtSize) || ArticlesHaveField(kArtColour));
}

QString PickDetailColumnTableValue(const QString& title, const QString& lineData, int predefinedField,
                                   const QString& initial) {
  // Cleared before the early return, so a caller does not mistake an earlier choice for one made
  // now.
  core::ValueTables().TableChoiceMade = false;
  const storage::PArchivio articles = storage::ArticlesArchive();
  const int field = storage::GetPredefinedFieldNumber(articles, predefinedField);
  if (field <= 0) return {};
  core::ValueTableRequest request{.title = title, .initial = initial};
  const QString table = articles->DatiCampi[field].NFTAB.trimmed();
  if (table.isEmpty()) {
    request.columnTitle = QStringLiteral("Dato");
    request.tableName = QStringLiteral("TabDett_") + QString::number(field);
  } else {
    request.tableName = table;
    const bool sizeOrColour = field == storage::GetPredefinedFieldNumber(articles, kArtSize) ||
                              field == storage::GetPredefinedFieldNumber(articles, kArtColour);
    if (sizeOrColour && core::SystemData().SizeColourTablesByCategory) {
      const QString data = lineData.trimmed();
      qsizetype digits = 0;
      while (digits < data.size() && data.at(digits).isDigit()) ++digits;
      // Converting the digits to a number drops leading zeros: line data starting with "007" adds
      // 7 to the table name. Without leading digits the plain table name is kept.
      if (digits > 0) request.tableName += QString::number(data.left(digits).toLongLong());
    }
  }
  QString value;
  core::PickTableValueFirstField(request, value);
  return value;
}

// Depends on the same option as the stock warning, so dismissing that one for good in
// WarnQuantityNotAvailable silences this one too for the document kind.
void WarnArticleNotInMasterFile(const QString& code, const QString& description) {
  if (!DocParams().DocWarnNegativeStock || core::IsBlank(code) || core::IsBlank(description)) return;
  core::ShowTranslatedWarningParts(QStringLiteral("L’articolo ("),
                                   code + QLatin1Char(' ') + description + QLatin1Char(' '),
                                   QStringLiteral(") non è in anagrafica"));
}

void WarnClientWithoutTaxIds(bool ask) { WarnClientWithoutTaxIdsOf(Doc().CurrentDocKind, DocHeader(), ask); }

// Applies only to kind 1 and years after 2008; either of the two identifiers is enough to avoid
// the warning.
void WarnClientWithoutTaxIdsOf(int kind, const Rec_TestFatt2v& h, bool ask) {
  if (!ask || h.DAA <= 2008 || kind != 1) return;
  if (core::IsFilled(h.PartitaIva) || core::IsFilled(h.CodiceFisc)) return;
  core::ShowTranslatedWarningParts(QStringLiteral("Cliente ("), DocumentPartyNameOf(h),
                                   QStringLiteral(") senza Partita IVA e/o Codice Fiscale"));
}

}  // namespace documents
