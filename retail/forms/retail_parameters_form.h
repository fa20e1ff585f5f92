#pragma once
// TFormSysDet, "Parametri Vendita al Dettaglio": a tree of pages on the left ("Automatismi",
// "Gestione Utenti", "Personalizza" with "Pagamenti" and "Colonne") and a search over the
// captions, the page on the right with its help panel.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "retail/retail_parameters_editing.h"

namespace retail {

class TFormSysDet : public QDialog {
 public:
  explicit TFormSysDet(QWidget* parent = nullptr);

  // The controls from the draft, the rules applied; then the first page.
  void fill(const RetailParametersDraft& draft);
  // The controls back into the draft; numericError when a typed number could not be read.
  void read(RetailParametersDraft& draft, bool& numericError) const;
  void showPage(int page);
  int currentPage() const;
  void setSearchText(const QString& text);

  // Controls the tests reach.
  QLineEdit* EditQta;
  QButtonGroup* DiscountMode;
  QLineEdit* EditSc[3];
  QComboBox* ComboDigita;
  QSpinBox* SpinListino;
  QCheckBox* CheckUtenti;
  QTableWidget* GridUtenti;
  QCheckBox* CheckAttivo;
  QCheckBox* CheckPassword;
  QCheckBox* CheckDifferenzia;
  QTableWidget* GridPagamenti;
  QCheckBox* CheckStorico;
  QLineEdit* EditCartella;
  QCheckBox* CheckPersonalizzate;
  QTableWidget* GridOrdine;
  QPushButton* ButtonSu;
  QPushButton* ButtonGiu;
  QTableWidget* GridColonne;
  QCheckBox* CheckCalcola;
  QPlainTextEdit* MemoIntestazione;
  QComboBox* ComboConto;
  QListWidget* ListIncasso;
  QListWidget* ListParziale;
  QListWidget* ListCerca;
  QPushButton* ButtonRipristina;
  QPushButton* ButtonOk = nullptr;
  QTreeWidget* Tree;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  QWidget* buildAutomaticPage();
  QWidget* buildOperatorsPage();
  QWidget* buildCustomisePage();
  QWidget* buildPaymentsPage();
  QWidget* buildColumnsPage();
  void buildFrame();
  void applyRules();
  void fillColumns(const RetailParameters& p);
  void readColumns(RetailParameters& p) const;
  void refreshTypeUpToItems();
  void refreshCodeDescriptions();
  void moveOrderRow(int step);
  void pickAccount();
  void pickMovementCode(QLineEdit* edit);
  void pickPaymentCode();
  void pickFont();
  void columnCellDoubleClicked(int row, int column);
  void restoreDefaults();
  QString gridLetters() const;

  QSplitter* splitter_;
  QStackedWidget* pages_;
  QLabel* pageTitle_;
  QTextBrowser* help_;
  QCheckBox* helpSwitch_;
  QSpinBox* minLines_;
  QSpinBox* copies_;
  QSpinBox* topBlank_;
  QCheckBox* warnStock_;
  QCheckBox* typeDescription_;
  QComboBox* defaultPayment_;
  QCheckBox* lottery_;
  QLabel* folderLabel_;
  QPushButton* folderDefault_;
  QPushButton* folderChoose_;
  QButtonGroup* category_;
  QGroupBox* categoryBox_;
  QGroupBox* previewChars_;
  QSpinBox* previewSpins_[3];
  QGroupBox* headingBox_;
  QLabel* fontSample_;
  QCheckBox* printDirect_;
  QCheckBox* previewDefaultPayment_;
  QCheckBox* closeCash_;
  QLineEdit* incomeCode_;
  QLineEdit* withdrawalCode_;
  QLabel* incomeDescription_;
  QLabel* withdrawalDescription_;
  QPushButton* chooseAccount_;
  QPushButton* chooseCode_;
  QPushButton* orderRestore_;
  QList<int> pageNumbers_;
  QString fontName_;
  int fontStyle_ = 0;
  int fontSize_ = 0;
  int fontColor_ = 0;
  void showFontColour();
  QString salesFolderShown_;
  QStringList searchIndex_;
  core::LoadedWindowPosition position_;
  bool filling_ = false;
};

void InstallRetailParametersForm();

}  // namespace retail
