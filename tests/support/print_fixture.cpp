/*
 * Prepares the documents that the print tests work on and examines the PDFs they produce. The
 * invoice is built in the program's shared current document, so each call replaces what the one
 * before left there. The checks run outside command-line tools and read their output or exit code.
 */
#include "support/print_fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "printing/default_layouts.h"
#include "printing/pdp_layout_file.h"

namespace print_fixture {

namespace {

// On a timeout or a failed start the text is empty and exitCode is left untouched, so a caller
// must give it a starting value that means failure, as PdfChecks does with -1.
QString Run(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
  QProcess p;
  p.start(program, arguments);
  if (!p.waitForFinished(60000)) return {};
  if (exitCode) *exitCode = p.exitCode();
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

void MakeInvoice(int lines) {
  documents::Doc().CurrentDocKind = 1;
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.NUM_FATT = 7;
  h.ALFN_FATT2 = QStringLiteral("7");
  h.DGG = 12;
  h.DMM = 12;
  h.DAA = 2026;
  h.NomeDoc = QStringLiteral("Fattura");
  h.DestFattNom1 = QStringLiteral("Rossi Forniture S.r.l.");
  h.DestFattInd = QStringLiteral("Via Roma 12");
  h.Cap = QStringLiteral("20121");
  h.DestFattCit = QStringLiteral("Milano");
  h.Prov = QStringLiteral("MI");
  // The lines are appended to a shared list, so those of an earlier invoice must go first or they
  // would be printed too.
  documents::FreeDocumentLines();
  for (int i = 1; i <= lines; ++i) {
    documents::ARTC* node = documents::NewDocumentLine();
    // Padded to two digits: 1 gives ART01, 12 gives ART12.
    node->REC.CODART = QStringLiteral("ART%1").arg(i, 2, 10, QLatin1Char('0'));
    node->REC.DSCR = QStringLiteral("Articolo di prova %1").arg(i);
    node->REC.UM3 = QStringLiteral("PZ");
    node->REC.QTA1 = 2;
    node->REC.PRZ = 10;
    node->REC.IVA3 = 22;
    documents::AppendDocumentLine(node);
  }
  // Each line is worth 2 x 10 = 20, with 22 % VAT of 4.40, so 24.40 in all; 10 lines make 200, 44
  // and 244. These figures are not computed from the lines and must be changed along with the
  // quantity, price or rate above.
  h.ALQ_IVA[1] = 22;
  h.TOTALI_IMP[1] = 20.0 * lines;
  h.TOT_IMPONIBILE = 20.0 * lines;
  h.TOT_IMPOSTA = 4.4 * lines;
  h.TOT_FATTURA = 24.4 * lines;
}

printing::PdpLayoutState TenLineLayout() {
  printing::PdpLayoutState layout = printing::DefaultLayout();
  layout.DetailEndY = 168;
  return layout;
}

QString WriteLayout(const QString& name, printing::PdpLayoutState layout) {
  printing::WritePdpLayoutFile(core::WorkingFolders().DocumentsFolder.file(name), layout);
  return name;
}

bool ToolAvailable(const QString& tool) { return !QStandardPaths::findExecutable(tool).isEmpty(); }

int PdfPageCount(const QString& pdf) {
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Run(QStringLiteral("pdfinfo"), {pdf}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

bool PdfChecks(const QString& pdf) {
  int code = -1;
  Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &code);
  return code == 0;
}

QString PdfPageSize(const QString& pdf) {
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+)"))
                                        .match(Run(QStringLiteral("pdfinfo"), {pdf}));
  return m.hasMatch() ? m.captured(1) : QString();
}

bool SaveInvoice(int lines) {
  documents::Doc().CurrentDocYear = 2026;
  MakeInvoice(lines);
  documents::DocHeader().NOMECLIFATT = 7;
  documents::Doc().CurrentDocNumber = 7;
  documents::PrepareNewDocumentKey();
  if (!documents::SaveCurrentDocument(false)) return false;
  // Reached only after a successful save, so a failed one does not move the last number on.
  documents::UpdateLastDocumentNumber();
  return true;
}

QStringList DecodeBarcodes(const QString& pdf, const QString& workFolder, BarcodeArea area) {
  // Joined as it is, so workFolder must end with "/". With -singlefile pdftoppm adds no page
  // number, and the picture is raster.png.
  const QString stem = workFolder + QStringLiteral("raster");
  QStringList arguments = {QStringLiteral("-r"),  QStringLiteral("300"),   QStringLiteral("-f"),
                           QStringLiteral("1"),   QStringLiteral("-gray"), QStringLiteral("-singlefile"),
                           QStringLiteral("-png")};
  if (area == BarcodeArea::UpperLeftQuarter)  // half an A4 page each way at 300 dpi
    arguments << QStringLiteral("-W") << QStringLiteral("1240") << QStringLiteral("-H") << QStringLiteral("1754");
  Run(QStringLiteral("pdftoppm"), arguments << pdf << stem);
  const QString out = Run(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), stem + QStringLiteral(".png")});
  // One entry for each line printed; zbarimg puts the kind of code before the text, as in
  // "QR-Code:abc".
  return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace print_fixture
