#pragma once
// The header fields the line editor keeps on its pages (the two dates of the "Date" group, the
// deadline code, the instalments, the lock boxes, the locked totals and the roundings), as the
// window reads them back, stored into the header when the lines are rebuilt from the grid.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "documents/document_records.h"
#include "entry/line_editor_totals.h"

namespace entry {

// What the window shows of each group; a group it does not show (unset) leaves the header's fields.
struct EditorDates {
  QDate registration;                // first picker
  QString registrationCaption;       // its caption ("Data di Registrazione", "Valido fino al" ...)
  QDate competence;                  // second picker
  bool documentDateChanged = false;  // the pickers are reset to the document date instead
};
struct EditorTotalLocks {
  bool lockTotals = false;      // "Blocca i Totali"
  bool centOnVat = false;       // "+0.01 su IVA"
  bool centApplied = false;     // the editor's one-cent adjustment is on
  QString taxable, tax, total;  // "Imp.", "IVA", "Tot." (read while the totals are locked)
};
struct EditorPageFields {
  std::optional<EditorDates> dates;  // the "Date" group is visible
  std::optional<QString> deadlineCode;
  // The deadline text of the "Scadenze" page as it shows (typed by hand or computed).
  std::optional<QString> deadlines;
  std::optional<EditorTotalLocks> locks;
  std::optional<bool> lockDeadlines;  // "Blocca il ricalcolo delle scadenze"
  std::optional<RoundingGrid> rounding;
};

// The window's reader of its pages; without one the header keeps its fields.
using EditorPagesReader = std::function<EditorPageFields()>;
void InstallEditorPagesReader(EditorPagesReader reader);
// The installed reader's fields; false without one.
bool ReadEditorPages(EditorPageFields& fields);

// Whether a first date of a document dated on documentDate is warned about: earlier than the
// document and later than 1 April 2016.
bool IsRegistrationDateWarned(const QDate& first, const QDate& documentDate);
// The warning's text for the kind.
QString RegistrationDateWarning(int kind, const QString& caption);
// The page fields into the header; false when a number could not be read (the field 0).
bool StorePageFieldsInHeader(const EditorPageFields& fields, documents::Rec_TestFatt2v& header);

}  // namespace entry
