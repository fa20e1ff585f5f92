// The expression evaluator: the typed text cleaned and upper-cased, percentages turned into
// factors, brackets and characters checked, then a recursive-descent parse.
#include "core/expression_evaluator.h"

#include <cmath>
#include <limits>

#include "core/date_text_checks.h"
#include "core/number_format.h"
#include "core/number_format_plain.h"
#include "core/number_format_prepare.h"
#include "core/number_format_rounding.h"
#include "core/text_utils.h"

namespace core {
namespace expression_evaluator {

// The codes are positions, from 1, in the table of ExpressionErrorText, so renumbering one means
// moving its text; 0 is no error.
constexpr int ErrorEmptyBrackets = 1;
constexpr int ErrorUnexpectedClose = 2;
constexpr int ErrorMissingClose = 3;
constexpr int ErrorMissingOpen = 4;
constexpr int ErrorBadCharacter = 5;
constexpr int ErrorBadNumber = 6;
constexpr int ErrorWrongExpression = 9;
constexpr int ErrorUnexpectedCharacter = 10;
// Each level recurses through several methods, so the limit keeps a long run of "(" from
// exhausting the call stack.
constexpr int MaxNesting = 500;  // brackets and functions nested deeper than this are refused

// "+10%" becomes "*1.1", "-10%" "*0.9" and "*10%" "*0.1"; true when it changed the text.
bool ApplyFirstPercentage(QString& s) {
  // Only the first "%" is looked at. One that cannot be turned into a factor, as in "50%" or
  // "(10%)", stays in the text and the parser refuses it as an unexpected character.
  const qsizetype percent = s.indexOf(QLatin1Char('%'));
  if (percent < 1) return false;
  qsizetype start = percent;
  // Stops at index 1 so that s[start - 1] below exists. A comma can still be met here because the
  // caller turns only one a pass.
  while (start - 1 >= 1 &&
         (IsAsciiDigit(s[start - 1]) || s[start - 1] == QLatin1Char(',') || s[start - 1] == QLatin1Char('.')))
    --start;
  const QChar op = s[start - 1];
  if (op != QLatin1Char('+') && op != QLatin1Char('-') && op != QLatin1Char('*')) return false;
  double p = 0;
  if (!ParsePlainNumber(s.mid(start, percent - start), p, 17)) return false;
  const double factor = op == QLatin1Char('+') ? 1 + p / 100 : op == QLatin1Char('-') ? 1 - p / 100 : p / 100;
  // Written without group separators: a "." or blank among the digits would change the value.
  QString text = FormatNumber(17, false, factor);
  text.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
  // In "100+10%" start is 4 and percent 6, so the 4 characters from index 3, "+10%", are replaced.
  s.replace(start - 1, percent - start + 2, QLatin1Char('*') + text);
  return true;
}

bool ReplaceFirst(QString& s, const QString& what, const QString& with) {
  const qsizetype at = s.indexOf(what);
  if (at < 0) return false;
  s.replace(at, what.size(), with);
  return true;
}

// The final depth outranks an early close: "2)" ends at -1 and gives ErrorMissingOpen, "((2)" ends
// at 1 and gives ErrorMissingClose; only an even count such as ")2(" keeps ErrorUnexpectedClose.
int CheckBrackets(const QString& s) {
  if (s.contains(QLatin1String("()"))) return ErrorEmptyBrackets;
  int error = 0;
  int depth = 0;
  for (QChar c : s) {
    if (c == QLatin1Char('(')) ++depth;
    if (c == QLatin1Char(')')) --depth;
    if (depth < 0 && error == 0) error = ErrorUnexpectedClose;
  }
  if (depth > 0) error = ErrorMissingClose;
  if (depth < 0) error = ErrorMissingOpen;
  return error;
}

// Must run after the replacements in EvaluateExpression: commas, colons and square brackets are
// not in the allowed set.
int CheckCharacters(const QString& s) {
  static const QString allowed = QStringLiteral("%()*+-./0123456789^ABCDEFGILMNOPQRSTUXZ");
  for (QChar c : s) {
    if (!allowed.contains(c)) return ErrorBadCharacter;
  }
  return 0;
}

// A new function needs a value here, a row in functionNames, a case in apply() and its letters in
// CheckCharacters. Its name cannot hold "X" or "PI", which are replaced before the parse.
enum class Function { ARR, UZ, DCM, ARS, TRN, POS, ABS, SQRT, SQR, SIN, COS, ARCTAN, LN, ESP, FATT, LOG, SSIN, SCOS };

struct FunctionName {
  const char* name;
  Function function;
};

// In this order: the first name found at the cursor wins ("SQRT" before "SQR").
const FunctionName functionNames[] = {
    {"ARR", Function::ARR},   {"UZ", Function::UZ},     {"DCM", Function::DCM},   {"ARS", Function::ARS},
    {"TRN", Function::TRN},   {"POS", Function::POS},   {"ABS", Function::ABS},   {"SQRT", Function::SQRT},
    {"SQR", Function::SQR},   {"SIN", Function::SIN},   {"COS", Function::COS},   {"ARCTAN", Function::ARCTAN},
    {"LN", Function::LN},     {"ESP", Function::ESP},   {"FATT", Function::FATT}, {"LOG", Function::LOG},
    {"SSIN", Function::SSIN}, {"SCOS", Function::SCOS},
};

// Precedence rises from expression() through term(), power() and signedFactor() to factor(). Each
// leaves the cursor on the first character it did not use. An error does not stop the descent, so
// the value of parse() counts only when error() is 0.
class Parser {
 public:
  explicit Parser(const QString& text) : s_(text) {}

  double parse() {
    advance();
    const double value = expression();
    if (!atEnd() && error_ == 0) error_ = ErrorUnexpectedCharacter;
    return value;
  }
  int error() const { return error_; }
  // Counted from 1 in the prepared text, not in the text as typed. The missing operand comes first
  // because pos_ may move on after the failure.
  int position() const { return static_cast<int>(missingOperandAt_ >= 0 ? missingOperandAt_ : pos_) + 1; }

 private:
  bool atEnd() const { return pos_ >= s_.size(); }
  // The "\r" given at the end matches no operator, digit or bracket, so the parsing loops stop
  // there without a bounds check of their own.
  QChar current() const { return atEnd() ? QLatin1Char('\r') : s_[pos_]; }
  void advance() {
    if (pos_ < s_.size()) ++pos_;
    while (!atEnd() && s_[pos_] == QLatin1Char(' ')) ++pos_;
  }
  void fail(int code) {
    if (error_ == 0) error_ = code;
  }

  double expression() {
    double value = term();
    while (current() == QLatin1Char('+') || current() == QLatin1Char('-')) {
      const bool add = current() == QLatin1Char('+');
      advance();
      const double next = term();
      value = add ? value + next : value - next;
    }
    return value;
  }

  double term() {
    double value = power();
    while (current() == QLatin1Char('*') || current() == QLatin1Char('/')) {
      const bool multiply = current() == QLatin1Char('*');
      advance();
      const double next = power();
      // A zero divisor gives 0 and no error: 5/0+2 is 2.
      value = multiply ? value * next : next == 0 ? 0 : value / next;
    }
    return value;
  }

  // Powers chain from the left: 2^3^2 is 64. The minus belongs to the base, which must be
  // positive, so -2^2 and 0^2 are errors, while 2^-1 is 0.5.
  double power() {
    double value = signedFactor();
    while (current() == QLatin1Char('^')) {
      advance();
      const double exponent = signedFactor();
      if (value <= 0) {
        fail(ErrorWrongExpression);
        value = 0;
      } else {
        // pow, not e^(y ln x): 2^3 is exactly 8, so TRN(2^3) is 8 and not 7.
        value = checked(std::pow(value, exponent));
      }
    }
    return value;
  }

  // Takes a single minus: 5--3 is 8, but 5---3 fails at the third one. A plus is not accepted
  // here, hence the leading one dropped by EvaluateExpression.
  double signedFactor() {
    if (current() == QLatin1Char('-')) {
      advance();
      return -factor();
    }
    return factor();
  }

  // What a function is applied to may be left out (ABS-3 is ABS of nothing, then minus 3); an
  // operand elsewhere may not: "x1" or "2*" reads no number and is an error, never 0.
  enum class Operand { Required, MayBeEmpty };

  double factor(Operand operand = Operand::Required) {
    if (++depth_ > MaxNesting) {
      fail(ErrorWrongExpression);
      // Jumping to the end makes the pending loops of the callers stop.
      pos_ = s_.size();
      --depth_;
      return 0;
    }
    double value = 0;
    if (IsAsciiDigit(current()) || current() == QLatin1Char('.')) {
      value = number();
    } else if (current() == QLatin1Char('(')) {
      advance();
      value = expression();
      // Any other character is left in place: in "(2%)" the "%" ends the expression and parse()
      // refuses it at position 3.
      if (current() == QLatin1Char(')')) advance();
    } else {
      value = function(operand);
    }
    --depth_;
    return value;
  }

  double number() {
    const qsizetype start = pos_;
    auto skipDigits = [this] {
      while (IsAsciiDigit(current()) || current() == QLatin1Char('.')) advance();
    };
    skipDigits();
    // The second advance() takes the sign or first digit of the exponent without looking, so 1E5
    // and 1E-5 are each one number.
    if (current() == QLatin1Char('E')) {
      advance();
      advance();
      skipDigits();
    }
    const QString span = s_.mid(start, pos_ - start);
    bool ok = false;
    // A point is first read as the decimal one, so 1.234 is just over one; a span such as 1.2.3
    // fails here and goes to ParsePlainNumber.
    double value = span.toDouble(&ok);
    if (ok && std::isfinite(value)) return value;
    if (ParsePlainNumber(span, value, 16)) return value;
    fail(ErrorBadNumber);
    return 0;
  }

  double function(Operand operand) {
    for (const FunctionName& f : functionNames) {
      const QLatin1String name(f.name);
      if (!QStringView(s_).mid(pos_).startsWith(name)) continue;
      pos_ += name.size() - 1;
      advance();
      // The argument is one factor: SQR2+1 is 5, and a negative argument needs brackets, as in
      // ABS(-3).
      return apply(f.function, factor(Operand::MayBeEmpty));
    }
    // Set only for the first error, so that code and position describe the same one.
    if (operand == Operand::Required && error_ == 0) {
      fail(ErrorUnexpectedCharacter);
      missingOperandAt_ = pos_;  // the error shows where the operand is missing
    }
    return 0;
  }

  double apply(Function function, double x) {
    constexpr double pi = 3.14159265358979323846;
    switch (function) {
      case Function::ARR: return Round(x);
      case Function::UZ: return x > 0 && !IsZero(x) ? 1 : 0;
      case Function::DCM: return FractionPart(x);
      // Adding just under a half lifts 2.1 to 2.599999 but leaves 2 at 2.499999, below the half.
      case Function::ARS: return Round(x + 0.499999);
      case Function::TRN: return std::trunc(x);
      case Function::POS: return x >= 0 ? x : 0;
      case Function::ABS: return std::fabs(x);
      case Function::SQRT: return x < 0 ? domainError() : std::sqrt(x);
      case Function::SQR: return x * x;
      case Function::SIN: return std::sin(x);
      case Function::COS: return std::cos(x);
      case Function::ARCTAN: return std::atan(x);
      case Function::LN: return x <= 0 ? domainError() : std::log(x);
      case Function::ESP: return checked(std::exp(x));
      // The bound of -1 keeps a large negative operand within int for the cast. The fraction is
      // dropped, so FATT(4.7) is 24.
      case Function::FATT:
        // Above 170 the factorial does not fit a double; a NaN operand fails too.
        return !(x <= 170) ? domainError() : Factorial(static_cast<int>(std::trunc(qMax(x, -1.0))));
      case Function::LOG: return x <= 0 ? domainError() : std::log(x) / std::log(10.0);
      // Takes degrees, where SIN and COS take radians.
      case Function::SSIN: return std::sin(x * pi / 180);
      case Function::SCOS: return std::cos(x * pi / 180);
    }
    return 0;
  }

  double domainError() {
    fail(ErrorWrongExpression);
    return 0;
  }
  double checked(double value) { return std::isfinite(value) ? value : domainError(); }

  QString s_;
  qsizetype pos_ = -1;
  int error_ = 0;
  int depth_ = 0;
  qsizetype missingOperandAt_ = -1;
};

}  // namespace expression_evaluator

// Returns 0 for an empty text and for an error alike, so errorCode must be read too. The position
// stays 0 when the bracket or character check refuses the text.
double EvaluateExpression(const QString& text, int& position, int& errorCode) {
  using namespace expression_evaluator;
  // Its numbers are read as plain numbers (no times: every ":" is a "/" below), never back here.
  errorCode = 0;
  position = 0;
  QString s = RemoveBlanks(ReplaceEuroSymbol(text));
  if (s.isEmpty()) return 0;
  s = UpperText(s);
  // Must come before "X" becomes "*", or "EXP" would turn into "E*P".
  s.replace(QLatin1String("EXP"), QLatin1String("ESP"));
  s.replace(QLatin1Char(':'), QLatin1Char('/'));
  s.replace(QLatin1Char('X'), QLatin1Char('*'));
  // Each pass replaces at most one occurrence of each kind, until a pass changes nothing. A comma
  // brought in by a percentage factor becomes a point on the next pass.
  bool changed = true;
  while (changed) {
    changed = false;
    changed |= ReplaceFirst(s, QStringLiteral("PI"), QStringLiteral("3.1415926536"));
    changed |= ReplaceFirst(s, QStringLiteral("["), QStringLiteral("("));
    changed |= ReplaceFirst(s, QStringLiteral("]"), QStringLiteral(")"));
    changed |= ReplaceFirst(s, QStringLiteral("{"), QStringLiteral("("));
    changed |= ReplaceFirst(s, QStringLiteral("}"), QStringLiteral(")"));
    changed |= ReplaceFirst(s, QStringLiteral(","), QStringLiteral("."));
    changed |= ApplyFirstPercentage(s);
  }
  errorCode = CheckBrackets(s);
  if (errorCode == 0) errorCode = CheckCharacters(s);
  if (errorCode != 0) return 0;

  if (s.startsWith(QLatin1Char('.'))) s.prepend(QLatin1Char('0'));
  if (s.startsWith(QLatin1Char('+'))) s.remove(0, 1);
  Parser parser(s);
  const double value = parser.parse();
  position = parser.position();
  errorCode = parser.error();
  // Sums and products are not checked while parsing: 1E300*1E300 reaches here as infinity.
  if (errorCode == 0 && !std::isfinite(value)) errorCode = ErrorWrongExpression;
  return errorCode == 0 ? value : 0;
}

// A code outside 1 to 10, 0 included, leaves text as it was.
void ExpressionErrorText(int code, QString& text) {
  static const char* const texts[] = {"coppia di parentesi nulla \"()\"",
                                      " \")\" inattesa",
                                      "manca \")\"",
                                      "manca \"(\"",
                                      "carattere non riconosciuto",
                                      "valore numerico non corretto",
                                      "espressione errata",
                                      "divisione per 0",
                                      "espressione errata",
                                      "nell'espressione"};
  if (code >= 1 && code <= 10) text = QString::fromUtf8(texts[code - 1]);
}

// Below 2, negatives included, the result is 1.
double Factorial(int n) {
  if (n > 170) return std::numeric_limits<double>::infinity();
  double result = 1;
  for (int i = 2; i <= n; ++i) result *= i;
  return result;
}

}  // namespace core
