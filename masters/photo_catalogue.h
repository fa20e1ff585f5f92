#pragma once
// The photo catalogue: the chosen elements of an archive as pages of cells, each with the
// element's photo and two lines of text; a click on a picture chooses its element, and the
// catalogue prints on a paged device. Its settings are kept per archive and company in
// NOME_ARCH7 + "-CatMult" + the company suffix + ".dat" in the system folder.
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "storage/archive_types.h"

class QFont;
class QPagedPaintDevice;
class QPainter;

namespace masters {

inline constexpr int kCatalogueMaxCount = 1200;
inline constexpr int kCatalogueBoxes = 8;  // code, barcode, description, prices 1 to 5 (or the party's texts)

struct CatalogueSettings {
  int screenColumns = 4;   // SpinEdit1
  int screenFontSize = 8;  // SpinEdit2
  int screenRows = 3;      // SpinEdit3
  std::array<bool, kCatalogueBoxes> screenBoxes{true, true, true, true, false, false, false, false};
  int printColumns = 5;   // SpinEdit1_St
  int printFontSize = 8;  // SpinEdit2_St
  std::array<bool, kCatalogueBoxes> printBoxes{true, true, true, true, false, false, false, false};
  bool operator==(const CatalogueSettings&) const = default;
};

QString CatalogueSettingsPath(storage::PArchivio archive);
QStringList CatalogueSettingsLines(const CatalogueSettings& settings);
// A missing file leaves the defaults; a bad number is reported naming FormCatMulti.
CatalogueSettings ReadCatalogueSettings(const QString& path);
bool WriteCatalogueSettings(const QString& path, const CatalogueSettings& settings);

// The captions of the eight boxes (the archive fields' names); prices 3 to 5 are empty (and
// hidden) outside an articles-type archive.
std::array<QString, kCatalogueBoxes> CatalogueBoxCaptions(storage::PArchivio archive);

// The elements with ValidoSel from the archive's current element to the end, in list order.
std::vector<storage::PuntElem> CatalogueElements(storage::PArchivio archive);
int CatalogueCount(const std::vector<storage::PuntElem>& elements);  // at most 1,200

struct CatalogueCellTexts {
  QString line1;       // code line and prices
  QString line2;       // description
  QString noPhotoTop;  // written large in the picture area of a cell without photo
  QString noPhotoBottom;
};
CatalogueCellTexts CatalogueTextsOf(storage::PArchivio archive, storage::PuntElem element,
                                    const std::array<bool, kCatalogueBoxes>& boxes);

// One cell's place and size.
struct CatalogueCellGeometry {
  int cellWidth = 0;
  int imageHeight = 0;
  int lineHeight = 0;
};
// Draws one cell: the frame, the photo (or the two texts in large type) and the two lines.
void DrawCatalogueCell(QPainter& painter, int left, int top, const CatalogueCellGeometry& cell, const QFont& font,
                       int fontSize, const CatalogueCellTexts& texts, const QImage& photo, bool screen);

// The screen page: its layout for a window's client width, the cells drawn and the map of the
// cells for a click.
struct CatalogueScreenLayout {
  int columns = 1, rows = 1;
  int usable = 0, stepAcross = 0, rowHeight = 0;
  CatalogueCellGeometry cell;
};
CatalogueScreenLayout ComputeCatalogueScreenLayout(int clientWidth, int columns, int rowsSetting, int count,
                                                   int letterHeight);
struct CatalogueCellPlace {
  int left = 0, top = 0;
  storage::PuntElem element = nullptr;
};
struct CataloguePage {
  QImage image;
  std::vector<CatalogueCellPlace> cells;  // the cells of the page shown
  CatalogueCellGeometry cell;
  int cellsPerPage = 0;
  int lastShown = 0;  // the number of the page's last element (for "n/count")
  bool previousEnabled = false, nextEnabled = false;
  QString error;  // "Durante la visualizzazione" when the page could not be drawn
};
CataloguePage DrawCataloguePage(storage::PArchivio archive, const std::vector<storage::PuntElem>& elements,
                                const CatalogueSettings& settings, int clientWidth, int pageOffset);
// The element whose picture area holds the point; nil for none.
storage::PuntElem CatalogueElementAt(const CataloguePage& page, int x, int y);
// The element clicked becomes the archive's only one with ValidoSel and ValidoGrd, and PElemtr.
void ChooseCatalogueElement(storage::PArchivio archive, storage::PuntElem element);

// The print: the elements laid out on pages of the device; progress(n) after each cell. The
// number of pages printed.
struct CataloguePrintLayout {
  int topMargin = 0, leftMargin = 0, usableWidth = 0, usableHeight = 0;
  int columns = 1, rowsPerPage = 1, stepAcross = 0, stepDown = 0;
  CatalogueCellGeometry cell;
};
CataloguePrintLayout ComputeCataloguePrintLayout(int pageWidth, int pageHeight, int columns, int letterHeight);
int PrintPhotoCatalogue(QPagedPaintDevice& device, storage::PArchivio archive,
                        const std::vector<storage::PuntElem>& elements, const CatalogueSettings& settings,
                        const std::function<void(int)>& progress = {});

// The window TFormCatMulti; true when the user picked an element.
class CatalogueDialog {
 public:
  virtual ~CatalogueDialog() = default;
  virtual bool run(storage::PArchivio archive, bool printAllowed) = 0;
};
void InstallCatalogueDialog(CatalogueDialog* dialog);  // not owned; nullptr for none
// Shows the catalogue of the chosen elements from the archive's current element on; true when
// the user picked an element, then the archive's only chosen one and its PElemtr.
bool ShowPhotoCatalogue(storage::PArchivio archive, bool printAllowed);

}  // namespace masters
