#pragma once
// TFormIncDoc "Incasso Documento" / "Pagamento Fatture Acquisto": the collection or payment of
// one document or of several at once, the first read as a value (the editing session is not
// touched).
#include <QDialog>

#include "accounts/document_collection.h"
#include "core/forms/widget_classes.h"

namespace accounts {

class TFormIncDoc : public QDialog {
 public:
  TFormIncDoc(const documents::DocumentRef &document, const DocumentCollectionRequest &request,
              QWidget *parent = nullptr);
  // The OK checks; true when the window may close and the collection run.
  bool confirm();
  // The run as the controls stand.
  CollectionRun collectionRun() const;
  void applyPaymentType(const QString &text);
  void storeDefault();
  void takeDeadlineRow(int row);
  void refreshVisibility();
  bool deleting() const { return deletion_; }
  bool allowed() const { return allowed_; }
  // "Auto" on a new collection: the kinds table opens by itself as the window shows.
  bool choosesKindByItself() const;
  bool eventFilter(QObject *watched, QEvent *event) override;

  QLabel *Label_NDoc, *Label_Data, *Label_Cliente, *Label_Importo, *Label_Attenzione, *Label_Del;
  QLineEdit *Edit_Fattura, *Edit_Importo, *Edit_Tipo;
  core::TypedDateEdit *Edit_DataInc;
  QPushButton *Button_Calc, *Button_Euro, *Button_Lire, *Button_Scegli, *Button_Default;
  QRadioButton *RadioButton_Saldo, *RadioButton_Acconto;
  QCheckBox *CheckBox_Auto, *CheckBox_Memorizza;
  QCheckBox *CheckBox_PrimaNota, *CheckBox_Conto2, *CheckBox_EstrattoConto, *CheckBox_ApriScad, *CheckBox_Provvigione;
  QComboBox *Combo_Conto1, *Combo_Conto2, *Combo_ImpPN2;
  QLineEdit *Edit_Cod1, *Edit_Cod2, *Edit_ImpPN1;
  QLabel *Label_DescCod1, *Label_DescCod2;
  QPushButton *Button_Cod1, *Button_Cod2, *Button_ImpPN2, *Button_Scadenze;
  QGroupBox *Group_Multiplo;
  QCheckBox *CheckBox_Raggruppa, *CheckBox_Simbolo;
  QRadioButton *RadioButton_Totale, *RadioButton_OgniDoc;
  QTableWidget *Grid_Scadenze;
  QPushButton *Button_OK, *Button_Cancella, *Button_Ricevuta, *Button_Help, *Button_Annulla;

 private:
  void pickCode(int which);
  void accountChosen(int which);
  void convert(bool toLire);
  void printReceipt();
  void openDeadlines(bool autoRun);
  void saveRemembered();
  void amountLeft();

  DocumentCollectionRequest request_;
  documents::DocumentRef document_;  // the first listed document
  qint32 partyCode_ = 0;             // its party, for the receipt
  bool clientSide_ = true;
  double due_ = 0;
  int conversions_ = 0;
  bool deletion_ = false;
  bool allowed_ = true;
  QString documentDate_;
};

// Installs the window behind ShowDocumentCollection.
void InstallDocumentCollectionForm();

}  // namespace accounts
