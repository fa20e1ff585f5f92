#pragma once
// TFormAnteprimaSt3, "Anteprima di stampa - " + the file's name: a rich-text file on its first
// page ("Testo"), and on the second ("Anteprima") the same text laid out on the printer's pages,
// seen by height, by width, at a zoom or several pages at a time, and printed through the print
// dialog. Also the program's printer that text prints use, its set-up dialog and the print
// dialog's runner (tests replace the runner).
#include <QDialog>
#include <QPrinter>
#include <functional>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"

class QPrintDialog;
class QPrintPreviewWidget;
class QTextDocument;

namespace printing {

// The printer text prints go to, kept for the run.
QPrinter& TextPrinter();
// The printer set-up dialog on it; whether it is sideways afterwards.
bool RunTextPrinterSetup(QWidget* parent);
// Runs a print dialog (exec); true when confirmed.
using PrintDialogRunner = std::function<bool(QPrintDialog& dialog)>;
void SetPrintDialogRunner(PrintDialogRunner runner);
bool RunPrintDialog(QPrintDialog& dialog);
// The text drawn on the printer's pages (margins outlined when asked); the number of pages.
int PaintTextPages(const QTextDocument& text, QPrinter& printer, bool drawMargins);

class TFormAnteprimaSt3 : public QDialog {
 public:
  enum ScaleMode { Altezza, Larghezza, Zoom, PiuPagine };
  explicit TFormAnteprimaSt3(QWidget* parent = nullptr);
  // The file's text into the editor and the preview rebuilt.
  void LoadFile(const QString& fileName);

  void ShowPreviewPage();  // the second page shown, rebuilt from the editor
  void RebuildPreview();
  void ScaleChosen(int index);  // the combo "Visualizzare: "
  void ZoomChanged(int percent);
  void PagesGridChanged();  // "Colonne", "Righe"
  void MarginsToggled(bool on);
  void ImpostaClick();
  void StampaClick();
  // The dialog as "&Stampa" opens it: all pages, the range 1 to the page count or no page numbers.
  void PreparePrintDialog(QPrintDialog& dialog) const;
  void UpdateControls();  // the preview's values back into the controls
  int pageCount() const;
  // Where each page stands in the preview's scene (tests read the arrangement).
  QList<QPointF> pagePositions() const;

  QString PathName;
  QTabWidget* PageControl1 = nullptr;
  QTextEdit* Editor = nullptr;
  QPrintPreviewWidget* JvPreviewDoc1 = nullptr;
  QLabel *LabelView = nullptr, *LabelPages = nullptr, *LabelZoom = nullptr, *LabelColumns = nullptr,
         *LabelRows = nullptr, *LabelMargins = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QSpinBox *SpinZoom = nullptr, *SpinColumns = nullptr, *SpinRows = nullptr;
  QCheckBox* CheckMargins = nullptr;
  QPushButton *BtnImposta = nullptr, *BtnStampa = nullptr, *BtnEsci = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void ApplyPrinterMargins();
  void ArrangePages();
  void ShowFirstPageTop();
  void ApplyScale();
  bool syncing_ = false;
  bool drawMargins_ = false;
  core::LoadedWindowPosition place_;
};

// Creates the window on the file, shows it modally and frees it.
void ShowGraphicPreview(const QString& fileName);

}  // namespace printing
