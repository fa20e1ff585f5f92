// The additional data of a document header.
#include "entry/header_additional_data.h"

#include "core/field_lists.h"
#include "core/messages.h"
#include "core/multi_user.h"
#include "core/text_utils.h"
#include "core/value_tables.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_texts.h"
#include "documents/document_texts_keys.h"
#include "documents/header_answers.h"
#include "entry/document_recipient.h"
#include "entry/header_editor.h"
#include "storage/field_access.h"
#include "storage/field_tables.h"
#include "storage/predefined_field_numbers.h"
#include "storage/template_variables.h"

namespace entry {

namespace {

// Applied where an answer is typed, by CleanTypedAnswer; answers that come from a table, a paste
// or a placeholder don't pass through this limit here.
constexpr int kLongestAnswer = 180;
// Copy and paste must use the same name, or a paste won't find the note the copy left.
const QString kEditorFormName = QStringLiteral("FormMfat1");

// Blanks are trimmed last, so those that stood beside a removed control character at either end go
// too.
QString CleanedAnswer(const QString& text) { return core::TrimControls(text).trimmed(); }

}  // namespace

std::vector<AdditionalRow> FillAdditionalRows() {
  // The session's index is rebuilt as well: the editor's grid reads it.
  documents::BuildQuestionIndex(true);
  return FillAdditionalRowsOf(documents::DocHeader(), documents::DocParams(), RecipientArchive());
}

// The question index is built here from the parameters given, which is what leaves the session's
// index untouched. The evaluated answers go into the rows alone: the header keeps its "[" text
// until AdditionalRowsToHeader writes the rows back.
std::vector<AdditionalRow> FillAdditionalRowsOf(const documents::Rec_TestFatt2v& h,
                                                const documents::DocumentParameters& p, storage::PArchivio recipients) {
  const documents::QuestionIndexState index = documents::QuestionIndexOf(p.DocParamQuestions);
  // Positions count from 1 and the count is held to the header's question slots, so a negative
  // count gives no rows and a too large one can't run past the arrays.
  const int count = qBound(0, index.QuestionCount, documents::kHeaderQuestions);
  std::vector<AdditionalRow> rows;
  bool templates = false;
  for (int r = 1; r <= count; ++r) {
    const int q = index.QuestionAtPosition[std::size_t(r)];
    rows.push_back({q, h.DOMANDE3[q], h.RISPOSTE3[q]});
    templates = templates || h.RISPOSTE3[q].contains(u'[');
  }
  // One "[" in one answer is enough to have all the non-empty answers evaluated, including those
  // without a placeholder; with none, the recipients' archive isn't touched.
  if (templates)
    for (AdditionalRow& row : rows)
      if (!row.answer.isEmpty()) row.answer = documents::EvaluateTemplateText(recipients, row.answer);
  return rows;
}

void AdditionalRowsToHeader(const std::vector<AdditionalRow>& rows, bool groupShown) {
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  for (const AdditionalRow& row : rows) {
    // The question number indexes the header's arrays, so a row without a valid one is skipped.
    if (row.question < 1 || row.question > documents::kHeaderQuestions) continue;
    h.DOMANDE3[row.question] = CleanedAnswer(row.label);
    // With the group hidden the header's stored answers stay as they are, and only the labels are
    // rewritten.
    if (groupShown) h.RISPOSTE3[row.question] = CleanedAnswer(row.answer);
  }
}

// The index is rebuilt first, so the count follows the current parameters. Hiding needs all three
// together: the electronic flag, a kind that makes e-invoices, and the show box not ticked.
bool AdditionalGroupShown(bool electronic, bool showTicked) {
  documents::BuildQuestionIndex(true);
  if (documents::QuestionIndex().QuestionCount <= 0) return false;
  return !(electronic && documents::IsEInvoiceDocumentKind() && !showTicked);
}

void CheckAdditionalDataDefined(const std::vector<AdditionalRow>& rows, bool groupShown) {
  if (!groupShown) return;
  QString list;
  int count = 0;
  for (const AdditionalRow& row : rows) {
    if (row.question < 1 || !documents::DocParams().DocParamWarnIfEmpty[row.question]) continue;
    // A question with a blank label isn't reported, as the warning would have no name to show for
    // it.
    if (!core::IsFilled(row.label) || core::IsFilled(row.answer)) continue;
    list += QLatin1Char('"') + row.label.trimmed() + QStringLiteral("\" ");
    ++count;
  }
  if (count == 1)
    core::ShowWarning(QStringLiteral("Il campo ") + list + QStringLiteral(" non risulta definito"));
  else if (count > 1)
    core::ShowWarning(QStringLiteral("I campi ") + list + QStringLiteral(" non sono definiti"));
}

// PickAdditionalAnswer also compares two of these joined texts to learn whether an answer changed.
QString JoinAdditionalAnswers(const std::vector<AdditionalRow>& rows) {
  QString text;
  for (const AdditionalRow& row : rows) text += core::MakeBarField(row.answer);
  return text;
}

// Fields go to rows by position, not by question number: "A|B|" set on three rows gives "A", "B"
// and an empty answer, whatever questions those rows hold.
void SetAdditionalAnswers(std::vector<AdditionalRow>& rows, const QString& text) {
  QString rest = text;
  for (AdditionalRow& row : rows) row.answer = core::TakeBarField(rest);
}

// With four rows, "A||C" spread from row 2 sets row 2 to "A", leaves row 3 alone because its part
// is empty, and drops "C", as there is no row 4.
void SpreadTableValue(std::vector<AdditionalRow>& rows, int row, const QString& value) {
  if (row < 0) return;
  const QStringList parts = value.split(u'|');
  for (int i = 0; i < parts.size() && row + i < int(rows.size()); ++i) {
    const QString part = parts[i].trimmed();
    if (!part.isEmpty()) rows[std::size_t(row) + std::size_t(i)].answer = part;
  }
}

QString CleanTypedAnswer(const QString& text) {
  QString cleaned = core::TrimControls(text);
  // The length is measured after the control characters are trimmed, so they don't count; an
  // answer of exactly 180 characters passes without the error.
  if (cleaned.size() > kLongestAnswer) {
    core::ShowError(QStringLiteral(" Campo troppo lungo"));
    cleaned.truncate(kLongestAnswer);
  }
  return cleaned;
}

// Works on the rows only: the chosen value reaches the header when the caller passes them to
// AdditionalRowsToHeader. False covers a bad row, a choice not made and a choice that left the
// answers as they were.
bool PickAdditionalAnswer(std::vector<AdditionalRow>& rows, int row) {
  if (row < 0 || row >= int(rows.size())) return false;
  const AdditionalRow& current = rows[std::size_t(row)];
  const int q = current.question;
  if (q < 1 || q > documents::kHeaderQuestions) return false;
  storage::PArchivio archive = RecipientArchive();
  const int field = storage::FindFirstFieldVariable(archive, documents::DocParams().DocParamAnswers[q]);
  QString value;
  // The test for a positive field comes first, so a question whose default answer names no field
  // isn't taken for the deadline code.
  if (field > 0 && field == storage::GetPredefinedFieldNumber(archive, storage::kPartyDeadlineCode)) {
    storage::PickDeadlineCode(current.answer, true, archive, value);
  } else {
    // The question's own table is the starting point; the recipient's field replaces both table
    // and title when it names a table. With no title left, question 7 shows "Domanda 07".
    core::ValueTableRequest request{
        .title = current.label.trimmed(), .tableName = documents::GetAnswerTableFileName(q), .initial = current.answer};
    if (field > 0 && core::IsFilled(archive->DatiCampi[std::size_t(field)].NFTAB)) {
      request.tableName = core::TrimControls(archive->DatiCampi[std::size_t(field)].NFTAB);
      request.title = archive->DatiCampi[std::size_t(field)].NomeCampo.trimmed();
    }
    if (request.title.isEmpty()) request.title = QStringLiteral("Domanda %1").arg(q, 2, 10, QLatin1Char('0'));
    core::PickTableValue(request, value);
  }
  // The flag, not the value, tells whether the user chose, and it is read after either picker.
  if (!core::ValueTables().TableChoiceMade) return false;
  // Variables are filled before the value is split, so a '|' brought in by one of them also starts
  // a new part.
  value = storage::ReplaceDocumentVariables(value, documents::InternalNumberText(), documents::DocumentDateText(),
                                            documents::GetDocumentNumberText(), documents::DeliveryDateText());
  // The answers are compared whole, before and after, so picking the value already there doesn't
  // mark the document modified.
  const std::vector<AdditionalRow> before = rows;
  SpreadTableValue(rows, row, value);
  const bool changed = JoinAdditionalAnswers(rows) != JoinAdditionalAnswers(before);
  if (changed) MarkHeaderModified();
  return changed;
}

// Through a note in the exchange folder: what one station copies another pastes, today or later.
void CopyAdditionalAnswers(const std::vector<AdditionalRow>& rows) {
  core::SaveSharedNote(JoinAdditionalAnswers(rows), kEditorFormName);
}

// Without a note the rows stay untouched. The document isn't marked modified here; that is left to
// the caller.
bool PasteAdditionalAnswers(std::vector<AdditionalRow>& rows) {
  QString text;
  if (!core::LoadSharedNote(text, kEditorFormName)) return false;
  SetAdditionalAnswers(rows, text);
  return true;
}

namespace header_additional_data {

// The recipient's record made current and the answers' placeholders filled from it.
bool EvaluateHeaderTemplates() {
  // The placeholders read the archive's current record, so the header's recipient is located
  // first. With no recipient number the lookup is skipped, yet the evaluation still runs.
  storage::PArchivio archive = RecipientArchive();
  if (archive && archive->PE && documents::DocHeader().NOMECLIFATT > 0)
    documents::LocateDocumentParty(archive, documents::DocHeader().NOMECLIFATT, false);
  return documents::EvaluateAnswerTemplates(archive);
}

}  // namespace header_additional_data

// The order matters: the rows go into the header first, or what the user has just typed would be
// lost when the rows are filled again from it at the end.
std::vector<AdditionalRow> RefreshAdditionalData(const std::vector<AdditionalRow>& rows, bool groupShown) {
  AdditionalRowsToHeader(rows, groupShown);
  if (header_additional_data::EvaluateHeaderTemplates()) MarkHeaderModified();
  BuildHeaderTitle();
  return FillAdditionalRows();
}

// Unlike RefreshAdditionalData, this takes no rows and judges the change by comparing the header's
// answers before and after, not by the evaluation's result.
bool RefreshHeaderAdditionalData() {
  const auto before = documents::DocHeader().RISPOSTE3;
  header_additional_data::EvaluateHeaderTemplates();
  const bool changed = !(documents::DocHeader().RISPOSTE3 == before);
  if (changed) MarkHeaderModified();
  return changed;
}

}  // namespace entry
