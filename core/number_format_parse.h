#pragma once
// Numbers read from texts typed or stored by the user: decimal comma or point, optional group
// separators, "+" for thousands, hours and minutes, percentages; a text that is not a plain
// number is handed to the expression evaluator.
#include <QString>

namespace core {

// True when text reads as a number (empty reads as 0); value rounded by code.
bool ParseNumber(const QString& text, double& value, int code);

double TextToFloatFlag(const QString& text, int code, bool& error);  // 0, error set, text kept
double TextToFloatDef0(const QString& text, int code);               // 0 silently
double TextToFloatOrWarn(const QString& text, int code);             // 0 after an error box
int TextToIntFlag(const QString& text, bool& error);                 // code 0, rounded half to even
int TextToIntDef0(const QString& text);
int TextToIntOrWarn(const QString& text);

// "h:m:s" to seconds, "h1:m1-h2:m2" to hours with their hundredths ("8:00-9:30" gives
// "9,50-8,00"); each part is read as a number (TextToIntFlag); any other text unchanged.
QString ConvertTimeText(const QString& text);

// One error box for the unreadable texts of a routine: "Dati numerici errati -> context [text]".
void ReportNumericErrors(bool hadError, const QString& context);

// Both texts read with code 17, then DiffersByMoreThan.
bool NumberTextsDiffer(const QString& text1, const QString& text2, double tolerance);

}  // namespace core
