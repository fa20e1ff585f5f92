// The scrambling of purchase costs.
#include "core/cost_scramble.h"

#include "core/date_text_checks.h"

namespace core {

namespace cost_scramble {

// Odd digits only: (k - d) mod 10 = d has no solution for an odd k, so every digit changes.
constexpr char kCostKey[] = "7351939157513";
constexpr int kCostKeyLength = int(sizeof kCostKey) - 1;

}  // namespace cost_scramble

QString ScrambleCostText(const QString& text) {
  QString scrambled = text;
  for (qsizetype i = 0; i < scrambled.size(); ++i) {
    if (!IsAsciiDigit(scrambled[i])) continue;
    const int key = cost_scramble::kCostKey[i % cost_scramble::kCostKeyLength] - '0';
    const int digit = scrambled[i].unicode() - '0';
    scrambled[i] = QLatin1Char(char('0' + (key - digit + 10) % 10));
  }
  return scrambled;
}

}  // namespace core
