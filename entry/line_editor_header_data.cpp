// Header data edited on the line editor's pages.
#include "entry/line_editor_header_data.h"

#include "core/field_lists.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "documents/document_texts_keys.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"

namespace entry {

// Moves texts between the document header, its parameters and the grid rows. A question number
// outside the header's range stores nothing, yet the deadline text is still returned for display.
QString ShowDeadlineDescription(const QString& text, bool force) {
  const int k = documents::DocParams().DocPaymentsQuestion;
  if (k >= 1 && k <= documents::kHeaderQuestions && !text.isEmpty()) {
    QString& answer = documents::DocHeader().RISPOSTE3[k];
    if (force || answer.trimmed().isEmpty()) answer = text;
  }
  return text;
}

void ExpandHeaderAnswerKeys() {
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  for (int n = 1; n <= documents::kHeaderQuestions; ++n)
    if (h.RISPOSTE3[n].contains(u'[')) h.RISPOSTE3[n] = documents::ExpandDocumentKeys(h.RISPOSTE3[n]);
}

void FillWarehouseColumnFromList(LineEditorGrid& grid, const QString& list) {
  QString rest = list;
  const int last = grid.lastFilledRow();
  // A row left empty between filled ones uses up a field too, so the list must hold one field per
  // row up to the last filled one.
  for (int r = 1; r <= last; ++r) grid.setField(kFieldCategory5, r, core::TakeBarField(rest));
}

}  // namespace entry
