#pragma once
// The least work of a printed invoice, as the document printing benchmarks' reference: the pages
// a layout gives drawn straight on a QPdfWriter (the frame, the column titles, the header's
// texts at their places, each line's seven texts in the layout's columns, right-aligned ones
// measured, the totals on the last page) and written through the checked write.
#include <QString>
#include <span>

#include "documents/document_records.h"
#include "printing/pdp_layout.h"

namespace bench_support {

// The lines a page of the layout holds: from the band's start + 3 while 0.9 of a pitch fits.
int ReferenceLinesPerPage(const printing::PdpLayoutState& layout);

// Writes the invoice's pages into file; the number of pages written, 0 when the file was not
// written whole.
int WriteReferenceInvoicePdf(const printing::PdpLayoutState& layout, const documents::Rec_TestFatt2v& header,
                             std::span<const documents::Rec_DettFatt2v> lines, const QString& file);

// The pages of a PDF file as the file's page objects count them; -1 when it cannot be read.
int PdfPageCount(const QString& file);

}  // namespace bench_support
