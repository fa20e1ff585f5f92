#pragma once
// The cash-book accounts as their lists show them ("04  Imponibile") and as settings and
// documents store them ("04", or "4" in the rows an earlier posting stored): an account is
// matched by its number, whatever the zeros before it.
#include <QString>
#include <QStringList>

namespace core {

// The number an item starts with: "04  Imponibile" 4, "4" 4; 0 when it starts with none.
int AccountNumberOfItem(const QString& item);
// The index of the item of that account; -1 for no account (0 or less, a blank or a text that
// is no number) and for one the list does not hold.
int AccountItemIndex(const QStringList& items, int number);
int AccountItemIndex(const QStringList& items, const QString& number);

}  // namespace core
