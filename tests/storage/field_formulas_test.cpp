// Field formulas, case rules and template variables.
#include "storage/field_formulas.h"

#include <vector>

#include "core/users.h"
#include "field_table_fixture.h"
#include "storage/case_rules.h"
#include "storage/field_access.h"
#include "storage/template_variables.h"
#include "support/data_folder_test.h"

namespace {

using testing_support::DataFolderTest;

// A field of these tests: name, length, kind, format code or case rule, formula.
struct FormulaFieldDef {
  const char* name;
  int length;
  int numok;
  // Its meaning depends on numok: for a number it is the format code (10 writes 12,2 as "12,20"),
  // for a text the case rule (1 gives capitals).
  int arrnm;
  const char* formula;
};

// An archive in memory whose fields lie end to end.
class FormulaTest : public DataFolderTest {
 protected:
  // Replaces the whole table and starts a new blank text, so values set before the call are lost;
  // call it before set().
  void define(std::initializer_list<FormulaFieldDef> defs) {
    std::vector<storage_testing::FieldDef> table;
    for (const FormulaFieldDef& d : defs) table.push_back({0, d.name, d.length, d.numok, d.arrnm, d.formula});
    // FillFieldTable returns the number of fields and hands back through this variable where the
    // last one ends, which sizes the text.
    int end = 0;
    archive.Arita = storage_testing::FillFieldTable(archive.DatiCampi, table, end);
    text = QString(end + 10, QLatin1Char(' '));
  }
  void set(int field, const char* value) { storage::SetField(&archive, text, QString::fromUtf8(value), field); }
  QString get(int field) { return storage::GetField(&archive, text, field); }
  void apply() { storage::ApplyFieldFormulas(&archive, text); }

  storage::RecArchivio archive;
  QString text;
};

TEST_F(FormulaTest, NumericFormulaIsFormattedWithTheFieldsCode) {
  // The formula finds the field whatever the case of its name, and takes a decimal comma: 10,00 *
  // 1,22 = 12,2, written with two decimals by code 10.
  define({{"Prezzo 1", 12, 1, 10, ""}, {"Prezzo Ivato", 12, 1, 10, "[prezzo 1]*1,22"}});
  set(1, "10,00");
  apply();
  EXPECT_EQ(get(2), QStringLiteral("12,20"));
}

TEST_F(FormulaTest, HashFillsOnlyABlankField) {
  // The first pass over the record fills the blank copy with "Vite"; by the second the copy is no
  // longer blank, so "Bullone" does not reach it.
  define({{"Descrizione", 20, 0, 0, ""}, {"Copia", 20, 0, 0, "#[Descrizione]"}});
  set(1, "Vite");
  apply();
  EXPECT_EQ(get(2), QStringLiteral("Vite"));
  set(1, "Bullone");
  apply();
  EXPECT_EQ(get(2), QStringLiteral("Vite"));
}

TEST_F(FormulaTest, RisposKeepsTheOldValueUnlessPositive) {
  define({{"A", 10, 1, 10, ""}, {"B", 10, 1, 10, ""}, {"Diff", 10, 1, 10, "RISPOS [A]-[B]"}});
  struct Case {
    const char* a;
    const char* b;
    const char* expected;
  };
  // 5 - 7 = -2 and 7 - 7 = 0 leave "3,00" as it was. 9 - 7 is written as plain "2", without the
  // decimals that format code 10 gives an ordinary formula.
  const Case cases[] = {{"5", "7", "3,00"}, {"7", "7", "3,00"}, {"9", "7", "2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    set(1, c.a);
    set(2, c.b);
    set(3, "3,00");
    apply();
    EXPECT_EQ(get(3), QString::fromLatin1(c.expected));
  }
}

TEST_F(FormulaTest, DateVariableMakesText) {
  // The slashes are not taken as divisions and format code 10 is not applied, although the field
  // is a number. The expected day is the one the test's clock gives.
  define({{"Numero", 12, 1, 10, "[DATA OGGI]"}});
  apply();
  EXPECT_EQ(get(1), QStringLiteral("12/12/2026"));
}

TEST_F(FormulaTest, ZeroOnAnEmptyNumberIsNoChange) {
  // A blank operand counts as 0, and the result 0 does not turn a blank number into "0".
  define({{"A", 10, 1, 10, ""}, {"Zero", 10, 1, 0, "[A]-[A]"}});
  apply();
  EXPECT_EQ(get(2), QString());
}

TEST_F(FormulaTest, CircularFormulasStopAfterSixtyOnePasses) {
  // Formulas run in field order and each reads what the one before has just written: the first
  // pass gives A = 0 + 1 and B = 1 + 1. The values never settle, so only the limit on passes ends
  // the loop.
  define({{"A", 10, 1, 0, "[B]+1"}, {"B", 10, 1, 0, "[A]+1"}});
  apply();
  // Pass p leaves A = 2p - 1 and B = 2p.
  EXPECT_EQ(get(1), QString::number(2 * storage::kMaxFormulaPasses - 1));
  EXPECT_EQ(get(2), QString::number(2 * storage::kMaxFormulaPasses));
}

TEST_F(FormulaTest, FailedFormulaKeepsTheNumberAndReportsOnce) {
  define(
      {{"A", 10, 1, 0, ""}, {"Rotto", 20, 1, 0, "([A]*2"}, {"Anche", 20, 1, 0, "[A]+Q"}, {"Conta", 10, 1, 0, "[A]+1"}});
  set(1, "5");
  set(2, "7");
  apply();
  EXPECT_EQ(get(2), QStringLiteral("7"));
  EXPECT_EQ(get(3), QString());
  EXPECT_EQ(get(4), QStringLiteral("6"));
  // Two formulas fail, but the user sees a single message, and it names the first of them.
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("Rotto")));
  // The next record with the same formula is not reported again.
  set(1, "8");
  apply();
  EXPECT_EQ(get(4), QStringLiteral("9"));
  EXPECT_EQ(port.messageTexts().size(), 1);
}

TEST_F(FormulaTest, CodedDigitsLiteralsAndCaseRules) {
  define({{"Prezzo 1", 10, 1, 10, ""},
          {"Etichetta", 20, 0, 0, "COD(ABCDEFGHIJK)[Prezzo 1]"},
          {"Fisso", 20, 0, 0, "[testo fisso"},
          {"Nome", 20, 0, 0, ""},
          {"Maiuscolo", 20, 0, 1, "[Nome]"}});
  set(1, "10,50");
  set(4, "mario rossi");
  apply();
  // The key's first ten letters stand for the digits 0 to 9 and the eleventh for the comma: 1, 0,
  // comma, 5, 0 become B, A, K, F, A.
  EXPECT_EQ(get(2), QStringLiteral("BAKFA"));
  // A bracket never closed marks fixed text: the bracket goes and the text is written in capitals,
  // even with case rule 0.
  EXPECT_EQ(get(3), QStringLiteral("TESTO FISSO"));
  EXPECT_EQ(get(5), QStringLiteral("MARIO ROSSI"));
  // A key of three letters cannot code every digit, so the text comes back unchanged.
  EXPECT_EQ(storage::ApplyCodedDigits(QStringLiteral("COD(ABC)12")), QStringLiteral("COD(ABC)12"));
}

TEST_F(FormulaTest, UserVariablesInFormulas) {
  core::Users().AccessControlOn = true;
  // This number is the index of the entry in Users whose LoginName the variable gives.
  core::Users().LoggedUserNumber = 3;
  core::Users().Users[3].LoginName = QStringLiteral("ANNA");
  define({{"Autore", 20, 0, 0, "[NOME UTENTE] [ORA OGGI]"}});
  apply();
  EXPECT_EQ(get(1), QStringLiteral("ANNA 10:00"));
}

// The archive's rules and the entry form's differ on "=" formulas and on a leading "="; arithmetic
// that fails leaves a number field's value under both (never the formula's text in a number).
TEST_F(FormulaTest, ArchiveAndEntryFormRules) {
  struct Case {
    const char* formula;
    int numok;  // of the computed field, which holds "7" before
    const char* archive;
    const char* entryForm;
  };
  // Fixed text turns to capitals while a field's value keeps its case, hence "Rossi SRL". "=fisso"
  // is left alone by the archive and filled in by the entry form; in "=[B] srl" the archive keeps
  // the "=" and the form drops it. RISPOS [A]-9 gives -4, which keeps the old value but is no
  // failure, so it adds no message.
  const Case cases[] = {
      {"[A]*2", 1, "10", "10"},      {"[testo fisso", 0, "TESTO FISSO", "TESTO FISSO"},
      {"=fisso", 0, "7", "FISSO"},   {"=[B] srl", 0, "=Rossi SRL", "Rossi SRL"},
      {"([A]*2", 1, "7", "7"},       {"[A]+Q", 1, "7", "7"},
      {"RISPOS [A]-9", 1, "7", "7"},
  };
  for (const Case& c : cases) {
    for (const storage::FormulaRules rules : {storage::FormulaRules::Archive, storage::FormulaRules::EntryForm}) {
      const bool entryForm = rules == storage::FormulaRules::EntryForm;
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.formula), entryForm ? "form" : "archive").toStdString());
      // Defined again for each set of rules, so that the second run does not start from the first
      // one's result.
      define({{"A", 10, 1, 0, ""}, {"B", 20, 0, 0, ""}, {"Risultato", 20, c.numok, 0, c.formula}});
      set(1, "5");
      set(2, "Rossi");
      set(3, "7");
      storage::ApplyFieldFormulas(&archive, text, rules);
      EXPECT_EQ(get(3), QString::fromUtf8(entryForm ? c.entryForm : c.archive));
    }
  }
  // Only the archive's rules report a formula that cannot be computed: the two broken ones.
  ASSERT_EQ(port.messageTexts().size(), 2);
  for (const QString& message : port.messageTexts()) EXPECT_TRUE(message.contains(QStringLiteral("Risultato")));
}

TEST(CaseRulesTest, Rules) {
  struct Case {
    const char* text;
    int rule;
    const char* expected;
  };
  // Rule 4 keeps double spaces and leaves "3abc" alone, as it starts with a digit. Rules 5 and 6
  // both leave "di" small; they differ in the first word, which only rule 5 forces to a capital.
  // Rule 7 changes nothing.
  const Case cases[] = {{"via di sotto", 1, "VIA DI SOTTO"},
                        {"Via Di SOTTO", 2, "via di sotto"},
                        {"VIA DI SOTTO", 3, "Via di sotto"},
                        {"mario  rossi 3abc", 4, "Mario  Rossi 3abc"},
                        {"VIA DI SOTTO", 5, "Via di Sotto"},
                        {"VIA DI SOTTO", 6, "via di Sotto"},
                        {"Via Di SOTTO", 7, "Via Di SOTTO"},
                        {"   ", 1, "   "},
                        {"perché", 1, "PERCHÉ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(storage::ApplyCaseRule(QString::fromUtf8(c.text), c.rule), QString::fromUtf8(c.expected));
  }
}

TEST_F(FormulaTest, TemplateVariables) {
  // The replacement contains the variable itself, so the search has to go on after the inserted
  // text or it would never end.
  EXPECT_EQ(storage::ReplaceTemplateVariable(QStringLiteral("a [data oggi] b [DATA OGGI]"), QStringLiteral("DATA OGGI"),
                                             QStringLiteral("[DATA OGGI]")),
            QStringLiteral("a [DATA OGGI] b [DATA OGGI]"));
  // A "]" before the "[" does not make a group, so nothing is removed.
  EXPECT_EQ(storage::RemoveBracketGroups(QStringLiteral("a]b[c")), QStringLiteral("a]b[c"));
  EXPECT_EQ(storage::RemoveBracketGroups(QStringLiteral("a[b]c[d]e")), QStringLiteral("ace"));
  EXPECT_EQ(storage::BracketName(QString()), QString());
  EXPECT_EQ(storage::BracketUpperName(QStringLiteral("Nome")), QStringLiteral("[NOME]"));
  // Both "7" and "15/A" are passed, and [NUM DOC] takes "15/A". Today and tomorrow come from the
  // clock, not from the document's date.
  EXPECT_EQ(storage::ReplaceDocumentVariables(
                QStringLiteral("Doc [NUM DOC] del [Data Doc], oggi [DATA OGGI], domani [DATA DOMANI]"),
                QStringLiteral("7"), QStringLiteral("01/12/2026"), QStringLiteral("15/A"), QString()),
            QStringLiteral("Doc 15/A del 01/12/2026, oggi 12/12/2026, domani 13/12/2026"));
  EXPECT_TRUE(storage::HasTemplateVariable(QStringLiteral(" x [data ieri] ")));
  EXPECT_FALSE(storage::HasTemplateVariable(QStringLiteral("[NUM PROG]")));
  EXPECT_FALSE(storage::HasTemplateVariable(QStringLiteral("  ")));

  define({{"Ragione Sociale", 30, 0, 0, ""}, {"Sconto", 10, 0, 0, ""}});
  set(1, "Rossi spa // cliente dal 2001");
  set(2, "10%");
  // A field's value goes in without its "//" comment and without the percent sign; an unknown name
  // such as [ALTRO] becomes nothing, which leaves the final space.
  EXPECT_EQ(storage::ReplaceFieldVariables(QStringLiteral("Spett. [ragione sociale], sconto [SCONTO] [ALTRO]"),
                                           &archive, text),
            QStringLiteral("Spett. Rossi spa, sconto 10 "));
  // The answer follows the order of the fields, not of the text: [sconto] stands first, but field
  // 1 is found. An unclosed bracket, as below, gives 0.
  EXPECT_EQ(storage::FindFirstFieldVariable(&archive, QStringLiteral("x [sconto] [Ragione Sociale]")), 1);
  EXPECT_EQ(storage::FindFirstFieldVariable(&archive, QStringLiteral("x [sconto")), 0);
}

}  // namespace
