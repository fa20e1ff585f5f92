#pragma once
// The document status dialog ("Dati"): the bits of the printed flag (output mode) or of the
// unloaded flag (transfer mode) of the document being edited, shown as labelled boxes and set
// by hand. What the dialog shows and what its buttons do is here; the window (TFormScaric,
// entry/forms/document_state_form.h) installs itself behind DocumentStateWindow.
#include <QString>
#include <array>

namespace entry {

// What the dialog shows for a value, and the boxes as the user leaves them.
struct DocumentStateChoice {
  QString heading;    // Label1
  QString reference;  // Label2
  bool referenceVisible = false;
  std::array<QString, 5> captions;  // CheckBox1..CheckBox5
  std::array<bool, 5> visible{};
  std::array<bool, 5> checked{};
  bool allButtonVisible = false;  // "Tutti"
};

// Fills the boxes for the value of the current document kind.
DocumentStateChoice PrepareDocumentState(int value, bool transferMode, const QString& referenceText);
// "Tutti": the second box is inverted and every other visible box follows it.
void PressAllStates(DocumentStateChoice& choice);
// "OK": the sum of the bits of the ticked boxes, hidden ones included.
int DocumentStateValue(const DocumentStateChoice& choice);

// The window: shows the choice modally; true on "OK" (the choice then as the user left it).
class DocumentStateWindow {
 public:
  virtual ~DocumentStateWindow() = default;
  virtual bool run(DocumentStateChoice& choice) = 0;
};
void InstallDocumentStateWindow(DocumentStateWindow* window);  // not owned; nullptr removes it

// True when the value was toggled (transport documents, no dialog) or confirmed with "OK";
// "Annulla", closing the window or no window installed leave it as it was.
bool ShowDocumentStateDialog(quint8& value, bool transferMode, const QString& referenceText);

}  // namespace entry
