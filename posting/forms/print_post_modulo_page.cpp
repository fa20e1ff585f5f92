/*
 * Builds the page of six layout slots and keeps three things in step: the widgets, the window's
 * parameters, which hold the slot names, and the shared ModuloPage() state, which holds the chosen
 * slot, the extra copies and the preview switches. Edits reach the parameters or the state at once
 * through the signal handlers. Redrawing goes the other way: refreshSlots colours and enables the
 * rows, refreshLabels reads the descriptions. The constructor loads the page, so the window's
 * parameters must be in place before it; filling empty slots and reading descriptions normally
 * wait for the first showing. Slots are numbered from 1, the widget arrays from 0.
 */
#include "posting/forms/print_post_modulo_page.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/access_rights.h"
#include "core/forms/read_only_window.h"
#include "documents/current_document.h"
#include "documents/document_labels.h"
#include "documents/document_parameters.h"
#include "posting/print_post_dialog_run.h"
#include "printing/layout_questions.h"
#include "printing/pdp_layout_file.h"
#include "printing/print_run.h"
#include "printing/printing_services.h"

namespace posting {

namespace {
int WindowKind() { return PrintPost().scope.kind; }

// The document the layout previews print: the window's own (its kind, year and series, the
// number it stands on), never the one the editor showed last.
documents::DocumentRef WindowDocument() {
  const PrintPostState& s = PrintPost();
  // A run from 12 to 20 previews document 12, a single choice its own number. A number of 0 or
  // less falls back to the last document, which may itself be 0 when the series has none yet.
  int number = s.selection.severalDocuments ? s.selection.fromNumber : s.selection.singleNumber;
  if (number <= 0) number = s.selection.lastDocumentNumber;
  return {s.scope.kind, s.scope.year, s.scope.series, number};
}
}  // namespace

TFormFattStModulo::TFormFattStModulo(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FormFattSt_Modulo"));
  auto* outer = new QVBoxLayout(this);
  auto* slotGrid = new QGridLayout;
  outer->addLayout(slotGrid);
  for (int i = 0; i < printing::kLayoutSlots; ++i) {
    // The handlers below capture slot or i by value, so each row keeps its own number after the
    // loop ends.
    const int slot = i + 1;
    RadioButton[std::size_t(i)] = new QRadioButton(QStringLiteral("Modulo %1").arg(slot), this);
    QLineEdit* edit = Edit[std::size_t(i)] = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("Edit_%1").arg(slot));
    edit->setCursor(Qt::PointingHandCursor);
    edit->setMinimumWidth(220);
    edit->installEventFilter(this);
    // A layout's description shows whole: the longer ones (an agent's, with the invoice timing
    // before it) over two lines; the hint is the layout's name.
    QLabel* label = Label[std::size_t(i)] = new QLabel(this);
    label->setMinimumWidth(400);
    label->setWordWrap(true);
    // Two lines' room whatever else the window shows: its height does not follow a wrapped
    // label's need.
    label->setMinimumHeight(2 * label->fontMetrics().lineSpacing() + 2);
    label->installEventFilter(this);
    QCheckBox* extra = CheckBox_St[std::size_t(i)] = new QCheckBox(QStringLiteral("stampa anche"), this);
    extra->setToolTip(QStringLiteral(
        "Consente di stampare oltre al modulo selezionato anche il sesto modulo (Es. copia con codici a barre)"));
    slotGrid->addWidget(RadioButton[std::size_t(i)], i, 0);
    slotGrid->addWidget(edit, i, 1);
    slotGrid->addWidget(label, i, 2);
    slotGrid->addWidget(extra, i, 3);
    // The guard lets code tick a radio button without starting SelectSlot, which would clear the
    // extra boxes.
    connect(RadioButton[std::size_t(i)], &QRadioButton::toggled, this, [this, slot](bool on) {
      if (on && !settingUp_) SelectSlot(slot);
    });
    // textEdited fires for typing only, not for setText, so code that fills the box must store the
    // name in the parameters itself, as BrowseClick does.
    connect(edit, &QLineEdit::textEdited, this,
            [slot](const QString& text) { printing::LayoutSlotNameIn(PrintPostParameters(), slot) = text.trimmed(); });
    // No settingUp_ guard here: when SelectSlot unticks a box, this handler is what clears the
    // matching extra entry in the state.
    connect(extra, &QCheckBox::toggled, this, [i](bool on) { printing::ModuloPage().extra[std::size_t(i)] = on; });
  }
  slotGrid->setColumnStretch(2, 1);
  QLineEdit* sixth = Edit[printing::kLayoutSlots - 1];
  sixth->setToolTip(
      QStringLiteral("Questo modulo può essere fatto stampare in aggiunta alla stampa degli altri moduli"));
  QPalette info = sixth->palette();
  info.setColor(QPalette::Base, info.color(QPalette::ToolTipBase));
  sixth->setPalette(info);

  auto* buttons = new QHBoxLayout;
  outer->addLayout(buttons);
  Button1 = new QPushButton(QStringLiteral("Sfoglia ..."), this);
  Button1->setToolTip(QStringLiteral("Consente di selezionare un nuovo modello di stampa del documento"));
  BitBtn3 = new QPushButton(QStringLiteral("Modifica"), this);
  BitBtn3->setToolTip(QStringLiteral("Consente la modifica dei dati relativi al modello di stampa attivo"));
  Button_def = new QPushButton(QStringLiteral("Default"), this);
  Button_def->setToolTip(QStringLiteral("Imposta il modulo selezionato come modulo di default"));
  // Both preview boxes open ticked: a change lives only in the window that made it, and acts at
  // once on what that window previews.
  printing::ModuloPage().browseWithPreview = printing::ModuloPage().pdfPreview = true;
  CheckBox11 = new QCheckBox(QStringLiteral("Utilizza anteprima in Sfoglia..."), this);
  CheckBox11->setChecked(printing::ModuloPage().browseWithPreview);
  for (QWidget* w : std::initializer_list<QWidget*>{Button1, BitBtn3, Button_def, CheckBox11}) buttons->addWidget(w);
  buttons->addStretch();

  GroupCreazione =
      new QGroupBox(QStringLiteral(" Parametri utili solo nella fase di creazione del modulo di stampa "), this);
  auto* g = new QGridLayout(GroupCreazione);
  CheckBox7 = new QCheckBox(QStringLiteral("Visualizza la dimensione max dei dati"), GroupCreazione);
  CheckBox7->setChecked(printing::PrintRun().ShowFieldBoxes);
  CheckBox3 = new QCheckBox(QStringLiteral("Visualizza in anteprima la versione Pdf del modulo"), GroupCreazione);
  CheckBox3->setChecked(printing::ModuloPage().pdfPreview);
  Label13a = new QLabel(QStringLiteral("Automatismi, modulo:"), GroupCreazione);
  Label13b = new QLabel(QStringLiteral("1=Differite 2=Immediate"), GroupCreazione);
  Label13c = new QLabel(QStringLiteral("6=con Ritenuta d'acconto"), GroupCreazione);
  for (QLabel* l : {Label13a, Label13b, Label13c}) l->setStyleSheet(QStringLiteral("color: red"));
  CheckBox5 = new QCheckBox(QStringLiteral("Disabilita"), GroupCreazione);
  g->addWidget(CheckBox7, 0, 0, 1, 2);
  g->addWidget(CheckBox3, 1, 0, 1, 2);
  g->addWidget(Label13a, 0, 2);
  g->addWidget(Label13b, 0, 3);
  g->addWidget(Label13c, 1, 3);
  g->addWidget(CheckBox5, 1, 2);
  outer->addWidget(GroupCreazione);
  outer->addStretch();

  // Runs whenever the tick really changes, also from LoadPage and SelectSlot, as it does not look
  // at settingUp_. The labels are forced because the slot names stay the same here, and an
  // unforced refresh would pass them by.
  connect(CheckBox5, &QCheckBox::toggled, this, [this](bool on) {
    printing::ModuloPage().disableAutomatic = on;
    refreshSlots();
    refreshLabels(true);
  });
  connect(CheckBox3, &QCheckBox::toggled, this, [](bool on) { printing::ModuloPage().pdfPreview = on; });
  connect(CheckBox11, &QCheckBox::toggled, this, [](bool on) { printing::ModuloPage().browseWithPreview = on; });
  connect(CheckBox7, &QCheckBox::toggled, this, [](bool on) { printing::PrintRun().ShowFieldBoxes = on; });
  connect(Button1, &QPushButton::clicked, this, [this] { BrowseClick(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { EditClick(); });
  connect(Button_def, &QPushButton::clicked, this, [this] { DefaultClick(); });

  // Comes after all widgets and connections exist, since it sets the slot rows, the hints and
  // "Disabilita", whose handler redraws the page.
  LoadPage();
  // The kind's layouts and their default are the "Parametri" module's; choosing one to print is not.
  if (!core::ModuleAllowsChange(core::kParametersModule)) core::MakeReadOnly(*this, {BitBtn3, Button_def});
}

// Takes the state for the kind first, then decides which hints show, then fills the rows.
// refreshSlots reads the hidden flags of those hints, so their visibility must be settled before
// any redraw.
void TFormFattStModulo::LoadPage() {
  const documents::DocumentParameters& p = PrintPostParameters();
  printing::LoadModuloPageOf(p, WindowKind());
  const printing::ModuloPageState& state = printing::ModuloPage();
  // The hint for slots 1 and 2 concerns kind 1 only; the one for slot 6 depends on the parameters
  // alone. "Disabilita" shows when either applies.
  const bool timing = p.DocModule1Deferred2Immediate && WindowKind() == 1;
  const bool withholding = p.DocManageWithholding && p.DocModule6ForWithholding;
  Label13b->setVisible(timing);
  Label13c->setVisible(withholding);
  Label13a->setVisible(timing || withholding);
  CheckBox5->setVisible(timing || withholding);
  // Without this, ticking the saved slot's radio button below would call SelectSlot and wipe the
  // extra boxes just loaded.
  settingUp_ = true;
  CheckBox5->setChecked(false);
  for (int i = 0; i < printing::kLayoutSlots; ++i) {
    Edit[std::size_t(i)]->setText(printing::LayoutSlotNameIn(p, i + 1));
    CheckBox_St[std::size_t(i)]->setChecked(state.extra[std::size_t(i)]);
  }
  // selectedSlot must lie between 1 and kLayoutSlots: slot 1 is entry 0, and the index is not
  // checked here.
  RadioButton[std::size_t(state.selectedSlot - 1)]->setChecked(true);
  settingUp_ = false;
  // Another series: every label read again, an empty slot's too (the same names may be other
  // layouts, the invoice timing another).
  if (loaded_) refreshLabels(true);
  loaded_ = true;
  // The first load runs in the constructor with the page not yet visible, so only the rows are
  // drawn and showEvent does the rest. A later load on a visible page gets no show event and must
  // call ShowPage itself.
  if (isVisible())
    ShowPage();
  else
    refreshSlots();
}

// The slot in use is worked out from the parameters and the kind, not read from the radio buttons;
// the highlight, browsing and editing all follow this answer.
int TFormFattStModulo::selected() const { return printing::CurrentLayoutSlotOf(PrintPostParameters(), WindowKind()); }

// Reached from a radio button or from a click on a row's text. In the second case ticking the
// radio button fires its handler, and settingUp_ stops that from entering here again.
void TFormFattStModulo::SelectSlot(int slot) {
  printing::ModuloPageState& state = printing::ModuloPage();
  state.selectedSlot = slot;
  settingUp_ = true;
  RadioButton[std::size_t(slot - 1)]->setChecked(true);
  // Another slot: the extra boxes and "Disabilita" start unticked.
  for (QCheckBox* box : CheckBox_St) box->setChecked(false);
  // If it was ticked, its handler turns the automatic choice back on and redraws. If it was not,
  // nothing fires, so refreshSlots is still called below.
  CheckBox5->setChecked(false);
  settingUp_ = false;
  refreshSlots();
}

void TFormFattStModulo::refreshSlots() {
  const int chosen = selected();
  // isHidden tells whether the box itself was hidden. isVisible would also be false whenever the
  // page is not on screen, and the rows are drawn before the first showing too.
  const bool disableShown = !CheckBox5->isHidden();
  const bool lowEnabled = !disableShown || CheckBox5->isChecked() || Label13b->isHidden();
  const bool sixthEnabled = !disableShown || CheckBox5->isChecked() || Label13c->isHidden();
  for (int slot = 1; slot <= printing::kLayoutSlots; ++slot) {
    const std::size_t i = std::size_t(slot - 1);
    // With the timing hint shown and "Disabilita" unticked, slots 1 and 2 are locked; with the
    // withholding hint, slot 6 is. Slots 3 to 5 stay open, and ticking "Disabilita" opens all six.
    const bool enabled = slot <= 2 ? lowEnabled : slot == 6 ? sixthEnabled : true;
    RadioButton[i]->setEnabled(enabled);
    Edit[i]->setEnabled(enabled);
    const bool current = slot == chosen;
    QPalette palette = Edit[i]->palette();
    // The chosen slot is tested first, so slot 6 loses its own background while it is the one in
    // use.
    palette.setColor(QPalette::Base, current     ? palette.color(QPalette::Highlight)
                                     : slot == 6 ? palette.color(QPalette::ToolTipBase)
                                                 : palette.color(QPalette::Window).lighter(110));
    palette.setColor(QPalette::Text,
                     current ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::WindowText));
    Edit[i]->setPalette(palette);
    Label[i]->setStyleSheet(current ? QStringLiteral("color: red") : QString());
    // The chosen slot needs no "stampa anche". Hiding the box does not untick it, which
    // DefaultClick has to allow for.
    CheckBox_St[i]->setVisible(!current);
  }
}

// The tooltip doubles as a record of the name last described: an unforced pass skips a slot whose
// name still matches, sparing another read of the layout. Pass force when the description may
// differ under the same name.
void TFormFattStModulo::refreshLabels(bool force) {
  for (int slot = 1; slot <= printing::kLayoutSlots; ++slot) {
    QLabel* label = Label[std::size_t(slot - 1)];
    const documents::DocumentParameters& p = PrintPostParameters();
    const QString name = printing::LayoutSlotNameIn(p, slot).trimmed();
    if (!force && label->toolTip() == name) continue;
    label->setText(
        printing::DecoratedSlotDescriptionOf(p, WindowKind(), slot, printing::SlotLayoutDescriptionOf(p, slot)));
    label->setToolTip(name);
  }
}

// The fill goes first, so that new names reach the boxes before the labels are compared with them.
void TFormFattStModulo::ShowPage() {
  if (printing::FillEmptyLayoutSlotsOnceOf(PrintPostLayoutParameters()))
    for (int slot = 1; slot <= printing::kLayoutSlots; ++slot)
      Edit[std::size_t(slot - 1)]->setText(printing::LayoutSlotNameIn(PrintPostParameters(), slot));
  refreshLabels(false);
  refreshSlots();
}

void TFormFattStModulo::BrowseClick() {
  const int slot = selected();
  // A copy, so a cancelled choice, or the same layout chosen again, leaves the parameters and the
  // row untouched.
  QString name = printing::LayoutSlotNameIn(PrintPostParameters(), slot);
  const QString before = name;
  if (!printing::ChoosePdpLayout(name, CheckBox11->isChecked(), false,
                                 documents::GetDocumentKindNameOf(WindowKind(), documents::kKindNameOnly),
                                 WindowDocument()) ||
      name == before)
    return;
  printing::LayoutSlotNameIn(PrintPostParameters(), slot) = name;
  Edit[std::size_t(slot - 1)]->setText(name);
  // The description goes with the name chosen from the previews; an open dialog gives none.
  QString description;
  if (CheckBox11->isChecked()) printing::ReadPdpLayoutDescription(printing::LayoutFilePath(name), description);
  QLabel* label = Label[std::size_t(slot - 1)];
  label->setText(printing::DecoratedSlotDescriptionOf(PrintPostParameters(), WindowKind(), slot, description));
  // Marks the label as current for this name, so the next unforced refresh leaves it alone.
  label->setToolTip(name);
}

void TFormFattStModulo::EditClick() {
  EditLayout(printing::ModuleLayoutNameOf(PrintPostParameters(), selected(), false, false), 0, 0);
}

void TFormFattStModulo::EditLayout(const QString& file, int x, int y) {
  // Taken before "Disabilita" is ticked below, as that changes the automatic choice and selected()
  // could then answer another slot than the one edited.
  const int slot = selected();
  printing::EditPdpLayout(file, QStringLiteral("Pdp"), 0, x, y, false);
  // setChecked rather than a plain state change, so the handlers carry both switches into
  // ModuloPage().
  if (!CheckBox3->isHidden()) CheckBox3->setChecked(false);
  if (!CheckBox5->isHidden()) CheckBox5->setChecked(true);
  refreshSlots();
  CheckBox7->setChecked(printing::PrintRun().ShowFieldBoxes);
  // Read again by hand: the editor may have changed the description while the name stayed, and an
  // unforced refresh would miss that.
  QLabel* label = Label[std::size_t(slot - 1)];
  const documents::DocumentParameters& p = PrintPostParameters();
  label->setText(
      printing::DecoratedSlotDescriptionOf(p, WindowKind(), slot, printing::SlotLayoutDescriptionOf(p, slot)));
  label->setToolTip(printing::LayoutSlotNameIn(p, slot).trimmed());
}

void TFormFattStModulo::DefaultClick() {
  printing::ModuloPageState& state = printing::ModuloPage();
  for (int i = 0; i < printing::kLayoutSlots; ++i) {
    const QCheckBox* box = CheckBox_St[std::size_t(i)];
    // The first five boxes count even while hidden; the sixth counts only while shown. With slot 6
    // chosen its box is hidden, so a tick left on it is stored as false.
    state.extra[std::size_t(i)] = box->isChecked() && (i < printing::kLayoutSlots - 1 || !box->isHidden());
  }
  // Puts the slot and switches into ModuloPage() before the save, which is handed only the
  // parameters and the names.
  CollectPrintSettings();
  std::array<QString, printing::kLayoutSlots> names;
  for (int i = 0; i < printing::kLayoutSlots; ++i) names[std::size_t(i)] = Edit[std::size_t(i)]->text().trimmed();
  printing::SaveDefaultLayoutSlotOf(PrintPostLayoutParameters(), names);
}

void TFormFattStModulo::CollectPrintSettings() {
  printing::ModuloPageState& state = printing::ModuloPage();
  // Stores the slot really in use, which then replaces the one last picked. The extra flags are
  // not gathered here, since their handlers keep them current.
  state.selectedSlot = selected();
  state.disableAutomatic = CheckBox5->isChecked();
  state.pdfPreview = CheckBox3->isChecked();
  printing::PrintRun().ShowFieldBoxes = CheckBox7->isChecked();
  for (int slot = 1; slot <= printing::kLayoutSlots; ++slot)
    printing::LayoutSlotNameIn(PrintPostParameters(), slot) = Edit[std::size_t(slot - 1)]->text().trimmed();
}

void TFormFattStModulo::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ShowPage();
}

// A press on a row's name or description selects that slot. The radio button's enabled state is
// checked because the label is never disabled, so a locked slot would otherwise be selectable
// through it. The event is passed on, so the press still reaches the name box for typing.
bool TFormFattStModulo::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress)
    for (int i = 0; i < printing::kLayoutSlots; ++i)
      if ((watched == Edit[std::size_t(i)] || watched == Label[std::size_t(i)]) &&
          RadioButton[std::size_t(i)]->isEnabled() && !RadioButton[std::size_t(i)]->isChecked())
        SelectSlot(i + 1);
  return QWidget::eventFilter(watched, event);
}

}  // namespace posting
