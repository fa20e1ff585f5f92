// The field correspondence editor.
#include "storage/forms/field_correspondence_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/system_data_state.h"
#include "storage/archive_names.h"
#include "storage/archive_schema.h"
#include "storage/archive_structure_editor.h"

namespace storage {

namespace field_correspondence_form {

// Edits which archive field stands for each predefined field, working on rows_, a copy that the
// archive does not see until Save. A row is changed by picking a field for the current grid row,
// by pairing two fields on the second page or by the automatic search, and the grid shows the
// result. FillCorrespondenceGrid reads rows_ from the archive again, so it must follow Save
// whenever changes are to be kept. Row i of the grid is entry i of rows_, and all the editing
// methods depend on that match.
const char* const kExplanation[] = {
    "Indicare al programma la corrispondenza fra i campi dell'archivio e quelli utilizzati dal programma ",
    "per l'aggiornamento automatico dei dati. Questa corrispondenza è molto importante per il corretto ",
    "funzionamento del programma. ",
    "",
    "I campi che non hanno una corrispondenza definita sono preceduti da un asterisco e sono elencati ",
    "sulla destra della finestra. Dopo la modifica salvare con il tasto OK e rientrare in questo comando ",
    "controllando ",
    "che non vi siano campi, che si vogliono utilizzare, senza corrispondenza.",
};

}  // namespace field_correspondence_form

// The pages and buttons are built first and filled at the end, because FillCorrespondenceGrid
// writes to the combo boxes, the grid, the memo and the search controls.
TFormArchNm::TFormArchNm(PArchivio archive, QWidget* parent) : QDialog(parent), archive_(archive) {
  setWindowTitle(QStringLiteral("Corrispondenza fra i campi dell'archivio ") + GetArchiveDisplayName(archive) +
                 QStringLiteral(" e quelli predefiniti"));
  auto* main = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  main->addWidget(PageControl1, 1);

  auto* list = new QWidget(PageControl1);
  auto* listLayout = new QHBoxLayout(list);
  GroupBox2 = new QGroupBox(list);
  auto* gridBox = new QVBoxLayout(GroupBox2);
  StringGrid2 = core::NewGrid({.titles = {QStringLiteral("N."), QStringLiteral("Campo predefinito da assegnare"),
                                          QStringLiteral("Campo archivio")},
                               .styled = true,
                               .selection = core::GridSelection::OneRow},
                              GroupBox2);
  // The colours are worked out from rows_ at each painting, so an assignment has only to repaint
  // the grid. If the grid has another kind of delegate, it keeps that delegate's own colours.
  if (auto* painter = dynamic_cast<core::GridCellPainter*>(StringGrid2->itemDelegate()))
    painter->colours = [this](const core::GridCellPlace& place) {
      return CorrespondenceCellColours(rows_, place, int(core::SystemData().SalesGridColor));
    };
  // The mode for all columns must come first; set after the line for column 0, it would undo that
  // column's fit to its contents.
  StringGrid2->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  StringGrid2->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  gridBox->addWidget(StringGrid2);
  listLayout->addWidget(GroupBox2, 1);
  GroupBox3 = new QGroupBox(QStringLiteral(" Scelta campo dell'archivio "), list);
  auto* choice = new QVBoxLayout(GroupBox3);
  ComboBox3 = new QComboBox(GroupBox3);
  JvXPButton1 = new QPushButton(QStringLiteral("Assegna"), GroupBox3);
  choice->addWidget(ComboBox3);
  choice->addWidget(JvXPButton1);
  choice->addStretch();
  listLayout->addWidget(GroupBox3);
  PageControl1->addTab(list, QStringLiteral("Elenco"));

  auto* fields = new QWidget(PageControl1);
  auto* fieldsLayout = new QVBoxLayout(fields);
  fieldsLayout->addWidget(new QLabel(QStringLiteral("A - Il campo dell'archivio"), fields));
  ComboBox1 = new QComboBox(fields);
  fieldsLayout->addWidget(ComboBox1);
  fieldsLayout->addWidget(new QLabel(QStringLiteral("B - Corrisponde al campo"), fields));
  ComboBox2 = new QComboBox(fields);
  fieldsLayout->addWidget(ComboBox2);
  BitBtn4 = new QPushButton(QStringLiteral("Assegna corrispondenza A-B"), fields);
  fieldsLayout->addWidget(BitBtn4, 0, Qt::AlignLeft);
  auto* lower = new QHBoxLayout;
  Memo1 = new QPlainTextEdit(fields);
  Memo1->setReadOnly(true);
  // The lines flow as two paragraphs, wrapped by the memo's width.
  QString explanation;
  // The pieces are joined with nothing between them, since they carry their own trailing spaces,
  // and an empty piece becomes a blank line. They are read as UTF-8 for the accented letters.
  for (const char* line : field_correspondence_form::kExplanation)
    explanation += *line == '\0' ? QStringLiteral("\n\n") : QString::fromUtf8(line);
  Memo1->setPlainText(explanation);
  GroupBox1 = new QGroupBox(QStringLiteral(" Campi senza corrispondenza "), fields);
  auto* missingBox = new QVBoxLayout(GroupBox1);
  Memo2 = new QPlainTextEdit(GroupBox1);
  Memo2->setReadOnly(true);
  missingBox->addWidget(Memo2);
  lower->addWidget(Memo1, 2);
  lower->addWidget(GroupBox1, 1);
  fieldsLayout->addLayout(lower, 1);
  PageControl1->addTab(fields, QStringLiteral("Campi"));

  auto* buttons = new QHBoxLayout;
  Button_ric = new QPushButton(QStringLiteral("Ricerca"), this);
  Button_ric->setToolTip(QStringLiteral("Ricerca la corrispondenza fra i campi  non assegnati"));
  CheckBox1 = new QCheckBox(QStringLiteral("Ricerca su tutti i campi"), this);
  CheckBox1->setToolTip(QStringLiteral(
      "Consente la ricerca e la riassegnazione di tutti i campi sia di quelli assegnati che di quelli non assegnati"));
  BitBtn6 = new QPushButton(QStringLiteral("Aggiorna"), this);
  BitBtn6->setToolTip(QStringLiteral("Aggiorna e ricarica i dati dell'archivio"));
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn2 = new QPushButton(QStringLiteral("Annulla"), this);
  BitBtn5 = new QPushButton(QStringLiteral("Help"), this);
  buttons->addWidget(Button_ric);
  buttons->addWidget(CheckBox1);
  // The find buttons search the table of page "Elenco", shown only while it is active.
  const core::GridFindButtons find = core::MakeGridFindButtons(*StringGrid2, 0, this);
  Button_trov = find.find;
  Button_succ = find.next;
  buttons->addWidget(Button_trov);
  buttons->addWidget(Button_succ);
  // Page 0 is current from the start, so the find buttons begin visible without a call here.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
    Button_trov->setVisible(page == 0);
    Button_succ->setVisible(page == 0);
  });
  buttons->addStretch();
  buttons->addWidget(BitBtn6);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn5);
  main->addLayout(buttons);

  connect(JvXPButton1, &QPushButton::clicked, this, [this] { AssignToCurrentRow(ComboBox3->currentText()); });
  // The activated signal is raised only when the user picks an item, so refilling the combo box
  // assigns nothing. The button beside it gives the same field to another row without a new pick.
  connect(ComboBox3, &QComboBox::activated, this, [this] { AssignToCurrentRow(ComboBox3->currentText()); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { AssignAToB(); });
  connect(Button_ric, &QPushButton::clicked, this, [this] { Search(); });
  // Saving has to come before the refill, which reads the archive again and would otherwise drop
  // the changes. The caption becomes "Fine" because closing can no longer undo what has been
  // saved.
  connect(BitBtn6, &QPushButton::clicked, this, [this] {
    Save();
    FillCorrespondenceGrid();
    BitBtn2->setText(QStringLiteral("Fine"));
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    Save();
    accept();
  });
  // Leaves rows_ unsaved, so what was changed since the last save is dropped.
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  const QString page = FieldEditorHelpPage(FieldEditorPage::AssignFields, archive->TipoArc7);
  connect(BitBtn5, &QPushButton::clicked, this, [page] { core::ShowHelpPage(page); });
  resize(900, 600);
  LoadDefaultFieldNames(archive);
  FillCorrespondenceGrid();
  core::InvioPressesNothing(*this);  // "OK" saves the correspondence: only a click or its key confirms
}

// Both archive field lists get the same choices, and the predefined fields are listed in the order
// of rows_. Changes in rows_ that were not saved are lost.
void TFormArchNm::FillCorrespondenceGrid() {
  const QStringList choices = ArchiveFieldChoices(archive_);
  ComboBox1->clear();
  ComboBox1->addItems(choices);
  ComboBox3->clear();
  ComboBox3->addItems(choices);
  rows_ = CorrespondenceRows(archive_);
  ComboBox2->clear();
  for (const CorrespondenceRow& r : rows_) ComboBox2->addItem(r.predefinedText);
  showRows();
}

// Redraws everything that depends on rows_ as a whole: the cells, the missing fields, the search
// controls and the caption. setItem takes ownership of each new item and deletes the one it
// replaces.
void TFormArchNm::showRows() {
  StringGrid2->setRowCount(int(rows_.size()));
  for (int i = 0; i < int(rows_.size()); ++i) {
    const CorrespondenceRow& r = rows_[std::size_t(i)];
    const QString texts[] = {QString::number(r.predefined), r.predefinedText, r.archiveField};
    for (int c = 0; c < 3; ++c) {
      StringGrid2->setItem(i, c, new QTableWidgetItem(texts[c]));
    }
  }
  const QStringList missing = MissingCorrespondences(rows_);
  Memo2->setPlainText(missing.join(u'\n'));
  // An empty result is reported as the single entry "Nessuno", which is also what the memo shows.
  // The comparison rests on that exact word; with nothing missing, the search button and its
  // option are hidden.
  const bool anyMissing = missing != QStringList{QStringLiteral("Nessuno")};
  Button_ric->setVisible(anyMissing);
  CheckBox1->setVisible(anyMissing);
  GroupBox2->setTitle(CorrespondenceGroupCaption(rows_));
}

// Does nothing when no row is current, where currentRow() is -1. Both rows_ and the cell are
// updated, since Save reads the first and the user sees the second.
void TFormArchNm::AssignToCurrentRow(const QString& field) {
  const int row = StringGrid2->currentRow();
  if (row < 0 || row >= int(rows_.size())) return;
  rows_[std::size_t(row)].archiveField = field;
  StringGrid2->item(row, 2)->setText(field);
  // setText redraws its own cell, but the colours of the others come from rows_ too, so the whole
  // view is repainted.
  StringGrid2->viewport()->update();
}

// The row is found by comparing the predefined text, and the loop does not stop at the first
// match, so rows sharing the same text all receive the field.
void TFormArchNm::AssignAToB() {
  for (int i = 0; i < int(rows_.size()); ++i)
    if (rows_[std::size_t(i)].predefinedText == ComboBox2->currentText()) {
      rows_[std::size_t(i)].archiveField = ComboBox1->currentText();
      StringGrid2->item(i, 2)->setText(ComboBox1->currentText());
      StringGrid2->viewport()->update();
    }
}

// The option decides whether fields already assigned are searched again too. The search works on
// rows_ alone, so its result still has to be saved, and the grid is rebuilt only if something
// changed.
void TFormArchNm::Search() {
  const int changed = SearchCorrespondences(archive_, rows_, CheckBox1->isChecked());
  core::ShowTranslatedMessage(SearchResultText(changed));
  if (changed > 0) showRows();
}

// Writes rows_ to the archive and leaves the window open; closing is up to the caller, which lets
// "Aggiorna" save and go on.
void TFormArchNm::Save() { SaveCorrespondences(archive_, rows_, windowTitle()); }

// Blocks until the window closes, and the window works on the archive throughout, so the archive
// must outlive the call.
void ShowFieldCorrespondenceForm(PArchivio archive) {
  TFormArchNm form(archive);
  form.exec();
}

}  // namespace storage
