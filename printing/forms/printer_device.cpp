/*
 * Turns a QPrinter into the PrintDevice the engine draws on, and keeps one stored printer that
 * holds the user's choices. The installed factory builds a fresh job from that stored printer for
 * each device, so ending or aborting a job leaves the choice alone. A device runs begin, then
 * drawing with newPage between pages, then end or abort. The queue watch that end and failure
 * consult is started by begin.
 */
#include "printing/forms/printer_device.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <optional>

#include "core/forms/printer_queue.h"
#include "printing/forms/form_anteprima_st3.h"

namespace printing {

namespace {

class QPrinterDevice final : public PrintDevice {
 public:
  explicit QPrinterDevice(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}
  bool begin(bool landscape) override {
    // A queue that takes no job is told before anything is drawn.
    watch_.emplace(*printer_);
    if (!watch_->mayStart()) return false;
    turn(landscape);
    printer_->setFullPage(true);
    return painter_.begin(printer_.get());
  }
  bool newPage(bool landscape) override {
    // The orientation of a QPrinter applies to pages started after it is set, so the turn comes
    // before newPage.
    turn(landscape);
    return printer_->newPage();
  }
  bool end() override {
    // The job is sent as the painting ends.
    const bool painted = painter_.end() && printer_->printerState() != QPrinter::Error;
    return watch_ && watch_->ended(*printer_, painted);
  }
  QString failure() const override { return watch_ ? watch_->failure() : QString(); }
  void abort() override {
    // The printer is aborted while the painter is still open, since ending the painter first would
    // send the job.
    printer_->abort();
    if (painter_.isActive()) painter_.end();
  }
  QPainter& painter() override { return painter_; }
  QSizeF pageSize() const override { return printer_->pageLayout().fullRectPixels(printer_->resolution()).size(); }

 private:
  void turn(bool landscape) {
    printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  }
  // Declared before the painter so that it is destroyed after it: a QPainter must not outlive the
  // device it paints on.
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  std::optional<core::PrinterJobWatch> watch_;  // the job's, from its start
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
