// TFormVisLog: the log viewer.
#include "utilities/forms/log_viewer_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/search_box.h"
#include "core/tables_dates.h"
#include "core/window_positions.h"
#include "documents/grid_report_hook.h"
#include "utilities/utilities_services.h"

namespace utilities {

namespace {

constexpr int kMeasuredChars = 60;
constexpr int kGridReport = 48;
const char kLogViewerFormName[] = "TFormVisLog";

}  // namespace

void ShowGridRows(QTableWidget& grid, const LogGrid& rows) {
  grid.clear();
  const QStringList titles = rows.value(0);
  grid.setColumnCount(int(titles.size()));
  grid.setHorizontalHeaderLabels(titles);
  grid.setRowCount(int(std::max<qsizetype>(0, rows.size() - 1)));
  for (int r = 1; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size() && c < titles.size(); ++c)
      grid.setItem(r - 1, c, new QTableWidgetItem(rows[r][c]));
  grid.resizeColumnsToContents();
  const int limit = grid.fontMetrics().averageCharWidth() * kMeasuredChars;
  for (int c = 0; c < grid.columnCount(); ++c)
    if (grid.columnWidth(c) > limit) grid.setColumnWidth(c, limit);
  if (grid.rowCount() > 0) grid.selectRow(std::max(0, grid.rowCount() - 3));
}

void PrintShownGrid(const QTableWidget& grid, const QString& caption) {
  QStandardItemModel model(grid.rowCount() + 1, grid.columnCount());
  for (int c = 0; c < grid.columnCount(); ++c) {
    const QTableWidgetItem* title = grid.horizontalHeaderItem(c);
    model.setItem(0, c, new QStandardItem(title != nullptr ? title->text() : QString()));
    for (int r = 0; r < grid.rowCount(); ++r) {
      const QTableWidgetItem* item = grid.item(r, c);
      model.setItem(r + 1, c, new QStandardItem(item != nullptr ? item->text() : QString()));
    }
  }
  documents::PrintGridAsReport(model, {kGridReport, core::FormatPrintDateTag() + caption, 0, grid.rowCount()});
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
  StringGrid1_Vis = core::NewGrid({.stretchLast = true, .selection = core::GridSelection::Rows}, this);
  connect(ButtonSearch, &QPushButton::clicked, this, &TFormVisLog::Search);
  connect(ButtonAll, &QPushButton::clicked, this, &TFormVisLog::ShowAll);
  connect(JvXPButton2, &QPushButton::clicked, this, [] { ShowDocumentRecordViewer(); });
  connect(ButtonPrint, &QPushButton::clicked, this, [this] { PrintShownGrid(*StringGrid1_Vis, windowTitle()); });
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

  read_ = ReadLogGrid(request.fileName, request.columnTitles);
  ShowAll();
  if (!request.searchWord.trimmed().isEmpty()) {
    Edit1->setText(request.searchWord.trimmed().toUpper());
    Search();
  }
  core::InvioPressesNothing(*this);
}

void TFormVisLog::Search() {
  const LogGrid shown = FilterLogGrid(read_, {Edit1->text(), Edit2->text(), Edit3->text()},
                                      RadioButton1_And->isChecked() ? SearchJoin::And : SearchJoin::Or);
  ShowGridRows(*StringGrid1_Vis, shown);
  Label1->setText(LogCountText(shown));
}

void TFormVisLog::ShowAll() {
  ShowGridRows(*StringGrid1_Vis, read_);
  Label1->setText(LogCountText(read_));
}

void TFormVisLog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  int width = 0, height = 0, top = 0, left = 0;
  if (core::LoadWindowPosition(QString::fromLatin1(kLogViewerFormName), width, height, top, left) && width > 0 &&
      height > 0)
    setGeometry(left, top, width, height);
  const QRect g = geometry();
  loaded_[0] = g.width();
  loaded_[1] = g.height();
  loaded_[2] = g.top();
  loaded_[3] = g.left();
}

void TFormVisLog::done(int result) {
  const QRect g = geometry();
  core::SaveWindowPosition(QString::fromLatin1(kLogViewerFormName), g.width(), g.height(), g.top(), g.left(),
                           loaded_[0], loaded_[1], loaded_[2], loaded_[3]);
  QDialog::done(result);
}

void InstallLogViewerForm() {
  SetLogViewerWindow([](const LogViewerRequest& request) {
    TFormVisLog form(request);
    form.exec();
  });
}

}  // namespace utilities
