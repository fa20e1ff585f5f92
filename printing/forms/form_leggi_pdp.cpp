/*
 * Lets the user pick a document layout from those in the documents folder, with a preview, filters
 * by kind and tag, and editing or deletion of the layout in view. The constructor builds the
 * window, Prepare must then set the starting name and kind, and the caller reads the outcome after
 * exec. Names flow from the folder into names_, through the filters into listed_, whose order
 * matches the rows on screen, and the one in view is current_. Selecting a row leads to
 * ShowPreview, which fetches the page image that showPicture fits to the window. Changes to the
 * filters go through FillList, which keeps current_ as it is.
 */
#include "printing/forms/form_leggi_pdp.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/access_rights.h"
#include "core/forms/invio_button.h"
#include "core/forms/read_only_window.h"
#include "core/forms/screen_fit.h"
#include "core/forms/window_colours_form.h"
#include "core/help_window.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/text_utils.h"
#include "core/window_positions.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_parameters.h"
#include "printing/document_print_engine.h"
#include "printing/forms/form_mod_pdp.h"
#include "printing/layout_questions.h"
#include "printing/printing_services.h"

namespace printing {

namespace {

// Serves both as the object name and as the key under which the window's position is loaded and
// saved, so changing it loses positions already kept.
const QString kLeggiPdpFormName = QStringLiteral("FormLeggiPdp");

}  // namespace

TFormLeggiPdp::TFormLeggiPdp(QWidget* parent) : QDialog(parent) {
  setObjectName(kLeggiPdpFormName);
  setWindowTitle(QStringLiteral(" Elenco Modelli documento"));
  auto* outer = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  outer->addLayout(body, 1);

  GroupAnteprima = new QGroupBox(QStringLiteral(" Anteprima "), this);
  auto* preview = new QVBoxLayout(GroupAnteprima);
  ScrollBox = new QScrollArea(GroupAnteprima);
  Picture = new QLabel;
  Picture->setAlignment(Qt::AlignCenter);
  // Lets a double click on the picture open the layout editor, through eventFilter.
  Picture->installEventFilter(this);
  ScrollBox->setWidget(Picture);
  ScrollBox->setWidgetResizable(true);
  preview->addWidget(ScrollBox, 1);
  PanelNavigazione = new QWidget(GroupAnteprima);
  auto* nav = new QHBoxLayout(PanelNavigazione);
  ButtonPrecedente = HintedButton(QStringLiteral("<"),
                                  QStringLiteral("Visualizza l'anteprima del documento precedente"), PanelNavigazione);
  ButtonSuccessivo = HintedButton(QStringLiteral(">"),
                                  QStringLiteral("Visualizza l'anteprima del documento successivo"), PanelNavigazione);
  ButtonSeleziona = HintedButton(QStringLiteral("Seleziona"), QStringLiteral("Seleziona il documento visualizzato"),
                                 PanelNavigazione);
  ButtonRiduci = HintedButton(QStringLiteral("Riduci"), QStringLiteral("Riduci Anteprima"), PanelNavigazione);
  for (QPushButton* b : {ButtonPrecedente, ButtonSuccessivo, ButtonSeleziona, ButtonRiduci}) nav->addWidget(b);
  nav->addStretch();
  preview->addWidget(PanelNavigazione);
  body->addWidget(GroupAnteprima, 3);

  auto* right = new QVBoxLayout;
  body->addLayout(right, 2);
  GroupModelli = new QGroupBox(QStringLiteral(" Modelli "), this);
  auto* kinds = new QGridLayout(GroupModelli);
  // The order is binding: kind() turns a button's index into a ModelKind, and Prepare renames the
  // first four by position. The grid has rows of three, so "Ordini" at index 3 starts the second
  // row.
  const QStringList captions = {QStringLiteral("Preventivi"), QStringLiteral("DdT"),   QStringLiteral("Fatture"),
                                QStringLiteral("Ordini"),     QStringLiteral("Altri"), QStringLiteral("Tutti")};
  for (int i = 0; i < captions.size(); ++i) {
    auto* r = new QRadioButton(captions.at(i), GroupModelli);
    KindButtons.append(r);
    kinds->addWidget(r, i / 3, i % 3);
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      // A change of kind fires toggled twice, once for the button released and once for the one
      // pressed. Only the second refills the list.
      if (!on) return;
      // Tags belong to the kind just left. FillList shows the group and the check box again when
      // the new kind has tags.
      GroupTag->hide();
      CheckBoxNon->hide();
      FillList(true);
    });
  }
  right->addWidget(GroupModelli);
  GroupLista = new QGroupBox(QStringLiteral(" Elenco "), this);
  auto* list = new QVBoxLayout(GroupLista);
  ListBox1 = new QListWidget(GroupLista);
  list->addWidget(ListBox1, 1);
  GroupTag = new QGroupBox(QStringLiteral(" Visualizza solo i modelli con ... "), GroupLista);
  auto* tags = new QVBoxLayout(GroupTag);
  TagList = new QListWidget(GroupTag);
  tags->addWidget(TagList);
  list->addWidget(GroupTag);
  CheckBoxNon = new QCheckBox(QStringLiteral("Non ..."), GroupLista);
  list->addWidget(CheckBoxNon);
  right->addWidget(GroupLista, 1);

  auto* bar = new QHBoxLayout;
  outer->addLayout(bar);
  ButtonIngrandisci = HintedButton(QStringLiteral("Ingrandisci"), QStringLiteral("Ingrandisce l’Anteprima"), this);
  ButtonModifica =
      HintedButton(QStringLiteral("Modifica"), QStringLiteral("Consente la modifica del modulo selezionato"), this);
  ButtonCancella = HintedButton(QStringLiteral("Cancella"),
                                QStringLiteral("Consente la cancellazione del modulo selezionato"), this);
  ButtonHelp = HintedButton(QStringLiteral("Help"), {}, this);
  ButtonOk = HintedButton(QStringLiteral("OK"), {}, this);
  ButtonAnnulla = HintedButton(QStringLiteral("Annulla"), {}, this);
  for (QPushButton* b : {ButtonIngrandisci, ButtonModifica, ButtonCancella, ButtonHelp}) bar->addWidget(b);
  bar->addStretch();
  bar->addWidget(ButtonOk);
  bar->addWidget(ButtonAnnulla);

  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    // The row is -1 when nothing is current, so it is checked before it indexes listed_.
    if (row >= 0 && row < listed_.size()) ShowPreview(listed_.at(row));
  });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { choose(); });
  // A tick filters the list without rebuilding the tags, since a rebuild would clear the tick just
  // made.
  connect(TagList, &QListWidget::itemChanged, this, [this] { FillList(false); });
  connect(CheckBoxNon, &QCheckBox::toggled, this, [this](bool on) {
    GroupTag->setTitle(on ? QStringLiteral(" NON visualizzare i modelli con ... ")
                          : QStringLiteral(" Visualizza solo i modelli con ... "));
    FillList(false);
  });
  connect(ButtonOk, &QPushButton::clicked, this, [this] { choose(); });
  connect(ButtonSeleziona, &QPushButton::clicked, this, [this] { choose(); });
  connect(ButtonAnnulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonIngrandisci, &QPushButton::clicked, this, [this] { SetEnlarged(!enlarged_); });
  connect(ButtonRiduci, &QPushButton::clicked, this, [this] { SetEnlarged(false); });
  connect(ButtonPrecedente, &QPushButton::clicked, this, [this] { step(-1); });
  connect(ButtonSuccessivo, &QPushButton::clicked, this, [this] { step(1); });
  connect(ButtonModifica, &QPushButton::clicked, this, [this] { EditClick(); });
  connect(ButtonCancella, &QPushButton::clicked, this, [this] { DeleteClick(); });
  connect(ButtonHelp, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("utilita/parametri_modulo_schema.html")); });

  int width = 0, height = 0, top = 0, left = 0;
  // A kept size with a zero or negative side counts as no size at all, and the default below is
  // used.
  if (core::LoadWindowPosition(kLeggiPdpFormName, width, height, top, left) && width > 0 && height > 0) {
    setGeometry(left, top, width, height);
  } else {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // On a screen with 1000 usable pixels of height, h is 900 and w is 560 + 636 = 1196, or the
    // screen's width if that is less.
    const int h = int(screen.height() * 0.9);
    const int w = std::min(screen.width(), 560 + int(0.707 * h));
    setGeometry(core::ComputeCenteredPosition(screen.left(), screen.width(), w), 1, w, h);
  }
  core::FitWindowToScreen(*this);  // a size kept on a larger screen
  // Taken after the fit, so it is the geometry the window really opens with; done passes it along
  // with the closing one.
  openedAt_ = geometry();
  // Sets the starting state of panels and buttons. current_ is still empty, so no preview is
  // attempted yet.
  SetEnlarged(false);
  core::InvioPresses(*this, *ButtonOk);
  // Choosing a layout is a read; editing or deleting one changes the parameters.
  mayChange_ = core::ModuleAllowsChange(core::kParametersModule);
  if (!mayChange_) core::MakeReadOnly(*this, {ButtonModifica, ButtonCancella});
}

// With no button checked, as before Prepare, the answer is All.
ModelKind TFormLeggiPdp::kind() const {
  for (int i = 0; i < KindButtons.size(); ++i)
    if (KindButtons.at(i)->isChecked()) return ModelKind(i);
  return ModelKind::All;
}

void TFormLeggiPdp::Prepare(const QString& defaultName, bool otherKinds, int docKind) {
  if (docKind >= 1 && docKind <= 4) {
    // Sales kinds: the names the document parameters give to quotes, DdT, invoices and orders.
    const int kinds[] = {4, 2, 1, 3};
    // Button 0 takes the name of kind 4, button 1 of kind 2, button 2 of kind 1 and button 3 of
    // kind 3. A blank name leaves the built-in caption in place.
    for (int i = 0; i < 4; ++i) {
      const QString name = documents::GetDocumentKindShortPluralName(kinds[i]);
      if (!name.trimmed().isEmpty()) KindButtons.at(i)->setText(name);
    }
  }
  names_ = ListModelNames(core::WorkingFolders().DocumentsFolder.path());
  // Set before a kind is checked, because that fills the list and looks for this name in order to
  // select its row.
  current_ = core::CapitalizeText(defaultName.trimmed());
  KindButtons.at(int(DefaultModelKind(otherKinds, docKind)))->setChecked(true);
  // Checking a button that is already checked emits nothing, so the list is filled here in any
  // case.
  FillList(true);
  // FillList selects the row with the list's signals blocked, so the first preview has to be asked
  // for explicitly.
  ShowPreview(current_);
}

// With rebuildTags the tag list is made anew for the current kind and the whole kind is listed;
// without it the ticks stay and filter the list. The folder is read again each time, so layouts
// added or deleted meanwhile are taken into account.
void TFormLeggiPdp::FillList(bool rebuildTags) {
  names_ = ListModelNames(core::WorkingFolders().DocumentsFolder.path());
  const QStringList ofKind = FilterModels(names_, kind(), {}, false);
  if (rebuildTags) {
    // Setting flags and check states emits itemChanged, which would call FillList again for each
    // tag while the tags are still being added.
    const QSignalBlocker block(TagList);
    TagList->clear();
    for (const QString& description : PresentTagDescriptions(ofKind)) {
      auto* item = new QListWidgetItem(description, TagList);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
    GroupTag->setVisible(TagList->count() > 0);
    CheckBoxNon->setVisible(TagList->count() > 0);
    listed_ = ofKind;
    fitTagGroup();
  } else {
    QStringList ticked;
    // The rows show descriptions, so each ticked one is turned back into its tag for the filter.
    for (int i = 0; i < TagList->count(); ++i)
      if (TagList->item(i)->checkState() == Qt::Checked) ticked.append(TagOfDescription(TagList->item(i)->text()));
    listed_ = FilterModels(names_, kind(), ticked, CheckBoxNon->isChecked());
  }
  // Clearing and refilling move the current row, and each move would run ShowPreview and overwrite
  // current_ before its row is looked up.
  const QSignalBlocker block(ListBox1);
  ListBox1->clear();
  for (const QString& name : listed_) ListBox1->addItem(DisplayedModelName(name));
  // When the filters leave current_ out, the row is -1: nothing is selected, both step buttons are
  // disabled and the preview stays as it was.
  const int row = int(listed_.indexOf(current_));
  if (row >= 0) ListBox1->setCurrentRow(row);
  ButtonPrecedente->setEnabled(row > 0);
  ButtonSuccessivo->setEnabled(row >= 0 && row + 1 < listed_.size());
}

void TFormLeggiPdp::fitTagGroup() {
  // An empty list has no row to measure and reports -1, so a height of 18 stands in.
  const int item = TagList->sizeHintForRow(0) > 0 ? TagList->sizeHintForRow(0) : 18;
  const int wanted = TagList->count() * item + 18;
  // Never under 120, because std::clamp needs its upper bound to be no lower than its lower one.
  // With a list group 500 high the limit is 247; ten tags of 18 want 198, which fits, and the
  // group becomes 222 high.
  const int most = std::max(120, GroupLista->height() / 2 - 3);
  GroupTag->setFixedHeight(std::clamp(wanted, 120, most) + 24);
}

// The name becomes current_ even when no preview can be made, so stepping, editing and choosing
// all refer to it.
void TFormLeggiPdp::ShowPreview(const QString& name) {
  current_ = name;
  const int row = int(listed_.indexOf(name));
  // With three layouts listed and row 2 in view, the back button is on and the forward one off.
  ButtonPrecedente->setEnabled(row > 0);
  ButtonSuccessivo->setEnabled(row >= 0 && row + 1 < listed_.size());
  GroupAnteprima->setTitle(QStringLiteral(" Anteprima: ") + DisplayedModelName(name) + u' ');
  if (name.trimmed().isEmpty() || !PreviewModel(name, !enlarged_)) {
    Picture->clear();
    // Emptied along with the label, or the next resize would bring back the previous layout's
    // page.
    page_ = QPixmap();
    return;
  }
  page_ = QPixmap::fromImage(PreviewBitmap());
  showPicture();
}

// Scales from the full-size page_ each time and not from the picture on show, so repeated resizing
// doesn't blur it. Enlarged, the page goes in at its own size.
void TFormLeggiPdp::showPicture() {
  if (page_.isNull()) return;
  if (enlarged_)
    Picture->setPixmap(page_);
  else
    Picture->setPixmap(page_.scaled(ScrollBox->viewport()->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFormLeggiPdp::showEvent(QShowEvent* event) {
  core::PaintBackground(*this, core::CurrentWindowColours().window);
  QDialog::showEvent(event);
  // Before the window is shown its layout may not have given the viewport its final size, so the
  // picture is fitted again here.
  showPicture();
}

// Switches between the list with a fitted page and the page alone with the step buttons.
// ButtonIngrandisci serves both ways, so its caption and hint change with the state.
void TFormLeggiPdp::SetEnlarged(bool enlarged) {
  enlarged_ = enlarged;
  GroupLista->setVisible(!enlarged);
  GroupModelli->setVisible(!enlarged);
  PanelNavigazione->setVisible(enlarged);
  ScrollBox->setWidgetResizable(!enlarged);
  ButtonIngrandisci->setText(enlarged ? QStringLiteral("Riduci") : QStringLiteral("Ingrandisci"));
  ButtonIngrandisci->setToolTip(enlarged ? QStringLiteral("Riduci Anteprima")
                                         : QStringLiteral("Ingrandisce l’Anteprima"));
  // Only the normal and maximized states are exchanged; a minimized or full-screen window keeps
  // its state.
  if (enlarged && windowState() == Qt::WindowNoState)
    setWindowState(Qt::WindowMaximized);
  else if (!enlarged && windowState() == Qt::WindowMaximized)
    setWindowState(Qt::WindowNoState);
  // The page is fetched again and not just rescaled, because PreviewModel is called with a
  // different argument in each state.
  if (!current_.isEmpty()) ShowPreview(current_);
}

// Moving the list's row is enough, even while the list is hidden: its signal runs ShowPreview,
// which updates current_ and the buttons. Steps past either end do nothing.
void TFormLeggiPdp::step(int delta) {
  const int row = int(listed_.indexOf(current_)) + delta;
  if (row < 0 || row >= listed_.size()) return;
  ListBox1->setCurrentRow(row);
}

// A blank name leaves the window open. chosen_ is what tells the caller that a layout was picked.
void TFormLeggiPdp::choose() {
  if (current_.trimmed().isEmpty()) return;
  chosen_ = true;
  accept();
}

void TFormLeggiPdp::EditClick() {
  if (!mayChange_ || current_.trimmed().isEmpty()) return;
  EditPdpLayout(current_, QStringLiteral("Pdp"), 0, 0, 0, documents::DocParams().DocLockQuestionLabels);
  // Draws the page again so that it shows the layout as it stands after the editor closes.
  ShowPreview(current_);
  ListBox1->setFocus();
}

void TFormLeggiPdp::DeleteClick() {
  const QString file = LayoutFilePath(current_);
  // The file must exist before the question is put, so the user is never asked about a layout that
  // has no file.
  if (!mayChange_ || current_.trimmed().isEmpty() || !QFile::exists(file)) return;
  if (!core::AskTranslatedYesNo(QStringLiteral("Confermi cancellazione modello \"") + current_ + u'"',
                                core::DefaultButton::No))
    return;
  QFile::remove(file);
  // Keeps the ticked tags and reads the folder again, which takes the deleted name off the list.
  FillList(false);
}

void TFormLeggiPdp::done(int result) {
  // Left enlarged (maximized for the preview) it keeps the place it had before.
  if (!enlarged_) {
    // geometry() leaves out the window frame, as does the setGeometry that restores it. Mixing it
    // with the framed position would shift the window at each opening.
    const QRect at = geometry();
    core::SaveWindowPositionEx(kLeggiPdpFormName, {at.width(), at.height(), at.top(), at.left(), 0},
                               {openedAt_.width(), openedAt_.height(), openedAt_.top(), openedAt_.left(), 0});
  }
  QDialog::done(result);
}

void TFormLeggiPdp::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The tag group's limit is half the list group's height, so it is worked out again with the
  // window's size.
  if (GroupTag) fitTagGroup();
  showPicture();
}

bool TFormLeggiPdp::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Picture && event->type() == QEvent::MouseButtonDblClick) {
    EditClick();
    // Ends the double click here, so the label doesn't receive it as well.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Each request gets a window of its own. The result is written only when a layout was chosen;
// otherwise the function returns false and leaves the caller's string untouched.
void InstallModelListForm() {
  InstallModelListWindow([](const QString& defaultName, bool otherKinds, int documentKind, QString& result) {
    TFormLeggiPdp form;
    form.Prepare(defaultName, otherKinds, documentKind);
    form.exec();
    if (!form.Chosen()) return false;
    result = form.CurrentName();
    return true;
  });
}

}  // namespace printing
