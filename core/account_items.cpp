// Account list items matched by number.
#include "core/account_items.h"

namespace core {

// Finds accounts by the value of their leading digits, so "04  Imponibile" and "4" both read as 4;
// the first matching item wins.
int AccountNumberOfItem(const QString& item) {
  const QString text = item.trimmed();
  qsizetype digits = 0;
  while (digits < text.size() && text.at(digits) >= u'0' && text.at(digits) <= u'9') ++digits;
  return text.left(digits).toInt();
}

int AccountItemIndex(const QStringList& items, int number) {
  // Items without leading digits read as 0, so searching for 0 would match them.
  if (number <= 0) return -1;
  for (int i = 0; i < items.size(); ++i)
    if (AccountNumberOfItem(items.at(i)) == number) return i;
  return -1;
}

int AccountItemIndex(const QStringList& items, const QString& number) {
  bool ok = false;
  const int n = number.trimmed().toInt(&ok);
  return ok ? AccountItemIndex(items, n) : -1;
}

}  // namespace core
