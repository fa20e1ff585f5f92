#pragma once
// The page "Prima Nota" of the print-and-post dialog: the taxable, tax and total postings of a
// sales invoice on their cash or bank accounts and movement codes, for the dialog's run.
#include <QString>
#include <QWidget>
#include <array>

#include "core/forms/widget_classes.h"

namespace posting {

class TPagePrimaNota : public QWidget {
 public:
  explicit TPagePrimaNota(QWidget* parent = nullptr);
  // Shows a settings text (an empty one: "InvoicePostingAccounts", then the built-in text).
  void LoadPostingSettings(const QString& text);
  QString BuildPostingSettingsText() const;
  // The pre-run check; passes at once when the cash book is not ticked.
  bool CheckCashBookAccounts(bool cashBookTicked) const;
  void readDefault();  // "Leggi da default"
  void saveDefault();  // "Salva in default"
  void initialise();   // "Inizializza"
  void clearLines();   // "Azzera"

  std::array<QCheckBox*, 3> CheckBoxes{};
  std::array<QComboBox*, 3> ComboBoxes{};
  std::array<QLineEdit*, 3> Edits{};
  std::array<QLabel*, 3> Labels{};
  std::array<QToolButton*, 3> SpeedButtons{};
  QCheckBox* CheckBox12;  // "Consenti Modifica"
  QPushButton* Button1_LegDef;
  QPushButton* Button3_SavDef;
  QPushButton* Button_Iniz;
  QPushButton* Button2;
  QLabel* LabelHelp1;
  QLabel* LabelHelp2;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void pickCode(int line);  // the line's code from its account's codes
  void refreshLine(int line);
  void refreshLines();
  void applyLock();
  void publish() const;  // the run's posting lines follow the page
};

// The page the dialog shows under "Prima Nota".
QWidget* NewPostingSettingsPage();
// The check of the dialog's page before a print or a posting run.
bool CheckPostingSettingsPage(const QWidget& dialog, bool cashBookTicked);
// A single document shows its own settings when it has them, else "InvoicePostingAccounts".
void ShowDocumentPostingSettings(const QWidget& dialog, const QString& documentSettings, bool singleDocument);

}  // namespace posting
