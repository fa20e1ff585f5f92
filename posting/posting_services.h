#pragma once
// The print-and-post services the program shell calls: the "Stampa documento" window of a kind
// opened for a purpose, or set up and run at once. Folders ranked below posting/ reach them by
// their routines' names through the command table (posting_commands.cpp).
#include <QString>

#include "core/print_purpose.h"

namespace posting {

// What the print-and-post window is opened for; the number is the one the main window's commands
// pass as ShowDocumentPrintDialog's second argument.
using PrintPurpose = core::PrintPurpose;
// What the window does once set up: show itself, or run one of its steps at once.
using PrintAction = core::PrintAction;

// The print-and-post dialog of a document kind for a purpose (Filconad: the Filconad or Euritmo
// file), in the working year.
void ShowDocumentPrintDialog(int kind, PrintPurpose purpose);
// What the "Stampa documento" window (print, post, PDF, mail, PEC, XML, export of one document or
// a run of documents) is opened for: a kind, a document and a purpose.
struct PrintPostOpening {
  int kind = 1;
  int number = 0;  // 0 or less: the last document of the default series
  PrintPurpose purpose = PrintPurpose::Print;
  PrintAction action = PrintAction::Show;
  QString numberList;
  int year = 0;     // the window's year; 0: the session's
  int series = -1;  // the window's series (index 0..11); below 0: the kind's in use, its default with no number
};
// The print-and-post dialog: checks, context kept, the window (or the immediate action).
void RunDocumentPrintDialog(const PrintPostOpening& opening);

}  // namespace posting
