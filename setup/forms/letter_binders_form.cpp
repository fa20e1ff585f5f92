// TFormWriteDoc: the letters binders window.
#include "setup/forms/letter_binders_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/custom_parameters_state.h"
#include "core/forms/invio_button.h"
#include "core/forms/typed_date_edit.h"
#include "core/forms/window_colours_form.h"
#include "core/forms/window_position_keeper.h"
#include "core/help_window.h"
#include "core/library_routines.h"
#include "core/text_utils.h"
#include "setup/letter_models.h"
#include "storage/element_list.h"

namespace setup {

namespace letter_binders_form {

// Runs a modal dialog over the letter models of one of four binders, narrowed by a search text,
// where a model can be edited, previewed, deleted or taken as e-mail text. A change of binder or
// search goes through RefreshModelList, which rebuilds the list and ends in UpdateButtons, so the
// buttons follow the current row. Row 0 is the entry for a new model, so only rows above 0 stand
// for models. The letter commands gather the widgets' state into one request in PrintLetters.
// Binder and search text outlive the dialog: the constructor reads them from shared state and done
// writes them back.
class LettersFormWindow final : public LettersWindow {
 public:
  void run(storage::PArchivio archive, storage::LettersDocumentsOptions options) override {
    TFormWriteDoc form(archive, options);
    form.exec();
  }
};

}  // namespace letter_binders_form

TFormWriteDoc::TFormWriteDoc(storage::PArchivio archive, storage::LettersDocumentsOptions options, QWidget* parent)
    : QDialog(parent), archive_(archive), options_(options) {
  setWindowTitle(QStringLiteral("Lettere/Documenti"));
  GroupModels = new QGroupBox(QStringLiteral(" Modelli: "), this);
  ListModels = new QListWidget(GroupModels);
  auto* gl = new QVBoxLayout(GroupModels);
  gl->addWidget(ListModels);

  auto* binderBox = new QGroupBox(QStringLiteral(" Raccoglitore "), this);
  auto* bl = new QHBoxLayout(binderBox);
  Binders = new QButtonGroup(this);
  // The button id is the binder index that Binder() returns, and the caption follows from it: id 2
  // gives 'A' + 2, "C".
  for (int b = 0; b < 4; ++b) {
    auto* r = new QRadioButton(QString(QChar(u'A' + b)), binderBox);
    Binders->addButton(r, b);
    bl->addWidget(r);
  }
  // QButtonGroup::button returns null for an unknown id, so the stored index goes through
  // ClampItemIndex with the count of four before the lookup.
  Binders->button(core::ClampItemIndex(core::Customisation().LettersBinderIndex, 4))->setChecked(true);

  auto* searchLabel = new QLabel(QStringLiteral("Cerca ..."), this);
  // The last search text is put in before textChanged is connected; the RefreshModelList call at
  // the end of the constructor applies it once all widgets exist.
  EditSearch = new QLineEdit(LetterBinders().SearchText, this);
  EditSearch->setToolTip(QStringLiteral("Inserire la parte di testo che si vuole ricercare"));
  ButtonContinue = new QToolButton(this);
  ButtonContinue->setText(QStringLiteral(">>"));
  ButtonContinue->setToolTip(QStringLiteral("Consente di continuare la ricerca"));
  ButtonClear = new QToolButton(this);
  ButtonClear->setText(QStringLiteral("X"));
  ButtonClear->setToolTip(QStringLiteral("Cancella la casella Cerca ..."));

  ButtonEdit = new QPushButton(QStringLiteral("Modifica Modello"), this);
  ButtonDelete = new QPushButton(QStringLiteral("Cancella Modello"), this);
  ButtonDelete->setToolTip(QStringLiteral("Cancella il modello attivo"));
  CheckConfirm = new QCheckBox(QStringLiteral("Chiedi conferma"), this);
  CheckConfirm->setChecked(true);
  ButtonEmail = new QPushButton(QStringLiteral("Scegli testo x email"), this);
  ButtonEmail->setToolTip(QStringLiteral("Seleziona il modello e passa il testo all'email"));
  ButtonEmail->setVisible(options.emailChoice);

  LabelDate = new QLabel(QStringLiteral("Data"), this);
  DateLetter = new core::TypedDateEdit(core::GetReferenceDate(), this);
  auto* progressiveLabel = new QLabel(QStringLiteral("Progressivo"), this);
  SpinProgressive = new QSpinBox(this);
  // The default range of a QSpinBox is 0 to 99 and would cut larger numbers, including the one
  // PrintLetters writes back here.
  SpinProgressive->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  SpinProgressive->setValue(0);
  GroupPreview = new QGroupBox(QStringLiteral(" Anteprima di "), this);
  auto* pl = new QVBoxLayout(GroupPreview);
  // The two buttons share a parent, so checking one unchecks the other. They have no caption until
  // RefreshModelList finds more than one record.
  PreviewOne = new QRadioButton(GroupPreview);
  PreviewAll = new QRadioButton(GroupPreview);
  pl->addWidget(PreviewOne);
  pl->addWidget(PreviewAll);
  ButtonPreview = new QPushButton(QStringLiteral("Anteprima di Stampa"), this);
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  auto* close = new QPushButton(QStringLiteral("Chiudi"), this);

  auto* right = new QVBoxLayout;
  right->addWidget(binderBox);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(searchLabel);
  searchRow->addWidget(EditSearch, 1);
  searchRow->addWidget(ButtonContinue);
  searchRow->addWidget(ButtonClear);
  right->addLayout(searchRow);
  right->addWidget(ButtonEdit);
  auto* deleteRow = new QHBoxLayout;
  deleteRow->addWidget(ButtonDelete);
  deleteRow->addWidget(CheckConfirm);
  right->addLayout(deleteRow);
  right->addWidget(ButtonEmail);
  auto* dateGrid = new QGridLayout;
  dateGrid->addWidget(LabelDate, 0, 0);
  dateGrid->addWidget(DateLetter, 0, 1);
  dateGrid->addWidget(progressiveLabel, 1, 0);
  dateGrid->addWidget(SpinProgressive, 1, 1);
  right->addLayout(dateGrid);
  right->addWidget(GroupPreview);
  right->addWidget(ButtonPreview);
  right->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(help);
  bottom->addWidget(close);
  right->addLayout(bottom);
  auto* main = new QHBoxLayout(this);
  main->addWidget(GroupModels, 1);
  main->addLayout(right);
  resize(620, 440);

  connect(EditSearch, &QLineEdit::textChanged, this, &TFormWriteDoc::RefreshModelList);
  connect(ButtonContinue, &QToolButton::clicked, this, &TFormWriteDoc::RefreshModelList);
  // Clearing a filled box emits textChanged, which refreshes the list. The shared search text is
  // emptied here at once, without waiting for done.
  connect(ButtonClear, &QToolButton::clicked, this, [this] {
    EditSearch->clear();
    LetterBinders().SearchText.clear();
    EditSearch->setFocus();
  });
  connect(Binders, &QButtonGroup::idClicked, this, [this] {
    RefreshModelList();
    EditSearch->setFocus();
  });
  // Refilling the list moves the current row and so lands in UpdateButtons too; that method only
  // derives widget state from the current state, so repeated calls do no harm.
  connect(ListModels, &QListWidget::currentRowChanged, this, &TFormWriteDoc::UpdateButtons);
  connect(ListModels, &QListWidget::itemDoubleClicked, this, &TFormWriteDoc::PreviewClick);
  connect(ButtonEdit, &QPushButton::clicked, this, &TFormWriteDoc::EditModelClick);
  connect(ButtonPreview, &QPushButton::clicked, this, &TFormWriteDoc::PreviewClick);
  connect(ButtonEmail, &QPushButton::clicked, this, &TFormWriteDoc::EmailTextClick);
  connect(ButtonDelete, &QPushButton::clicked, this, &TFormWriteDoc::DeleteModelClick);
  connect(help, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("anagrafica\\lettere_documenti.html")); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  RefreshModelList();
  EditSearch->setFocus();
  // The loaded position is kept because done hands it back to KeepWindowPosition under the same
  // window name.
  loadedPlace_ = core::RestoreWindowPosition(*this, QStringLiteral("TFormWriteDoc"));
  core::ApplyShownWindowColours(*this, {});
  core::InvioPressesNothing(*this);
}

// checkedId is -1 when no button is checked; that becomes 0, the binder A.
int TFormWriteDoc::Binder() const { return std::max(0, Binders->checkedId()); }

// Rebuilds everything from the binder, the search text and the options, so it can be called at any
// time after construction. The selection returns to row 0 and the letter date to the reference
// date; the progressive number is left alone.
void TFormWriteDoc::RefreshModelList() {
  const QStringList titles = ModelTitles(Binder(), storage::IsArticleTypeArchive(archive_), EditSearch->text());
  GroupModels->setTitle(QStringLiteral(" Modelli raccoglitore %1 ").arg(QChar(u'A' + Binder())));
  ButtonClear->setVisible(!EditSearch->text().trimmed().isEmpty());
  ListModels->clear();
  // The new model entry must go in before the titles: the other methods take row 0 as "no model"
  // and rows from 1 as titles.
  ListModels->addItem(QString::fromLatin1(kNewModelItem));
  ListModels->addItems(titles);
  ListModels->setCurrentRow(0);
  const bool printing = options_.printing;
  for (QWidget* w : std::initializer_list<QWidget*>{ButtonPreview, LabelDate, DateLetter}) w->setVisible(printing);
  GroupPreview->setVisible(false);
  PreviewOne->setChecked(true);
  if (printing) {
    DateLetter->setDate(core::GetReferenceDate());
    // A single record counts as 1 whatever is selected in the archive. With 3 selected elements
    // the preview group appears with "all" checked; with 0 or 1 it stays hidden and PreviewOne
    // stays checked.
    const int count = options_.singleRecord ? 1 : storage::CountSelectedElements(archive_->PElemtr);
    if (count > 1) {
      const QStringList items = RecordChoiceItems(archive_, count);
      PreviewOne->setText(items.at(0));
      PreviewAll->setText(items.at(1));
      PreviewAll->setChecked(true);
      GroupPreview->setVisible(true);
    }
  }
  UpdateButtons();
}

void TFormWriteDoc::UpdateButtons() {
  // Both row 0 and -1, the value for no current row, mean that no model is chosen.
  const bool model = ListModels->currentRow() > 0;
  for (QPushButton* b : {ButtonPreview, ButtonEmail, ButtonDelete}) b->setEnabled(model);
  ButtonEdit->setText(model ? QStringLiteral("Modifica Modello") : QStringLiteral("Nuovo Modello"));
  ButtonContinue->setVisible(!EditSearch->text().isEmpty());
}

// Returns an empty string when no model is chosen, and PrintLetters passes that on in the request
// unchanged.
QString TFormWriteDoc::GetSelectedModelFile() const {
  if (ListModels->currentRow() <= 0) return {};
  return ModelFileOfTitle(ListModels->currentItem()->text());
}

void TFormWriteDoc::PrintLetters(bool editModel, bool emailText) {
  // The "all" choice counts only while its group is on screen, so a hidden button cannot widen the
  // request. showMode is 0 without the e-mail option; with it, 2 when the text is wanted for the
  // e-mail and 1 for the other commands.
  LetterRequest request{.archive = archive_,
                        .modelFile = GetSelectedModelFile(),
                        .editModel = editModel,
                        .allSelected = GroupPreview->isVisible() && PreviewAll->isChecked(),
                        .showMode = !options_.emailChoice ? 0
                                    : emailText           ? 2
                                                          : 1,
                        .date = DateLetter->date(),
                        .progressive = SpinProgressive->value()};
  // The qualifier is needed: inside the class the plain name finds this member, not the namespace
  // function.
  setup::PrintLetters(request);
  // The number is read back from the request after the call, and only if the request names a model
  // file; otherwise the box keeps its value.
  if (!request.modelFile.isEmpty()) SpinProgressive->setValue(request.progressive);
}

// The titles may differ after editing, so the list is read again, which also moves the selection
// to row 0.
void TFormWriteDoc::EditModelClick() {
  PrintLetters(true, false);
  RefreshModelList();
}

void TFormWriteDoc::PreviewClick() { PrintLetters(false, false); }

// The request is carried out before TextChosen is set and the dialog closes, since it needs the
// model still selected in the list.
void TFormWriteDoc::EmailTextClick() {
  PrintLetters(false, true);
  LetterBinders().TextChosen = true;
  accept();
}

void TFormWriteDoc::DeleteModelClick() {
  if (ListModels->currentRow() <= 0) return;
  DeleteModel(ListModels->currentItem()->text(), CheckConfirm->isChecked());
  RefreshModelList();
}

// Accept, reject and closing the window all end here, so the binder, search text and position are
// kept whichever way the dialog ends. The position is taken before QDialog::done, which hides the
// window.
void TFormWriteDoc::done(int r) {
  core::Customisation().LettersBinderIndex = Binder();
  LetterBinders().SearchText = EditSearch->text();
  core::KeepWindowPosition(*this, QStringLiteral("TFormWriteDoc"), loadedPlace_);
  QDialog::done(r);
}

// The installed object is static because its address is handed over and must stay valid after this
// function returns; the dialog itself is built anew for each run.
void InstallLetterBindersForm() {
  static letter_binders_form::LettersFormWindow window;  // the window, installed once for the run
  InstallLettersWindow(&window);
}

}  // namespace setup
