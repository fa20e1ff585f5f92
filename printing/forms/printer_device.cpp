#include "printing/forms/printer_device.h"

#include <QPageLayout>
#include <QPrintDialog>

#include "printing/forms/form_anteprima_st3.h"
#include "printing/forms/printer_queue.h"

namespace printing {

namespace {

class QPrinterDevice final : public PrintDevice {
 public:
  explicit QPrinterDevice(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}
  bool begin(bool landscape) override {
    // A queue that takes no job is told before anything is drawn.
    if (printer_->outputFormat() == QPrinter::NativeFormat && printer_->outputFileName().isEmpty()) {
      const PrinterQueueState queue = AskPrinterQueue(printer_->printerName());
      askJob_ = queue.known;
      failure_ = queue.refusal;
      if (!failure_.isEmpty()) return false;
    }
    turn(landscape);
    printer_->setFullPage(true);
    return painter_.begin(printer_.get());
  }
  bool newPage(bool landscape) override {
    turn(landscape);
    return printer_->newPage();
  }
  bool end() override {
    // The job is sent as the painting ends.
    const bool ended = painter_.end() && printer_->printerState() != QPrinter::Error;
    if (ended && askJob_) failure_ = PrinterJobRefusal(printer_->printerName());
    return ended && failure_.isEmpty();
  }
  QString failure() const override { return failure_; }
  void abort() override {
    printer_->abort();
    if (painter_.isActive()) painter_.end();
  }
  QPainter& painter() override { return painter_; }
  QSizeF pageSize() const override { return printer_->pageLayout().fullRectPixels(printer_->resolution()).size(); }

 private:
  void turn(bool landscape) {
    printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  }
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  bool askJob_ = false;  // the print system knew the queue: its word on the job is asked
  QString failure_;
};

}  // namespace

std::unique_ptr<PrintDevice> MakeQPrinterDevice(std::unique_ptr<QPrinter> printer) {
  return std::make_unique<QPrinterDevice>(std::move(printer));
}

QPrinter& ProgramPrinter() {
  // The device, installed once for the run: the preview widget keeps its address.
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

std::unique_ptr<QPrinter> NewProgramPrinterJob() {
  const QPrinter& chosen = ProgramPrinter();
  auto job = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (chosen.outputFormat() == QPrinter::PdfFormat) {
    job->setOutputFormat(QPrinter::PdfFormat);
  } else {
    job->setPrinterName(chosen.printerName());
  }
  if (!chosen.outputFileName().isEmpty()) job->setOutputFileName(chosen.outputFileName());
  job->setPageLayout(chosen.pageLayout());
  job->setColorMode(chosen.colorMode());
  job->setDuplex(chosen.duplex());
  return job;
}

void InstallPrinterDevice() {
  InstallPrinterDeviceFactory([](int) { return MakeQPrinterDevice(NewProgramPrinterJob()); });
  InstallPrintDialogHook([] {
    QPrintDialog dialog(&ProgramPrinter());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return RunPrintDialog(dialog);
  });
}

}  // namespace printing
