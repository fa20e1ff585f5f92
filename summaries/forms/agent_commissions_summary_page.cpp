// The page "Provvigione Agenti" and "Calcola Pr." of the document summary.
#include "summaries/forms/agent_commissions_summary_page.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/system_data.h"
#include "storage/archive_names.h"

namespace summaries {

namespace agent_commissions_summary_page_detail {

// Lets the user choose how agents' commissions are worked out on a gathered summary, and runs the
// calculation. TFrameProvvAgenti builds its controls, restores the kept choices and, on "Calcola",
// turns the controls into a CommissionSettings, checks it, computes from the list's rows, writes
// the result into the same list and calls the refresh callback. TFrameCalcolaPr posts the
// commissions of the current document or of the whole list. Both work on the caller's state by
// reference, so that state must outlive them.
const QString kNone = QStringLiteral("< Nessuna >");

// The position of an entry is its meaning: the index goes unchanged into the settings and the kept
// choices, and refreshVisibility tests it by number. Reordering or inserting entries would change
// what stored choices select. Only entry 1 depends on supplier and only entry 3 on subAgent.
QStringList SourceItems(bool supplier, bool subAgent) {
  return {QStringLiteral("fissa"),
          supplier ? QStringLiteral("sui fornitori") : QStringLiteral("sui clienti"),
          QStringLiteral("sui prodotti"),
          subAgent ? QStringLiteral("dei sub-agenti") : QStringLiteral("degli agenti"),
          QStringLiteral("sulla testata doc."),
          QStringLiteral("sul dettaglio doc.")};
}

}  // namespace agent_commissions_summary_page_detail
using namespace agent_commissions_summary_page_detail;

TFrameProvvAgenti::TFrameProvvAgenti(DocumentSummaryState& state, std::function<void()> refresh)
    : state_(state), refresh_(std::move(refresh)) {
  setObjectName(QStringLiteral("TFrameProvvAgenti"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("  provvigione in % ")), 0, 0);
  ComboBox_Perc = new QComboBox;
  ComboBox_Perc->addItems(SourceItems(IsSupplierKind(state.kind), false));
  grid->addWidget(ComboBox_Perc, 0, 1);
  auto* who = new QHBoxLayout;
  Radio_Agente = new QRadioButton(QStringLiteral("Agente"));
  Radio_SubAgente = new QRadioButton(QStringLiteral("Sub-Agente"));
  Radio_Agente->setChecked(true);
  who->addWidget(Radio_Agente);
  who->addWidget(Radio_SubAgente);
  who->addStretch();
  grid->addLayout(who, 0, 2);
  Label_Perc = new QLabel(QStringLiteral("percentuale"));
  Edit_Perc = new QLineEdit;
  Edit_Perc->setMaximumWidth(90);
  Edit_Perc->setAlignment(Qt::AlignRight);
  grid->addWidget(Label_Perc, 1, 0);
  grid->addWidget(Edit_Perc, 1, 1);
  Label_RigaTest = new QLabel(QStringLiteral("riga dati aggiuntivi"));
  ComboBox_RigaTest = new QComboBox;
  Label_ColDett = new QLabel(QStringLiteral("colonna del dettaglio"));
  ComboBox_ColDett = new QComboBox;
  QStringList questions = {kNone};
  // "< Nessuna >" takes index 0, so question n sits at index n: question 5 is read from position 4
  // and lands at index 5. A label absent from the layout gives a blank entry, which keeps the
  // later positions right.
  for (int n = 1; n <= 33; ++n) questions << state.layout.questions.value(n - 1);
  ComboBox_RigaTest->addItems(questions);
  QStringList columns = {kNone};
  // Same numbering as the questions: index 0 is none, 1 to 6 are the extra columns.
  for (int c = 1; c <= 6; ++c) columns << storage::GetExtraColumnShortTitle(c);
  ComboBox_ColDett->addItems(columns);
  grid->addWidget(Label_RigaTest, 2, 0);
  grid->addWidget(ComboBox_RigaTest, 2, 1);
  grid->addWidget(Label_ColDett, 3, 0);
  grid->addWidget(ComboBox_ColDett, 3, 1);
  grid->addWidget(new QLabel(QStringLiteral(" provvigione fissa da aggiungere ")), 4, 0);
  ComboBox_Fissa = new QComboBox;
  ComboBox_Fissa->addItems(questions);
  // The questions of the additional data are long: a box as wide as the longest one pushed the
  // summary past the screen; the list drops down whole.
  for (QComboBox* combo : {ComboBox_RigaTest, ComboBox_ColDett, ComboBox_Fissa}) {
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(30);
    // Has to follow addItems, because the width is measured on the entries present at this moment.
    combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0));
  }
  grid->addWidget(ComboBox_Fissa, 4, 1);
  layout->addLayout(grid);

  auto* base = new QGroupBox(QStringLiteral(" per il calcolo utilizza ... "));
  auto* baseLayout = new QHBoxLayout(base);
  Radio_Imponibile = new QRadioButton(QStringLiteral("l’Imponibile del documento"));
  Radio_Peso = new QRadioButton(QStringLiteral("il Peso totale"));
  Radio_Imponibile->setChecked(true);
  CheckBox_Incassate = new QCheckBox(QStringLiteral("solo le somme Incassate"));
  baseLayout->addWidget(Radio_Imponibile);
  baseLayout->addWidget(Radio_Peso);
  baseLayout->addWidget(CheckBox_Incassate);
  baseLayout->addStretch();
  // The choice of base and the collected-only box are offered for kinds 1 and 5 alone.
  base->setVisible(state.kind == 1 || state.kind == 5);
  layout->addWidget(base);
  CheckBox_DiffPrezzo = new QCheckBox(QStringLiteral("sulla differenza tra Prezzo di Vendita e Prezzo Minimo"));
  CheckBox_SoloDett = new QCheckBox(
      QStringLiteral("solo gli importi del dettaglio doc. (escludi sconti aggiuntivi, spese, trasporto, ...)"));
  layout->addWidget(CheckBox_DiffPrezzo);
  layout->addWidget(CheckBox_SoloDett);
  auto* bottom = new QHBoxLayout;
  Button_Calcola = new QPushButton(QStringLiteral("Calcola"));
  Label_Totale = new QLabel;
  bottom->addWidget(Button_Calcola);
  bottom->addWidget(Label_Totale, 1);
  layout->addLayout(bottom);
  layout->addStretch();

  connect(ComboBox_Perc, &QComboBox::currentIndexChanged, this, [this] { refreshVisibility(); });
  connect(Radio_SubAgente, &QRadioButton::toggled, this, [this] {
    const int index = ComboBox_Perc->currentIndex();
    // Rewrites the one entry whose wording depends on the radio button; refilling the combo would
    // lose the selection.
    ComboBox_Perc->setItemText(3, SourceItems(IsSupplierKind(state_.kind), Radio_SubAgente->isChecked())[3]);
    ComboBox_Perc->setCurrentIndex(index);
  });
  connect(CheckBox_DiffPrezzo, &QCheckBox::toggled, this, [this] { refreshVisibility(); });
  connect(Edit_Perc, &QLineEdit::editingFinished, this, [this] {
    // Brings the typed text to the same format that settings() later parses it with.
    Edit_Perc->setText(core::ReformatNumberText(Edit_Perc->text(), core::SystemData().PercentPlusFormat, true));
  });
  connect(Button_Calcola, &QPushButton::clicked, this, [this] { CalcolaClick(); });
  // Restoring comes last: it limits the indexes by the number of entries, so the combos must be
  // filled already.
  SummarySettings kept;
  LoadSummarySettings(SummarySettingsKeyOf(state_), kept);
  restoreChoices(kept);
}

// Stores the raw state of the controls, hidden ones included; settings() is where choices that do
// not apply are dropped. Combos are kept by index and the percentage as text.
void TFrameProvvAgenti::keepChoices(SummarySettings& kept) const {
  kept.commissionOnTaxable = Radio_Imponibile->isChecked();
  kept.commissionOnWeight = Radio_Peso->isChecked();
  kept.onlyCollected = CheckBox_Incassate->isChecked();
  kept.fixedCommissionPercent = Edit_Perc->text();
  kept.priceMinusMinimum = CheckBox_DiffPrezzo->isChecked();
  kept.onlyLineAmounts = CheckBox_SoloDett->isChecked();
  kept.commissionPercentKind = ComboBox_Perc->currentIndex();
  kept.agentChoice = Radio_SubAgente->isChecked() ? 1 : 0;
  kept.headerRowPercent = ComboBox_RigaTest->currentIndex();
  kept.headerRowFixed = ComboBox_Fissa->currentIndex();
  kept.lineColumnPercent = ComboBox_ColDett->currentIndex();
}

// The weight base is restored only if it was kept without the taxable one; with both flags or
// neither, the taxable base is chosen.
void TFrameProvvAgenti::restoreChoices(const SummarySettings& kept) {
  // Pulls a stored index into the combo's range: in the six-entry source list 9 becomes 5, and -1
  // becomes 0. The combo must hold at least one entry.
  const auto choose = [](QComboBox* box, int index) { box->setCurrentIndex(std::clamp(index, 0, box->count() - 1)); };
  (kept.commissionOnWeight && !kept.commissionOnTaxable ? Radio_Peso : Radio_Imponibile)->setChecked(true);
  CheckBox_Incassate->setChecked(kept.onlyCollected);
  Edit_Perc->setText(kept.fixedCommissionPercent);
  CheckBox_DiffPrezzo->setChecked(kept.priceMinusMinimum);
  CheckBox_SoloDett->setChecked(kept.onlyLineAmounts);
  (kept.agentChoice == 1 ? Radio_SubAgente : Radio_Agente)->setChecked(true);
  choose(ComboBox_Perc, kept.commissionPercentKind);
  choose(ComboBox_RigaTest, kept.headerRowPercent);
  choose(ComboBox_Fissa, kept.headerRowFixed);
  choose(ComboBox_ColDett, kept.lineColumnPercent);
  // Called explicitly because a combo set to the index it already has sends no change signal.
  refreshVisibility();
}

// Source 0 shows the fixed percentage, 1 to 3 the agent or sub-agent choice, 4 the additional data
// row, 5 the line column. Hidden controls keep their values.
void TFrameProvvAgenti::refreshVisibility() {
  const int index = ComboBox_Perc->currentIndex();
  Radio_Agente->setVisible(index >= 1 && index <= 3);
  Radio_SubAgente->setVisible(index >= 1 && index <= 3);
  Label_Perc->setVisible(index == 0);
  Edit_Perc->setVisible(index == 0);
  Label_RigaTest->setVisible(index == 4);
  ComboBox_RigaTest->setVisible(index == 4);
  Label_ColDett->setVisible(index == 5);
  ComboBox_ColDett->setVisible(index == 5);
  CheckBox_SoloDett->setVisible(!CheckBox_DiffPrezzo->isChecked());
}

CommissionSettings TFrameProvvAgenti::settings() const {
  CommissionSettings s;
  s.kind = state_.kind;
  s.source = ComboBox_Perc->currentIndex();
  s.subAgent = Radio_SubAgente->isChecked();
  s.weightBase = Radio_Peso->isChecked() && !Radio_Peso->isHidden();
  // The kind is tested again because restoreChoices may have ticked this box while its group is
  // hidden.
  s.onlyCollected = CheckBox_Incassate->isChecked() && (state_.kind == 1 || state_.kind == 5);
  s.priceDifference = CheckBox_DiffPrezzo->isChecked();
  // Needs s.priceDifference from the line above; the price difference overrides this box, which is
  // hidden then but may still be ticked.
  s.onlyLineAmounts = CheckBox_SoloDett->isChecked() && !s.priceDifference;
  s.fixedPercent = core::TextToFloatDef0(Edit_Perc->text(), core::SystemData().PercentPlusFormat);
  // Filled whatever the source is; 0 means none and 5 means question 5.
  s.headerRow = ComboBox_RigaTest->currentIndex();
  s.fixedAmountRow = ComboBox_Fissa->currentIndex();
  s.lineColumn = ComboBox_ColDett->currentIndex();
  s.workPhases = state_.layout.phaseMode != 0;
  return s;
}

void TFrameProvvAgenti::CalcolaClick() {
  // Read once, so that the check, the choice of rows and the computation see the same values.
  const CommissionSettings s = settings();
  // A failed check leaves the list and the displayed total as they were.
  if (!CheckCommissionSettings(s)) return;
  const CommissionResult r = ComputeCommissions(CommissionRowsOf(state_.list, s), s);
  WriteCommissions(state_.list, r);
  totals_ = r.label;
  Label_Totale->setText(QStringLiteral("  ") + r.label);
  // Runs after the list is written, so the callback finds the new commissions; it may be empty.
  if (refresh_) refresh_();
}

TFrameCalcolaPr::TFrameCalcolaPr(DocumentSummaryState& state, std::function<int()> currentRow) {
  setObjectName(QStringLiteral("TFrameCalcolaPr"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Button_CalcolaPr = new QPushButton(QStringLiteral("Calcola Pr."));
  CheckBox_Tutti = new QCheckBox(QStringLiteral("tutti"));
  layout->addWidget(Button_CalcolaPr);
  layout->addWidget(CheckBox_Tutti);
  // The callback is moved into the handler and called there without a test, so the caller must
  // pass a real function.
  connect(Button_CalcolaPr, &QPushButton::clicked, this, [this, &state, currentRow = std::move(currentRow)] {
    if (CheckBox_Tutti->isChecked()) {
      // Returns straight after, so the current document is not posted a second time.
      PostCommissionsOf(state.kind, state.list.documentsInRowOrder(), true);
      return;
    }
    const int row = currentRow();
    // The bounds test covers a missing selection, such as -1, and an empty list; a document
    // without a positive number is passed over.
    if (row >= 0 && row < state.list.documents.size() && state.list.documents[row].number > 0)
      PostCommissionsOf(state.kind, {state.list.documents[row]}, false);
  });
}

}  // namespace summaries
