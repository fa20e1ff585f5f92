/*
 * Draws form pages with QPainter, into a preview image or on a printer, through the same page
 * routine. RunPreprintedFormPrint chooses the target; a PreprintedCanvas then carries the painter,
 * the scales and the font last set through DrawPreprintedPage and DrawFormPosition. SetupFormScale
 * must run before millimetres are converted. The printer run walks the archive's selected elements
 * and refills the shared PrintValues for the pages after the first.
 */
#include "printing/preprinted_print.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "core/folder_names.h"
#include "core/grid_utilities.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format_rounding.h"
#include "core/tables_codes.h"
#include "core/tables_grid.h"
#include "core/working_folders.h"
#include "printing/page_preview.h"
#include "printing/preprinted_values.h"

namespace printing {

namespace {

// Each attribute set on the painter only when it differs from the last one set.
void SetFormFont(PreprintedCanvas& c, const RecParModu& p) {
  QFont font = c.painter->font();
  // Clamped to the four style bits, so the -1 of a fresh canvas cannot match and the first text
  // sets the style.
  const int style = std::clamp(p.Styl12, 0, 15);
  if (style != c.fontStyle) {
    const core::FontStyles s = core::ConvertIntToFontStyles(style);
    font.setBold(s.bold);
    font.setItalic(s.italic);
    font.setUnderline(s.underline);
    font.setStrikeOut(s.strikeOut);
    c.fontStyle = style;
  }
  // A size of 0 keeps the size last set; an empty name keeps the font last set.
  if (p.Size1 > 0 && p.Size1 != c.fontSize) {
    font.setPointSize(p.Size1);
    c.fontSize = p.Size1;
  }
  if (!p.Cart1.isEmpty() && p.Cart1 != c.fontName) {
    font.setFamily(p.Cart1);
    c.fontName = p.Cart1;
  }
  c.painter->setFont(font);
  const int colour = std::max(0, p.Colr1);
  if (colour != c.fontColour) {
    c.painter->setPen(core::ColourFromWindows(colour));
    c.fontColour = colour;
  }
}

void Outline(PreprintedCanvas& c, const QRect& box) {
  // Save and restore keep the black pen from replacing the text colour, which SetFormFont would
  // otherwise take as still set.
  c.painter->save();
  c.painter->setBrush(Qt::NoBrush);
  c.painter->setPen(Qt::black);
  c.painter->drawRect(box);
  c.painter->restore();
}

void DrawBackgroundImage(PreprintedCanvas& c, const PreprintedFormModel& m) {
  if (!m.ImageOn || m.ImageFile.trimmed().isEmpty()) return;
  const QString path = core::JoinPathUnlessQualified(core::WorkingFolders().ArchivesFolder, m.ImageFile);
  const QImage image(path);
  if (!QFileInfo::exists(path) || image.isNull()) {
    core::ShowError(QStringLiteral("File immagine \"%1\" non trovato").arg(path));
    return;
  }
  const QRect box(QPoint(c.FormX(m, m.ImageX1), c.FormY(m, m.ImageY1)),
                  QPoint(c.FormX(m, m.ImageX2), c.FormY(m, m.ImageY2)));
  // ImageNotPrinted hides the picture in the preview too; the outline below still marks its place.
  if (!m.ImageNotPrinted) {
    if (c.preview)
      c.painter->drawImage(box, image);
    else
      PrintBitmap(*c.painter, box.left(), box.top(), box.width(), box.height(), image);
  }
  if (c.showBoxes) Outline(c, box);
}

void StartRender(PreprintedCanvas& c, const PreprintedFormModel& m, PrintDevice& device) {
  c.painter = &device.painter();
  const QSizeF page = device.pageSize();
  SetupFormScale(c, m, page.width(), page.height());
  const QFont label;  // the window's default label font
  c.painter->setFont(label);
  c.fontName = label.family();
  c.fontSize = label.pointSize();
  // -1 equals no usable style or colour, so the first text sets both. Name and size start from the
  // font just given to the painter.
  c.fontStyle = -1;
  c.fontColour = -1;
  c.painter->setBrush(Qt::NoBrush);
  c.painter->setBackgroundMode(Qt::TransparentMode);
  c.painter->setPen(Qt::black);
}

}  // namespace

int PreprintedCanvas::FormX(const PreprintedFormModel& m, double x) const {
  return core::RoundToInt((m.LeftSpace + x) * scaleX);
}
int PreprintedCanvas::FormY(const PreprintedFormModel& m, double y) const {
  return core::RoundToInt((m.TopSpace + y) * scaleY);
}

PreprintedCanvas PreviewCanvas(const PreprintedFormModel& m) {
  PreprintedCanvas c;
  c.preview = true;
  // The device size of 0 is not used, because preview is already set and the scale then comes from
  // the screen width.
  SetupFormScale(c, m, 0, 0);
  return c;
}

double PreprintedPreviewWidth() { return core::GetScreenWidthCapped() * 0.96; }

void SetupFormScale(PreprintedCanvas& c, const PreprintedFormModel& m, double deviceWidth, double deviceHeight) {
  // One scale both ways keeps the proportions on screen, while the printer stretches each
  // direction by itself: device width 4000 over PageWidth 200 gives 20 units a millimetre. A page
  // size of 0 gives scale 0, avoiding the division.
  if (c.preview) {
    c.scaleX = c.scaleY = m.PageWidth == 0 ? 0 : PreprintedPreviewWidth() / m.PageWidth;
    return;
  }
  c.scaleX = m.PageWidth == 0 ? 0 : deviceWidth / m.PageWidth;
  c.scaleY = m.PageHeight == 0 ? 0 : deviceHeight / m.PageHeight;
}

QImage CreatePreviewPageImage(const PreprintedFormModel& m) {
  const double w = PreprintedPreviewWidth();
  const int width = core::RoundToInt(w);
  int height = m.PageWidth == 0 ? 0 : core::RoundToInt(width * double(m.PageHeight) / m.PageWidth);
  if (height <= 0) height = width;
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

QString SpacedFormValue(const QString& value, int tipo) {
  // The tens digit is the spacing, the units digit the alignment: Tipo1 12 puts one blank after
  // each character and aligns right.
  switch ((tipo / 10) % 10) {
    case 1: return core::InsertAfterEachChar(value, QStringLiteral(" "));
    case 2: return core::InsertAfterEachChar(value, QStringLiteral("  "));
    default: return value;
  }
}

int FormTextStart(int left, int width, int textWidth, int alignment) {
  // With left 100, width 50 and textWidth 30, free is 20: a left-aligned text starts at 102, a
  // centred one at 110, a right-aligned one at 117. The min calls keep the margin within the free
  // room.
  const int free = width - textWidth;
  if (free <= 0) return left;
  switch (alignment) {
    case 2: return left + width - textWidth - std::min(3, free);
    case 1: return left + free / 2;
    default: return left + std::min(2, free);
  }
}

QRect DrawFormPosition(PreprintedCanvas& c, const PreprintedFormModel& m, const RecParModu& p, const QString& value) {
  const QString text = SpacedFormValue(value, p.Tipo1);
  if (text.trimmed().isEmpty() || p.Lung1 < 1 || p.y1 < 1) return {};
  // Set before save, so that restore does not undo it and the canvas's record still matches the
  // painter.
  SetFormFont(c, p);
  const QFontMetrics metrics = c.painter->fontMetrics();
  const int h = metrics.height();
  const int left = c.FormX(m, p.x1);
  const int width = core::RoundToInt(p.Lung1 * c.scaleX);
  // y1 is the middle of the line, hence half the height off; drawText takes the baseline, hence
  // the ascent added below.
  const int top = c.FormY(m, p.y1) - h / 2;
  const QRect box(left, top, width, h);
  const int start = FormTextStart(left, width, metrics.horizontalAdvance(text), p.Tipo1 % 10);
  c.painter->save();
  c.painter->setClipRect(box);
  c.painter->drawText(QPoint(start, top + metrics.ascent()), text);
  c.painter->restore();
  if (c.showBoxes) Outline(c, box);
  return box;
}

void DrawPreprintedPage(PreprintedCanvas& c, const PreprintedFormModel& m,
                        const std::array<QString, kPreprintedFormRows>& values) {
  // The image goes first so that the values lie over it. Places follow in row order, and one with
  // size 0 or no font name takes what the last drawn place left.
  DrawBackgroundImage(c, m);
  for (int n = 1; n <= kPreprintedFormRows; ++n)
    for (const RecParModu& p : m.row(n).Positions)
      if (p.Lung1 > 0) DrawFormPosition(c, m, p, values[std::size_t(n - 1)]);
}

bool RenderPreprintedPages(PrintDevice& device) {
  PreprintedFormState& s = PreprintedForm();
  if (!device.begin(false)) return false;
  PreprintedCanvas c;
  c.showBoxes = s.ShowDataBoxes;
  StartRender(c, s.Model, device);
  const int copies = std::max(1, s.Copies);
  // Refilling overwrites the shared values, so those on screen are kept aside for the first page
  // and put back after the loop.
  const std::array<QString, kPreprintedFormRows> onScreen = s.PrintValues;
  bool firstPage = true;
  for (storage::PuntElem e = s.Archive ? s.Archive->PElemtr : nullptr; e != nullptr; e = e->Psucc) {
    if (!e->ValidoSel) continue;
    for (int copy = 0; copy < copies; ++copy) {
      // The first page needs no newPage: 3 selected elements with 2 copies make 6 pages and 5
      // calls. Further copies of the first element are refilled like the others.
      if (firstPage) {
        DrawPreprintedPage(c, s.Model, onScreen);
        firstPage = false;
        continue;
      }
      if (!device.newPage(false)) return false;
      c.fontStyle = c.fontColour = -1;
      FillPrintValues(s.Archive, e);
      // Each record prints its own amount rows, not those of the values on screen.
      if (AmountFromField(s.Model)) {
        // Row 1 must be refilled before this, as it is the input for both amount rows.
        const AmountRows rows = ComputeAmountRows(s.Model, s.value(1));
        s.value(1) = rows.row1;
        s.value(2) = rows.row2;
      }
      DrawPreprintedPage(c, s.Model, s.PrintValues);
    }
  }
  s.PrintValues = onScreen;
  return device.end();
}

bool RunPreprintedFormPrint(bool preview) {
  PreprintedFormState& s = PreprintedForm();
  if (preview) {
    QImage& image = PagePreview().PreviewPageBitmap;
    image = CreatePreviewPageImage(s.Model);
    QPainter painter(&image);
    PreprintedCanvas c = PreviewCanvas(s.Model);
    c.painter = &painter;
    c.showBoxes = s.ShowDataBoxes;
    painter.setBackgroundMode(Qt::TransparentMode);
    DrawPreprintedPage(c, s.Model, s.PrintValues);
    return true;
  }
  if (!ConfirmPrintDialog()) return false;
  std::unique_ptr<PrintDevice> device = MakePrinterDevice(1);
  if (device && RenderPreprintedPages(*device)) return true;
  // device may be null here, when no printer device was made; there is then no job to abort, but
  // the failure is still shown.
  if (device) device->abort();
  ShowPrintFailure(device.get());
  return false;
}

}  // namespace printing
