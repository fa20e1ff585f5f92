#pragma once
// A window that takes the program's colours and the size and place it had when it last closed:
// restored when it is first shown, kept whenever it closes, by whichever road.
#include <QString>

class QWidget;

namespace einvoice {

// Owned by the window; formName names its position file.
void KeepWindowPlace(QWidget& window, const QString& formName);

}  // namespace einvoice
