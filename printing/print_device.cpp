/*
 * Draws pages on a picture or into a PDF, and reaches the printer and its dialog through hooks
 * installed at run time. Both devices here own a QPainter that is active from begin until end or
 * abort. The PDF is built in memory, and its file is written in end, so an aborted job leaves no
 * file.
 */
#include "printing/print_device.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>

#include "core/print_failure.h"
#include "core/system_data.h"
#include "core/text_file.h"

namespace printing {

namespace {

class ImageDevice final : public PrintDevice {
 public:
  // The picture is held by reference, so it must outlive the device.
  explicit ImageDevice(QImage& image) : image_(image) {}
  bool begin(bool) override {
    image_.fill(Qt::white);
    return painter_.begin(&image_);
  }
  bool newPage(bool) override { return false; }  // a preview shows its first page only
  bool end() override { return painter_.end(); }
  void abort() override {
    if (painter_.isActive()) painter_.end();
  }
  QPainter& painter() override { return painter_; }
  QSizeF pageSize() const override { return QSizeF(image_.size()); }

 private:
  QImage& image_;
  QPainter painter_;
};

class PdfDevice final : public PrintDevice {
 public:
  PdfDevice(const QString& fileName, int resolution) : fileName_(fileName), resolution_(resolution), writer_(&buffer_) {
    writer_.setResolution(resolution);
    writer_.setPageSize(QPageSize(QPageSize::A4));
    writer_.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer_.setCreator(QStringLiteral("Brisoval"));
  }
  bool begin(bool landscape) override {
    // The orientation goes in before the painter starts, because the first page takes the layout
    // in force at that moment.
    turn(landscape);
    buffer_.open(QIODevice::WriteOnly);
    return painter_.begin(&writer_);
  }
  bool newPage(bool landscape) override {
    turn(landscape);
    return writer_.newPage();
  }
  bool end() override;
  void abort() override {
    if (painter_.isActive()) painter_.end();
    buffer_.close();
  }
  QPainter& painter() override { return painter_; }
  // A4 upright is 595 by 842 points: at resolution 96 that is returned as it is, at 192 it doubles
  // to 1190 by 1684.
  QSizeF pageSize() const override {
    // In points at 96 dots an inch, in proportion at a finer resolution; the run multiplies them
    // by the PDF scale factor.
    return writer_.pageLayout().fullRect(QPageLayout::Point).size() * (resolution_ / 96.0);
  }

 private:
  void turn(bool landscape) { writer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait); }
  QString fileName_;
  int resolution_ = 96;
  // The order of these members matters: the writer is built on the buffer and the painter works on
  // the writer, so they are destroyed painter first, buffer last.
  QBuffer buffer_;
  QPdfWriter writer_;
  QPainter painter_;
};

bool PdfDevice::end() {
  // The painter must finish first, since that completes the PDF in the buffer; if it fails, the
  // file is not touched.
  if (!painter_.end()) return false;
  buffer_.close();
  return core::WriteFileBytes(fileName_, buffer_.data());
}

// Not part of the reset state: installed once for the whole run.
PrinterDeviceFactory& InstalledPrinterFactory() {
  static PrinterDeviceFactory factory;
  return factory;
}
PrintDialogHook& InstalledPrintDialog() {
  static PrintDialogHook hook;  // installed once for the run
  return hook;
}

}  // namespace

void ShowPrintFailure(const PrintDevice* device) { core::ShowPrintFailure(device ? device->failure() : QString()); }

std::unique_ptr<PrintDevice> MakeImageDevice(QImage& image) { return std::make_unique<ImageDevice>(image); }
std::unique_ptr<PrintDevice> MakePdfDevice(const QString& fileName, int resolution) {
  // A zero or negative resolution becomes 1.
  return std::make_unique<PdfDevice>(fileName, std::max(resolution, 1));
}

double PdfScaleFactorInForce() {
  const double factor = core::SystemData().PdfScaleFactor;
  return factor < 0.01 ? 1.332 : factor;
}

void InstallPrinterDeviceFactory(PrinterDeviceFactory factory) { InstalledPrinterFactory() = std::move(factory); }

std::unique_ptr<PrintDevice> MakePrinterDevice(int copy) {
  const PrinterDeviceFactory& factory = InstalledPrinterFactory();
  return factory ? factory(copy) : nullptr;
}

void InstallPrintDialogHook(PrintDialogHook hook) { InstalledPrintDialog() = std::move(hook); }

bool ConfirmPrintDialog() {
  const PrintDialogHook& hook = InstalledPrintDialog();
  // The test comes first because calling an empty std::function throws.
  return !hook || hook();
}

}  // namespace printing
