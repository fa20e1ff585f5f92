#pragma once
// The print dialog of the master files' prints (the photo catalogue, the master list): the
// system's dialog on a printer, with the caller's option pages, and the one error a print that
// produced nothing reports.
#include <QList>

class QPrinter;
class QWidget;

namespace masters {

// True when the user confirmed; the option pages are shown as tabs of the dialog (not owned).
bool ChoosePrinter(QPrinter& printer, QWidget* parent, const QList<QWidget*>& optionPages = {});
// After a print of pages pages: "Durante la stampa" when something was to be printed and no
// page was; true when the print went through.
bool ReportPrintOutcome(int pages, bool somethingToPrint);

}  // namespace masters
