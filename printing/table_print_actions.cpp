// The table print's requests on the devices: a count pass sizes the preview, then every page is
// drawn one under the other; the printer gets one job a copy; the PDF goes through the checked
// write.
#include "printing/table_print_actions.h"

#include <QFileInfo>
#include <cmath>

#include "core/access_rights.h"
#include "core/custom_parameters_state.h"
#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/letterhead.h"
#include "core/messages.h"
#include "core/placeholder.h"
#include "core/tables_grid.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "printing/higher_service_hooks.h"
#include "printing/page_preview.h"
#include "printing/print_device.h"
#include "printing/printing_services.h"

namespace printing {

namespace {

// A picture whose page is only part of it: the preview stacks its pages on one picture.
class StackedImageDevice final : public PrintDevice {
 public:
  // Holds only a reference to the picture, so the picture must outlive the device.
  StackedImageDevice(QImage& image, QSize page) : image_(image), page_(page) {}
  // The fill comes before the painter starts because a new QImage holds undefined pixels. The
  // orientation flag is ignored, since the page size already reflects it.
  bool begin(bool) override {
    image_.fill(Qt::white);
    return painter_.begin(&image_);
  }
  // Nothing to eject here: the device does not move the painter, so the drawing code has to place
  // each page further down the picture.
  bool newPage(bool) override { return true; }
  bool end() override { return painter_.end(); }
  void abort() override {
    if (painter_.isActive()) painter_.end();
  }
  QPainter& painter() override { return painter_; }
  // Reports one page and not the whole picture, so page breaks fall at the sheet's height even
  // when the picture holds several pages.
  QSizeF pageSize() const override { return QSizeF(page_); }

 private:
  QImage& image_;
  QSize page_;
  QPainter painter_;
};

TablePrintDialog& InstalledDialog() {
  static TablePrintDialog dialog;  // the window, installed once for the run
  return dialog;
}

// The hourglass for the length of a run.
struct BusyRun {
  // Tied to scope, so early returns also restore the cursor. Copying is deleted because a second
  // destructor would switch the cursor off too soon.
  BusyRun() { core::Ui().setBusyCursor(true); }
  ~BusyRun() { core::Ui().setBusyCursor(false); }
  BusyRun(const BusyRun&) = delete;
  BusyRun& operator=(const BusyRun&) = delete;
};

QString ExchangePdf(const QString& baseName) {
  return core::WorkingFolders().ExchangeFolder.file(core::ReplaceExtension(baseName, QStringLiteral("pdf")));
}

}  // namespace

QSize TablePreviewPageSize(int screenWidth, int zoom, int orientation) {
  const double sheetW = orientation == 1 ? 297 : 210, sheetH = orientation == 1 ? 210 : 297;
  // With a 1920 pixel screen and zoom 0 the width is 1024 x 0.92 = 942; zoom 5 gives 1413. An
  // upright sheet 942 wide is 942 x 297 / 210 = 1332 high, a sideways one 666.
  const int width = int(std::nearbyint(std::min(screenWidth, 1024) * 0.92 * (zoom / 10.0 + 1)));
  const int height = int(std::nearbyint(width * sheetH / sheetW));
  // A zoom of -10 brings the width to 0; the lower limit of 1 keeps the size valid for a QImage.
  return {std::max(width, 1), std::max(height == 0 ? width : height, 1)};
}

// Runs the real renderer with the Count target on a one-page picture, so the count comes from the
// same layout as the preview. A failed start or a negative result becomes 0.
int CountTablePages(const TablePrintJob& job, QSize page) {
  QImage image(page, QImage::Format_RGB32);
  StackedImageDevice device(image, page);
  if (!device.begin(false)) return 0;
  const int pages = RenderTablePrint(device, TableTarget::Count, job);
  device.end();
  return std::max(pages, 0);
}

int PreviewTablePrint(const TablePrintJob& job, int zoom) {
  BusyRun busy;
  const QSize page = TablePreviewPageSize(core::GetScreenWidthCapped(), zoom, TablePrintSettings().Orientation);
  // A count of 0 still gets a picture one page high, so the drawing pass can run and report its
  // own failure.
  const int pages = std::max(1, CountTablePages(job, page));
  // Each side gets 2% more than the pages need: three pages of 942 x 1332 give a picture of 961 x
  // 4076.
  QImage image(int(std::nearbyint(page.width() * 1.02)), int(std::nearbyint(page.height() * 1.02 * pages)),
               QImage::Format_RGB32);
  // QImage is null when its memory cannot be had, which a high zoom with many pages can cause.
  if (image.isNull()) {
    ShowPrintFailure(nullptr);
    return 0;
  }
  StackedImageDevice device(image, page);
  if (!device.begin(false)) return 0;
  const int drawn = RenderTablePrint(device, TableTarget::Preview, job, pages);
  // The painter must let go of the picture before it is shared with the preview below.
  device.end();
  if (drawn < 0) {
    ShowPrintFailure(&device);
    return 0;
  }
  PagePreview().PreviewPageBitmap = image;
  ShowPagePreview(false, QString(),
                  PreviewGeometry{.scaleX = 1, .scaleY = 1, .offsetX = 1, .offsetY = 1, .pixelOffset = 0});
  return drawn;
}

void InstallTablePrintDialog(TablePrintDialog dialog) { InstalledDialog() = std::move(dialog); }

// An empty std::function throws when called, so the first test must stay on the left.
bool ConfirmTablePrintDialog() { return !InstalledDialog() || InstalledDialog()(); }

int PrintTableCopies(const TablePrintJob& job, int copies) {
  BusyRun busy;
  const bool sideways = TablePrintSettings().Orientation == 1;
  int printed = 0;
  for (int copy = 1; copy <= std::max(1, copies); ++copy) {
    std::unique_ptr<PrintDevice> device = MakePrinterDevice(copy);
    // The order matters: rendering needs a device that has begun. A render of 0 pages passes; only
    // a negative result counts as a failure.
    const bool ok = device && device->begin(sideways) && RenderTablePrint(*device, TableTarget::Printer, job) >= 0;
    if (!ok) {
      // The half-drawn job is dropped before the message appears. The device can be null here,
      // when none could be made.
      if (device) device->abort();
      ShowPrintFailure(device.get());
      break;
    }
    // A copy counts only once its job has closed. If the second of three copies fails here, the
    // result is 1 and the third is not tried.
    if (!device->end()) {
      ShowPrintFailure(device.get());
      break;
    }
    ++printed;
  }
  return printed;
}

QString MakeTablePdfFile(const TablePrintJob& job, const QString& pdfName, bool autoPdf) {
  QString file;
  if (autoPdf) {
    file = ExchangePdf(pdfName);
  } else {
    core::AskPdfFileName(pdfName.trimmed().isEmpty() ? job.title : pdfName, file);
    // An empty name means no file was chosen. The hourglass starts only after this, so it does not
    // cover the name dialog.
    if (file.isEmpty()) return {};
  }
  BusyRun busy;
  if (!MakeTablePdf(job, file)) return {};
  if (!autoPdf) core::OfferToOpenCreatedFile(file, QString());
  return file;
}

bool TablePrintMailAvailable() { return core::Customisation().TablePrintMailRecipient.trimmed().contains(u'@'); }

bool SendTablePrintByMail(const TablePrintJob& job, const QString& settingsFile) {
  const QString title = job.title.trimmed();
  QString base = core::KeepNameChars(title);
  if (base.isEmpty()) base = QStringLiteral("Default");
  const QString file = ExchangePdf(base);
  {
    // The inner block ends the hourglass before the mail is composed.
    BusyRun busy;
    if (!MakeTablePdf(job, file)) return false;
  }
  // completeBaseName drops the folder and the last extension only, so "Ds_05.Dst" leads to
  // "EmailSt_Ds_05".
  const QString texts = core::GetCompanySysFile(QStringLiteral("EmailSt_") + QFileInfo(settingsFile).completeBaseName(),
                                                QStringLiteral("dat"));
  return ComposePrintMail(core::Customisation().TablePrintMailRecipient.trimmed(), title,
                          core::Letterhead().UserDataLines[0], file + u'|', texts);
}

namespace table_print_actions {

TableTextExport& InstalledTableTextExport() {
  static TableTextExport exporter;  // installed once for the run
  return exporter;
}

}  // namespace table_print_actions

void InstallTableTextExport(TableTextExport exporter) {
  table_print_actions::InstalledTableTextExport() = std::move(exporter);
}

bool TableTextExportInstalled() { return bool(table_print_actions::InstalledTableTextExport()); }

void ExportTablePrintGrid(const QList<QStringList>& visibleRows, int lastRow, const QString& mask,
                          const QString& title) {
  const TableTextExport& exporter = table_print_actions::InstalledTableTextExport();
  if (!exporter) {
    core::NotYetAvailable(QStringLiteral("ExportTableToText"));
    return;
  }
  const int columns = visibleRows.isEmpty() ? 0 : int(visibleRows[0].size());
  // The last row is held inside the list: with 5 rows a lastRow of 9 becomes 4, and with no rows
  // it becomes -1.
  exporter(visibleRows, columns, std::min(lastRow, int(visibleRows.size()) - 1), 0, title.trimmed(), mask, false);
}

}  // namespace printing
