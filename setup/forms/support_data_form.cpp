// TFormInvDat: the window of the collection for technical support.
#include "setup/forms/support_data_form.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"

namespace setup {

namespace support_data_form {

// A group heading that toggles its boxes when clicked.
class HeadingLabel final : public QLabel {
 public:
  HeadingLabel(const QString& text, std::function<void()> onClick, QWidget* parent)
      : QLabel(text, parent), onClick_(std::move(onClick)) {
    setStyleSheet(QStringLiteral("font-weight: bold; color: navy"));
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  // Acts on the press, not the release, and for whichever mouse button; the event is not passed on
  // to QLabel.
  void mousePressEvent(QMouseEvent*) override { onClick_(); }

 private:
  std::function<void()> onClick_;
};

// Ties a box number, which is its index in the CheckBox array, to a caption and a grid cell. The
// number tells apart boxes with equal captions, such as the two "Clienti".
struct BoxPlace {
  int box;
  const char* caption;
  int row;
  int column;
};
// The single boxes as the window lays them out: a heading a column, the others below.
constexpr BoxPlace kPlaces[] = {
    {kSupportClients, "Clienti", 1, 0},          {kSupportSuppliers, "Fornitori", 2, 0},
    {kSupportArticles, "Articoli", 3, 0},        {kSupportContacts, "Personale", 4, 0},
    {kSupportStatementClients, "Clienti", 1, 1}, {kSupportStatementSuppliers, "Fornitori", 2, 1},
    {kSupportQuotes, "Preventivi", 1, 2},        {kSupportSalesDdt, "DdT", 2, 2},
    {kSupportSalesInvoices, "Fatture", 3, 2},    {kSupportCustomerOrders, "Ordini", 4, 2},
    {kSupportSupplierOrders, "Ordini", 1, 3},    {kSupportPurchaseDdt, "DdT", 2, 3},
    {kSupportPurchaseInvoices, "Fatture", 3, 3},
};
// Rows start at 0 here because these boxes get a grid of their own; in kPlaces they start at 1,
// below the headings in row 0.
constexpr BoxPlace kOtherPlaces[] = {
    {kSupportWarehouseJournal, "Prima Nota Magazzino", 0, 0},
    {kSupportAccountingJournal, "Prima Nota Contabile", 1, 0},
    {kSupportLabelLayouts, "Moduli di stampa Etichette", 2, 0},
    {kSupportDocumentLayouts, "Moduli per la stampa dei Documenti", 0, 1},
    {kSupportProduction, "Produzione", 1, 1},
    {kSupportOtherData, "Altri dati ", 2, 1},
};

// The choice passed in fills the form and is replaced only when the folder is confirmed; on cancel
// it stays as it was and run returns false.
class SupportFormWindow final : public SupportDataWindow {
 public:
  bool run(const QString& folderName, SupportDataChoice& choice) override {
    TFormInvDat form(folderName, choice);
    if (form.exec() != QDialog::Accepted) return false;
    choice = form.Choice();
    return true;
  }
};

}  // namespace support_data_form

using namespace support_data_form;

// The order matters: both tables must have created their boxes before the loop near the end, which
// uses each index from 1 to kSupportBoxCount - 1. A new box number therefore needs an entry in one
// of the tables, or its pointer is used without a box behind it.
TFormInvDat::TFormInvDat(const QString& folderName, const SupportDataChoice& choice, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Creazione Cartella Dati per invio in Assistenza"));
  auto* top = new QVBoxLayout(this);

  auto* groupBox2 = new QGroupBox(this);
  auto* g2 = new QHBoxLayout(groupBox2);
  CheckBox_tutti = new QCheckBox(QStringLiteral("Copia tutti gli archivi del programma"), groupBox2);
  CheckBox_tutti->setChecked(choice.all);
  g2->addWidget(CheckBox_tutti);
  top->addWidget(groupBox2);

  GroupBox1 = new QGroupBox(QStringLiteral(" Dati da Copiare "), this);
  auto* grid = new QGridLayout(GroupBox1);
  // The position in this array is the grid column, so the order must match the columns in kPlaces:
  // column 2, for example, holds the sales documents.
  const std::pair<const char*, SupportHeading> headings[] = {
      {"Anagrafica", SupportHeading::Masters},
      {"Estratto Conto", SupportHeading::Statements},
      {"Documenti Vendita", SupportHeading::SalesDocuments},
      {"Documenti Acquisto", SupportHeading::PurchaseDocuments},
  };
  for (int c = 0; c < 4; ++c) {
    // The lambda captures a copy of the heading, since clicks arrive after the constructor's array
    // is gone.
    const SupportHeading h = headings[c].second;
    grid->addWidget(new HeadingLabel(
                        QString::fromUtf8(headings[c].first), [this, h] { HeadingClick(h); }, GroupBox1),
                    0, c);
  }
  // The entry for kSupportSalesDdt, with row 2 and column 2, lands two rows below "Documenti
  // Vendita".
  for (const BoxPlace& p : kPlaces) {
    CheckBox[p.box] = new QCheckBox(QString::fromUtf8(p.caption), GroupBox1);
    grid->addWidget(CheckBox[p.box], p.row, p.column);
  }
  Label5 = new QLabel(QStringLiteral("Anno"), GroupBox1);
  SpinEdit2 = new QSpinBox(GroupBox1);
  SpinEdit2->setRange(0, 9999);
  SpinEdit2->setValue(choice.year);
  auto* yearRow = core::NewButtonRow({Label5, SpinEdit2});
  // Row 5 is the first one free under the boxes, which reach row 4. The year spans columns 2 and
  // 3, beneath the sales and purchase documents.
  grid->addLayout(yearRow, 5, 2, 1, 2);
  auto* line = new QFrame(GroupBox1);
  line->setFrameShape(QFrame::HLine);
  grid->addWidget(line, 6, 0, 1, 4);
  auto* others = new QGridLayout;
  // A nested grid keeps the long captions here from widening the four columns above.
  for (const BoxPlace& p : kOtherPlaces) {
    CheckBox[p.box] = new QCheckBox(QString::fromUtf8(p.caption), GroupBox1);
    others->addWidget(CheckBox[p.box], p.row, p.column);
  }
  grid->addLayout(others, 7, 0, 1, 4);
  top->addWidget(GroupBox1);

  auto* panel2 = new QLabel(this);
  panel2->setWordWrap(true);
  panel2->setFrameShape(QFrame::StyledPanel);
  panel2->setText(
      QStringLiteral("Consente la creazione di una Cartella Dati da inviare per analisi in Assistenza<br>"
                     "I passi da seguire sono:<br>"
                     "1) Scegliere quali dati inviare (fare clic sulle rispettive caselle)<br>"
                     "2) Creare la cartella contenente i dati (fare clic sul tasto in basso a sinistra)<br>"
                     "3) Comprimere la cartella (fare clic sulla cartella con il tasto destro del mouse e scegliere "
                     "Invia a &gt; Cartella compressa)<br>"
                     "4) Inviare per email il file compresso creato al punto 3 all'Assistenza Tecnica"));
  top->addWidget(panel2);

  BitBtn1 = new QPushButton(QStringLiteral("Crea Cartella :  ") + folderName, this);
  BitBtn2 = new QPushButton(QStringLiteral("Chiudi"), this);
  auto* buttons = core::NewButtonRow({BitBtn1}, {BitBtn2});
  top->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

  // Box numbers start at 1, here and in the other loops. Each box is set before its signal is
  // connected, so loading the choice does not call the update once per box; the single call after
  // the connections brings the window into line.
  for (int b = 1; b < kSupportBoxCount; ++b) {
    CheckBox[b]->setChecked(choice.boxes[b]);
    connect(CheckBox[b], &QCheckBox::toggled, this, &TFormInvDat::UpdateSupportDataChoices);
  }
  connect(CheckBox_tutti, &QCheckBox::toggled, this, &TFormInvDat::UpdateSupportDataChoices);
  connect(SpinEdit2, &QSpinBox::valueChanged, this, &TFormInvDat::UpdateSupportDataChoices);
  UpdateSupportDataChoices();
  core::InvioPressesNothing(*this);
}

// Builds the choice afresh from the widgets, so no second copy of the state has to be kept in
// step. Boxes hidden by "all archives" still report their own marks.
SupportDataChoice TFormInvDat::Choice() const {
  SupportDataChoice c;
  c.all = CheckBox_tutti->isChecked();
  for (int b = 1; b < kSupportBoxCount; ++b) c.boxes[b] = CheckBox[b]->isChecked();
  c.year = SpinEdit2->value();
  return c;
}

// The one place that decides what is enabled or visible, run after each change of a box or the
// year. Checking "all archives" hides the whole group but leaves its marks, which show again when
// it is unchecked.
void TFormInvDat::UpdateSupportDataChoices() {
  const SupportDataChoice c = Choice();
  BitBtn1->setEnabled(SupportCreateEnabled(c));
  Label5->setVisible(SupportYearVisible(c));
  SpinEdit2->setVisible(SupportYearVisible(c));
  GroupBox1->setVisible(!c.all);
}

// Takes the current choice, lets ToggleSupportHeading change it, then writes it back to the boxes,
// so the rule for toggling stays outside the window.
void TFormInvDat::HeadingClick(SupportHeading heading) {
  SupportDataChoice c = Choice();
  ToggleSupportHeading(c, heading);
  for (int b = 1; b < kSupportBoxCount; ++b) {
    // Blocks the toggled signal while the boxes are written. Otherwise UpdateSupportDataChoices
    // would run in the middle, on a mix of old and new marks; it runs once after the loop instead.
    const QSignalBlocker block(CheckBox[b]);
    CheckBox[b]->setChecked(c.boxes[b]);
  }
  UpdateSupportDataChoices();
}

// The installed object holds no state between runs, as choice and folder name come in with each
// call; it is static so that the pointer stays valid.
void InstallSupportDataForm() {
  static SupportFormWindow window;  // the window, installed once for the run
  InstallSupportDataWindow(&window);
}

}  // namespace setup
