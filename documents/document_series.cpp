// The receipt-book series of each kind slot.
#include "documents/document_series.h"

#include <QtGlobal>

#include "core/custom_parameters.h"
#include "core/program_log.h"
#include "documents/document_state.h"
#include "documents/document_system_links.h"

namespace documents {

// Maps each document kind to one of seven slots and answers, for that slot, how many series it
// has, which one is current or default, and how a series is named and lettered. The functions that
// take a kind do the work; most of those without one pass them the kind of the document in memory.
// Counts, defaults and names are reached by reference in the customisation parameters and the
// numbers are clamped as they are read, while the current series sits in SeriesState.
SeriesState& Series() { return core::StateOf<SeriesState>(); }

// The slot is clamped, not refused: slot 9 gives slot 6, so a write through the reference would
// land there.
int& SlotSeriesCount(int slot) { return core::Customisation().SeriesCounts[qBound(0, slot, kSeriesSlots - 1)]; }
int& SlotDefaultSeries(int slot) { return core::Customisation().DefaultSeries[qBound(0, slot, kSeriesSlots - 1)]; }
QString& SlotSeriesName(int slot, int index) {
  return core::SharedCustomisation().SeriesNames[qBound(0, slot, kSeriesSlots - 1)][qBound(0, index, kMaxSeries - 1)];
}

int SeriesSlotOf(int kind) {
  switch (kind) {
    case kQuote: return 0;
    case kSalesDdt: return 1;
    case kSalesInvoice:
    case kRetailSale: return 2;
    case kPurchaseInvoice: return 3;
    case kPurchaseDdt: return 4;
    case kSupplierOrder: return 5;
    case kClientOrder: return 6;
    default:
      // Only the debug log hears of it: the series tables never see a bad index.
      core::LogDebugMessage(QStringLiteral("Attenzione! Il tipo documento non corrisponde (T=%1 n=0)").arg(kind));
      // Slot 0 is also the quotes' slot, so an unknown kind reads and sets the quotes' series.
      return 0;
  }
}

// A stored count of 0 is read as 1, which keeps GetLastSeriesIndex from falling below 0.
int SeriesCountOf(int kind) { return qBound(1, SlotSeriesCount(SeriesSlotOf(kind)), kMaxSeries); }

bool IsSingleSeriesOf(int kind) { return SeriesCountOf(kind) < 2; }

int DefaultSeriesOf(int kind) {
  if (IsSingleSeriesOf(kind)) return 0;
  // Bounded by the table, not by the kind's own count: with 3 series, a stored default of 7 comes
  // back as 7.
  return qBound(0, SlotDefaultSeries(SeriesSlotOf(kind)), kMaxSeries - 1);
}

QString SeriesNameOf(int kind, int index) {
  const int i = qBound(0, index, kMaxSeries - 1);
  const QString& name = SlotSeriesName(SeriesSlotOf(kind), i);
  // A name of blanks alone counts as none: index 2 then reads "Bollettario C".
  if (name.trimmed().isEmpty()) return QStringLiteral("Bollettario ") + SeriesLetterFromIndex(index);
  return name;
}

int GetDocumentTypeSlot() { return SeriesSlotOf(Doc().CurrentDocKind); }

int SetCurrentSeriesIndex(int index) {
  const int slot = GetDocumentTypeSlot();
  // The slot needs no bound here, as SeriesSlotOf returns 0 to 6.
  Series().CurrentSeries[std::size_t(slot)] = index;
  return slot;
}

void SetCurrentSeriesFromLetter(const QString& text) { SetCurrentSeriesIndex(SeriesIndexFromText(text)); }

int GetCurrentSeriesIndex() { return CurrentSeriesIndexOf(Doc().CurrentDocKind); }

int CurrentSeriesIndexOf(int kind) {
  return qBound(0, Series().CurrentSeries[std::size_t(SeriesSlotOf(kind))], kMaxSeries - 1);
}

int GetDefaultSeriesIndex() { return DefaultSeriesOf(Doc().CurrentDocKind); }

int GetSeriesCount() { return SeriesCountOf(Doc().CurrentDocKind); }

bool IsSingleSeries() { return IsSingleSeriesOf(Doc().CurrentDocKind); }
int GetLastSeriesIndex() { return GetSeriesCount() - 1; }

// Only the first character counts: "c2" gives 2. Empty text becomes a space, below 'A', and so 0;
// 'Z' (25) is cut to 11.
int SeriesIndexFromText(const QString& text) {
  QChar c = text.isEmpty() ? QLatin1Char(' ') : text.at(0);
  if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = c.toUpper();
  return qBound(0, int(c.unicode()) - int('A'), kMaxSeries - 1);
}

// An index out of range gives A, not the nearest letter: 12 gives A, 11 gives L.
QChar SeriesLetterFromIndex(int index) {
  if (index >= 1 && index <= kMaxSeries - 1) return QChar(int('A') + index);
  return QLatin1Char('A');
}

QString NormalizeSeriesLetter(const QString& text) { return QString(SeriesLetterFromIndex(SeriesIndexFromText(text))); }

QChar GetCurrentSeriesLetter() { return SeriesLetterFromIndex(GetCurrentSeriesIndex()); }

QString GetSeriesLetterOrBlank() { return SeriesLetterOrBlankOf(Doc().CurrentDocKind, GetCurrentSeriesIndex()); }

QString SeriesLetterOrBlankOf(int kind, int series) {
  // Series 0 stays blank even when the kind has several.
  if (IsSingleSeriesOf(kind) || series == 0) return {};
  return QString(SeriesLetterFromIndex(series));
}

QString GetSeriesSuffix() { return SeriesSuffixOf(GetCurrentSeriesIndex()); }

// Looks at the index alone, not at whether the kind has a single series: 1 gives "/B".
QString SeriesSuffixOf(int index) {
  if (index < 1) return {};
  return QLatin1Char('/') + QString(SeriesLetterFromIndex(index));
}

QString GetSeriesName(int index) { return SeriesNameOf(Doc().CurrentDocKind, index); }

QString GetSeriesCaption() { return SeriesCaptionOf(Doc().CurrentDocKind, GetCurrentSeriesIndex()); }

// Unlike the letter and the suffix, series 0 is captioned too when the kind has several.
QString SeriesCaptionOf(int kind, int index) {
  if (IsSingleSeriesOf(kind)) return {};
  return QStringLiteral(" (bollettario ") + SeriesNameOf(kind, index) + QLatin1Char(')');
}

}  // namespace documents
