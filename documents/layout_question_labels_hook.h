#pragma once
// The free header questions of a kind taken from the layout of its print module 1 when its print
// layouts are first given (a kind read for the first time, "Ripristina"). The print engine, which
// reads layout files, installs the reader at start (printing::RegisterSeams); until one is
// installed the questions stay as they are.
#include <QString>
#include <functional>

namespace documents {

struct DocumentParameters;

// Unless the questions are locked, the layout's 33 question labels into the parameters given and
// their default answers derived; true when an answer was derived. Nothing for a blank name.
using LayoutQuestionLabelsReader = std::function<bool(DocumentParameters& p, const QString& layoutName)>;
// Not part of the reset state: the reader stays installed for the whole run.
void InstallLayoutQuestionLabelsReader(LayoutQuestionLabelsReader reader);
bool LayoutQuestionLabelsReaderInstalled();

bool TakeQuestionLabelsFromLayout(DocumentParameters& p, const QString& layoutName);

}  // namespace documents
