// The table print window: its controls hold one request's values; the buttons of the bottom bar
// close it with a request that ShowGridPrintForm's loop carries out.
#include "printing/forms/table_print_form.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/messages.h"

namespace printing {

namespace {

QListWidget* CheckList(const QStringList& items, const QString& mask, bool allWhenEmpty) {
  auto* list = new QListWidget;
  for (int i = 0; i < items.size(); ++i) {
    auto* item = new QListWidgetItem(items[i], list);
    const bool ticked = (allWhenEmpty && mask.isEmpty()) || (i < mask.size() && mask[i].toUpper() == u'S');
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
  return list;
}

QString MaskOf(const QListWidget* list) {
  QString mask;
  for (int i = 0; i < list->count(); ++i) mask += list->item(i)->checkState() == Qt::Checked ? u'S' : u'N';
  return mask;
}

QDoubleSpinBox* MarginSpin(double value) {
  auto* spin = new QDoubleSpinBox;
  spin->setRange(0, 100);
  spin->setDecimals(0);
  spin->setValue(value);
  return spin;
}

}  // namespace

TFormAntStGrf::TFormAntStGrf(const QAbstractItemModel& grid, const GridPrintRequest& request,
                             const TablePrintWindowValues& values, QWidget* parent)
    : QDialog(parent), values_(values) {
  setWindowTitle(QStringLiteral("Parametri di Stampa"));
  const TablePrintSettingsState& s = TablePrintSettings();
  QStringList columns;
  for (int c = 0; c < grid.columnCount(); ++c) {
    const QString title = grid.index(0, c).data().toString().trimmed();
    columns.append(title.isEmpty() ? QStringLiteral("Colonna ") + QString::number(c) : title);
  }
  const QString mask = request.columnMask != nullptr ? *request.columnMask : QString();
  Tabs = new QTabWidget;

  auto* parameters = new QWidget;
  auto* form = new QFormLayout;
  SpinCopies = new QSpinBox;
  SpinCopies->setRange(1, 99);
  SpinCopies->setValue(s.Copies);
  form->addRow(QStringLiteral("N. copie"), SpinCopies);
  form->addRow(QStringLiteral("Margine Sx"), SpinLeft = MarginSpin(s.LeftMargin));
  form->addRow(QStringLiteral("Margine Dx"), SpinRight = MarginSpin(s.RightMargin));
  form->addRow(QStringLiteral("Margine Superiore"), SpinTop = MarginSpin(s.TopMargin));
  form->addRow(QStringLiteral("Margine Inferiore"), SpinBottom = MarginSpin(s.BottomMargin));
  ComboLineSpacing = new QComboBox;
  ComboLineSpacing->setEditable(true);
  ComboLineSpacing->addItems({" 1.00", " 1.05", " 1,10", " 1,20", " 1,50", " 1,80", " 2,00", " 2,20", " 2,50",
                              " 3,00", " 3,50"});
  ComboLineSpacing->setEditText(values.lineSpacingText);
  form->addRow(QStringLiteral("Interlinea"), ComboLineSpacing);
  auto* columnsBox = new QGroupBox(QStringLiteral(" Dati da stampare "));
  auto* columnsLayout = new QVBoxLayout(columnsBox);
  CheckListBox1 = CheckList(columns, mask, true);
  columnsLayout->addWidget(CheckListBox1);
  auto* parametersLayout = new QHBoxLayout(parameters);
  parametersLayout->addLayout(form);
  parametersLayout->addWidget(columnsBox);
  Tabs->addTab(parameters, QStringLiteral("Parametri"));

  auto* data = new QWidget;
  auto* dataLayout = new QVBoxLayout(data);
  StringGridVis = new QTableWidget(grid.rowCount(), grid.columnCount());
  StringGridVis->setHorizontalHeaderLabels(columns);
  for (int r = 1; r < grid.rowCount(); ++r)
    for (int c = 0; c < grid.columnCount(); ++c)
      StringGridVis->setItem(r - 1, c, new QTableWidgetItem(grid.index(r, c).data().toString()));
  StringGridVis->setRowCount(std::max(0, grid.rowCount() - 1));
  StringGridVis->resizeColumnsToContents();
  CheckGrid = new QCheckBox(QStringLiteral("Stampa griglia"));
  CheckGrid->setChecked(values.gridLines);
  dataLayout->addWidget(StringGridVis);
  dataLayout->addWidget(CheckGrid);
  Tabs->addTab(data, QStringLiteral(" Dati "));

  auto* heading = new QWidget;
  auto* headingLayout = new QVBoxLayout(heading);
  EditTitle = new QLineEdit(values.keepTitle && !values.title.isEmpty() ? values.title : request.title);
  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(new QLabel(QStringLiteral("Titolo")));
  titleRow->addWidget(EditTitle);
  headingLayout->addLayout(titleRow);
  MemoIniz1 = new QPlainTextEdit(values.headingLines.join(u'\n'));
  MemoIniz2 = new QPlainTextEdit(values.headingPersonal.join(u'\n'));
  headingLayout->addWidget(new QLabel(QStringLiteral("  Intestazione ")));
  headingLayout->addWidget(MemoIniz1);
  headingLayout->addWidget(new QLabel(QStringLiteral(" Dati personalizzabili ")));
  headingLayout->addWidget(MemoIniz2);
  CheckHeading = new QCheckBox(QStringLiteral("Stampare "));
  CheckHeading->setChecked(values.printHeading);
  headingLayout->addWidget(CheckHeading);
  Tabs->addTab(heading, QStringLiteral("Intestazione"));

  auto* notes = new QWidget;
  auto* notesLayout = new QVBoxLayout(notes);
  MemoFine1 = new QPlainTextEdit(values.notesLines.join(u'\n'));
  MemoFine2 = new QPlainTextEdit(values.notesPersonal.join(u'\n'));
  notesLayout->addWidget(new QLabel(QStringLiteral(" Note finali ")));
  notesLayout->addWidget(MemoFine1);
  notesLayout->addWidget(MemoFine2);
  CheckNotes = new QCheckBox(QStringLiteral("Stampare"));
  CheckNotes->setChecked(values.printNotes);
  notesLayout->addWidget(CheckNotes);
  Tabs->addTab(notes, QStringLiteral("Note finali"));

  auto* totals = new QWidget;
  auto* totalsLayout = new QVBoxLayout(totals);
  CheckTotals = new QCheckBox(QStringLiteral("Stampare i Totali "));
  CheckTotals->setChecked(values.printTotals);
  CheckListBox_Tot = CheckList(columns, values.totalsMask, false);
  totalsLayout->addWidget(CheckTotals);
  totalsLayout->addWidget(new QLabel(QStringLiteral(" Colonne su cui calcolare i totali ")));
  totalsLayout->addWidget(CheckListBox_Tot);
  Tabs->addTab(totals, QStringLiteral("Totali"));

  auto* styles = new QWidget;
  auto* stylesLayout = new QHBoxLayout(styles);
  const std::pair<QString, QString> styleLists[] = {{QStringLiteral(" Grassetto "), values.boldMask},
                                                    {QStringLiteral(" Colore Rosso "), values.redMask},
                                                    {QStringLiteral(" Colore Blu "), values.blueMask}};
  QListWidget** targets[] = {&CheckListBox_Grs, &CheckListBox_Red, &CheckListBox_Blu};
  for (int i = 0; i < 3; ++i) {
    auto* box = new QGroupBox(styleLists[i].first);
    auto* layout = new QVBoxLayout(box);
    *targets[i] = CheckList(columns, styleLists[i].second, false);
    layout->addWidget(*targets[i]);
    stylesLayout->addWidget(box);
  }
  Tabs->addTab(styles, QStringLiteral("Stili"));

  auto* bar = new QHBoxLayout;
  const std::pair<QString, Request> buttons[] = {{QStringLiteral("Anteprima"), Request::Preview},
                                                 {QStringLiteral("Stampa"), Request::Print},
                                                 {QStringLiteral("PDF ->"), Request::Pdf},
                                                 {QStringLiteral("Chiudi"), Request::None}};
  for (const auto& [caption, kind] : buttons) {
    auto* button = new QPushButton(caption);
    connect(button, &QPushButton::clicked, this, [this, kind = kind] {
      request_ = kind;
      accept();
    });
    bar->addWidget(button);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Tabs);
  layout->addLayout(bar);
  resize(760, 520);
}

void TFormAntStGrf::takeValues(TablePrintSettingsState& settings, TablePrintWindowValues& values,
                               QString& mask) const {
  values = values_;
  settings.Copies = SpinCopies->value();
  settings.LeftMargin = SpinLeft->value();
  settings.RightMargin = SpinRight->value();
  settings.TopMargin = SpinTop->value();
  settings.BottomMargin = SpinBottom->value();
  values.lineSpacingText = ComboLineSpacing->currentText();
  bool ok = false;
  const double spacing = QString(values.lineSpacingText).replace(u',', u'.').trimmed().toDouble(&ok);
  if (ok) settings.LineSpacing = spacing;
  else core::ShowError(QStringLiteral("interlinea errata"));
  values.gridLines = CheckGrid->isChecked();
  values.title = EditTitle->text();
  values.headingLines = MemoIniz1->toPlainText().split(u'\n', Qt::SkipEmptyParts);
  values.headingPersonal = MemoIniz2->toPlainText().split(u'\n', Qt::SkipEmptyParts);
  values.notesLines = MemoFine1->toPlainText().split(u'\n', Qt::SkipEmptyParts);
  values.notesPersonal = MemoFine2->toPlainText().split(u'\n', Qt::SkipEmptyParts);
  values.printHeading = CheckHeading->isChecked();
  values.printNotes = CheckNotes->isChecked();
  values.printTotals = CheckTotals->isChecked();
  values.totalsMask = MaskOf(CheckListBox_Tot);
  values.boldMask = MaskOf(CheckListBox_Grs);
  values.redMask = MaskOf(CheckListBox_Red);
  values.blueMask = MaskOf(CheckListBox_Blu);
  mask = MaskOf(CheckListBox1);
}

void InstallTablePrintForm() {
  InstallGridPrintWindow([](const QAbstractItemModel& grid, GridPrintRequest& request, TablePrintWindowValues& values) {
    TFormAntStGrf form(grid, request, values);
    form.exec();
    QString mask;
    form.takeValues(TablePrintSettings(), values, mask);
    if (request.columnMask != nullptr) *request.columnMask = mask;
  });
}

}  // namespace printing
