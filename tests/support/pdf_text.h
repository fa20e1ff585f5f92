#pragma once
// The texts of a PDF's pages, through pdftotext (poppler-utils) with the layout kept, so the
// prints made on a QPdfWriter can be read back; where each word lies, and the kinds of the
// fonts (pdffonts), to tell text a reader can take from glyphs drawn as pictures.
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace testing_support {

bool PdfToTextAvailable();
// One text a page, in order; empty when the file could not be read.
QStringList PdfPageTexts(const QString& pdf);

// One word of a page as pdftotext reads it, its box in points and its page's width.
struct PdfWord {
  int page = 0;  // from 0
  QString text;
  QRectF box;
  double pageWidth = 0;
};
QList<PdfWord> PdfWords(const QString& pdf);
// The type column of pdffonts ("TrueType", "CID TrueType", "Type 3", ...), one a font; empty
// when the file has no font or cannot be read.
QStringList PdfFontTypes(const QString& pdf);

}  // namespace testing_support
