#pragma once
// The names a layout gives to its 33 additional-data rows, which become the free header
// questions of the document kind that prints through it.
#include <QString>
#include <QStringList>

namespace documents {
struct DocumentParameters;
}

namespace printing {

// The layout file of that name in the documents folder, found whatever its case.
QString LayoutFilePath(const QString& layoutName, const QString& extension = QStringLiteral("Pdp"));

// Loads the layout and, unless the parameters' questions are locked, gives each of the 33
// DocParamQuestions of the parameters given the layout's name of the same row (only when the
// layout names at least one); then the default answers. False at once for a blank name or locked
// questions.
bool LoadLayoutQuestionNamesInto(documents::DocumentParameters& p, const QString& layoutName, const QString& extension,
                                 bool byKeywords);

// The kind's questions from a layout of the documents folder (the layout read on its own, the print
// engine's current layout untouched): unless locked, the layout's names when it names any, then the
// default answers derived from their words; true when an answer was derived.
bool TakeLayoutQuestionLabels(documents::DocumentParameters& p, const QString& layoutName);

// The 33 additional-data names of a layout file, in their rows; false when the file cannot be
// read, is no layout file or names no row.
bool ReadLayoutQuestions(const QString& fileName, QStringList& questions);

}  // namespace printing
