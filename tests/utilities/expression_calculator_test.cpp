// The calculator's session: evaluation, decimals, memory, tape.
#include "utilities/expression_calculator.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/custom_parameters_state.h"
#include "core/number_format_state.h"
#include "core/text_file.h"
#include "support/data_folder_test.h"

namespace {

// The grouping is fixed here because the expected texts, such as "1.234,56", depend on it.
class ExpressionCalculatorTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    core::NumberFormatGlobals().ThousandsSeparatorMode = 0;  // grouped with a point
  }
};

TEST_F(ExpressionCalculatorTest, ExpressionsAndErrors) {
  struct Case {
    const char* expression;
    double value;
    int error;
  };
  // The point groups thousands and the comma marks decimals, inside a function's brackets too:
  // FATT(4,7) has one argument, 4.7, and gives 4! = 24. A percentage after "+" is taken of what
  // stands before it, so 10% adds 123.45 to 1234.5. ARR rounds a half to the even neighbour (2.5
  // to 2, 3.5 to 4), ARS rounds up and leaves a whole number alone, DCM keeps the sign. Dividing
  // by zero gives 0 with no error.
  const Case cases[] = {
      {"1.234,5+10%", 1234.5 * 1.1, 0},
      {"100*5%", 5, 0},
      {"7/0", 0, 0},
      {"(2+3", 0, 3},
      {"2+3)", 0, 4},
      {"2+()", 0, 1},
      {"2&3", 0, 5},
      {"FATT(4,7)", 24, 0},
      {"ARS(2,1)", 3, 0},
      {"ARS(2)", 2, 0},
      {"ARR(2,5)", 2, 0},
      {"ARR(3,5)", 4, 0},
      {"DCM(-1,25)", -0.25, 0},
      {"UZ(0)", 0, 0},
  };
  // One session serves all the cases, so a code of 0 after a wrong formula also shows that
  // evaluate() clears the error before it.
  utilities::CalculatorSession s;
  s.open(false, QString());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    s.expression = QString::fromUtf8(c.expression);
    s.evaluate();
    EXPECT_NEAR(s.lastResult(), c.value, 1e-9);
    EXPECT_EQ(s.errorCode(), c.error);
  }
}

TEST_F(ExpressionCalculatorTest, DecimalsOfTheResult) {
  struct Case {
    bool on;
    int index;
    const char* expression;
    const char* result;
  };
  // The index is not the number of decimals throughout: 0, 1 and 2 give that many, but 6 gives
  // eight. With decimals off the index has no effect. A whole result is written without decimals,
  // so 1234,5*2 is "2.469".
  const Case cases[] = {
      {true, 2, "2+2", "4"},          {true, 2, "1/3", "0,33"},         {false, 2, "1/3", "0"},
      {true, 0, "1/3", "0"},          {true, 1, "1/3", "0,3"},          {true, 6, "1/3", "0,33333333"},
      {true, 2, "1234,5*2", "2.469"}, {true, 2, "1234,56", "1.234,56"},
  };
  utilities::CalculatorSession s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    s.setDecimals(c.on, c.index);
    s.expression = QString::fromUtf8(c.expression);
    s.evaluate();
    EXPECT_EQ(s.resultText(), QString::fromUtf8(c.result));
  }
}

TEST_F(ExpressionCalculatorTest, MemoryAndValuesPutIntoTheExpression) {
  // After an operator the value is appended, without its grouping point; after a number, or in an
  // empty expression, it takes the place of what is there.
  EXPECT_EQ(utilities::InsertValueIntoExpression(QStringLiteral("10+"), QStringLiteral("1.234,5")),
            QStringLiteral("10+1234,5"));
  EXPECT_EQ(utilities::InsertValueIntoExpression(QStringLiteral("10"), QStringLiteral("7")), QStringLiteral("7"));
  EXPECT_EQ(utilities::InsertValueIntoExpression(QString(), QStringLiteral("7")), QStringLiteral("7"));
  utilities::CalculatorSession s;
  s.open(false, QString());
  EXPECT_FALSE(s.memoryInUse());
  s.expression = QStringLiteral("12,5");
  s.evaluate();
  s.memoryAdd();
  // Added twice, 12.5 makes the 25 recalled below.
  s.memoryAdd();
  EXPECT_TRUE(s.memoryInUse());
  s.expression = QStringLiteral("3*");
  s.recallMemory();
  EXPECT_EQ(s.expression, QStringLiteral("3*25"));
  s.expression = QStringLiteral("3");
  s.recallMemory();
  // "3" ends in a number, so the recalled value replaces it, where "3*" above was continued.
  EXPECT_EQ(s.expression, QStringLiteral("25"));
  s.memorySubtract();
  s.memoryClear();
  EXPECT_FALSE(s.memoryInUse());
}

TEST_F(ExpressionCalculatorTest, TheTapeIsKeptInItsFile) {
  // Set before open(), which takes the decimals from here; the result below has two of them.
  core::Customisation().CalculatorDecimalsIndex = 2;
  {
    utilities::CalculatorSession s;
    s.open(true, QStringLiteral("€*2"));
    // The euro sign stands for the fixed rate of 1936.27 lire: twice that is 3872.54.
    EXPECT_EQ(s.resultText(), QStringLiteral("3.872,54"));
    // calculate() returns the error's text, so empty means that the formula was right.
    EXPECT_TRUE(s.calculate().isEmpty());
    s.expression = QStringLiteral("(2+3");
    EXPECT_EQ(s.calculate(), QStringLiteral("Formula.\r\nmanca \")\""));
    s.calculate();  // the same expression once in the history
    EXPECT_EQ(s.history(), (QStringList{QStringLiteral("€*2"), QStringLiteral("(2+3")}));
    s.setDecimals(false, 2);
    ASSERT_TRUE(s.close(false));
  }
  QByteArray bytes;
  ASSERT_TRUE(core::ReadFileBytes(utilities::CalculatorTapeFile(), bytes));
  // Compared as bytes because the file is in Windows-1252, where the euro sign is the single byte
  // 80 hex.
  EXPECT_TRUE(bytes.startsWith("\x80*2=3.872,54\r\n(2+3=0\r\n>>> Errore >>> manca"));
  EXPECT_FALSE(core::Customisation().CalculatorScientific);
  // Decimals switched off are stored as index 0, though setDecimals was given 2; a new session
  // then opens with them off.
  EXPECT_EQ(core::Customisation().CalculatorDecimalsIndex, 0);
  utilities::CalculatorSession again;
  again.open(false, QStringLiteral("ignored"));
  EXPECT_EQ(again.expression, QString()) << "without wantResult the expression starts empty";
  // One line for the first formula and two, the formula and its error, for each of the two
  // calculations of "(2+3": unlike the history, the tape keeps repeats.
  EXPECT_EQ(again.tape().size(), 5);
  EXPECT_FALSE(again.decimalsOn);
  again.clearTape();
  // Closing writes the emptied tape over the old file, so the lines do not come back next time.
  ASSERT_TRUE(again.close(true));
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(utilities::CalculatorTapeFile(), lines));
  EXPECT_TRUE(lines.isEmpty());
}

TEST_F(ExpressionCalculatorTest, FunctionsListedByName) {
  const auto& functions = utilities::CalculatorFunctions();
  ASSERT_EQ(functions.size(), 18u);
  EXPECT_EQ(functions.front().name, QStringLiteral("ABS"));
  EXPECT_EQ(functions.front().listText, QStringLiteral("ABS    valore assoluto"));
  // Strictly ascending, so no name appears twice either.
  for (size_t i = 1; i < functions.size(); ++i) EXPECT_LT(functions[i - 1].name, functions[i].name);
}

}  // namespace

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include "core/program_log.h"
#include "support/form_shots.h"
#include "support/fresh_installation_test.h"
#include "support/search_box_keys.h"
#include "utilities/forms/expression_calculator_form.h"
#include "utilities/forms/log_viewer_form.h"
#include "utilities/utilities_services.h"

namespace {

class ExpressionCalculatorFormTest : public testing_support::FormsTest {};

TEST_F(ExpressionCalculatorFormTest, TheWindowCalculatesAndBringsTheResultBack) {
  // Two lines already on the tape, so the count at the end shows that the window adds to the file
  // instead of starting it afresh.
  ASSERT_TRUE(
      core::WriteTextLines(utilities::CalculatorTapeFile(), {QStringLiteral("12*3=36"), QStringLiteral("100*5%=5")}));
  core::Customisation().CalculatorDecimalsIndex = 2;
  utilities::TFormCalc form(QStringLiteral("1/3"), true);
  // The expression given to the window is worked out at once, without a click.
  EXPECT_EQ(form.Edit_Risultato->text(), QStringLiteral("0,33"));
  // The window has not been shown, so isVisibleTo() asks whether the button would be visible along
  // with it.
  EXPECT_TRUE(form.Button_Riporta->isVisibleTo(&form));
  form.AppendText(QStringLiteral("+1"));
  form.CalculateClick();
  EXPECT_EQ(form.Edit_Risultato->text(), QStringLiteral("1,33"));
  EXPECT_TRUE(form.Memo_Rotolo->toPlainText().endsWith(QStringLiteral("1/3+1=1,33")));
  EXPECT_FALSE(form.Button_Rm->isEnabled());
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormCalc")));
  form.CheckBox_Scientifica->setChecked(false);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormCalc-semplice")));
  // Writes the tape, which is read below while the form still exists.
  form.ReportClick();
  EXPECT_TRUE(form.Returned());
  EXPECT_EQ(form.ResultText(), QStringLiteral("1,33"));
  QStringList tape;
  ASSERT_TRUE(core::ReadTextLines(utilities::CalculatorTapeFile(), tape));
  // The two lines from before and 1/3+1; neither the first evaluation of 1/3 nor going back with
  // the result adds one.
  EXPECT_EQ(tape.size(), 3);
}

TEST_F(ExpressionCalculatorFormTest, ABadFormulaAsksBeforeGoingBack) {
  utilities::TFormCalc form(QStringLiteral("2&3"), true);
  // The answer is queued first, since ReportClick asks its question and needs the answer before it
  // returns.
  port.answerNext(2);
  form.ReportClick();
  EXPECT_FALSE(form.Returned());
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("Confermi uscita")));
}

// Invio typed in the expression box, as the keyboard sends it to the box that has the focus,
// calculates (the main keyboard's and the keypad's), and the window stays open for the next one.
class CalculatorKeysTest : public testing_support::FreshInstallationTest {
 protected:
  // The window the main menu's "Calcolatrice" opens, as the program installs it.
  void SetUp() override {
    FreshInstallationTest::SetUp();
    utilities::InstallExpressionCalculatorForm();
  }
  void TearDown() override {
    // The window is installed for the whole process, so it is removed before the base fixture
    // cleans up.
    utilities::InstallCalculatorWindow(nullptr);
    FreshInstallationTest::TearDown();
  }
};

TEST_F(CalculatorKeysTest, InvioInTheExpressionBoxCalculates) {
  struct Row {
    Qt::Key invio;
    QString expression, result;
  };
  // Key_Return is the main keyboard's key and Key_Enter the keypad's. The results also show the
  // decimals of a new installation: none for a whole number, two for 3,50.
  const Row rows[] = {{Qt::Key_Return, QStringLiteral("2+3*4"), QStringLiteral("14")},
                      {Qt::Key_Enter, QStringLiteral("7/2"), QStringLiteral("3,50")}};
  for (const Row& row : rows) {
    bool shown = false, stayedOpen = false;
    QString result, tape;
    // The step captures local variables by reference; that holds because ShowCalculator does not
    // return until the window is closed.
    testing_support::ModalScript script({testing_support::On<utilities::TFormCalc>([&](utilities::TFormCalc& f) {
      shown = true;
      f.activateWindow();
      QApplication::setActiveWindow(&f);
      // The click lands near the left edge, in the text part of the box and not on its arrow, so
      // the box gets the focus the typed keys go to.
      QTest::mouseClick(f.ComboBox_Espr, Qt::LeftButton, {}, QPoint(8, f.ComboBox_Espr->height() / 2));
      testing_support::TypeWhereTheFocusIs(row.expression);
      testing_support::PressWhereTheFocusIs(row.invio);
      // Taken before reject(), which hides the window; without reject() ShowCalculator would go on
      // waiting.
      stayedOpen = f.isVisible();
      result = f.Edit_Risultato->text();
      tape = f.Memo_Rotolo->toPlainText();
      f.reject();
    })});
    script.start();
    QString returned;
    utilities::ShowCalculator(QString(), false, returned);
    // If the window had not opened, the checks below would compare texts that nobody had filled
    // in.
    ASSERT_TRUE(shown);
    EXPECT_TRUE(stayedOpen) << row.expression.toStdString();
    EXPECT_EQ(result, row.result) << row.expression.toStdString();
    EXPECT_TRUE(tape.endsWith(row.expression + u'=' + row.result)) << tape.toStdString();
  }
}

// A formula error typed in the calculator is one dated line of the error list, though the box
// shows it on two lines: the window "Lista Errori" gives each error a row with its date.
TEST_F(CalculatorKeysTest, EachFormulaErrorIsOneDatedRowOfTheErrorList) {
  const QStringList typed = {QStringLiteral("(2+3"), QStringLiteral("2+3)")};
  testing_support::ModalScript script({testing_support::On<utilities::TFormCalc>([&](utilities::TFormCalc& f) {
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    QTest::mouseClick(f.ComboBox_Espr, Qt::LeftButton, {}, QPoint(8, f.ComboBox_Espr->height() / 2));
    for (const QString& expression : typed) {
      // Selects the whole previous formula, so the next one replaces it; otherwise "2+3)" would be
      // typed onto "(2+3" and give a different formula.
      testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
      testing_support::TypeWhereTheFocusIs(expression);
      testing_support::PressWhereTheFocusIs(Qt::Key_Return);
    }
    testing_support::PressWhereTheFocusIs(Qt::Key_Escape);
  })});
  script.start();
  QString returned;
  utilities::ShowCalculator(QString(), false, returned);
  ASSERT_EQ(script.done(), 1u);
  // One message box for each of the two formulas, so neither error is lost or told twice.
  ASSERT_EQ(port.boxes().size(), 2);
  EXPECT_EQ(port.boxes().first().text, QStringLiteral("Errore: Formula.\r\nmanca \")\""));

  utilities::TFormVisLog list({QStringLiteral("Lista Errori"), core::GetErrorLogFile(), QString(), false, QString()});
  const QAbstractItemModel& rows = *list.StringGrid1_Vis->model();
  // Where the message box has a line break after "Formula.", the list must have a blank, or the
  // second half would become a row without a date.
  const QRegularExpression dated(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d - Formula\\. manca "));
  ASSERT_EQ(rows.rowCount(), 2);
  for (int r = 0; r < rows.rowCount(); ++r) {
    const QString line = rows.index(r, 1).data().toString();
    EXPECT_TRUE(dated.match(line).hasMatch()) << line.toStdString();
  }
  // The rows keep the order of typing: first the missing closing bracket, then the missing opening
  // one.
  EXPECT_TRUE(rows.index(0, 1).data().toString().endsWith(QStringLiteral("manca \")\"")));
  EXPECT_TRUE(rows.index(1, 1).data().toString().endsWith(QStringLiteral("manca \"(\"")));
}

}  // namespace
