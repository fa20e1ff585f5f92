// TFormScNfil: the named configurations' window.
#include "core/forms/named_file_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/file_dialogs.h"
#include "core/forms/invio_button.h"
#include "core/forms/search_box.h"
#include "core/forms/window_colours_form.h"
#include "core/question_box.h"
#include "core/system_data_state.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "core/window_positions.h"

namespace core {

// Builds the pages and wires them up, but shows no entries: request_ is still empty here, so
// Prepare must run before the dialog is opened. The signals are connected after the widgets have
// their starting values, so setting those values runs none of the handlers.
TFormScNfil::TFormScNfil(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormScNfil"));
  setWindowTitle(QStringLiteral("Gestione configurazioni"));
  auto* main = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  main->addWidget(PageControl1);
  auto* list = new QWidget;
  auto* listLayout = new QVBoxLayout(list);
  GroupBox2 = new QGroupBox(list);
  auto* g2 = new QVBoxLayout(GroupBox2);
  ListBox1 = new QListWidget(GroupBox2);
  // Row numbers follow this sorted order, not the order in which ListNamedFiles returns the names.
  // Deleting "all the preceding rows" relies on it.
  ListBox1->setSortingEnabled(true);
  g2->addWidget(ListBox1);
  listLayout->addWidget(GroupBox2, 1);
  GroupBox1 = new QGroupBox(QStringLiteral(" Nome "), list);
  auto* g1 = new QHBoxLayout(GroupBox1);
  Edit1 = new QLineEdit(GroupBox1);
  Button_Ultm = new QToolButton(GroupBox1);
  Button_Ultm->setText(QStringLiteral("..."));
  Button_Ultm->setToolTip(QStringLiteral("Consente di incollare l'ultimo nome selezionato"));
  g1->addWidget(Edit1);
  g1->addWidget(Button_Ultm);
  listLayout->addWidget(GroupBox1);
  PageControl1->addTab(list, QStringLiteral(" Elenco "));
  auto* parameters = new QWidget;
  auto* p = new QVBoxLayout(parameters);
  CheckBox1 = new QCheckBox(QStringLiteral("chiedere conferma ad ogni cancellazione"), parameters);
  CheckBox1->setChecked(true);
  CheckBox2 = new QCheckBox(QStringLiteral("Cancellare la riga evidenziata e tutte le righe precedenti"), parameters);
  CheckBox3 = new QCheckBox(QStringLiteral("Trasformare i nomi in minuscolo tranne le iniziali"), parameters);
  p->addWidget(CheckBox1);
  p->addWidget(CheckBox2);
  p->addWidget(CheckBox3);
  p->addStretch();
  PageControl1->addTab(parameters, QStringLiteral("Parametri"));

  auto* search = new QHBoxLayout;
  Label1 = new QLabel(this);
  Edit2 = new QLineEdit(this);
  Edit2->setPlaceholderText(QStringLiteral("Cerca ..."));
  Edit2->setToolTip(QStringLiteral("Consente di ricercare un testo all'interno dell'elenco"));
  search->addWidget(Label1, 1);
  search->addWidget(Edit2, 1);
  main->addLayout(search);
  auto* bottom = new QHBoxLayout;
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setText(QStringLiteral("+"));
  SpeedButton1->setToolTip(QStringLiteral("Ingrandisce le scritte"));
  SpeedButton2 = new QToolButton(this);
  SpeedButton2->setText(QStringLiteral("-"));
  SpeedButton2->setToolTip(QStringLiteral("Riduce le scritte"));
  Button_Load = new QPushButton(QStringLiteral("Esplora"), this);
  Button_Load->setToolTip(QStringLiteral("Passa a \"Esplora Risorse\" di Windows"));
  Button_canc = new QPushButton(QStringLiteral("Cancella"), this);
  BitBtn1 = new QPushButton(QStringLiteral("Memorizza"), this);
  BitBtn3 = new QPushButton(QStringLiteral("Annulla"), this);
  bottom->addWidget(SpeedButton1);
  bottom->addWidget(SpeedButton2);
  bottom->addWidget(Button_Load);
  bottom->addStretch();
  bottom->addWidget(Button_canc);
  bottom->addWidget(BitBtn1);
  bottom->addWidget(BitBtn3);
  main->addLayout(bottom);

  // Copies the current entry into the name field and the label. The text is empty when no row is
  // current; the name already there then stays, and only the buttons are worked out again.
  const auto showListed = [this](const QString& text) {
    if (!text.isEmpty()) {
      Edit1->setText(text);
      Label1->setText(text);
    }
    ApplyButtonRules();
  };
  connect(ListBox1, &QListWidget::currentTextChanged, this, showListed);
  // A mouse click makes the entry current before it selects it: the buttons follow the selection.
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { ApplyButtonRules(); });
  // A double click stands for the main button, so it does nothing while ApplyButtonRules keeps
  // that button hidden.
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
    if (!BitBtn1->isHidden()) BitBtn1Click();
  });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { ApplyButtonRules(); });
  connect(Edit2, &QLineEdit::textChanged, this, [this] { FillList(); });
  // The list is refilled before the match is sought, so the row handed back indexes the entries of
  // the present search text.
  MakeSearchBox(*Edit2, [this, showListed] {
    FillList();
    OpenFirstMatch(*ListBox1, [this, showListed](int row) { showListed(ListBox1->item(row)->text()); });
  });
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { ApplyButtonRules(); });
  connect(CheckBox2, &QCheckBox::toggled, this, [this] { ApplyButtonRules(); });
  connect(CheckBox3, &QCheckBox::toggled, this, [this] { FillList(); });
  // Back on the list, it shows the folder as it is now (a file may have come or gone meanwhile).
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == 0) FillList();
  });
  // Setting the text fires textChanged, which brings the store button up to date.
  connect(Button_Ultm, &QToolButton::clicked, this, [this] { Edit1->setText(NamedConfigurations().LastName); });
  connect(Button_canc, &QPushButton::clicked, this, [this] { Button_cancClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
  connect(SpeedButton1, &QToolButton::clicked, this,
          [this] { setFontSize(NamedFileFontSizeStepped(NamedFileFontSize(), 1)); });
  connect(SpeedButton2, &QToolButton::clicked, this,
          [this] { setFontSize(NamedFileFontSizeStepped(NamedFileFontSize(), -1)); });
  // The file picked here becomes the result as it is, without passing through NamedFileForName. An
  // empty answer leaves this window open with its state unchanged.
  connect(Button_Load, &QPushButton::clicked, this, [this] {
    const QString file = Ui().chooseOpenFile(
        {request_.title, NamedFileFolder(request_.folder), request_.proposedName,
         DialogFilterOf(IsBlank(request_.filter) ? DefaultFileFilter(request_.extension) : request_.filter)});
    if (file.isEmpty()) return;
    chosen_ = file;
    accept();
  });
  core::InvioPresses(*this, *BitBtn1);
}

// The size is kept outside the form, so a form made later can start from it in Prepare. Edit1
// takes a copy of the list's font and therefore its family too.
void TFormScNfil::setFontSize(int size) {
  SetNamedFileFontSize(size);
  QFont f = ListBox1->font();
  f.setPointSize(size);
  ListBox1->setFont(f);
  Edit1->setFont(f);
}

// Rebuilds the list from request_, the search and the capitals option. Clearing drops the current
// row and the selection, so a caller that needs a row must set it again afterwards.
void TFormScNfil::FillList() {
  // Text left in a hidden search box must not filter the list, as the user could not see why
  // entries are absent.
  const QString search = Edit2->isHidden() ? QString() : Edit2->text();
  // With the signals blocked, the handlers do not run on a half-filled list; ApplyButtonRules is
  // called once at the end instead.
  ListBox1->blockSignals(true);
  ListBox1->clear();
  ListBox1->addItems(ListNamedFiles(request_, search, CheckBox3->isChecked()));
  ListBox1->blockSignals(false);
  // Decided after the filling because it depends on the new number of entries.
  Edit2->setHidden(!IsSearchVisible(search, ListBox1->count()));
  ApplyButtonRules();
}

// Sets which buttons and options show, from request_, the selection and the name typed. It reads
// isHidden, not isVisible: Prepare calls it before the window opens, when isVisible is false for
// every child.
void TFormScNfil::ApplyButtonRules() {
  const bool store = request_.choice.storeMode;
  // A current row is not enough: Qt can make a row current without selecting it, for instance when
  // the list takes the focus.
  const bool selected = ListBox1->currentRow() >= 0 && ListBox1->currentItem() && ListBox1->currentItem()->isSelected();
  // Storing needs a name that is not blank, even with no row selected; choosing needs a selected
  // row.
  BitBtn1->setHidden(store ? IsBlank(Edit1->text()) : !selected);
  Button_canc->setHidden(!(request_.choice.deleteAllowed && selected));
  CheckBox1->setHidden(Button_canc->isHidden());
  // Offered only when single confirmations are off and some row precedes the current one: with row
  // 3 it can show, with row 0 it cannot. Hiding it does not untick it, so its readers test both
  // states. Button_canc must be set first, since its hidden state is read here.
  CheckBox2->setHidden(Button_canc->isHidden() || CheckBox1->isChecked() || ListBox1->currentRow() == 0);
  Button_canc->setToolTip(
      !CheckBox2->isHidden() && CheckBox2->isChecked()
          ? QStringLiteral("Cancella la riga evidenziata e tutte le righe che la precedono nella lista")
          : QStringLiteral("Cancella la riga evidenziata"));
}

// Loads one request into the form; call it before exec. It fills the list, sets the texts for
// storing or choosing, places the focus and sizes the window.
void TFormScNfil::Prepare(const NamedFileRequest& request) {
  PaintBackground(*this, CurrentWindowColours().window);
  // Stored before CheckBox3 is set: if that changes the tick, its toggled handler runs FillList at
  // once, which reads request_.
  request_ = request;
  chosen_.clear();
  NamedConfigurationsState& s = NamedConfigurations();
  CheckBox3->setChecked(NamedFileCapitalise());
  FillList();
  setWindowTitle(request.title.isEmpty() ? QStringLiteral("Gestione configurazioni") : request.title);
  Button_Ultm->setHidden(s.LastName.isEmpty());
  const bool store = request.choice.storeMode;
  GroupBox1->setHidden(!store);
  Label1->setHidden(store);
  BitBtn1->setText(!request.buttonCaption.isEmpty() ? request.buttonCaption
                   : store                          ? QStringLiteral("Memorizza")
                                                    : QStringLiteral("Seleziona"));
  // The proposed name is shown in the same form as the entries, following the capitals option.
  const QString proposed = DisplayNameOf(request.proposedName, CheckBox3->isChecked());
  Edit1->setText(proposed);
  Label1->setText(proposed);
  Button_Load->setHidden(!(request.choice.windowsDialogAllowed && !store));
  // The list, the name and the search in the info colour when storing, the window's otherwise.
  for (QWidget* w : {static_cast<QWidget*>(ListBox1), static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2)}) {
    QPalette colours = w->palette();
    colours.setColor(QPalette::Base, store ? QColor(0xFF, 0xFF, 0xE1) : QApplication::palette(w).color(QPalette::Base));
    w->setPalette(colours);
  }
  // The keys go where the user types first: the name to store; the only entry's button; the search.
  if (store) {
    Edit1->setFocus();
  } else if (ListBox1->count() == 1) {
    // Making the row current runs showListed, so the entry's name replaces the proposed one. The
    // selection then brings up BitBtn1, which is why its state is tested only afterwards.
    ListBox1->setCurrentRow(0);
    ListBox1->item(0)->setSelected(true);
    if (!BitBtn1->isHidden()) BitBtn1->setFocus();
  } else if (!Edit2->isHidden()) {
    Edit2->setFocus();
  }
  setFontSize(NamedFileFontSize());
  ApplyButtonRules();
  // As high as the list needs, within the main window when windows open inside it.
  const QRect screen =
      QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1024, 768);
  const int mainHeight =
      WindowOpeningModeFromNumber(SystemData().WindowOpeningMode) == WindowOpeningMode::InsideMainWindow
          ? WindowPositions().MainWindowBounds.height()
          : 0;
  // The room taken by what surrounds the list. The name box is counted even when it is hidden.
  const int fixedParts =
      GroupBox1->sizeHint().height() + 2 * BitBtn1->sizeHint().height() + PageControl1->tabBar()->sizeHint().height();
  // A window already wider than 480 keeps its width, and a top edge above the screen counts as 0:
  // y = -20 is passed as 0.
  resize(std::max(width(), 480),
         NamedFileFormHeight(ListBox1->count(), fixedParts, screen.height(), mainHeight, std::max(y(), 0)));
}

// Deletes the current entry, or it and all those before it, then refills the list. The two
// questions exclude each other, because CheckBox2 is hidden while CheckBox1 is ticked.
void TFormScNfil::Button_cancClick() {
  const int index = ListBox1->currentRow();
  if (index < 0) return;
  const QString entry = ListBox1->item(index)->text();
  if (CheckBox1->isChecked() &&
      AskQuestion(QString(), QStringLiteral("Confermi cancellazione \"") + entry + QLatin1Char('"'), false, false,
                  DefaultButton::No) != 1)
    return;
  // The row to make current afterwards: the same number, so the entry that followed the deleted
  // one takes its place.
  int keep = index;
  if (!CheckBox2->isHidden() && CheckBox2->isChecked()) {
    // Rows count from 0, so row 2 asks about 3 entries.
    if (AskQuestion(QString(),
                    QStringLiteral("Confermi la cancellazione dei primi ") + QString::number(index + 1) +
                        QStringLiteral(" elementi"),
                    false, false, DefaultButton::No) != 1)
      return;
    // The rows stay valid during the loop, since the list itself changes only in FillList. Under a
    // search, only the entries shown are deleted, not the filtered ones between them.
    for (int i = index; i >= 0; --i) DeleteNamedFile(request_, ListBox1->item(i)->text());
    keep = 0;
  } else {
    DeleteNamedFile(request_, entry);
  }
  FillList();
  if (ListBox1->count() > 0) {
    // Held to the last row: deleting row 4 of 5 entries leaves 4, and min(4, 3) selects row 3.
    ListBox1->setCurrentRow(std::min(keep, ListBox1->count() - 1));
    ListBox1->setFocus();
  }
}

// Both modes read Edit1: when choosing, its box is hidden, but showListed still fills it from the
// list. If no file comes of the name, the window stays open.
void TFormScNfil::BitBtn1Click() {
  QStringList entries;
  for (int i = 0; i < ListBox1->count(); ++i) entries.append(ListBox1->item(i)->text());
  chosen_ = NamedFileForName(request_, entries, Edit1->text(), CheckBox3->isChecked());
  SetNamedFileCapitalise(CheckBox3->isChecked());
  if (!chosen_.isEmpty()) accept();
}

namespace {

// Makes a new form for each request, so no search or selection carries over from the previous one.
class NamedFileFormDialog : public NamedFileDialog {
 public:
  QString run(const NamedFileRequest& request) override {
    TFormScNfil form;
    form.Prepare(request);
    const bool ok = form.exec() == QDialog::Accepted;
    // The capitals option is kept even when the user cancels.
    SetNamedFileCapitalise(form.CheckBox3->isChecked());
    return ok ? form.Chosen() : QString();
  }
};

}  // namespace

// The dialog is static because its address is handed over and must stay valid after this function
// returns.
void InstallNamedFileForm() {
  static NamedFileFormDialog dialog;  // the window, installed once for the run
  InstallNamedFileDialog(&dialog);
}

}  // namespace core
