// Interface translation gate: translation is switched off, texts pass unchanged.
#include "core/translation.h"

#include "core/text_utils.h"

namespace core {

bool IsTranslationActive() { return false; }

QString TranslateText(const QString& text) { return text; }

QString TranslateString(const QString& text) { return TranslateText(text); }

QString TranslateFramed(const QString& text) {
  if (IsBlank(text)) return {};
  return QLatin1Char(' ') + TranslateText(text) + QLatin1Char(' ');
}

QString TranslateFramedString(const QString& text) { return TranslateFramed(text); }

}  // namespace core
