/*
 * Shows an OffLineWindowState in a dialog and writes the user's choices back into it. The
 * constructor builds the widgets once, then RefreshLists and RefreshOptions copy the state to
 * them, and TakeEdits copies the other way. Index 0 stands for the retail sales and 1 to 7 for the
 * document kinds, in the widget arrays and in the state's lists alike. A handler that calls
 * RefreshLists must call TakeEdits first, because the refresh overwrites the ticks. The result of
 * exec is dropped: importPressed in the state is what tells that "Importa" was pressed.
 */
#include "exchange/forms/offline_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/window_colours_form.h"
#include "core/translation.h"

namespace exchange {

TFormOffLine::TFormOffLine(OffLineWindowState& window, QWidget* parent) : QDialog(parent), window_(window) {
  setWindowTitle(core::TranslateText(QStringLiteral("Dati da importare creati con il funzionamento in off-line")));
  core::PaintBackground(*this, core::WindowColours().WindowColor);
  PageControl1 = new QTabWidget(this);

  auto* dataPage = new QWidget;
  GroupBox1 = new QGroupBox(
      QStringLiteral(" Dati da importare creati con il funzionamento in off-line del programma  "), dataPage);
  auto* checks = new QGridLayout(GroupBox1);
  for (int i = 0; i < 8; ++i) {
    CheckBoxes[size_t(i)] = new QCheckBox(GroupBox1);
    CheckBoxes[size_t(i)]->setObjectName(QStringLiteral("CheckBox%1").arg(i));
    // Box 0 takes the whole first row; the others go two to a row below it. So i = 2 lands at row
    // 1, column 1, and i = 7 at row 4, column 0.
    checks->addWidget(CheckBoxes[size_t(i)], i == 0 ? 0 : 1 + (i - 1) / 2, i == 0 ? 0 : (i - 1) % 2, 1, i == 0 ? 2 : 1);
  }
  GroupBox_VD = new QGroupBox(QStringLiteral(" Vendite al dettaglio create in off-line "), dataPage);
  ListBox_VD = new QListWidget(GroupBox_VD);
  (new QVBoxLayout(GroupBox_VD))->addWidget(ListBox_VD);
  GroupBox_Doc = new QGroupBox(QStringLiteral(" Documenti creati in off-line "), dataPage);
  PageControl_Doc = new QTabWidget(GroupBox_Doc);
  // Starts at 1, so slot 0 of TabSheets and ListBoxes stays null: the retail files have ListBox_VD
  // instead, and code that walks these arrays must treat index 0 apart.
  for (int k = 1; k <= 7; ++k) {
    // The window owns the pages: a kind with no tab keeps its page out of sight.
    TabSheets[size_t(k)] = new QWidget(this);
    TabSheets[size_t(k)]->hide();
    TabSheets[size_t(k)]->setObjectName(QStringLiteral("TabSheet%1").arg(k));
    ListBoxes[size_t(k)] = new QListWidget(TabSheets[size_t(k)]);
    ListBoxes[size_t(k)]->setObjectName(QStringLiteral("ListBox_Doc%1").arg(k));
    (new QVBoxLayout(TabSheets[size_t(k)]))->addWidget(ListBoxes[size_t(k)]);
  }
  (new QVBoxLayout(GroupBox_Doc))->addWidget(PageControl_Doc);
  auto* lists = new QHBoxLayout;
  lists->addWidget(GroupBox_VD, 1);
  lists->addWidget(GroupBox_Doc, 2);
  auto* dataLayout = new QVBoxLayout(dataPage);
  dataLayout->addWidget(GroupBox1);
  dataLayout->addLayout(lists, 1);
  PageControl1->addTab(dataPage, QStringLiteral("Dati"));

  auto* optionsPage = new QWidget;
  RadioGroup5 =
      core::NewRadioGroup(QStringLiteral(" Dopo l'importazione visualizza ... "),
                          {QStringLiteral("il documento"), QStringLiteral("un messaggio"), QStringLiteral("niente")},
                          ShowAfterButtons, optionsPage);
  CheckBox9 = new QCheckBox(QStringLiteral("Inserire i nuovi Clienti in modo automatico"), optionsPage);
  RadioGroup3 =
      core::NewRadioGroup(QStringLiteral(" Operazioni da fare sul file dopo l’importazione "),
                          {QStringLiteral("Default"), QStringLiteral("Cancellare il file "),
                           QStringLiteral("Chiedi prima conferma se cancellare"),
                           QStringLiteral("Spostarlo nella cartella ") + QStringLiteral("\"Archivio Storico\"")},
                          FileActionButtons, optionsPage);
  RadioGroup4 = core::NewRadioGroup(QStringLiteral(" Controlla i documenti duplicati ... "),
                                    {QStringLiteral("Si, con conferma"), QStringLiteral("No, importa sempre"),
                                     QStringLiteral("Si, escludendo i duplicati")},
                                    DuplicateButtons, optionsPage);
  auto* optionsLayout = new QGridLayout(optionsPage);
  optionsLayout->addWidget(RadioGroup5, 0, 0);
  optionsLayout->addWidget(RadioGroup4, 0, 1);
  optionsLayout->addWidget(RadioGroup3, 1, 0);
  optionsLayout->addWidget(CheckBox9, 1, 1, Qt::AlignTop);
  optionsLayout->setRowStretch(2, 1);
  PageControl1->addTab(optionsPage, QStringLiteral("Parametri"));

  BitBtn_Importa = new QPushButton(QStringLiteral("Importa"), this);
  BitBtn_Chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
  BitBtn_Apri = new QPushButton(QStringLiteral("Apri"), this);
  BitBtn_Ricarica = new QPushButton(QStringLiteral("Ricarica"), this);
  auto* buttons = core::NewButtonRow({BitBtn_Apri, BitBtn_Ricarica}, {BitBtn_Importa, BitBtn_Chiudi});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(buttons);
  resize(760, 420);

  connect(BitBtn_Importa, &QPushButton::clicked, this, [this] { BitBtn_ImportaClick(); });
  // The edits are taken on closing too, so the options and ticks are kept even when nothing is
  // imported.
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, [this] {
    TakeEdits();
    reject();
  });
  connect(BitBtn_Apri, &QPushButton::clicked, this, [this] { BitBtn_ApriClick(); });
  connect(BitBtn_Ricarica, &QPushButton::clicked, this, [this] { BitBtn_RicaricaClick(); });
  RefreshLists();
  RefreshOptions();
  PageControl1->setCurrentIndex(0);
  core::InvioPressesNothing(*this);
}

// Can run again at any time: it refills the lists and adds, drops or renames the document tabs to
// match the state. Ticks not yet taken with TakeEdits are lost here.
void TFormOffLine::RefreshLists() {
  BitBtn_Ricarica->setVisible(window_.reloadShown);
  for (int i = 0; i < 8; ++i) {
    const OffLineKindList& list = window_.lists[size_t(i)];
    CheckBoxes[size_t(i)]->setText(i == 0 ? RetailOffLineCaption() : list.caption);
    CheckBoxes[size_t(i)]->setVisible(list.shown);
    CheckBoxes[size_t(i)]->setChecked(list.checked);
    QListWidget* box = i == 0 ? ListBox_VD : ListBoxes[size_t(i)];
    box->clear();
    for (const QString& name : list.files) box->addItem(name.toUpper());
    if (i > 0) {
      const int at = PageControl_Doc->indexOf(TabSheets[size_t(i)]);
      if (list.shown && at < 0) {
        int position = 0;
        // Counts the lower kinds that have a tab now, which keeps the tabs in kind order. With
        // tabs for kinds 1 and 4, kind 3 gets position 1 and goes between them. The outer loop
        // runs upwards, so the lower kinds are already settled in this pass.
        for (int k = 1; k < i; ++k) position += PageControl_Doc->indexOf(TabSheets[size_t(k)]) >= 0 ? 1 : 0;
        PageControl_Doc->insertTab(position, TabSheets[size_t(i)], list.caption);
      } else if (!list.shown && at >= 0) {
        // removeTab does not delete the page, so the pointer in TabSheets stays valid and the same
        // page, with its list, can be inserted again later.
        PageControl_Doc->removeTab(at);
      } else if (at >= 0) {
        PageControl_Doc->setTabText(at, list.caption);
      }
    }
  }
}

void TFormOffLine::RefreshOptions() {
  const OffLineImportOptions& o = window_.options;
  // button() gives null for an id that has no button; such a stored value leaves the group's
  // choice as it was.
  if (auto* b = ShowAfterButtons->button(o.RadioGroup5)) b->setChecked(true);
  CheckBox9->setChecked(o.CheckBox9);
  if (auto* b = FileActionButtons->button(o.RadioGroup3)) b->setChecked(true);
  if (auto* b = DuplicateButtons->button(o.RadioGroup4)) b->setChecked(true);
}

void TFormOffLine::TakeEdits() {
  OffLineImportOptions& o = window_.options;
  // checkedId is -1 when no button is checked; qMax turns that into 0, so the state never receives
  // a negative choice.
  o.RadioGroup5 = qMax(0, ShowAfterButtons->checkedId());
  o.CheckBox9 = CheckBox9->isChecked();
  o.RadioGroup3 = qMax(0, FileActionButtons->checkedId());
  o.RadioGroup4 = qMax(0, DuplicateButtons->checkedId());
  for (size_t i = 0; i < CheckBoxes.size(); ++i) window_.lists[i].checked = CheckBoxes[i]->isChecked();
}

void TFormOffLine::BitBtn_ImportaClick() {
  TakeEdits();
  // Set before the window closes, since the code that opened it reads the state and not the
  // dialog's result.
  window_.importPressed = true;
  accept();
}

void TFormOffLine::BitBtn_ApriClick() {
  // Saves the ticks before the call, as the RefreshLists below sets each box from the state again.
  TakeEdits();
  OpenOffLineFolder(window_);
  RefreshLists();
}

void TFormOffLine::BitBtn_RicaricaClick() {
  // The scan works on the state, so the state must hold the current ticks and options before it
  // starts.
  TakeEdits();
  ScanOffLineFiles(window_);
  RefreshLists();
}

void InstallOffLineImportForm() {
  InstallOffLineImportWindow([](OffLineWindowState& window) {
    TFormOffLine form(window);
    form.exec();
    // Esc and the title bar's close button reject the dialog without any handler of this class, so
    // the edits are taken once more here, while the form still exists. After the buttons this only
    // repeats the same values.
    form.TakeEdits();
  });
}

}  // namespace exchange
