// The window that creates a new user archive.
#include "storage/forms/archive_creation_form.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/help_window.h"
#include "storage/archive_choice.h"
#include "storage/archive_names.h"

namespace storage {

// Builds both pages, connects the buttons, then fills the grid with blank rows and sets the
// buttons' visibility. That last part must stay at the end, because fill and showButtons use
// widgets created above.
TFormCreaArch::TFormCreaArch(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Crea Nuovo Archivio"));
  auto* main = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  main->addWidget(PageControl1);

  auto* data = new QWidget(PageControl1);
  auto* dataLayout = new QVBoxLayout(data);
  auto* nameBox = new QGroupBox(QStringLiteral(" Nome Archivio da creare "), data);
  auto* nameRow = new QHBoxLayout(nameBox);
  Edit1 = new QLineEdit(nameBox);
  Edit1->setReadOnly(true);
  Button1n = new QPushButton(QStringLiteral("Sfoglia"), nameBox);
  nameRow->addWidget(Edit1, 1);
  nameRow->addWidget(Button1n);
  dataLayout->addWidget(nameBox);
  // The id of the checked button is cast to NewArchiveStart elsewhere in this class, so the
  // captions must stay in the order of that enumeration.
  RadioGroup1 = core::NewRadioGroup(
      QStringLiteral(" Inizializzare i Campi del nuovo archivio con: "),
      {QStringLiteral("Niente"), QStringLiteral("Indirizzo e telefono"),
       QStringLiteral("Come l’archivio ") + GetElementNamePlural(ClientsArchive()),
       QStringLiteral("I campi di un altro archivio"),
       QStringLiteral("Come l’archivio ") + GetElementNamePlural(ArticlesArchive()), QStringLiteral("Archivio Metel")},
      startGroup_, data);
  dataLayout->addWidget(RadioGroup1);
  auto* otherRow = new QHBoxLayout;
  // The archive to copy starts as the contacts one, so that choice can be used without browsing
  // first.
  Edit2 = new QLineEdit(ContactsArchive()->NOME_ARCH7, data);
  Edit2->setReadOnly(true);
  Button2n = new QPushButton(QStringLiteral("Sfoglia"), data);
  otherRow->addWidget(Edit2, 1);
  otherRow->addWidget(Button2n);
  dataLayout->addLayout(otherRow);
  dataLayout->addStretch();
  auto* dataButtons = new QHBoxLayout;
  auto* cancel1 = new QPushButton(QStringLiteral("Annulla"), data);
  auto* help1 = new QPushButton(QStringLiteral("Help"), data);
  Button_Avanti = new QPushButton(QStringLiteral("Avanti"), data);
  dataButtons->addStretch();
  dataButtons->addWidget(cancel1);
  dataButtons->addWidget(help1);
  dataButtons->addWidget(Button_Avanti);
  dataLayout->addLayout(dataButtons);
  PageControl1->addTab(data, QStringLiteral("Dati"));

  auto* fields = new QWidget(PageControl1);
  auto* fieldsLayout = new QVBoxLayout(fields);
  StringGrid1 =
      core::NewGrid({.titles = {QStringLiteral("N."), QStringLiteral("Descrizione"), QStringLiteral("Lungh.")},
                     .readOnly = false,
                     .styled = true,
                     // Enter or Tab in the length column holds the length and checks the record's.
                     .tab = core::GridTab::NextCell},
                    fields);
  // The number of rows is fixed; fill writes exactly these rows, and deleting one moves the others
  // up instead of shrinking the grid.
  StringGrid1->setRowCount(kNewArchiveRows);
  StringGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  fieldsLayout->addWidget(StringGrid1, 1);
  auto* tools = new QHBoxLayout;
  Label1 = new QLabel(fields);
  Label1->setToolTip(QStringLiteral("Valori max : 27-50-100-130-160-190-220-254-384-508-638-762-892-1016-1524-2032"));
  Button1_Canc = new QPushButton(QStringLiteral("Cancella Riga"), fields);
  Button1_Canc->setToolTip(QStringLiteral("Cancella Riga"));
  Button_Inc = new QPushButton(QStringLiteral("Incolla"), fields);
  Button_Inc->setToolTip(QStringLiteral("Incolla il contenuto degli appunti nella tabella"));
  tools->addWidget(Label1, 1);
  tools->addWidget(Button1_Canc);
  tools->addWidget(Button_Inc);
  fieldsLayout->addLayout(tools);
  auto* fieldButtons = new QHBoxLayout;
  Button_Indietro = new QPushButton(QStringLiteral("Indietro"), fields);
  auto* cancel2 = new QPushButton(QStringLiteral("Annulla"), fields);
  auto* help2 = new QPushButton(QStringLiteral("Help"), fields);
  Button_Crea = new QPushButton(QStringLiteral("Crea"), fields);
  fieldButtons->addWidget(Button_Indietro);
  fieldButtons->addStretch();
  fieldButtons->addWidget(cancel2);
  fieldButtons->addWidget(help2);
  fieldButtons->addWidget(Button_Crea);
  fieldsLayout->addLayout(fieldButtons);
  PageControl1->addTab(fields, QStringLiteral("Campi"));
  PageControl1->tabBar()->setEnabled(false);  // the pages follow "Avanti" and "Indietro"

  startGroup_->button(int(NewArchiveStart::AddressAndTelephone))->setChecked(true);
  // QButtonGroup emits idClicked for a user's click and not for setChecked, which is why the
  // constructor also calls showButtons itself.
  connect(startGroup_, &QButtonGroup::idClicked, this, [this] { showButtons(); });
  connect(Button1n, &QPushButton::clicked, this, [this] {
    const QString name =
        ChooseArchiveBaseName(QStringLiteral("Nome Nuovo Archivio"), QStringLiteral("OK"), Edit1->text(), true);
    // An empty answer or the name of a master archive leaves the name chosen earlier in place.
    if (!name.isEmpty() && !IsMasterArchiveName(name, true)) Edit1->setText(name);
    showButtons();
  });
  connect(Button2n, &QPushButton::clicked, this, [this] {
    const QString name =
        ChooseArchiveBaseName(QStringLiteral("Archivio da duplicare"), QStringLiteral("Duplica"), Edit2->text(), false);
    if (!name.isEmpty()) Edit2->setText(name);
    showButtons();
  });
  connect(Button_Avanti, &QPushButton::clicked, this, [this] { ShowFieldsPage(); });
  connect(Button_Indietro, &QPushButton::clicked, this, [this] { PageControl1->setCurrentIndex(0); });
  connect(Button_Crea, &QPushButton::clicked, this, [this] { CreaClick(); });
  for (QPushButton* b : {cancel1, cancel2}) connect(b, &QPushButton::clicked, this, &QDialog::reject);
  for (QPushButton* b : {help1, help2})
    connect(b, &QPushButton::clicked, this,
            [] { core::ShowHelpPage(QStringLiteral("archivi2\\crea_nuovo_archivio.html")); });
  connect(Button1_Canc, &QPushButton::clicked, this, [this] { deleteRow(); });
  connect(Button_Inc, &QPushButton::clicked, this, [this] {
    StringGrid1->setCurrentCell(0, 1);
    core::PasteClipboardIntoGrid(*StringGrid1, false, 1, 2);
    QString text;
    // A paste can change several rows at once, so the record length is worked out again over the
    // whole grid.
    CheckNewRecordLength(rows(), text);
    Label1->setText(text);
  });
  // A typed length is checked (a box for one that is no number or a record too long) once the
  // cell's editor is closed; Enter leaves the cursor on the cell.
  connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // The filling_ flag keeps the window's own writes from being taken for typing. The row number
    // is captured rather than the item, because fill may have replaced the item by the time the
    // delayed call runs.
    if (!filling_ && item->column() == 2)
      core::RunAfterCellCommit(*StringGrid1, [this, row = item->row()] { lengthConfirmed(row); });
  });
  core::InstallCellCommit(*StringGrid1, core::EnterStaysOnCell);
  fill({});
  resize(520, 560);
  showButtons();
  core::InvioPressesNothing(*this);
}

// The value must be the id of a button in the group, since QButtonGroup::button returns null for
// an unknown id.
void TFormCreaArch::setStart(NewArchiveStart start) { startGroup_->button(int(start))->setChecked(true); }

void TFormCreaArch::showButtons() {
  const bool other = startGroup_->checkedId() == int(NewArchiveStart::OtherArchive);
  Edit2->setVisible(other);
  Button2n->setVisible(other);
  // The second name counts just when another archive is to be copied; for the other choices a new
  // name is enough to show "Avanti" and "Crea".
  const bool ready = !Edit1->text().isEmpty() && (!other || !Edit2->text().isEmpty());
  Button_Avanti->setVisible(ready);
  Button_Crea->setVisible(ready);
}

// Replaces the content of the whole grid: three entries fill the first three rows and blank the
// rest, while entries beyond kNewArchiveRows are left out. QTableWidget deletes the items that
// setItem replaces, so no pointer to an old cell may be kept across this call.
void TFormCreaArch::fill(const QList<NewArchiveField>& rows) {
  // Each setItem emits itemChanged; without the flag every length written here would queue a check
  // of its own.
  filling_ = true;
  for (int r = 0; r < kNewArchiveRows; ++r) {
    StringGrid1->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
    // With no other flag than enabled, the row number can be neither edited nor selected.
    StringGrid1->item(r, 0)->setFlags(Qt::ItemIsEnabled);
    StringGrid1->setItem(r, 1, new QTableWidgetItem(r < rows.size() ? rows[r].name : QString()));
    StringGrid1->setItem(r, 2, new QTableWidgetItem(r < rows.size() ? rows[r].length : QString()));
  }
  filling_ = false;
  QString text;
  // The parameter hides the method of the same name, hence the explicit this; the check reads back
  // what the grid now holds.
  CheckNewRecordLength(this->rows(), text);
  Label1->setText(text);
}

void TFormCreaArch::ShowFieldsPage() {
  // The key joins the chosen start and the other archive's name. Going back and forward without
  // changing either keeps the fields typed by the user, while a change refills the grid and drops
  // them. The key contains a "|" in any case, so it cannot equal an empty filledFor_.
  const QString wanted = QString::number(startGroup_->checkedId()) + u'|' + Edit2->text();
  if (wanted != filledFor_) {
    fill(NewArchiveFields(NewArchiveStart(startGroup_->checkedId()), Edit2->text()));
    filledFor_ = wanted;
  }
  // Tested at each passage, because the name may have changed on the first page; a master
  // archive's name still lets the fields be seen, but not created.
  Button_Crea->setEnabled(!IsMasterArchiveName(Edit1->text(), false));
  PageControl1->setCurrentIndex(1);
}

// Gives one entry per grid row, blank ones included, so that an index in the list equals the grid
// row; deleteRow depends on this. A cell without an item reads as empty text.
QList<NewArchiveField> TFormCreaArch::rows() const {
  QList<NewArchiveField> rows;
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    const QTableWidgetItem* name = StringGrid1->item(r, 1);
    const QTableWidgetItem* length = StringGrid1->item(r, 2);
    rows.append({name ? name->text() : QString(), length ? length->text() : QString()});
  }
  return rows;
}

void TFormCreaArch::lengthConfirmed(int row) {
  // Writing the reformatted length emits itemChanged again; the flag stops that from queuing
  // another check, which would otherwise repeat itself.
  filling_ = true;
  StringGrid1->item(row, 2)->setText(ReformatFieldLength(StringGrid1->item(row, 2)->text()));
  filling_ = false;
  QString text;
  // The whole record is checked, not just this row, since its length depends on all the fields.
  CheckNewRecordLength(rows(), text);
  Label1->setText(text);
}

void TFormCreaArch::deleteRow() {
  // currentRow is -1 when no cell is current; the first row is deleted in that case.
  const int current = qMax(0, StringGrid1->currentRow());
  QList<NewArchiveField> all = rows();
  all.removeAt(current);
  // A blank row at the end makes up for the one removed, and fill then numbers the rows afresh:
  // after deleting row 3, the former row 4 becomes row 3.
  all.append(NewArchiveField{});
  fill(all);
  // The cursor returns to the same position, now holding the row that followed, so repeated clicks
  // delete consecutive rows.
  StringGrid1->setCurrentCell(current, 1);
}

bool TFormCreaArch::CreaClick() {
  QString text;
  // The rows are read once, so the list that passed the check is the very one the archive is
  // created from.
  const QList<NewArchiveField> all = rows();
  const bool fits = CheckNewRecordLength(all, text);
  Label1->setText(text);
  // When the record is too long or the creation fails, the window stays open with everything
  // typed, ready for another try.
  if (!fits || !CreateArchiveFromRows(Edit1->text(), all)) return false;
  // Set just after a successful creation, so created() stays false when the window is cancelled or
  // closed.
  created_ = true;
  accept();
  return true;
}

bool ShowCreateArchiveForm() {
  TFormCreaArch form;
  form.exec();
  // The answer comes from the flag set by CreaClick, not from the result code of exec.
  return form.created();
}

}  // namespace storage
