#pragma once
// The receipt-book series ("bollettari") of each document kind: up to twelve per kind slot,
// addressed by index 0..11 and shown by the letters A..L; the count, the current and the
// default series and the user's names of each slot.
#include <QString>
#include <array>

#include "core/state.h"

namespace documents {

inline constexpr int kSeriesSlots = 7;
inline constexpr int kMaxSeries = 12;

// The counts and default series of each slot are kept with the station's customisation
// parameters (SeriesCounts, DefaultSeries), the names with the shared ones (SeriesNames); the
// current series lives only in memory.
struct SeriesState {
  std::array<int, kSeriesSlots> CurrentSeries{};  // stored unclamped, read clamped 0..11
  bool EditParametersInSuccession = false;        // last state of "Modifica in successione dei Parametri"
};
SeriesState& Series();

// The slot of a kind: 4→0, 2→1, 1 and 30→2, 5→3, 6→4, 7→5, 3→6; others warn and give 0.
int SeriesSlotOf(int kind);
// The count (1..12), the default series (0 when single) and the name of series `index` of a
// kind, whatever the current document's kind.
int SeriesCountOf(int kind);
int DefaultSeriesOf(int kind);
bool IsSingleSeriesOf(int kind);
QString SeriesNameOf(int kind, int index);

// The readers below are those of the current document's kind.
int GetDocumentTypeSlot();

int SetCurrentSeriesIndex(int index);  // stored unclamped; returns the slot
// The stored count, default and name of a slot (for the numbering-books dialog).
int& SlotSeriesCount(int slot);
int& SlotDefaultSeries(int slot);
QString& SlotSeriesName(int slot, int index);
void SetCurrentSeriesFromLetter(const QString& text);
int GetCurrentSeriesIndex();
int CurrentSeriesIndexOf(int kind);  // the series in use for a kind given
int GetDefaultSeriesIndex();
int GetSeriesCount();
bool IsSingleSeries();
int GetLastSeriesIndex();
int SeriesIndexFromText(const QString& text);
QChar SeriesLetterFromIndex(int index);
QString NormalizeSeriesLetter(const QString& text);
QChar GetCurrentSeriesLetter();
QString GetSeriesLetterOrBlank();
QString SeriesLetterOrBlankOf(int kind, int series);  // the same of the kind and series given
QString GetSeriesSuffix();
QString SeriesSuffixOf(int index);  // the same of the series given
QString GetSeriesName(int index);
QString GetSeriesCaption();
QString SeriesCaptionOf(int kind, int index);  // the same of the kind and series given

}  // namespace documents
