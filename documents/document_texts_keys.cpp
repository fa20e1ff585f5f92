// Keys of the current document in texts and the compacted index of the header questions.
#include "documents/document_texts_keys.h"

#include "core/date_text.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters_state.h"
#include "documents/document_state.h"
#include "documents/document_texts.h"
#include "storage/template_variables.h"

namespace documents {

namespace document_texts_keys {

// Replaces "[" + prefix + nn + "]" by value(n) for n = 1..33; true when anything changed.
template <class Value>
bool ReplaceNumberedKeys(QString& text, const QString& prefix, Value value) {
  bool changed = false;
  for (int n = 1; n <= kHeaderQuestions; ++n) {
    const QString key = QLatin1Char('[') + prefix + QStringLiteral("%1]").arg(n, 2, 10, QLatin1Char('0'));
    if (!text.contains(key)) continue;
    text.replace(key, value(n));
    changed = true;
  }
  return changed;
}

// Keys are replaced again while a pass changes something (a question may hold a key), but a
// key with no valid number, or questions that name each other, end the work.
void ExpandKeys(QString& text, const QString& prefix, const Array1<QString, kHeaderQuestions>& values) {
  const QString marker = QLatin1Char('[') + prefix;
  for (int pass = 0; pass < kHeaderQuestions && text.contains(marker); ++pass)
    if (!ReplaceNumberedKeys(text, prefix, [&](int n) { return values[n]; })) break;
}

}  // namespace document_texts_keys

QuestionIndexState& QuestionIndex() { return core::StateOf<QuestionIndexState>(); }

QString ExpandDocumentKeys(const QString& text) {
  return ExpandDocumentKeysOf(text, Doc().CurrentDocNumber, Doc().CurrentDocHeader.REC, DocParams());
}

QString ExpandDocumentKeysOf(const QString& text, int internalNumber, const Rec_TestFatt2v& h,
                             const DocumentParameters& p) {
  if (text.isEmpty()) return text;
  QString result = storage::ReplaceDocumentVariables(
      text, QString::number(internalNumber), core::DateText(h.DGG, h.DMM, h.DAA),
      DocumentNumberTextOf(h, p.DocAlphanumericNumber), core::DateText(h.RgG, h.RgM, h.RgA));
  document_texts_keys::ExpandKeys(result, QStringLiteral("DDA"), h.DOMANDE3);
  document_texts_keys::ExpandKeys(result, QStringLiteral("RDA"), h.RISPOSTE3);
  return result;
}

void BuildQuestionIndex(bool fromParameters) {
  QuestionIndex() =
      QuestionIndexOf(fromParameters ? DocParams().DocParamQuestions : Doc().CurrentDocHeader.REC.DOMANDE3);
}

QuestionIndexState QuestionIndexOf(const Array1<QString, kHeaderQuestions>& questions) {
  QuestionIndexState q;
  for (int n = 1; n <= kHeaderQuestions; ++n) {
    if (questions[n].trimmed().isEmpty()) continue;
    ++q.QuestionCount;
    q.QuestionAtPosition[std::size_t(q.QuestionCount)] = n;
    q.PositionOfQuestion[std::size_t(n)] = q.QuestionCount;
  }
  return q;
}

int GetQuestionNumberAtPosition(int position) {
  if (position < 1 || position > kHeaderQuestions) return 33;
  return QuestionIndex().QuestionAtPosition[std::size_t(position)];
}

int GetQuestionPosition(int number) {
  if (number < 1 || number > kHeaderQuestions) return 33;
  return QuestionIndex().PositionOfQuestion[std::size_t(number)];
}

}  // namespace documents
