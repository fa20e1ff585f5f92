// The default A4 layouts of a new company.
#include "printing/default_layouts.h"

#include <QDir>
#include <QFileInfo>

#include "core/file_lookup.h"
#include "core/working_folders.h"
#include "documents/document_kinds.h"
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

// Columns of the detail: datum, title, left edge, width, alignment. The discount column shows
// the line's discounts as typed ("10", "20+15"), so price, discount and amount agree on paper.
struct Column {
  int datum;
  const char* title;
  double x, width;
  int align;
};
const Column kColumns[] = {
    {1, "Codice", 12, 25, kLeft},    {2, "Descrizione", 38, 64, kLeft},  {3, "Quantità", 103, 15, kRight},
    {5, "Prezzo", 119, 19, kRight},  {19, "Sconto %", 139, 15, kCentre}, {6, "IVA", 155, 11, kCentre},
    {9, "Importo", 167, 32, kRight},
};

// The VAT summary, one row a VAT slot: rate, taxable, tax and the VAT code's description (for
// an exempt slot its nature and the law it rests on; the description prints only where the
// tax is 0).
const Column kVatColumns[] = {
    {1, "Aliquota", 12, 16, kLeft},
    {2, "Imponibile", 29, 26, kRight},
    {3, "Imposta", 56, 22, kRight},
    {30, "Natura e riferimento normativo", 80, 118, kLeft},
};

}  // namespace default_layouts

using namespace default_layouts;

PdpLayoutState DefaultLayout() {
  PdpLayoutState l;
  l.Description = QStringLiteral("Modello A4 predefinito");
  l.SheetWidth = 210;
  l.SheetHeight = 297;
  l.DetailStartY = 112;
  l.DetailEndY = 227;
  l.DetailPitch = 5;

  // Letterhead, document data, recipient.
  for (int n = 1; n <= 4; ++n)
    Constant(l, 10 + n, QStringLiteral("[RigaInd%1]").arg(n),
             {12, 12.0 + 5 * (n - 1), 95, kLeft, n == 1 ? 11 : 9, n == 1 ? kBold : 0});
  Place(l.HeaderFields[8], {12, 45, 95, kLeft, 14, kBold});
  Place(l.HeaderFields[9], {12, 54, 95, kLeft + kWithCaption});
  Place(l.HeaderFields[10], {12, 60, 95, kLeft + kWithCaption});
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
  Frame(l, 2, 1, 10, 100, 200, 229);
  Frame(l, 3, 2, 10, 107, 200, 107);
  int row = 1;
  for (const Column& c : kColumns) {
    Constant(l, row++, QString::fromUtf8(c.title), {c.x, 103.5, c.width, c.align, 9, kBold});
    Place(l.DetailFields[c.datum], {c.x, 0, c.width, c.align});
  }
  Place(l.HeaderFields[14], {12, 225.5, 186, kCentre});

  // VAT summary: every slot, exempt ones included (titles from constant row 21, clear of the
  // letterhead's rows 11 to 14).
  row = 21;
  Frame(l, 4, 1, 10, 232, 200, 262);
  Frame(l, 5, 2, 10, 238, 200, 238);
  for (const Column& c : kVatColumns) {
    Constant(l, row++, QString::fromUtf8(c.title), {c.x, 235, c.width, c.align, 8, kBold});
    for (int slot = 0; slot < 4; ++slot) {
      const int datum = c.datum < 30 ? c.datum + 3 * slot : c.datum + slot;
      Place(l.TotalFields[datum], {c.x, 241.5 + 5.5 * slot, c.width, c.align, c.datum < 30 ? 9 : 7});
    }
  }

  // Totals and payment terms.
  Frame(l, 6, 1, 10, 264, 200, 290);
  Place(l.TotalFields[13], {12, 269, 60, kRight + kWithCaption});
  Place(l.TotalFields[14], {74, 269, 56, kRight + kWithCaption});
  Place(l.TotalFields[15], {132, 269, 66, kRight + kWithCaption, 11, kBold});
  Place(l.AdditionalDataFields[1], {12, 277, 186, kLeft, 8});
  l.AdditionalDataFields[1].Prefisso = QStringLiteral("Pagamento:");
  Place(l.HeaderFields[15], {12, 284, 186, kLeft, 8});
  l.HeaderFields[15].Prefisso = QStringLiteral("Scadenze:");
  Place(l.HeaderFields[13], {150, 293.5, 48, kRight + kWithCaption, 7});
  return l;
}

namespace default_layouts {

// The withholding layouts of a new company: the invoices' and the quotes' (a pro-forma invoice
// of a professional), which differ in the total's caption only.
struct WithholdingLayoutFile {
  const char* name;
  const char* totalCaption;
};
const WithholdingLayoutFile kInvoiceWithholding{"FAT058 Fattura con ritenuta", "Totale fattura"};
const WithholdingLayoutFile kQuoteWithholding{"PRE058 Preventivo con ritenuta", "Totale documento"};

const WithholdingLayoutFile* WithholdingLayoutFileOf(int kind) {
  if (documents::IsDocumentKindIn(kind, {1, 5})) return &kInvoiceWithholding;
  return kind == 4 ? &kQuoteWithholding : nullptr;
}

}  // namespace default_layouts

PdpLayoutState WithholdingLayout(int kind) {
  PdpLayoutState l = DefaultLayout();
  l.Description = QStringLiteral("Ritenuta d'acconto e netto a pagare");
  const WithholdingLayoutFile* file = WithholdingLayoutFileOf(kind);
  const char* totalCaption = file != nullptr ? file->totalCaption : kInvoiceWithholding.totalCaption;
  // Payment and deadlines on the left; on the right, one row each: a contribution charged on top
  // of the taxable amount, the taxable amount, the VAT, the document's total, the withholding and a
  // contribution withheld (Enasarco), both taken off the total, and the net to pay. The
  // contributions and the withholding print their rate after the label the document's parameters
  // give them ("Rivalsa INPS %", "Ritenuta d'Acc. %", "Ritenuta Enasarco %") and vanish where the
  // document has none.
  Place(l.AdditionalDataFields[1], {12, 268, 95, kLeft, 8});
  Place(l.HeaderFields[15], {12, 274, 95, kLeft, 8});
  struct Row {
    int constant;  // the caption's constant row; 0: the rate of HeaderFields[header] with its caption
    const char* caption;
    int header;
    int total;
    int size, style;
    bool takenOff;  // printed after a minus: taken off the total
  };
  const Row rows[] = {
      {0, nullptr, 44, 50, 8, 0, false},
      {31, "Imponibile", 0, 13, 8, 0, false},
      {32, "IVA", 0, 14, 8, 0, false},
      {33, totalCaption, 0, 28, 8, kBold, false},
      {0, nullptr, 26, 27, 8, 0, true},
      {0, nullptr, 45, 51, 8, 0, true},
      {34, "Netto a pagare", 0, 15, 10, kBold, false},
  };
  double y = 267;
  for (const Row& r : rows) {
    const Spot caption{112, y, 40, kLeft, r.size, r.style};
    if (r.constant > 0)
      Constant(l, r.constant, QString::fromUtf8(r.caption), caption);
    else
      Place(l.HeaderFields[r.header], {caption.x, caption.y, caption.width, kLeft + kWithCaption, r.size, r.style});
    Place(l.TotalFields[r.total], {150, y, 48, kRight, r.size, r.style});
    if (r.takenOff) l.TotalFields[r.total].Prefisso = QStringLiteral("-");
    y += 3.4;
  }
  return l;
}

QString WithholdingLayoutName(int kind) {
  const WithholdingLayoutFile* file = WithholdingLayoutFileOf(kind);
  return file != nullptr ? QString::fromUtf8(file->name) : QString();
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
  // The layouts of slot 6, which prints a document with withholding tax: the invoices', the quotes'.
  for (const int kind : {1, 4}) {
    const QString withholding = LayoutFilePath(WithholdingLayoutName(kind));
    if (QFileInfo::exists(withholding)) continue;
    PdpLayoutState layout = WithholdingLayout(kind);
    allWritten = WritePdpLayoutFile(withholding, layout) && allWritten;
  }
  return allWritten;
}

}  // namespace printing
