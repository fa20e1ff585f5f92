#pragma once
// The device a document is drawn on: one QPainter over a preview picture, the printer or a PDF
// file, behind a small interface so the page cycle is the same for all three (and a test can
// give its own). The printer lives in printing/forms (it needs the print support library) and
// is reached through the factory installed there.
#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

namespace printing {

enum class PrintDeviceKind { Preview, Printer, Pdf };

class PrintDevice {
 public:
  virtual ~PrintDevice() = default;
  // Opens the job (the printer's BeginDoc) with its first page; false when it cannot start.
  virtual bool begin(bool landscape) = 0;
  // A further page, turned to landscape when asked.
  virtual bool newPage(bool landscape) = 0;
  // Closes the job; false when the output could not be completed.
  virtual bool end() = 0;
  // Drops the job: nothing is printed or saved.
  virtual void abort() = 0;
  virtual QPainter& painter() = 0;
  // The page in device units, as the scale of the run measures it.
  virtual QSizeF pageSize() const = 0;
  // Why the job failed, naming the printer, when the device can tell (a queue that takes no
  // jobs); empty otherwise.
  virtual QString failure() const { return {}; }
};

// The box of a print that failed on `device` (none: it could not be made): "Durante la stampa",
// and the device's reason when it gives one (the printer named). Every print through a device
// reports its failure so.
void ShowPrintFailure(const PrintDevice* device);

// The preview: draws on the given picture (white at the start).
std::unique_ptr<PrintDevice> MakeImageDevice(QImage& image);
// A PDF file written at 96 dots an inch (the canvas unit the PDF scale factor assumes), or at a
// finer resolution whose page size is given in proportion; each page turned before it starts.
std::unique_ptr<PrintDevice> MakePdfDevice(const QString& fileName, int resolution = 96);

// The setting "Fattore di scala per i PDF" that turns a PDF page's points into the canvas's
// units (1.332 when the setting is below 0.01).
double PdfScaleFactorInForce();

// The printer of one copy (copy from 1); installed by the forms layer.
using PrinterDeviceFactory = std::function<std::unique_ptr<PrintDevice>(int copy)>;
void InstallPrinterDeviceFactory(PrinterDeviceFactory factory);
// The installed printer, or nothing when none is installed.
std::unique_ptr<PrintDevice> MakePrinterDevice(int copy);

// The print dialog before a print to the printer (which printer, its paper, to a file): true to
// print. Installed by the forms layer with the printer device; with none installed the print
// goes ahead.
using PrintDialogHook = std::function<bool()>;
void InstallPrintDialogHook(PrintDialogHook hook);
bool ConfirmPrintDialog();

}  // namespace printing
