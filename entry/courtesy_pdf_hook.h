#pragma once
// The courtesy copy in PDF of the document being edited, which "Crea e allega PDF" of the
// FatturaPA form attaches to the electronic invoice: made at once by the print-and-post run above
// the document entry, which installs the maker at start (posting::RegisterSeams). Until one is
// installed it answers as the placeholder does and nothing is made.
#include <QString>
#include <functional>

namespace documents {
struct DocumentRef;
}

namespace entry {

// The PDF file made of the document; empty when none was made.
using CourtesyPdfMaker = std::function<QString(const documents::DocumentRef& document)>;
// Not part of the reset state: the maker stays installed for the whole run.
void InstallCourtesyPdfMaker(CourtesyPdfMaker maker);
bool CourtesyPdfMakerInstalled();

QString MakeCourtesyPdf(const documents::DocumentRef& document);

}  // namespace entry
