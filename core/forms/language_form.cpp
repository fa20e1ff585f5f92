// TFormInterprete: the language and dictionary window.
#include "core/forms/language_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/access_rights.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/read_only_window.h"
#include "core/forms/window_colours_form.h"
#include "core/forms/window_position_keeper.h"
#include "core/small_choosers.h"
#include "core/ui_port.h"
#include "core/window_colours.h"

namespace core {

namespace {

const QString kWidthHint =
    QStringLiteral("Consente di ottimizzare la larghezza delle colonne in base al loro contenuto");

QPushButton* Button(const QString& caption, const QString& hint, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setToolTip(hint);
  return b;
}

// QTableWidget holds no item for a cell until one is set, and setRowCount makes none, so a cell
// nobody filled reads as an empty text instead of a null pointer.
QString Cell(const QTableWidget& grid, int row, int column) {
  const QTableWidgetItem* item = grid.item(row, column);
  return item ? item->text() : QString();
}

// The grid owns the new item and deletes the one it replaces, so a pointer to a cell's item must
// not be kept across a call.
void SetCell(QTableWidget& grid, int row, int column, const QString& text) {
  grid.setItem(row, column, new QTableWidgetItem(text));
}

// "Riga 12 / 340": the grid row (from 0) among the phrases loaded.
QString RowLabel(int row) {
  // The total is the dictionary's count and not the grid's, which has kDictionaryMaxEntries rows,
  // so a blank row after the last phrase can show a number above the total.
  return QStringLiteral("Riga ") + QString::number(row + 1) + QStringLiteral(" / ") +
         QString::number(Language().DictionaryCount);
}

}  // namespace

// Builds the four pages but adds none to PageControl1 and leaves the radio buttons, BitBtn1 and
// BitBtn3 without captions. Prepare chooses the pages and has the captions set, so it must run
// before the window is shown.
TFormInterprete::TFormInterprete(QWidget* parent) : QDialog(parent) {
  // The name is also the key under which LanguageFormDialog restores and keeps the window's place.
  setObjectName(QStringLiteral("FormInterprete"));
  setWindowTitle(QStringLiteral("Interprete"));
  auto* main = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  main->addWidget(PageControl1);

  TabSheet_Lingua = new QWidget(this);  // owned by the form until a page takes it
  // A visible child outside any layout would be drawn over the form's corner. The two pages groups
  // are never added together, so the unused ones have to stay hidden.
  TabSheet_Lingua->hide();
  auto* lingua = new QVBoxLayout(TabSheet_Lingua);
  languages_ = new QButtonGroup(this);
  RadioButton_it = new QRadioButton(TabSheet_Lingua);
  RadioButton_gb = new QRadioButton(TabSheet_Lingua);
  RadioButton_Sp = new QRadioButton(TabSheet_Lingua);
  RadioButton_Fr = new QRadioButton(TabSheet_Lingua);
  RadioButton_Td = new QRadioButton(TabSheet_Lingua);
  RadioButton_Pr = new QRadioButton(TabSheet_Lingua);
  // The ids are language indexes, 1 for RadioButton_it to 6 for RadioButton_Pr. Prepare looks a
  // button up by Language().LanguageIndex and BitBtn1Click stores the id there, so a change of
  // this order changes what a stored index means.
  int id = 1;
  for (QRadioButton* b :
       {RadioButton_it, RadioButton_gb, RadioButton_Sp, RadioButton_Fr, RadioButton_Td, RadioButton_Pr}) {
    languages_->addButton(b, id++);
    lingua->addWidget(b);
  }
  lingua->addStretch();

  TabSheet_Diz = new QWidget(this);  // owned by the form until a page takes it
  TabSheet_Diz->hide();
  auto* diz = new QVBoxLayout(TabSheet_Diz);
  // Column 0 is the row number and the languages follow in the order of the radio buttons, so a
  // language index is also its column here: 4 is Francese in both. FillCustomGrid and
  // CopyCustomGridBack depend on it.
  StringGrid1_Diz = NewGrid({.titles = {QStringLiteral("N."), QStringLiteral("Italiano"), QStringLiteral("Inglese"),
                                        QStringLiteral("Spagnolo"), QStringLiteral("Francese"),
                                        QStringLiteral("Tedesco"), QStringLiteral("Personalizzata")},
                             .readOnly = false,
                             .stretchLast = true,
                             .styled = true},
                            TabSheet_Diz);
  // All rows exist from the start, whatever the dictionary holds, so new phrases are typed into
  // the blank ones and no row is ever added.
  StringGrid1_Diz->setRowCount(kDictionaryMaxEntries);
  // The colours are asked for cell by cell through the callback. With a delegate of another type
  // the cast gives null and the grid keeps its usual look.
  if (auto* painter = dynamic_cast<GridCellPainter*>(StringGrid1_Diz->itemDelegate()))
    painter->colours = [](const GridCellPlace& place) { return DictionaryCellColours(place.row, place.column); };
  diz->addWidget(StringGrid1_Diz);
  auto* dizButtons = new QHBoxLayout;
  Label_Riga = new QLabel(TabSheet_Diz);
  Button1_Sav = new QPushButton(QStringLiteral("Salva"), TabSheet_Diz);
  CheckBox1_Ord = new QCheckBox(QStringLiteral("Ordina"), TabSheet_Diz);
  BitBtn_Ord = Button(QStringLiteral("Ordina"), QStringLiteral("Ordina il dizionario su disco"), TabSheet_Diz);
  const GridFindButtons find1 = MakeGridFindButtons(*StringGrid1_Diz, 1, TabSheet_Diz);
  Button_trov1 = find1.find;
  Button_succ1 = find1.next;
  JvXPButton1 = Button(QStringLiteral("Larghezza"), kWidthHint, TabSheet_Diz);
  for (QWidget* w : std::initializer_list<QWidget*>{Label_Riga, Button_trov1, Button_succ1, JvXPButton1, BitBtn_Ord,
                                                    CheckBox1_Ord, Button1_Sav})
    dizButtons->addWidget(w);
  // Index 1 is just after Label_Riga, so the label stays at the left and the buttons go to the
  // right.
  dizButtons->insertStretch(1);
  diz->addLayout(dizButtons);

  TabSheet_Pers = new QWidget(this);  // owned by the form until a page takes it
  TabSheet_Pers->hide();
  auto* pers = new QVBoxLayout(TabSheet_Pers);
  // The third title is empty because that column follows the current language; FillCustomGrid
  // gives it its header.
  StringGrid2_Pers = NewGrid({.titles = {QStringLiteral("N."), QStringLiteral("Italiano"), QString()},
                              .readOnly = false,
                              .stretchLast = true,
                              .styled = true},
                             TabSheet_Pers);
  StringGrid2_Pers->setRowCount(kDictionaryMaxEntries);
  pers->addWidget(StringGrid2_Pers);
  auto* persButtons = new QHBoxLayout;
  Label_Riga2 = new QLabel(TabSheet_Pers);
  Button2_Sav = new QPushButton(QStringLiteral("Salva"), TabSheet_Pers);
  CheckBox2_Ord = new QCheckBox(QStringLiteral("Ordina"), TabSheet_Pers);
  Button_OptCol = Button(QStringLiteral("Larghezza"), kWidthHint, TabSheet_Pers);
  const GridFindButtons find2 = MakeGridFindButtons(*StringGrid2_Pers, 1, TabSheet_Pers);
  Button_trov2 = find2.find;
  Button_succ2 = find2.next;
  persButtons->addWidget(Label_Riga2);
  persButtons->addStretch();
  for (QWidget* w :
       std::initializer_list<QWidget*>{Button_trov2, Button_succ2, Button_OptCol, CheckBox2_Ord, Button2_Sav})
    persButtons->addWidget(w);
  pers->addLayout(persButtons);

  TabSheet_Memo = new QWidget(this);  // owned by the form until a page takes it
  TabSheet_Memo->hide();
  auto* memo = new QVBoxLayout(TabSheet_Memo);
  auto* texts = new QHBoxLayout;
  GroupBox_T1 = new QGroupBox(TabSheet_Memo);
  GroupBox_T2 = new QGroupBox(TabSheet_Memo);
  Memo1 = new QPlainTextEdit(GroupBox_T1);
  Memo2 = new QPlainTextEdit(GroupBox_T2);
  (new QVBoxLayout(GroupBox_T1))->addWidget(Memo1);
  (new QVBoxLayout(GroupBox_T2))->addWidget(Memo2);
  texts->addWidget(GroupBox_T1);
  texts->addWidget(GroupBox_T2);
  memo->addLayout(texts);
  auto* rows = new QGroupBox(QStringLiteral("Righe"), TabSheet_Memo);
  auto* rowsLayout = new QHBoxLayout(rows);
  SpinEdit_Da = new QSpinBox(rows);
  SpinEdit_A = new QSpinBox(rows);
  // The two values are row numbers from 1, and the range keeps r - 1 within the grid in the import
  // and export loops below.
  for (QSpinBox* s : {SpinEdit_Da, SpinEdit_A}) s->setRange(1, kDictionaryMaxEntries);
  SpinEdit_A->setValue(50);
  Button_RigPrec = Button(QStringLiteral("<"), QStringLiteral("Imposta il numero di righe precedenti"), rows);
  Button_RigSucc = Button(QStringLiteral(">"), QStringLiteral("Imposta il numero di righe successive"), rows);
  Button_Imp = Button(QStringLiteral("Importa"), QString(), rows);
  Button_ExpT2 = Button(QStringLiteral("Esporta"), QString(), rows);
  Button_CopyInT1 = Button(QStringLiteral("Copia T1"), QString(), rows);
  Button_IncInT2 = Button(QStringLiteral("Incolla T2"), QString(), rows);
  rowsLayout->addWidget(new QLabel(QStringLiteral("da"), rows));
  rowsLayout->addWidget(SpinEdit_Da);
  rowsLayout->addWidget(new QLabel(QStringLiteral("a"), rows));
  rowsLayout->addWidget(SpinEdit_A);
  for (QWidget* w : std::initializer_list<QWidget*>{Button_RigPrec, Button_RigSucc, Button_Imp, Button_ExpT2,
                                                    Button_CopyInT1, Button_IncInT2})
    rowsLayout->addWidget(w);
  memo->addWidget(rows);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  BitBtn1 = new QPushButton(this);
  BitBtn3 = new QPushButton(this);
  bottom->addWidget(BitBtn1);
  bottom->addWidget(BitBtn3);
  main->addLayout(bottom);

  // idClicked comes only from the user's click, not from setChecked, which is why Prepare sets the
  // captions itself. A click changes this window's captions; LanguageIndex is written in
  // BitBtn1Click.
  connect(languages_, &QButtonGroup::idClicked, this, [this](int id) { CaptionTranslationDialog(id); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
  // Saves the first grid as it stands. Texts typed on the custom page are not in it until
  // CopyCustomGridBack has run, which the other save button does.
  connect(Button1_Sav, &QPushButton::clicked, this, [this] {
    Button1_Sav->setHidden(true);
    SaveDictionary(DictionaryGridRows(), CheckBox1_Ord->isChecked());
    Button1_Sav->setHidden(false);
  });
  // The copy comes first because DictionaryGridRows reads only StringGrid1_Diz; without it the
  // texts typed in the custom grid would not be saved.
  connect(Button2_Sav, &QPushButton::clicked, this, [this] {
    CopyCustomGridBack();
    SaveDictionary(DictionaryGridRows(), CheckBox2_Ord->isChecked());
  });
  // The sort is given no grid rows, so text typed but not yet saved takes no part in it, and the
  // refill then replaces that text in both grids.
  connect(BitBtn_Ord, &QPushButton::clicked, this, [this] {
    std::vector<DictionaryRow> loaded;
    SortDictionaryFile(&loaded);
    FillDictionaryGrid(loaded);
    // Rows and columns count from 0, so -1 names no cell. After the sort a remembered cell could
    // hold another phrase.
    GridUtilities().ActiveGridCol = GridUtilities().ActiveGridRow = -1;
  });
  connect(JvXPButton1, &QPushButton::clicked, this, [this] { StringGrid1_Diz->resizeColumnsToContents(); });
  connect(Button_OptCol, &QPushButton::clicked, this, [this] { StringGrid2_Pers->resizeColumnsToContents(); });
  connect(StringGrid1_Diz, &QTableWidget::cellClicked, this, [this](int row) {
    Label_Riga->setText(RowLabel(row));
    GridUtilities().ActiveGridCol = GridUtilities().ActiveGridRow = -1;
  });
  connect(StringGrid2_Pers, &QTableWidget::cellClicked, this, [this](int row) { Label_Riga2->setText(RowLabel(row)); });
  // Moves to the next block of the same length: from 1 to 50, length is 50, so "da" becomes 51 and
  // "a" becomes 100. "da" is set first because it needs the old "a". Near the last row the spin
  // boxes clamp both values and the block gets shorter.
  connect(Button_RigSucc, &QPushButton::clicked, this, [this] {
    const int length = SpinEdit_A->value() - SpinEdit_Da->value() + 1;
    SpinEdit_Da->setValue(SpinEdit_A->value() + 1);
    SpinEdit_A->setValue(SpinEdit_A->value() + length);
  });
  // The mirror of the step above: 51 to 100 becomes 1 to 50. Here "a" is set first, from the old
  // "da". A value below 1 is clamped to 1, so from 1 to 50 the result is 1 to 1.
  connect(Button_RigPrec, &QPushButton::clicked, this, [this] {
    const int length = SpinEdit_A->value() - SpinEdit_Da->value() + 1;
    SpinEdit_A->setValue(SpinEdit_Da->value() - 1);
    SpinEdit_Da->setValue(SpinEdit_Da->value() - length);
  });
  // Puts the Italian texts of the chosen rows in Memo1, one line a row. A blank row still gives
  // its empty line, so line i stays row "da" + i. With "da" above "a" the memo is emptied.
  connect(Button_Imp, &QPushButton::clicked, this, [this] {
    QStringList lines;
    for (int r = SpinEdit_Da->value(); r <= SpinEdit_A->value(); ++r) lines.append(Cell(*StringGrid2_Pers, r - 1, 1));
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
  });
  // Writes line i of Memo2 to row "da" + i of the custom grid and stops at the end of the rows or
  // of the lines, whichever comes first: three lines for rows 51 to 100 change only 51, 52 and 53.
  // An empty memo splits into one empty line, so it blanks the first row. Only the grid changes;
  // Button2_Sav writes the dictionary.
  connect(Button_ExpT2, &QPushButton::clicked, this, [this] {
    const QStringList lines = Memo2->toPlainText().split(QLatin1Char('\n'));
    for (int r = SpinEdit_Da->value(), i = 0; r <= SpinEdit_A->value() && i < lines.size(); ++r, ++i)
      SetCell(*StringGrid2_Pers, r - 1, 2, lines[i]);
  });
  connect(Button_CopyInT1, &QPushButton::clicked, this, [this] { Ui().setClipboardText(Memo1->toPlainText()); });
  connect(Button_IncInT2, &QPushButton::clicked, this,
          [this] { Memo2->setPlainText(QApplication::clipboard()->text()); });
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { updateMemoCaptions(); });
  connect(Memo2, &QPlainTextEdit::textChanged, this, [this] { updateMemoCaptions(); });
  // InvioFromListsPresses is not called, so Invio let through by one of the grids does not press
  // the button.
  core::InvioPresses(*this, *BitBtn1);
  PaintBackground(*this, CurrentWindowColours().window);
}

// blockCount counts the lines between line breaks, not the wrapped ones, and gives 1 for an empty
// memo. That is how the export splits Memo2, so equal counts in the two titles mean the lines pair
// up.
void TFormInterprete::updateMemoCaptions() {
  GroupBox_T1->setTitle(QStringLiteral(" Testo 1 (") + QString::number(Memo1->blockCount()) + QStringLiteral(") "));
  GroupBox_T2->setTitle(QStringLiteral(" Testo 2 (") + QString::number(Memo2->blockCount()) + QStringLiteral(") "));
}

// The call inside needs its core:: prefix, as the plain name would find this method. In the
// dictionary editor the language page is not a tab, indexOf gives -1 and QTabWidget ignores the
// tab text.
void TFormInterprete::CaptionTranslationDialog(int languageIndex) {
  const LanguageDialogCaptions c = core::CaptionTranslationDialog(languageIndex);
  setWindowTitle(c.form);
  PageControl1->setTabText(PageControl1->indexOf(TabSheet_Lingua), c.page);
  RadioButton_it->setText(c.italian);
  RadioButton_gb->setText(c.english);
  RadioButton_Sp->setText(c.spanish);
  RadioButton_Fr->setText(c.french);
  RadioButton_Td->setText(c.german);
  RadioButton_Pr->setText(c.custom);
  BitBtn1->setText(c.ok);
  BitBtn3->setText(c.cancel);
}

// Sets the window up for one of its two uses. It is called once the form is built and before it is
// shown.
void TFormInterprete::Prepare(bool editMode) {
  editMode_ = editMode;
  const int index = Language().LanguageIndex;
  // An index outside 2 to 6 falls back to button 1, Italian, so current is never null: 0 and 9
  // both give 1.
  QAbstractButton* current = languages_->button(index >= 2 && index <= 6 ? index : 1);
  current->setChecked(true);
  CaptionTranslationDialog(languages_->checkedId());
  // clear takes the pages out of the tab widget without deleting them, so the TabSheet pointers
  // stay good for addTab.
  PageControl1->clear();
  if (!editMode) {
    PageControl1->addTab(TabSheet_Lingua, QStringLiteral("Lingua"));
    // Repeated because the tab's text can be set only once the page is in PageControl1; the call
    // above came too early for it.
    CaptionTranslationDialog(languages_->checkedId());
    // Without the flag pictures the language list needs no more than its own room.
    adjustSize();
  } else {
    PageControl1->addTab(TabSheet_Diz, QStringLiteral("Dizionario"));
    PageControl1->addTab(TabSheet_Pers, QStringLiteral("Personalizza"));
    PageControl1->addTab(TabSheet_Memo, QStringLiteral("Memo"));
    std::vector<DictionaryRow> rows;
    LoadDictionary(&rows);
    FillDictionaryGrid(rows);
    // Only enlarges: a window already wider than 798 or higher than 528 keeps that measure.
    resize(std::max(width(), 798), std::max(height(), 528));
    // The dictionary is the program's parameters: read only, it is looked up, never written.
    if (!ModuleAllowsChange(kParametersModule))
      MakeReadOnly(*this, {Button1_Sav, Button2_Sav, BitBtn_Ord, Button_ExpT2});
  }
  // The group boxes have no title until a memo changes, so the first ones are set here.
  updateMemoCaptions();
}

// checkedId gives -1 when no button is checked, and that becomes 1, Italian.
int TFormInterprete::SelectedLanguage() const { return std::max(languages_->checkedId(), 1); }

// Writes every row of the grid, blanking those past the end of rows, so a shorter dictionary
// leaves nothing of an earlier one behind. Value k goes to column k + 1, since column 0 is the
// number. Rows beyond kDictionaryMaxEntries are not taken.
void TFormInterprete::FillDictionaryGrid(const std::vector<DictionaryRow>& rows) {
  for (int r = 0; r < kDictionaryMaxEntries; ++r) {
    SetCell(*StringGrid1_Diz, r, 0, QString::number(r + 1));
    for (int k = 0; k < kDictionaryLanguages; ++k)
      SetCell(*StringGrid1_Diz, r, k + 1, r < static_cast<int>(rows.size()) ? rows[r].value(k) : QString());
  }
  // Must follow the loop, because the custom grid is copied from the cells just written.
  FillCustomGrid();
  FitDictionaryColumns();
  Label_Riga->setText(RowLabel(0));
  Label_Riga2->setText(RowLabel(0));
}

void TFormInterprete::FitDictionaryColumns() {
  StringGrid1_Diz->resizeColumnsToContents();
  StringGrid2_Pers->resizeColumnsToContents();
}

// Fits the columns only in the editor. The flag is false until Prepare sets it, so earlier resizes
// skip the work. Widths dragged by hand are lost at the next resize.
void TFormInterprete::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (editMode_) FitDictionaryColumns();
}

// Rebuilds the custom grid from the first one: number, Italian, and the current language, whose
// header is copied too. With LanguageIndex 3 the third column is Spagnolo. Text typed here and not
// copied back is overwritten.
void TFormInterprete::FillCustomGrid() {
  const int language = std::clamp(Language().LanguageIndex, 1, kDictionaryLanguages);
  StringGrid2_Pers->setHorizontalHeaderItem(
      2, new QTableWidgetItem(StringGrid1_Diz->horizontalHeaderItem(language)->text()));
  for (int r = 0; r < kDictionaryMaxEntries; ++r) {
    SetCell(*StringGrid2_Pers, r, 0, QString::number(r + 1));
    SetCell(*StringGrid2_Pers, r, 1, Cell(*StringGrid1_Diz, r, 1));
    SetCell(*StringGrid2_Pers, r, 2, Cell(*StringGrid1_Diz, r, language));
  }
}

// Returns the third column to the language column it came from. The language is worked out as in
// FillCustomGrid, so LanguageIndex must not change between the two calls or the texts would land
// in another language's column.
void TFormInterprete::CopyCustomGridBack() {
  const int language = std::clamp(Language().LanguageIndex, 1, kDictionaryLanguages);
  for (int r = 0; r < kDictionaryMaxEntries; ++r) SetCell(*StringGrid1_Diz, r, language, Cell(*StringGrid2_Pers, r, 2));
}

// The inverse of FillDictionaryGrid: column 1 becomes value 0 again and the number column is left
// out. The result has kDictionaryMaxEntries rows, blank ones included.
std::vector<DictionaryRow> TFormInterprete::DictionaryGridRows() const {
  std::vector<DictionaryRow> rows(kDictionaryMaxEntries);
  for (int r = 0; r < kDictionaryMaxEntries; ++r)
    for (int k = 1; k <= kDictionaryLanguages; ++k) rows[r].append(Cell(*StringGrid1_Diz, r, k));
  return rows;
}

// The index is stored before accept, so a caller that gets true from run already finds the new
// language. Dictionary edits are not saved here; only the save buttons do that.
void TFormInterprete::BitBtn1Click() {
  Language().LanguageIndex = SelectedLanguage();
  accept();
}

namespace {

// Each run builds a new window, so nothing typed and left unsaved carries over to the next one.
class LanguageFormDialog : public LanguageDialog {
 public:
  bool run(bool editMode) override {
    TFormInterprete form;
    form.Prepare(editMode);
    // The saved place always; the saved size only for the dictionary editor, which alone keeps it.
    const LoadedWindowPosition position = RestoreWindowPosition(form, form.objectName());
    // Undoes the restored size and leaves the restored place.
    if (!editMode) form.resize(form.sizeHint());
    const bool confirmed = form.exec() == QDialog::Accepted;
    // Kept after a cancel as well as after a confirmation.
    if (editMode) KeepWindowPosition(form, form.objectName(), position);
    return confirmed;
  }
};

}  // namespace

// InstallLanguageDialog receives a pointer, and the static object outlives this call, as a local
// one would not.
void InstallLanguageForm() {
  static LanguageFormDialog dialog;  // the window, installed once for the run
  InstallLanguageDialog(&dialog);
}

}  // namespace core
