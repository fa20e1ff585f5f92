// The document analysis window.
#include "entry/forms/document_analysis_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/window_colours_form.h"
#include "core/forms/window_position_keeper.h"
#include "core/tables_dates.h"
#include "documents/grid_report_hook.h"
#include "masters/forms/table_form_widgets.h"
#include "storage/archive_names.h"

namespace entry {

namespace document_analysis_form {

// The form's name keys its saved column widths.
const QString kWidthsKey = QStringLiteral("FormAnlDtt");

// Shows the analysis of the document's lines in a modal window and tells the caller whether their
// prices were changed. ComputeRows() is the centre: the constructor, the three option boxes and
// each repricing call it, and it rebuilds the whole grid from the sales flag and the options. The
// form keeps no copy of the rows, so the print works from the grid itself. Column widths follow
// the texts unless the user has saved some.
class Window : public DocumentAnalysisWindow {
 public:
  bool run(const QString& caption, bool sales) override {
    TFormAnlDtt form(caption, sales);
    // Restored before exec() and kept after it; the loaded position is passed on to the second
    // call, so it has to live across the dialog.
    const core::LoadedWindowPosition position = core::RestoreWindowPosition(form, QStringLiteral("FormAnlDtt"));
    form.exec();
    core::KeepWindowPosition(form, QStringLiteral("FormAnlDtt"), position);
    // The answer does not depend on how the window was closed, since a repricing has already
    // changed the lines by then.
    return form.Repriced();
  }
};

}  // namespace document_analysis_form

TFormAnlDtt::TFormAnlDtt(const QString& caption, bool sales, QWidget* parent) : QDialog(parent), sales_(sales) {
  setObjectName(QStringLiteral("FormAnlDtt"));
  setWindowTitle(caption);
  StringGrid1 = core::NewGrid({.titles = AnalysisHeadings(sales)});
  // The item's own colours and alignment are the analysis' drawing, so the default painter draws
  // it; rows and font as the settings give them.
  core::ApplyGridLook(*StringGrid1, false);
  {
    core::TableColumnWidths widths(StringGrid1);
    core::LoadJvGridColumnWidths(widths, document_analysis_form::kWidthsKey);
  }
  core::InstallColumnWidthsMenu(StringGrid1, document_analysis_form::kWidthsKey,
                                [this] { StringGrid1->resizeColumnsToContents(); });
  CheckBox_Raggruppa = new QCheckBox(QStringLiteral("Raggruppa ") + storage::GetArticleNamePlural());
  CheckBox_Totali = new QCheckBox(QStringLiteral("CalcolaTotali"));
  // Ticked before the signals are connected, so this does not start a calculation; the constructor
  // computes the rows once, near its end.
  CheckBox_Totali->setChecked(true);
  CheckBox_Zero = new QCheckBox(QStringLiteral("Analizza anche gli importi = 0"));
  Label_Iva = new QLabel(QStringLiteral("N.B. Prezzi e costo IVA esclusa"));
  Label_Listino = new QLabel(QStringLiteral("Applica il Listino:"));
  BitBtn_Stampa = masters::MakePushButton(QStringLiteral("Stampa"));
  BitBtn_Chiudi = masters::MakePushButton(QStringLiteral("Chiudi"));

  auto* layout = new QVBoxLayout(this);
  for (QCheckBox* box : {CheckBox_Raggruppa, CheckBox_Totali, CheckBox_Zero})
    connect(box, &QCheckBox::toggled, this, [this] { ComputeRows(); });
  layout->addLayout(core::NewButtonRow({CheckBox_Raggruppa, CheckBox_Totali, CheckBox_Zero}, {Label_Iva}));
  layout->addWidget(StringGrid1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Label_Listino);
  for (int n = 1; n <= 5; ++n) {
    // A reference to the array slot, so the new button lands in the member: price list 1 in slot
    // 0, price list 5 in slot 4. The click captures n by value, as the loop variable is gone by
    // then.
    QPushButton*& b = PriceListButtons[std::size_t(n - 1)];
    b = masters::MakePushButton(QStringLiteral(" %1 ").arg(n),
                                QStringLiteral("Applica a tutti gli articoli i prezzi del listino %1").arg(n));
    buttons->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, n] { RepriceClick(n); });
  }
  const bool repricing = IsRepricingOffered(sales);
  Label_Listino->setVisible(repricing);
  // The buttons are made in either case and just hidden when repricing is not offered, so the
  // member pointers are valid.
  for (QPushButton* b : PriceListButtons) b->setVisible(repricing);
  buttons->addStretch(1);
  buttons->addWidget(BitBtn_Stampa);
  buttons->addWidget(BitBtn_Chiudi);
  layout->addLayout(buttons);
  connect(BitBtn_Stampa, &QPushButton::clicked, this, [this] { BitBtn_StampaClick(); });
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::accept);
  resize(1100, 520);
  ComputeRows();
  core::InvioPressesNothing(*this);
}

void TFormAnlDtt::ComputeRows() {
  // The options are passed by position: grouping, totals, zero amounts.
  const std::vector<QStringList> rows = ComputeAnalysisRows(
      sales_, {CheckBox_Raggruppa->isChecked(), CheckBox_Totali->isChecked(), CheckBox_Zero->isChecked()});
  StringGrid1->setRowCount(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r) {
    for (int c = 0; c < kAnalysisColumns; ++c) {
      // The cells are read without a bounds test, so each row must hold at least kAnalysisColumns
      // texts.
      auto* item = new QTableWidgetItem(rows[std::size_t(r)][c]);
      // Column 2 is centred, those after it are right-aligned, and columns 0 and 1 are
      // left-aligned.
      const Qt::Alignment alignment = c == 2  ? Qt::Alignment(Qt::AlignCenter)
                                      : c > 2 ? (Qt::AlignRight | Qt::AlignVCenter)
                                              : (Qt::AlignLeft | Qt::AlignVCenter);
      item->setTextAlignment(alignment);
      item->setForeground(core::QtWindowColour(quint32(AnalysisFontColour(c, item->text(), sales_)), *StringGrid1));
      // The cell colours count rows from 1, so the first line, r = 0, is asked for as row 1. The
      // font colour depends on the column and the text instead.
      item->setBackground(core::QtWindowColour(quint32(AnalysisCellColour(r + 1, c)), *StringGrid1));
      StringGrid1->setItem(r, c, item);
    }
  }
  // Comes after the loop because the fit measures the texts just set.
  fitColumnsUnlessSaved();
}

void TFormAnlDtt::fitColumnsUnlessSaved() {
  // A marker of 1 means the user froze the widths. Otherwise the columns are refitted at each
  // calculation and each resize, so a width dragged but not saved does not last.
  if (core::TableColumnWidths(StringGrid1).savedWidthsMarker() != 1) StringGrid1->resizeColumnsToContents();
}

void TFormAnlDtt::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  fitColumnsUnlessSaved();
}

void TFormAnlDtt::RepriceClick(int priceList) {
  // Changes the document's lines themselves, not just the figures on show, so the rows must be
  // computed again afterwards. The flag is never cleared: one repricing is enough for run() to
  // return true.
  RepriceDocumentLines(priceList);
  repriced_ = true;
  ComputeRows();
}

void TFormAnlDtt::BitBtn_StampaClick() {
  int last = 0;
  // Finds the end of the printed range, one past the last row with text in column 1. If row 7 is
  // the last such row, last is 8 and later rows are left out, while blank ones in between stay.
  // With no text at all it remains 0.
  for (int r = 0; r < StringGrid1->rowCount(); ++r)
    if (StringGrid1->item(r, 1) && !StringGrid1->item(r, 1)->text().isEmpty()) last = r + 1;
  documents::PrintGridAsReport(*StringGrid1->model(), {.reportNumber = 25,
                                                       .title = core::FormatPrintDateTag() + windowTitle(),
                                                       .firstRow = 0,
                                                       .lastRow = last,
                                                       .columnMask = &AnalysisPrintColumnMask()});
}

void InstallDocumentAnalysisForm() {
  // Has to outlive this function, as its address is what gets installed.
  static document_analysis_form::Window window;  // the window, installed once for the run
  InstallDocumentAnalysisWindow(&window);
}

}  // namespace entry
