// The photo catalogue: settings file, cell texts, screen pages with their cell map, the print.
#include "masters/photo_catalogue.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

#include "core/folder_checks.h"
#include "core/number_format_parse.h"
#include "core/settings_file.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "masters/paged_print.h"
#include "storage/archive_load.h"
#include "storage/archive_names.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace masters {

namespace photo_catalogue_detail {

// Lays chosen archive elements out as a grid of cells, a photo or replacement texts above two text
// lines, on a screen image or a paged device. Both paths share CatalogueTextsOf, LoadPhoto and
// DrawCatalogueCell and differ in their layout functions, which size the cells from the width
// available and the font's height. DrawCataloguePage also returns where the cells lie;
// CatalogueElementAt uses that map to find the element under a point, and ChooseCatalogueElement
// makes an element the archive's only selection. The settings file goes by line position, so its
// writer and reader must change together.
const QString kEndMarker = QStringLiteral("#FineDati#");
// The lines that carry values: 3 numbers, 5 screen boxes, 2 numbers, 5 print boxes, then 3 more
// boxes for each. The blank lines and the end marker after them are written but not read.
constexpr int kSettingLines = 21;
CatalogueDialog* g_catalogueDialog = nullptr;

// Under the default rounding mode halves go to the even number: 2.5 gives 2, 3.5 gives 4.
int Round(double x) { return int(std::nearbyint(x)); }

// Predefined fields of the eight boxes: articles-type archives, then any other.
constexpr std::array<int, kCatalogueBoxes> kArticleBoxFields{1, 2, 3, 6, 7, 8, 9, 10};
// A 0 marks a box with no field here: it gets an empty caption.
constexpr std::array<int, kCatalogueBoxes> kPartyBoxFields{4, 5, 1, 8, 9, 0, 0, 0};

QString Field(storage::PArchivio a, storage::PuntElem e, int predefined) {
  return predefined > 0 ? core::TrimControls(storage::GetElementPredefinedField(a, e, predefined)) : QString();
}

QString Joined(const QString& codeLine, const QString& rest) {
  // The separator goes in only after a code: "A1" and "Lamp" give "A1  - Lamp", while an empty
  // code leaves "Lamp" alone.
  return (codeLine.isEmpty() ? QString() : codeLine + QStringLiteral(" ") + QStringLiteral(" - ")) + rest;
}

// The catalogue font (Arial) at a size.
QFont CellFont(int size) {
  QFont f(QStringLiteral("Arial"));
  // Qt does not accept a point size of 0 or less.
  f.setPointSize(std::max(size, 1));
  return f;
}

// A text centred in a box; the font shrinks by 1 while the text is wider than the box and the
// size is 6 or more.
void WriteTextInBox(QPainter& p, const QFont& base, int size, const QString& text, int left, int top, int right,
                    int bottom) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return;
  QFont f = base;
  f.setPointSize(std::max(size, 1));
  // Both edges belong to the box, hence the 1 added.
  const int room = right - left + 1;
  while (true) {
    // Measured for the painter's own device, as the same point size takes many more units on a
    // printer than on the screen.
    QFontMetrics m(f, p.device());
    // The size is tested before it shrinks: a text too wide at 6 is tried at 5 and stays there,
    // and one that starts at 4 is not shrunk at all.
    if (m.horizontalAdvance(t) <= room || f.pointSize() < 6) break;
    f.setPointSize(f.pointSize() - 1);
  }
  p.setFont(f);
  const QFontMetrics m(f, p.device());
  const int width = m.horizontalAdvance(t);
  // A text still too wide starts 3 units in from the left and runs past the right edge; nothing
  // clips it here.
  const int x = width > room ? left + 3 : left + (room - width) / 2;
  // drawText wants the baseline, so the ascent is added to the top of the centred line.
  const int y = top + (bottom - top - m.height()) / 2 + m.ascent();
  p.drawText(x, y, t);
}

QImage LoadPhoto(storage::PArchivio a, storage::PuntElem e) {
  const QString path = storage::GetElementPhotoPath(a, e);
  QImage image;
  if (QFile::exists(path)) image.load(path);  // an unreadable picture stays empty
  return image;
}

int LetterHeight(const QFont& font, QPaintDevice* device) {
  // With a device the height comes in its own units, which the print layout needs; without one the
  // screen's are used.
  return device ? QFontMetrics(font, device).height() : QFontMetrics(font).height();
}

}  // namespace photo_catalogue_detail

using namespace photo_catalogue_detail;

QString CatalogueSettingsPath(storage::PArchivio archive) {
  return core::GetCompanySysFile(archive->NOME_ARCH7 + QStringLiteral("-CatMult"), QStringLiteral("dat"));
}

QStringList CatalogueSettingsLines(const CatalogueSettings& s) {
  core::SettingsWriter w;
  w.WriteParameterInteger(s.screenColumns);
  w.WriteParameterInteger(s.screenFontSize);
  w.WriteParameterInteger(s.screenRows);
  for (int i = 0; i < 5; ++i) w.WriteParameterBoolean(s.screenBoxes[size_t(i)]);
  w.WriteParameterInteger(s.printColumns);
  w.WriteParameterInteger(s.printFontSize);
  for (int i = 0; i < 5; ++i) w.WriteParameterBoolean(s.printBoxes[size_t(i)]);
  // The last three boxes follow both groups of five instead of joining their own. The reader
  // expects them at positions 15 and 18, so the order cannot be tidied without losing the saved
  // files.
  for (int i = 5; i < 8; ++i) w.WriteParameterBoolean(s.screenBoxes[size_t(i)]);
  for (int i = 5; i < 8; ++i) w.WriteParameterBoolean(s.printBoxes[size_t(i)]);
  for (int i = 0; i < 20; ++i) w.WriteRawLine(QStringLiteral(" "));
  w.WriteRawLine(kEndMarker);
  return w.lines();
}

CatalogueSettings ReadCatalogueSettings(const QString& path) {
  CatalogueSettings s;
  QStringList lines;
  // Without a readable file the defaults of CatalogueSettings stand.
  if (!QFile::exists(path) || !core::ReadTextLines(path, lines)) return s;
  bool bad = false;
  std::array<int, kSettingLines> v{};
  for (int i = 0; i < kSettingLines; ++i) {
    const QString t = core::TrimControls(lines.value(i));  // a line past the end reads as empty
    bool error = false;
    // An empty or absent line counts as 0 and not as an error, so a short file gives zeros and
    // unticked boxes, not the defaults.
    v[size_t(i)] = t.isEmpty() ? 0 : core::TextToIntFlag(t, error);
    bad = bad || error;
  }
  s.screenColumns = v[0];
  s.screenFontSize = v[1];
  s.screenRows = v[2];
  for (int i = 0; i < 5; ++i) s.screenBoxes[size_t(i)] = v[size_t(3 + i)] > 0;
  s.printColumns = v[8];
  s.printFontSize = v[9];
  for (int i = 0; i < 5; ++i) s.printBoxes[size_t(i)] = v[size_t(10 + i)] > 0;
  for (int i = 0; i < 3; ++i) s.screenBoxes[size_t(5 + i)] = v[size_t(15 + i)] > 0;
  for (int i = 0; i < 3; ++i) s.printBoxes[size_t(5 + i)] = v[size_t(18 + i)] > 0;
  // Bad numbers are gathered over all the lines and reported together.
  core::ReportNumericErrors(bad, QStringLiteral("FormCatMulti"));
  return s;
}

bool WriteCatalogueSettings(const QString& path, const CatalogueSettings& settings) {
  return core::WriteTextLines(path, CatalogueSettingsLines(settings));
}

std::array<QString, kCatalogueBoxes> CatalogueBoxCaptions(storage::PArchivio archive) {
  std::array<QString, kCatalogueBoxes> captions;
  const bool articles = storage::IsArticleTypeArchive(archive);
  const auto& fields = articles ? kArticleBoxFields : kPartyBoxFields;
  for (int i = 0; i < kCatalogueBoxes; ++i)
    if (fields[size_t(i)] > 0) captions[size_t(i)] = storage::GetPredefinedFieldName(archive, fields[size_t(i)]);
  return captions;
}

std::vector<storage::PuntElem> CatalogueElements(storage::PArchivio archive) {
  std::vector<storage::PuntElem> elements;
  if (archive == nullptr) return elements;
  for (storage::ELEM* e = archive->PElemtr; e != nullptr; e = e->Psucc)
    if (e->ValidoSel) elements.push_back(e);
  return elements;
}

// Past the 1,200th chosen element neither the pages nor the print go on.
int CatalogueCount(const std::vector<storage::PuntElem>& elements) {
  return std::min(int(elements.size()), kCatalogueMaxCount);
}

CatalogueCellTexts CatalogueTextsOf(storage::PArchivio a, storage::PuntElem e,
                                    const std::array<bool, kCatalogueBoxes>& boxes) {
  CatalogueCellTexts t;
  QString prices, codeLine;
  if (storage::IsArticleTypeArchive(a)) {
    const QString price1 = Field(a, e, 6);
    if (boxes[3] && !price1.isEmpty()) prices = QStringLiteral("E ") + QStringLiteral(" ") + price1;
    for (int i = 4; i < kCatalogueBoxes; ++i) {
      const QString price = Field(a, e, kArticleBoxFields[size_t(i)]);
      if (boxes[size_t(i)] && !price.isEmpty()) prices += QStringLiteral(" / ") + QStringLiteral(" ") + price;
    }
    if (boxes[0]) codeLine = Field(a, e, 1);
    if (boxes[1]) codeLine = Joined(codeLine, Field(a, e, 2));
    if (boxes[2]) t.line2 = Field(a, e, 3);
    // Filled whatever boxes are ticked, because these texts stand in for a photo that cannot be
    // shown.
    t.noPhotoTop = Field(a, e, 1);
    t.noPhotoBottom = Field(a, e, 3);
  } else {
    if (boxes[3]) prices = Field(a, e, 8);
    const QString vat = Field(a, e, 9);
    // The label is added only with a number to follow it; trimming drops its leading spaces when
    // nothing comes before.
    if (boxes[4] && !vat.isEmpty())
      prices = (prices + QStringLiteral("  P.IVA ") + QStringLiteral(" ") + vat).trimmed();
    if (boxes[2]) t.line2 = Field(a, e, 1);
    if (boxes[0]) codeLine = Field(a, e, 4);
    if (boxes[1]) codeLine = (codeLine + QStringLiteral("  ") + Field(a, e, 5)).trimmed();
    t.noPhotoTop = Field(a, e, 1);
    t.noPhotoBottom = Field(a, e, 2);
  }
  t.line1 = Joined(codeLine, prices);
  return t;
}

void DrawCatalogueCell(QPainter& p, int left, int top, const CatalogueCellGeometry& cell, const QFont& font,
                       int fontSize, const CatalogueCellTexts& texts, const QImage& photo, bool screen) {
  const int w = cell.cellWidth, ih = cell.imageHeight, lh = cell.lineHeight;
  p.setPen(Qt::black);
  p.setBrush(Qt::NoBrush);
  // The frame lies just outside the cell, one unit to the left and above and two to the right, so
  // the layouts must leave room between cells.
  p.drawRect(QRect(QPoint(left - 1, top - 1), QPoint(left + w + 2, top + ih + 2 * lh + 1)));
  if (!photo.isNull() && photo.width() > 0 && photo.height() > 0) {
    // The smaller ratio keeps the whole photo inside: 400 by 400 in a 200 by 150 area scales by
    // 0.375 to 150 by 150 and is centred across.
    const double scale = std::min(double(w) / photo.width(), double(ih) / photo.height());
    const int pw = int(photo.width() * scale), ph = int(photo.height() * scale);
    const int x = left + (w - pw) / 2 + 1, y = top + (ih - ph) / 2 + 1;
    p.drawImage(QRect(x, y, pw, screen ? ph - 3 : ph), photo);
  } else {
    // Without a photo the two texts take the second and third quarters of its area, in a font 6
    // points larger that WriteTextInBox shrinks when needed.
    WriteTextInBox(p, font, fontSize + 6, texts.noPhotoTop, left, top + ih / 4, left + w, top + ih / 2);
    WriteTextInBox(p, font, fontSize + 6, texts.noPhotoBottom, left, top + ih / 2, left + w, top + 3 * ih / 4);
  }
  WriteTextInBox(p, font, fontSize, texts.line1, left, top + ih, left + w, top + ih + lh);
  WriteTextInBox(p, font, fontSize, texts.line2, left, top + ih + lh, left + w, top + ih + 2 * lh);
}

CatalogueScreenLayout ComputeCatalogueScreenLayout(int clientWidth, int columns, int rowsSetting, int count,
                                                   int letterHeight) {
  CatalogueScreenLayout l;
  l.columns = columns;
  l.usable = clientWidth - 21;
  // Needs at least one column; DrawCataloguePage checks this before calling. A client width of 821
  // with 4 columns gives 800 usable and cells of 800 / 4 - 4 = 196.
  l.cell.cellWidth = l.usable / columns - 4;
  // The space left over is shared among the gaps: (800 - 784) / 3 = 5, so cells start 5 + 196 - 1
  // = 200 apart. A single column has no gap and would divide by zero.
  const int spread = columns > 1 ? (l.usable - l.cell.cellWidth * columns) / (columns - 1) : 0;
  l.stepAcross = spread + l.cell.cellWidth - 1;
  l.cell.imageHeight = Round(l.cell.cellWidth * 0.75);
  l.cell.lineHeight = Round(letterHeight * 1.01);
  // Adding 0.49 makes a part-filled row count: 9 elements in 4 columns give 2.74 and so 3 rows, 8
  // give 2.49 and so 2.
  l.rows = Round(double(count) / columns + 0.49);
  // The setting can only lower the number of rows; 0, or more rows than the elements need, leaves
  // the computed one.
  if (rowsSetting > 0 && rowsSetting < l.rows) l.rows = rowsSetting;
  // With no elements one row remains, so the page image still has a height.
  l.rows = std::max(l.rows, 1);
  // Two lines of text and 0.4 of a line as the gap before the next row.
  l.rowHeight = Round(l.cell.lineHeight * 2.4 + l.cell.imageHeight);
  return l;
}

CataloguePage DrawCataloguePage(storage::PArchivio archive, const std::vector<storage::PuntElem>& elements,
                                const CatalogueSettings& settings, int clientWidth, int pageOffset) {
  CataloguePage page;
  const int count = CatalogueCount(elements);
  // Checked before the layout, which divides by the number of columns.
  if (settings.screenColumns < 1) {
    page.error = QStringLiteral("Durante la visualizzazione");
    return page;
  }
  const int fontSize = core::ClampInt(settings.screenFontSize, 4, 30);
  const QFont font = CellFont(fontSize);
  const CatalogueScreenLayout l = ComputeCatalogueScreenLayout(clientWidth, settings.screenColumns, settings.screenRows,
                                                               count, LetterHeight(font, nullptr));
  page.cell = l.cell;
  page.cellsPerPage = l.columns * l.rows;
  // Too many columns leave no room: a client width of 121 with 25 columns gives 100 / 25 - 4 = 0.
  if (l.cell.cellWidth < 1) {
    page.error = QStringLiteral("Durante la visualizzazione");
    return page;
  }
  page.image = QImage(l.usable + 3, l.rowHeight * l.rows, QImage::Format_RGB32);
  // A new QImage has undefined pixels, so it is filled before anything is drawn.
  page.image.fill(Qt::white);
  QPainter p(&page.image);
  // The loop below is left only by break, never by return, so the cursor is always set back after
  // it.
  core::Ui().setBusyCursor(true);
  for (int k = 1; k <= page.cellsPerPage; ++k) {
    // pageOffset counts elements, not pages: with 12 cells to a page the second page starts at 12.
    const int index = pageOffset + k - 1;
    if (index >= count) break;
    const storage::PuntElem e = elements[size_t(index)];
    const int left = 1 + ((k - 1) % l.columns) * l.stepAcross;
    const int top = 1 + ((k - 1) / l.columns) * l.rowHeight;
    DrawCatalogueCell(p, left, top, l.cell, font, fontSize, CatalogueTextsOf(archive, e, settings.screenBoxes),
                      LoadPhoto(archive, e), true);
    if (k <= kCatalogueMaxCount) page.cells.push_back({left, top, e});
    // The place of the last element drawn, counted from 1 over the whole catalogue.
    page.lastShown = index + 1;
  }
  core::Ui().setBusyCursor(false);
  page.previousEnabled = pageOffset > 0;
  // With 24 elements and 12 to a page, offset 12 gives 24 > 24, so there is no next page.
  page.nextEnabled = count > pageOffset + page.cellsPerPage;
  return page;
}

storage::PuntElem CatalogueElementAt(const CataloguePage& page, int x, int y) {
  for (const CatalogueCellPlace& c : page.cells)
    if (x >= c.left && x <= c.left + page.cell.cellWidth && y >= c.top && y <= c.top + page.cell.imageHeight)
      return c.element;
  return nullptr;
}

void ChooseCatalogueElement(storage::PArchivio archive, storage::PuntElem element) {
  if (archive == nullptr || element == nullptr) return;
  // The marks are cleared over the whole list first, so the given element ends as the only one
  // chosen. It must belong to this archive, as it also becomes the current element.
  for (storage::ELEM* e = archive->PE; e != nullptr; e = e->Psucc) e->ValidoSel = e->ValidoGrd = false;
  element->ValidoSel = element->ValidoGrd = true;
  archive->PElemtr = element;
}

CataloguePrintLayout ComputeCataloguePrintLayout(int pageWidth, int pageHeight, int columns, int letterHeight) {
  CataloguePrintLayout l;
  const PrintArea area = PrintAreaOf(pageWidth, pageHeight);
  l.topMargin = area.top;
  l.leftMargin = area.left;
  l.usableHeight = area.height;
  l.usableWidth = area.width;
  // Fewer than one column is taken as one here, where the screen page reports an error instead.
  l.columns = std::max(columns, 1);
  l.cell.cellWidth = l.usableWidth / l.columns - 3;
  // A usable width of 900 in 3 columns gives cells of 297 and a gap of 9 / 2 = 4.5, rounded to 4:
  // the step is 301 and the third cell ends at 899.
  l.stepAcross = (l.columns > 1 ? Round(double(l.usableWidth - l.cell.cellWidth * l.columns) / (l.columns - 1)) : 0) +
                 l.cell.cellWidth;
  l.cell.imageHeight = Round(l.cell.cellWidth * 0.75);
  l.cell.lineHeight = Round(letterHeight * 1.1);
  // Cut down to whole rows so that none crosses the bottom margin: 1288 over 275.8 is 4.67, so 4
  // rows. At least 1 is kept, or the print would take a remainder by zero.
  l.rowsPerPage = std::max(1, int(l.usableHeight / (l.cell.lineHeight * 2.4 + l.cell.imageHeight)));
  // The height left over is spread between the rows: 1288 / 4 puts them 322 apart.
  l.stepDown = Round(double(l.usableHeight) / l.rowsPerPage);
  return l;
}

int PrintPhotoCatalogue(QPagedPaintDevice& device, storage::PArchivio archive,
                        const std::vector<storage::PuntElem>& elements, const CatalogueSettings& settings,
                        const std::function<void(int)>& progress) {
  PagedPrint print(device);
  if (!print.started()) return 0;
  QPainter& p = print.painter();
  const int fontSize = core::ClampInt(settings.printFontSize, 4, 30);
  const QFont font = CellFont(fontSize);
  const CataloguePrintLayout l =
      ComputeCataloguePrintLayout(device.width(), device.height(), settings.printColumns, LetterHeight(font, &device));
  const int count = CatalogueCount(elements);
  const int perPage = l.columns * l.rowsPerPage;
  for (int n = 0; n < count; ++n) {
    int k = n % perPage;
    // PagedPrint already stands on the first page, so a new one begins only when a full page has
    // gone before.
    if (n > 0 && k == 0) print.newPage();
    const int left = l.leftMargin + (k % l.columns) * l.stepAcross;
    const int top = l.topMargin + (k / l.columns) * l.stepDown;
    const storage::PuntElem e = elements[size_t(n)];
    DrawCatalogueCell(p, left, top, l.cell, font, fontSize, CatalogueTextsOf(archive, e, settings.printBoxes),
                      LoadPhoto(archive, e), false);
    if (progress) progress(n + 1);
  }
  // Ending the painter can still fail, so the page count is given only after it has succeeded.
  if (!print.finish()) return 0;
  // The painter begins a page even when there is nothing to print; an empty catalogue still counts
  // as 0 pages.
  return count > 0 ? print.pages() : 0;
}

// Only the pointer is kept, so the dialog must outlive its use here.
void InstallCatalogueDialog(CatalogueDialog* dialog) { g_catalogueDialog = dialog; }

bool ShowPhotoCatalogue(storage::PArchivio archive, bool printAllowed) {
  if (archive == nullptr || archive->PElemtr == nullptr) return false;
  if (!storage::EnsureArchivesLoaded(archive->TipoArc7)) return false;
  if (g_catalogueDialog == nullptr) return false;
  return g_catalogueDialog->run(archive, printAllowed);
}

}  // namespace masters
