#pragma once
// The print dialog of the master files' prints (the photo catalogue, the master list): the
// system's dialog on a printer, with the caller's option pages. The print itself goes through
// core::PrintOnPrinter (core/forms/printer_queue.h), which tells a failure.
#include <QList>

class QPrinter;
class QWidget;

namespace masters {

// True when the user confirmed; the option pages are shown as tabs of the dialog (not owned).
bool ChoosePrinter(QPrinter& printer, QWidget* parent, const QList<QWidget*>& optionPages = {});

}  // namespace masters
