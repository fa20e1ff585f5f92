#pragma once
// The page "Modulo" of "Stampa documento": the six print layouts of the document kind, the one to
// print with, extra ones printed after it, browsing, editing and the kind's default. It works on
// the window's kind and its parameters (PrintPostParameters).
#include <QWidget>
#include <array>

#include "core/forms/widget_classes.h"
#include "printing/layout_editor_slots.h"

namespace posting {

class TFormFattStModulo : public QWidget {
 public:
  explicit TFormFattStModulo(QWidget* parent = nullptr);

  // The page as the window's kind and series keep it (the dialog's parameters): at the opening
  // and again whenever the series or the year changes.
  void LoadPage();
  // Each showing: the empty slots filled once, the labels refreshed, the slots enabled.
  void ShowPage();
  void SelectSlot(int slot);
  void BrowseClick();
  void EditClick();
  // The layout editor on a layout file, on the field at a point of its page when one is given
  // (x and y above 0), then the page as after "Modifica".
  void EditLayout(const QString& file, int x, int y);
  void DefaultClick();
  // The page's choices into the run's settings (ModuloPage(), PrintRun()).
  void CollectPrintSettings();

  std::array<QRadioButton*, printing::kLayoutSlots> RadioButton{};
  std::array<QLineEdit*, printing::kLayoutSlots> Edit{};
  std::array<QLabel*, printing::kLayoutSlots> Label{};
  std::array<QCheckBox*, printing::kLayoutSlots> CheckBox_St{};
  QPushButton* Button1 = nullptr;     // "Sfoglia ..."
  QPushButton* BitBtn3 = nullptr;     // "Modifica"
  QPushButton* Button_def = nullptr;  // "Default"
  QCheckBox* CheckBox11 = nullptr;    // "Utilizza anteprima in Sfoglia..."
  QGroupBox* GroupCreazione = nullptr;
  QCheckBox* CheckBox7 = nullptr;  // "Visualizza la dimensione max dei dati"
  QCheckBox* CheckBox3 = nullptr;  // "Visualizza in anteprima la versione Pdf del modulo"
  QLabel* Label13a = nullptr;
  QLabel* Label13b = nullptr;
  QLabel* Label13c = nullptr;
  QCheckBox* CheckBox5 = nullptr;  // "Disabilita"

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refreshLabels(bool force);
  void refreshSlots();
  int selected() const;

  bool settingUp_ = false;
  bool loaded_ = false;  // loaded once: a later load is another series or year
};

}  // namespace posting
