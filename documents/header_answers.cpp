// Questions and default answers of the free header fields.
#include "documents/header_answers.h"

#include "core/text_utils.h"
#include "documents/document_parameters_state.h"
#include "documents/document_state.h"
#include "documents/document_texts_keys.h"
#include "storage/record_file.h"
#include "storage/template_variables.h"

namespace documents {

namespace header_answers_detail {

// Manages the labels and default answers of the free header fields, kept in the document
// parameters in slots 1 to kQuestionCount. Defaults are first assigned as templates, from this
// keyword table if asked, and stay in the parameters. EvaluateAnswerTemplates() later fills those
// holding "[" from the document and the party record and writes the results to the current header,
// leaving the templates as they were. The functions without a parameters argument work on
// DocParams().
struct KeywordDefault {
  const char16_t* keyword;
  const char16_t* value;
  bool isField;  // the value is a field name, given in square brackets
};

// First matching row wins: "Sub-Agente" before "Agente", "Inizio trasporto" before "Data trasporto".
constexpr KeywordDefault kKeywordDefaults[] = {
    {u"Pagament", u"Condizioni di Pagamento", true},
    {u"Banca", u"Banca d'Appoggio", true},
    {u"Codice ABI", u"Codice ABI", true},
    {u"Codice CAB", u"Codice CAB", true},
    {u"IBAN", u"Codice IBAN", true},
    {u"Sub-Agente", u"Sub-Agente", true},
    {u"Agente", u"Agente", true},
    {u"Punto Vendita", u"Codice Punto Vendita GDO", true},
    {u"Codice Fornitore", u"Codice Fornitore GDO", true},
    {u"Tracciato Record", u"Tracciato Record GDO", true},
    {u"Tipo Record", u"Tracciato Record GDO", true},
    {u"Causale trasporto", u"Vendita", false},
    {u"Trasporto a mezzo", u"Destinatario", false},
    {u"Inizio trasporto", u"[Data Oggi] - [Ora Oggi]", false},
    {u"Data trasporto", u"Data Oggi", true},
    {u"Aspetto dei beni", u" A vista", false},
    {u"Aspetto beni", u" A vista", false},
};

// The keyword default of a label; false when no keyword matches.
bool KeywordDefaultOf(const QString& label, QString& value) {
  // Both sides are upper-cased, so case does not matter, and a keyword may be a stem: "Pagament"
  // matches "Pagamento" and "Pagamenti". With no match, value is left untouched.
  const QString upper = label.toUpper();
  for (const KeywordDefault& row : kKeywordDefaults) {
    const QString keyword = QString::fromUtf16(row.keyword);
    if (!upper.contains(keyword.toUpper())) continue;
    const QString text = QString::fromUtf16(row.value);
    // A field name gets its brackets here, which is what makes the later evaluation pick it up;
    // plain values such as "Vendita" are stored as they are.
    value = row.isField ? storage::BracketName(text) : text;
    return true;
  }
  return false;
}

// Dereferences the archive unchecked: callers must first make sure that it and its current element
// are not null.
QString PartyRecordText(storage::PArchivio archive) {
  QString text;
  storage::GetElementText(archive->PElemtr, text);
  return text;
}

}  // namespace header_answers_detail

int CountDocumentQuestions() { return CountDocumentQuestionsOf(DocParams()); }

int CountDocumentQuestionsOf(const DocumentParameters& p) {
  // Searching from the end finds the last label, not the number of labels: with only questions 1
  // and 4 labelled the result is 4.
  for (int i = kQuestionCount; i >= 1; --i)
    if (core::IsFilled(p.DocParamQuestions[i])) return i;
  return 0;
}

QString GetQuestionLabel(int n) { return QuestionLabelOf(DocParams(), n); }

QString QuestionLabelOf(const DocumentParameters& params, int n) {
  if (n < 1 || n > kQuestionCount || core::IsBlank(params.DocParamQuestions[n])) return QStringLiteral("-");
  return params.DocParamQuestions[n];
}

bool EvaluateAnswerTemplates(storage::PArchivio archive) {
  if (archive == nullptr || archive->PElemtr == nullptr) return false;
  // The party record is the same for all answers, so it is read once before the loop.
  const QString record = header_answers_detail::PartyRecordText(archive);
  bool set = false;
  for (int i = 1; i <= kQuestionCount; ++i) {
    const QString& answer = DocParams().DocParamAnswers[i];
    // An answer without a placeholder is skipped, so the header keeps whatever it already holds in
    // that slot.
    if (!answer.contains(u'[')) continue;
    // Document keys are expanded first; the party's fields are then replaced in the resulting
    // text.
    DocHeader().RISPOSTE3[i] = storage::ReplaceFieldVariables(ExpandDocumentKeys(answer), archive, record);
    set = true;
  }
  return set;
}

QString EvaluateTemplateText(storage::PArchivio archive, const QString& text) {
  if (archive == nullptr || archive->PElemtr == nullptr || !text.contains(u'[') || !text.contains(u']')) return text;
  return storage::ReplaceFieldVariables(ExpandDocumentKeys(text), archive,
                                        header_answers_detail::PartyRecordText(archive));
}

bool AssignDefaultQuestionAnswers(bool byKeywords) { return AssignDefaultQuestionAnswersOf(DocParams(), byKeywords); }

bool AssignDefaultQuestionAnswersOf(DocumentParameters& p, bool byKeywords) {
  bool changed = false;
  for (int i = 1; i <= kQuestionCount; ++i) {
    // Starting from the current default keeps it when no keyword matches, while a match replaces
    // it even if it was filled in. The copy also lets the comparison below report real changes
    // only.
    QString value = p.DocParamAnswers[i];
    if (core::IsBlank(p.DocParamQuestions[i]))
      value.clear();
    else if (byKeywords)
      header_answers_detail::KeywordDefaultOf(p.DocParamQuestions[i], value);
    if (value == p.DocParamAnswers[i]) continue;
    p.DocParamAnswers[i] = value;
    changed = true;
  }
  return changed;
}

}  // namespace documents
