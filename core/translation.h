#pragma once
// Interface translation gate: translation is switched off, so every fixed text of the forms
// and messages passes through here unchanged.
#include <QString>

namespace core {

// The text to show for a fixed Italian text; with translation off, the text itself.
QString TranslateText(const QString& text);

}  // namespace core
