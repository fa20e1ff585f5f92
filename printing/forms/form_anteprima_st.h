#pragma once
// TFormAnteprimaSt, the text preview: a list's text report in an editable rich-text editor
// ("Courier New" at the report's size) that prints, saves as RTF, mails, shows page by page
// ("Vis. Pag.") and asks for new print parameters ("Parametri"). Made once and kept for the run.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "printing/text_preview.h"

namespace printing {

class TFormAnteprimaSt : public QDialog {
 public:
  explicit TFormAnteprimaSt(QWidget* parent = nullptr);
  // The built report shown as ShowTextPreview shows it; true when closed with "Parametri".
  bool ShowReport(const QString& caption);
  // The report's text, font and status label into the window (no showing).
  void PrepareReport(const QString& caption);

  // The window as the editor of one text file (no showing); false when the file could not be made.
  bool PrepareFileEditor(const TextFileEditorRequest& request);

  void Open(const QString& name);
  void ApriClick();
  bool SalvaClick();  // false when nothing was written
  bool SalvaConNomeClick();
  void Print1Click();  // "Stampa"
  void ImpostaStampanteClick();
  void ParametriClick();
  void VisPagClick();  // "Vis. Pag."
  void EmailClick();
  void FontClick();
  void CancellaClick();
  void SelezionaECopiaClick();
  void UpdateEditCommands();  // "Incolla", "Taglia", "Copia", "Cancella" as clipboard and selection allow

  QString PathName = QStringLiteral("SenzaNome");
  QString TitlePrefix = QStringLiteral("Anteprima dati ");
  bool ParametersRequested = false;
  QMenuBar* MainMenu1 = nullptr;
  QTextEdit* Editor = nullptr;
  QWidget* Panel1 = nullptr;
  QLabel *Label1 = nullptr, *FontStampa = nullptr;
  QPushButton *BtnStampa = nullptr, *BtnSalva = nullptr, *BtnParametri = nullptr, *BtnEsci = nullptr,
              *BtnVisPag = nullptr;
  QAction *Apri1 = nullptr, *Salva1 = nullptr, *SalvaConNome1 = nullptr, *Stampa1 = nullptr,
          *ImpostaStampante1 = nullptr, *Esci1 = nullptr;
  QAction *Taglia1 = nullptr, *Copia1 = nullptr, *Incolla1 = nullptr, *Cancella1 = nullptr, *SelezionaECopia1 = nullptr,
          *SelezionaTutto1 = nullptr, *Font1 = nullptr, *Parametri1 = nullptr, *Email1 = nullptr;
  QMenu *MenuModifica = nullptr, *PopupMenu1 = nullptr;
  QAction *PopTaglia = nullptr, *PopCopia = nullptr, *PopIncolla = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  bool SaveTo(const QString& path);
  QString DialogFolder() const;
  core::LoadedWindowPosition place_;
};

// Installs the window behind ShowTextPreview, the page preview and the print parameters dialog.
void InstallTextPreviewForm();

}  // namespace printing
