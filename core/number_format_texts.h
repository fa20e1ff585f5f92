#pragma once
// Number texts rewritten in the shape of a format code, and the small sums and products of
// number texts that forms and grids do in place.
#include <QString>

namespace core {

QString ReformatNumberText(const QString& text, int code, bool blankIfZero);
QString ReformatIntegerText(const QString& text, int lo, int hi);
QString NormalizeNumberText(const QString& text, int code);
QString NormalizeNumberField(const QString& text, int code);

QString AddNumberTexts(const QString& text1, const QString& text2, int code);
QString AddNumberTextsFlag(const QString& text1, const QString& text2, int code, bool& error);
QString MultiplyNumberTexts(const QString& text1, const QString& text2, int code);
QString MultiplyNumberText(const QString& text, int code, double factor);
QString DivideNumberTexts(const QString& text1, const QString& text2, int code);
QString AddToNumberText(const QString& text, int code, double addend);

}  // namespace core
