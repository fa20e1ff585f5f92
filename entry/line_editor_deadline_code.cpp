// The deadline code of the line editor, the header's questions from the layout, the row mark
// and the warehouse movement of the rows.
#include "entry/line_editor_deadline_code.h"

#include <QFileInfo>

#include "core/field_lists.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/text_utils.h"
#include "core/value_tables.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "documents/document_texts_keys.h"
#include "documents/warehouse_movement_request.h"
#include "entry/document_recipient.h"
#include "entry/header_editor.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_header_data.h"
#include "entry/line_grid_lines.h"
#include "entry/line_marks.h"
#include "entry/row_info_display.h"
#include "entry/stock_hooks.h"
#include "masters/masters_services.h"
#include "printing/printing_services.h"
#include "storage/field_access.h"
#include "storage/field_tables.h"

namespace entry {

namespace line_editor_deadline_code {

// Keeps the payment code in step between the header's COPASC9, a number, and the view's text, and
// has the instalments recomputed from it. A code that is picked, typed or taken from the party
// goes through StoreCode first, because ComputeInstalments reads the header and the description
// lookup reads the view. The remaining commands work on the same current document: they replace
// the header's questions from the print layout, edit the marks of a grid row, and pass the
// warehouses found in the rows to the goods movement.
constexpr int kPartyDeadlineCode = 19;

// Falls back to ScadFat1 in three cases: no recipient archive, no such predefined field in it, or
// a field that names no table. The field number is tested before it indexes DatiCampi, so 0 is
// never used as an index.
QString DeadlineTableName() {
  const storage::PArchivio a = RecipientArchive();
  const int field = a != nullptr ? storage::GetPredefinedFieldNumber(a, kPartyDeadlineCode) : 0;
  const QString table = field > 0 ? core::TrimControls(a->DatiCampi[std::size_t(field)].NFTAB) : QString();
  return table.isEmpty() ? QStringLiteral("ScadFat1") : table;
}

// The recomputation is not forced, so in manual mode or with the recalculation locked the header
// is still marked modified but the instalments stay as they are.
void ScheduleChanged() {
  MarkHeaderModified();
  ComputeInstalments(true, false);
}

// RecalculateDeadlines passes the view's own text by reference, so the first assignment also
// changes the argument. Trimming it again for the header then gives the same text.
void StoreCode(const QString& code) {
  DeadlineCodeShown().code = code.trimmed();
  documents::DocHeader().COPASC9 = core::TextToIntDef0(code.trimmed());
}

}  // namespace line_editor_deadline_code

using namespace line_editor_deadline_code;

DeadlineCodeView& DeadlineCodeShown() { return core::StateOf<DeadlineCodeView>(); }

QString GetDeadlineTableFileName() { return DeadlineTableName() + QStringLiteral(".tab"); }

// Codes are compared as trimmed text, not as numbers, so "030" does not find a row with "30". When
// several rows carry the code their comments are joined by a blank: "A" and "B" give "A B".
QString DeadlineCodeDescription(const QString& code) {
  if (code.trimmed().isEmpty()) return {};
  bool opened = false;
  const core::ValueTableRows rows =
      core::ReadValueTableFile(core::ValueTableFilePath(DeadlineTableName(), false), false, opened);
  QStringList comments;
  for (const core::ValueTableRow& row : rows)
    if (row.value.trimmed() == code.trimmed() && !row.comment.trimmed().isEmpty()) comments << row.comment.trimmed();
  return comments.join(QLatin1Char(' '));
}

void RefreshDeadlineCode(bool setFromHeader) {
  const int k = documents::DocParams().DocPaymentsQuestion;
  // Without a payments question inside 1..kHeaderQuestions the view is left untouched, old code
  // and description included. A call with setFromHeader false skips this test and relies on the
  // code already in the view.
  if (setFromHeader && (k < 1 || k > documents::kHeaderQuestions)) return;
  DeadlineCodeView& view = DeadlineCodeShown();
  // Cleared before the lookup, so a blank code or one missing from the table does not keep the
  // description of the previous code.
  view.description.clear();
  if (setFromHeader) {
    const int code = documents::DocHeader().COPASC9;
    view.code = code == 0 ? QString() : QString::number(code);
  }
  if (view.code.isEmpty()) return;
  const QString description = DeadlineCodeDescription(view.code);
  if (!description.isEmpty()) view.description = ShowDeadlineDescription(description, false);
}

bool ChooseDeadlineCode() {
  DeadlineCodeView& view = DeadlineCodeShown();
  bool changed = false;
  if (core::SystemData().SinglePaymentDeadlineTable) {
    const QString initial = QLatin1Char('|') + view.code + QLatin1Char('|');
    QString result;
    masters::ShowPaymentTable(initial, result);
    // An empty result, or one equal to the text passed in, counts as no choice and leaves the code
    // alone.
    if (!result.isEmpty() && result != initial) {
      QString rest = result;
      // The description comes first in the result and the code second. Each take shortens the
      // rest, so these two steps cannot change places.
      const QString description = core::TakeBarFieldTrimmed(rest);
      StoreCode(core::TakeBarFieldTrimmed(rest));
      view.description = ShowDeadlineDescription(description, true);
      changed = true;
    }
  } else {
    QString result;
    storage::PickDeadlineCode(view.code, true, RecipientArchive(), result);
    // Whether a row was picked is read from this shared flag and not from the result text, so it
    // has to be tested right after the picker returns.
    if (core::ValueTables().TableChoiceMade) {
      StoreCode(core::FirstBarField(result));
      view.description = ShowDeadlineDescription(DeadlineCodeDescription(view.code), true);
      changed = true;
    }
  }
  if (changed) MarkHeaderModified();
  // Runs even when nothing was chosen; the return value reports the choice alone, not whether the
  // instalments were recomputed.
  ComputeInstalments(true, false);
  return changed;
}

bool TakeDeadlineCodeFromParty() {
  const storage::PArchivio a = RecipientArchive();
  const int party = documents::DocHeader().NOMECLIFATT;
  const int field = a != nullptr ? storage::GetPredefinedFieldNumber(a, kPartyDeadlineCode) : 0;
  if (party <= 0 || field <= 0) return false;
  // The party's field is taken as it stands, so a blank one clears the shown code and the method
  // still returns true.
  StoreCode(storage::GetFieldOfCode(a, party, field));
  ScheduleChanged();
  // The view already holds the new text from StoreCode, so only the description is looked up
  // again.
  RefreshDeadlineCode(false);
  return true;
}

bool ConfirmTypedDeadlineCode(const QString& typed) {
  bool error = false;
  const int code = typed.trimmed().isEmpty() ? 0 : core::TextToIntFlag(typed.trimmed(), error);
  if (error) {
    core::ReportNumericErrors(error, QStringLiteral("Codice scadenze"));
    return false;
  }
  // Compared as numbers with the header, so confirming an unchanged code neither marks the
  // document nor overwrites its dates. A blank box counts as 0.
  if (code == documents::DocHeader().COPASC9) return false;
  StoreCode(code == 0 ? QString() : QString::number(code));
  ScheduleChanged();
  RefreshDeadlineCode(false);
  return true;
}

bool RecalculateDeadlines() {
  StoreCode(DeadlineCodeShown().code);
  // Forced, so it also works in manual mode or with the recalculation locked. It gives false for
  // code 400, which ComputeInstalments refuses in any case.
  return ComputeInstalments(true, true);
}

bool UpdateHeaderExtraDataFromLayout() {
  if (!core::AskTranslatedYesNo(QStringLiteral("Confermi aggiornamento dati aggiuntivi testata"))) return false;
  QStringList questions;
  // Read in full before the header is touched, so a failed read leaves the old questions in place.
  if (!printing::ReadCurrentLayoutQuestions(questions)) return false;
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  // DOMANDE3 is used from 1 and the list from 0: question 1 takes questions[0]. With five
  // questions in the layout, the sixth and later ones are blanked.
  for (int k = 1; k <= documents::kHeaderQuestions; ++k)
    h.DOMANDE3[k] = k <= questions.size() ? questions[k - 1] : QString();
  documents::BuildQuestionIndex(false);
  return true;
}

QString ToggleRowPrintTransferMark(LineEditorGrid& grid, int row) {
  if (row < 1) return {};
  const QString before = grid.field(kFieldExtra6, row);
  QString after;
  EditLineMarks(before, after);
  // Nothing is written and the document is not marked when the edit leaves the marks as they were;
  // the caller sees an empty text.
  if (after == before) return {};
  grid.setField(kFieldExtra6, row, after);
  MarkHeaderModified();
  return FormatLineMarkText(after);
}

bool RunWarehouseMovementDialog(bool move) {
  if (!core::IsMultiWarehouseEnabled()) return false;
  // The document is rebuilt from the grid before the dialog, so that it matches the rows whose
  // warehouses are collected below.
  RebuildDocumentFromGrid();
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  QStringList warehouses;
  const LineEditorGrid& grid = EditorLines();
  // Each warehouse is listed once, in order of first appearance: rows with B, A, blank, B give B,
  // A.
  for (int r = 1, last = grid.lastFilledRow(); r <= last; ++r) {
    const QString w = grid.field(kFieldCategory5, r).trimmed();
    if (!w.isEmpty() && !warehouses.contains(w)) warehouses << w;
  }
  const documents::WarehouseMovementRequest request{QString::number(h.NumDoc), h.DGG, h.DMM, h.DAA, warehouses, move};
  if (!MoveDocumentGoods(request)) return false;
  ShowCurrentRowInfo(RowInfoRequest::kWithoutTotals);
  // Set after a successful move, and only from 0. ScaricatoMag holds bits, as the test against
  // kPostedDeadlines elsewhere shows, so a value already there must not be overwritten with 1.
  if (move && documents::Doc().CurrentDocKind == 2 && documents::DocHeader().ScaricatoMag == 0) {
    documents::DocHeader().ScaricatoMag = 1;
    MarkHeaderModified();
  }
  return true;
}

}  // namespace entry
