#pragma once
// The word processor "Word Interno": one rich-text editor window kept for the run, which edits
// free documents (".rtf", also ".txt") and letter models, shows merged letters for printing and
// hands a text to the mail. OpenEditor sets its modes for each use; the window is installed by
// the forms library.
#include <QString>

namespace setup {

inline constexpr char kUnnamedDocument[] = "SenzaNome";

struct OpenEditorRequest {
  QString fileName;   // the model to load; empty for none
  QString recipient;  // the e-mail address of "Invia per Email"
  int showMode = 0;   // 0 modal with e-mail, 1 modal without it, 2 prepared without showing
  bool documentMode = false;
  bool severalRecords = false;
  bool editModel = false;
  bool newDocument = false;
};

// The modes of the current use, reset by every OpenEditor.
struct EditorModes {
  bool documentMode = false;
  bool keysMode = false;
  bool editModel = false;
  bool newModel = false;
  bool severalRecords = false;
  int showMode = 0;
};

// "Documenti (*.rtf)|*.rtf" in document mode; otherwise the letters and the models of the
// current model extension, models first or letters first; defaultExtension takes the one the
// filter leads with.
QString LetterFileFilter(bool documentMode, bool modelsFirst, QString& defaultExtension);
// The open dialog's filter adds "Files di Testo (*.TXT)|*.TXT".
QString OpenFileFilter(const QString& filter);
// The name with the extension added when it has none.
QString WithDefaultExtension(const QString& fileName, const QString& extension);
// The name with its extension replaced (new models take the model extension).
QString WithReplacedExtension(const QString& fileName, const QString& extension);

// The link under a click: the run of non-blank characters at position when it is an address
// (http://, https://, ftp://, mailto:, or www. which opens as http://); empty otherwise.
QString LinkAt(const QString& line, int position);

class WordProcessorWindow {
 public:
  virtual ~WordProcessorWindow() = default;
  // Prepares the window for the request and shows it modally (show modes 0 and 1).
  virtual void open(const OpenEditorRequest& request) = 0;
  virtual QString plainText() const = 0;
};
void InstallWordProcessorWindow(WordProcessorWindow* window);  // not owned
WordProcessorWindow* InstalledWordProcessorWindow();

// Resets the flags, opens the editor on the request, and afterwards increases the progressive
// number when the printed letter held it.
void OpenEditor(const OpenEditorRequest& request);
// The plain text of the last letter (the e-mail form takes it after "Scegli testo x email").
QString WordProcessorPlainText();

}  // namespace setup
