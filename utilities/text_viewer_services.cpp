// The viewer services of setup_services.h: the text window, the log files, the memo texts, the
// rich-text viewer and the enlarged help page.
#include <QFileInfo>

#include "core/form_page_help_hook.h"
#include "core/messages.h"
#include "core/placeholder.h"
#include "core/working_folders.h"
#include "utilities/text_viewers.h"
#include "utilities/utilities_services.h"

namespace utilities {

namespace text_viewer_services {

// Turns calls to show a text, log, memo or rich-text file into requests for the installed windows,
// and passes their outcome back. Each service that opens a window first checks that one is
// installed, and otherwise reports this and gives up. Plain text is cut into lines here, with the
// carriage return of Windows line ends removed; ShowLogFile only works out a path and goes through
// ShowTextWindow.
QStringList TextLinesOf(const QString& text) {
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  return lines;
}

}  // namespace text_viewer_services

bool ShowTextWindow(const QString& title, const QString& textOrFile, TextWindowOptions options) {
  TextViewerWindows* windows = InstalledTextViewerWindows();
  if (windows == nullptr) {
    core::NotYetAvailable(QStringLiteral("ShowTextWindow"));
    return false;
  }
  TextWindowRequest request;
  request.title = title;
  request.lines =
      options.isFile ? LoadTextFileIntoWindow(textOrFile, title) : text_viewer_services::TextLinesOf(textOrFile);
  request.editable = options.editable;
  // An unreadable file is not offered for saving: its placeholder line would replace it.
  request.okShown = options.editable && options.isFile && QFileInfo(textOrFile).isReadable();
  request.printShown = options.showPrint;
  request.noWrap = options.noWrap;
  request.fixedFont = options.keepFont;
  const TextWindowResult result = windows->runTextWindow(request);
  // Writing back needs both an offered "OK" and its use, so text that did not come from a file is
  // never written, even when it was editable.
  if (!(request.okShown && result.saved)) return false;
  SaveTextWindowToFile(textOrFile, result.lines);
  return true;
}

void ShowLogFile(const QString& caption, const QString& fileName) {
  // Stops here because a blank name would otherwise be joined to the archives folder and treated
  // as a log.
  if (fileName.trimmed().isEmpty()) return;
  // A name is looked for in the archives folder; a caller that holds the whole path (the
  // conversions' log, the production log of the documents folder) gives it as it is.
  const QString path =
      QFileInfo(fileName).isAbsolute() ? fileName : core::WorkingFolders().ArchivesFolder.file(fileName);
  ShowTextWindow(LogWindowTitle(caption), path, {.isFile = true, .noWrap = true, .showPrint = true});
}

bool ShowMemoText(const QString& text, const QString& title, const MemoTextOptions& options) {
  TextViewerWindows* windows = InstalledTextViewerWindows();
  if (windows == nullptr) {
    core::NotYetAvailable(QStringLiteral("ShowMemoText"));
    return false;
  }
  TextWindowRequest request;
  request.title = title;
  request.lines = text_viewer_services::TextLinesOf(text);
  request.editable = options.editable;
  request.printShown = true;
  request.closeAfterPrint = true;
  request.noWrap = options.noWrap;
  request.fixedFont = true;
  request.printNow = options.printNow;
  // With a size of 1 or less or a blank name the font below is ignored, and fixedFont keeps the
  // memo's own font.
  request.customFont = options.fontSize > 1 && !options.fontName.trimmed().isEmpty();
  request.font = {.name = options.fontName,
                  .size = options.fontSize,
                  .styles = core::ConvertIntToFontStyles(options.fontStyle),
                  .colour = options.fontColor};
  // Tells only whether the text was printed; edited lines are not handed back to the caller.
  return windows->runTextWindow(request).printed;
}

void ShowRichTextFile(const QString& title, const QString& fileName, RichTextViewerOptions options) {
  // Cleared before anything can return early, so a true left by an earlier viewer is not taken for
  // this one's result.
  TextViewers().RichTextSaved = false;
  TextViewerWindows* windows = InstalledTextViewerWindows();
  if (windows == nullptr) {
    core::NotYetAvailable(QStringLiteral("ShowRichTextFile"));
    return;
  }
  // The message does not end the call: the viewer still opens afterwards, with its placeholder
  // text.
  if (!QFileInfo(fileName).isFile()) core::ShowErrorWithTranslatedTail(fileName, QStringLiteral(" non trovato"));
  // The call returns only when the viewer has closed, so the flag is final once this function
  // ends.
  TextViewers().RichTextSaved = windows->runRichTextViewer({.title = title,
                                                            .fileName = fileName,
                                                            .showPrint = options.showPrint,
                                                            .editable = options.editable,
                                                            .showWord = options.showWord,
                                                            .saveFileName = options.saveFileName});
}

void ShowCurrentHelpPage() { core::OpenCurrentHelpPage(); }

}  // namespace utilities
