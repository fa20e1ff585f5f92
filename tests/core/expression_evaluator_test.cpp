// Expressions typed in place of numbers: operators, brackets, percentages, functions, the euro
// rate, and the error codes with their positions.
#include "core/expression_evaluator.h"

#include <cmath>

#include "core/number_format_state.h"
#include "support/data_folder_test.h"

using namespace core;

// Runs typed expressions through EvaluateExpression and compares the value with the error code and
// position it fills in by reference. Code 0 means success; on an error the value is 0, so callers
// must look at the code to tell a failure from a true zero. The evaluator depends on the shared
// number format settings, which some tests set before calling it. ExpressionErrorText and
// Factorial are also checked directly.
class ExpressionEvaluatorTest : public testing_support::DataFolderTest {};

TEST_F(ExpressionEvaluatorTest, Values) {
  struct Case {
    QString in;
    double value;
  };
  // A percentage after + or - is taken of the left operand (100+22% is 100 + 22), but after * it
  // is a plain fraction (200*10% is 20). Powers group from the left: 2^3^2 is 8^2 = 64. ARR rounds
  // halves to the even number, so 2.5 gives 2 and 3.5 gives 4. In "1.936.27" only the last point
  // is decimal. Division by zero yields 0 without an error.
  const Case cases[] = {
      {"2,5 x 4", 10},
      {"10:4", 2.5},
      {"[2+3]*{2}", 10},
      {"100+22%", 122},
      {"200-10%", 180},
      {"200*10%", 20},
      {"5/0", 0},
      {"5/0+1", 1},
      {"ABS-3", -3},
      {"SQRT9", 3},
      {"SQRT(16)+1", 5},
      {"SQR3", 9},
      {"2^3^2", 64},
      {"2^-1", 0.5},
      {"-2*3", -6},
      {"+4", 4},
      {".5*2", 1},
      {"", 0},
      {"   ", 0},
      {"1E3+1", 1001},
      {"ARR2.5", 2},
      {"ARR3.5", 4},
      {"ARS2.1", 3},
      {"TRN(-2.7)", -2},
      {"POS(-4)", 0},
      {"POS4", 4},
      {"UZ0.0000005", 0},
      {"UZ2", 1},
      {"DCM2.25", 0.25},
      {"FATT5", 120},
      {"FATT0", 1},
      {"FATT5.9", 120},
      {"LOG1000", 3},
      {"LN(EXP(2))", 2},
      {"ESP0", 1},
      {"SSIN90", 1},
      {"SCOS0", 1},
      {"SIN0", 0},
      {"COS0", 1},
      {"ARCTAN0", 0},
      {"2*PI", 6.2831853072},
      {"1.936.27", 1936.27},
      {"(1+2)*(3+4)", 21},
      {"2 + 3 * 4", 14},
      {"8-3-2", 3},
      {"12/3/2", 2},
      {"FATT170", std::tgamma(171.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.toStdString());
    // Starting from -1 proves that success really writes 0 into the error code.
    int position = -1, error = -1;
    const double value = EvaluateExpression(c.in, position, error);
    EXPECT_EQ(error, 0);
    // The relative part serves huge values such as FATT170; the fixed 1e-9 serves expected zeros,
    // where the relative part vanishes.
    EXPECT_NEAR(value, c.value, std::fabs(c.value) * 1e-9 + 1e-9);
    // The flag is shared by the whole program, so an evaluation must leave it switched on.
    EXPECT_TRUE(NumberFormatGlobals().ParseFallbackEnabled);
  }
}

TEST_F(ExpressionEvaluatorTest, WholePowersAreExact) {
  struct Case {
    QString in;
    double value;
  };
  // TRN exposes a power that falls just short: 7.999... would be cut to 7 instead of 8.
  const Case cases[] = {{"2^3", 8},  {"TRN(2^3)", 8}, {"10^3", 1000}, {"TRN(10^3)", 1000},
                        {"3^4", 81}, {"1,5^2", 2.25}, {"4^0,5", 2},   {"2^-2", 0.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.toStdString());
    int position = -1, error = -1;
    // Compared exactly, with no tolerance, unlike the general table of values.
    EXPECT_EQ(EvaluateExpression(c.in, position, error), c.value);
    EXPECT_EQ(error, 0);
  }
}

TEST_F(ExpressionEvaluatorTest, Errors) {
  struct Case {
    QString in;
    int error;
    int position;
  };
  // Positions count from 1 and may lie one past the end, as in "2*", where the missing operand
  // gives 3. Bracket mismatches and unknown characters report 0. A function or power outside its
  // domain is reported after its argument: "LN0" gives 4. A percentage needs something to its left
  // to act on, so "22%" alone fails at its sign.
  const Case cases[] = {
      {"22%", 10, 3},
      {"2+3)", 4, 0},
      {"(2+3", 3, 0},
      {"()", 1, 0},
      {")(", 2, 0},
      {"2+3#", 5, 0},
      {"2H", 5, 0},
      {"FOO(2)", 10, 1},
      {"SINE", 10, 4},
      {"2E*3", 6, 5},
      {"LN0", 9, 4},
      {"LOG(-1)", 9, 8},
      {"SQRT(-4)", 9, 9},
      {"(-2)^2", 9, 7},
      {"FATT171", 9, 8},
      {"FATT1E9", 9, 8},
      {"ESP1000", 9, 8},
      {"10/%", 10, 4},
      {"10^400", 9, 7},
      {"FATT(1E300*1E300-1E300*1E300)", 9, 30},  // the factorial of NaN
      // An operand left out reads no number: an error where it is missing, never 0.
      {"x1", 10, 1},
      {"*1", 10, 1},
      {"2*", 10, 3},
      {"2x", 10, 3},
      {"2**3", 10, 3},
      {"2+", 10, 3},
      {"-", 10, 2},
      {"(x2)", 10, 2},
      {"3+/2", 10, 3},
      {"5^", 10, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.toStdString());
    int position = -1, error = -1;
    EXPECT_EQ(EvaluateExpression(c.in, position, error), 0);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(position, c.position);
  }
}

TEST_F(ExpressionEvaluatorTest, DeepNestingIsRefusedWithoutCrashing) {
  int position = 0, error = 0;
  // The brackets balance, so the refusal comes from the depth and not from a bracket count.
  const QString deep = QString(100000, QLatin1Char('(')) + QLatin1Char('1') + QString(100000, QLatin1Char(')'));
  EXPECT_EQ(EvaluateExpression(deep, position, error), 0);
  EXPECT_EQ(error, 9);
  // Function names nest without any bracket, so the depth limit has to cover them too.
  EXPECT_EQ(EvaluateExpression(QStringLiteral("ABS").repeated(50000) + QLatin1Char('1'), position, error), 0);
  EXPECT_EQ(error, 9);
}

TEST_F(ExpressionEvaluatorTest, EuroRateUnderEverySeparator) {
  // The rate 1936.27 has a decimal part, so it must not be misread when the separator setting
  // changes: 100 times it is 193627 in all three modes.
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    NumberFormatGlobals().ThousandsSeparatorMode = mode;
    int position = 0, error = -1;
    EXPECT_NEAR(EvaluateExpression(QStringLiteral("100*\u20AC"), position, error), 193627, 1e-6);
    EXPECT_EQ(error, 0);
    EXPECT_NEAR(EvaluateExpression(QStringLiteral("2*Euro"), position, error), 3872.54, 1e-6);
    EXPECT_EQ(error, 0);
  }
}

TEST_F(ExpressionEvaluatorTest, LargePercentagesKeepTheirValue) {
  NumberFormatGlobals().ThousandsSeparatorMode = 1;
  int position = 0, error = -1;
  // 100000% of 2 is 2000, and adding the 2 gives 2002.
  EXPECT_NEAR(EvaluateExpression(QStringLiteral("2+100000%"), position, error), 2002, 1e-9);
  EXPECT_EQ(error, 0);
}

TEST_F(ExpressionEvaluatorTest, ErrorTextsAndFactorial) {
  struct Case {
    int code;
    QString text;
  };
  const Case cases[] = {{1, "coppia di parentesi nulla \"()\""},
                        {2, " \")\" inattesa"},
                        {3, "manca \")\""},
                        {4, "manca \"(\""},
                        {5, "carattere non riconosciuto"},
                        {6, "valore numerico non corretto"},
                        {7, "espressione errata"},
                        {8, "divisione per 0"},
                        {9, "espressione errata"},
                        {10, "nell'espressione"},
                        {0, "invariato"},
                        {11, "invariato"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Set afresh for each case, because codes outside 1 to 10 leave the caller's text untouched.
    QString text = QStringLiteral("invariato");
    ExpressionErrorText(c.code, text);
    EXPECT_EQ(text, c.text);
  }
  EXPECT_EQ(Factorial(-3), 1);
  EXPECT_EQ(Factorial(0), 1);
  EXPECT_EQ(Factorial(10), 3628800);
  // 170! is the last factorial that fits a double; this infinity matches the error 9 expected for
  // FATT171.
  EXPECT_TRUE(std::isinf(Factorial(171)));
  EXPECT_TRUE(std::isinf(Factorial(2000000000)));
}
