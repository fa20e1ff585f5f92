#pragma once
// Keys of the current document in texts (document variables, "[DDAnn]" questions and
// "[RDAnn]" answers) and the compacted index of the additional header questions.
#include <QString>
#include <array>

#include "core/state.h"
#include "documents/document_records.h"

namespace documents {

struct QuestionIndexState {
  std::array<int, 34> QuestionAtPosition{};  // [1..33]; 33 = none
  std::array<int, 34> PositionOfQuestion{};  // [1..33]; 33 = none
  int QuestionCount = 0;
  QuestionIndexState() {
    QuestionAtPosition.fill(33);
    PositionOfQuestion.fill(33);
  }
};
QuestionIndexState& QuestionIndex();

struct DocumentParameters;
struct Rec_TestFatt2v;

QString ExpandDocumentKeys(const QString& text);
// The same of a document given by its internal number and header, its printed number as its
// kind's parameters given show it.
QString ExpandDocumentKeysOf(const QString& text, int internalNumber, const Rec_TestFatt2v& h,
                             const DocumentParameters& p);
void BuildQuestionIndex(bool fromParameters);
// The index of the labels given (a kind's parameters' or a header's), nothing else touched.
QuestionIndexState QuestionIndexOf(const Array1<QString, kHeaderQuestions>& questions);
int GetQuestionNumberAtPosition(int position);
int GetQuestionPosition(int number);

}  // namespace documents
