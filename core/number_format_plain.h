#pragma once
// Numbers read from texts that must be plain numbers: an optional "-", "+" for thousands, a
// decimal comma or point, optional group separators between groups of three digits, rounded by
// code; no times and no expression. ParseNumber (core/number_format_parse.h) reads times too
// and hands any other text to the expression evaluator, which reads its own numbers here.
#include <QString>

namespace core {

// A prepared text (core/number_format_prepare.h) read as a plain number; empty reads as 0;
// false when it is not a plain number.
bool ReadPlainNumber(QString prepared, double& value, int code);
// The text prepared as ParseNumber prepares it, times apart (trimmed, printable characters,
// "20%" as "20/100"), then read as a plain number.
bool ParsePlainNumber(const QString& text, double& value, int code);

}  // namespace core
