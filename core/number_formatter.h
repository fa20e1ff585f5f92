#pragma once
// A number format code read once and applied to many values: the digits are written into the
// formatter's own buffer and given as a view, so a file or a list of thousands of numbers
// makes no text per number. FormatNumber is this formatter with the separators of the
// settings; the FatturaPA writer uses it with "." and no grouping.
#include <QStringView>

#include "core/format_codes.h"

namespace core {

class NumberFormatter {
 public:
  // groupSeparator 0: no grouping; it must differ from decimalMark.
  NumberFormatter(int code, char16_t groupSeparator, char16_t decimalMark = u',');

  // The text of value as FormatNumber writes it with these separators; empty when blankIfZero
  // and the value is zero. The view holds until the next call.
  QStringView format(double value, bool blankIfZero);

 private:
  void append(char16_t c) { buffer_[end_++] = c; }
  void prepend(char16_t c) { buffer_[--begin_] = c; }
  void appendDigits(double whole, int width);
  void decimalPart(double& a);
  bool integerDigits(double a);
  template <typename Digits>
  bool groupedDigits(Digits& digits);
  void dropTrailingZeros(int keep);
  QStringView errorText(bool negative, bool commaZeros);
  int size() const { return end_ - begin_; }
  bool isJustZero() const { return size() == 1 && buffer_[begin_] == u'0'; }
  QStringView text() const { return QStringView(buffer_ + begin_, size()); }

  static constexpr int kMiddle = 448;  // room in front for the 309 digits of the largest double, grouped
  FormatCodeInfo info_;
  bool grouping_;
  char16_t separator_;
  char16_t mark_;
  int begin_ = kMiddle;
  int end_ = kMiddle;
  char16_t buffer_[512];
};

}  // namespace core
