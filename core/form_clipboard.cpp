// The forms' own clipboard.
#include "core/form_clipboard.h"

#include <QHash>

#include "core/state.h"

namespace core {

namespace form_clipboard {

// Keeps one text per form name in the shared state; storing under a name again replaces its
// earlier text, and a stored empty text still counts as found when read.
struct FormClipboardState {
  QHash<QString, QString> Texts;
};
FormClipboardState& FormClipboard() { return StateOf<FormClipboardState>(); }

}  // namespace form_clipboard

using form_clipboard::FormClipboard;

void StoreFormClipboardText(const QString& formName, const QString& text) { FormClipboard().Texts[formName] = text; }

bool ReadFormClipboardText(const QString& formName, QString& text) {
  // Looking up with constFind adds no entry for an unknown name, as operator[] would.
  const auto found = FormClipboard().Texts.constFind(formName);
  if (found == FormClipboard().Texts.constEnd()) return false;
  text = *found;
  return true;
}

}  // namespace core
