// The quantities of one article and the under-stock rule: the texts, the note, the dialog's
// stored state and what its confirmation stores.
#include "warehouse/quantity_summary.h"

#include "core/custom_parameters_state.h"
#include "core/field_lists.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/state.h"
#include "core/system_data.h"
#include "documents/line_routines.h"
#include "storage/field_access.h"

namespace warehouse {

// Returns the shared state itself, so the texts written by FillQuantitySummaryTexts stay there for
// later readers until the next fill.
QuantitySummaryTexts& QuantityTexts() { return core::StateOf<QuantitySummaryTexts>(); }

// Both functions start empty, and calling an empty std::function throws, so a caller has to test
// one before using it. The forms install theirs by assigning through this reference.
QuantityDialogs& InstalledQuantityDialogs() {
  static QuantityDialogs dialogs;  // installed once for the run
  return dialogs;
}

// Every text is overwritten on each call, so a null article clears what the previous one left.
void FillQuantitySummaryTexts(storage::PuntElem article) {
  QuantitySummaryTexts& t = QuantityTexts();
  storage::PArchivio a = storage::ArticlesArchive();
  const auto field = [&](int predefined) {
    return article ? storage::GetElementPredefinedField(a, article, predefined).trimmed() : QString();
  };
  t.stock = field(kQtyStock);
  t.arrival = field(kQtyArrival);
  t.committed = field(kQtyCommitted);
  t.available = field(kQtyAvailable);
  t.article = field(3);
}

// Arrival "5", committed "3" and available "12" give " (+5-3=12)"; an arrival of "-5" keeps its
// own sign and gives " (-5-3=12)". The texts are joined as stored and nothing is calculated.
QString FormatAvailableQuantityNote(const QuantitySummaryTexts& t) {
  if (t.available.isEmpty()) return {};
  const QString plus = t.arrival.startsWith(QLatin1Char('-')) ? QString() : QStringLiteral("+");
  const QString minus = t.committed.startsWith(QLatin1Char('-')) ? QString() : QStringLiteral("-");
  return QStringLiteral(" (") + plus + t.arrival + minus + t.committed + QLatin1Char('=') + t.available +
         QLatin1Char(')');
}

QList<QuantityRow> QuantitySummaryRows(const QuantitySummaryTexts& t) {
  // Navy, maroon, blue and red (0x00BBGGRR) unless the archive colours the field.
  const struct {
    int field;
    QString value;
    int colour;
  } rows[] = {{kQtyStock, t.stock, 0x800000},
              {kQtyCommitted, t.committed, 0x000080},
              {kQtyArrival, t.arrival, 0xFF0000},
              {kQtyAvailable, t.available, 0x0000FF}};
  QList<QuantityRow> out;
  storage::PArchivio a = storage::ArticlesArchive();
  for (const auto& r : rows) {
    // An unmapped field still gets its row, with an empty name, so the result has four rows in the
    // order of the table above.
    const bool mapped = storage::HasPredefinedField(a, r.field);
    out.append({r.value, mapped ? storage::GetPredefinedFieldName(a, r.field) : QString(),
                documents::GetArticleFieldColour(r.field, r.colour, false),
                documents::GetArticleFieldColour(r.field, r.colour, true)});
  }
  return out;
}

UnderStockDialog ReadUnderStockDialogState(const QString& state) {
  // The fields are taken off the front of this copy one after another, so the reads below must
  // keep the order in which WriteUnderStockDialogState writes them.
  QString rest = state;
  UnderStockDialog d;
  d.field = core::TakeBarFieldInt(rest);
  // A stored rule outside 0 to 3 is pulled to the nearest end, so 7 becomes 3.
  d.rule = qBound(0, core::TakeBarFieldInt(rest), 3);
  d.valueText = core::TakeBarField(rest);
  d.factorText = core::TakeBarField(rest);
  d.multiply = core::TakeBarField(rest) == QLatin1String("S");
  d.subtract = core::TakeBarField(rest) == QLatin1String("S");
  // A field number the current archive does not have falls back to 0, no field chosen.
  if (d.field < 1 || d.field > storage::ArticlesArchive()->Arita) d.field = 0;
  return d;
}

// Field 5, rule 2, texts "10" and "4", multiply on and subtract off give "5|2|10|4|S|N|". The
// article count is not kept.
QString WriteUnderStockDialogState(const UnderStockDialog& d) {
  const auto box = [](bool on) { return on ? QStringLiteral("S|") : QStringLiteral("N|"); };
  return QString::number(d.field) + QLatin1Char('|') + QString::number(d.rule) + QLatin1Char('|') + d.valueText +
         QLatin1Char('|') + d.factorText + QLatin1Char('|') + box(d.multiply) + box(d.subtract);
}

QString UnderStockCountText(int count) {
  return count == 1 ? QStringLiteral("Un solo Articolo risulta sottoscorta")
                    : QString::number(count) + QStringLiteral(" Articoli risultano sottoscorta");
}

QString UnderStockSubtractCaption() {
  // The available quantity is named only when committed quantities are managed and the archive has
  // that field; otherwise the caption names the current stock.
  const bool available = core::SystemData().ManageCommittedQuantity &&
                         storage::HasPredefinedField(storage::ArticlesArchive(), kQtyAvailable);
  return available ? QStringLiteral("Sottrarre dal risultato la Quantità Disponibile")
                   : QStringLiteral("Sottrarre dal risultato la Quantità Attuale in magazzino");
}

QStringList UnderStockFieldItems() {
  storage::PArchivio a = storage::ArticlesArchive();
  QStringList items;
  // Numbering starts at 1, so the item at index 0 is field 1; field 7 is listed as "07" and field
  // 100 keeps its three digits.
  for (int f = 1; f <= a->Arita; ++f)
    items << QStringLiteral("%1  %2").arg(f, 2, 10, QLatin1Char('0')).arg(storage::GetFieldName(a, f));
  return items;
}

UnderStockRule ConfirmUnderStockDialog(const UnderStockDialog& d) {
  constexpr int kFactorCode = 17;
  UnderStockRule rule;
  rule.rule = d.rule;
  rule.field = d.field;
  rule.value = core::TextToFloatOrWarn(d.valueText.trimmed(), kFactorCode);
  rule.factor = core::TextToFloatOrWarn(d.factorText.trimmed(), kFactorCode);
  // A ticked multiply with a zero factor is stored and returned as off.
  rule.multiply = d.multiply && !core::IsZero(rule.factor);
  rule.subtract = d.subtract;
  // The settings receive the converted values, the same ones returned to the caller.
  core::CustomisationState& c = core::Customisation();
  c.UnderStockRule = rule.rule;
  c.UnderStockField = rule.field;
  c.UnderStockValue = rule.value;
  c.UnderStockFactor = rule.factor;
  c.UnderStockMultiply = rule.multiply;
  c.UnderStockSubtract = rule.subtract;
  return rule;
}

}  // namespace warehouse
