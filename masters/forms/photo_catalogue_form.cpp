/*
 * Shows an archive's chosen elements as pages of photo cells, lets the user pick one by clicking
 * its picture, and prints the same elements. A run goes through prepare(), which loads elements
 * and settings, then exec(), then finish(), which writes the settings back. In between, the
 * controls of the second tab hold the settings, and both the drawing and the print read them
 * afresh through settingsFromControls(). page_ keeps the last drawing; the paging buttons and the
 * lookup of a clicked element work from it, so it has to match what Image1 shows.
 */
#include "masters/forms/photo_catalogue_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dialog_services.h"
#include "core/forms/form_on_first_use.h"
#include "core/forms/invio_button.h"
#include "core/forms/printer_queue.h"
#include "core/forms/window_position_keeper.h"
#include "core/messages.h"
#include "core/working_folders.h"
#include "masters/forms/print_dialog.h"
#include "masters/forms/table_form_widgets.h"

namespace masters {

namespace photo_catalogue_form_detail {

// One name serves as object name and as the key of the window position, so restoring and keeping
// in run() refer to the same entry.
const QString kCatalogueFormName = QStringLiteral("FormCatMulti");

QSpinBox* Spin(QWidget* parent, const char* name, int value) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(QString::fromLatin1(name));
  s->setRange(-999, 9999);  // no limits of their own: the drawing keeps the values in range
  // Set after the range: a QSpinBox starts with 0 to 99 and would clamp a larger value.
  s->setValue(value);
  s->setFixedWidth(s->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 40);
  return s;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

// One group of settings: columns, (rows), font size and the eight boxes.
QGroupBox* SettingsGroup(QWidget* parent, const QString& title, const QString& intro,
                         const std::vector<std::pair<QString, QSpinBox*>>& spins,
                         std::array<QCheckBox*, kCatalogueBoxes>& boxes, const char* suffix) {
  // The boxes are created here and stored through the reference into the window's member array, so
  // nothing may read that array before this has run for both groups.
  auto* group = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(group);
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  for (const auto& [caption, spin] : spins) {
    spin->setParent(group);
    form->addRow(caption, spin);
  }
  layout->addLayout(form);
  layout->addWidget(new QLabel(intro, group));
  // The index is the same one used for the box arrays of CatalogueSettings and for the captions,
  // so the order must not change. There are eight names, hence kCatalogueBoxes may not exceed
  // eight. The suffix keeps the two groups apart: index 0 becomes CheckBox_CodArtV on screen and
  // CheckBox_CodArtS for the print.
  static const char* const kNames[] = {"CheckBox_CodArt",  "CheckBox_CodBar",  "CheckBox_Descr",   "CheckBox_Prezzo1",
                                       "CheckBox_Prezzo2", "CheckBox_Prezzo3", "CheckBox_Prezzo4", "CheckBox_Prezzo5"};
  for (int i = 0; i < kCatalogueBoxes; ++i) {
    // No caption yet: prepare() sets it, since the captions depend on the archive.
    boxes[size_t(i)] = new QCheckBox(group);
    boxes[size_t(i)]->setObjectName(QString::fromLatin1(kNames[i]) + QLatin1String(suffix));
    layout->addWidget(boxes[size_t(i)]);
  }
  layout->addStretch();  // the shorter group keeps its lines at the top
  return group;
}

}  // namespace photo_catalogue_form_detail

using namespace photo_catalogue_form_detail;

// Builds both pages and connects them, but loads nothing: archive_ stays null until prepare(), and
// the handlers that can run earlier test for that.
TFormCatMulti::TFormCatMulti(QWidget* parent) : QDialog(parent) {
  setObjectName(kCatalogueFormName);
  setWindowTitle(QStringLiteral("Elenco ricercato"));
  resize(900, 640);
  auto* outer = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  outer->addWidget(PageControl1);

  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("TabSheet1"));
  auto* viewLayout = new QVBoxLayout(view);
  ScrollBox1 = new QScrollArea(view);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  QPalette cream = ScrollBox1->palette();
  cream.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xF0));
  ScrollBox1->setPalette(cream);
  ScrollBox1->setBackgroundRole(QPalette::Window);
  // Created without a parent because setWidget() below hands it to the scroll area, which then
  // owns it. The scroll area is not told to resize its widget, so the label keeps the size
  // DrawPage() gives it and the bars appear when the page is larger than the view.
  Image1 = new QLabel;
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setCursor(Qt::PointingHandCursor);
  Image1->setToolTip(QStringLiteral("Clic per selezionare l’oggetto"));
  // A QLabel has no clicked signal, so presses on the picture are caught in eventFilter().
  Image1->installEventFilter(this);
  ScrollBox1->setWidget(Image1);
  ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  viewLayout->addWidget(ScrollBox1, 1);
  Panel1 = new QFrame(view);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* panel = new QHBoxLayout(Panel1);
  JvXPButton1 = Button(view, "JvXPButton1", QStringLiteral("Personalizza"));
  JvXPButton1->setToolTip(QStringLiteral("Visualizza i parametri relativi alla ricerca rapida"));
  SpeedButton1 = new QToolButton(view);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("<"));
  SpeedButton1->setToolTip(QStringLiteral("Pagina precedente"));
  SpeedButton2 = new QToolButton(view);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  SpeedButton2->setText(QStringLiteral(">"));
  SpeedButton2->setToolTip(QStringLiteral("Pagina successiva"));
  Label4 = new QLabel(view);
  Label4->setObjectName(QStringLiteral("Label4"));
  // Room is reserved for the message BitBtn2Click() puts here, so that the paging buttons need not
  // shift when it replaces a short counter such as "12/40".
  Label4->setMinimumWidth(Label4->fontMetrics().horizontalAdvance(QStringLiteral("Stampa effettuata")) + 8);
  BitBtn2 = Button(view, "BitBtn2", QStringLiteral("Stampa"));
  BitBtn1 = Button(view, "BitBtn1", QStringLiteral("Chiudi"));
  panel->addWidget(JvXPButton1);
  panel->addStretch();
  panel->addWidget(SpeedButton1);
  panel->addWidget(SpeedButton2);
  panel->addWidget(Label4);
  panel->addStretch();
  panel->addWidget(BitBtn2);
  panel->addWidget(BitBtn1);
  viewLayout->addWidget(Panel1);
  PageControl1->addTab(view, QStringLiteral("Visualizza"));

  // The settings are few: they sit as one block in the middle of the page, the two groups side
  // by side at their own height with the buttons right under them, whatever the window's size.
  auto* params = new QWidget;
  params->setObjectName(QStringLiteral("TabSheet2"));
  auto* paramsLayout = new QVBoxLayout(params);
  auto* block = new QWidget(params);
  auto* blockLayout = new QVBoxLayout(block);
  blockLayout->setContentsMargins(0, 0, 0, 0);
  auto* title = new QLabel(QStringLiteral("P a r a m e t r i    R i c e r c a    R a p i d a"), block);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  blockLayout->addWidget(title, 0, Qt::AlignHCenter);
  // These members have to be assigned before the SettingsGroup() calls, which receive copies of
  // the pointers and move the spin boxes into their group.
  SpinEdit1 = Spin(block, "SpinEdit1", 4);
  SpinEdit3 = Spin(block, "SpinEdit3", 3);
  SpinEdit2 = Spin(block, "SpinEdit2", 8);
  SpinEdit1_St = Spin(block, "SpinEdit1_St", 5);
  SpinEdit2_St = Spin(block, "SpinEdit2_St", 8);
  auto* groups = new QHBoxLayout;
  groups->addWidget(SettingsGroup(block, QStringLiteral(" Nella Visualizzazione "), QStringLiteral("Visualizzare:"),
                                  {{QStringLiteral("Colonne"), SpinEdit1},
                                   {QStringLiteral("Righe"), SpinEdit3},
                                   {QStringLiteral("Dim. Carattere"), SpinEdit2}},
                                  screenBoxes, "V"));
  groups->addWidget(SettingsGroup(
      block, QStringLiteral(" Nella Stampa "), QStringLiteral("Stampare:"),
      {{QStringLiteral("Colonne"), SpinEdit1_St}, {QStringLiteral("Dim. Carattere"), SpinEdit2_St}}, printBoxes, "S"));
  blockLayout->addLayout(groups);
  auto* buttons = new QHBoxLayout;
  Button_Salva = Button(block, "Button_Salva", QStringLiteral("Salva Configurazione"));
  Button_Salva->setToolTip(QStringLiteral("Salva su disco l’attuale configurazione dei parametri"));
  JvXPButton3 = Button(block, "JvXPButton3", QStringLiteral("OK"));
  Button_Carica = Button(block, "Button_Carica", QStringLiteral("Leggi Configurazione"));
  buttons->addWidget(Button_Salva);
  buttons->addStretch();
  buttons->addWidget(JvXPButton3);
  buttons->addStretch();
  buttons->addWidget(Button_Carica);
  blockLayout->addSpacing(8);
  blockLayout->addLayout(buttons);
  block->setMinimumWidth(560);
  block->setMaximumWidth(680);
  // The spare height is shared 1 to 2 between the space above and below the block: with 300 pixels
  // left over, 100 go above it and 200 below.
  paramsLayout->addStretch(1);
  paramsLayout->addWidget(block, 0, Qt::AlignHCenter);
  paramsLayout->addStretch(2);
  PageControl1->addTab(params, QStringLiteral("Parametri"));

  // The default settings replace the starting values given to the spin boxes. This can only come
  // after both groups are built, as setControls() dereferences every box.
  setControls(CatalogueSettings{});
  connect(SpeedButton1, &QToolButton::clicked, this, &TFormCatMulti::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TFormCatMulti::SpeedButton2Click);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormCatMulti::BitBtn2Click);
  connect(JvXPButton1, &QPushButton::clicked, this, [this] { PageControl1->setCurrentIndex(1); });
  // OK only turns back to the first page; the currentChanged handler below then redraws it with
  // the edited settings.
  connect(JvXPButton3, &QPushButton::clicked, this, [this] { PageControl1->setCurrentIndex(0); });
  // The settings are written whenever the catalogue closes; "Salva" writes them at once too.
  connect(Button_Salva, &QPushButton::clicked, this, [this] {
    if (archive_) WriteCatalogueSettings(CatalogueSettingsPath(archive_), settingsFromControls());
  });
  connect(Button_Carica, &QPushButton::clicked, this, &TFormCatMulti::Button_CaricaClick);
  // Covers each way of returning to the first page, by the tab itself or from code. The signal
  // comes only when the index really changes, so code that may already be on page 0 has to call
  // DrawPage() itself.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == 0) DrawPage();
  });
  core::InvioPressesNothing(*this);
}

// The widgets go with their Qt parents. archive_ and the pointers in elements_ are not deleted
// here.
TFormCatMulti::~TFormCatMulti() = default;

// Reads every box, hidden ones included, so the setting of a box without a caption is carried
// through a load and save unchanged. It must stay the mirror of setControls(): a field handled in
// only one of them would be lost on the way.
CatalogueSettings TFormCatMulti::settingsFromControls() const {
  CatalogueSettings s;
  s.screenColumns = SpinEdit1->value();
  s.screenFontSize = SpinEdit2->value();
  s.screenRows = SpinEdit3->value();
  s.printColumns = SpinEdit1_St->value();
  s.printFontSize = SpinEdit2_St->value();
  for (int i = 0; i < kCatalogueBoxes; ++i) {
    s.screenBoxes[size_t(i)] = screenBoxes[size_t(i)]->isChecked();
    s.printBoxes[size_t(i)] = printBoxes[size_t(i)]->isChecked();
  }
  return s;
}

// Changes the controls only. No redraw follows from here; the new values show at the next
// DrawPage().
void TFormCatMulti::setControls(const CatalogueSettings& s) {
  SpinEdit1->setValue(s.screenColumns);
  SpinEdit2->setValue(s.screenFontSize);
  SpinEdit3->setValue(s.screenRows);
  SpinEdit1_St->setValue(s.printColumns);
  SpinEdit2_St->setValue(s.printFontSize);
  for (int i = 0; i < kCatalogueBoxes; ++i) {
    screenBoxes[size_t(i)]->setChecked(s.screenBoxes[size_t(i)]);
    printBoxes[size_t(i)]->setChecked(s.printBoxes[size_t(i)]);
  }
}

// Clears what an earlier run may have left, since page_ and elements_ refer to elements of the
// archive they were made from. Elements and settings are loaded before the tab is switched,
// because switching from the second page to the first already triggers a drawing.
void TFormCatMulti::prepare(storage::PArchivio archive, bool printAllowed) {
  archive_ = archive;
  chosen_ = false;
  pageOffset_ = 0;
  page_ = CataloguePage{};
  elements_ = CatalogueElements(archive);
  setControls(ReadCatalogueSettings(CatalogueSettingsPath(archive)));
  const auto captions = CatalogueBoxCaptions(archive);
  for (int i = 0; i < kCatalogueBoxes; ++i) {
    for (QCheckBox* box : {screenBoxes[size_t(i)], printBoxes[size_t(i)]}) {
      box->setText(captions[size_t(i)]);
      // An empty caption means the archive has no use for this box, so it is hidden in both
      // groups.
      box->setHidden(captions[size_t(i)].isEmpty());
    }
  }
  BitBtn2->setHidden(!printAllowed);
  PageControl1->setCurrentIndex(0);
  ApplyShownWindowColours(*this, {Panel1});
}

// Without an archive there is no path to write to, so nothing is saved.
void TFormCatMulti::finish() {
  if (archive_) WriteCatalogueSettings(CatalogueSettingsPath(archive_), settingsFromControls());
}

// The answer is chosen_, not the result of exec(), so it is true only after a click on an element.
// The settings are saved however the window was closed, and the place returned by the restore is
// handed back when the position is kept.
bool TFormCatMulti::run(storage::PArchivio archive, bool printAllowed) {
  prepare(archive, printAllowed);
  const core::LoadedWindowPosition place = core::RestoreWindowPosition(*this, kCatalogueFormName);
  exec();
  core::KeepWindowPosition(*this, kCatalogueFormName, place);
  finish();
  return chosen_;
}

// Draws the page that starts at pageOffset_ and brings label, counter and buttons in line with it.
// It needs the laid-out width of the scroll box, which is why showEvent() draws again even if
// prepare() already did.
void TFormCatMulti::DrawPage() {
  if (archive_ == nullptr) return;
  // The page is laid out for the room the scroll box leaves beside its vertical bar, as the
  // window's client width would be with the box filling it.
  const int room =
      ScrollBox1->width() - 2 * ScrollBox1->frameWidth() - ScrollBox1->verticalScrollBar()->sizeHint().width();
  // The two constants add 18 to the room: a scroll box 880 wide with a frame of 1 and a bar of 16
  // leaves 862, and 880 is passed on.
  page_ = DrawCataloguePage(archive_, elements_, settingsFromControls(), room - 3 + 21, pageOffset_);
  if (!page_.error.isEmpty()) core::ShowTranslatedError(page_.error);
  Image1->setPixmap(QPixmap::fromImage(page_.image));
  // The label takes exactly the image's size, so a mouse position in the label is also a position
  // in the page, as clickAt() expects.
  Image1->resize(page_.image.size());
  const int count = CatalogueCount(elements_);
  Label4->setText(QString::number(page_.lastShown) + u'/' + QString::number(count));
  SpeedButton1->setEnabled(page_.previousEnabled);
  SpeedButton2->setEnabled(page_.nextEnabled);
  // With a single page neither direction is enabled and both buttons disappear; otherwise both
  // stay visible and the unusable one is greyed.
  const bool paging = page_.previousEnabled || page_.nextEnabled;
  SpeedButton1->setVisible(paging);
  SpeedButton2->setVisible(paging);
}

void TFormCatMulti::SpeedButton1Click() {
  // The settings may have changed since the last step, so the offset need not be a multiple of the
  // page size: from offset 12 with pages now of 20 cells, 12 - 20 = -8 becomes 0.
  pageOffset_ = std::max(0, pageOffset_ - page_.cellsPerPage);
  PageControl1->setCurrentIndex(0);
  DrawPage();
}

void TFormCatMulti::SpeedButton2Click() {
  // There is no upper limit here; the button is enabled only when the last drawing reported a next
  // page.
  pageOffset_ += page_.cellsPerPage;
  PageControl1->setCurrentIndex(0);
  DrawPage();
}

void TFormCatMulti::clickAt(int x, int y) {
  const storage::PuntElem e = CatalogueElementAt(page_, x, y);
  // A click outside the pictures finds no element and leaves the window open.
  if (e == nullptr) return;
  ChooseCatalogueElement(archive_, e);
  chosen_ = true;
  accept();
}

bool TFormCatMulti::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1 && event->type() == QEvent::MouseButtonPress) {
    const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
    clickAt(p.x(), p.y());
    // The press is consumed, as clickAt() may already have closed the dialog.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// prepare() causes no drawing when the first page was already current, so this call guarantees one
// at each showing.
void TFormCatMulti::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  DrawPage();
}

void TFormCatMulti::closeEvent(QCloseEvent* event) { QDialog::closeEvent(event); }

// Prints from the full list and the current controls, whether saved or not; the page shown on
// screen plays no part. Cancelling the printer choice changes nothing.
void TFormCatMulti::BitBtn2Click() {
  QPrinter printer;
  if (!ChoosePrinter(printer, this)) return;
  const int count = CatalogueCount(elements_);
  const bool printed = core::PrintOnPrinter(printer, [&] {
    const int pages = PrintPhotoCatalogue(printer, archive_, elements_, settingsFromControls(), [this, count](int n) {
      Label4->setText(QString::number(n) + u'/' + QString::number(count));
    });
    // Zero pages counts as success only when there was nothing to print; with elements present it
    // means failure, and the final message is not shown.
    return pages > 0 || count == 0;
  });
  if (printed) Label4->setText(QStringLiteral("Stampa effettuata"));
}

void TFormCatMulti::Button_CaricaClick() {
  QString file;
  core::ChooseConfiguration(QStringLiteral("Leggi Configurazione"), QString(), core::WorkingFolders().SysFolder,
                            QStringLiteral("~19"), QString(), QString(), QString(), {}, file);
  // file stays empty when no configuration is picked, and the controls are then left alone. Loaded
  // values become the archive's own when the catalogue closes or "Salva" is pressed.
  if (!file.isEmpty()) setControls(ReadCatalogueSettings(file));
}

namespace photo_catalogue_form {

// The window is built when a catalogue is first shown.
class DialogOnFirstUse : public CatalogueDialog {
 public:
  // The call goes through CatalogueDialog, the interface under which this object itself is
  // installed.
  bool run(storage::PArchivio archive, bool printAllowed) override {
    CatalogueDialog* dialog = form_.get();
    return dialog->run(archive, printAllowed);
  }

 private:
  core::FormOnFirstUse<TFormCatMulti> form_;
};

}  // namespace photo_catalogue_form

// The installer is given a bare address, so the object is static to outlive this function.
void InstallPhotoCatalogueForm() {
  static photo_catalogue_form::DialogOnFirstUse dialog;  // the window, installed once for the run
  InstallCatalogueDialog(&dialog);
}

}  // namespace masters
