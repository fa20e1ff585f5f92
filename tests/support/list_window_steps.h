#pragma once
// A list window's buttons driven as the user drives them: the program's sort window and phrase
// prompt shown for real while a test runs ("Ordina" confirmed with Invio, the phrase typed and
// Invio), and the rows that "Stampa" hands the table print window.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "support/modal_script.h"

namespace testing_support {

// The real sort window and phrase prompt for the life of the object, none after.
class RealSortAndPhraseWindows {
 public:
  RealSortAndPhraseWindows();
  ~RealSortAndPhraseWindows();
  RealSortAndPhraseWindows(const RealSortAndPhraseWindows&) = delete;
  RealSortAndPhraseWindows& operator=(const RealSortAndPhraseWindows&) = delete;
};

// The sort window confirmed with Invio where the focus is; column, when given, takes the column
// the window proposed.
ModalScript::Step ConfirmSortWindow(QString* column = nullptr);
// The file-name chooser confirmed with Invio where the focus is, on the name it proposes.
ModalScript::Step AcceptProposedFileName();
// The file-name chooser answered: the name typed where the focus is, then Invio.
ModalScript::Step TypeFileName(const QString& name);
// The phrase prompt answered: the phrase typed where the focus is, then Invio.
ModalScript::Step AnswerPhrase(const QString& phrase);
// The rows the table print window receives while `print` runs: row 0 the titles, up to the last
// row asked; the columns given (all when none); notes, when given, takes the notes under them.
QList<QStringList> PrintedRows(const std::function<void()>& print, const QList<int>& columns = {},
                               QStringList* notes = nullptr);

}  // namespace testing_support
