#pragma once
// What the print system (CUPS) says of a printer's queue: whether it takes jobs now, and whether
// it took the last job sent to it from this thread. Qt's printer sends the job at the end of the
// painting and keeps no word of a refusal: these tell it, naming the printer. Every print to a
// printer is watched so, the print engine's device (printing/forms/printer_device.h) and the
// prints painted straight on a QPrinter (PrintOnPrinter) alike, and a failure says why.
#include <QString>
#include <functional>

class QPrinter;

namespace core {

struct PrinterQueueState {
  bool known = false;  // the print system answered for the queue
  QString refusal;     // why it takes no job now ("la stampante X non accetta lavori"); empty when it takes them
};
PrinterQueueState AskPrinterQueue(const QString& printer);
// What the print system's attributes of a queue say: `accepting` its "printer-is-accepting-jobs"
// (null: not said), `stateMessage` its "printer-state-message", the queue's own reason, given in
// the refusal when it has one.
PrinterQueueState PrinterQueueOf(const QString& printer, const char* accepting, const char* stateMessage);
// Why the print system refused the job just sent to `printer` from this thread (asked only after
// AskPrinterQueue knew the queue); empty when it took it.
QString PrinterJobRefusal(const QString& printer);

// One job on a QPrinter: a printer's queue (not a file) asked as the job starts, and the print
// system's word on the job once its painting ended.
class PrinterJobWatch {
 public:
  explicit PrinterJobWatch(const QPrinter& printer);
  // Why the job cannot go or went wrong, naming the printer; empty when the print system said nothing.
  const QString& failure() const { return failure_; }
  bool mayStart() const { return failure_.isEmpty(); }
  // After the painting ended (`painted`: it ended well): true when the job was taken.
  bool ended(const QPrinter& printer, bool painted);

 private:
  bool askJob_ = false;  // the print system knew the queue: its word on the job is asked
  QString failure_;
};

// A print painted straight on `printer` by `paint` (false: nothing could be drawn), watched as the
// print engine's printer is: false after the box "Durante la stampa", with the printer's reason
// when the print system gave one.
bool PrintOnPrinter(QPrinter& printer, const std::function<bool()>& paint);

}  // namespace core
