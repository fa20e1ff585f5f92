// Interface translation gate: translation is switched off, texts pass unchanged.
#include "core/translation.h"

namespace core {

QString TranslateText(const QString& text) { return text; }

}  // namespace core
