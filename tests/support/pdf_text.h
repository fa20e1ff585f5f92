#pragma once
// The texts of a PDF's pages, through pdftotext (poppler-utils) with the layout kept, so the
// prints made on a QPdfWriter can be read back.
#include <QString>
#include <QStringList>

namespace testing_support {

bool PdfToTextAvailable();
// One text a page, in order; empty when the file could not be read.
QStringList PdfPageTexts(const QString& pdf);

}  // namespace testing_support
