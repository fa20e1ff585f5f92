// The group tree window.
#include "accounts/forms/code_group_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "accounts/cash_book_accounts.h"
#include "accounts/text_append.h"
#include "core/custom_parameters_state.h"
#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/shell_dialogs.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "masters/forms/table_form_widgets.h"

namespace accounts {

namespace code_group_form {

// Shows a CodeGroupTree in a tree widget, to choose a group or to edit the tree, and works
// directly on the caller's tree. This role holds the link between the two: each item stores its
// place, the list of child indexes leading to it from the top, and the methods look up the group
// in the tree by the place of the current item. A command that changes the tree then calls
// rebuild(), which makes all items anew so that their places match the lists again. The closing
// buttons set outcome_ and accept the dialog; answer() joins that with the dialog's result and is
// read after exec().
constexpr int kPlaceRole = Qt::UserRole + 1;

// Returns a reference so that the same function reads the setting when the window opens and writes
// it when it closes. Each kind of tree has its own flag.
bool& ExpandState(GroupTreeKind kind) {
  return kind == GroupTreeKind::Searches ? core::Customisation().ExpandSearchGroups
                                         : core::Customisation().ExpandCodeGroups;
}

// The first child of the second top group gives {1, 0}. No item gives an empty place, which stands
// for "nothing selected" in the whole class.
GroupPlace PlaceOf(const QTreeWidgetItem* item) {
  GroupPlace place;
  if (item == nullptr) return place;
  for (const QVariant& v : item->data(0, kPlaceRole).toList()) place.append(v.toInt());
  return place;
}

}  // namespace code_group_form

using namespace code_group_form;

// The request is copied but the tree is held by reference, so it must outlive the form. The boxes
// get their first state before the signals are connected, so no handler runs on a half-made
// window; the last line then calls refreshEditing() once by hand.
TFormGruppi::TFormGruppi(const CodeGroupRequest& request, CodeGroupTree& tree, QWidget* parent)
    : QDialog(parent), request_(request), tree_(tree) {
  setObjectName(QStringLiteral("FormGruppi"));
  const bool searches = request.kind == GroupTreeKind::Searches;
  setWindowTitle(searches ? QStringLiteral("Gruppi per la Ricerca")
                          : QStringLiteral("Codici Movimento: ") + core::Customisation().ActiveAccountName);
  setMinimumWidth(465);
  TreeView1 = new QTreeWidget;
  TreeView1->setHeaderHidden(true);
  LabelName = new QLabel;
  EditShort = new QLineEdit;
  EditShort->setReadOnly(true);
  EditName = new QLineEdit;
  CheckBox_Mod = new QCheckBox(QStringLiteral("Modifica Gruppi"));
  CheckBox_Esp = new QCheckBox(QStringLiteral("Espandi"));
  CheckBox_Exp = new QCheckBox(QStringLiteral("Esporta nella tabella codici"));
  CheckBox_Testo = new QCheckBox(QStringLiteral("solo testo"));
  CheckBox_Orizz = new QCheckBox(QStringLiteral("orizzontale"));
  Button_Sel = masters::MakePushButton(QStringLiteral("Seleziona"), QStringLiteral("Seleziona il gruppo attivo"));
  Button_Pass = masters::MakePushButton(
      searches ? QStringLiteral(" -> Ricerca") : QStringLiteral("-> Tabella"),
      searches ? QStringLiteral("Passa alla finestra di ricerca senza fare nessuna selezione")
               : QStringLiteral("Passa alla tabella dei codici movimento senza fare nessuna selezione"));
  Button_Salva = masters::MakePushButton(QStringLiteral("Salva ed Esci"));
  Button_Ann = masters::MakePushButton(QStringLiteral("Annulla"));
  Button_Gruppo = masters::MakePushButton(QStringLiteral("Gruppo"));
  Button_Sottogr = masters::MakePushButton(QStringLiteral("Sottogr."));
  Button_Rinomina = masters::MakePushButton(QStringLiteral("Rinomina"));
  Button_Cancella = masters::MakePushButton(QStringLiteral("Cancella"));
  Button_Importa =
      masters::MakePushButton(QStringLiteral("Importa"), QStringLiteral("Importa i codici da un altro Conto"));
  Button_Riassegna = masters::MakePushButton(QStringLiteral("Riassegna sottogruppi"));
  Button_Stampa = masters::MakePushButton(QStringLiteral("Stampa"));

  Panel_Ins = new QGroupBox(QStringLiteral("Inserisci"));
  auto* ins = new QGridLayout(Panel_Ins);
  ins->addWidget(EditName, 0, 0, 1, 4);
  ins->addWidget(Button_Gruppo, 1, 0);
  ins->addWidget(Button_Sottogr, 1, 1);
  ins->addWidget(Button_Rinomina, 1, 2);
  ins->addWidget(Button_Cancella, 1, 3);
  GroupBox_Cod = new QGroupBox;
  auto* cod = new QVBoxLayout(GroupBox_Cod);
  cod->addWidget(Button_Importa);
  cod->addWidget(Button_Riassegna);
  cod->addWidget(CheckBox_Exp);
  auto* print = core::NewButtonRow({Button_Stampa, CheckBox_Testo, CheckBox_Orizz});
  auto* side = new QVBoxLayout;
  side->addWidget(CheckBox_Mod);
  side->addWidget(CheckBox_Esp);
  side->addWidget(Panel_Ins);
  side->addWidget(GroupBox_Cod);
  side->addLayout(print);
  side->addStretch(1);
  auto* names = new QVBoxLayout;
  names->addWidget(TreeView1, 1);
  names->addWidget(LabelName);
  names->addWidget(EditShort);
  auto* body = new QHBoxLayout;
  body->addLayout(names, 1);
  body->addLayout(side);
  auto* buttons = core::NewButtonRow({Button_Pass});
  for (QPushButton* b : {Button_Sel, Button_Salva, Button_Ann}) buttons->addWidget(b);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(body, 1);
  outer->addLayout(buttons);

  Button_Pass->setVisible(PassThroughShown(request));
  GroupBox_Cod->setVisible(!searches);
  Button_Riassegna->setVisible(core::CompanyNaming().ReservedCommandsEnabled);
  CheckBox_Exp->setVisible(ExportBoxShown(request));
  // answer() reads this box even while it is hidden, so it has to be off for search groups and not
  // merely invisible.
  CheckBox_Exp->setChecked(!searches && core::SystemData().MovementCodesMode > 0);
  Button_Sel->setVisible(!request.editOnly);
  CheckBox_Mod->setVisible(!request.editOnly);
  // With editOnly the box is ticked and hidden, so the user cannot leave edit mode.
  CheckBox_Mod->setChecked(request.editOnly);
  Button_Salva->setToolTip(
      request.editOnly ? QStringLiteral("Salva le variazioni effettuate ed esce")
                       : QStringLiteral("Salva le variazioni effettuate ed esce senza selezionare alcun gruppo"));
  CheckBox_Esp->setChecked(ExpandState(request.kind));
  // Comes after the "Espandi" box is set, because rebuild() reads that box to decide whether to
  // open the branches.
  rebuild({});

  connect(CheckBox_Mod, &QCheckBox::toggled, this, [this] { refreshEditing(); });
  connect(CheckBox_Esp, &QCheckBox::toggled, this,
          [this](bool on) { on ? TreeView1->expandAll() : TreeView1->collapseAll(); });
  // indexOfTopLevelItem gives 0 for the first group and -1 for any subgroup, so a click on a
  // subgroup of the first group does choose it; only the first group itself is left out.
  connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    showSelection();
    // Only the codes' groups are numbered by their names: a search group keeps its number, which
    // the archive's records carry.
    if (request_.kind == GroupTreeKind::MovementCodes) NumberSiblings(tree_, PlaceOf(item));
    // A click outside edit mode chooses any group but the first of the tree.
    if (!CheckBox_Mod->isChecked() && TreeView1->indexOfTopLevelItem(item) != 0) choose();
  });
  // A group reached with the keys shows its name as a click shows it: "Rinomina" and "Cancella"
  // act on the group the tree highlights.
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { showSelection(); });
  // A double click also takes the first group of the tree, which a single click only shows.
  connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (!CheckBox_Mod->isChecked()) choose();
  });
  for (QWidget* box : std::initializer_list<QWidget*>{LabelName, EditShort}) box->installEventFilter(this);
  connect(Button_Sel, &QPushButton::clicked, this, [this] { choose(); });
  connect(Button_Pass, &QPushButton::clicked, this, [this] { passThrough(); });
  // Saving without a choice is reported as Closed together with editing true. answer() takes the
  // latter from the box, which is why the box is held on before accepting.
  connect(Button_Salva, &QPushButton::clicked, this, [this] {
    outcome_ = CodeGroupAnswer::Outcome::Closed;
    CheckBox_Mod->setChecked(true);
    accept();
  });
  // Rejecting does not restore tree_: the edits made so far stay in it, and answer() reports
  // editing false so that the caller can tell them from confirmed ones.
  connect(Button_Ann, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_Gruppo, &QPushButton::clicked, this, [this] { addGroup(false); });
  connect(Button_Sottogr, &QPushButton::clicked, this, [this] { addGroup(true); });
  connect(Button_Rinomina, &QPushButton::clicked, this, [this] { renameGroup(); });
  connect(Button_Cancella, &QPushButton::clicked, this, [this] { deleteGroup(); });
  connect(Button_Importa, &QPushButton::clicked, this, [this] { importTree(); });
  connect(Button_Riassegna, &QPushButton::clicked, this, [this] { reassignGroups(); });
  connect(Button_Stampa, &QPushButton::clicked, this, [this] {
    if (CheckBox_Testo->isChecked())
      core::PrintTreeViewAsText(*TreeView1, windowTitle());
    else
      core::PrintTreeViewAsImage(*TreeView1, CheckBox_Orizz->isChecked());
  });
  // finished comes after an accept and after a reject alike, so the open or closed state of the
  // branches is remembered even when the window is cancelled.
  connect(this, &QDialog::finished, this, [this] { ExpandState(request_.kind) = CheckBox_Esp->isChecked(); });
  refreshEditing();
}

// Goes down the tree recursively, lengthening the place by one index at each level: the second
// child of the third top group is stored as {2, 1}. A null parent makes top-level items.
void TFormGruppi::fillItems(QTreeWidgetItem* parent, const QList<CodeGroup>& groups, const GroupPlace& place) {
  for (int i = 0; i < groups.size(); ++i) {
    GroupPlace here = place;
    here.append(i);
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
    item->setText(0, groups[i].name);
    QVariantList data;
    for (const int n : here) data.append(n);
    item->setData(0, kPlaceRole, data);
    fillItems(item, groups[i].children, here);
  }
}

// clear() deletes every item, so no item pointer may be kept across this call; callers pass a
// place, which is a list of indexes of its own. An empty place leaves nothing highlighted.
void TFormGruppi::rebuild(const GroupPlace& selected) {
  TreeView1->clear();
  fillItems(nullptr, tree_, {});
  if (CheckBox_Esp->isChecked()) TreeView1->expandAll();
  selectPlace(selected);
}

// Follows the indexes down from the top: {2, 1} takes top item 2, then its child 1. An index out
// of range gives a null item, which stays null for the remaining steps and clears the selection.
void TFormGruppi::selectPlace(const GroupPlace& place) {
  QTreeWidgetItem* item = nullptr;
  for (int i = 0; i < place.size(); ++i) {
    item = i == 0 ? TreeView1->topLevelItem(place[0]) : (item != nullptr ? item->child(place[i]) : nullptr);
  }
  TreeView1->setCurrentItem(item);
  if (item != nullptr) TreeView1->scrollToItem(item);
  // Called by hand because currentItemChanged is silent when the current item stays the same, as
  // from none to none, and is not yet connected at the constructor's first rebuild.
  showSelection();
}

void TFormGruppi::copyNameToEdit() {
  // The name comes from the tree and not from the clicked box, since EditShort may hold a cut one.
  // With no group selected EditName keeps its text.
  if (const CodeGroup* g = GroupAt(tree_, selectedPlace())) EditName->setText(g->name);
}

bool TFormGruppi::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && (watched == LabelName || watched == EditShort)) {
    copyNameToEdit();
    // The double click ends here, so the read-only line does not also select a word.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

GroupPlace TFormGruppi::selectedPlace() const { return PlaceOf(TreeView1->currentItem()); }

// Rename and delete need a group to act on, so their buttons follow the selection here, along with
// both name boxes.
void TFormGruppi::showSelection() {
  const CodeGroup* g = GroupAt(tree_, selectedPlace());
  LabelName->setText(g != nullptr ? g->name : QString());
  EditShort->setText(g != nullptr ? core::ShortenWithEllipsis(g->name, 21) : QString());
  for (QPushButton* b : {Button_Rinomina, Button_Cancella}) b->setEnabled(g != nullptr);
}

void TFormGruppi::refreshEditing() {
  const bool editing = CheckBox_Mod->isChecked();
  Panel_Ins->setVisible(editing);
  Button_Salva->setVisible(editing);
  // In edit mode the same button also saves: accepting with "Modifica Gruppi" ticked makes
  // answer() report editing as true.
  Button_Sel->setText(editing              ? QStringLiteral("Seleziona e Salva")
                      : request_.associate ? QStringLiteral("Associa")
                                           : QStringLiteral("Seleziona"));
  Button_Sel->setToolTip(editing              ? QStringLiteral("Seleziona il gruppo attivo e salva")
                         : request_.associate ? QStringLiteral("Associa il gruppo attivo")
                                              : QStringLiteral("Seleziona il gruppo attivo"));
  // While the tree is edited Invio is the names' own: it never selects and saves.
  Button_Sel->setDefault(!editing);
  if (editing)
    core::InvioPressesNothing(*this);
  else
    core::InvioPresses(*this, *Button_Sel);
}

// AddGroup changes the tree and returns a place; the rebuild then highlights that place.
void TFormGruppi::addGroup(bool subgroup) {
  const GroupPlace added = AddGroup(tree_, selectedPlace(), EditName->text(), subgroup, request_.kind);
  rebuild(added);
}

void TFormGruppi::renameGroup() {
  CodeGroup* g = GroupAt(tree_, selectedPlace());
  if (g == nullptr) return;
  g->name = EditName->text();
  // selectedPlace() is evaluated before rebuild() clears the items. A new name does not move the
  // group, so the same place finds it again.
  rebuild(selectedPlace());
}

void TFormGruppi::deleteGroup() {
  const GroupPlace place = selectedPlace();
  const CodeGroup* g = GroupAt(tree_, place);
  if (g == nullptr || !core::AskTranslatedYesNoParts(QStringLiteral("Confermi cancellazione \""), g->name,
                                                     QStringLiteral("\""), core::DefaultButton::No))
    return;
  RemoveGroup(tree_, place);
  // Nothing is reselected: g no longer points to a valid group, and the old place could now mean
  // the next sibling, as {2} moves up to {1} once {1} is gone.
  rebuild({});
}

void TFormGruppi::reassignGroups() {
  if (!core::AskTranslatedYesNo(QStringLiteral("Confermi riassegnazione sottogruppi"), core::DefaultButton::No)) return;
  NumberAllGroups(tree_, true);
  // Places are positions in the lists and not the groups' numbers, so numbering anew does not make
  // the place wrong.
  rebuild(selectedPlace());
}

void TFormGruppi::importTree() {
  if (!core::ChooseFileName({.title = QStringLiteral("Copia da ..."),
                             .folder = core::WorkingFolders().CashBookFolder.path(),
                             .extension = QStringLiteral("gmv"),
                             .filter = QStringLiteral("Codici Movimenti |*.gmv")}))
    return;
  QStringList lines;
  // The tree is replaced only after the chosen file was read; a failed read leaves the present one
  // as it is.
  if (ReadStoreLines(core::FileDialogs().ChosenFileName, lines) != StoreRead::Read) return;
  // Assigns through the reference, so the caller's whole tree is replaced and not merged. Old
  // places mean nothing in the new one, hence the rebuild without a selection.
  tree_ = ParseGroupTree(lines);
  rebuild({});
}

// The group is not taken here: answer() reads the tree's current item later, so with nothing
// highlighted the outcome is Chosen with an empty place.
void TFormGruppi::choose() {
  outcome_ = CodeGroupAnswer::Outcome::Chosen;
  accept();
}

// The highlighted group, if there is one, is still reported in answer().selected; the outcome is
// what tells that it was not chosen.
void TFormGruppi::passThrough() {
  outcome_ = CodeGroupAnswer::Outcome::PassThrough;
  accept();
}

// Meant for after exec(), while the form still lives. A rejected dialog gives Closed whatever
// outcome_ holds, and editing false. The selected place and exportCodes are filled even then, so
// the outcome has to be looked at first.
CodeGroupAnswer TFormGruppi::answer() const {
  CodeGroupAnswer a;
  a.outcome = result() == QDialog::Accepted ? outcome_ : CodeGroupAnswer::Outcome::Closed;
  a.selected = selectedPlace();
  a.editing = CheckBox_Mod->isChecked() && (result() == QDialog::Accepted);
  a.exportCodes = CheckBox_Exp->isChecked();
  return a;
}

}  // namespace accounts
