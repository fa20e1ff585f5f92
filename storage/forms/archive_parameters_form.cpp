// The window of the archive parameters.
#include "storage/forms/archive_parameters_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/custom_parameters_state.h"
#include "core/folder_checks.h"
#include "core/form_page_help_hook.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/forms/search_box.h"
#include "core/help_files.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/tables_state.h"
#include "core/text_file.h"
#include "storage/archive_names.h"
#include "storage/archive_tool_hooks.h"
#include "storage/field_access.h"
#include "storage/field_tables.h"

namespace storage {

namespace archive_parameters_form {

// The property holding an option's side help number.
constexpr char kSideHelpNumber[] = "sideHelpNumber";
// The side help numbers of the controls the options' table does not list: the label layouts of
// page 20 and their buttons, the archive's file name on page 21 and its pages' names.
constexpr int kMinimumWidth = 555;
constexpr int kLabelsHelp = 302, kFormsHelp = 303, kLettersHelp = 304, kFileNameHelp = 317, kPageNamesHelp = 312;

// Field n stands at index n - 1, and load relies on that. values() takes the number back from the
// first three characters of the text, so the number must stay in front and fit in them.
QStringList FieldItems(PArchivio a) {
  QStringList items;
  for (int n = 1; n <= a->Arita; ++n)
    items << core::IntToTwoDigitsGrouped(n) + QStringLiteral("  ") + a->DatiCampi[n].NomeCampo;
  return items;
}

}  // namespace archive_parameters_form

using namespace archive_parameters_form;

// Pages and controls are made from two tables, ArchiveParameterPages and ArchiveParameters, and
// each control is entered in controls_ under its option's name. load, values and applyVisibility
// find the controls by that name alone, so a name must be the same in the table and here. Controls
// made by hand are added afterwards, and only then are the values loaded.
TFormSysArc::TFormSysArc(PArchivio archive, QWidget* parent)
    : QDialog(parent),
      archive_(archive),
      context_(ParameterContextOf(archive, core::Tables().CashBookModuleEnabled,
                                  core::CompanyNaming().ReservedCommandsEnabled)),
      base_(archive->DAT) {
  // This name is also the key under which showEvent and done restore and keep the window's
  // position.
  setObjectName(QStringLiteral("TFormSysArc"));
  setWindowTitle(QStringLiteral("Parametri Archivio ") + GetElementNamePlural(archive));
  auto* main = new QVBoxLayout(this);
  auto* splitter = Splitter1 = new QSplitter(this);
  main->addWidget(splitter, 1);
  PageControl2 = new QTabWidget(splitter);
  TreeView1 = new QTreeWidget(PageControl2);
  TreeView1->setHeaderHidden(true);
  PageControl2->addTab(TreeView1, QStringLiteral("Gruppi"));
  auto* searchPage = new QWidget(PageControl2);
  auto* searchLayout = new QVBoxLayout(searchPage);
  searchLayout->addWidget(new QLabel(QStringLiteral("Frase da ricercare"), searchPage));
  Edit_Cerca = new QLineEdit(searchPage);
  ListBox_Cerca = new QListWidget(searchPage);
  searchLayout->addWidget(Edit_Cerca);
  searchLayout->addWidget(ListBox_Cerca, 1);
  PageControl2->addTab(searchPage, QStringLiteral("Cerca"));
  auto* right = new QWidget(splitter);
  auto* rightLayout = new QVBoxLayout(right);
  Label_cf = new QLabel(right);
  QFont bold = Label_cf->font();
  bold.setBold(true);
  Label_cf->setFont(bold);
  rightLayout->addWidget(Label_cf);
  PageControl1 = new QStackedWidget;
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  // The pages scroll where the screen is short (a 125 % scale), so the buttons stay in reach.
  rightLayout->addWidget(core::ScrollingPage(PageControl1), 1);
  RichEdit1 = new QTextEdit(right);
  RichEdit1->setReadOnly(true);
  RichEdit1->setMaximumHeight(80);
  RichEdit1->setToolTip(QStringLiteral("Fare doppio clic per ingrandire l'Help"));
  // In a QTextEdit the mouse events go to the viewport, so the double click has to be watched
  // there.
  RichEdit1->viewport()->installEventFilter(this);
  rightLayout->addWidget(RichEdit1);
  splitter->setStretchFactor(1, 3);

  QMap<int, QTreeWidgetItem*> nodes;
  QMap<int, QVBoxLayout*> layouts;
  for (const ParameterPage& p : ArchiveParameterPages()) {
    // A parent page must come before its children in the table: for a number not met yet
    // nodes.value gives null, and the node would belong to no tree.
    auto* node = p.parent == 0 ? new QTreeWidgetItem(TreeView1) : new QTreeWidgetItem(nodes.value(p.parent));
    node->setText(0, QString::fromUtf8(p.node));
    // The node carries its page number, which the tree's slot hands to ShowPage.
    node->setData(0, Qt::UserRole, p.number);
    nodes.insert(p.number, node);
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("TabSheet_%1").arg(p.number));
    layouts.insert(p.number, new QVBoxLayout(page));
    // Page numbers are not stack positions: the first page made has index 0 whatever its number.
    // Code that needs a page goes through this map.
    pageIndex_.insert(p.number, PageControl1->addWidget(page));
  }
  TreeView1->expandAll();

  const QStringList fields = FieldItems(archive);
  const bool products = archive->DAT.TipoArchArticoliOk;
  for (const ArchiveParameter& p : ArchiveParameters()) {
    QWidget* page = PageControl1->widget(pageIndex_.value(p.page));
    QVBoxLayout* layout = layouts.value(p.page);
    const QString caption = QString::fromUtf8(p.caption);
    QWidget* control = nullptr;
    switch (p.control) {
      case ParameterControl::Check:
        // This yes/no option is shown as two radio buttons instead of a check box. The first one
        // holds the value, true for "Prodotti"; the second is its opposite and has no entry of its
        // own in the loop.
        if (QLatin1String(p.name) == QLatin1String("RadioButton1")) {
          auto* group = new QGroupBox(QStringLiteral(" Archivio di tipo ... "), page);
          auto* row = new QHBoxLayout(group);
          auto* productsButton = new QRadioButton(QStringLiteral("Prodotti"), group);
          auto* partiesButton = new QRadioButton(QStringLiteral("Clienti/Fornitori"), group);
          partiesButton->setObjectName(QStringLiteral("RadioButton2"));
          carryHelp(partiesButton, p.help);
          row->addWidget(productsButton);
          row->addWidget(partiesButton);
          // The type can be changed just for a user archive; otherwise the pair is shown disabled.
          group->setEnabled(context_.userArchive);
          // One connection is enough: the two buttons exclude each other, so a change of either
          // toggles this one.
          connect(productsButton, &QRadioButton::toggled, this, [this] { applyVisibility(); });
          controls_.insert(QStringLiteral("RadioButton2"), partiesButton);
          layout->addWidget(group);
          control = productsButton;
          break;
        }
        control = new QCheckBox(caption, page);
        connect(static_cast<QCheckBox*>(control), &QCheckBox::toggled, this, [this] { applyVisibility(); });
        layout->addWidget(control);
        break;
      case ParameterControl::Radio: {
        QButtonGroup* buttons = nullptr;
        QStringList items;
        for (const char* item : p.items) items << QString::fromUtf8(item);
        // An option without texts of its own lists the folder names. They follow the archive's
        // type as it was when the window opened, not a later change of the radio buttons.
        if (items.isEmpty()) items = FolderNameItems(products);
        auto* group = core::NewRadioGroup(caption, items, buttons, page);
        // idClicked comes from the user's clicks and not from setChecked, so loading values does
        // not pass here.
        connect(buttons, &QButtonGroup::idClicked, this, [this] { applyVisibility(); });
        layout->addWidget(group);
        control = group;
        break;
      }
      // These four kinds share one layout, a caption and an input side by side in a row widget.
      case ParameterControl::FieldList:
      case ParameterControl::Spin:
      case ParameterControl::Edit:
      case ParameterControl::Barcode: {
        auto* row = new QWidget(page);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(new QLabel(caption, row));
        QWidget* input = nullptr;
        if (p.control == ParameterControl::FieldList) {
          auto* combo = new QComboBox(row);
          combo->addItems(fields);
          input = combo;
        } else if (p.control == ParameterControl::Spin) {
          auto* spin = new QSpinBox(row);
          // A QSpinBox goes from 0 to 99 unless told otherwise and cuts what lies outside; a
          // stored 250 would be shown, and then saved, as 99.
          spin->setRange(-999999, 999999);
          connect(spin, &QSpinBox::valueChanged, this, [this] { applyVisibility(); });
          input = spin;
        } else {
          input = new QLineEdit(row);
        }
        rowLayout->addWidget(input, 1);
        layout->addWidget(row);
        // The row is kept under the name plus "_row", so that applyVisibility can hide the caption
        // together with its input.
        controls_.insert(QString::fromLatin1(p.name) + QStringLiteral("_row"), row);
        control = input;
        break;
      }
    }
    controls_.insert(QString::fromLatin1(p.name), control);
    control->setObjectName(QString::fromLatin1(p.name));
    carryHelp(control, p.help);
  }
  // The names of the additional pages of the entry form.
  auto* pagesBox =
      new QGroupBox(QStringLiteral(" Nome delle schede aggiuntive "), PageControl1->widget(pageIndex_.value(21)));
  auto* pagesLayout = new QVBoxLayout(pagesBox);
  // The pairs are numbered from 1 to 5, and load, values and the "Default" button build the same
  // names from the same numbers.
  for (int i = 1; i <= 5; ++i) {
    auto* row = new QHBoxLayout;
    auto* shown = new QCheckBox(pagesBox);
    auto* name = new QLineEdit(pagesBox);
    row->addWidget(shown);
    row->addWidget(name, 1);
    pagesLayout->addLayout(row);
    controls_.insert(QStringLiteral("CheckBox_pg%1").arg(i), shown);
    controls_.insert(QStringLiteral("Edit_pg%1").arg(i), name);
    shown->setObjectName(QStringLiteral("CheckBox_pg%1").arg(i));
    name->setObjectName(QStringLiteral("Edit_pg%1").arg(i));
    carryHelp(shown, kPageNamesHelp);
    carryHelp(name, kPageNamesHelp);
  }
  Button4 = new QPushButton(QStringLiteral("Default"), pagesBox);
  Button4->setObjectName(QStringLiteral("Button4"));
  carryHelp(Button4, kPageNamesHelp);
  pagesLayout->addWidget(Button4);
  // Added after the options of page 21, so the box stands below them.
  layouts.value(21)->addWidget(pagesBox);
  controls_.insert(QStringLiteral("GroupBox_pg"), pagesBox);
  // Page 20: the label, form and letter layouts of the archive, kept by their own windows.
  QWidget* page20 = PageControl1->widget(pageIndex_.value(20));
  auto* labels = new QGroupBox(QStringLiteral(" Etichette "), page20);
  auto* labelsRow = new QHBoxLayout(labels);
  auto* labelFile = new QLabel(archive->DAT.NomeFEtichetteArc, labels);
  auto* editLabels = new QPushButton(QStringLiteral("Modifica"), labels);
  labelFile->setObjectName(QStringLiteral("StaticText1"));
  editLabels->setObjectName(QStringLiteral("Button1"));
  labelsRow->addWidget(labelFile, 1);
  labelsRow->addWidget(editLabels);
  auto* layoutsRow = new QHBoxLayout;
  auto* forms = new QPushButton(QStringLiteral("Modifica Moduli"), page20);
  auto* letters = new QPushButton(QStringLiteral("Modelli Lettere"), page20);
  forms->setObjectName(QStringLiteral("Button2"));
  letters->setObjectName(QStringLiteral("Button3"));
  for (QWidget* w : std::initializer_list<QWidget*>{labels, labelFile, editLabels}) carryHelp(w, kLabelsHelp);
  carryHelp(forms, kFormsHelp);
  carryHelp(letters, kLettersHelp);
  layoutsRow->addWidget(forms);
  layoutsRow->addWidget(letters);
  layoutsRow->addStretch();
  labels->setObjectName(QStringLiteral("GroupBox_Etichette"));
  // Position 0 puts the labels above the options that the table has already placed on this page.
  layouts.value(20)->insertWidget(0, labels);
  // Page 21: beside the name shown, the archive's file name, which no option changes.
  auto* fileName = new QLineEdit(archive->NOME_ARCH7, control(QStringLiteral("Edit2"))->parentWidget());
  fileName->setObjectName(QStringLiteral("Edit3"));
  fileName->setReadOnly(true);
  // The parent of "Edit2" is the row made for that option, so the file name lands to the right of
  // the input and is hidden together with it.
  control(QStringLiteral("Edit2"))->parentWidget()->layout()->addWidget(fileName);
  carryHelp(fileName, kFileNameHelp);
  // Position 1 counts on the label box being at 0 already: this row goes just under it.
  layouts.value(20)->insertLayout(1, layoutsRow);
  connect(editLabels, &QPushButton::clicked, this, [this, labelFile] {
    OpenLabelPrinting(archive_, {});
    // The name is read again from the record after the call, in case it has changed there.
    labelFile->setText(archive_->DAT.NomeFEtichetteArc);
  });
  connect(forms, &QPushButton::clicked, this, [this] { OpenPreprintedFormPrinting(archive_, false, false); });
  connect(letters, &QPushButton::clicked, this, [this] { OpenLettersDocuments(archive_, {}); });
  // Page 22: the character filter picked from its table.
  auto* filter = static_cast<QLineEdit*>(control(QStringLiteral("Edit5")));
  auto* filterTable = new QPushButton(QStringLiteral("..."), filter->parentWidget());
  filter->parentWidget()->layout()->addWidget(filterTable);
  connect(filterTable, &QPushButton::clicked, this, [this, filter] {
    QString result;
    PickQuickSearchValue(archive_, filter->text(), result);
    // An empty result leaves the filter as it was.
    if (!result.isEmpty()) filter->setText(result);
  });
  // The stretch has to come after the last control of each page: it pushes them to the top, and a
  // control added later would end up beneath it.
  for (QVBoxLayout* layout : layouts) layout->addStretch();

  auto* bottom = new QHBoxLayout;
  Button_def2 = new QPushButton(QStringLiteral("Ripristina"), this);
  Button_def2->setToolTip(QStringLiteral("Ripristina tutti i parametri di default del programma"));
  // This button is no option, but being in controls_ it can be hidden by name like one. load and
  // values go by the options' table and do not meet it.
  controls_.insert(QStringLiteral("Button_def2"), Button_def2);
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn2 = new QPushButton(QStringLiteral("Annulla"), this);
  BitBtn3 = new QPushButton(QStringLiteral("Help"), this);
  CheckBox27 = new QCheckBox(this);  // the label "Help" beside it is its caption
  CheckBox27->setToolTip(QStringLiteral("Attiva o disattiva la visualizzazione dell'Help"));
  CheckBox27->setChecked(core::HelpPanel().ShowHelpPanels);
  // The toggled signal is connected further down, so the panel's first state has to be set by
  // hand.
  RichEdit1->setVisible(CheckBox27->isChecked());
  Label50 = new QLabel(QStringLiteral("Help"), this);
  Label50->installEventFilter(this);
  Button_Ingr = new QPushButton(QStringLiteral("+"), this);
  Button_Ingr->setToolTip(QStringLiteral("Ingrandisce la finestra dell'Help"));
  Button_Ingr->setFixedWidth(Button_Ingr->fontMetrics().horizontalAdvance(QStringLiteral("+")) + 24);
  bottom->addWidget(Button_def2);
  auto* helpSwitch = new QHBoxLayout;
  helpSwitch->setSpacing(2);
  helpSwitch->addWidget(CheckBox27);
  helpSwitch->addWidget(Label50);
  bottom->addLayout(helpSwitch);
  bottom->addWidget(Button_Ingr);
  bottom->addStretch();
  bottom->addWidget(BitBtn1);
  bottom->addWidget(BitBtn2);
  bottom->addWidget(BitBtn3);
  main->addLayout(bottom);

  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // The signal can come with no current item, hence the test.
    if (item) ShowPage(item->data(0, Qt::UserRole).toInt());
  });
  connect(Edit_Cerca, &QLineEdit::textChanged, this, [this] { search(); });
  const auto showListed = [this](int row) { ShowPage(ListBox_Cerca->item(row)->data(Qt::UserRole).toInt()); };
  connect(ListBox_Cerca, &QListWidget::itemClicked, this,
          [this, showListed](QListWidgetItem* item) { showListed(ListBox_Cerca->row(item)); });
  core::FocusSearchBoxOnItsTab(*PageControl2, *Edit_Cerca);
  core::MakeSearchBox(*Edit_Cerca, [this, showListed] {
    // The list is rebuilt first, so the match opened belongs to the text as it stands now.
    search();
    core::OpenFirstMatch(*ListBox_Cerca, showListed);
  });
  connect(Button4, &QPushButton::clicked, this, [this] {
    // The names follow the type chosen in the window at this moment, even if it is not saved yet.
    // The quiet reading keeps a half-typed number elsewhere from raising a message.
    const QStringList names =
        DefaultPageNames(values(BadNumbers::Quiet).TipoArchArticoliOk, archive_->TipoArc7 == AFornitori7);
    for (int i = 1; i <= 5; ++i) {
      // The list counts from 0 and the controls from 1: "Edit_pg1" takes names[0].
      static_cast<QLineEdit*>(control(QStringLiteral("Edit_pg%1").arg(i)))->setText(names[i - 1]);
      static_cast<QCheckBox*>(control(QStringLiteral("CheckBox_pg%1").arg(i)))->setChecked(true);
    }
  });
  connect(Button_def2, &QPushButton::clicked, this, [this] { Restore(); });
  connect(CheckBox27, &QCheckBox::toggled, this, [this](bool on) {
    core::HelpPanel().ShowHelpPanels = on;  // kept for the run
    RichEdit1->setVisible(on);
  });
  connect(Button_Ingr, &QPushButton::clicked, this, [this] { showEnlargedHelp(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    if (const ParameterPage* p = FindParameterPage(currentPage_)) core::ShowHelpPage(QString::fromUtf8(p->help));
  });
  // Loading comes after the last control is made: it looks up each one by name and ends by working
  // out which are shown.
  load(archive->DAT);
  SetHelpHints();
  ShowPage(20);
  // Tall enough for the longest page where the screen has room; a shorter screen scrolls it.
  resize(900, 600);
  core::InvioPressesNothing(*this);  // "OK" saves the parameters: only a click or its key confirms
}

// Ties a control to its help number. Mouse tracking makes Qt send move events with no button held,
// and the event filter reads the number back from the property, so a control made by hand needs
// this call to have side help.
void TFormSysArc::carryHelp(QWidget* control, int number) {
  control->setProperty(kSideHelpNumber, number);
  control->setMouseTracking(true);
  control->installEventFilter(this);
}

// Each control's hint is the first line of its help; the radio groups' and the field lists' end
// with " §" and the number, so that resting on one also shows its help. A page is read once for
// all the controls whose hint it gives.
void TFormSysArc::SetHelpHints() {
  // The key holds the number and the kind of hint, because the same help page can be wanted both
  // with and without the " §" ending.
  QHash<QPair<int, bool>, QString> hints;
  for (QWidget* w : findChildren<QWidget*>()) {
    const QVariant number = w->property(kSideHelpNumber);
    if (!number.isValid()) continue;
    // A group box counts as a radio group when it holds a QButtonGroup. The label box of page 20
    // has a help number but no such group, so it gets the plain hint.
    const bool numbered = qobject_cast<QComboBox*>(w) != nullptr ||
                          (qobject_cast<QGroupBox*>(w) != nullptr && w->findChild<QButtonGroup*>() != nullptr);
    const QPair<int, bool> key(number.toInt(), numbered);
    auto hint = hints.constFind(key);
    if (hint == hints.constEnd())
      hint = hints.insert(key, core::HelpPageHint(QStringLiteral("FormSysArc"), key.first,
                                                  numbered ? core::HintNumber::With : core::HintNumber::Without));
    w->setToolTip(*hint);
  }
}

void TFormSysArc::ShowControlHelp(int number) {
  core::LoadFormPageHelpPanel(*RichEdit1->document(), CheckBox27->isChecked(), QStringLiteral("FormSysArc"), number);
}

// Follows the mouse over the controls to change the side help. It only watches: whatever it does,
// the event goes on to the base class at the end.
bool TFormSysArc::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
    // Objects without a help number, such as the help panel's viewport, give an invalid value and
    // leave the help as it is.
    const QVariant number = watched->property(kSideHelpNumber);
    if (number.isValid()) ShowControlHelp(number.toInt());
  } else if (event->type() == QEvent::ToolTip) {
    // A hint naming its help page loads it too.
    if (auto* widget = qobject_cast<QWidget*>(watched))
      if (const int number = core::HelpPageOfHint(widget->toolTip()); number > 0) ShowControlHelp(number);
  } else if ((watched == RichEdit1->viewport() && event->type() == QEvent::MouseButtonDblClick) ||
             (watched == Label50 && event->type() == QEvent::MouseButtonRelease)) {
    showEnlargedHelp();
  }
  return QDialog::eventFilter(watched, event);
}

void TFormSysArc::ShowPage(int number) {
  const ParameterPage* page = FindParameterPage(number);
  // An unknown number leaves the current page, its title and its help untouched.
  if (page == nullptr) return;
  currentPage_ = number;
  PageControl1->setCurrentIndex(pageIndex_.value(number));
  Label_cf->setText(QString::fromUtf8(page->path));
  // A page's own help has the same number as the page; it stays until the mouse reaches a control
  // with a number of its own.
  ShowControlHelp(number);
}

void TFormSysArc::load(const REC_DATILOC& d) {
  // Each set value can emit a signal that leads to applyVisibility, which would read a window half
  // old and half new. The flag holds it back until the end.
  loading_ = true;
  for (const ArchiveParameter& p : ArchiveParameters()) {
    QWidget* w = control(QString::fromLatin1(p.name));
    // p.target is a variant of pointers to members of the record, and the type of the member
    // decides how it is shown: yes/no, whole number, text or decimal number. values() mirrors
    // these branches, so a new type has to be handled in both.
    std::visit(
        [&](auto member) {
          using T = std::decay_t<decltype(d.*member)>;
          const T& value = d.*member;
          if constexpr (std::is_same_v<T, bool>) {
            if (auto* check = qobject_cast<QCheckBox*>(w)) check->setChecked(value);
            if (auto* radio = qobject_cast<QRadioButton*>(w)) {
              radio->setChecked(value);
              // Qt does not let the checked button of an exclusive pair be unchecked directly.
              // When the value is false, the line above may therefore do nothing, and it is
              // checking the partner that clears the first button.
              static_cast<QRadioButton*>(control(QStringLiteral("RadioButton2")))->setChecked(!value);
            }
          } else if constexpr (std::is_same_v<T, int>) {
            // Field 3 is selected at index 2. A number that is not valid for the list selects the
            // first field, and values() then reads that one back.
            if (auto* combo = qobject_cast<QComboBox*>(w))
              combo->setCurrentIndex(IsFieldNumberValid(value, combo->count()) ? value - 1 : 0);
            if (auto* spin = qobject_cast<QSpinBox*>(w)) spin->setValue(value);
            // The value is the position of the button in the group, counted from 0. A number
            // outside the group leaves the choice as it is.
            if (auto* group = qobject_cast<QGroupBox*>(w)) {
              const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>();
              if (value >= 0 && value < buttons.size()) buttons[value]->setChecked(true);
            }
          } else if constexpr (std::is_same_v<T, QString>) {
            static_cast<QLineEdit*>(w)->setText(value);
          } else {
            static_cast<QLineEdit*>(w)->setText(core::FormatNumber(0, true, value));
          }
        },
        p.target);
  }
  for (int i = 1; i <= 5; ++i) {
    static_cast<QLineEdit*>(control(QStringLiteral("Edit_pg%1").arg(i)))->setText(d.NomiPagInsAnag[std::size_t(i)]);
    static_cast<QCheckBox*>(control(QStringLiteral("CheckBox_pg%1").arg(i)))
        ->setChecked(d.VisPagInsAnagOk[std::size_t(i)]);
  }
  // The flag goes down before the call, since applyVisibility returns at once while it is up.
  loading_ = false;
  applyVisibility();
}

// Builds a whole record from the window. It stores nothing, so it can be called while the user is
// still typing; such callers pass Quiet, and bad numbers then raise no message.
REC_DATILOC TFormSysArc::values(BadNumbers report) const {
  // Starting from base_ keeps the parts of the record that have no control here.
  REC_DATILOC d = base_;
  bool bad = false;
  for (const ArchiveParameter& p : ArchiveParameters()) {
    QWidget* w = control(QString::fromLatin1(p.name));
    std::visit(
        [&](auto member) {
          using T = std::decay_t<decltype(d.*member)>;
          T& value = d.*member;
          if constexpr (std::is_same_v<T, bool>) {
            if (auto* check = qobject_cast<QCheckBox*>(w)) value = check->isChecked();
            // Only the first button of the pair is an option, so its state alone gives the value.
            if (auto* radio = qobject_cast<QRadioButton*>(w)) value = radio->isChecked();
          } else if constexpr (std::is_same_v<T, int>) {
            // The number is the one FieldItems put in front of the name, not the index. An archive
            // without fields has an empty list, whose blank text gives 0.
            if (auto* combo = qobject_cast<QComboBox*>(w)) value = combo->currentText().left(3).trimmed().toInt();
            if (auto* spin = qobject_cast<QSpinBox*>(w)) value = spin->value();
            if (auto* group = qobject_cast<QGroupBox*>(w)) {
              const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>();
              // If no button is checked, the value from base_ stays.
              for (int i = 0; i < buttons.size(); ++i)
                if (buttons[i]->isChecked()) value = i;
            }
          } else if constexpr (std::is_same_v<T, QString>) {
            value = static_cast<QLineEdit*>(w)->text();
          } else {
            const QString text = static_cast<QLineEdit*>(w)->text();
            bool error = false;
            // A blank counts as 0 and not as an error.
            value = text.trimmed().isEmpty() ? 0 : core::TextToFloatFlag(text, 0, error);
            bad = bad || error;
          }
        },
        p.target);
  }
  for (int i = 1; i <= 5; ++i) {
    d.NomiPagInsAnag[std::size_t(i)] = static_cast<QLineEdit*>(control(QStringLiteral("Edit_pg%1").arg(i)))->text();
    d.VisPagInsAnagOk[std::size_t(i)] =
        static_cast<QCheckBox*>(control(QStringLiteral("CheckBox_pg%1").arg(i)))->isChecked();
  }
  // One report covers the whole window, however many numbers were wrong.
  if (report == BadNumbers::Report) core::ReportNumericErrors(bad, QString());
  return d;
}

// Shows or hides the controls according to the values now in the window, saved or not. It runs
// again when a check box, a radio button or a spin box changes, because one option can decide
// whether others are shown.
void TFormSysArc::applyVisibility() {
  if (loading_) return;
  const QStringList hidden = HiddenParameters(values(BadNumbers::Quiet), context_);
  for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) {
    // Rows are not handled as entries of their own: no option is called "..._row", so they would
    // be shown again here.
    if (it.key().endsWith(QStringLiteral("_row"))) continue;
    // The row is taken if there is one, otherwise the control itself: "Edit5" hides "Edit5_row",
    // and with it the caption and the "..." button added to that row.
    QWidget* shown = controls_.value(it.key() + QStringLiteral("_row"), it.value());
    shown->setHidden(hidden.contains(it.key()));
  }
}

// The options now hidden are worked out afresh and given to the search, since they depend on the
// values in the window.
void TFormSysArc::search() {
  ListBox_Cerca->clear();
  for (const ParameterHit& hit :
       FindParameters(Edit_Cerca->text(), HiddenParameters(values(BadNumbers::Quiet), context_))) {
    auto* item = new QListWidgetItem(hit.caption, ListBox_Cerca);
    // Each hit keeps the number of its page, which a click or Enter passes to ShowPage.
    item->setData(Qt::UserRole, hit.page);
  }
}

// Puts the defaults in the window only: the archive is not changed until "OK", and "Annulla" still
// drops them. The question has No as its default button.
void TFormSysArc::Restore() {
  if (!core::AskTranslatedYesNo(QStringLiteral("Confermi \"Ripristino\" parametri di default"),
                                core::DefaultButton::No))
    return;
  // Starting from the window's values keeps what the user has typed in the options that the
  // restoring does not touch.
  REC_DATILOC d = values(BadNumbers::Quiet);
  RestoreArchiveParameters(d);
  load(d);
}

void TFormSysArc::showEnlargedHelp() {
  core::OpenCurrentHelpPage();
  ShowControlHelp(-1);
}

void TFormSysArc::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for instance when a minimised window returns;
  // placing the window again would undo what the user has done with it.
  if (event->spontaneous()) return;
  position_ = core::RestoreWindowPosition(*this, objectName(), core::WithoutPositionFile::KeepMadeSize);
  // The least width is applied after the kept size is restored, and the fit to the screen comes
  // last, so it works on the final size.
  if (width() < kMinimumWidth) resize(kMinimumWidth, height());
  core::FitWindowToScreen(*this);
  // The left panel's width is shared by the parameter dialogs, within a quarter and a half of the window.
  const int stored = core::Customisation().SettingsPanelWidth;
  // Zero means that no width has been kept, and the splitter stays as Qt lays it out.
  if (stored > 0) {
    layout()->activate();  // the splitter at its width in the window, so the sizes are taken as given
    // In a window 900 wide the limits are 225 and 450: a stored 500 becomes 450, a stored 100
    // becomes 225.
    const int left = qBound(width() / 4, stored, width() / 2);
    // The right side gets what is left once the handle is taken off, so the two sizes and the
    // handle add up to the splitter's width.
    Splitter1->setSizes({left, Splitter1->width() - Splitter1->handleWidth() - left});
  }
}

// QDialog brings both accept and reject here, so the position and the panel's width are kept after
// "Annulla" too. The base call comes last, as it is the one that closes the window.
void TFormSysArc::done(int result) {
  core::KeepWindowPosition(*this, objectName(), position_);
  // Read while the window is still open; value(0) gives 0 if the splitter has no sizes, which
  // showEvent takes as nothing kept.
  core::Customisation().SettingsPanelWidth = Splitter1->sizes().value(0);
  const QString file = core::GetSettingsSearchFile(4);
  // The search file is rewritten only where it already exists, and never created here. A failed
  // write shows a message but does not stop the window from closing.
  if (QFileInfo::exists(file) && !core::WriteTextLines(file, ParameterSearchFileLines()))
    core::ShowError(QStringLiteral("Non è stato possibile scrivere ") + file);
  QDialog::done(result);
}

// The window closes whatever the storing gives back; the result goes to the caller of this method.
bool TFormSysArc::OkClick() {
  const bool saved = StoreArchiveParameters(archive_, values());
  accept();
  return saved;
}

// True means that the window was closed with "OK", not that the storing succeeded: that result is
// returned by OkClick.
bool ShowArchiveParametersForm(PArchivio archive) {
  TFormSysArc form(archive);
  return form.exec() == QDialog::Accepted;
}

}  // namespace storage
