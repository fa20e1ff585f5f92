#pragma once
// TFormRicevuta "Ricevuta": a numbered money receipt printed through a layout.
#include <QDialog>

#include "accounts/money_receipt.h"
#include "core/forms/widget_classes.h"

namespace printing {
enum class LayoutOutput : int;  // printer, preview or PDF file (printing's services)
}

namespace accounts {

class TFormRicevuta : public QDialog {
 public:
  explicit TFormRicevuta(const MoneyReceiptRequest& request, QWidget* parent = nullptr);
  ReceiptData data() const;
  void refreshAmount();
  void refreshButtons();
  void print(printing::LayoutOutput output);
  // "Leggi" / "Salva" of the purpose with a chosen text file; false when it could not be read or written.
  bool loadPurpose(const QString& path);
  bool savePurpose(const QString& path);

  QSpinBox* Spin_Numero;
  core::TypedDateEdit* Edit_Data;
  QLineEdit* Edit_Nome[4];
  QLineEdit* Edit_Importo;
  QLabel* Label_Lettere;
  QPlainTextEdit* Memo_Per;
  QLineEdit* Edit_Modulo;
  QPushButton* Button_Aggiorna;
  QPushButton* Button_Anteprima;
  QPushButton* Button_Stampa;
  QPushButton* Button_Pdf;
  QPushButton* Button_Sfoglia;
  QPushButton* Button_ModModulo;
  QPushButton* Button_Chiudi;
  QPushButton* Button_Leggi;
  QPushButton* Button_Calc;
  QPushButton* Button_Salva;
};

}  // namespace accounts
