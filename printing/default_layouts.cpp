// The default A4 layouts of a new company.
#include "printing/default_layouts.h"

#include <QDir>
#include <QFileInfo>

#include "core/file_lookup.h"
#include "core/working_folders.h"
#include "documents/document_parameters.h"
#include "printing/layout_questions.h"
#include "printing/pdp_layout_file.h"

namespace printing {

namespace default_layouts {

enum Align { kLeft = 1, kCentre = 2, kRight = 3, kWithCaption = 100 };
constexpr int kBold = 1;

struct Spot {
  double x, y, width;
  int align = kLeft;
  int size = 9;
  int style = 0;
};

void Place(RecParDoc2& p, const Spot& s) {
  p.Cart1 = QStringLiteral("Arial");
  p.Lung1 = s.width;
  p.x1 = s.x;
  p.y1 = s.y;
  p.Alln1 = s.align;
  p.Size1 = s.size;
  p.Styl1t = s.style;
}

void Frame(PdpLayoutState& l, int slot, int kind, double x1, double y1, double x2, double y2) {
  LayoutShape& s = l.Shapes[slot];
  s.Kind = kind;
  s.X1 = x1;
  s.Y1 = y1;
  s.X2 = x2;
  s.Y2 = y2;
}

void Constant(PdpLayoutState& l, int row, const QString& text, const Spot& spot) {
  l.ConstantTexts[row] = text;
  Place(l.ConstantFields[row], spot);
}

// Columns of the detail: datum, title, left edge, width, alignment.
struct Column {
  int datum;
  const char* title;
  double x, width;
  int align;
};
const Column kColumns[] = {
    {1, "Codice", 12, 27, kLeft},   {2, "Descrizione", 40, 78, kLeft}, {3, "Quantità", 119, 18, kRight},
    {5, "Prezzo", 138, 20, kRight}, {6, "IVA", 159, 12, kCentre},      {9, "Importo", 172, 27, kRight},
};

}  // namespace default_layouts

using namespace default_layouts;

PdpLayoutState DefaultLayout() {
  PdpLayoutState l;
  l.Description = QStringLiteral("Modello A4 predefinito");
  l.SheetWidth = 210;
  l.SheetHeight = 297;
  l.DetailStartY = 112;
  l.DetailEndY = 238;
  l.DetailPitch = 5;

  // Letterhead, document data, recipient.
  for (int n = 1; n <= 4; ++n)
    Constant(l, 10 + n, QStringLiteral("[RigaInd%1]").arg(n), {12, 12.0 + 5 * (n - 1), 95, kLeft, n == 1 ? 11 : 9, n == 1 ? kBold : 0});
  Place(l.HeaderFields[8], {12, 45, 95, kLeft, 14, kBold});
  Place(l.HeaderFields[9], {12, 54, 95, kLeft + kWithCaption});
  Place(l.HeaderFields[10], {12, 60, 95, kLeft + kWithCaption});
  Place(l.AdditionalDataFields[1], {12, 66, 95, kLeft + kWithCaption});
  Place(l.HeaderFields[15], {12, 72, 95, kLeft + kWithCaption, 8});
  Place(l.HeaderFields[1], {115, 45, 85, kLeft, 10, kBold});
  Place(l.HeaderFields[2], {115, 50, 85});
  Place(l.HeaderFields[3], {115, 55, 85});
  Place(l.HeaderFields[4], {115, 60, 85});
  Place(l.HeaderFields[27], {115, 66, 85, kLeft + kWithCaption});
  Place(l.HeaderFields[28], {115, 71, 85, kLeft + kWithCaption});
  Place(l.HeaderFields[5], {115, 80, 85, kLeft, 8});
  Place(l.HeaderFields[6], {115, 85, 85, kLeft, 8});
  Place(l.HeaderFields[7], {115, 90, 85, kLeft, 8});
  Frame(l, 1, 1, 112, 40, 200, 94);

  // Detail band with its column titles.
  Frame(l, 2, 1, 10, 100, 200, 240);
  Frame(l, 3, 2, 10, 107, 200, 107);
  int row = 1;
  for (const Column& c : kColumns) {
    Constant(l, row++, QString::fromUtf8(c.title), {c.x, 103.5, c.width, c.align, 9, kBold});
    Place(l.DetailFields[c.datum], {c.x, 0, c.width, c.align});
  }
  Place(l.HeaderFields[14], {12, 236, 186, kCentre});

  // Totals.
  Frame(l, 4, 1, 10, 244, 200, 280);
  for (int k = 0; k < 2; ++k) {  // the first two VAT slots: rate, taxable, tax, VAT description
    const double y = 250.0 + 6 * k;
    Place(l.TotalFields[1 + 3 * k], {12, y, 20, kLeft});
    Place(l.TotalFields[2 + 3 * k], {33, y, 28, kRight});
    Place(l.TotalFields[3 + 3 * k], {62, y, 25, kRight});
    Place(l.TotalFields[30 + k], {89, y, 40, kLeft, 7});
  }
  Place(l.TotalFields[13], {132, 250, 66, kRight + kWithCaption});
  Place(l.TotalFields[14], {132, 256, 66, kRight + kWithCaption});
  Place(l.TotalFields[15], {132, 266, 66, kRight + kWithCaption, 12, kBold});
  Place(l.HeaderFields[13], {150, 287, 48, kRight + kWithCaption, 8});
  return l;
}

bool InstallDefaultLayouts() {
  const QString folder = core::WorkingFolders().DocumentsFolder.path();
  QDir().mkpath(folder);
  bool allWritten = true;
  for (int kind = 1; kind <= 7; ++kind) {
    const QString path = LayoutFilePath(documents::DefaultPrintModuleName(kind));
    if (QFileInfo::exists(path)) continue;
    PdpLayoutState layout = DefaultLayout();
    allWritten = WritePdpLayoutFile(path, layout) && allWritten;
  }
  return allWritten;
}

}  // namespace printing
