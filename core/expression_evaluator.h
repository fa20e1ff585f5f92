#pragma once
// The arithmetic expressions a user may type wherever a number is asked: + - * / ^, "x" and
// ":" as operators, a comma as decimal mark, percentages of the preceding operand, brackets,
// PI, the euro symbol as the lire-euro rate and a few named functions.
#include <QString>

namespace core {

// The value, or 0 with errorCode != 0; position is where parsing stopped (1-based).
double EvaluateExpression(const QString& text, int& position, int& errorCode);
// The text of an error code; any other code leaves text unchanged.
void ExpressionErrorText(int code, QString& text);
// n! (1 for n <= 0); above 170 the result does not fit a double and is infinity.
double Factorial(int n);

}  // namespace core
