#pragma once
// The field layout grid and the preview of the data file that the three text-import windows
// share: the grid of the target fields (position, length, read and initial flags, value), the
// position grid of a sample record, the read-only preview of the file with the "Riga"/"Colonna"
// aid, and the grid's buttons. The window that hosts it owns the layout kind, delimiter and
// qualifier controls and passes them in; the logic is exchange/text_layouts.h.
#include <QWidget>

#include "core/forms/widget_classes.h"
#include "exchange/text_layout_preview.h"
#include "exchange/text_layouts.h"

namespace exchange {

class TextLayoutView : public QWidget {
  Q_OBJECT
 public:
  TextLayoutView(LayoutForm form, const LayoutDefaults& defaults, QWidget* parent = nullptr);

  // The host's kind, delimiter and qualifier; elementsName for "... da leggere" of master data.
  void setOptions(const TextLayoutOptions& options);
  void setElementsName(const QString& name) { elementsName_ = name; }
  void setFieldLayout(const FieldLayout& layout);
  const FieldLayout& fieldLayout() const { return layout_; }
  // The data file of the preview (loaded when it exists and "Anteprima file txt" is ticked).
  void setDataFile(const QString& path);
  int previewLineCount() const { return int(lines_.size()); }
  // The grid's buttons are shown only while the host shows its page of the fields.
  void setFieldButtonsVisible(bool visible);
  // A host's own button beside the grid's buttons (shown and hidden with them).
  void addGridButton(QPushButton* button);
  // The position grid's samples (empty while it is hidden).
  const QList<PositionSample>& positionSamples() const { return samples_; }
  const QStringList& previewLines() const { return lines_; }

  void RefreshGrid();
  void LoadPreview();
  void RefreshPositions();
  void RefreshAid();
  void Button_S_NClick();
  void JvXPButton_LungClick();
  void JvXPButton_inizClick();
  void Button_OptColClick();
  void Button_ModClick();

  QTableWidget* FieldGrid;
  QTableWidget* PositionGrid;
  QGroupBox* GroupBox_Preview;
  QPlainTextEdit* Preview;
  QCheckBox* CheckBox4;
  QLabel* Label_Records;
  QLabel* Label_Start;
  QSpinBox* SpinEdit1;  // "Visualizza la riga"
  QPushButton* Button_Leggi;
  QSpinBox* SpinEdit_Riga;
  QSpinBox* SpinEdit_Colonna;
  QLabel* Label_Aid;
  QPushButton* Button_S_N;
  QPushButton* JvXPButton_Lung;
  QPushButton* JvXPButton_iniz;
  QPushButton* Button_OptCol;
  QPushButton* Button_Mod;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CellEdited(int row, int column);
  void MoveToNextCell();
  void FitColumns();
  int SampleStartLine() const;

  LayoutForm form_;
  LayoutDefaults defaults_;
  TextLayoutOptions options_;
  FieldLayout layout_;
  QString dataFile_;
  QString elementsName_;
  QStringList lines_;
  QList<PositionSample> samples_;
  bool refreshing_ = false;
  bool fitToContent_ = true;
  QList<QPushButton*> hostButtons_;
  QHBoxLayout* gridButtons_ = nullptr;
};

}  // namespace exchange
