// Page "Registro" of the document summary.
#include "summaries/forms/summary_vat_register_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/grid_utilities.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "documents/document_index.h"
#include "printing/printing_services.h"
#include "summaries/document_summary.h"
#include "summaries/forms/summary_totals_page.h"

namespace summaries {

// Builds a VAT register from the summary's list, shows it in a grid and prints that grid. The
// constructor restores the remembered settings but builds nothing, so Rebuild must run before
// Print has rows to work on. Option changes reach Rebuild through ChangedOption when Auto is
// ticked, otherwise through the Aggiorna button, while SoloIvaClick switches the view and always
// rebuilds. Print relies on lastRow_ from the last Rebuild and on the mask of the current view.
// The state is held by reference and must outlive the page.
SummaryVatRegisterPage::SummaryVatRegisterPage(DocumentSummaryState& state) : state_(state) {
  auto* layout = new QGridLayout(this);
  auto* titleLabel = new QLabel(QStringLiteral("Titolo"));
  const RegisterSettings remembered = ReadRegisterSettings(state.kind);
  mask_ = remembered.mask;
  vatOnlyMask_ = remembered.vatOnlyMask;
  Titolo = new QLineEdit(remembered.title);
  TitoloLiquidazione = new QLineEdit(remembered.settlementTitle);
  TitoloLiquidazione->hide();
  layout->addWidget(titleLabel, 0, 0);
  layout->addWidget(Titolo, 0, 1);
  // Both titles share one grid cell; SoloIvaClick shows one and hides the other, and each keeps
  // its own text.
  layout->addWidget(TitoloLiquidazione, 0, 1);
  layout->addWidget(new QLabel(QStringLiteral("Per la data di registrazione utilizzare:")), 0, 2);
  DataRegistrazione = new QComboBox;
  DataRegistrazione->addItems({QStringLiteral("Data Documento"), QStringLiteral("Data Registrazione")});
  if (state.kind == 5) DataRegistrazione->addItem(QStringLiteral("Data Competenza"));
  // The third date exists for kind 5 alone, so a remembered 2 becomes 1 for the other kinds, and a
  // negative choice becomes 0.
  DataRegistrazione->setCurrentIndex(std::clamp(remembered.dateChoice, 0, DataRegistrazione->count() - 1));
  layout->addWidget(DataRegistrazione, 0, 3);
  VisTuttiDati = new QCheckBox(QStringLiteral("Vis. tutti i dati"));
  VisTuttiDati->setChecked(remembered.allData);
  Totali = new QCheckBox(QStringLiteral("Totali"));
  Totali->setChecked(true);
  Auto = new QCheckBox(QStringLiteral("Auto"));
  Auto->setChecked(true);
  SoloIva = new QCheckBox(QStringLiteral("solo IVA"));
  Aggiorna = new QPushButton(QStringLiteral("Aggiorna"));
  // Hidden because Auto starts ticked; the button is of use only when changes do not rebuild by
  // themselves.
  Aggiorna->hide();
  Stampa = new QPushButton(QStringLiteral("Stampa"));
  auto* boxes = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{VisTuttiDati, Totali, Auto, SoloIva, Aggiorna, Stampa})
    boxes->addWidget(w);
  boxes->addStretch();
  layout->addLayout(boxes, 1, 0, 1, 4);
  Registro = core::NewGrid({.titlesShown = false});
  core::ApplyGridLook(*Registro, false);  // its rows keep their alternate colours
  layout->addWidget(Registro, 2, 0, 1, 4);
  layout->setColumnStretch(1, 1);
  // The signals are connected after the starting values are set, so restoring the settings does
  // not set off a rebuild.
  connect(SoloIva, &QCheckBox::toggled, this, [this] { SoloIvaClick(); });
  for (QCheckBox* box : {VisTuttiDati, Totali}) connect(box, &QCheckBox::toggled, this, [this] { ChangedOption(); });
  connect(DataRegistrazione, &QComboBox::currentIndexChanged, this, [this] { ChangedOption(); });
  connect(Auto, &QCheckBox::toggled, this, [this](bool on) { Aggiorna->setVisible(!on); });
  connect(Aggiorna, &QPushButton::clicked, this, [this] { Rebuild(); });
  connect(Stampa, &QPushButton::clicked, this, [this] { Print(); });
}

VatRegisterOptions SummaryVatRegisterPage::options() const {
  VatRegisterOptions o;
  // The index becomes a RegisterDate directly, so the entries of the box must keep the order of
  // that type.
  o.date = RegisterDate(DataRegistrazione->currentIndex());
  o.allData = VisTuttiDati->isChecked();
  o.totals = Totali->isChecked();
  o.onlyVat = SoloIva->isChecked();
  // These three come from the summary's layout, not from the boxes of this page.
  o.withholding = state_.layout.withholding;
  o.alphanumericNumbers = state_.layout.alphanumericNumbers;
  o.questions = state_.layout.questions;
  return o;
}

void SummaryVatRegisterPage::ChangedOption() {
  if (Auto->isChecked()) Rebuild();
}

void SummaryVatRegisterPage::SoloIvaClick() {
  const bool only = SoloIva->isChecked();
  const bool wasAuto = Auto->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{DataRegistrazione, Titolo, Totali, VisTuttiDati})
    w->setVisible(!only);
  TitoloLiquidazione->setVisible(only);
  if (only) {
    // The blockers keep these forced values from calling ChangedOption, which would rebuild once
    // for each changed box; the single Rebuild below covers them all. They end with this block.
    const QSignalBlocker a(Auto), t(Totali), v(VisTuttiDati);
    Auto->setChecked(true);
    Totali->setChecked(true);
    VisTuttiDati->setChecked(false);
  }
  Rebuild();
  // Puts back the user's choice after Auto was forced on. If it was off, the signal, no longer
  // blocked, sets Aggiorna visible.
  Auto->setChecked(wasAuto);
}

void SummaryVatRegisterPage::Rebuild() {
  // The VAT-only view stores nothing, since its box values are forced by SoloIvaClick and not
  // chosen by the user.
  if (!SoloIva->isChecked())
    StoreRegisterOptions(state_.kind, DataRegistrazione->currentIndex(), VisTuttiDati->isChecked());
  // The index belongs to this method, which frees it once the register is built; from there on
  // only the rows in r are used.
  documents::DocumentIndexNode* index = BuildSummaryIndex(state_.kind, state_.filter);
  const VatRegister r = BuildVatRegister(state_.list, index, state_.filter, options());
  documents::FreeDocumentIndexList(index);
  FillGridFromRows(*Registro, r.rows);
  // Row 0 holds the titles, so 12 rows give 11, and a register without rows gives -1.
  lastRow_ = int(r.rows.size()) - 1;
  // Identification and rate centred, names left, amounts right; rows alternate.
  const bool only = SoloIva->isChecked();
  const int sales = core::SystemData().SalesGridColor;
  for (int row = 1; row < Registro->rowCount(); ++row)
    for (int c = 0; c < Registro->columnCount(); ++c) {
      QTableWidgetItem* item = Registro->item(row, c);
      // Rows shorter than the widest one have cells without an item.
      if (item == nullptr) continue;
      const bool name = only ? c == 0 : c == 2;
      // In the full register column 2 is left, the others up to 6 are centred and those from 7 on
      // are right. In the VAT-only view column 0 is left, 1 centred and the rest right.
      const bool centred = only ? c == 1 : (c <= 6 && c != 2);
      item->setTextAlignment((name ? Qt::AlignLeft : centred ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
      const core::GridCellColours colours = VatRegisterCellColours(row, c, only, sales);
      item->setBackground(core::ColourFromWindows(colours.background));
      item->setForeground(core::ColourFromWindows(colours.text));
    }
}

// Prints the grid as it stands, without rebuilding: with Auto off, options changed since the last
// Aggiorna are not in the print.
void SummaryVatRegisterPage::Print() {
  const bool only = SoloIva->isChecked();
  printing::GridReportRequest request;
  request.reportNumber = only ? kVatSettlementReport : kVatRegisterReport;
  request.title = only ? TitoloLiquidazione->text() : Titolo->text();
  request.lastRow = lastRow_;
  request.lastCol = only ? 3 : Registro->columnCount() - 1;
  // The page's own mask is passed by address, so a change made to it during printing would be kept
  // here and later stored by SaveRemembered.
  request.columnMask = only ? &vatOnlyMask_ : &mask_;
  printing::PrintGridInChosenMode(*Registro->model(), request);
}

void SummaryVatRegisterPage::SaveRemembered() {
  // The register's titles and columns are the company's: a read-only user prints with his own, unkept.
  if (SummaryIsReadOnly(state_.kind, state_.mode)) return;
  // Only titles and masks are filled in, for both views; the date choice and the all-data tick are
  // stored by Rebuild instead.
  RegisterSettings r;
  r.title = Titolo->text();
  r.settlementTitle = TitoloLiquidazione->text();
  r.mask = mask_;
  r.vatOnlyMask = vatOnlyMask_;
  SaveRegisterTitlesAndMasks(state_.kind, r);
}

}  // namespace summaries
