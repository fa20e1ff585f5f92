// The window of renaming, duplication and copy of elements.
#include "storage/forms/archive_duplication_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/folder_names.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/help_window.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "storage/archive_choice.h"
#include "storage/archive_load.h"

namespace storage {

namespace archive_duplication_form {

// Builds one dialog for three jobs picked by mode: renaming an archive, duplicating it, or copying
// elements into another one. The constructor takes its wording from a table and, for the copy
// only, adds a second page of field grids. There BuildCorrespondence loads the destination, fills
// the grids and sets upToDate_, which showButtons needs before it uncovers "OK"; a change in
// either name clears it. OkClick then exports with the rows read from the grid, or passes the two
// names on in the other modes, and leaves the outcome in confirmed_ for the caller.
struct ModeTexts {
  const char *caption, *page, *title, *origin, *destination, *check, *help;
};
// The constructor reads the row at mode number minus one, so the order here must follow the
// numbers: mode 3 takes index 2, "Esporta Archivio".
const ModeTexts kDuplicationModes[] = {
    {"Rinomina Archivio", "Rinomina", "Cambio Nome Archivio", " Archivio a cui si vuole cambiare il nome ",
     " Nuovo nome da dare all'archivio ", "", "archivi2\\rinomina_archivio.html"},
    {"Duplica Archivio", "Duplica", "Duplica Struttura Archivio", " Archivio da Duplicare ", " Nuovo Archivio ",
     "Duplica anche gli elementi dell'archivio", "archivi2\\duplica_archivio.html"},
    {"Esporta Archivio", "Archivi", "Esporta Elementi su un altro archivio", " Archivio Origine ",
     " Archivio Destinazione ", "Utilizzare lo stesso codice interno dell'archivio origine",
     "archivi2\\copia_elementi_archivio.html"},
};

// Setting only the enabled and selectable flags drops the editable one, so a cell can be typed in
// only when the caller asks for it. The table owns the item once setItem has taken it.
QTableWidgetItem* Cell(const QString& text, bool editable = false) {
  auto* item = new QTableWidgetItem(text);
  if (!editable) item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace archive_duplication_form

using namespace archive_duplication_form;

TFormDuplicaArch::TFormDuplicaArch(DuplicationMode mode, QWidget* parent) : QDialog(parent), mode_(mode) {
  const ModeTexts& t = kDuplicationModes[int(mode) - 1];
  const bool copy = mode == DuplicationMode::CopyElements;
  setWindowTitle(QString::fromUtf8(t.caption));
  auto* main = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  main->addWidget(PageControl1, 1);
  auto* first = new QWidget(PageControl1);
  auto* firstLayout = new QVBoxLayout(first);
  StaticText1 = new QLabel(QString::fromUtf8(t.title), first);
  QFont bold = StaticText1->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  StaticText1->setFont(bold);
  firstLayout->addWidget(StaticText1);
  // The edit and the button come in as references to pointers, so each call fills the form's own
  // members.
  const auto box = [first, firstLayout](const char* title, QLineEdit*& edit, QPushButton*& button) {
    auto* group = new QGroupBox(QString::fromUtf8(title), first);
    auto* row = new QHBoxLayout(group);
    edit = new QLineEdit(group);
    button = new QPushButton(QStringLiteral("Sfoglia"), group);
    row->addWidget(edit, 1);
    row->addWidget(button);
    firstLayout->addWidget(group);
    return group;
  };
  GroupBox1 = box(t.origin, Edit1, Button1);
  GroupBox2 = box(t.destination, Edit2, Button2);
  // Set before textChanged is connected: the slot calls showButtons, which needs buttons that are
  // made further down.
  Edit1->setText(core::GetFileTitleCapitalized(ContactsArchive()->NOME_ARCH7));
  CheckBox1 = new QCheckBox(QString::fromUtf8(t.check), first);
  // Hidden, not left out: OkClick reads this box in every mode.
  CheckBox1->setVisible(mode != DuplicationMode::Rename);
  firstLayout->addWidget(CheckBox1);
  firstLayout->addStretch();
  PageControl1->addTab(first, QString::fromUtf8(t.page));
  if (copy) {
    // In the copy both names are read-only to the keyboard. The origin stays the archive of
    // ContactsArchive(), and the destination changes through "Sfoglia", whose setText still works
    // on a read-only edit.
    Edit1->setReadOnly(true);
    Edit2->setReadOnly(true);
    Button1->hide();
    auto* fields = new QWidget(PageControl1);
    auto* fieldsLayout = new QHBoxLayout(fields);
    const auto grid = [fields, fieldsLayout](const QString& title, const QStringList& columns, int stretch) {
      auto* column = new QVBoxLayout;
      column->addWidget(new QLabel(title, fields));
      QTableWidget* table = core::NewGrid({.titles = columns, .readOnly = false, .styled = true}, fields);
      table->horizontalHeader()->setStretchLastSection(false);
      column->addWidget(table, 1);
      fieldsLayout->addLayout(column, stretch);
      return table;
    };
    StringGrid1 = grid(QStringLiteral("Corrispondenza Campi"),
                       {QStringLiteral("N."), QStringLiteral("Nel campo ..."), QStringLiteral("copiare il campo"),
                        QStringLiteral("N.")},
                       3);
    StringGrid2 =
        grid(QStringLiteral("Campi Archivio Origine"), {QStringLiteral("N."), QStringLiteral("Nome campo")}, 2);
    // Enter or Tab in the origin-number column checks the number typed: Tab goes through the cells.
    core::SetGridTab(*StringGrid1, core::GridTab::NextCell);
    PageControl1->addTab(fields, QStringLiteral("Campi"));
    // A typed field number is checked (a box for one that is no number) once the cell's editor is
    // closed; Enter leaves the cursor on the cell.
    connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
      // itemChanged also comes from cells written by code, hence the filling_ test. The row number
      // is captured instead of the item, because the check runs later and a refill replaces the
      // items.
      if (!filling_ && item->column() == 3)
        core::RunAfterCellCommit(*StringGrid1, [this, row = item->row()] { originNumberConfirmed(row); });
    });
    core::InstallCellCommit(*StringGrid1, core::EnterStaysOnCell);
  } else {
    // The grids exist in the copy alone; BuildCorrespondence tests the mode before it touches
    // them.
    StringGrid1 = StringGrid2 = nullptr;
  }
  auto* buttons = new QHBoxLayout;
  Button_Corr = new QPushButton(QStringLiteral("Corrispondenza fra i campi"), this);
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn2 = new QPushButton(QStringLiteral("Annulla"), this);
  BitBtn3 = new QPushButton(QStringLiteral("Help"), this);
  buttons->addWidget(Button_Corr);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn3);
  main->addLayout(buttons);

  // The copy adds elements to the destination and replaces nothing: choosing one that is there
  // asks nothing.
  const auto browse = [](QGroupBox* group, QLineEdit* edit, bool save, bool confirm) {
    const QString name =
        ChooseArchiveBaseName(group->title(), QStringLiteral("Seleziona"), edit->text(), save, confirm);
    // An empty answer leaves the name already there.
    if (!name.isEmpty()) edit->setText(name);
  };
  connect(Button1, &QPushButton::clicked, this, [this, browse] { browse(GroupBox1, Edit1, false, true); });
  connect(Button2, &QPushButton::clicked, this, [this, browse, copy] { browse(GroupBox2, Edit2, true, !copy); });
  for (QLineEdit* e : {Edit1, Edit2})
    connect(e, &QLineEdit::textChanged, this, [this] {
      // The grid was built for the earlier names, so "OK" is hidden again in the copy until the
      // correspondence is rebuilt.
      upToDate_ = false;
      showButtons();
    });
  // A destination that cannot be loaded leaves the window on the page it was: no empty
  // correspondence to fill, and "OK" stays hidden.
  connect(Button_Corr, &QPushButton::clicked, this, [this] {
    // The page is turned after a successful build, so currentChanged finds upToDate_ set and does
    // not load the destination a second time.
    if (BuildCorrespondence()) PageControl1->setCurrentIndex(1);
  });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
    // The tab can also be clicked directly, without the button. Going back to page 0 fires this
    // slot again, but with page 0 it does nothing.
    if (page == 1 && !upToDate_ && !BuildCorrespondence()) PageControl1->setCurrentIndex(0);
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  const QString help = QString::fromUtf8(t.help);
  connect(BitBtn3, &QPushButton::clicked, this, [help] { core::ShowHelpPage(help); });
  resize(copy ? 760 : 480, copy ? 480 : 300);
  showButtons();
  core::InvioPressesNothing(*this);  // the button copies the archive: only a click or its key starts it
}

TFormDuplicaArch::~TFormDuplicaArch() {
  // The element list is released by its own call while the record still exists; the unique_ptr
  // then deletes the record.
  if (destination_) FreeElementList(destination_.get());
}

void TFormDuplicaArch::showButtons() {
  const bool both = !Edit1->text().trimmed().isEmpty() && !Edit2->text().trimmed().isEmpty();
  const bool copy = mode_ == DuplicationMode::CopyElements;
  // With both names given, the copy shows one of the two buttons: "Corrispondenza fra i campi"
  // while upToDate_ is false, "OK" once it is true. With a name missing both are hidden. The other
  // modes need just the two names.
  BitBtn1->setVisible(both && (!copy || upToDate_));
  // isHidden tells what was asked for the button; isVisible would be false for as long as the
  // window itself is not shown.
  Button_Corr->setVisible(copy && both && BitBtn1->isHidden());
}

bool TFormDuplicaArch::BuildCorrespondence() {
  if (mode_ != DuplicationMode::CopyElements || Edit2->text().trimmed().isEmpty()) return false;
  // The archive is loaded into a new record, so a failed load returns with the previous
  // destination_ and the grids as they were.
  auto destination = std::make_unique<RecArchivio>();
  destination->TipoArc7 = APersonale78;
  if (!LoadArchive(destination.get(), Edit2->text().trimmed().toUpper(), false, true)) return false;
  // The move below deletes the old record, so its list must be freed first, while it can still be
  // reached.
  if (destination_) FreeElementList(destination_.get());
  destination_ = std::move(destination);
  PArchivio origin = ContactsArchive();
  const std::vector<ExportRow> rows = BuildExportCorrespondence(origin, destination_.get());
  // Filling the cells emits itemChanged just as typing does; the flag keeps originNumberConfirmed
  // from running for each of them.
  filling_ = true;
  StringGrid1->setRowCount(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r) {
    const ExportRow& row = rows[std::size_t(r)];
    StringGrid1->setItem(r, 0, Cell(core::IntToTwoDigits(row.destinationField)));
    StringGrid1->setItem(r, 1, Cell(row.destinationText));
    StringGrid1->setItem(r, 2, Cell(row.originText));
    // A field with no origin gets a blank, which exportRows reads back as 0. This is the one
    // column that can be edited.
    StringGrid1->setItem(r, 3, Cell(row.originField > 0 ? core::IntToTwoDigits(row.originField) : QString(), true));
  }
  StringGrid2->setRowCount(origin->Arita);
  // Fields are numbered from 1 and grid rows from 0: field 1 goes to row 0.
  for (int k = 1; k <= origin->Arita; ++k) {
    StringGrid2->setItem(k - 1, 0, Cell(core::IntToTwoDigits(k)));
    StringGrid2->setItem(k - 1, 1, Cell(ExportFieldText(origin, k)));
  }
  filling_ = false;
  for (QTableWidget* g : {StringGrid1, StringGrid2}) g->resizeColumnsToContents();
  upToDate_ = true;
  showButtons();
  return true;
}

// Brings the name in column 2 into line with the number just typed in column 3. A blank counts as
// 0 and raises no warning.
void TFormDuplicaArch::originNumberConfirmed(int row) {
  const QString text = StringGrid1->item(row, 3)->text().trimmed();
  const int field = text.isEmpty() ? 0 : core::TextToIntOrWarn(text);
  // Both setText calls below would emit itemChanged, and the one on column 3 would start this
  // check again.
  filling_ = true;
  const QString shown = ExportFieldText(ContactsArchive(), field);
  StringGrid1->item(row, 2)->setText(shown);
  // A number that gives no field text is wiped, so the row counts as having no origin.
  if (shown.isEmpty()) StringGrid1->item(row, 3)->setText(QString());
  filling_ = false;
}

std::vector<ExportRow> TFormDuplicaArch::exportRows() const {
  std::vector<ExportRow> rows;
  bool bad = false;
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    ExportRow row;
    // The destination field comes from the position of the row, not from column 0: row 0 is field
    // 1. Rows must therefore stay in the order BuildCorrespondence gave them.
    row.destinationField = r + 1;
    const QString text = StringGrid1->item(r, 3)->text().trimmed();
    bool error = false;
    row.originField = text.isEmpty() ? 0 : core::TextToIntFlag(text, error);
    // Errors are gathered over the whole grid, so there is one report after the loop instead of
    // one for each bad cell.
    bad = bad || error;
    rows.push_back(row);
  }
  core::ReportNumericErrors(bad, QString());
  return rows;
}

bool TFormDuplicaArch::OkClick() {
  if (mode_ == DuplicationMode::CopyElements) {
    // Without a loaded destination nothing is copied and the window stays open.
    if (!destination_) return false;
    ExportArchiveElements(ContactsArchive(), destination_.get(), exportRows(), CheckBox1->isChecked());
    confirmed_ = true;
  } else {
    confirmed_ =
        ConfirmArchiveDuplication(mode_, Edit1->text().trimmed(), Edit2->text().trimmed(), CheckBox1->isChecked());
  }
  // When the renaming or duplication is not confirmed the window stays open with its names, ready
  // for another try.
  if (confirmed_) accept();
  return confirmed_;
}

// exec returns after the window has closed; the answer is taken from confirmed_, which stays false
// when the user leaves with "Annulla".
bool ShowArchiveDuplicationForm(DuplicationMode mode) {
  TFormDuplicaArch form{mode};
  form.exec();
  return form.confirmed();
}

}  // namespace storage
