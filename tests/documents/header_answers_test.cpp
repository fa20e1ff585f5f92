// Questions and default answers of the free header fields of a document.
#include "documents/header_answers.h"

#include "../storage/archive_fixture.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"

using namespace documents;

namespace {

// Follows the free header fields from their labels to the answers written in a document. The
// parameters hold a label and a default answer for each question, at the same index. Keywords in
// the labels can replace the defaults, often with templates in square brackets, and the templates
// are then filled from the current client into the header's answers. The last step therefore needs
// a loaded archive with a current element.
class HeaderAnswersTest : public storage_testing::ArchiveTest {
 protected:
  static void setQuestion(int n, const QString& label, const QString& answer = QString()) {
    DocParams().DocParamQuestions[n] = label;
    DocParams().DocParamAnswers[n] = answer;
  }
  // A clients archive whose only client, the current element, banks with "Banca Rossi".
  void loadParty() {
    WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Ragione Sociale"), QStringLiteral("Banca d'Appoggio")},
                {30, 30}, 4);
    // Each value is padded to 30 characters, the width given in the schema; otherwise the bank
    // would not start where its field begins.
    WriteRecords(QStringLiteral("CLIENTI"), 4,
                 {{QStringLiteral("Bianchi Srl").leftJustified(30) + QStringLiteral("Banca Rossi").leftJustified(30), 1,
                   false}});
    storage::PArchivio a = storage::ClientsArchive();
    ASSERT_TRUE(storage::LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
    a->PElemtr = a->PE;
  }
};

}  // namespace

TEST_F(HeaderAnswersTest, CountAndLabels) {
  EXPECT_EQ(CountDocumentQuestions(), 0);
  setQuestion(1, QStringLiteral("Porto"));
  setQuestion(2, QStringLiteral("Vettore"));
  setQuestion(5, QStringLiteral("Colli"));
  // The count is the highest labelled question, so 1, 2 and 5 give 5, gaps included.
  EXPECT_EQ(CountDocumentQuestions(), 5);
  struct Case {
    int n;
    const char* label;
  };
  // Question 3 is a gap and has no label; numbers 0 and 34 get the same dash instead of an error.
  const Case cases[] = {{1, "Porto"}, {3, "-"}, {5, "Colli"}, {0, "-"}, {34, "-"}};
  for (const Case& c : cases) EXPECT_EQ(GetQuestionLabel(c.n), QLatin1String(c.label)) << c.n;
}

TEST_F(HeaderAnswersTest, KeywordsOfTheLabelsGiveTheDefaults) {
  struct Case {
    const char* label;
    const char* typed;
    const char* expected;
  };
  // A keyword wins over what was typed, so "Reso" becomes "Vendita", and it is found in any case
  // and anywhere in the label.
  const Case cases[] = {
      {"Banca di appoggio", "", "[Banca d'Appoggio]"},
      {"Nome Sub-Agente", "", "[Sub-Agente]"},  // its row comes before "Agente"
      {"AGENTE", "", "[Agente]"},
      {"Data trasporto", "", "[Data Oggi]"},
      {"Inizio trasporto", "", "[Data Oggi] - [Ora Oggi]"},
      {"Aspetto dei beni", "x", " A vista"},
      {"Modalità di pagamento", "", "[Condizioni di Pagamento]"},
      {"Causale trasporto", "Reso", "Vendita"},
      {"Vettore", "Rossi Trasporti", "Rossi Trasporti"},  // no keyword: left as typed
  };
  // Questions are numbered from 1, so the nine cases fill 1 to 9 and leave 20 without a label.
  for (int i = 0; i < int(std::size(cases)); ++i)
    setQuestion(i + 1, QString::fromUtf8(cases[i].label), QString::fromUtf8(cases[i].typed));
  DocParams().DocParamAnswers[20] = QStringLiteral("orfana");  // a default without label goes
  EXPECT_TRUE(AssignDefaultQuestionAnswers(true));
  for (int i = 0; i < int(std::size(cases)); ++i)
    EXPECT_EQ(DocParams().DocParamAnswers[i + 1], QString::fromUtf8(cases[i].expected)) << cases[i].label;
  EXPECT_TRUE(DocParams().DocParamAnswers[20].isEmpty());
  EXPECT_FALSE(AssignDefaultQuestionAnswers(true)) << "nothing changes a second time";

  setQuestion(1, QStringLiteral("Banca"), QStringLiteral("Mia"));
  // With true, the keyword in this label would replace "Mia" with the bank template.
  EXPECT_FALSE(AssignDefaultQuestionAnswers(false)) << "without keywords a labelled default stays";
  EXPECT_EQ(DocParams().DocParamAnswers[1], QStringLiteral("Mia"));
}

TEST_F(HeaderAnswersTest, TemplatesAreFilledFromTheParty) {
  setQuestion(1, QStringLiteral("Banca"), QStringLiteral("[Banca d'Appoggio]"));
  setQuestion(2, QStringLiteral("Vettore"), QStringLiteral("Rossi Trasporti"));
  // This must run before the client is loaded, while there is nothing to fill the template from.
  EXPECT_FALSE(EvaluateAnswerTemplates(storage::ClientsArchive())) << "no party chosen";
  loadParty();
  DocHeader().RISPOSTE3[2] = QStringLiteral("scritta");
  EXPECT_TRUE(EvaluateAnswerTemplates(storage::ClientsArchive()));
  EXPECT_EQ(DocHeader().RISPOSTE3[1], QStringLiteral("Banca Rossi"));
  EXPECT_EQ(DocHeader().RISPOSTE3[2], QStringLiteral("scritta")) << "a default without [ is not evaluated";

  // Only the bracketed part is replaced and the text around it stays.
  EXPECT_EQ(EvaluateTemplateText(storage::ClientsArchive(), QStringLiteral("c/o [Banca d'Appoggio]")),
            QStringLiteral("c/o Banca Rossi"));
  // A bracket that is never closed, or a null archive, leaves the text exactly as it was.
  EXPECT_EQ(EvaluateTemplateText(storage::ClientsArchive(), QStringLiteral("[aperta")), QStringLiteral("[aperta"));
  EXPECT_EQ(EvaluateTemplateText(nullptr, QStringLiteral("[Banca d'Appoggio]")), QStringLiteral("[Banca d'Appoggio]"));
}
