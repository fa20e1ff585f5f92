#pragma once
// A saved invoice in memory with its party, lines and totals, and a layout written into the
// documents folder, for the print engine's tests; the PDF tools that read the prints back.
#include <QString>
#include <QStringList>

#include "printing/pdp_layout.h"

namespace print_fixture {

// Invoice 7 of 12/12/2026 to "Rossi Forniture S.r.l." with `lines` lines "ART01".."ARTnn"
// ("Articolo di prova n", quantity 2, price 10, VAT 22 %) and its totals.
void MakeInvoice(int lines);
// That invoice to client 7 saved in the files of 2026 as the last of its series; false when it
// could not be written.
bool SaveInvoice(int lines);
// The default A4 layout with a detail band of 10 lines (y 115 to 160); written by WriteLayout.
printing::PdpLayoutState TenLineLayout();
// Writes the layout into the documents folder under the name; returns the name.
QString WriteLayout(const QString& name, printing::PdpLayoutState layout);

bool ToolAvailable(const QString& tool);
// pdfinfo's "Pages:"; -1 when unreadable.
int PdfPageCount(const QString& pdf);
// qpdf --check exit code is 0.
bool PdfChecks(const QString& pdf);
// The page size in points "w x h" of page 1 as pdfinfo gives it.
QString PdfPageSize(const QString& pdf);
// The texts zbarimg decodes from page 1 rasterised by pdftoppm (empty when none).
// Where on the first page the codes are looked for: the upper left quarter reads four times
// faster, for the tests that draw their codes there.
enum class BarcodeArea { WholePage, UpperLeftQuarter };
QStringList DecodeBarcodes(const QString& pdf, const QString& workFolder, BarcodeArea area = BarcodeArea::WholePage);

}  // namespace print_fixture
