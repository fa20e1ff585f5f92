#pragma once
// TFormAgg ("Aggiornamenti"), the text window: a memo with "OK", "Stampa" and "Chiudi".
// TFormVisMan ("Manuale programma"), the rich-text viewer: zoom, printing, saving and the
// word processor.
#include <QDialog>
#include <QFont>

#include "core/forms/window_position_keeper.h"
#include "utilities/text_viewers.h"

class QPagedPaintDevice;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTextEdit;

namespace utilities {

// A viewer that takes back its size and place when shown and keeps them when it closes.
class KeptPlaceDialog : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  bool positionLoaded_ = false;
  core::LoadedWindowPosition position_;
};

class TFormAgg : public KeptPlaceDialog {
  Q_OBJECT
 public:
  explicit TFormAgg(QWidget* parent = nullptr);

  void Show(const TextWindowRequest& request);  // fills the window as the request says
  TextWindowResult Result() const;
  void BitBtn_OKClick();
  bool PrintMemoText();  // the print dialog, then the lines; true when printed
  // The text's font at the system data's "Dimensioni carattere di stampa".
  QFont PrintFont() const;

  QPlainTextEdit* Memo1;
  QPushButton* BitBtn_OK;
  QPushButton* BitBtn_Stampa;
  QPushButton* BitBtn_Chiudi;

 private:
  bool saved_ = false;
  bool printed_ = false;
  bool closeAfterPrint_ = false;
};

class TFormVisMan : public KeptPlaceDialog {
  Q_OBJECT
 public:
  explicit TFormVisMan(QWidget* parent = nullptr);

  void Show(const RichTextViewerRequest& request);  // loads the file, sets the buttons
  bool Saved() const { return saved_; }
  int Zoom() const { return zoom_; }
  void ZoomMinusClick();
  void ZoomPlusClick();
  void SalvaClick();
  void WordClick();
  void StampaClick();

  QTextEdit* RichEdit1;
  QPushButton* BitBtn_Stampa;
  QPushButton* BitBtn_ZoomMeno;
  QPushButton* BitBtn_ZoomPiu;
  QPushButton* BitBtn_Salva;
  QPushButton* BitBtn_Word;
  QPushButton* BitBtn_Chiudi;

 private:
  void applyZoom();
  QString fileName_;
  QString saveFileName_;  // where "Salva" writes
  bool saved_ = false;
  int zoom_ = 100;
  double baseFontSize_ = 0;
};

// Every line of the text as one printed line on the device, in the font, page after page; the
// number of pages printed.
int PrintTextLines(QPagedPaintDevice& device, const QStringList& lines, const QFont& font);

// Installs both windows as the ones the viewer services open.
void InstallTextViewerForms();

}  // namespace utilities
