#pragma once
// What the print system (CUPS) says of a printer's queue: whether it takes jobs now, and whether
// it took the last job sent to it from this thread. Qt's printer sends the job at the end of the
// painting and keeps no word of a refusal: these tell it, naming the printer.
#include <QString>

namespace printing {

struct PrinterQueueState {
  bool known = false;  // the print system answered for the queue
  QString refusal;     // why it takes no job now ("la stampante X non accetta lavori"); empty when it takes them
};
PrinterQueueState AskPrinterQueue(const QString& printer);
// Why the print system refused the job just sent to `printer` from this thread (asked only after
// AskPrinterQueue knew the queue); empty when it took it.
QString PrinterJobRefusal(const QString& printer);

}  // namespace printing
