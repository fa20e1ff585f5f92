// The print system's word on a printer's queue and on the last job sent to it.
#include "core/forms/printer_queue.h"

#include <cups/cups.h>

#include <QPrinter>

#include "core/print_failure.h"

namespace core {

namespace printer_queue {

// A queue's name as CUPS knows it: the part before "/instance".
QByteArray QueueName(const QString& printer) { return printer.section(u'/', 0, 0).toLocal8Bit(); }

QString Named(const QString& printer) { return QStringLiteral("la stampante \"") + printer + u'"'; }

}  // namespace printer_queue

using namespace printer_queue;

PrinterQueueState AskPrinterQueue(const QString& printer) {
  if (printer.trimmed().isEmpty()) return {};
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, QueueName(printer).constData(), nullptr);
  if (!dest) return {};
  const PrinterQueueState state =
      PrinterQueueOf(printer, cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options),
                     cupsGetOption("printer-state-message", dest->num_options, dest->options));
  cupsFreeDests(1, dest);
  return state;
}

PrinterQueueState PrinterQueueOf(const QString& printer, const char* accepting, const char* stateMessage) {
  const bool refuses = accepting && (qstrcmp(accepting, "false") == 0 || qstrcmp(accepting, "0") == 0);
  if (!refuses) return {true, QString()};
  const QString own = QString::fromUtf8(stateMessage).trimmed();
  return {true, Named(printer) + QStringLiteral(" non accetta lavori (") +
                    (own.isEmpty() ? QStringLiteral("il suo lavoro è fermato nel sistema di stampa") : own) + u')'};
}

QString PrinterJobRefusal(const QString& printer) {
  // The status of the last request this thread made: the job Qt's printer has just sent.
  if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) return {};
  return Named(printer) + QStringLiteral(" ha rifiutato il lavoro (") + QString::fromUtf8(cupsLastErrorString()) + u')';
}

PrinterJobWatch::PrinterJobWatch(const QPrinter& printer) {
  // A job printed to a file is no queue's.
  if (printer.outputFormat() != QPrinter::NativeFormat || !printer.outputFileName().isEmpty()) return;
  const PrinterQueueState queue = AskPrinterQueue(printer.printerName());
  askJob_ = queue.known;
  failure_ = queue.refusal;
}

bool PrinterJobWatch::ended(const QPrinter& printer, bool painted) {
  if (!painted) return false;
  if (askJob_) failure_ = PrinterJobRefusal(printer.printerName());
  return failure_.isEmpty();
}

bool PrintOnPrinter(QPrinter& printer, const std::function<bool()>& paint) {
  PrinterJobWatch watch(printer);
  const bool printed = watch.mayStart() && watch.ended(printer, paint() && printer.printerState() != QPrinter::Error);
  if (!printed) ShowPrintFailure(watch.failure());
  return printed;
}

}  // namespace core
