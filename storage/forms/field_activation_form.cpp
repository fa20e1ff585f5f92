// The window of the field activation.
#include "storage/forms/field_activation_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/access_rights.h"
#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/read_only_window.h"
#include "core/forms/screen_fit.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/tables_state.h"
#include "core/workstation.h"
#include "storage/archive_names.h"
#include "storage/archive_paths.h"

namespace storage {

namespace field_activation_form {

// Lets the user choose which fields of an archive are active, with the tick states of one list as
// the working data. Profiles, field groups, the number of prices, the side and saved profiles each
// build a FieldTicks, one entry per field, and hand it to setTicks. That writes the list and then
// calls refreshGroups, which derives the group boxes, the price choice and the count from it. The
// archive's activation is changed only by OkClick, which passes the ticks and the chosen side to
// ApplyFieldActivation. Product archives and the others use separate tabs, and only one of the two
// stays in the window.
const QStringList kProfiles{QStringLiteral("Minima"), QStringLiteral("Media"), QStringLiteral("Tipica"),
                            QStringLiteral("Completa")};
// The position of a caption is the button id, which side() casts to ActivationSide, so reordering
// the captions would change what is applied.
const QStringList kSides{QStringLiteral("entrambi"), QStringLiteral("anagrafica"), QStringLiteral("ricerca")};

}  // namespace field_activation_form

using namespace field_activation_form;

// Both kinds' tabs are built whatever the archive, so every widget member is set, and the one that
// does not apply is taken out afterwards. The signals of the list are connected last, once the
// first ticks are in place.
TFormArcAtt::TFormArcAtt(PArchivio archive, QWidget* parent)
    : QDialog(parent),
      archive_(archive),
      products_(archive->DAT.TipoArchArticoliOk || archive->TipoArc7 == AArticoli78) {
  const QString plural = GetElementNamePlural(archive);
  setWindowTitle(QStringLiteral("Personalizzazione Anagrafica ") + plural);
  auto* main = new QVBoxLayout(this);
  Label1 = new QLabel(plural, this);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  main->addWidget(Label1);
  auto* body = new QHBoxLayout;
  main->addLayout(body, 1);
  auto* listBox = new QGroupBox(QStringLiteral(" Campi anagrafica da attivare "), this);
  auto* listLayout = new QVBoxLayout(listBox);
  CheckListBox1 = new QListWidget(listBox);
  // Row i of the list is field i + 1, an order that ticks() and the group field numbers rely on.
  // The names are kept because profiles are saved and loaded against them.
  items_ = FieldActivationItems(archive);
  for (const QString& item : items_) {
    auto* row = new QListWidgetItem(item, CheckListBox1);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(Qt::Unchecked);
  }
  listLayout->addWidget(CheckListBox1, 1);
  Label4 = new QLabel(listBox);
  listLayout->addWidget(Label4);
  body->addWidget(listBox, 1);

  auto* kinds = new QGroupBox(QStringLiteral(" Tipologie "), this);
  auto* kindsLayout = new QVBoxLayout(kinds);
  PageControl1 = new QTabWidget(kinds);
  kindsLayout->addWidget(PageControl1);
  body->addWidget(kinds, 1);
  // These receive the groups of both tabs; only the pair of the tab that stays is copied to
  // profileGroup_ and sideGroup_.
  QButtonGroup* partiesProfiles = nullptr;
  QButtonGroup* productProfiles = nullptr;
  QButtonGroup* partiesSide = nullptr;
  QButtonGroup* productSide = nullptr;
  // Builds the part common to both tabs and hands the widgets back through the reference
  // parameters. The inner layout it returns is still empty and takes the group boxes later.
  const auto tab = [this](const QString& title, const QString& lead, QGroupBox*& profile, QButtonGroup*& profiles,
                          QPushButton*& all, QGroupBox*& sideBox, QButtonGroup*& sides) {
    auto* page = new QWidget(PageControl1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(lead, page));
    auto* boxes = new QVBoxLayout;
    layout->addLayout(boxes);
    profile = core::NewRadioGroup(QStringLiteral(" Anagrafica "), kProfiles, profiles, page);
    layout->addWidget(profile);
    all = new QPushButton(QStringLiteral("Attiva tutti"), page);
    layout->addWidget(all);
    sideBox = core::NewRadioGroup(QStringLiteral(" Rendi attivi i campi in ... "), kSides, sides, page);
    layout->addWidget(sideBox);
    layout->addStretch();
    // The column of choices scrolls on a low screen, so the window keeps within it.
    PageControl1->addTab(core::ScrollingPage(page), title);
    // The inner page is returned, not the scrolling wrapper that was added as the tab, so
    // TabSheet1 and TabSheet2 cannot be used to look up a tab's index.
    return std::pair{page, boxes};
  };
  auto [parties, partyBoxes] =
      tab(plural, QStringLiteral("Visualizzare:"), RadioGroup1, partiesProfiles, Button2, RadioGroup4_cl, partiesSide);
  TabSheet1 = parties;
  auto [goods, goodsBoxes] =
      tab(plural, QStringLiteral("Gestire:"), RadioGroup2, productProfiles, Button1, RadioGroup5_Art, productSide);
  TabSheet2 = goods;
  // Built for every archive, though it can be seen only on the product tab. Its ids run from 0 to
  // 4 for 1 to 5 prices, hence the + 1 and - 1 wherever an id meets a number of prices.
  RadioGroup3 = core::NewRadioGroup(QStringLiteral(" N. Prezzi di Vendita da utilizzare "), {"1", "2", "3", "4", "5"},
                                    pricesGroup_, TabSheet2);
  // Position 2 puts the prices after the lead label (0) and the group boxes (1), ahead of the
  // profiles.
  static_cast<QVBoxLayout*>(TabSheet2->layout())->insertWidget(2, RadioGroup3);
  for (const ActivationGroup& group : ActivationGroups(archive)) {
    auto* box = new QCheckBox(group.caption, products_ ? TabSheet2 : TabSheet1);
    (products_ ? goodsBoxes : partyBoxes)->addWidget(box);
    // A group with no field in this archive stays in groups_ but hidden, and refreshGroups passes
    // over it.
    box->setVisible(!GroupFields(archive, group).empty());
    groups_.push_back({box, group});
    // The clicked signal comes from the user alone; setChecked in refreshGroups does not raise it,
    // so the boxes and the list cannot set each other off in a loop.
    connect(box, &QCheckBox::clicked, this, [this, box] {
      // Starting from the current ticks keeps the fields outside the group as they are. Field
      // numbers count from 1 and ticks from 0, so field 7 is entry 6.
      FieldTicks all = ticks();
      for (auto& [b, g] : groups_)
        if (b == box)
          for (int f : GroupFields(archive_, g)) all[std::size_t(f - 1)] = box->isChecked();
      // The price ticks are set again after the group's, from the chosen number of prices. With no
      // price button checked, checkedId() is -1 and 0 is passed.
      if (products_) SetPriceTicks(archive_, all, pricesGroup_->checkedId() + 1);
      setTicks(all);
    });
  }
  // "Visualizzare:" or "Gestire:" stands over the tab's boxes only when one of them is shown.
  const bool anyGroup = std::any_of(groups_.begin(), groups_.end(),
                                    [archive](const auto& g) { return !GroupFields(archive, g.second).empty(); });
  QWidget* kindTab = products_ ? TabSheet2 : TabSheet1;
  // The lead label is the page's only direct QLabel child, so searching direct children alone
  // keeps labels inside the boxes out of the result.
  kindTab->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)->setVisible(anyGroup);
  // One of the two kinds' tabs only.
  QWidget* otherKind = PageControl1->widget(products_ ? 0 : 1);
  // Removing a tab does not delete its page, so the members pointing into it stay valid. This must
  // come before the profiles tab is added and while the two kinds still sit at 0 and 1.
  PageControl1->removeTab(products_ ? 0 : 1);
  otherKind->hide();
  profileGroup_ = products_ ? productProfiles : partiesProfiles;
  sideGroup_ = products_ ? productSide : partiesSide;
  // The stored side is held within the three buttons: 5 selects the last and -1 the first, so
  // button() finds one.
  sideGroup_->button(qBound(0, archive->DAT.TpAttivaCampi, 2))->setChecked(true);

  auto* profilesPage = new QWidget(PageControl1);
  auto* profilesLayout = new QVBoxLayout(profilesPage);
  profilesLayout->addWidget(new QLabel(QStringLiteral(" Elenco profili "), profilesPage));
  ListBox1 = new QListWidget(profilesPage);
  ListBox1->addItems(ActivationProfileNames(archive));
  profilesLayout->addWidget(ListBox1, 1);
  Button3 = new QPushButton(QStringLiteral("Salva con nome"), profilesPage);
  profilesLayout->addWidget(Button3);
  CheckBox_AttCp = new QCheckBox(QStringLiteral("Attivazione campi diversi per ogni Utente"), profilesPage);
  CheckBox_AttCp->setToolTip(
      QStringLiteral("Indica se le attivazioni dei campi devono essere differenti su ogni postazione di lavoro"));
  // Outside multi-user mode the box is hidden but still holds the stored setting, so the
  // comparison made on closing finds no change.
  CheckBox_AttCp->setVisible(core::WS().MultiUserMode);
  CheckBox_AttCp->setChecked(core::SystemData().PerUserMasterFields);
  profilesLayout->addWidget(CheckBox_AttCp);
  PageControl1->addTab(profilesPage, QStringLiteral("Personalizzate"));
  PageControl1->setCurrentIndex(0);

  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn2 = new QPushButton(QStringLiteral("Annulla"), this);
  BitBtn5 = new QPushButton(QStringLiteral("Help"), this);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn5);
  main->addLayout(buttons);

  // Needs the side already checked, and the groups, prices and count label already made, because
  // setTicks refreshes them all.
  setTicks(TicksFromActivation(archive, side()));
  // A tick made by hand refreshes the derived controls here; while setTicks is writing the list,
  // refreshing_ holds this back.
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] {
    if (!refreshing_) refreshGroups();
  });
  connect(profileGroup_, &QButtonGroup::idClicked, this, [this](int id) { ChooseProfile(ActivationProfile(id)); });
  connect(pricesGroup_, &QButtonGroup::idClicked, this, [this](int id) { ChoosePrices(id + 1); });
  // Changing the side reads the ticks of that side from the archive again, replacing those not yet
  // applied.
  connect(sideGroup_, &QButtonGroup::idClicked, this, [this] { setTicks(TicksFromActivation(archive_, side())); });
  for (QPushButton* b : {Button1, Button2}) connect(b, &QPushButton::clicked, this, [this] { ToggleAll(); });
  connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { LoadProfile(item->text()); });
  connect(Button3, &QPushButton::clicked, this, [this] {
    core::FileNameRequest request;
    request.title = QStringLiteral("Salva Personalizzazione Anagrafica");
    request.proposedName = currentProfile_;
    request.folder = ArchivesFolderPath();
    request.extension = ActivationProfileExtension(archive_);
    request.filter = QStringLiteral("Personalizzazione |*.") + request.extension;
    request.save = true;
    if (!core::ChooseFileName(request)) return;
    const QString path = core::FileDialogs().ChosenFileName;
    // The question defaults to No, and declining leaves the file, the list and the current profile
    // untouched.
    if (QFileInfo::exists(path) && !core::AskTranslatedYesNoParts(QStringLiteral("Sovrascrivere il file "), path,
                                                                  QStringLiteral(" ?"), core::DefaultButton::No))
      return;
    // The name proposed next time changes only after a successful save, while the list of profiles
    // is read again either way.
    if (SaveActivationProfile(path, items_, ticks())) currentProfile_ = core::GetFileTitleCapitalized(path);
    ListBox1->clear();
    ListBox1->addItems(ActivationProfileNames(archive_));
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  const QString help = ActivationHelpPage(archive);
  connect(BitBtn5, &QPushButton::clicked, this, [help] { core::ShowHelpPage(help); });
  // The finished signal follows both "OK" and "Annulla", so this setting is kept whichever way the
  // window closes. The settings are loaded again just before the one value is changed and saved.
  connect(this, &QDialog::finished, this, [this] {
    if (CheckBox_AttCp->isChecked() == core::SystemData().PerUserMasterFields) return;
    core::LoadSystemData();
    core::SystemData().PerUserMasterFields = CheckBox_AttCp->isChecked();
    core::SaveSystemData();
  });
  resize(720, 560);
  core::FitWindowToScreen(*this);
  core::InvioPressesNothing(*this);  // "OK" rewrites the archive's fields: only a click or its key confirms
  // A user who may not change the archive sees its activation and its profiles, and keeps them.
  if (!core::ModuleAllowsChange(core::GetArchiveAccessModule(archive->TipoArc7)))
    core::MakeReadOnly(*this, {BitBtn1, Button3, CheckBox_AttCp});
}

// With no button checked the id is -1, which is raised to 0, the first side.
ActivationSide TFormArcAtt::side() const { return ActivationSide(qMax(0, sideGroup_->checkedId())); }

FieldTicks TFormArcAtt::ticks() const {
  FieldTicks t(std::size_t(CheckListBox1->count()));
  for (int i = 0; i < CheckListBox1->count(); ++i)
    t[std::size_t(i)] = CheckListBox1->item(i)->checkState() == Qt::Checked;
  return t;
}

// Each setCheckState raises itemChanged, so refreshing_ keeps refreshGroups from running on a
// half-written list; it runs once at the end. A vector shorter than the list leaves the remaining
// rows as they were.
void TFormArcAtt::setTicks(const FieldTicks& t) {
  refreshing_ = true;
  for (int i = 0; i < CheckListBox1->count() && std::size_t(i) < t.size(); ++i)
    CheckListBox1->item(i)->setCheckState(t[std::size_t(i)] ? Qt::Checked : Qt::Unchecked);
  refreshing_ = false;
  refreshGroups();
}

// A group box follows the first field of its group alone: with fields 4 and 9 it shows entry 3,
// whatever the state of field 9.
void TFormArcAtt::refreshGroups() {
  const FieldTicks t = ticks();
  for (auto& [box, group] : groups_) {
    const std::vector<int> fields = GroupFields(archive_, group);
    if (!fields.empty()) box->setChecked(t[std::size_t(fields.front() - 1)]);
  }
  if (products_) {
    const int prices = TickedPrices(archive_, t);
    if (prices > 0) {
      pricesGroup_->button(prices - 1)->setChecked(true);
    } else if (QAbstractButton* checked = pricesGroup_->checkedButton()) {
      // An exclusive group does not let its checked button be cleared, so exclusivity is lifted
      // for that step and then restored.
      pricesGroup_->setExclusive(false);
      checked->setChecked(false);
      pricesGroup_->setExclusive(true);
    }
  }
  Label4->setText(ActivatedCountText(t));
}

// The ticks are built from the profile and the enabled modules, not from the current list, so
// choices made by hand are replaced. The button is checked here too for calls that do not come
// from a click.
void TFormArcAtt::ChooseProfile(ActivationProfile profile) {
  int prices = 0;
  profileGroup_->button(int(profile))->setChecked(true);
  setTicks(ProfileTicks(archive_, profile,
                        {.cashBook = core::Tables().CashBookModuleEnabled, .production = core::IsProductionEnabled()},
                        prices));
}

void TFormArcAtt::ChoosePrices(int prices) {
  FieldTicks t = ticks();
  SetPriceTicks(archive_, t, prices);
  setTicks(t);
}

// The button alternates on its own flag and does not look at the list: the first click ticks
// everything, the next clears everything, even if rows were changed by hand in between. Both tabs'
// buttons share the flag and the caption.
void TFormArcAtt::ToggleAll() {
  setTicks(FieldTicks(std::size_t(CheckListBox1->count()), tickAll_));
  tickAll_ = !tickAll_;
  for (QPushButton* b : {Button1, Button2})
    b->setText(tickAll_ ? QStringLiteral("Attiva tutti") : QStringLiteral("Disattiva tutti"));
}

// The profile is read over a copy of the current ticks, and its name becomes the current one only
// if the load succeeds.
void TFormArcAtt::LoadProfile(const QString& name) {
  FieldTicks t = ticks();
  if (LoadActivationProfile(core::BuildFilePath(ArchivesFolderPath(), name, ActivationProfileExtension(archive_)),
                            items_, t))
    currentProfile_ = name;
  setTicks(t);
}

// The window closes whatever the outcome; a direct caller learns from the result whether the
// activation was applied.
bool TFormArcAtt::OkClick() {
  const bool applied = ApplyFieldActivation(archive_, ticks(), side());
  accept();
  return applied;
}

// Runs modally and returns once the window is closed, so the archive must stay alive until then.
void ShowFieldActivationForm(PArchivio archive) {
  TFormArcAtt form(archive);
  form.exec();
}

}  // namespace storage
