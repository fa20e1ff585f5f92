#pragma once
// The recipient of a new document chosen by typing its code ("Scelta del Cliente destinatario
// del documento"), used when the document parameters search the recipient through its code
// field; the same dialog asks whether the new document repeats the recipient's previous one.
// The window (TFormScCodInt, entry/forms/recipient_by_code_form.h) installs itself behind
// RecipientByCodeWindow.
#include <QString>

#include "storage/archive_types.h"

namespace entry {

// What the user typed and chose when confirming.
struct RecipientByCodeAnswer {
  QString code;                    // Edit1
  bool duplicatePrevious = false;  // "Si" of "Duplica il precedente doc."
};

class RecipientByCodeWindow {
 public:
  virtual ~RecipientByCodeWindow() = default;
  // Shows the dialog modally ("No" selected, the code edit active); true on "OK".
  virtual bool run(RecipientByCodeAnswer& answer) = 0;
};
void InstallRecipientByCodeWindow(RecipientByCodeWindow* window);  // not owned; nullptr removes it

// "OK": the first element whose code field reads as the number becomes current (none for a
// code of 0 or less, or a text that is not a number, which is reported); duplicatePrevious
// takes the answer. True when an element is current.
bool ApplyRecipientCode(storage::PArchivio archive, const RecipientByCodeAnswer& answer, bool& duplicatePrevious);

// True when an element of the archive is now its current element. Nothing is shown for a nil
// archive; "Annulla" or closing touch neither the current element nor duplicatePrevious.
bool ChooseClientByCode(storage::PArchivio archive, bool& duplicatePrevious);

}  // namespace entry
