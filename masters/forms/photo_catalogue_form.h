#pragma once
// TFormCatMulti, "Elenco ricercato": the chosen elements as pages of photo cells; a click on a
// picture chooses its element; "Stampa" prints the catalogue; page "Parametri" holds the
// settings of the screen and of the print.
#include <QDialog>
#include <array>
#include <vector>

#include "masters/photo_catalogue.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace masters {

class TFormCatMulti : public QDialog, public CatalogueDialog {
  Q_OBJECT
 public:
  explicit TFormCatMulti(QWidget* parent = nullptr);
  ~TFormCatMulti() override;

  bool run(storage::PArchivio archive, bool printAllowed) override;
  // Prepares the window for the archive's chosen elements without showing it.
  void prepare(storage::PArchivio archive, bool printAllowed);
  void finish();  // the settings written back
  void DrawPage();
  void clickAt(int x, int y);  // a click on the page, in its own coordinates
  CatalogueSettings settingsFromControls() const;
  void setControls(const CatalogueSettings& settings);
  const CataloguePage& page() const { return page_; }
  int pageOffset() const { return pageOffset_; }
  bool chosen() const { return chosen_; }

  QTabWidget* PageControl1;
  QScrollArea* ScrollBox1;
  QLabel* Image1;
  QLabel* Label4;
  QFrame* Panel1;  // the bottom panel of the page "Visualizza"
  QToolButton *SpeedButton1, *SpeedButton2;
  QPushButton *BitBtn1, *BitBtn2, *JvXPButton1, *Button_Salva, *JvXPButton3, *Button_Carica;
  QSpinBox *SpinEdit1, *SpinEdit2, *SpinEdit3, *SpinEdit1_St, *SpinEdit2_St;
  std::array<QCheckBox*, kCatalogueBoxes> screenBoxes{};
  std::array<QCheckBox*, kCatalogueBoxes> printBoxes{};

 public Q_SLOTS:
  void SpeedButton1Click();   // "Pagina precedente"
  void SpeedButton2Click();   // "Pagina successiva"
  void BitBtn2Click();        // "Stampa"
  void Button_CaricaClick();  // "Leggi Configurazione"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  storage::PArchivio archive_ = nullptr;
  std::vector<storage::PuntElem> elements_;
  CataloguePage page_;
  int pageOffset_ = 0;
  bool chosen_ = false;
};

void InstallPhotoCatalogueForm();

}  // namespace masters
