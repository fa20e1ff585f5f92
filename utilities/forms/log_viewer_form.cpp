// TFormVisLog: the log viewer.
#include "utilities/forms/log_viewer_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/forms/search_box.h"
#include "core/forms/text_rows_model.h"
#include "core/tables_dates.h"
#include "core/window_positions.h"
#include "documents/grid_report_hook.h"
#include "utilities/utilities_services.h"

namespace utilities {

namespace {

// Cap on the characters of a text that count when columns are measured, so that one very long log
// entry does not set the width of its column.
constexpr int kMeasuredChars = 60;
constexpr int kGridReport = 48;
// Key of the stored window position. showEvent and done() must use the same one, or a saved
// position would not be found again.
const char kLogViewerFormName[] = "TFormVisLog";

}  // namespace

// The model is built over rows_, so rows_ must stay declared before model_: members are
// initialised in the order of their declaration, whatever the order written here.
ShownLogRows::ShownLogRows(QTableView& grid) : grid_(grid), model_(new core::TextRowsModel(rows_, 0, -1, &grid)) {
  grid.setModel(model_);
}

// The grid is the model's Qt parent and would delete it too, but in the dialogs the grid outlives
// this object, and the model would be left over destroyed rows. Deleting it here first also
// detaches it from its parent, so it is not deleted twice.
ShownLogRows::~ShownLogRows() { delete model_; }

// The rows and the column count change together between beginReplace and endReplace, so the grid
// does not work with new rows under the old shape. Columns are fitted only afterwards, when the
// new rows are in place.
void ShownLogRows::show(const LogGrid& rows, bool fit) {
  model_->beginReplace();
  // At least a title row is kept, so that rows_[0] on the next line exists and count() gives 0,
  // not -1, for an empty grid.
  rows_ = rows.isEmpty() ? LogGrid{QStringList()} : rows;
  model_->setColumns(int(rows_[0].size()));
  model_->endReplace();
  if (fit) {
    constexpr int kSampledRows = 1000;
    core::FitColumnsToSample(grid_, {.sampleRows = kSampledRows, .maxChars = kMeasuredChars});
  }
  // When count() is 10 this selects row 7, counting from 0; when it is 1 to 3, row 0. With titles
  // alone nothing is selected.
  if (count() > 0) grid_.selectRow(std::max(0, count() - 3));
}

// Prints the rows held now, so after a search only the matches go into the report.
void ShownLogRows::print(const QString& caption) const {
  documents::PrintGridAsReport(core::TitledRowsView(*model_),
                               {kGridReport, core::FormatPrintDateTag() + caption, 0, count()});
}

TFormVisLog::TFormVisLog(const LogViewerRequest& request, QWidget* parent) : QDialog(parent) {
  setWindowTitle(request.caption);
  const QString searchHint = QStringLiteral("Consente di ricercare un testo all'interno dell'elenco");
  for (QLineEdit** edit : {&Edit1, &Edit2, &Edit3}) {
    *edit = new QLineEdit(this);
    (*edit)->setPlaceholderText(QStringLiteral("Cerca ..."));
    (*edit)->setToolTip(searchHint);
    core::MakeSearchBox(**edit, [this] { Search(); });
  }
  RadioButton1_And = new QRadioButton(QStringLiteral("and"), this);
  RadioButton1_And->setToolTip(
      QStringLiteral("Indica che la riga è valida solo se contiene tutti i testi da ricercare"));
  RadioButton1_And->setChecked(true);
  RadioButton2 = new QRadioButton(QStringLiteral("or"), this);
  RadioButton2->setToolTip(
      QStringLiteral("Indica che la riga è valida anche se contiene uno solo dei testi da ricercare"));
  ButtonSearch = new QPushButton(QStringLiteral("Cerca"), this);
  ButtonSearch->setToolTip(searchHint);
  ButtonAll = new QPushButton(QStringLiteral("Visualizza tutti i dati"), this);
  JvXPButton2 = new QPushButton(QStringLiteral("Record Documenti"), this);
  JvXPButton2->setToolTip(QStringLiteral("Visualizza Record Documenti"));
  JvXPButton2->setVisible(request.showDocumentButton);
  ButtonPrint = new QPushButton(QStringLiteral("Stampa"), this);
  ButtonClose = new QPushButton(QStringLiteral("Chiudi"), this);
  Label1 = new QLabel(this);
  StringGrid1_Vis = new QTableView(this);
  core::SetUpGrid(*StringGrid1_Vis, {.stretchLast = true, .selection = core::GridSelection::Rows});
  // Needs the grid made just above, and must exist before ShowAll() and Search(), which both work
  // through it.
  shown_ = std::make_unique<ShownLogRows>(*StringGrid1_Vis);
  connect(ButtonSearch, &QPushButton::clicked, this, &TFormVisLog::Search);
  connect(ButtonAll, &QPushButton::clicked, this, &TFormVisLog::ShowAll);
  connect(JvXPButton2, &QPushButton::clicked, this, [] { ShowDocumentRecordViewer(); });
  connect(ButtonPrint, &QPushButton::clicked, this, [this] { shown_->print(windowTitle()); });
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);

  auto* search = new QHBoxLayout;
  search->addWidget(new QLabel(QStringLiteral("Cerca"), this));
  search->addWidget(Edit1);
  search->addWidget(Edit2);
  search->addWidget(Edit3);
  search->addWidget(RadioButton1_And);
  search->addWidget(RadioButton2);
  search->addWidget(ButtonSearch);
  search->addWidget(ButtonAll);
  auto* buttons = core::NewButtonRow({Label1}, {JvXPButton2, ButtonPrint, ButtonClose});
  auto* main = new QVBoxLayout(this);
  main->addLayout(search);
  main->addWidget(StringGrid1_Vis, 1);
  main->addLayout(buttons);
  resize(900, 520);

  // The log is read once, here. Searches work on read_ and do not go back to the file, so entries
  // written later appear only in a newly opened window.
  read_ = ReadLogGrid(request.fileName, request.columnTitles);
  ShowAll();
  // A word from the caller is trimmed, put in capitals and searched as if typed in the first box.
  // A blank one leaves the full list on show.
  if (!request.searchWord.trimmed().isEmpty()) {
    Edit1->setText(request.searchWord.trimmed().toUpper());
    Search();
  }
  core::InvioPressesNothing(*this);
}

TFormVisLog::~TFormVisLog() = default;

// Filters read_ and not the rows on show, so each search starts again from the whole log instead
// of narrowing the previous result.
void TFormVisLog::Search() {
  const LogGrid shown = FilterLogGrid(read_, {Edit1->text(), Edit2->text(), Edit3->text()},
                                      RadioButton1_And->isChecked() ? SearchJoin::And : SearchJoin::Or);
  shown_->show(shown, true);
  Label1->setText(LogCountText(shown));
}

void TFormVisLog::ShowAll() {
  shown_->show(read_, true);
  Label1->setText(LogCountText(read_));
}

// A stored position is used only if its width and height are positive; otherwise the size set in
// the constructor stands.
void TFormVisLog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  int width = 0, height = 0, top = 0, left = 0;
  if (core::LoadWindowPosition(QString::fromLatin1(kLogViewerFormName), width, height, top, left) && width > 0 &&
      height > 0)
    setGeometry(left, top, width, height);
  // Taken after any restore, and also when there was none, so that done() can pass the geometry at
  // opening beside the one at closing. The order is width, height, top, left, with top before left
  // as in the load and save calls.
  const QRect g = geometry();
  loaded_[0] = g.width();
  loaded_[1] = g.height();
  loaded_[2] = g.top();
  loaded_[3] = g.left();
}

// Accept, reject and closing the window all pass through done(), so the position is saved for
// each. geometry() leaves out the window frame, as setGeometry() does, so the window does not
// drift between openings.
void TFormVisLog::done(int result) {
  const QRect g = geometry();
  core::SaveWindowPosition(QString::fromLatin1(kLogViewerFormName), g.width(), g.height(), g.top(), g.left(),
                           loaded_[0], loaded_[1], loaded_[2], loaded_[3]);
  QDialog::done(result);
}

// Registers the function that opens the window, so this has to run before a log is requested. Each
// request gets its own dialog on the stack, and exec() holds the caller until it is closed.
void InstallLogViewerForm() {
  SetLogViewerWindow([](const LogViewerRequest& request) {
    TFormVisLog form(request);
    form.exec();
  });
}

}  // namespace utilities
