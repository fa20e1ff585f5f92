// Merge keys of the letter models: names, values, replacement in lines, questions.
#include "setup/letter_models.h"

#include <gtest/gtest.h>

#include "core/letterhead.h"
#include "core/number_format_state.h"
#include "core/system_data.h"
#include "support/data_folder_test.h"

namespace {

// Checks how the keys of a letter model, written as {{code*name}}, turn into text. The fixture
// loads three field names and their values into the shared merge state; ReplaceKeysInLines then
// rewrites a list of lines in place through KeyStringLines, taking values from that state. The
// hundreds of the code choose the source: 2xx an archive field, 3xx a question with its answer,
// 4xx and 8xx fixed values such as date, number and letterhead. Dates, questions and answers must
// be set before the replacement, since the keys are gone after it.
class LetterModelsTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    core::NumberFormatGlobals().ThousandsSeparatorMode = 0;  // grouped with a point
    // A clients archive whose "Città" moved from field 5 to field 3.
    setup::SetMergeFields({QStringLiteral("Codice"), QStringLiteral("Ragione Sociale"), QStringLiteral("Città")},
                          {QStringLiteral("C001"), QStringLiteral("Rossi Ferramenta srl"), QStringLiteral("Bergamo")});
  }
  // KeyStringLines works on the list it is given, so the result is read from the same local list
  // after the replacement.
  static QString merged(const QString& line) {
    QStringList lines{line};
    setup::KeyStringLines access(lines);
    setup::ReplaceKeysInLines(access);
    return lines.first();
  }
};

TEST_F(LetterModelsTest, ArchiveFieldKeysFindTheirFieldByNameAfterRenumbering) {
  // Code 205 points to field 5, which this archive lacks, but the name Città finds field 3.
  // Underscores in a key stand for the spaces of the field name.
  EXPECT_EQ(merged(QStringLiteral("Spett. {{202*Ragione_Sociale}} - {{205*Città}}")),
            QStringLiteral("Spett. Rossi Ferramenta srl - Bergamo"));
  EXPECT_TRUE(port.messageTexts().isEmpty());
  // A name no longer in the archive: the error, and the field numbered by the code.
  EXPECT_EQ(merged(QStringLiteral("{{201*Partita_IVA}}")), QStringLiteral("C001"));
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Errore: Campo \"Partita_IVA\" non trovato")});
}

TEST_F(LetterModelsTest, KeysThatStayUnreplaced) {
  // A "}}" before the first "{{" leaves the rest of the line as it is.
  EXPECT_EQ(merged(QStringLiteral("a }} b {{201*Codice}}")), QStringLiteral("a }} b {{201*Codice}}"));
  // 300 passes a line: the 301st key stays.
  QString line;
  for (int i = 0; i < 301; ++i) line += QStringLiteral("{{201*Codice}}");
  EXPECT_EQ(merged(line), QStringLiteral("C001").repeated(300) + QStringLiteral("{{201*Codice}}"));
}

TEST_F(LetterModelsTest, AKeyBrokenOverTwoLinesRunsToTheLineEnd) {
  // The value goes where the key opens, and the rest of the key is cut from the next line. The two
  // lines are not joined, so " fine" keeps its leading space.
  QStringList lines{QStringLiteral("Data: {{403*Da"), QStringLiteral("ta}} fine")};
  setup::SetMergeDateAndSignatures(QStringLiteral("05/03/2024"));
  setup::KeyStringLines access(lines);
  setup::ReplaceKeysInLines(access);
  EXPECT_EQ(lines, (QStringList{QStringLiteral("Data: 05/03/2024"), QStringLiteral(" fine")}));
}

TEST_F(LetterModelsTest, ValuesOfTheFixedKeys) {
  setup::LetterMergeState& m = setup::LetterMerge();
  core::Letterhead().UserDataLines[0] = QStringLiteral("Ferramenta Bianchi snc");
  core::Letterhead().UserDataLines[1] = QStringLiteral("Via Roma 12");
  core::SystemData().SignatureTexts = {QStringLiteral("Il titolare"), QString(), QString()};
  setup::SetMergeDateAndSignatures(QStringLiteral("05/03/2024"));
  struct Case {
    int code;
    int progressive;
    QString value;
    QString name;
  };
  // Each row gives the value and the name of one code. An unset number, 0, prints as nothing. The
  // year keys do not follow the merge date: that is in 2024, while 412 and 413 give 2026 and 26.
  // Codes 408 and 520 have neither value nor name, whereas 999 is named "***".
  const Case cases[] = {
      {402, 0, QString(), QStringLiteral("Numero Progressivo")},
      {402, 1234, QStringLiteral("1.234"), QStringLiteral("Numero Progressivo")},
      {801, 0, QStringLiteral("Ferramenta Bianchi snc"), QStringLiteral("Studio Nome")},
      {802, 0, QStringLiteral("Via Roma 12"), QStringLiteral("Studio riga 2")},
      {403, 0, QStringLiteral("05/03/2024"), QStringLiteral("Data")},
      {404, 0, QStringLiteral("Il titolare"), QStringLiteral("Firma 1")},
      {412, 0, QStringLiteral("2026"), QStringLiteral("Anno Corrente aaaa")},
      {413, 0, QStringLiteral("26"), QStringLiteral("Anno Corrente aa")},
      {408, 0, QString(), QString()},
      {520, 0, QString(), QString()},
      {999, 0, QString(), QStringLiteral("***")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // m refers to the shared state that GetKeyText reads, so the number has to be set before the
    // two calls below.
    m.Progressive = c.progressive;
    EXPECT_EQ(setup::GetKeyText(c.code, false), c.value);
    EXPECT_EQ(setup::GetKeyText(c.code, true), c.name);
  }
  // The loop has already asked for the value of 402 and so raised the flag; it is lowered here to
  // see which call raises it.
  m.ProgressiveUsed = false;
  setup::GetKeyText(402, true);
  EXPECT_FALSE(m.ProgressiveUsed) << "only the value puts the number into the letter";
  setup::GetKeyText(402, false);
  EXPECT_TRUE(m.ProgressiveUsed);
}

TEST_F(LetterModelsTest, MarkupAndQuestions) {
  EXPECT_EQ(setup::MakeKeyMarkup(202), QStringLiteral("{{202*Ragione_Sociale}}"));
  EXPECT_EQ(setup::MakeKeyMarkup(401), QStringLiteral("{{401*Data_Odierna}}"));
  // No question has been read yet, so the name is made from the number: 305 is question 5.
  EXPECT_EQ(setup::MakeKeyMarkup(305), QStringLiteral("{{305*Domanda_5}}"));
  QStringList lines{QStringLiteral("Copie: {{312*Numero_copie}} e {{399*Altro}}")};
  setup::KeyStringLines access(lines);
  // Reads the question texts out of the 3xx keys and returns whether it found one. It must come
  // before the replacement, which removes the keys.
  EXPECT_TRUE(setup::ReadQuestionsFromText(access));
  // Question codes start at 301 and the array at 0, so 312 is at index 312 - 301 = 11. Its answer
  // has the same index.
  EXPECT_EQ(setup::LetterMerge().Questions[11], QStringLiteral("Numero_copie"));
  EXPECT_EQ(setup::GetKeyText(312, true), QStringLiteral("Numero_copie"));
  setup::LetterMerge().Answers[11] = QStringLiteral("3");
  setup::ReplaceKeysInLines(access);
  // Key 399 has no answer and is replaced by nothing, which leaves the space before it at the end
  // of the line.
  EXPECT_EQ(lines.first(), QStringLiteral("Copie: 3 e "));
  QStringList plain{QStringLiteral("Nessuna domanda {{201*Codice}}")};
  setup::KeyStringLines plainAccess(plain);
  EXPECT_FALSE(setup::ReadQuestionsFromText(plainAccess));
  // A question is stored as it stands inside a key, with underscores for spaces; an empty one gets
  // a visible placeholder.
  EXPECT_EQ(setup::StoredQuestion(QStringLiteral("Numero copie")), QStringLiteral("Numero_copie"));
  EXPECT_EQ(setup::StoredQuestion(QString()), QStringLiteral("[...]"));
}

TEST_F(LetterModelsTest, ModelExtensionsByBinderAndArchive) {
  struct Case {
    int binder;
    bool nonArticles;
    const char* ext;
  };
  // The extension is m, then l for binder 0 or the binder's number, then c or a for the archive:
  // binder 2 with articles gives m2a.
  for (const Case& c : {Case{0, true, "mlc"}, Case{0, false, "mla"}, Case{1, true, "m1c"}, Case{2, false, "m2a"},
                        Case{3, true, "m3c"}}) {
    EXPECT_EQ(setup::SetModelExtension(c.binder, c.nonArticles), QLatin1String(c.ext));
    EXPECT_EQ(setup::LetterMerge().ModelExtension, QLatin1String(c.ext));
    EXPECT_TRUE(setup::IsModelExtension(QString::fromLatin1(c.ext).toUpper()));
  }
  EXPECT_FALSE(setup::IsModelExtension(QStringLiteral("rtf")));
  // No answer is queued for these two calls: a file that is not a model needs no confirmation, and
  // true as second argument skips the question for one that is.
  EXPECT_TRUE(setup::ConfirmModelWrite(QStringLiteral("/tmp/Lettera.rtf"), false));
  EXPECT_TRUE(setup::ConfirmModelWrite(QStringLiteral("/tmp/Sollecito.mlc"), true));
  port.answerNext(2);
  EXPECT_FALSE(setup::ConfirmModelWrite(QStringLiteral("/tmp/Sollecito.mlc"), false));
  EXPECT_EQ(port.boxes().last().text, QStringLiteral("Confermi scrittura Modello"));
}

}  // namespace
