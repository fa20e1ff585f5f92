#pragma once
// The 33 free header fields of a document: their labels (questions) and default answers come
// from the document parameters of the kind; a default may hold placeholders filled from the
// document and from the party's master record, and labels with known words get a default of
// their own.
#include <QString>

#include "storage/archive_types.h"

namespace documents {

struct DocumentParameters;

inline constexpr int kQuestionCount = 33;

// Number of the last question with a label; 0 when none.
int CountDocumentQuestions();
int CountDocumentQuestionsOf(const DocumentParameters& p);  // the same by the parameters given
// Label of question n; "-" when n is outside 1..33 or the label is blank.
QString GetQuestionLabel(int n);
// The same by the kind's parameters given.
QString QuestionLabelOf(const DocumentParameters& params, int n);
// Every default answer holding "[" is evaluated into the current header's answer; nothing
// without an archive or a current element in it. True when an answer was set.
bool EvaluateAnswerTemplates(storage::PArchivio archive);
// The text with its placeholders filled, when the archive has a current element and the text
// holds both "[" and "]"; else the text itself.
QString EvaluateTemplateText(storage::PArchivio archive, const QString& text);
// A blank label clears its default; byKeywords gives a labelled question the default of the
// first keyword its label contains. True when a default changed.
bool AssignDefaultQuestionAnswers(bool byKeywords);
bool AssignDefaultQuestionAnswersOf(DocumentParameters& p, bool byKeywords);  // the same in the parameters given

}  // namespace documents
