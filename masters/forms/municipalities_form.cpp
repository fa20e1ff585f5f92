// The municipality list window.
#include "masters/forms/municipalities_form.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/grid_utilities.h"
#include "core/library_routines.h"
#include "core/system_data.h"
#include "core/tables_codes.h"
#include "core/ui_port.h"
#include "core/wait_window.h"
#include "masters/forms/table_form_widgets.h"
#include "storage/check_characters.h"

namespace masters {

namespace municipalities_form {

// Column 0 holds the row number, so the town fields start at 1. The grid titles, the width table
// in sizeColumns and the loop that blanks a row all depend on this order.
constexpr int kTown = 1, kProvince = 2, kCode = 3, kRegion = 4;

// Text colours by the check digit of the province code, "0".."8" (the 16-colour palette).
const QColor kDigitColours[] = {QColor(128, 0, 0),     QColor(255, 0, 0),   QColor(0, 0, 128),
                                QColor(0, 0, 255),     QColor(128, 128, 0), QColor(255, 0, 255),
                                QColor(128, 128, 128), QColor(128, 0, 128), QColor(0, 128, 0)};

// The list's own cell drawing: the row colours and the province's text colour set on the items,
// centred number, province and code, the search hit in green; current cell and row as every grid.
class MunicipalityCellPainter : public core::GridCellPainter {
 public:
  using core::GridCellPainter::GridCellPainter;
  // Draws the cell itself instead of calling the base painter: it picks a background, lets
  // LookOfGridCell adjust it for the cell's place in the grid, then fills and writes the text.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto* view = qobject_cast<const QTableView*>(parent());
    core::GridCellPlace place;
    // Rows count from 1 here while Qt counts from 0. findPhrase stores its hit the same way, so
    // both must keep the + 1 for the green row to match.
    place.row = index.row() + 1;
    place.column = index.column();
    if (view && view->currentIndex().isValid()) {
      place.currentRow = view->currentIndex().row() + 1;
      place.currentColumn = view->currentIndex().column();
    }
    const QString text = index.data().toString();
    const QFontMetrics metrics(option.font);
    const int textWidth = metrics.horizontalAdvance(text);
    QColor background = index.data(Qt::BackgroundRole).value<QBrush>().color();
    if (!background.isValid()) background = option.palette.base().color();
    const core::GridUtilitiesState& g = core::GridUtilities();
    // A search hit overrides the row's own colour: strong green on the cell that matched, pale
    // green on the rest of its row.
    if (place.row == g.ActiveGridRow)
      background = place.column == g.ActiveGridCol ? QColor(0x00, 0xF2, 0x00) : QColor(0xA6, 0xFF, 0xA6);
    const core::GridCellLook look =
        core::LookOfGridCell(place, option.rect, QSize(textWidth, metrics.height()), background);
    // Text is centred only while it leaves more than 4 pixels free. In a 50 pixel cell a 45 pixel
    // text is centred, but a 46 pixel one goes left so that its beginning stays readable.
    const bool centred = (place.column == 0 || place.column == kProvince || place.column == kCode) &&
                         textWidth < option.rect.width() - 4;
    const QColor pen = index.data(Qt::ForegroundRole).value<QBrush>().color();
    painter->save();
    painter->fillRect(option.rect, look.background);
    // The clip keeps a long town name from running into the next cell. The save and restore around
    // it stop the clip and pen from carrying over to the next cell drawn.
    painter->setClipRect(option.rect);
    painter->setPen(pen.isValid() ? pen : option.palette.text().color());
    const QRect textRect = option.rect.adjusted(3, 0, -3, 0);
    painter->drawText(textRect, (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, text);
    painter->restore();
  }
};

class MunicipalitiesFormDialog : public MunicipalityDialog {
 public:
  // Runs the window modally and replaces the caller's rows with the grid's content however it was
  // closed, so edits come back after a cancel too. The result indexes the new rows, which include
  // the blank ones, and is -1 when nothing was confirmed.
  int run(const MunicipalityListFile& file, std::vector<MunicipalityRow>& rows, int lastProbed) override {
    TFormAggCap form;
    form.LoadRows(file, rows, lastProbed);
    form.exec();
    rows = form.GridRows();
    return form.ChosenRow();
  }
};

}  // namespace municipalities_form

using namespace municipalities_form;

TFormAggCap::TFormAggCap(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormAggCap"));
  setWindowTitle(QStringLiteral("Elenco Comuni d'Italia"));
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Takes 90% of the usable screen height; with no screen reported, 768 stands in and gives 691.
  resize(620, qRound((screen ? screen->availableGeometry().height() : 768) * 0.9));

  StringGrid1 = core::NewGrid({.titles = {QString(), QStringLiteral("Città"), QStringLiteral("Prov"),
                                          QStringLiteral("Cod"), QStringLiteral("Regione")},
                               .readOnly = false});
  StringGrid1->setFont(QFont(QStringLiteral("Arial"), StringGrid1->font().pointSize()));
  // Qt calls the filter installed last first, so a filter that InstallCellCommit puts on the grid
  // runs ahead of this window's Enter handling. Keep the two calls in this order.
  StringGrid1->installEventFilter(this);
  core::InstallCellCommit(*StringGrid1);  // a typed cell is written before Enter moves on
  core::ApplyGridStyle(*StringGrid1);
  // The grid must be the painter's parent: paint finds the current cell through parent(), and a
  // view does not take ownership of its delegate, so the parent is what deletes it.
  StringGrid1->setItemDelegate(new MunicipalityCellPainter(StringGrid1));

  Panel1 = MakeGradientPanel(QStringLiteral("Panel1"));
  Button_Ok = MakePushButton(QStringLiteral("OK"));
  Button_Chiudi = MakePushButton(QStringLiteral("Annulla"));
  CheckBox1 = new QCheckBox(QStringLiteral("Consenti modifica"));
  Button_CancRiga = MakePushButton(QStringLiteral("Cancella riga"));
  Button_SavAll = MakePushButton(QStringLiteral("Salva Tutto"));
  Button_trov = MakeToolButton(QStringLiteral("Trova"), QStringLiteral("Ricerca una frase nell'elenco"));
  Button_succ = MakeToolButton(QStringLiteral(">>"), QStringLiteral("Continua la ricerca"));
  Button_succ->setEnabled(false);
  auto* buttons = new QHBoxLayout(Panel1);
  buttons->setContentsMargins(6, 6, 6, 6);
  for (QWidget* w :
       std::initializer_list<QWidget*>{Button_trov, Button_succ, CheckBox1, Button_CancRiga, Button_SavAll})
    buttons->addWidget(w);
  buttons->addStretch(1);
  buttons->addWidget(Button_Ok);
  buttons->addWidget(Button_Chiudi);
  core::StackPanels(*this, {StringGrid1, Panel1}, StringGrid1);

  // The flag is set before the window closes because ChosenRow relies on it, not on the dialog's
  // result, to tell a choice from a cancel.
  connect(Button_Ok, &QPushButton::clicked, this, [this] {
    confirmed_ = true;
    accept();
  });
  connect(Button_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
  connect(Button_CancRiga, &QPushButton::clicked, this, [this] { Button_CancRigaClick(); });
  connect(Button_SavAll, &QPushButton::clicked, this, [this] { Button_SavAllClick(); });
  connect(Button_trov, &QToolButton::clicked, this, [this] { Button_trovClick(); });
  connect(Button_succ, &QToolButton::clicked, this, [this] { Button_succClick(); });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] {
    confirmed_ = true;
    accept();
  });
  // A click drops the search highlight: painted rows start at 1, so -1 matches none of them.
  connect(StringGrid1, &QTableWidget::cellClicked, this, [] { core::GridUtilities().ActiveGridRow = -1; });
  // The box starts unchecked and sends no toggled signal for that, so the call is needed to hide
  // the editing buttons and block typing from the start.
  CheckBox1Click();
  core::InvioPresses(*this, *Button_Ok);
}

// Fills the grid from the rows, colours it and picks the starting row. It must run before the
// window is shown, since showEvent scrolls to that row.
void TFormAggCap::LoadRows(const MunicipalityListFile& file, const std::vector<MunicipalityRow>& rows, int lastProbed) {
  // A list of thousands of towns takes a moment to lay out.
  struct BusyWhileLoading {
    BusyWhileLoading() { core::Ui().setBusyCursor(true); }
    ~BusyWhileLoading() { core::Ui().setBusyCursor(false); }
  } busy;
  file_ = file;
  phrase_ = Municipalities().GridSearchPhrase;
  // Thirty blank rows follow the list, leaving room to type new towns.
  StringGrid1->setRowCount(int(rows.size()) + 30);
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    SetTableCellText(*StringGrid1, r, 0, QString::number(r + 1));
    if (r < int(rows.size())) {
      const MunicipalityRow& m = rows[size_t(r)];
      SetTableCellText(*StringGrid1, r, kTown, m.town);
      SetTableCellText(*StringGrid1, r, kProvince, m.province);
      SetTableCellText(*StringGrid1, r, kCode, m.code);
      // The region is worked out from the province for display; GridRows does not hand it back.
      SetTableCellText(*StringGrid1, r, kRegion, storage::RegionFromProvince(m.province));
    }
    // Comes after the texts because paintRow reads the province cell and colours only the items
    // that exist.
    paintRow(r);
  }
  // The cursor on the town the search came nearest to, past its namesakes.
  int row = std::max(0, lastProbed);
  // A position past the end falls back to the last town: with 10 rows, 12 becomes 9. An empty list
  // gives 0, the first blank row.
  if (row >= int(rows.size())) row = std::max(0, int(rows.size()) - 1);
  while (row + 1 < int(rows.size()) && rows[size_t(row + 1)].town == rows[size_t(row)].town) ++row;
  startRow_ = row;
  StringGrid1->setCurrentCell(row, kTown);
}

void TFormAggCap::paintRow(int row) {
  const QColor base = row % 2 == 0 ? QColor(Qt::white) : core::ColourFromWindows(core::SystemData().SalesGridColor);
  const QChar digit = core::ComputeCodeCheckDigit(TableCellText(*StringGrid1, row, kProvince));
  // digitValue gives -1 for anything but a digit, so such a result, like a 9, falls outside the
  // nine colours and the text stays black.
  const int d = digit.digitValue();
  const QColor text = d >= 0 && d <= 8 ? kDigitColours[d] : QColor(Qt::black);
  for (int c = 0; c < StringGrid1->columnCount(); ++c) {
    QTableWidgetItem* item = StringGrid1->item(row, c);
    if (item == nullptr) continue;
    QColor back = base;
    // Province and region are shaded relative to the row's base colour, the province twice as
    // strongly (-12 against -6), so the stripes still show through.
    if (c == kProvince || c == kRegion)
      back = core::ColourFromWindows(
          int(core::AdjustColorBrightness(quint32(core::WindowsColourOf(base)), c == kProvince ? -12 : -6)));
    item->setBackground(back);
    item->setForeground(text);
    item->setTextAlignment(c == kTown || c == kRegion ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
  }
}

// Returns every grid row, blank ones included, so that an index here equals the grid row. Skipping
// blanks would make ChosenRow point at the wrong town.
std::vector<MunicipalityRow> TFormAggCap::GridRows() const {
  std::vector<MunicipalityRow> rows;
  rows.reserve(std::size_t(StringGrid1->rowCount()));
  for (int r = 0; r < StringGrid1->rowCount(); ++r)
    rows.push_back({TableCellText(*StringGrid1, r, kTown), TableCellText(*StringGrid1, r, kProvince),
                    TableCellText(*StringGrid1, r, kCode)});
  return rows;
}

int TFormAggCap::ChosenRow() const { return confirmed_ ? StringGrid1->currentRow() : -1; }

// Switches between choosing whole rows and editing single cells. The cancel button's new caption
// stays even if the box is cleared again.
void TFormAggCap::CheckBox1Click() {
  const bool editing = CheckBox1->isChecked();
  Button_CancRiga->setVisible(editing);
  Button_SavAll->setVisible(editing);
  if (editing) Button_Chiudi->setText(QStringLiteral("Chiudi"));
  StringGrid1->setSelectionBehavior(editing ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
  StringGrid1->setEditTriggers(editing ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

// Empties the row's fields but keeps the row and its number, so the rows below do not move. The
// file changes only with a save.
void TFormAggCap::Button_CancRigaClick() {
  const int row = StringGrid1->currentRow();
  if (!CheckBox1->isChecked() || row < 0) return;
  for (int c = kTown; c <= kRegion; ++c) SetTableCellText(*StringGrid1, row, c, QString());
}

void TFormAggCap::Button_SavAllClick() {
  if (!CheckBox1->isChecked()) return;
  core::ShowWaitMessage(QStringLiteral("Salvo Tabella"));
  SaveMunicipalityRows(file_, GridRows());
  core::HideWaitMessage();
}

// Looks for the phrase inside any cell, ignoring case, going right and then down from the given
// cell. The start column counts only for the first row. A hit becomes the current cell and turns
// green; there is no wrap to the top, and a blank phrase finds nothing.
bool TFormAggCap::findPhrase(int fromRow, int fromColumn) {
  const QString wanted = phrase_.trimmed().toUpper();
  if (wanted.isEmpty()) return false;
  for (int r = fromRow; r < StringGrid1->rowCount(); ++r)
    for (int c = r == fromRow ? fromColumn : 0; c < StringGrid1->columnCount(); ++c)
      if (TableCellText(*StringGrid1, r, c).toUpper().contains(wanted)) {
        StringGrid1->setCurrentCell(r, c);
        core::GridUtilities().ActiveGridRow = r + 1;
        core::GridUtilities().ActiveGridCol = c;
        return true;
      }
  return false;
}

void TFormAggCap::Button_trovClick() {
  bool ok = false;
  const QString phrase = QInputDialog::getText(this, QStringLiteral("Ricerca frase"),
                                               QStringLiteral("Frase da ricercare"), QLineEdit::Normal, phrase_, &ok);
  if (!ok) return;
  phrase_ = phrase;
  // A new search starts at the top, and the continue button is available only after a hit.
  Button_succ->setEnabled(findPhrase(0, 0));
}

void TFormAggCap::Button_succClick() {
  // Resumes one cell after the current one. From column 4 the start is 5, past the last column, so
  // the search goes straight to the next row. Moving the cursor also moves where it resumes.
  Button_succ->setEnabled(findPhrase(StringGrid1->currentRow(), StringGrid1->currentColumn() + 1));
}

void TFormAggCap::sizeColumns() {
  const int width = StringGrid1->viewport()->width();
  // Shares of the visible width; the 0 is the town's place, which gets what is left. At 600 pixels
  // the others take 48, 30, 48 and 144, leaving 330 if no title needs more.
  int widths[] = {width * 8 / 100, 0, width * 5 / 100, width * 8 / 100, width * 24 / 100};
  int rest = width;
  const QFontMetrics metrics = StringGrid1->horizontalHeader()->fontMetrics();
  for (int c : {0, 2, 3, 4}) {
    // Never narrower than its title.
    widths[c] = std::max(widths[c], metrics.horizontalAdvance(StringGrid1->horizontalHeaderItem(c)
                                                                  ? StringGrid1->horizontalHeaderItem(c)->text()
                                                                  : QString()) +
                                        16);
    StringGrid1->setColumnWidth(c, widths[c]);
    rest -= widths[c];
  }
  StringGrid1->setColumnWidth(kTown, rest);
}

void TFormAggCap::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A hit another window's search left would paint a row of this list green.
  core::ResetGridSearchPosition();
  sizeColumns();
  // Scrolling waits until here, after the columns are sized, so the chosen town can be centred in
  // the window as shown.
  StringGrid1->scrollToItem(StringGrid1->item(startRow_, kTown), QAbstractItemView::PositionAtCenter);
}

void TFormAggCap::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  sizeColumns();
}

bool TFormAggCap::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Outside editing, Enter confirms the current row just as OK does.
      if (!CheckBox1->isChecked()) {
        confirmed_ = true;
        accept();
        return true;
      }
      const int row = StringGrid1->currentRow();
      const int column = StringGrid1->currentColumn();
      // While editing, Enter moves right, and from the last column to the town of the next row,
      // skipping the number column. On the very last cell it stays put.
      if (column + 1 < StringGrid1->columnCount())
        StringGrid1->setCurrentCell(row, column + 1);
      else if (row + 1 < StringGrid1->rowCount())
        StringGrid1->setCurrentCell(row + 1, kTown);
      // The key counts as handled even when the cursor cannot move, so it does not go on to the
      // dialog and press a default button.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void InstallMunicipalitiesForm() {
  static MunicipalitiesFormDialog dialog;  // the window, installed once for the run
  InstallMunicipalityDialog(&dialog);
}

}  // namespace masters
