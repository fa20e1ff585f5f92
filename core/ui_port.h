#pragma once
// The one way logic speaks to the user: the question and message box, the wait window, the
// progress log window, file and folder choices, the beep and opening a file or address with
// its program. The rules of the boxes (no stacked box, no repeat within 3 seconds, the log)
// live in logic; a port only draws. The program installs the Qt port at start; tests install
// a scripted port that answers from a queue.
#include <QString>
#include <QStringList>
#include <functional>

namespace core {

enum class BoxPicture { Question, Information, Warning, Error };

// The button that has the focus when a question opens, so the one Invio presses. A question
// whose "Sì" posts again, deletes or overwrites asks with No, so Invio never does it.
enum class DefaultButton { Si, No };

// What one modal box shows.
struct BoxRequest {
  QString title;  // the caption, already defaulted to the application title
  QString text;
  BoxPicture picture = BoxPicture::Question;
  bool isMessage = false;                           // one "&Ok" button (answer 1) in place of Si/No
  bool showAll = false;                             // "&Tutti"
  bool showCancel = false;                          // "&Annulla"
  bool showDontShowAgain = false;                   // "Non visualizzare più questo messaggio"
  bool requireReadTick = false;                     // "Messaggio letto" must be ticked before Ok works
  DefaultButton defaultButton = DefaultButton::Si;  // a question's focused button
};

// How the user left the box: 1 Si (or Ok), 2 No, 3 Tutti, 0 Annulla or closed.
struct BoxResult {
  int answer = 0;
  bool dontShowAgainTicked = false;
};

struct FileChoice {
  QString title;
  QString folder;    // where the dialog opens
  QString fileName;  // proposed name
  QString filter;    // "Documenti (*.pdf);;Tutti i file (*)"
  // A save dialog asks before it gives back a file that is there; not for a file the caller
  // appends to.
  bool confirmOverwrite = true;
};

// Where a file dialog opens: the name joined to the folder by the program's one resolving join
// (core/folder_names.h: a folder read against DataFolder, exactly one "/" between folder and
// name, a name that holds its own folders kept whole); the folder alone, ending with "/", when
// no name is proposed; empty when neither is. Every port opens its dialogs on it, so what a test
// sees proposed is what the user sees.
QString ProposedPath(const FileChoice& choice);

class UiPort {
 public:
  virtual ~UiPort() = default;

  virtual BoxResult showBox(const BoxRequest& request) = 0;  // modal

  // Wait window: a message, an optional bar 0..100 and a running clock; not modal.
  virtual void showWaitWindow(const QString& text, bool withBar) = 0;
  virtual void setWaitText(const QString& text) = 0;
  virtual void setWaitBar(int position) = 0;
  virtual void setWaitTitle(const QString& title) = 0;
  virtual void hideWaitWindow() = 0;
  virtual void freeWaitWindow() {}  // program stop: the window is destroyed

  // Progress log window: a scrolling list of lines; not modal.
  virtual void showProgressLog(const QString& caption) = 0;
  virtual void addProgressLogLine(const QString& line) = 0;
  virtual void clearProgressLog() = 0;
  virtual void hideProgressLog() = 0;
  virtual void freeProgressLog() {}  // program stop: the window is destroyed

  virtual void setBusyCursor(bool busy) = 0;
  virtual void processEvents() = 0;  // let pending window messages run
  virtual void beep() = 0;

  // Empty text when the user cancels.
  virtual QString chooseOpenFile(const FileChoice& choice) = 0;
  // Several files chosen in one dialog; a port without it asks for one.
  virtual QStringList chooseOpenFiles(const FileChoice& choice) {
    const QString file = chooseOpenFile(choice);
    return file.isEmpty() ? QStringList{} : QStringList{file};
  }
  virtual QString chooseSaveFile(const FileChoice& choice) = 0;
  virtual QString chooseFolder(const FileChoice& choice) = 0;

  // Opens a file, folder or web address with its program; false when nothing could open it.
  virtual bool openExternally(const QString& pathOrUrl) = 0;
  // The same, for an opener that learns only after it started that no program opens the target
  // (the desktop's opener gives up): `nothingOpened` is called then, later, from the event loop.
  // False at once, without the call, when nothing could open it from the start.
  virtual bool openExternallyWatched(const QString& pathOrUrl, std::function<void()> nothingOpened) {
    (void)nothingOpened;
    return openExternally(pathOrUrl);
  }
  // Puts a text on the clipboard.
  virtual void setClipboardText(const QString&) {}
};

// A port that shows nothing: every box answered with `answer` (0, Annulla, unless told), no file
// chosen, nothing opened. The silent port is one; a road run without a user (a benchmark that
// asks the long sort's question) installs one that answers Si.
class AnsweringPort : public UiPort {
 public:
  explicit AnsweringPort(int answer = 0) : answer_(answer) {}
  BoxResult showBox(const BoxRequest&) override { return {.answer = answer_}; }
  void showWaitWindow(const QString&, bool) override {}
  void setWaitText(const QString&) override {}
  void setWaitBar(int) override {}
  void setWaitTitle(const QString&) override {}
  void hideWaitWindow() override {}
  void showProgressLog(const QString&) override {}
  void addProgressLogLine(const QString&) override {}
  void clearProgressLog() override {}
  void hideProgressLog() override {}
  void setBusyCursor(bool) override {}
  void processEvents() override {}
  void beep() override {}
  QString chooseOpenFile(const FileChoice&) override { return {}; }
  QString chooseSaveFile(const FileChoice&) override { return {}; }
  QString chooseFolder(const FileChoice&) override { return {}; }
  bool openExternally(const QString&) override { return false; }

 private:
  int answer_;
};

// The installed port; a silent port that answers 0 and chooses nothing until one is installed.
UiPort& Ui();
void InstallUiPort(UiPort* port);  // not owned; nullptr puts the silent port back

}  // namespace core
