// The header fields the line editor keeps on its pages.
#include "entry/line_grid_pages.h"

#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/state.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/line_routines.h"

namespace entry {

namespace {

// Carries what the user left on the editor's pages into the document header. The window installs a
// reader, ReadEditorPages calls it, and StorePageFieldsInHeader copies each group that came back
// set, leaving the header fields of unset groups alone. The reader is the shared state, so it must
// be installed before a rebuild for the pages to count.
struct EditorPagesState {
  EditorPagesReader Reader;
};
EditorPagesState& EditorPages() { return core::StateOf<EditorPagesState>(); }

// Keeps date order, since 35 exceeds any day and 500 exceeds 35 * 12 + 31 = 451. 31 March 2016
// gives 1008136 and 1 April 2016 gives 1008141. The numbers serve for comparing, not for counting
// days.
int Packed(const QDate& d) { return d.day() + 35 * d.month() + 500 * d.year(); }

}  // namespace

void InstallEditorPagesReader(EditorPagesReader reader) { EditorPages().Reader = std::move(reader); }

bool ReadEditorPages(EditorPageFields& fields) {
  if (!EditorPages().Reader) return false;
  fields = EditorPages().Reader();
  return true;
}

bool IsRegistrationDateWarned(const QDate& first, const QDate& documentDate) {
  // Both limits are strict: a date equal to the document's, or 1 April 2016 itself, gives no
  // warning.
  return first.isValid() && documentDate.isValid() && Packed(first) < Packed(documentDate) &&
         Packed(first) > Packed(QDate(2016, 4, 1));
}

QString RegistrationDateWarning(int kind, const QString& caption) {
  return (kind == documents::kQuote ? QStringLiteral("La data \"") : QStringLiteral("La \"")) + caption +
         QStringLiteral("\" è precedente alla data del documento");
}

bool StorePageFieldsInHeader(const EditorPageFields& f, documents::Rec_TestFatt2v& h) {
  if (f.dates) {
    const EditorDates& d = *f.dates;
    if (d.registration.isValid()) {
      h.RgG = quint8(d.registration.day());
      h.RgM = quint8(d.registration.month());
      h.RgA = quint16(d.registration.year());
    }
    if (d.competence.isValid()) {
      h.CpG = quint8(d.competence.day());
      h.CpM = quint8(d.competence.month());
      h.CpA = quint16(d.competence.year());
    }
    // The date is already stored by now; the warning neither undoes it nor counts as an error.
    if (!d.documentDateChanged && IsRegistrationDateWarned(d.registration, QDate(h.DAA, h.DMM, h.DGG)))
      core::ShowWarning(RegistrationDateWarning(documents::Doc().CurrentDocKind, d.registrationCaption));
  }
  bool error = false;
  // A blank code means 0 and is no error, unlike text that is not a number.
  if (f.deadlineCode) h.COPASC9 = f.deadlineCode->trimmed().isEmpty() ? 0 : core::TextToIntFlag(*f.deadlineCode, error);
  if (f.locks) {
    const EditorTotalLocks& l = *f.locks;
    h.TpBloccaTot = quint8(documents::LockedTotalKind(
        {.lockTotals = l.lockTotals, .centOnVat = l.centOnVat, .centApplied = l.centApplied}));
    // The typed totals are read just for the frozen kind; otherwise the header's totals stay.
    if (h.TpBloccaTot == documents::kTotalFrozen) {
      const int code = core::SystemData().TotalsFormat;
      h.TOT_IMPONIBILE = core::TextToFloatFlag(l.taxable, code, error);
      h.TOT_IMPOSTA = core::TextToFloatFlag(l.tax, code, error);
      h.TOT_FATTURA = core::TextToFloatFlag(l.total, code, error);
    }
  }
  if (f.lockDeadlines) h.BloccaScadOk = *f.lockDeadlines;
  if (f.deadlines) h.sScadDoc = *f.deadlines;
  // The rounding grid reports its own bad numbers.
  if (f.rounding) ReadRoundingGrid(*f.rounding, h);
  return !error;
}

}  // namespace entry
