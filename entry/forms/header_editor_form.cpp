// The header editor window.
#include "entry/forms/header_editor_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/forms/typed_date_edit.h"
#include "core/forms/typing_after_click.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/tables_document.h"
#include "core/tables_state.h"
#include "core/value_tables.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_texts.h"
#include "entry/cash_book_hooks.h"
#include "entry/document_recipient.h"
#include "entry/document_state_dialog.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/document_state_form.h"
#include "entry/forms/recipient_by_code_form.h"
#include "entry/header_editor.h"
#include "entry/header_work_phase.h"
#include "entry/line_editor_setup.h"
#include "masters/analysis_categories.h"
#include "masters/forms/category_controls.h"
#include "masters/forms/table_form_widgets.h"
#include "masters/master_records.h"
#include "storage/archive_types.h"

namespace entry {

namespace header_editor_form {

constexpr int kNoPartyToLookFor = 9999993;  // a header whose recipient is still to be chosen
// The least size a kept size opens at; the groups scroll below it, so that it fits a 1366 x 768
// screen at a 150 % scale with its frame.
constexpr int kHeaderLeastWidth = 777;
constexpr int kHeaderLeastHeight = 420;

// Runs the one header window for the program: fills it from the document, lets the user choose a
// recipient if there is none yet, then opens it modally. The form object outlives each run, so it
// has to be filled again every time, or it would show the previous document.
class HeaderWindow : public HeaderEditorWindow {
 public:
  int run() override {
    TFormMfat1& form = HeaderEditorForm();
    form.HeaderToForm(false);
    // Must follow HeaderToForm, which loads the fields the recipient is put into and turns change
    // tracking back on, so the choice made here counts as a change.
    form.ChangePartyWhenUnset();
    form.exec();
    // The result of exec() only separates closing from the rest. The exit code also tells saving,
    // going to the lines and printing apart.
    return form.exitCode();
  }
};

// Windows colour ($BBGGRR) as a style-sheet colour.
QString CssColour(int bgr) {
  // The lowest byte is red, so it is written first and the highest last, each as two hex digits
  // padded with zero. For example 0x000080 gives 80, 00, 00, that is "#800000", a dark red.
  return QStringLiteral("#%1%2%3")
      .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

// A width of 0 leaves the edit to its layout, so it can stretch; any positive width is fixed.
QLineEdit* NewEdit(int width = 0, const QString& hint = QString()) {
  auto* e = new QLineEdit;
  if (width > 0) e->setFixedWidth(width);
  e->setToolTip(hint);
  return e;
}

QLineEdit* NumberEdit(int width = 64) {
  QLineEdit* e = NewEdit(width);
  e->setAlignment(Qt::AlignRight);
  return e;
}

}  // namespace header_editor_form

using namespace header_editor_form;

// The window is built on the first call, so that call needs the QApplication to exist. It is held
// by a pointer and not deleted at exit, which keeps its destructor from running after the
// application object is gone.
TFormMfat1& HeaderEditorForm() {
  static TFormMfat1* form = new TFormMfat1;  // the window, installed once for the run
  return *form;
}

// Builds the widgets first, puts them into layouts, and connects the signals last. Widgets are
// created without a parent and get one when their layout is placed on a group or on the window.
// The searches with findChildren further down therefore work only after the main layout is in
// place. Texts, visibility and enabling are left to show() and showRules(), which run for each
// document.
TFormMfat1::TFormMfat1(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormMfat1"));
  setWindowTitle(QStringLiteral("Dati testata documento"));
  setMinimumWidth(kHeaderLeastWidth);
  // Identity row.
  Label1 = new QLabel(QStringLiteral("N. prog."));
  Edit1_NomeDoc = NewEdit(0, QStringLiteral("Nome doc."));
  Edit2 = NewEdit(110, QStringLiteral("N."));
  DateTimePicker1 = new core::TypedDateEdit;
  Label8 = new QLabel;
  QFont bold = Label8->font();
  bold.setBold(true);
  Label8->setFont(bold);
  auto* identity = new QHBoxLayout;
  identity->addWidget(Label1);
  identity->addWidget(new QLabel(QStringLiteral("Nome doc.")));
  identity->addWidget(Edit1_NomeDoc, 1);
  Button_NomeDef =
      masters::MakePushButton(QStringLiteral("D"), QStringLiteral("Assegna il nome di default al documento"));
  Button_NumDef =
      masters::MakePushButton(QStringLiteral("D"), QStringLiteral("Assegna il numero di default al documento"));
  Button_NomeTab = masters::MakePushButton(QStringLiteral("..."), QStringLiteral("Tabella dei nomi dei documenti"));
  for (QPushButton* b : {Button_NomeDef, Button_NumDef, Button_NomeTab}) b->setFixedWidth(28);
  identity->addWidget(Button_NomeTab);
  identity->addWidget(Button_NomeDef);
  identity->addWidget(new QLabel(QStringLiteral("N.")));
  identity->addWidget(Edit2);
  identity->addWidget(Button_NumDef);
  identity->addWidget(new QLabel(QStringLiteral("data")));
  identity->addWidget(DateTimePicker1);
  identity->addWidget(Label8);
  // Kind and timing.
  RadioGroup1 = new QGroupBox(QStringLiteral("Tipo Documento "));
  TimingButtons = new QButtonGroup(this);
  auto* timing = new QHBoxLayout(RadioGroup1);
  for (int i = 0; i < 4; ++i) {
    TimingItems[std::size_t(i)] = new QRadioButton;
    // The button ids 0 to 3 are the timing index itself: fields() reads it with checkedId() and
    // showRules() finds the button to check by it. Renumbering them would change the meaning of
    // timingIndex.
    TimingButtons->addButton(TimingItems[std::size_t(i)], i);
    timing->addWidget(TimingItems[std::size_t(i)]);
  }
  CheckBox5_NcReso = new QCheckBox(QStringLiteral("Nota credito"));
  CheckBox_FtPa = new QCheckBox(QStringLiteral("Fattura Elettronica"));
  CheckBox_Sempl = new QCheckBox(QStringLiteral("semplificata"));
  CheckBox_SpPy = new QCheckBox(QStringLiteral("Split Payment"));
  CheckBox_Iva = new QCheckBox(QStringLiteral("IVA \"per cassa\""));
  QHBoxLayout* kinds =
      core::NewButtonRow({RadioGroup1, CheckBox5_NcReso, CheckBox_FtPa, CheckBox_Sempl, CheckBox_SpPy, CheckBox_Iva});

  // Recipient.
  GroupParty = new QGroupBox(QStringLiteral(" Cliente "));
  Edit3 = NewEdit();
  Edit4 = NewEdit();
  Edit5 = NewEdit();
  Edit21 = NewEdit();
  Edit22 = NewEdit(40);
  Edit6 = NewEdit(60);
  Edit23 = NewEdit(130);
  Edit_Piva = NewEdit(0, QStringLiteral("P.IVA"));
  Edit_CF = NewEdit(0, QStringLiteral("Cod.Fiscale"));
  CheckBox_Mod = new QCheckBox;
  CheckBox_DatiAg = new QCheckBox(QStringLiteral("Dati Ag."));
  CheckBox_DestM = new QCheckBox(QStringLiteral("Dest.M."));
  CheckBox4 = new QCheckBox(QStringLiteral("Nuovo"));
  Button_Cambio = masters::MakePushButton(QStringLiteral("Cambio Cliente"));
  Button_Aggiorna = masters::MakePushButton(QStringLiteral("Aggiorna"));
  Button_Azz = masters::MakePushButton(QStringLiteral("Azzera"));
  Button_VisAna = masters::MakePushButton(QStringLiteral("Visualizza Anagrafica"));
  auto* party = new QGridLayout(GroupParty);
  Label_Cognome = new QLabel;
  Label_Nome = new QLabel;
  auto* line1 = new QHBoxLayout;
  line1->addWidget(Edit3, 1);
  line1->addWidget(Label_Cognome);
  auto* line2 = new QHBoxLayout;
  line2->addWidget(Edit4, 1);
  line2->addWidget(Label_Nome);
  party->addLayout(line1, 0, 0, 1, 4);
  party->addLayout(line2, 1, 0, 1, 4);
  party->addWidget(Edit5, 2, 0, 1, 4);
  party->addWidget(Edit6, 3, 0);
  party->addWidget(Edit21, 3, 1);
  party->addWidget(Edit22, 3, 2);
  party->addWidget(Edit23, 3, 3);
  auto* ids = new QHBoxLayout;
  ids->addWidget(new QLabel(QStringLiteral("P.IVA")));
  ids->addWidget(Edit_Piva, 1);
  ids->addWidget(new QLabel(QStringLiteral("Cod.Fiscale")));
  ids->addWidget(Edit_CF, 1);
  party->addLayout(ids, 4, 0, 1, 4);
  party->addLayout(core::NewButtonRow({CheckBox_Mod, Button_Cambio, Button_Aggiorna, Button_Azz, Button_VisAna,
                                       CheckBox_DatiAg, CheckBox_DestM, CheckBox4}),
                   5, 0, 1, 4);
  party->setColumnStretch(1, 1);
  // Goods destination.
  GroupDestination = new QGroupBox(QStringLiteral("Destinazione merce"));
  Edit7 = NewEdit();
  Edit8 = NewEdit();
  Edit9 = NewEdit();
  Button_DestCli = masters::MakePushButton(
      QStringLiteral("Cliente"),
      QStringLiteral("Consente la ricerca del Cliente e riporta i dati nella destinazione merce"));
  Button_DestTab = masters::MakePushButton(QStringLiteral("Tabella"),
                                           QStringLiteral("Visualizza tabella delle Destinazioni Merci del cliente"));
  Button_DestPers =
      masters::MakePushButton(QStringLiteral("Personale"), QStringLiteral("Ricerca nell'archivio personalizzato"));
  auto* destination = new QGridLayout(GroupDestination);
  destination->addWidget(Edit7, 0, 0);
  destination->addWidget(Edit8, 1, 0);
  destination->addWidget(Edit9, 2, 0);
  auto* destinationButtons = new QVBoxLayout;
  destinationButtons->addWidget(Button_DestCli);
  destinationButtons->addWidget(Button_DestTab);
  destinationButtons->addWidget(Button_DestPers);
  destination->addLayout(destinationButtons, 0, 1, 3, 1);

  // Discounts and expenses.
  auto* amounts = new QGroupBox(QStringLiteral("Sconti e spese"));
  Edit30 = NumberEdit();
  Edit30->setToolTip(QStringLiteral("Sconto Aggiuntivo sul totale documento (Es. Pag. in Contati)"));
  Edit13 = NumberEdit(48);
  Edit14 = NumberEdit(36);
  Edit15 = NumberEdit(36);
  Edit16 = NumberEdit();
  Edit16->setToolTip(QStringLiteral("Se minore di 0,50 si intende in %"));
  Edit17 = NumberEdit(44);
  Edit18 = NumberEdit();
  Edit19 = NumberEdit(44);
  Edit20 = NumberEdit();
  auto* am = new QGridLayout(amounts);
  am->addWidget(new QLabel(QStringLiteral("Aggiuntivo %")), 0, 0);
  am->addWidget(Edit30, 0, 1);
  Label_Sconti = new QLabel(QStringLiteral("Sconti %"));
  am->addWidget(Label_Sconti, 1, 0);
  auto* discounts = new QHBoxLayout;
  discounts->addWidget(Edit13);
  discounts->addWidget(Edit14);
  discounts->addWidget(Edit15);
  am->addLayout(discounts, 1, 1, 1, 3);
  Label_ScontiAgg = new QLabel(QStringLiteral("Attenzione. Gli sconti in % vengono aggiunti a quelli del dettaglio"));
  Label_ScontiAgg->setWordWrap(true);
  Label_ScontiAgg->setMinimumHeight(Label_ScontiAgg->fontMetrics().lineSpacing() * 2 + 4);  // two lines
  Label_ScontiAgg->setStyleSheet(QStringLiteral("color: #800000"));
  // The warning sits in the last row and spans the four columns. Its place in the code does not
  // matter, as the grid goes by row number, but a new charge row has to stay above row 5.
  am->addWidget(Label_ScontiAgg, 5, 0, 1, 4);
  Label_Trasp = new QLabel(QStringLiteral("Spese Trasporto"));
  Label_Varie = new QLabel(QStringLiteral("Spese varie"));
  Label_Bolli = new QLabel(QStringLiteral("Bolli"));
  am->addWidget(Label_Trasp, 2, 0);
  am->addWidget(Edit16, 2, 1);
  am->addWidget(new QLabel(QStringLiteral("iva")), 2, 2);
  am->addWidget(Edit17, 2, 3);
  am->addWidget(Label_Varie, 3, 0);
  am->addWidget(Edit18, 3, 1);
  am->addWidget(new QLabel(QStringLiteral("iva")), 3, 2);
  am->addWidget(Edit19, 3, 3);
  am->addWidget(Label_Bolli, 4, 0);
  am->addWidget(Edit20, 4, 1);
  // Withholding, contributions, CONAI.
  auto* withholding = new QGroupBox(QStringLiteral("Ritenute e contributi"));
  Label_Rit = new QLabel(QStringLiteral("Ritenuta Acc. %"));
  Edit28 = NumberEdit(40);
  Edit28b = NumberEdit(40);
  Edit28b->setToolTip(QStringLiteral("Percentuale dell'imponibile soggetta a ritenuta (vuoto = 100 %)"));
  Label_Contr = new QLabel(QStringLiteral("Contributi %"));
  Edit29_Contr = NumberEdit(40);
  ComboBox_Contr = new QComboBox;
  ComboBox_Contr->addItems({QStringLiteral("Cassa"), QStringLiteral("INPS"), QStringLiteral("Enasarco")});
  Edit31 = NumberEdit(40);
  Edit31->setToolTip(QStringLiteral("IVA dei contributi"));
  Label23_Esz = new QLabel(QStringLiteral("Esenzione"));
  Edit29_Esz = NumberEdit(40);
  Button_RitAcc = masters::MakePushButton(
      QStringLiteral("Ritenuta d'acconto"),
      QStringLiteral("Attiva la gestione della Ritenuta d'acconto su questo e sui prossimi documenti"));
  // Flat, blue and underlined, the button looks like a link. It shares the group with the
  // withholding fields and is shown only while those are hidden, so the group then offers a way to
  // switch them on.
  Button_RitAcc->setFlat(true);
  Button_RitAcc->setStyleSheet(QStringLiteral("color: #0000FF; text-decoration: underline"));
  auto* wh = new QGridLayout(withholding);
  wh->addWidget(Button_RitAcc, 3, 0, 1, 2);
  wh->addWidget(Label_Rit, 0, 0);
  wh->addWidget(Edit28, 0, 1);
  wh->addWidget(Edit28b, 0, 2);
  wh->addWidget(Label_Contr, 1, 0);
  wh->addWidget(Edit29_Contr, 1, 1);
  wh->addWidget(ComboBox_Contr, 1, 2);
  wh->addWidget(Edit31, 1, 3);
  wh->addWidget(Label23_Esz, 2, 0);
  wh->addWidget(Edit29_Esz, 2, 1);
  // Payment.
  GroupPayment = new QGroupBox(QStringLiteral("Pagamento"));
  QGroupBox* payment = GroupPayment;
  // Caption and edits are shown under separate conditions: the caption by paymentCaptionVisible,
  // the three edits by paymentVisible. The group itself disappears only when neither holds.
  Label_Pag_Trasf = new QLabel;
  Edit_TpPag = NewEdit();
  Edit_ImPag = NumberEdit(80);
  Edit_DtPag = NewEdit(84);
  auto* pay = new QHBoxLayout(payment);
  pay->addWidget(Label_Pag_Trasf);
  pay->addWidget(Edit_TpPag, 1);
  pay->addWidget(Edit_ImPag);
  pay->addWidget(Edit_DtPag);
  // Status flags.
  auto* status = new QGroupBox(QStringLiteral("Stato"));
  CheckBox1 = new QCheckBox;
  CheckBox2 = new QCheckBox;
  CheckBox3 = new QCheckBox;
  CheckBox6 = new QCheckBox(QStringLiteral("Modifica"));
  CheckBox_Imp = new QCheckBox(QStringLiteral("Aggiorna Impegnato"));
  Button_Pn = masters::MakePushButton(QStringLiteral("Prima Nota"), QStringLiteral("Schede di Prima Nota"));
  Label_c1 = new QLabel;
  Label_c2 = new QLabel;
  Label_c3 = new QLabel;
  auto* st = new QGridLayout(status);
  st->addWidget(CheckBox1, 0, 0);
  st->addWidget(Label_c1, 0, 1);
  st->addWidget(CheckBox2, 1, 0);
  st->addWidget(Label_c2, 1, 1);
  st->addWidget(CheckBox3, 2, 0);
  st->addWidget(Label_c3, 2, 1);
  st->addWidget(CheckBox6, 3, 0);
  st->addWidget(CheckBox_Imp, 3, 1);
  // "Prima Nota" beside them, not on a row of its own: the column keeps the room the discounts'
  // warning takes on a small screen.
  st->addWidget(Button_Pn, 3, 2);
  st->setColumnStretch(1, 1);
  // Work type and phase, categories.
  GroupWork = new QGroupBox(QStringLiteral("Lavorazione e categorie"));
  QGroupBox* work = GroupWork;
  Edit32a = NumberEdit(56);
  Edit32a->setToolTip(QStringLiteral("Indica il tipo di lavorazione del documento"));
  Edit32b = NumberEdit(56);
  CheckBox_Fase = new QCheckBox(QStringLiteral("Concluse"));
  CheckBox_Fase->setToolTip(QStringLiteral("Indica se le varie fasi di lavorazione del documento sono concluse"));
  Label_Fasi = new QLabel;
  Button_Tipo = masters::MakePushButton(QStringLiteral("Tipo"), QStringLiteral("Tipo di lavorazione del documento"));
  Button_Fase = masters::MakePushButton(QStringLiteral("Fase"), QStringLiteral("Fasi di lavorazione del documento"));
  Label12a = new QLabel(QStringLiteral("Prov. Agente liquidata"));
  Label12a->setToolTip(QStringLiteral("Indica se la Provvigione Agente è stata liquidata oppure no"));
  auto* wk = new QGridLayout(work);
  // This button and Label12a share the first cell. They do not overlap on screen because
  // showRules() shows the button in work phase modes 1 and 2 and the label in mode 3.
  wk->addWidget(Button_Tipo, 0, 0);
  wk->addWidget(Label12a, 0, 0, 1, 2);
  wk->addWidget(Edit32a, 0, 1);
  wk->addWidget(Button_Fase, 0, 2);
  wk->addWidget(Edit32b, 0, 3);
  wk->addWidget(CheckBox_Fase, 0, 4);
  wk->addWidget(Label_Fasi, 1, 0, 1, 5);
  for (int i = 0; i < 3; ++i) {
    CategoryLabels[std::size_t(i)] = new QLabel;
    CategoryCombos[std::size_t(i)] = new QComboBox;
    // The combos have to be editable for setEditText() to work, which is how a document's category
    // is shown even when it is not in the list. It also gives each combo an inner line edit, which
    // the searches for QLineEdit children find too.
    CategoryCombos[std::size_t(i)]->setEditable(true);
    wk->addWidget(CategoryLabels[std::size_t(i)], 2 + i, 0, 1, 2);
    wk->addWidget(CategoryCombos[std::size_t(i)], 2 + i, 2, 1, 3);
  }
  // Additional data.
  GroupAdditional = new QGroupBox(QStringLiteral(" Dati aggiuntivi utilizzabili nel solo documento cartaceo "));
  // Column 0 holds the field's label and column 1 its answer. The same numbers are used when the
  // rows are filled, read back, checked after typing and stepped through with Enter.
  StringGrid1 = new QTableWidget(0, 2);
  // Enter or Tab in a cell trims and checks its answer; Tab stays in the grid.
  core::SetUpGrid(*StringGrid1,
                  {.readOnly = false, .titlesShown = false, .stretchLast = true, .tab = core::GridTab::NextCell});
  StringGrid1->verticalHeader()->setDefaultSectionSize(20);
  StringGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                               QAbstractItemView::SelectedClicked);  // a double click opens the answer table
  core::TypeAtOnceAfterAClick(*StringGrid1);  // keys typed right after a click on the cursor's cell
  Label_nr = new QLabel;
  Button_Tab = masters::MakePushButton(QStringLiteral("Tabella"), QStringLiteral("Tabella dei valori del campo"));
  Button_AggDati = masters::MakePushButton(
      QStringLiteral("Aggiorna"), QStringLiteral("Aggiorna i dati aggiuntivi del documento decodificando le chiavi"));
  Button_Copia = masters::MakePushButton(QStringLiteral("Copia"),
                                         QStringLiteral("Copia il contenuto de i dati aggiuntivi negli appunti"));
  Button_Incolla = masters::MakePushButton(QStringLiteral("Incolla"),
                                           QStringLiteral("Incolla i dati aggiuntivi precedentemente copiati"));
  Button_AzzDati = masters::MakePushButton(QStringLiteral("Azzera"), QStringLiteral("Azzera tutti i dati aggiuntivi"));
  Button_ModDom = masters::MakePushButton(QStringLiteral("Nomi campi"));
  auto* add = new QVBoxLayout(GroupAdditional);
  add->addLayout(core::NewButtonRow(
      {Label_nr}, {Button_Tab, Button_AggDati, Button_Copia, Button_Incolla, Button_AzzDati, Button_ModDom}));
  add->addWidget(StringGrid1);
  Label_DocEl = new QLabel(QStringLiteral(">>> Documento Elettronico"));
  Label_DocEl->setStyleSheet(QStringLiteral("color: #0000FF; font-weight: bold"));
  CheckBox_VisDatiAg = new QCheckBox(QStringLiteral("Visualizza dati aggiuntivi"));
  Label18 = new QLabel;
  Label18->setToolTip(QStringLiteral("Utente che ha inserito il documento"));
  // Buttons.
  Button_Salva = masters::MakePushButton(QStringLiteral("Salva"));
  Button_Continua = masters::MakePushButton(QStringLiteral("e continua"),
                                            QStringLiteral("Salva il documento senza uscire da questa fase"));
  Button_Dettaglio = masters::MakePushButton(QStringLiteral("&Dettaglio"),
                                             QStringLiteral("Passa alla maschera con il dettaglio del documento"));
  Button_Stampa = masters::MakePushButton(QStringLiteral("Stampa"),
                                          QStringLiteral("Consente di salvare e stampare i dati del documento"));
  Button_Annulla = masters::MakePushButton(QStringLiteral("Annulla"));
  // Invio in a field presses no button: each of them leaves the header, and what it does is the
  // user's click.
  core::InvioPressesNothing(*this);
  Button_Controlla = masters::MakePushButton(QStringLiteral("Controlla"));
  BitBtn5 = masters::MakePushButton(QStringLiteral("Help"));
  QHBoxLayout* buttons =
      core::NewButtonRow({BitBtn5, Button_Controlla, Label18},
                         {Button_Salva, Button_Continua, Button_Dettaglio, Button_Stampa, Button_Annulla});

  auto* left = new QVBoxLayout;
  left->addWidget(GroupParty);
  left->addWidget(GroupDestination);
  left->addWidget(payment);
  left->addLayout(core::NewButtonRow({Label_DocEl, CheckBox_VisDatiAg}));
  left->addWidget(GroupAdditional, 1);
  // Without the additional data the room left goes below the groups, not into them.
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(amounts);
  right->addWidget(withholding);
  right->addWidget(status);
  right->addWidget(work);
  right->addStretch(1);
  // The groups scroll where the screen is short (a 125 % scale), so the buttons stay in reach.
  auto* groups = new QWidget;
  groups->setObjectName(QStringLiteral("GruppiTestata"));
  auto* body = new QHBoxLayout(groups);
  body->setContentsMargins(0, 0, 0, 0);
  body->addLayout(left, 3);
  body->addLayout(right, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(identity);
  layout->addLayout(kinds);
  layout->addWidget(core::ScrollingPage(groups), 1);
  layout->addLayout(buttons);
  // The default size is set before the fit to the screen, so that a small screen can still reduce
  // it. showEvent() repeats the two steps in this order when no position has been kept.
  resize(1040, 690);
  core::FitWindowToScreen(*this);

  // Exit codes.
  connect(Button_Salva, &QPushButton::clicked, this, [this] { finishWith(kHeaderSave); });
  connect(Button_Continua, &QPushButton::clicked, this, [this] {
    // Both save buttons end with the same exit code, so this flag is what tells "e continua" from
    // "Salva". It is set before finishWith(), which closes the window.
    HeaderEditor().SaveAndContinue = true;
    finishWith(kHeaderSave);
  });
  connect(Button_Dettaglio, &QPushButton::clicked, this, [this] { finishWith(kHeaderGoToLines); });
  connect(Button_Stampa, &QPushButton::clicked, this, [this] { finishWith(kHeaderPrint); });
  connect(Button_Annulla, &QPushButton::clicked, this, [this] { finishWith(kHeaderClose); });
  connect(Button_Controlla, &QPushButton::clicked, this, [this] {
    // The duplicate check is given no fields, so what is on screen is first copied into the
    // document's header, recipient included and without the warning about the year. The window
    // stays open.
    FormToHeader(true, false);
    CheckDuplicateDocument(false);
  });
  connect(BitBtn5, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(HeaderHelpPage(documents::Doc().CurrentDocKind)); });
  // Status flags and the boxes that change what is shown.
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
  // "Incassato" and the electronic box are the document's; the unlocking boxes and "Visualizza
  // dati aggiuntivi" only change the window, so a document only looked at stays unchanged.
  for (QCheckBox* box : {CheckBox3, CheckBox6, CheckBox_FtPa, CheckBox_Mod, CheckBox_VisDatiAg}) {
    const bool documentData = box == CheckBox3 || box == CheckBox_FtPa;
    connect(box, &QCheckBox::clicked, this, [this, documentData] {
      // The two switches live in the editor's state and not in HeaderFields, so they are stored
      // before the rules are computed. showRules() sets "Visualizza dati aggiuntivi" from that
      // state; with the old value still there, the user's click would be undone.
      HeaderEditor().UnlockTicked = CheckBox6->isChecked();
      HeaderEditor().ShowAdditionalTicked = CheckBox_VisDatiAg->isChecked();
      HeaderFields f = fields();
      RefreshHeaderRules(f);
      showRules(f);
      if (documentData) changed();
    });
  }
  connect(CheckBox5_NcReso, &QCheckBox::clicked, this, [this] {
    // The credit note step may alter any of the fields it is given, so the whole form is drawn
    // again with show(), not just the rules.
    HeaderFields f = fields();
    CreditNoteChanged(f);
    show(f);
    changed();
  });
  connect(TimingButtons, &QButtonGroup::idClicked, this, [this] {
    HeaderFields f = fields();
    TimingChanged(f);
    // showRules() sets captions, visibility and enabling but writes no edit's text. The name that
    // depends on the timing is therefore put into its edit here.
    Edit1_NomeDoc->setText(f.name);
    showRules(f);
    changed();
  });
  // The boxes that only change their own value.
  for (QCheckBox* box : {CheckBox_Sempl, CheckBox_SpPy, CheckBox_Iva, CheckBox4})
    connect(box, &QCheckBox::clicked, this, [this] {
      showCashVatColour();
      changed();
    });
  // activated fires only when the user picks an entry, so setting the index in show() does not
  // mark the document.
  connect(ComboBox_Contr, &QComboBox::activated, this, [this] { changed(); });
  // Recipient and destination.
  const auto withFields = [this](auto step) {
    return [this, step] {
      HeaderFields f = fields();
      if (step(f)) {
        show(f);
        changed();
      }
    };
  };
  // "Dati Ag." and "Dest.M." count from the click: the next "Cambio" or "Aggiorna" follows them.
  connect(CheckBox_DatiAg, &QCheckBox::clicked, this, [](bool on) { HeaderEditor().AdditionalOnPartyChange = on; });
  connect(CheckBox_DestM, &QCheckBox::clicked, this, [](bool on) { HeaderEditor().DestinationOnRefresh = on; });
  connect(Button_Cambio, &QPushButton::clicked, this,
          withFields([](HeaderFields& f) { return ChangeDocumentParty(f, false); }));
  connect(Button_Aggiorna, &QPushButton::clicked, this,
          withFields([](HeaderFields& f) { return RefreshRecipientFromMaster(f); }));
  // Clearing cannot be cancelled and reports nothing, so the wrapper returns true itself to have
  // the emptied fields shown.
  connect(Button_Azz, &QPushButton::clicked, this, withFields([](HeaderFields& f) {
            ClearRecipientFields(f);
            return true;
          }));
  connect(Button_DestCli, &QPushButton::clicked, this,
          withFields([](HeaderFields& f) { return PickDestinationFromArchive(storage::ClientsArchive(), true, f); }));
  connect(Button_DestPers, &QPushButton::clicked, this,
          withFields([](HeaderFields& f) { return PickDestinationFromArchive(storage::ContactsArchive(), false, f); }));
  connect(Button_DestTab, &QPushButton::clicked, this,
          withFields([](HeaderFields& f) { return PickDestinationFromTable(f); }));
  connect(Button_RitAcc, &QPushButton::clicked, this, [this] {
    // When the user does not go through with it, nothing is touched. Otherwise the rules are
    // computed again so that the withholding fields can appear and this button can hide.
    if (!ActivateWithholding()) return;
    HeaderFields f = fields();
    RefreshHeaderRules(f);
    showRules(f);
  });
  for (QLineEdit* name : {Edit3, Edit4})
    connect(name, &QLineEdit::editingFinished, this, [this] { showRules(fields()); });
  connect(Button_VisAna, &QPushButton::clicked, this, [this] {
    storage::PArchivio archive = RecipientArchive();
    // The record is looked up by the party number stored in the document's header, not by the name
    // typed in the window. When no record is found the current element is null and the editor is
    // not opened.
    documents::LocateDocumentParty(archive, documents::DocHeader().NOMECLIFATT, false);
    if (!archive->PElemtr) return;
    masters::ShowMasterRecord(archive, archive->PElemtr, masters::MasterFormMode::Modify, false, false);
    showRules(fields());  // the person's names follow the record as it was left
  });
  connect(Button_NomeDef, &QPushButton::clicked, this, [this] {
    // Text set by code does not raise textEdited, so the change has to be reported by hand. The
    // same holds for the default number below and for the values picked from tables.
    Edit1_NomeDoc->setText(documents::DocParams().DocParamName);
    changed();
  });
  connect(Button_NumDef, &QPushButton::clicked, this, [this] {
    Edit2->setText(AssignDefaultHeaderNumber());
    changed();
  });
  // Leaving the town field may fill other recipient fields from the lookup; they are shown only if
  // the lookup returns true, so a town it does not resolve stays as typed.
  connect(Edit21, &QLineEdit::editingFinished, this,
          withFields([](HeaderFields& f) { return LookUpRecipientTown(f); }));
  connect(Edit_Piva, &QLineEdit::editingFinished, this, [this] { CheckRecipientVatNumber(Edit_Piva->text()); });
  connect(Edit_CF, &QLineEdit::editingFinished, this, [this] { CheckRecipientFiscalCode(Edit_CF->text()); });
  // Covers every line edit below the window at this point, including the inner ones of the
  // editable combos. It has to stay after the layouts are installed, since before that the edits
  // are not yet children of the window. Only typing raises textEdited, so loading a document does
  // not pass here.
  for (QLineEdit* e : findChildren<QLineEdit*>()) connect(e, &QLineEdit::textEdited, this, [this] { changed(); });
  // dateChanged also fires when the date is set by code. That is wanted for the holiday colour,
  // which then follows a loaded date too, while changed() does nothing as long as the window is
  // being filled.
  connect(DateTimePicker1, &core::TypedDateEdit::dateChanged, this, [this](QDate d) {
    DateTimePicker1->setStyleSheet(IsHolidayDate(d.day(), d.month(), d.year()) ? QStringLiteral("color: red")
                                                                               : QString());
    changed();
  });
  // Captions that answer a click: the charges' (double click) and the categories'.
  for (QLabel* caption : {Label_Trasp, Label_Varie, Label_Bolli, Label_Rit, Label_Contr, Label23_Esz})
    caption->installEventFilter(this);
  for (QLabel* caption : CategoryLabels) caption->installEventFilter(this);
  // Double clicks have no signal on a line edit or a label, so these widgets are watched by
  // eventFilter(), which looks each one up by its address.
  for (QLineEdit* vat : {Edit17, Edit19, Edit31}) vat->installEventFilter(this);
  // Number edits take their shape when left.
  const std::pair<QLineEdit*, HeaderNumberKind> numbers[] = {
      {Edit16, HeaderNumberKind::Transport},     {Edit18, HeaderNumberKind::Totals},
      {Edit20, HeaderNumberKind::Totals},        {Edit_ImPag, HeaderNumberKind::Totals},
      {Edit30, HeaderNumberKind::Percent},       {Edit13, HeaderNumberKind::Percent},
      {Edit28, HeaderNumberKind::Percent},       {Edit28b, HeaderNumberKind::Percent},
      {Edit29_Contr, HeaderNumberKind::Percent}, {Edit29_Esz, HeaderNumberKind::Percent},
      {Edit17, HeaderNumberKind::VatRate},       {Edit19, HeaderNumberKind::VatRate},
      {Edit31, HeaderNumberKind::VatRate}};
  for (const auto& number : numbers) {
    // Pointer and kind are copied into locals so that the connection keeps its own values; the
    // table they come from ends with the constructor.
    QLineEdit* edit = number.first;
    const HeaderNumberKind kind = number.second;
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, kind] {
      // A locked edit keeps its text as stored, and while the window is being filled nothing is
      // reshaped. Otherwise the shape is written back only when it differs from the text.
      if (edit->isReadOnly() || !ready_) return;
      const QString normalized = NormalizeHeaderNumber(kind, edit->text());
      if (normalized != edit->text()) edit->setText(normalized);
      // Left for another field of the window: a bottom button checks all before it leaves.
      const QWidget* next = QApplication::focusWidget();
      // The check needs a next field inside this window. With no focus widget, as when the user
      // switches to another program, or with the focus in another dialog, leaving the edit raises
      // no warning.
      if ((edit == Edit28 || edit == Edit28b) && next != nullptr && isAncestorOf(next) &&
          !qobject_cast<const QPushButton*>(next))
        refuseWithholdingPercent(edit);
      if (edit != Edit_ImPag) return;
      HeaderFields f = fields();  // the payment shows or hides with its amount
      RefreshHeaderRules(f);
      showRules(f);
    });
  }
  connect(Button_NomeTab, &QPushButton::clicked, this, [this] { NamesTableClick(); });
  connect(Button_Tipo, &QPushButton::clicked, this, [this] { WorkTypeClick(); });
  connect(Button_Fase, &QPushButton::clicked, this, [this] { WorkPhaseClick(); });
  for (QLineEdit* edit : {Edit32a, Edit32b})
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
      // The label below names the phase from both numbers, so it is refreshed after either of them
      // has been put in shape.
      const QString normalized = NormalizeWorkNumber(edit->text());
      if (normalized != edit->text()) edit->setText(normalized);
      showWorkPhaseLabel();
    });
  connect(CheckBox_Fase, &QCheckBox::clicked, this, [this] {
    showWorkPhaseLabel();
    changed();
  });
  // This signal also comes when a combo is filled or its text is set by code. show() and
  // CategoryCaptionClick() switch ready_ off around such calls, and changed() then returns at
  // once.
  for (QComboBox* combo : CategoryCombos) connect(combo, &QComboBox::currentTextChanged, this, [this] { changed(); });
  connect(CheckBox_Imp, &QCheckBox::clicked, this, [this] { changed(); });
  connect(Button_Pn, &QPushButton::clicked, this, [this] { CashBookClick(); });
  connect(Button_Tab, &QPushButton::clicked, this, [this] { AnswerTableClick(); });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { AnswerTableClick(); });
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row) {
    // The row is -1 when the grid has no current cell, and it can be past the end while the rows
    // are being replaced. In both cases the question counts as 0 and the label is emptied.
    const int q = row >= 0 && row < int(shown_.rows.size()) ? shown_.rows[std::size_t(row)].question : 0;
    Label_nr->setText(q > 0 ? QStringLiteral("N. ") + QString::number(q) : QString());
  });
  // Enter confirms the answer and goes to the next row, Ctrl+Enter to the previous; Tab stays.
  connect(StringGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            // The hint tells how the editor was closed: Enter gives SubmitModelCache, while Tab,
            // Esc and loss of focus give others and do not move the cursor here. The connection is
            // made to the delegate the grid has now; one set later would not be heard.
            if (hint != QAbstractItemDelegate::SubmitModelCache || StringGrid1->rowCount() == 0) return;
            const int step = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier) ? -1 : 1;
            // The target row is held inside the grid. With 5 rows, Enter on row 4 gives 5 and is
            // brought back to 4; Ctrl+Enter on row 0 gives -1 and stays at 0. The cursor always
            // lands in the answer column.
            StringGrid1->setCurrentCell(qBound(0, StringGrid1->currentRow() + step, StringGrid1->rowCount() - 1), 1);
          });
  // The rows are read through fields(), so answers typed since the last refresh are copied too.
  // Copying does not mark the document as changed.
  connect(Button_Copia, &QPushButton::clicked, this, [this] { CopyAdditionalAnswers(fields().rows); });
  connect(Button_Incolla, &QPushButton::clicked, this, [this] {
    // Works on a copy of the rows, so when the paste returns false the grid and the document stay
    // as they are.
    std::vector<AdditionalRow> rows = fields().rows;
    if (PasteAdditionalAnswers(rows)) rowsChanged(rows);
  });
  connect(Button_AzzDati, &QPushButton::clicked, this, [this] {
    std::vector<AdditionalRow> rows = fields().rows;
    // An empty answer is set through the rows and shown by rowsChanged(), which also recomputes
    // the stamp duty that may hang on the first answer.
    SetAdditionalAnswers(rows, QString());
    rowsChanged(rows);
  });
  connect(Button_AggDati, &QPushButton::clicked, this, [this] {
    const HeaderFields f = fields();
    rowsChanged(RefreshAdditionalData(f.rows, f.additionalVisible));
  });
  connect(Button_ModDom, &QPushButton::clicked, this, [this] {
    labelsEditable_ = !labelsEditable_;
    // The rows are read back before the grid is rebuilt, so typed labels and answers survive the
    // change of the labels' edit flag. showRules() then gives the button the hint for its new
    // state.
    showRows(fields().rows);
    showRules(fields());
  });
  connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Filling the grid raises this signal for the cells it sets; without this test, loading a
    // document would mark it as modified.
    if (!ready_) return;
    if (item->column() != 1) {  // a label renamed through "Nomi campi"
      changed();
      return;
    }
    const QString cleaned = CleanTypedAnswer(item->text());
    // Writing the cleaned text raises itemChanged again, so this handler runs once more inside
    // itself. The inner run goes no deeper as long as cleaning an already cleaned answer leaves it
    // alike; CleanTypedAnswer has to keep that property.
    if (cleaned != item->text()) item->setText(cleaned);
    changed();
    if (item->row() == 0) {  // the first answer may hold the stamp duty's key phrase
      HeaderFields f = fields();
      RefreshHeaderRules(f);
      // Only these two amounts are written back, as showRules() does not touch the text of edits.
      // A full show() would rebuild the grid, and with it the very item this handler is working
      // on.
      Edit18->setText(f.otherExpenses);
      Edit20->setText(f.stampDuty);
      showRules(f);
    }
  });
}

// The single point through which edits in the window mark the document. While ready_ is false the
// widgets are being filled by code and nothing is marked. The title is read after the marking, so
// a title altered by it is the one shown, and the way out is then called "Annulla" instead of
// "Chiudi".
void TFormMfat1::changed() {
  if (!ready_) return;
  MarkHeaderModified();
  setWindowTitle(HeaderEditor().HeaderTitleText);
  Button_Annulla->setText(QStringLiteral("Annulla"));
}

// Loads the document's header into the window. Change tracking is off for the whole load and is
// switched on at the end whatever it was before, since this is the start of a new session with the
// window. The expense labels are loaded before showCaptions() reads them.
void TFormMfat1::HeaderToForm(bool keepDestination) {
  ready_ = false;
  documents::LoadExpenseLabels();
  showCaptions();
  // The lists are filled before show(), which then sets each combo's text from the document. In
  // the other order, filling could replace the document's category.
  for (int i = 0; i < 3; ++i) masters::FillCategoryCombo(*CategoryCombos[std::size_t(i)], i, 0, false, false);
  HeaderFields f = HeaderToFields(keepDestination, shown_);
  show(f);
  BuildHeaderTitle();
  setWindowTitle(HeaderEditor().HeaderTitleText);
  Button_Annulla->setText(HeaderEditor().DocumentModified ? QStringLiteral("Annulla") : QStringLiteral("Chiudi"));
  // Closing is the code a run starts with, so a window left by Esc, which passes through no
  // button, reports closing and not the code of the previous run.
  exitCode_ = kHeaderClose;
  ready_ = true;
}

// Copies the window into the document's header. The date is then set from the fields again, so
// that an adjustment made to them while copying is also seen on screen; tracking is off meanwhile
// because setting a date raises dateChanged.
void TFormMfat1::FormToHeader(bool includeRecipient, bool warnYear) {
  HeaderFields f = fields();
  FieldsToHeader(f, includeRecipient, warnYear);
  const bool wasReady = ready_;
  ready_ = false;
  DateTimePicker1->setDate(QDate(f.year, f.month, f.day));
  ready_ = wasReady;
}

// Draws a whole set of fields. The earlier value of ready_ is restored at the end instead of true,
// so that a call made during loading does not switch tracking on too soon.
void TFormMfat1::show(const HeaderFields& f) {
  const bool wasReady = ready_;
  ready_ = false;
  // Kept as the base that fields() starts from. Values that no widget carries, such as visibility
  // and captions, come back to the rules only through this copy.
  shown_ = f;
  Label1->setText(f.progressiveLabel);
  Edit1_NomeDoc->setText(f.name);
  Edit2->setText(f.number);
  DateTimePicker1->setDate(QDate(f.year, f.month, f.day));
  CheckBox5_NcReso->setChecked(f.creditNote);
  CheckBox_FtPa->setChecked(f.electronic);
  CheckBox_Sempl->setChecked(f.simplified);
  CheckBox_SpPy->setChecked(f.splitPayment);
  CheckBox_Iva->setChecked(f.cashVat);
  for (QLineEdit* e : {Edit3,   Edit4,   Edit5,        Edit21,     Edit22,     Edit6,      Edit23,     Edit_Piva,
                       Edit_CF, Edit7,   Edit8,        Edit9,      Edit_TpPag, Edit_ImPag, Edit_DtPag, Edit30,
                       Edit13,  Edit14,  Edit15,       Edit16,     Edit17,     Edit18,     Edit19,     Edit20,
                       Edit28,  Edit28b, Edit29_Contr, Edit29_Esz, Edit31,     Edit32a,    Edit32b})
    e->clear();
  // Pairs each edit with its field. fields() holds the same pairs in the other direction, so a new
  // edit belongs in both tables: missing there, what the user types would be lost at the next
  // read; missing here, it would never show the document's value.
  const std::pair<QLineEdit*, const QString*> texts[] = {{Edit3, &f.name1},
                                                         {Edit4, &f.name2},
                                                         {Edit5, &f.address},
                                                         {Edit21, &f.town},
                                                         {Edit22, &f.province},
                                                         {Edit6, &f.postcode},
                                                         {Edit23, &f.region},
                                                         {Edit_Piva, &f.vatNumber},
                                                         {Edit_CF, &f.fiscalCode},
                                                         {Edit7, &f.destName},
                                                         {Edit8, &f.destAddress},
                                                         {Edit9, &f.destTown},
                                                         {Edit_TpPag, &f.paymentKind},
                                                         {Edit_ImPag, &f.paymentAmount},
                                                         {Edit_DtPag, &f.paymentDate},
                                                         {Edit30, &f.additionalDiscount},
                                                         {Edit13, &f.discount1},
                                                         {Edit14, &f.discount2},
                                                         {Edit15, &f.discount3},
                                                         {Edit16, &f.transport},
                                                         {Edit17, &f.transportVat},
                                                         {Edit18, &f.otherExpenses},
                                                         {Edit19, &f.otherExpensesVat},
                                                         {Edit20, &f.stampDuty},
                                                         {Edit28, &f.withholding},
                                                         {Edit28b, &f.withholdingShare},
                                                         {Edit29_Contr, &f.contributions},
                                                         {Edit29_Esz, &f.conaiExemption},
                                                         {Edit31, &f.contributionsVat},
                                                         {Edit32a, &f.workType},
                                                         {Edit32b, &f.workPhase}};
  for (const auto& [edit, text] : texts) edit->setText(*text);
  CheckBox_Mod->setChecked(f.editRecipient);
  CheckBox_Mod->setText(QStringLiteral("Modifica dati ") + f.partyWord);
  GroupParty->setTitle(QLatin1Char(' ') + f.partyWord + QLatin1Char(' '));
  Button_Cambio->setText(QStringLiteral("Cambio ") + f.partyWord);
  const PartyHints hints = PartyHintsOf(f.partyWord);
  Button_Cambio->setToolTip(hints.change);
  Button_Aggiorna->setToolTip(hints.refresh);
  Button_Azz->setToolTip(hints.clear);
  Button_VisAna->setToolTip(hints.showRecord);
  CheckBox_Mod->setToolTip(hints.edit);
  CheckBox_DatiAg->setToolTip(hints.additionalOnChange);
  // These two choices come from the editor's state, not from the fields, so they outlast a change
  // of recipient and the next loading of the window.
  CheckBox_DatiAg->setChecked(HeaderEditor().AdditionalOnPartyChange);
  CheckBox_DestM->setChecked(HeaderEditor().DestinationOnRefresh);
  ComboBox_Contr->setCurrentIndex(f.contributionKind);
  CheckBox_Fase->setChecked(f.phasesConcluded);
  for (std::size_t i = 0; i < 3; ++i) {
    CategoryLabels[i]->setText(f.categoryCaptions[i]);
    CategoryCombos[i]->setEditText(f.categories[i]);
  }
  CheckBox4->setChecked(f.newClient);
  CheckBox3->setChecked(f.collected);
  // Set before showRules(), which reads this box to enable the status flags, the committed stock
  // box and the button for field names.
  CheckBox6->setChecked(HeaderEditor().UnlockTicked);
  Label18->setText(f.usersLabel);
  CheckBox_Imp->setChecked(f.updateCommitted);
  showRows(f.rows);
  // Comes last because the rules look at boxes set above: the electronic invoice box decides on
  // "semplificata", "Modifica dati" on the recipient's edits, and "Modifica" on the status flags.
  showRules(f);
  ready_ = wasReady;
}

// Rebuilds the grid from the given rows and keeps them in shown_, so that fields() later reads the
// cells against rows of the same number and order. The table owns the new items and deletes the
// ones they replace.
void TFormMfat1::showRows(const std::vector<AdditionalRow>& rows) {
  const bool wasReady = ready_;
  ready_ = false;
  shown_.rows = rows;
  StringGrid1->setRowCount(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r) {
    auto* label = new QTableWidgetItem(rows[std::size_t(r)].label);
    // Normally a label can be neither edited nor selected. While "Nomi campi" is on it can be
    // both, and a renamed label travels back through fields() like an answer.
    label->setFlags(labelsEditable_ ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                    : Qt::ItemIsEnabled);
    label->setForeground(QColor(0x80, 0, 0));
    StringGrid1->setItem(r, 0, label);
    StringGrid1->setItem(r, 1, new QTableWidgetItem(rows[std::size_t(r)].answer));
  }
  // The labels take 30 % of the grid's width but not less than 120 pixels: a grid of 600 gives
  // 180, one of 300 would give 90 and gets 120.
  StringGrid1->setColumnWidth(0, qMax(120, StringGrid1->width() * 30 / 100));
  ready_ = wasReady;
}

// Takes rows replaced as a whole by paste, clear, refresh or the answer table. They are shown
// first, because fields() reads them back from the grid. The item handler is silent while rows are
// being shown, so the marking and the recalculation of the stamp duty are done here.
void TFormMfat1::rowsChanged(const std::vector<AdditionalRow>& rows) {
  showRows(rows);
  changed();
  HeaderFields f = fields();  // the first answer may hold the stamp duty's key phrase
  RefreshHeaderRules(f);
  Edit18->setText(f.otherExpenses);
  Edit20->setText(f.stampDuty);
  showRules(f);
}

// Puts the current names of the charges into the window. Withholding and contributions get " %"
// added here and not in the stored name, so renaming a caption does not have to deal with the
// sign.
void TFormMfat1::showCaptions() {
  Label_Trasp->setText(ExpenseCaptionText(ExpenseCaption::Transport));
  Label_Varie->setText(ExpenseCaptionText(ExpenseCaption::OtherExpenses));
  Label_Bolli->setText(ExpenseCaptionText(ExpenseCaption::StampDuty));
  Label_Rit->setText(ExpenseCaptionText(ExpenseCaption::Withholding) + QStringLiteral(" %"));
  Label_Contr->setText(ExpenseCaptionText(ExpenseCaption::Contributions) + QStringLiteral(" %"));
  Label23_Esz->setText(ExpenseCaptionText(ExpenseCaption::ConaiExemption));
}

// Handles clicks on widgets that offer no signal for them. The charge captions and the VAT edits
// answer a double click, the category captions the release of a button. Returning true ends the
// event there; anything else goes on to QDialog.
bool TFormMfat1::eventFilter(QObject* watched, QEvent* event) {
  // The table holds pointers to members, not widgets, so one static copy serves whichever instance
  // the filter runs for; the label is resolved through this at each comparison.
  static const std::pair<QLabel * TFormMfat1::*, ExpenseCaption> kCharges[] = {
      {&TFormMfat1::Label_Trasp, ExpenseCaption::Transport},
      {&TFormMfat1::Label_Varie, ExpenseCaption::OtherExpenses},
      {&TFormMfat1::Label_Bolli, ExpenseCaption::StampDuty},
      {&TFormMfat1::Label_Rit, ExpenseCaption::Withholding},
      {&TFormMfat1::Label_Contr, ExpenseCaption::Contributions},
      {&TFormMfat1::Label23_Esz, ExpenseCaption::ConaiExemption}};
  if (event->type() == QEvent::MouseButtonDblClick)
    for (const auto& [label, which] : kCharges)
      if (watched == this->*label) {
        ExpenseCaptionDoubleClick(which);
        return true;
      }
  if (event->type() == QEvent::MouseButtonDblClick)
    for (QLineEdit* vat : {Edit17, Edit19, Edit31})
      if (watched == vat) {
        // The event is consumed even when no rate is picked, so the edit's own reaction to a
        // double click, selecting a word, does not take place.
        VatDoubleClick(vat);
        return true;
      }
  if (event->type() == QEvent::MouseButtonRelease)
    for (int list = 0; list < 3; ++list)
      if (watched == CategoryLabels[std::size_t(list)]) {
        CategoryCaptionClick(list);
        return true;
      }
  return QDialog::eventFilter(watched, event);
}

void TFormMfat1::VatDoubleClick(QLineEdit* edit) {
  QString rate = edit->text();
  // The lock is tested first, so the rate table does not open at all for an edit that cannot be
  // changed.
  if (edit->isReadOnly() || !PickHeaderVatRate(rate)) return;
  edit->setText(rate);
  changed();
}

void TFormMfat1::ExpenseCaptionDoubleClick(ExpenseCaption which) {
  if (RenameExpenseCaption(which)) showCaptions();
}

// Opens the editor of a category list and then brings the combo up to date. The text in the combo
// is set aside before the refill and put back after it, so the document keeps its category even if
// the entry has left the list. Tracking is off because editing the list does not change this
// document.
void TFormMfat1::CategoryCaptionClick(int list) {
  QComboBox& combo = *CategoryCombos[std::size_t(list)];
  const QString current = combo.currentText();
  masters::ShowCategoryEditor(list);
  const bool wasReady = ready_;
  ready_ = false;
  masters::FillCategoryCombo(combo, list, 0, false, false);
  combo.setEditText(current);
  CategoryLabels[std::size_t(list)]->setText(masters::GetCategoryListCaption(list));
  ready_ = wasReady;
  const bool filled = masters::CategoryListHasEntries(list);
  // A list left without entries is hidden with its caption, and one that has just received entries
  // stays on screen.
  CategoryLabels[std::size_t(list)]->setVisible(filled);
  combo.setVisible(filled);
}

void TFormMfat1::NamesTableClick() {
  QString name;
  core::PickTableValue({.title = QStringLiteral("dei nomi dei documenti"),
                        .columnTitle = QStringLiteral("Nomi documento"),
                        .tableName = documents::GetDocumentNamesTableFileName(),
                        .initial = Edit1_NomeDoc->text()},
                       name);
  // The table window reports a choice through a shared flag, not through its result. Without a
  // choice, or with the same name chosen again, the document is not marked as changed.
  if (!core::ValueTables().TableChoiceMade || name == Edit1_NomeDoc->text()) return;
  Edit1_NomeDoc->setText(name);
  changed();
}

void TFormMfat1::WorkTypeClick() {
  QString type = Edit32a->text();
  if (!PickWorkType(type)) return;
  Edit32a->setText(type);
  changed();
  showWorkPhaseLabel();
}

void TFormMfat1::WorkPhaseClick() {
  QString phase = Edit32b->text();
  // The phases offered depend on the work type as it now stands in the window, even if it has not
  // yet been copied into the document.
  if (!PickWorkPhase(Edit32a->text(), phase)) return;
  Edit32b->setText(phase);
  changed();
  showWorkPhaseLabel();
}

// Computes the rules on a throwaway copy of the fields and takes only the phase label from it, so
// the rest of the window and shown_ remain as they were.
void TFormMfat1::showWorkPhaseLabel() {
  HeaderFields f = fields();
  RefreshHeaderRules(f);
  Label_Fasi->setText(f.workPhaseLabel);
}

// Asks for a recipient when the header still holds the placeholder number. If the user gives up,
// the window opens with the fields as loaded. Otherwise the chosen party is shown and the document
// counts as changed.
void TFormMfat1::ChangePartyWhenUnset() {
  if (documents::DocHeader().NOMECLIFATT != kNoPartyToLookFor) return;
  HeaderFields f = fields();
  if (!ChangeDocumentParty(f, true)) return;
  show(f);
  changed();
}

void TFormMfat1::AnswerTableClick() {
  // The button is disabled for a locked document, but a double click on the grid still arrives
  // here, so the lock is tested again.
  if (!HeaderEditor().DocumentEditable) return;
  std::vector<AdditionalRow> rows = fields().rows;
  if (PickAdditionalAnswer(rows, StringGrid1->currentRow())) rowsChanged(rows);
}

void TFormMfat1::CashBookClick() { OpenChosenCashBookCard(); }

void TFormMfat1::showCashVatColour() {
  CheckBox_Iva->setStyleSheet(CheckBox_Iva->isChecked() ? QStringLiteral("color: red") : QString());
}

// Applies what the rules say to the widgets: captions, hints, colours, visibility and enabling. It
// writes no text into the edits, so a caller that has altered a field's text must set that edit
// itself or use show(). Besides the fields it reads some boxes and the editor's state, which have
// to be up to date before the call.
void TFormMfat1::showRules(const HeaderFields& f) {
  // The rules shown are the window's from now on: the fields read back start from them, so a group
  // a box has just shown (the additional answers) is copied into the document too.
  if (&f != &shown_) shown_ = f;
  const HeaderEditorState& e = HeaderEditor();
  Label8->setText(f.kindLabel);
  Label8->setVisible(f.kindLabelVisible);
  RadioGroup1->setVisible(f.timingVisible);
  RadioGroup1->setEnabled(f.timingEnabled);
  for (int i = 0; i < 4; ++i) {
    QRadioButton* b = TimingItems[std::size_t(i)];
    // The rules may name fewer than four timings. With three items, buttons 0 to 2 are shown and
    // number 3 is hidden, keeping its old text unseen.
    b->setVisible(i < f.timingItems.size());
    if (i < f.timingItems.size()) b->setText(f.timingItems[i]);
  }
  // An index without a button gives null and leaves the selection alone. Otherwise the group is
  // exclusive, so checking one button releases the others.
  if (QAbstractButton* b = TimingButtons->button(f.timingIndex)) b->setChecked(true);
  const QString colour = QStringLiteral("color: ") + CssColour(TimingColour(f));
  RadioGroup1->setStyleSheet(QStringLiteral("QGroupBox, QRadioButton { ") + colour + QStringLiteral(" }"));
  Label8->setStyleSheet(colour);
  CheckBox5_NcReso->setVisible(f.creditNoteVisible);
  CheckBox_FtPa->setText(f.electronicCaption);
  CheckBox_FtPa->setToolTip(f.electronicHint);
  CheckBox_Sempl->setToolTip(f.simplifiedHint);
  CheckBox5_NcReso->setToolTip(f.creditNoteHint);
  // An empty caption means that the box keeps the text it already has.
  if (!f.creditNoteCaption.isEmpty()) CheckBox5_NcReso->setText(f.creditNoteCaption);
  CheckBox_FtPa->setVisible(f.electronicVisible);
  CheckBox_Sempl->setText(f.simplifiedCaption);
  // Looks at the box itself and not at f.electronic, so "semplificata" follows the tick on screen;
  // show() has set the box by then.
  CheckBox_Sempl->setVisible(f.electronicVisible && CheckBox_FtPa->isChecked());
  CheckBox_SpPy->setVisible(f.splitPaymentVisible);
  CheckBox_Iva->setVisible(f.cashVatVisible);
  GroupDestination->setVisible(f.destinationVisible);
  GroupDestination->setTitle(f.destinationCaption);
  Button_DestPers->setVisible(f.destinationVisible && core::IsCustomArchivesEnabled());
  for (QLineEdit* edit : {Edit13, Edit14, Edit15}) {
    edit->setVisible(f.discountsVisible);
    edit->setToolTip(f.discountHint);
    edit->setStyleSheet(f.discountWarning ? QStringLiteral("background: #FFFFC0") : QString());
  }
  // Header discounts added to the lines: the warning under them, their caption in its colour.
  Label_ScontiAgg->setVisible(f.discountWarning);
  Label_Sconti->setVisible(f.discountsVisible);
  Label_Sconti->setStyleSheet(f.discountWarning ? QStringLiteral("background: #FFFFC0") : QString());
  // A locked stamp duty disables just the edit that holds it. With the duty in the other expenses,
  // Edit18 is disabled and Edit20 stays open; with the duty in its own field it is the reverse.
  // Edit18 also needs the other expenses to be enabled at all.
  Edit18->setEnabled(f.otherExpensesEnabled && !(f.stampLocked && f.stampInExpenses));
  Edit20->setEnabled(!(f.stampLocked && !f.stampInExpenses));
  QLineEdit* stamp = f.stampInExpenses ? Edit18 : Edit20;
  stamp->setStyleSheet(f.stampLocked ? QStringLiteral("background: #FFFFC0") : QString());
  for (QWidget* w :
       std::initializer_list<QWidget*>{Label_Rit, Edit28, Label_Contr, Edit29_Contr, ComboBox_Contr, Edit31})
    w->setVisible(f.withholdingVisible);
  Edit28b->setVisible(f.withholdingShareVisible);
  Button_RitAcc->setVisible(!f.withholdingVisible);
  const PersonNameLabels names = ShowPersonNameLabels(f);
  Label_Cognome->setText(names.surname);
  Label_Nome->setText(names.firstName);
  for (QLabel* label : {Label_Cognome, Label_Nome}) label->setVisible(names.visible);
  Label23_Esz->setVisible(f.conaiVisible);
  Edit29_Esz->setVisible(f.conaiVisible);
  // The mode chooses what the work group offers: 1 shows type and phase, 2 the type alone, 3 the
  // agent's commission caption in place of the type button. The box and the label under it appear
  // in all three; with any other value these controls are hidden.
  Edit32a->setVisible(f.workPhaseMode == 1 || f.workPhaseMode == 2);
  Edit32b->setVisible(f.workPhaseMode == 1);
  CheckBox_Fase->setVisible(f.workPhaseMode >= 1 && f.workPhaseMode <= 3);
  Label_Fasi->setText(f.workPhaseLabel);
  // isHidden() tells what was set on the edit itself. isVisible() would be false while the window
  // is not yet on screen, as it is when HeaderToForm() runs, and the buttons would then be hidden
  // by mistake.
  Button_Tipo->setVisible(!Edit32a->isHidden());
  Button_Fase->setVisible(!Edit32b->isHidden());
  Label12a->setVisible(f.workPhaseMode == 3);
  CheckBox_Fase->setToolTip(f.workPhaseMode == 3
                                ? QStringLiteral("Indica se la Provvigione Agente è stata liquidata oppure no")
                                : QStringLiteral("Indica se le varie fasi di lavorazione del documento sono concluse"));
  Label_Fasi->setVisible(f.workPhaseMode >= 1 && f.workPhaseMode <= 3);
  for (std::size_t i = 0; i < 3; ++i) {
    CategoryLabels[i]->setVisible(f.categoryVisible[i]);
    CategoryCombos[i]->setVisible(f.categoryVisible[i]);
  }
  // Neither the work phases nor a category managed: no empty frame.
  GroupWork->setVisible((f.workPhaseMode >= 1 && f.workPhaseMode <= 3) ||
                        std::find(f.categoryVisible.begin(), f.categoryVisible.end(), true) != f.categoryVisible.end());
  Label_Pag_Trasf->setText(f.paymentCaption);
  Label_Pag_Trasf->setVisible(f.paymentCaptionVisible);
  for (QLineEdit* edit : {Edit_TpPag, Edit_ImPag, Edit_DtPag}) edit->setVisible(f.paymentVisible);
  // Status flags: enabled only while "Modifica" is ticked; a ticked label is red.
  CheckBox1->setChecked(f.printed);
  CheckBox2->setChecked(f.unloaded);
  CheckBox1->setText(f.printedCaption);
  CheckBox2->setText(f.unloadedCaption);
  CheckBox3->setText(f.collectedCaption);
  Label_c1->setText(f.printedDetail.isEmpty() ? QString()
                                              : QStringLiteral("(") + f.printedDetail.trimmed() + QLatin1Char(')'));
  Label_c2->setText(f.unloadedDetail.isEmpty() ? QString() : QStringLiteral("(") + f.unloadedDetail + QLatin1Char(')'));
  CheckBox_Imp->setVisible(f.updateCommittedVisible);
  CheckBox_Imp->setEnabled(CheckBox6->isChecked());
  Button_Pn->setVisible(core::Tables().CashBookModuleEnabled);
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) {
    box->setEnabled(CheckBox6->isChecked());
    box->setStyleSheet(box->isChecked() ? QStringLiteral("color: red") : QString());
  }
  // Editability.
  const bool editable = e.DocumentEditable;
  for (QWidget* w : std::initializer_list<QWidget*>{DateTimePicker1, CheckBox_SpPy, CheckBox5_NcReso, CheckBox_FtPa,
                                                    CheckBox_Sempl, Button_Cambio, Button_Azz, ComboBox_Contr})
    w->setEnabled(editable);
  // This first locks or opens all line edits below the window, the inner ones of the category
  // combos included. The recipient's edits and the CONAI exemption have stricter conditions and
  // are set again afterwards, so those lines must stay below.
  for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->setReadOnly(!editable);
  // The recipient needs two consents: the document must be editable and "Modifica dati" ticked.
  // "Azzera" follows only the tick for being shown, but it is disabled with a locked document.
  const bool recipientEditable = editable && CheckBox_Mod->isChecked();
  for (QLineEdit* edit : {Edit3, Edit4, Edit5, Edit21, Edit22, Edit6, Edit23, Edit_Piva, Edit_CF})
    edit->setReadOnly(!recipientEditable);
  Button_Cambio->setVisible(recipientEditable);
  Button_Aggiorna->setVisible(recipientEditable);
  CheckBox_DestM->setVisible(recipientEditable && documents::IsCurrentDocumentKindIn({1, 2, 3, 4}));
  CheckBox_DatiAg->setVisible(recipientEditable && f.additionalVisible);
  Button_Azz->setVisible(CheckBox_Mod->isChecked());
  Button_VisAna->setVisible(PartyRecordMayBeOpened());
  // A cash-basis VAT of 2 or more was set elsewhere: the box does not change it.
  CheckBox_Iva->setEnabled(editable && documents::DocHeader().TpIvaPerCassa < 2);
  showCashVatColour();
  // A computed exemption is locked even in an editable document. It is set after the general loop,
  // which would otherwise open it.
  Edit29_Esz->setReadOnly(!editable || f.conaiComputed);
  CheckBox6->setVisible(f.unlockVisible);
  Button_Continua->setVisible(editable);
  // For an editable document these are the triggers given in the constructor, again without the
  // double click. They are restored here because a locked document shown earlier in the same
  // window has removed them.
  StringGrid1->setEditTriggers(editable ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                                              QAbstractItemView::SelectedClicked
                                        : QAbstractItemView::NoEditTriggers);
  for (QWidget* w : std::initializer_list<QWidget*>{Button_Tab, Button_NomeTab}) w->setEnabled(editable);
  for (QWidget* w : std::initializer_list<QWidget*>{Button_AggDati, Button_AzzDati, Button_Copia, Button_Incolla})
    w->setVisible(editable);
  for (QComboBox* combo : CategoryCombos) combo->setEnabled(editable);
  Button_ModDom->setVisible(CheckBox6->isChecked());
  Button_ModDom->setToolTip(
      labelsEditable_ ? QStringLiteral("Blocca la modifica del nome dei campi presenti sulla prima colonna")
                      : QStringLiteral("Consente di modificare il nome dei campi presenti sulla prima colonna"));
  GroupAdditional->setVisible(f.additionalVisible);
  Label_DocEl->setVisible(f.additionalHiddenByEInvoice);
  // Once the box is ticked the data may no longer count as hidden, so the second condition keeps
  // the box on screen; without it the user could not untick it.
  CheckBox_VisDatiAg->setVisible(f.additionalHiddenByEInvoice || e.ShowAdditionalTicked);
  CheckBox_VisDatiAg->setChecked(e.ShowAdditionalTicked);
  GroupPayment->setVisible(f.paymentVisible || f.paymentCaptionVisible);
}

// Reads the window back into a set of fields. It starts from the last fields shown, so values
// without a widget are kept, and then overwrites what the user can change. The printed and
// unloaded flags are not read from their boxes, since their values are changed through the status
// dialog.
HeaderFields TFormMfat1::fields() const {
  HeaderFields f = shown_;
  f.name = Edit1_NomeDoc->text();
  f.number = Edit2->text();
  const QDate d = DateTimePicker1->date();
  f.day = d.day();
  f.month = d.month();
  f.year = d.year();
  // With no button checked this is -1, which showRules() takes as no selection to set.
  f.timingIndex = TimingButtons->checkedId();
  f.creditNote = CheckBox5_NcReso->isChecked();
  f.electronic = CheckBox_FtPa->isChecked();
  f.simplified = CheckBox_Sempl->isChecked();
  f.splitPayment = CheckBox_SpPy->isChecked();
  f.cashVat = CheckBox_Iva->isChecked();
  const std::pair<QString*, QLineEdit*> texts[] = {{&f.name1, Edit3},
                                                   {&f.name2, Edit4},
                                                   {&f.address, Edit5},
                                                   {&f.town, Edit21},
                                                   {&f.province, Edit22},
                                                   {&f.postcode, Edit6},
                                                   {&f.region, Edit23},
                                                   {&f.vatNumber, Edit_Piva},
                                                   {&f.fiscalCode, Edit_CF},
                                                   {&f.destName, Edit7},
                                                   {&f.destAddress, Edit8},
                                                   {&f.destTown, Edit9},
                                                   {&f.paymentKind, Edit_TpPag},
                                                   {&f.paymentAmount, Edit_ImPag},
                                                   {&f.paymentDate, Edit_DtPag},
                                                   {&f.additionalDiscount, Edit30},
                                                   {&f.discount1, Edit13},
                                                   {&f.discount2, Edit14},
                                                   {&f.discount3, Edit15},
                                                   {&f.transport, Edit16},
                                                   {&f.transportVat, Edit17},
                                                   {&f.otherExpenses, Edit18},
                                                   {&f.otherExpensesVat, Edit19},
                                                   {&f.stampDuty, Edit20},
                                                   {&f.withholding, Edit28},
                                                   {&f.withholdingShare, Edit28b},
                                                   {&f.contributions, Edit29_Contr},
                                                   {&f.conaiExemption, Edit29_Esz},
                                                   {&f.contributionsVat, Edit31},
                                                   {&f.workType, Edit32a},
                                                   {&f.workPhase, Edit32b}};
  for (const auto& [text, edit] : texts) *text = edit->text();
  f.editRecipient = CheckBox_Mod->isChecked();
  f.contributionKind = ComboBox_Contr->currentIndex();
  f.phasesConcluded = CheckBox_Fase->isChecked();
  for (std::size_t i = 0; i < 3; ++i) f.categories[i] = CategoryCombos[i]->currentText();
  f.newClient = CheckBox4->isChecked();
  f.collected = CheckBox3->isChecked();
  f.updateCommitted = CheckBox_Imp->isChecked();
  // The loop stops at the shorter of the two lists, and a cell without an item is passed over. In
  // those cases the label or answer from the last showing remains.
  for (int r = 0; r < int(f.rows.size()) && r < StringGrid1->rowCount(); ++r) {
    if (const QTableWidgetItem* item = StringGrid1->item(r, 0)) f.rows[std::size_t(r)].label = item->text();
    if (const QTableWidgetItem* item = StringGrid1->item(r, 1)) f.rows[std::size_t(r)].answer = item->text();
  }
  return f;
}

// Opens the status dialog on the printed value kept in the editor's state, which the dialog
// changes directly. The rules are computed and shown even after a cancel, because the click has
// already toggled the box and it must go back to the document's state.
void TFormMfat1::CheckBox1Click() {
  HeaderEditorState& e = HeaderEditor();
  if (ShowDocumentStateDialog(e.HeaderPrintedValue, false, QString())) changed();
  HeaderFields f = fields();
  RefreshHeaderRules(f);
  showRules(f);
}

void TFormMfat1::CheckBox2Click() {
  HeaderEditorState& e = HeaderEditor();
  // Works like the printed flag but on the unloaded value. The reference text is made from that
  // value before the dialog opens, so it describes the state the user starts from.
  if (ShowDocumentStateDialog(e.HeaderUnloadedValue, true,
                              documents::FormatTransferReference(false, e.HeaderUnloadedValue)))
    changed();
  HeaderFields f = fields();
  RefreshHeaderRules(f);
  showRules(f);
}

// Checks the two withholding percentages, or just the given one, and returns true at the first
// that is wrong, after a warning and with the focus back in it. The caller must then not leave the
// window. With nullptr both are checked, the withholding itself first.
bool TFormMfat1::refuseWithholdingPercent(QLineEdit* only) {
  const std::pair<QLineEdit*, WithholdingPercent> percents[] = {{Edit28, WithholdingPercent::Withholding},
                                                                {Edit28b, WithholdingPercent::TaxableShare}};
  for (const auto& [percentEdit, which] : percents) {
    QLineEdit* edit = percentEdit;
    // An edit that is hidden or locked is skipped: the user could not correct it, and refusing it
    // would leave no way out of the window.
    if ((only != nullptr && edit != only) || edit->isHidden() || edit->isReadOnly()) continue;
    const QString problem = WithholdingPercentProblem(which, edit->text());
    if (problem.isEmpty()) continue;
    core::ShowTranslatedWarning(problem);
    // After the box and the focus change that left the edit: the typing goes back to it.
    QTimer::singleShot(0, edit, [edit] {
      edit->setFocus(Qt::OtherFocusReason);
      edit->selectAll();
    });
    edit->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return false;
}

// The way out for the five bottom buttons that leave the window. The percentages are checked
// before anything is stored, so a refusal leaves the exit code and the document as they were.
// Closing without changes, or a locked document, skips both the check and the copy, so it can be
// left even with a wrong percentage in it.
void TFormMfat1::finishWith(int exitCode) {
  // What would be copied into the document is checked first: the window stays open on the slip.
  if ((exitCode != kHeaderClose || (HeaderEditor().DocumentModified && HeaderEditor().DocumentEditable)) &&
      refuseWithholdingPercent())
    return;
  exitCode_ = exitCode;
  HeaderEditorState& e = HeaderEditor();
  e.AdditionalOnPartyChange = CheckBox_DatiAg->isChecked();
  e.DestinationOnRefresh = CheckBox_DestM->isChecked();
  // Leaving with changes still asks "Vuoi salvare le modifiche": what was typed is taken now, so
  // a "Sì" saves it; a "No" writes nothing.
  if (exitCode != kHeaderClose)
    FormToHeader(true, true);
  else if (e.DocumentModified && e.DocumentEditable)
    FormToHeader(true, false);
  // Recomputes whether the document may be edited, from the unloaded and collected boxes. It comes
  // after the tests on DocumentEditable above, which need the value that was valid while the user
  // was typing.
  UpdateDocumentEditable(CheckBox2->isChecked(), CheckBox3->isChecked());
  done(exitCode == kHeaderClose ? QDialog::Rejected : QDialog::Accepted);
}

// Restores the kept position each time the window is shown, as the one form object is reused. The
// name under which it is kept is asked for anew and remembered for done().
void TFormMfat1::showEvent(QShowEvent* event) {
  positionName_ = HeaderWindowPositionName();
  position_ = core::RestoreWindowPosition(*this, positionName_);
  if (!position_.fileRead) resize(1040, 690);  // no position file: the editor's own size
  // A kept size below the least one is raised, each side by itself: 700 x 600 becomes 777 x 600.
  // The fit to the screen comes after this and has the last word where the screen is smaller.
  if (width() < kHeaderLeastWidth || height() < kHeaderLeastHeight)
    resize(qMax(width(), kHeaderLeastWidth), qMax(height(), kHeaderLeastHeight));
  core::FitWindowToScreen(*this);
  QDialog::showEvent(event);
}

// Accepting, rejecting and closing a QDialog end here, so the position is kept whichever way the
// window is left. The name is empty until the window has been shown once, and then there is
// nothing to keep.
void TFormMfat1::done(int result) {
  if (!positionName_.isEmpty()) core::KeepWindowPosition(*this, positionName_, position_);
  QDialog::done(result);
}

// Closing from the frame does not pass through finishWith(), so the exit code is set here before
// the base class rejects the dialog.
void TFormMfat1::closeEvent(QCloseEvent* event) {
  exitCode_ = kHeaderClose;
  QDialog::closeEvent(event);
}

// Makes the header window known to the code that opens it by interface. The object is static
// because its address is handed over and has to stay valid after this function returns. The
// smaller dialogs for number, status and recipient are installed along with it.
void InstallHeaderEditorForms() {
  static HeaderWindow window;  // the window, installed once for the run
  InstallHeaderEditorWindow(&window);
  InstallDocumentNumberForm();
  InstallDocumentStateForm();
  InstallRecipientByCodeForm();
}

}  // namespace entry
