#pragma once
// The two modal viewers used throughout the program: the text window ("Aggiornamenti": logs,
// check reports, import files to review, receipt previews) and the rich-text viewer ("Manuale
// programma": the manual, help pages, lists of changes). What they show, how a text file is
// read into the window and written back, and the zoom steps live here; the windows
// (utilities/forms/text_viewer_forms.h) install themselves.
#include <QString>
#include <QStringList>

#include "core/state.h"
#include "core/tables_codes.h"

namespace utilities {

struct TextViewersState {
  bool RichTextSaved = false;    // the rich-text viewer's "Salva" was used
  QString WordProcessorProgram;  // the program " Word" starts; the button is hidden when empty
};
TextViewersState& TextViewers();

// A font asked for by the caller of ShowMemoText.
struct MemoFont {
  QString name;
  int size = 0;
  core::FontStyles styles;
  int colour = 0;  // Windows colour value
};

// What the text window shows.
struct TextWindowRequest {
  QString title;
  QStringList lines;
  bool editable = false;         // read-only otherwise
  bool okShown = false;          // "OK" (editable files only)
  bool printShown = false;       // "Stampa"
  bool noWrap = false;           // both scroll bars, no wrapping
  bool fixedFont = false;        // the fixed-pitch font; otherwise the window's ordinary font
  bool printNow = false;         // printed at once, the window never shown
  bool closeAfterPrint = false;  // "Stampa" closes the window after a print
  bool customFont = false;       // the window takes `font`
  MemoFont font;
};
struct TextWindowResult {
  bool saved = false;    // closed with "OK"
  bool printed = false;  // a print went out
  QStringList lines;     // the memo's lines when closed
};

struct RichTextViewerRequest {
  QString title;  // the window keeps its own caption when empty
  QString fileName;
  bool showPrint = false;
  bool editable = false;
  bool showWord = false;
  QString saveFileName;  // where "Salva" writes; fileName when empty
};

// The windows; installed by utilities/forms/text_viewer_forms.h.
class TextViewerWindows {
 public:
  virtual ~TextViewerWindows() = default;
  virtual TextWindowResult runTextWindow(const TextWindowRequest& request) = 0;
  // True when the user saved with "Salva".
  virtual bool runRichTextViewer(const RichTextViewerRequest& request) = 0;
};
void InstallTextViewerWindows(TextViewerWindows* windows);  // not owned; nullptr for none
TextViewerWindows* InstalledTextViewerWindows();

inline const QString kTextWindowCaption = QStringLiteral("Aggiornamenti");
inline const QString kTextWindowEmptyText = QStringLiteral("File non trovato.");
inline const QString kRichTextViewerCaption = QStringLiteral("Manuale programma");
inline const QString kRichTextViewerEmptyText = QStringLiteral("Manuale Programma non trovato.");

// The lines of a text file as the window shows them, unchanged; "<Vuoto> " + caption when the
// file cannot be read.
QStringList LoadTextFileIntoWindow(const QString& path, const QString& caption);
// The memo's lines written back to the file exactly as they stand (blanks kept, so the
// columns of fixed-width files survive an edit); false after the error when it failed.
bool SaveTextWindowToFile(const QString& path, const QStringList& lines);
// "Storico " + the caption without its '&' between double quotes.
QString LogWindowTitle(const QString& caption);
// The rich-text viewer's zoom in percent: "Zoom -" stops at 40, "Zoom +" has no limit.
int ZoomedOut(int zoom);
int ZoomedIn(int zoom);

}  // namespace utilities
