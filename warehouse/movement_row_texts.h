#pragma once
// The texts that the rows of one movement list repeat (dates, kinds, categories, units, parties,
// prices and quantities): each distinct one made once a search and shared by every row that
// shows it, so a list of many postings holds no copy of a text per cell.
#include <QHash>
#include <QSet>
#include <QString>

namespace warehouse {

class MovementRowTexts {
 public:
  // dd/mm/yyyy (core::DateText).
  QString date(int day, int month, int year);
  // "3 Vendita" (core::GetMovementKindName).
  QString kind(int kind);
  // The category list's numbered text of the code (masters::GetCategoryNumberedText).
  QString category(int list, int code);
  // The number in the format of the code (core::FormatNumber).
  QString number(int code, double value, bool blankIfZero = true);
  // One shared copy of each distinct text.
  QString shared(const QString& text);

 private:
  struct NumberKey {  // the value by its bits: -0 and 0 may print apart
    int code;
    bool blankIfZero;
    quint64 bits;
    bool operator==(const NumberKey& o) const = default;
  };
  friend size_t qHash(const NumberKey& k, size_t seed) { return qHashMulti(seed, k.code, k.blankIfZero, k.bits); }

  QHash<qint64, QString> dates_;
  QHash<int, QString> kinds_;
  QHash<qint64, QString> categories_;
  QHash<NumberKey, QString> numbers_;
  QSet<QString> texts_;
};

}  // namespace warehouse
