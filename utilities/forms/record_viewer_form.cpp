// TFormLogDoc: the document-file record viewer.
#include "utilities/forms/record_viewer_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/search_box.h"
#include "core/reference_date.h"
#include "utilities/forms/log_viewer_form.h"

namespace utilities {

namespace {

// The shares of the grid width of the first five columns; the last takes the rest.
const int kShares[3][5] = {{15, 20, 20, 5, 20}, {12, 12, 20, 5, 39}, {15, 15, 15, 5, 25}};

// Builds a titled box of radio buttons and hands its group back through the reference. Each
// button's id is its index in items, which Choice() relies on, so reordering the texts changes the
// values sent. Cells fill row by row: with 4 columns, item 5 lands in row 1, column 1.
QGroupBox* RadioBox(QWidget* parent, const QString& title, const QStringList& items, QButtonGroup*& group,
                    int columns) {
  auto* box = new QGroupBox(title, parent);
  auto* layout = new QGridLayout(box);
  group = new QButtonGroup(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], box);
    group->addButton(button, i);
    layout->addWidget(button, i / columns, i % columns);
  }
  // Needs at least one item. With one button checked from the start and the group exclusive,
  // checkedId() does not return -1.
  group->button(0)->setChecked(true);
  return box;
}

}  // namespace

// Builds the window without reading anything: the grid stays empty until Show() runs.
TFormLogDoc::TFormLogDoc(int year, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Visualizzazione Record Documenti"));
  SpinEdit2 = new QSpinBox(this);
  // The range must come before the value: a QSpinBox starts with 0 to 99 and would cut a year such
  // as 2020 down to 99.
  SpinEdit2->setRange(1900, 2999);
  SpinEdit2->setValue(year);
  QGroupBox* series = RadioBox(this, QStringLiteral(" Bollettario "),
                               {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                QStringLiteral("E"), QStringLiteral("F")},
                               SeriesGroup, 3);
  // DdT and Ordini appear twice, first for customers and then for suppliers. Only their place in
  // the list tells them apart: ids 1 and 2 against 5 and 6.
  QGroupBox* kinds = RadioBox(
      this, QStringLiteral(" Documento da analizzare "),
      {QStringLiteral("Fatture Clienti"), QStringLiteral("DdT"), QStringLiteral("Ordini"), QStringLiteral("Preventivi"),
       QStringLiteral("Fatture Fornitori"), QStringLiteral("DdT"), QStringLiteral("Ordini")},
      KindGroup, 4);
  QGroupBox* records =
      RadioBox(this, QStringLiteral(" Record "),
               {QStringLiteral("Key"), QStringLiteral("Testata"), QStringLiteral("Dettaglio")}, RecordGroup, 1);
  CheckBox1 = new QCheckBox(QStringLiteral("Vis. max rec."), this);
  SpinEdit1 = new QSpinBox(this);
  // Set before the value here too, or the default of 100 would be cut to 99.
  SpinEdit1->setRange(1, 99999999);
  SpinEdit1->setValue(100);
  SpinEdit1->setToolTip(QStringLiteral(" Numero di record max da visualizzare"));
  CheckBox2_cp = new QCheckBox(QStringLiteral("Vis. copia"), this);
  CheckBox2_cp->setToolTip(QStringLiteral("Consente di visualizzare i dati relativi alla copia dei documenti"));
  ButtonShow = new QPushButton(QStringLiteral("Visualizza"), this);
  Label4 = new QLabel(QStringLiteral("Info"), this);
  EditNumber = new QLineEdit(this);
  EditWord1 = new QLineEdit(this);
  EditWord2 = new QLineEdit(this);
  for (QLineEdit* edit : {EditNumber, EditWord1, EditWord2}) {
    edit->setPlaceholderText(QStringLiteral("Cerca ..."));
    core::MakeSearchBox(*edit, [this] { Search(); });
  }
  ButtonSearch = new QPushButton(QStringLiteral("Cerca"), this);
  ButtonSearch->setToolTip(QStringLiteral("Consente di effettuare la ricerca"));
  ButtonAll = new QPushButton(QStringLiteral("Visualizza tutti i dati"), this);
  ButtonPrint = new QPushButton(QStringLiteral("Stampa"), this);
  ButtonClose = new QPushButton(QStringLiteral("Chiudi"), this);
  StringGrid1_Vis = new QTableView(this);
  core::SetUpGrid(*StringGrid1_Vis, {.selection = core::GridSelection::Rows});
  shown_ = std::make_unique<ShownLogRows>(*StringGrid1_Vis);
  // Installed after shown_ has given the grid its model, because a resize leads to fitColumns(),
  // which uses model() without a null check. The viewport is watched because its width, unlike the
  // grid's, also changes when a vertical scroll bar appears.
  StringGrid1_Vis->viewport()->installEventFilter(this);
  connect(ButtonShow, &QPushButton::clicked, this, &TFormLogDoc::Show);
  connect(ButtonSearch, &QPushButton::clicked, this, &TFormLogDoc::Search);
  connect(ButtonAll, &QPushButton::clicked, this, &TFormLogDoc::ShowAll);
  connect(ButtonPrint, &QPushButton::clicked, this, [this] { shown_->print(windowTitle()); });
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);

  auto* settings = new QGroupBox(this);
  auto* s = new QGridLayout(settings);
  s->addWidget(new QLabel(QStringLiteral("Anno"), settings), 0, 0);
  s->addWidget(SpinEdit2, 0, 1);
  s->addWidget(series, 1, 0, 2, 2);
  s->addWidget(kinds, 0, 2, 3, 1);
  s->addWidget(records, 0, 3, 3, 1);
  auto* limits = new QVBoxLayout;
  auto* max = new QHBoxLayout;
  max->addWidget(CheckBox1);
  max->addWidget(SpinEdit1);
  limits->addLayout(max);
  limits->addWidget(CheckBox2_cp);
  limits->addWidget(ButtonShow);
  s->addLayout(limits, 0, 4, 3, 1);
  auto* search = new QHBoxLayout;
  search->addWidget(new QLabel(QStringLiteral("Cerca in N. Doc."), this));
  search->addWidget(EditNumber);
  search->addWidget(new QLabel(QStringLiteral("Cerca su tutto"), this));
  search->addWidget(EditWord1);
  search->addWidget(EditWord2);
  search->addWidget(ButtonSearch);
  search->addWidget(ButtonAll);
  auto* buttons = core::NewButtonRow({}, {ButtonPrint, ButtonClose});
  auto* main = new QVBoxLayout(this);
  main->addWidget(settings);
  main->addWidget(Label4);
  main->addLayout(search);
  main->addWidget(StringGrid1_Vis, 1);
  main->addLayout(buttons);
  resize(940, 600);
  core::InvioPressesNothing(*this);
}

// Takes a snapshot of the controls. The record limit is filled in even when its box is not ticked;
// limitRecords tells the two cases apart.
RecordViewerChoice TFormLogDoc::Choice() const {
  RecordViewerChoice c;
  c.year = SpinEdit2->value();
  c.series = SeriesGroup->checkedId();
  // Document kinds count from 1 while button ids count from 0: Fatture Clienti has id 0 and gives
  // 1, the suppliers' Ordini has id 6 and gives 7.
  c.documentKind = KindGroup->checkedId() + 1;
  // The cast needs the enum's values to follow the order of the Record buttons, starting from 0.
  c.records = DocumentRecordKind(RecordGroup->checkedId());
  c.limitRecords = CheckBox1->isChecked();
  c.maxRecords = SpinEdit1->value();
  c.mirrorCopy = CheckBox2_cp->isChecked();
  return c;
}

// Defined here because the header only declares ShownLogRows, and unique_ptr needs the complete
// type to delete it.
TFormLogDoc::~TFormLogDoc() = default;

// Reads the records for the present choice and shows them unfiltered, whatever the search boxes
// hold. The info line changes only if the file was opened, while read_ is replaced in both cases.
void TFormLogDoc::Show() {
  const RecordViewerChoice choice = Choice();
  const RecordViewerResult result = ReadDocumentRecords(choice);
  read_ = result.grid;
  // Set before ShowAll(), whose fitColumns() picks the shares by it. It keeps the kind that was
  // read, so clicking another Record button does not alter the widths until the next Show().
  shownKind_ = choice.records;
  if (result.opened) Label4->setText(result.sizeLine);
  ShowAll();
}

// Filters the full read_ each time, so searches do not build on each other. The false turns off
// the sample-based fit, as fitColumns() sets the widths by shares instead.
void TFormLogDoc::Search() {
  shown_->show(FilterRecordGrid(read_, 1, EditNumber->text(), {EditWord1->text(), EditWord2->text()}), false);
  fitColumns();
}

void TFormLogDoc::ShowAll() {
  shown_->show(read_, false);
  fitColumns();
}

// Does nothing below six columns, as when no records have been read, since it addresses columns 0
// to 5.
void TFormLogDoc::fitColumns() {
  if (StringGrid1_Vis->model()->columnCount() < 6) return;
  const int width = StringGrid1_Vis->viewport()->width();
  int used = 0;
  for (int c = 0; c < 5; ++c) {
    // Whole-number division drops fractions, and the last column picks them up. With a width of
    // 905 and shares 15, 20, 20, 5, 20 the columns get 135, 181, 181, 45 and 181, in all 723,
    // leaving 182.
    const int w = width * kShares[int(shownKind_)][c] / 100;
    StringGrid1_Vis->setColumnWidth(c, w);
    used += w;
  }
  // The floor of 40 matters in a narrow window: at width 300 the shares 12, 12, 20, 5, 39 use 264,
  // and the remaining 36 is raised to 40.
  StringGrid1_Vis->setColumnWidth(5, std::max(40, width - used));
}

// The shares follow the grid's own width, known only once the layout has placed it.
bool TFormLogDoc::eventFilter(QObject* watched, QEvent* event) {
  // Only reacts to the resize and does not consume it, so the grid still lays itself out.
  if (watched == StringGrid1_Vis->viewport() && event->type() == QEvent::Resize) fitColumns();
  return QDialog::eventFilter(watched, event);
}

// Registers the opening function, so it has to run before the viewer is requested. The year is
// taken at each opening, not at registration.
void InstallRecordViewerForm() {
  SetRecordViewerWindow([] {
    // The working year.
    TFormLogDoc form(core::TodayYear());
    form.exec();
  });
}

}  // namespace utilities
