#pragma once
// Interface translation gate: translation is switched off, so every fixed text of the forms
// and messages passes through here unchanged; only the blank framing of group captions stays.
#include <QString>

namespace core {

bool IsTranslationActive();  // always false
// The text to show for a fixed Italian text; with translation off, the text itself.
QString TranslateText(const QString& text);
QString TranslateString(const QString& text);
// A group caption: empty for a blank text, else the text between two blanks.
QString TranslateFramed(const QString& text);
QString TranslateFramedString(const QString& text);

}  // namespace core
