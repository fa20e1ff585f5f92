// The window of the archive integrity check.
#include "storage/forms/integrity_check_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/folder_checks.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"

namespace storage {

// Asks what an integrity check is to cover and hands the answers back in the structure that came
// in. The window works on its own copy of the choice: the controls are filled from it, the two
// tick boxes decide through showButtons what is visible, and choice() lays the current control
// values over the copy. The page control must exist before makeViewer hangs the second page on it,
// and showButtons can run only once the warning, the years and the buttons are built.
TFormCntArc::TFormCntArc(const IntegrityCheckChoice& choice, QWidget* parent) : QDialog(parent), choice_(choice) {
  setWindowTitle(QStringLiteral("Controllo integrità degli Archivi"));
  auto* outer = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  outer->addWidget(PageControl1, 1);
  TabSheet1 = new QWidget(PageControl1);
  PageControl1->addTab(TabSheet1, QStringLiteral("Controllo"));
  TabSheet2 = makeViewer();
  TabSheet2->hide();  // a page of its own only once the reserved double click asks for it
  PageControl1->setTabBarAutoHide(true);
  // With its bar hidden the page control would take Tab for the bar and keep it: Tab goes round
  // the controls instead, until the second page shows the bar.
  PageControl1->setFocusPolicy(Qt::NoFocus);
  auto* main = new QVBoxLayout(TabSheet1);
  Label3 = new QLabel(QStringLiteral("Controllo periodico integrità archivi"), this);
  QFont bold = Label3->font();
  bold.setBold(true);
  Label3->setFont(bold);
  Label3->setVisible(choice.periodic);
  main->addWidget(Label3);
  CheckBox_Ana = new QCheckBox(QStringLiteral("Controllare l’integrità degli archivi dell’anagrafica"), this);
  CheckBox_Ana->setChecked(choice.masters);
  main->addWidget(CheckBox_Ana);
  CheckBox_Doc = new QCheckBox(QStringLiteral("Controllare l’integrità degli archivi dei documenti"), this);
  CheckBox_Doc->setChecked(choice.documents);
  main->addWidget(CheckBox_Doc);
  years_ = new QWidget(this);
  auto* yearsRow = new QHBoxLayout(years_);
  yearsRow->setContentsMargins(24, 0, 0, 0);
  const auto yearBox = [this, yearsRow](const QString& caption, int year) {
    yearsRow->addWidget(new QLabel(caption, years_));
    auto* box = new QSpinBox(years_);
    // The range has to come first: a new QSpinBox ends at 99, so a year set before it would be cut
    // down to 99.
    box->setRange(1900, 2999);
    box->setValue(year);
    yearsRow->addWidget(box);
    return box;
  };
  SpinEdit_da = yearBox(QStringLiteral("dall'anno"), choice.fromYear);
  SpinEdit_a = yearBox(QStringLiteral("all'anno"), choice.toYear);
  yearsRow->addStretch();
  main->addWidget(years_);
  Label_att = new QLabel(choice.warning, this);
  Label_att->setStyleSheet(QStringLiteral("color: #b00000"));
  Label_att->setWordWrap(true);
  main->addWidget(Label_att);
  Label_att->installEventFilter(this);
  main->addStretch();
  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("Controlla"), this);
  BitBtn1->setToolTip(QStringLiteral("Effettua il controllo sull’integrità degli archivi"));
  BitBtn2 = new QPushButton(QStringLiteral("Chiudi"), this);
  buttons->addWidget(BitBtn1);
  buttons->addStretch();
  buttons->addWidget(BitBtn2);
  outer->addLayout(buttons);
  connect(CheckBox_Ana, &QCheckBox::toggled, this, [this] { showButtons(); });
  connect(CheckBox_Doc, &QCheckBox::toggled, this, [this] { showButtons(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    // Chiudi leaves confirmed as it came in, so a caller that passed false can tell the two
    // buttons apart.
    choice_.confirmed = true;
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  setMinimumWidth(440);
  showButtons();
  core::InvioPressesNothing(*this);
}

// Builds the viewer page without adding it as a tab. It reads choice_.toYear, so choice_ has to be
// set before the call.
QWidget* TFormCntArc::makeViewer() {
  auto* page = new QWidget(PageControl1);
  auto* layout = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  layout->addLayout(top);
  auto* year = new QVBoxLayout;
  year->addWidget(new QLabel(QStringLiteral("Anno"), page));
  SpinEdit1 = new QSpinBox(page);
  SpinEdit1->setRange(1900, 2999);
  SpinEdit1->setValue(choice_.toYear);
  year->addWidget(SpinEdit1);
  year->addStretch();
  top->addLayout(year);
  RadioGroup1 =
      core::NewRadioGroup(QStringLiteral(" Bollettario "), {"A", "B", "C", "D", "E", "F"}, seriesGroup_, page);
  RadioGroup2 = core::NewRadioGroup(
      QStringLiteral(" Docmento "),
      {" Fat-Clienti", " Ddt-Clienti", " Ord-Clienti", " Preventivi", " Fat-Fonit.", " Ddt-Fonit.", " Ord-Fonit."},
      kindGroup_, page);
  // One button of each group starts checked, since checkedId gives -1 for a group without a choice
  // and Button1Click builds its request from these ids.
  seriesGroup_->button(0)->setChecked(true);
  kindGroup_->button(0)->setChecked(true);
  top->addWidget(RadioGroup1);
  top->addWidget(RadioGroup2);
  auto* actions = new QVBoxLayout;
  Button1 = new QPushButton(QStringLiteral("Leggi"), page);
  actions->addWidget(Button1);
  StringGrid1 = core::NewGrid({.styled = true}, page);
  const core::GridFindButtons find = core::MakeGridFindButtons(*StringGrid1, 0, page);
  Button_trov = find.find;
  Button_succ = find.next;
  actions->addWidget(Button_trov);
  actions->addWidget(Button_succ);
  actions->addStretch();
  top->addLayout(actions);
  top->addStretch();
  layout->addWidget(StringGrid1, 1);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  return page;
}

// Empties the grid first, so a failed read or a choice without a reader leaves no rows of an
// earlier file. The kind goes out as the button's id plus one, the series as the id itself:
// Ddt-Clienti of series C asks for kind 2 and series 2.
void TFormCntArc::Button1Click() {
  StringGrid1->clear();
  StringGrid1->setRowCount(0);
  std::vector<QStringList> rows;
  if (!choice_.readDocumentRows ||
      !choice_.readDocumentRows(kindGroup_->checkedId() + 1, SpinEdit1->value(), seriesGroup_->checkedId(), rows))
    return;
  const QStringList titles{"N.Rec", "N.Doc", "N.Succ", "Stato", "CodArt", "Descrizione", "Quantità", "Prezzo", "Costo"};
  StringGrid1->setColumnCount(int(titles.size()));
  StringGrid1->setHorizontalHeaderLabels(titles);
  StringGrid1->setRowCount(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < int(titles.size()); ++c) {
      // value(c) gives an empty text when a row has fewer than nine entries, so a short row leaves
      // blank cells.
      auto* item = new QTableWidgetItem(rows[std::size_t(r)].value(c));
      if (c == 1 || c == 2 || c >= 6) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      StringGrid1->setItem(r, c, item);
    }
  // The code twice and the description four times as wide as the first column.
  StringGrid1->resizeColumnsToContents();
  // These widths are minimums: with a first column of 60 pixels the code gets at least 120 and the
  // description at least 240, and wider contents keep their width.
  const int first = StringGrid1->columnWidth(0);
  StringGrid1->setColumnWidth(4, std::max(StringGrid1->columnWidth(4), 2 * first));
  StringGrid1->setColumnWidth(5, std::max(StringGrid1->columnWidth(5), 4 * first));
}

bool TFormCntArc::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label_att && event->type() == QEvent::MouseButtonDblClick &&
      core::CompanyNaming().ReservedCommandsEnabled) {
    // The page is added once; later double clicks find two tabs and only set the window's size and
    // place again.
    if (PageControl1->count() == 1) {
      PageControl1->addTab(TabSheet2, QStringLiteral("Dettaglio documenti"));
      PageControl1->setFocusPolicy(Qt::TabFocus);
    }
    // A free area of 1920 by 1040 gives a window of 1440 by 832 in its top left corner.
    // primaryScreen can be null, and then the size stays.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      setGeometry(area.left(), area.top(), area.width() * 3 / 4, area.height() * 4 / 5);
    }
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// With neither box ticked there is nothing to check, so the confirm button and the warning
// disappear, and with the warning the way to the viewer page.
void TFormCntArc::showButtons() {
  const bool any = CheckBox_Ana->isChecked() || CheckBox_Doc->isChecked();
  BitBtn1->setVisible(any);
  Label_att->setVisible(any);
  years_->setVisible(CheckBox_Doc->isChecked());
}

// Starts from the stored copy so that confirmed, the warning and the reader function survive, then
// replaces the four values the user can edit.
IntegrityCheckChoice TFormCntArc::choice() const {
  IntegrityCheckChoice c = choice_;
  c.masters = CheckBox_Ana->isChecked();
  c.documents = CheckBox_Doc->isChecked();
  c.fromYear = SpinEdit_da->value();
  c.toYear = SpinEdit_a->value();
  return c;
}

// The choice is written back after Chiudi too, so edited ticks and years reach the caller either
// way; confirmed has to be looked at before a check starts.
void ShowIntegrityCheckForm(IntegrityCheckChoice& choice) {
  TFormCntArc form(choice);
  form.exec();
  choice = form.choice();
}

}  // namespace storage
