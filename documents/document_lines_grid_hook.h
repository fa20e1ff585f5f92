#pragma once
// The lines of a document shown, without editing, in a grid of a document window (the documents
// to transfer): the document entry installs its lines grid at start (entry::RegisterSeams), laid
// out in the user's column order; until one is installed it answers as the placeholder does.
#include <functional>

class QAbstractItemModel;

namespace documents {

struct ARTC;

// Fills the grid (row 0 the titles) with the lines from `first`, of a document of the kind.
using DocumentLinesGridFiller = std::function<void(QAbstractItemModel& grid, const ARTC* first, int kind)>;
// Not part of the reset state: the filler stays installed for the whole run.
void InstallDocumentLinesGridFiller(DocumentLinesGridFiller filler);
bool DocumentLinesGridFillerInstalled();

void FillDocumentLinesGridOf(QAbstractItemModel& grid, const ARTC* first, int kind);

}  // namespace documents
