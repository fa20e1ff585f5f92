#pragma once
// The program's own clipboard for forms: one text kept under each form's name for the run, so
// that what a form copies (the additional data of a header, say) can be pasted back into it
// later, in this or another document, without touching the system clipboard.
#include <QString>

namespace core {

void StoreFormClipboardText(const QString& formName, const QString& text);
// False when nothing was stored under the name (text then left as it is).
bool ReadFormClipboardText(const QString& formName, QString& text);

}  // namespace core
