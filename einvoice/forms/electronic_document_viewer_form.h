#pragma once
// TFormVsXml3, "Visualizza Documento Elettronico": an invoice or a notification shown through
// its stylesheet, with its source and the row and column inspector, its node tree, the
// stylesheet's text and the invoice's attachments. A new window for every showing.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "einvoice/document_viewer.h"

namespace einvoice {

class TFormVsXml3 : public QDialog {
  Q_OBJECT
 public:
  explicit TFormVsXml3(QWidget* parent = nullptr);
  ~TFormVsXml3() override;
  void done(int result) override;  // keeps the size and place, however the window closes

  // Fills every page from the loaded view and lists the attachments.
  void ShowView(const ElectronicDocumentView& view);
  bool FormatSwitched() const { return formatSwitched_; }
  static int TabOf(ViewerPage page);  // the tab that shows a page

  void BitBtn_CambiaFormatoClick();  // "Cambia Formato"
  void Button_VisAllegatoClick();    // "Visualizza allegato"
  void Button_EspAllegatoClick();    // "Esporta allegato"
  void PrintDocument();              // the browser's "Stampa"
  void InspectorChange();            // "Riga" or "Colonna" changed

  QTabWidget* PageControl1;
  QPlainTextEdit* MemoSorgente;
  QSpinBox* SpinRiga;
  QSpinBox* SpinColonna;
  QLineEdit* EditRiga;
  QLineEdit* EditCarattere;
  QLabel* LabelCodice;
  QTreeWidget* TreeXml;
  QLabel* LabelXmlPath;
  QPlainTextEdit* MemoXslt;
  QLabel* LabelXslPath;
  QTextBrowser* WebBrowser1;
  QLabel* LabelStampa;
  QPushButton* BitBtn_CambiaFormato;
  QTextEdit* RichEdit1;  // the result when it is not HTML, in the browser's place
  QStackedWidget* DocumentStack;
  QTableWidget* GridAllegati;
  QPushButton* Button_VisAllegato;
  QPushButton* Button_EspAllegato;

 private:
  void FillTree(QTreeWidgetItem* parent, const ViewerTreeEntry& entry);
  void ListAttachments();
  void UpdateAttachmentButtons();
  void PlaceWindow();
  int SelectedAttachment() const;  // from 1; 0 for none

  ElectronicDocumentView view_;
  bool formatSwitched_ = false;
  int loadedWidth_ = 0, loadedHeight_ = 0, loadedTop_ = 0, loadedLeft_ = 0;
};

void InstallElectronicDocumentViewerForm();

}  // namespace einvoice
