#pragma once
// The texts that the rows of a long list repeat (dates, figures, codes, names): each distinct one
// made once a list and shared by every row that shows it, so a list of a year holds no copy of a
// text per cell.
#include <QHash>
#include <QSet>
#include <QString>

namespace core {

class SharedTexts {
 public:
  // dd/mm/yyyy (core::DateText).
  QString date(int day, int month, int year);
  // The number in the format of the code (core::FormatNumber).
  QString number(int code, double value, bool blankIfZero = true);
  // One shared copy of each distinct text.
  QString shared(const QString& text);

 protected:
  // The text made by `make` the first time `key` is asked for, the same text after.
  template <class Key, class Make>
  static QString once(QHash<Key, QString>& texts, const Key& key, Make make) {
    auto it = texts.find(key);
    if (it == texts.end()) it = texts.insert(key, make());
    return *it;
  }

 private:
  struct NumberKey {  // the value by its bits: -0 and 0 may print apart
    int code;
    bool blankIfZero;
    quint64 bits;
    bool operator==(const NumberKey& o) const = default;
  };
  friend size_t qHash(const NumberKey& k, size_t seed) { return qHashMulti(seed, k.code, k.blankIfZero, k.bits); }

  QHash<qint64, QString> dates_;
  QHash<NumberKey, QString> numbers_;
  QSet<QString> texts_;
};

// The texts of one column of a long list shared while they repeat (a unit, a category, a price):
// a column whose first rows are nearly all each their own text (codes, barcodes, names) is kept as
// read from then on, so that no text is hashed for nothing.
class ColumnTexts {
 public:
  QString take(const QString& text);

 private:
  static constexpr int kSample = 4096;  // the rows that tell whether the column repeats
  QSet<QString> texts_;
  int taken_ = 0;
  bool sharing_ = true;
};

}  // namespace core
