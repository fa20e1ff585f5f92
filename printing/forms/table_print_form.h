#pragma once
// "Parametri di Stampa": the table print's window, with the grid to print, the columns, fonts,
// heading, final notes, totals and styles, and the bottom bar that previews, prints, makes the
// PDF, mails it, exports the grid and keeps named configurations.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "printing/table_print_run.h"

class QSlider;

namespace core {
class TextRowsModel;
}

namespace printing {

class TFormAntStGrf : public QDialog {
 public:
  enum class Request { None, Preview, Print, Pdf };
  TFormAntStGrf(const QAbstractItemModel& grid, GridPrintRequest& request, const TablePrintWindowValues& values,
                QWidget* parent = nullptr);
  ~TFormAntStGrf() override;
  // The window's values (settings, switches, masks, memos) and the columns mask; false after
  // "interlinea errata".
  bool takeValues(TablePrintSettingsState& settings, TablePrintWindowValues& values, QString& mask) const;
  Request request() const { return request_; }
  // Each showing starts without a request.
  int exec() override {
    request_ = Request::None;
    return QDialog::exec();
  }

  // What a run prints: the totals row refreshed in the grid, then the print grid.
  TablePrintJob PreparePrintJob();
  // Carries out a request with the window's values (as the loop does after the window closes).
  void CarryOut(Request request);
  // The bottom bar's immediate commands.
  void SaveInDefaultClick();
  void MailClick();
  void ExportClick();
  void StoreConfigurationClick();
  void LoadConfigurationClick();
  // Applies a named configuration read from the file.
  bool ApplyConfiguration(const QString& path);
  // Grid commands.
  void InsertRowClick();
  void DeleteRowClick();
  void Renumber();
  void MoveDataRow(int from, int to);
  void SortClick();
  void InsertHeadingClick();
  void InvertColumnsClick();  // the " Dati da stampare " caption
  void EditRoundingCode(int row);
  // The visible grid's titles and data in the order shown (row 0 the titles), and the source
  // column of each column shown.
  QList<QStringList> VisibleRows() const;
  QList<int> ColumnOrder() const;

  QTabWidget* Tabs = nullptr;
  QSpinBox *SpinCopies = nullptr, *SpinLeft = nullptr, *SpinRight = nullptr, *SpinTop = nullptr, *SpinBottom = nullptr,
           *SpinBlockSpace = nullptr, *SpinFontIncrease = nullptr;
  QPushButton* PanelLineColour = nullptr;
  QComboBox* ComboLineSpacing = nullptr;
  QSlider* SliderZoom = nullptr;
  QRadioButton *RadioUpright = nullptr, *RadioSideways = nullptr;
  QGroupBox* GroupColumns = nullptr;
  QCheckBox* CheckKeepMask = nullptr;
  QRadioButton *RadioText = nullptr, *RadioTabular = nullptr;
  QCheckBox *CheckAutoPreview = nullptr, *CheckAutoMail = nullptr;
  QListWidget *CheckListBox1 = nullptr, *CheckListBox_Tot = nullptr, *CheckListBox_Grs = nullptr,
              *CheckListBox_Red = nullptr, *CheckListBox_Blu = nullptr;
  // The rows to print, read through a model: row 0 (hidden) the source column of each column,
  // row 1 the titles, then the data rows, as the grid counts them.
  QTableView* StringGridVis = nullptr;
  QSpinBox* SpinMaxChars = nullptr;
  QCheckBox *CheckTruncate = nullptr, *CheckCut = nullptr, *CheckGrid = nullptr, *CheckAverage = nullptr,
            *CheckSpaceLikeTable = nullptr, *CheckKeepOrder = nullptr, *CheckEditTitles = nullptr,
            *CheckRenumber = nullptr;
  QLineEdit* EditTitle = nullptr;
  QCheckBox* CheckKeepTitle = nullptr;
  QPlainTextEdit *MemoIniz1 = nullptr, *MemoIniz2 = nullptr, *MemoFine1 = nullptr, *MemoFine2 = nullptr;
  QCheckBox *CheckHeading = nullptr, *CheckEveryPage = nullptr, *CheckHeadingBorder = nullptr,
            *CheckKeepHeading = nullptr;
  QPushButton *ButtonHeadingFont = nullptr, *ButtonInsertHeading = nullptr;
  QCheckBox *CheckNotes = nullptr, *CheckNotesBorder = nullptr, *CheckKeepNotes = nullptr;
  QPushButton* ButtonNotesFont = nullptr;
  QCheckBox* CheckTotals = nullptr;
  QLineEdit* Edit_Tot = nullptr;
  QSpinBox* SpinEdit_ColTot = nullptr;
  QTableWidget* StringGrid_ArrTot = nullptr;
  QPushButton* ButtonMail = nullptr;

 private:
  void buildParameters(const QStringList& columns, const QString& mask);
  void buildData(const QAbstractItemModel& grid);
  void buildHeading();
  void buildNotes();
  void buildTotals(const QStringList& columns);
  void buildStyles(const QStringList& columns);
  void buildBottomBar();
  void showValues(const TablePrintWindowValues& values);
  void updateVisibility();
  void applyTitleEditing();
  void refreshRoundingGrid();
  void setLineColour(unsigned colour);
  void finish(Request request);
  void chooseFont(TablePrintFont& font);

  // The grid's rows as the user arranges them; the texts are those of the list given.
  QStringList& gridRow(int row) { return gridRows_[row]; }
  int gridRowCount() const { return int(gridRows_.size()); }
  QList<QStringList> gridRows_;
  core::TextRowsModel* gridModel_ = nullptr;
  GridPrintRequest& printRequest_;
  Request request_ = Request::None;
  mutable TablePrintWindowValues values_;
  unsigned lineColour_ = 0;
  QStringList roundingCodes_;
  bool tabularShown_ = true;  // the next print's mode as the window opened with it
};

// Installs the window and its request loop behind ShowGridPrintForm, and the print dialog.
void InstallTablePrintForm();

}  // namespace printing
