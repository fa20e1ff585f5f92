#pragma once
// TFormLegPfc, the list of the user FILCONAD layouts of a document kind ("ListaNfPfc.dat"), and
// TFormModPfc, the editor of one layout file: header, detail and totals records field by field.
#include <QDialog>

#include "core/forms/window_position_keeper.h"
#include "exchange/filconad_layout.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace exchange {

class TFormLegPfc : public QDialog {
  Q_OBJECT
 public:
  explicit TFormLegPfc(QWidget* parent = nullptr);
  void SetEditMode(bool edit);
  QStringList Names() const;  // the grid's names, 101 first
  void RefreshButtons();

  QTableWidget* Grid = nullptr;
  QPushButton* Button1_Mod = nullptr;
  QWidget* PanelEdit = nullptr;
  QPushButton* BitBtn_Ins = nullptr;
  QPushButton* BitBtn_Rinm = nullptr;
  QPushButton* BitBtn_Canc = nullptr;
  QPushButton* BitBtn1_Sav = nullptr;
  QPushButton* BitBtn3 = nullptr;
  QPushButton* Button1_Tracc = nullptr;
  QPushButton* BitBtn2 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FitColumns();  // "Tipo" 16 % of the grid's client width at every resize; "Nome File" stretches
  void AddRow(const QString& name);
  QString ChooseLayoutName(const QString& title);
  bool editMode_ = false;
};

class TFormModPfc : public QDialog {
  Q_OBJECT
 public:
  explicit TFormModPfc(const QString& path, QWidget* parent = nullptr);
  // The grids shown again from the layout, and the typed cells taken back.
  void LoadGrids();
  void StoreGrids();
  void ShowRecords();         // each grid and catalogue shown only when its record is used
  int CurrentRecord() const;  // 0 header, 1 detail, 2 totals, -1 "Parametri"
  void SetCurrentCell(int record, int row, int column);

  FilconadLayout Layout;
  FilconadCatalogues Catalogues;
  QString Path;
  bool Saved = false;

  QLabel* Label_nf = nullptr;
  QTabWidget* Pages = nullptr;
  struct RecordPage {
    QWidget* page = nullptr;
    QCheckBox* used = nullptr;
    QTableWidget* grid = nullptr;
    QWidget* catalogue = nullptr;
    QComboBox* names = nullptr;
    QComboBox* defaults = nullptr;
    QPushButton* apply = nullptr;
  };
  RecordPage Records[kLayoutRecords];
  QCheckBox* CheckBox_SoloNome = nullptr;
  QWidget* TabSheet_Par = nullptr;
  QWidget* RadioGroup5_Nm = nullptr;
  QPushButton *Button_Sav1 = nullptr, *Button_Sav = nullptr, *BitBtn2 = nullptr;
  QPushButton *Button_InsRiga = nullptr, *Button_CancEl = nullptr, *Button_CancAz = nullptr;
  QPushButton *Button_TpDt = nullptr, *Button_Arr = nullptr, *Button_All = nullptr, *Button_cp = nullptr;
  QPushButton *Button_Azz = nullptr, *Button_Iniz = nullptr, *Button_Exp = nullptr, *Button_Imp = nullptr;
  QPushButton* Button_OptCol = nullptr;

 protected:
  // Its size and place come from the form's position file, and go back there at closing.
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void RowCommand(void (*command)(QList<LayoutFieldRow>&, int));
  void RefreshRowButtons();
  void ChooseInColumn(int column);
  void ApplyCatalogue(int record);
  void CellEdited(int record, int row, int column);
  bool loading_ = false;
  bool stretchNote_ = false;
  bool positionLoaded_ = false;
  core::LoadedWindowPosition position_;
};

void InstallFilconadForms();

}  // namespace exchange
