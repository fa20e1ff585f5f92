// The transfer dialog window.
#include "documents/forms/transfer_dialog_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <array>

#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/forms/typed_date_edit.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/packed_date.h"
#include "core/packed_date_calendar.h"
#include "core/period_choice.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/tables_grid.h"
#include "documents/current_document.h"
#include "documents/document_numbers.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_transfer.h"
#include "documents/forms/document_dialog_helpers.h"
#include "documents/transfer_parameter_file.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/master_file_hooks.h"
#include "storage/predefined_field_numbers.h"

namespace documents {

namespace transfer_dialog_form {

// Each button's id is its position in items, so checkedId can be stored as a mode or cast to an
// enum. The captions must therefore keep the order of the values they stand for. The box owns the
// buttons and the layout, the owner the group.
QButtonGroup* RadioItems(QGroupBox* box, QObject* owner, const QStringList& items) {
  auto* layout = new QVBoxLayout(box);
  auto* group = new QButtonGroup(owner);
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], box);
    group->addButton(b, i);
    layout->addWidget(b);
  }
  return group;
}

// A key that unpacks to a day or month of 0 gives an invalid QDate.
QDate DateOfKey(int key) {
  int d = 0, m = 0, y = 0;
  core::UnpackDateKey(key, d, m, y);
  return QDate(y, m, d);
}
// An invalid date has day, month and year 0, and these zeros are what gets packed.
int KeyOfDate(const QDate& date) { return core::PackDateKey(date.day(), date.month(), date.year()); }

constexpr int kPartyTownField = 4;  // predefined "Città"

// The party of the target-kind document at a number, empty when none.
QString PartyAtNumber(const TransferSettings& s, int number) {
  // The reading functions work on the shared document state, so this lookup must move that state
  // to the target document. The context is saved first and restored at the end; a return added in
  // between would leave the program on another document.
  DocumentState& d = Doc();
  RecParamDocAus context;
  SaveDocumentContext(context);
  d.CurrentDocKind = TransferModeOf(s.mode).targetKind;
  // The new document's year decides where to look, with the source year in its place while newYear
  // is not set.
  d.CurrentDocYear = s.newYear > 0 ? s.newYear : s.year;
  SetCurrentSeriesIndex(s.targetSeries);
  d.CurrentDocNumber = number;
  // ReadDocumentKey is not told which document to read, so the kind, year, series and number must
  // already be in place.
  ReadDocumentKey({.lock = true});
  QString name;
  // The header is read just for a live document with a party index of 0 or more. For a free number
  // or a document without a party the name stays empty.
  if (IsLiveState(d.CurrentDocKey.STATO1) && d.CurrentDocKey.REC.NOMECLIFATT >= 0) {
    ReadDocumentHeader({.lock = true});
    name = GetDocumentPartyName();
  }
  RestoreDocumentContext(context);
  return name;
}

}  // namespace transfer_dialog_form

using namespace transfer_dialog_form;

// The dialog works on s_, its own copy of the settings. showSettings carries s_ to the widgets,
// and refresh carries the widgets back to s_ and then decides captions, visibility and enabling. A
// handler that changes a setting follows one pattern: refresh, so that nothing typed is lost;
// change s_; showSettings. Skipping the first step would overwrite pending input with older
// values.
TFormTrasfD::TFormTrasfD(const TransferSettings& settings, QWidget* parent) : QDialog(parent), s_(settings) {
  const TransferModeInfo& info = TransferModeOf(s_.mode);
  auto* main = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  Label5 = NewTitleLabel(this, QString(), 0x800000);
  top->addWidget(Label5, 1);
  Label1 = new QLabel(QStringLiteral("relativi all'anno "), this);
  SpinEdit4_Anno = NewNumberBox(this, 9999);
  top->addWidget(Label1);
  top->addWidget(SpinEdit4_Anno);
  main->addLayout(top);
  // The two columns scroll where many books and the parameters would take the window past the
  // screen; the buttons below them stay in reach.
  auto* body = new QWidget;
  auto* columns = new QHBoxLayout(body);
  columns->setContentsMargins(0, 0, 0, 0);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
  main->addWidget(core::ScrollingPage(body, core::PageRoom::AsItNeeds), 1);

  // Source series.
  GroupBox_Da = new QGroupBox(this);
  CheckListBox_Boll = new QListWidget(GroupBox_Da);
  (new QVBoxLayout(GroupBox_Da))->addWidget(CheckListBox_Boll);
  // The row of an item is its series index, the same index used in s_.tickedSeries.
  for (int i = 0; i < SeriesCountOf(info.sourceKind); ++i) {
    auto* item = new QListWidgetItem(
        QString(SeriesLetterFromIndex(i)) + QStringLiteral(" - ") + SeriesNameOf(info.sourceKind, i),
        CheckListBox_Boll);
    // Giving the item a check state is what makes its tick box appear; the real ticks come from
    // showSettings.
    item->setCheckState(Qt::Unchecked);
  }
  CheckListBox_Boll->setMaximumHeight(110);
  RadioGroup_Da = new QGroupBox(this);
  // refresh runs first so that the other fields are in s_ before sourceSeriesChosen resets the
  // range and redraws the dialog from s_.
  FillSeriesGroupOfKind(*RadioGroup_Da, info.sourceKind, 143, [this] {
    refresh();
    sourceSeriesChosen(CheckedSeries(*RadioGroup_Da));
  });
  SourceSeries = nullptr;
  CheckBox_PiuBol = new QCheckBox(this);
  left->addWidget(GroupBox_Da);
  left->addWidget(RadioGroup_Da);
  left->addWidget(CheckBox_PiuBol);

  // Numbers and dates.
  auto* range = new QGridLayout;
  CheckBox1_DaNum = new QCheckBox(QStringLiteral("per numero"), this);
  Label2_da = new QLabel(QStringLiteral("da"), this);
  SpinEdit1_DaNum = NewNumberBox(this, 9999999);
  Label2_a = new QLabel(QStringLiteral("a"), this);
  SpinEdit2_AData = NewNumberBox(this, 9999999);
  // The quick ranges: the last document, the last N documents (N by the last number, see
  // showSettings), in one row of small buttons under the numbers.
  Button_sel1 = new QPushButton(QStringLiteral("1"), this);
  Button_sel1->setToolTip(QStringLiteral("Imposta come intervallo solo l’ultimo documento"));
  range->addWidget(CheckBox1_DaNum, 0, 0);
  range->addWidget(Label2_da, 0, 1);
  range->addWidget(SpinEdit1_DaNum, 0, 2);
  range->addWidget(Label2_a, 0, 3);
  range->addWidget(SpinEdit2_AData, 0, 4);
  auto* quick = new QHBoxLayout;
  quick->addWidget(Button_sel1);
  for (int i = 0; i < 5; ++i) {
    QuickRange[i] = new QPushButton(this);
    quick->addWidget(QuickRange[i]);
    connect(QuickRange[i], &QPushButton::clicked, this, [this, i] {
      // The size is read from the caption before refresh, because refresh may write a new caption
      // there. The spaces around the number are trimmed for toInt.
      const int size = QuickRange[i]->text().trimmed().toInt();
      refresh();
      // Both ends belong to the range, hence the + 1: with 120 as the last number and a size of 50
      // it becomes 71 to 120. The lower end never goes below 1.
      s_.fromNumber = qMax(s_.toNumber - size + 1, 1);
      showSettings();
    });
  }
  for (int i = 0; i < quick->count(); ++i) {
    // The cast holds because the row contains nothing but push buttons at this point. The stretch
    // must be added after the loop, as its item has no widget.
    auto* b = static_cast<QPushButton*>(quick->itemAt(i)->widget());
    // The width is fixed for a five-digit caption, so the buttons do not move when refresh changes
    // their numbers.
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral(" 10000 ")) + 12);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  quick->addStretch(1);
  range->addLayout(quick, 1, 1, 1, 5);
  CheckBox2_DaData = new QCheckBox(QStringLiteral("per data"), this);
  Label4_da = new QLabel(QStringLiteral("da"), this);
  DateTimePicker1 = new core::TypedDateEdit(this);
  Label4_a = new QLabel(QStringLiteral("a"), this);
  DateTimePicker2 = new core::TypedDateEdit(this);
  ComboBox_Per = new QComboBox(this);
  // The position in this list is what the activated handler passes to PeriodOfChoice: 0 is the
  // prompt, 1 to 12 the months, 13 to 16 the quarters, 17 the year and 18 to 22 the days from
  // "Avantieri" to "Dopodomani". An entry added or moved here shifts that numbering.
  ComboBox_Per->addItem(QStringLiteral("  < Periodo >"));
  const char* const months[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
  for (const char* m : months) ComboBox_Per->addItem(QString::fromLatin1(m));
  for (int q = 1; q <= 4; ++q) ComboBox_Per->addItem(QStringLiteral("%1° Trimestre").arg(q));
  ComboBox_Per->addItem(QStringLiteral("Anno"));
  for (const char* d : {"Avantieri", "Ieri", "Oggi", "Domani ", "Dopodomani"})
    ComboBox_Per->addItem(QString::fromLatin1(d));
  range->addWidget(CheckBox2_DaData, 2, 0);
  range->addWidget(Label4_da, 2, 1);
  range->addWidget(DateTimePicker1, 2, 2);
  range->addWidget(Label4_a, 2, 3);
  range->addWidget(DateTimePicker2, 2, 4);
  auto* period = new QHBoxLayout;
  period->addWidget(ComboBox_Per, 1);
  const struct {
    const char* caption;
    const char* hint;
    QuickDateRange range;
  } dateLabels[3] = {{"Oggi", "Imposta come intervallo la data di oggi", QuickDateRange::Today},
                     {"Mese", "Imposta come intervallo il mese corrente", QuickDateRange::ThisMonth},
                     {"Anno", "Imposta come intervallo l'anno corrente", QuickDateRange::ThisYear}};
  for (int i = 0; i < 3; ++i) {
    QuickDate[i] = new QPushButton(QString::fromLatin1(dateLabels[i].caption), this);
    QuickDate[i]->setToolTip(QString::fromLatin1(dateLabels[i].hint));
    period->addWidget(QuickDate[i]);
    // Copied to a local and captured by value, because dateLabels is gone by the time the button
    // is clicked.
    const QuickDateRange r = dateLabels[i].range;
    connect(QuickDate[i], &QPushButton::clicked, this, [this, r] {
      refresh();
      SetQuickDateRange(s_, r, core::TodayDay(), core::TodayMonth(), core::TodayYear());
      // The number range is worked out anew after the dates are set, and showSettings then shows
      // both together.
      ResetTransferNumberRange(s_);
      showSettings();
    });
  }
  range->addLayout(period, 3, 1, 1, 5);
  left->addLayout(range);

  RadioGroup1 = new QGroupBox(this);
  // The ids 0, 1 and 2 are cast to and from TransferStateFilter, so the captions follow the order
  // of that enum, and a setting outside it would have no button to tick.
  StateFilter =
      RadioItems(RadioGroup1, this,
                 {QStringLiteral("tutti"), QStringLiteral("i  Trasferiti"), QStringLiteral("i  NON  Trasferiti")});
  left->addWidget(RadioGroup1);
  GroupBox1 = new QGroupBox(this);
  auto* parties = new QGridLayout(GroupBox1);
  RadioButton1_Tutti = new QRadioButton(QStringLiteral("tutti"), GroupBox1);
  RadioButton2_Selez = new QRadioButton(QStringLiteral("solo selezionati"), GroupBox1);
  Button1 = new QPushButton(QStringLiteral("Seleziona"), GroupBox1);
  Memo1 = new QPlainTextEdit(GroupBox1);
  Memo1->setReadOnly(true);
  Memo1->setMaximumHeight(60);
  parties->addWidget(RadioButton1_Tutti, 0, 0);
  parties->addWidget(RadioButton2_Selez, 0, 1);
  parties->addWidget(Button1, 0, 2);
  parties->addWidget(Memo1, 1, 0, 1, 3);
  left->addWidget(GroupBox1);
  left->addStretch();

  // The new documents.
  GroupBox2 = new QGroupBox(this);
  auto* target = new QGridLayout(GroupBox2);
  RadioGroupA = new QGroupBox(GroupBox2);
  FillSeriesGroupOfKind(*RadioGroupA, info.targetKind, 143, [this] {
    refresh();
    // refresh has just put the new target series into s_, which the next free number is worked out
    // from.
    s_.startNumber = NextTransferTargetNumber(s_);
    // The target's parameters apply: its series chooses them as the source's would.
    if (core::SystemData().TransferUsesTargetParams) sourceSeriesChosen(s_.sourceSeries);
    // sourceSeriesChosen already ends by showing the settings, but it runs just when the target's
    // parameters are in use. This call shows the new starting number in the other case.
    showSettings();
  });
  TargetSeries = nullptr;
  Label3 = new QLabel(GroupBox2);
  SpinEdit3 = NewNumberBox(GroupBox2, 9999999);
  Label8 = new QPushButton(QStringLiteral("Rileva progressivo"), GroupBox2);
  Label7 = new QLabel(GroupBox2);
  Label7->setMinimumWidth(200);
  Label6 = new QLabel(QStringLiteral("con data"), GroupBox2);
  DateTimePicker3 = new core::TypedDateEdit(GroupBox2);
  Label9 = new QLabel(QStringLiteral("Attenzione: anno diverso"), GroupBox2);
  SetLabelColour(*Label9, 0x0000FF);
  CheckBox_ModDt = new QCheckBox(QStringLiteral("Consenti modifica"), GroupBox2);
  CheckBox_Agg = new QCheckBox(QStringLiteral("Aggiungi al doc."), GroupBox2);
  CheckBox4 = new QCheckBox(QStringLiteral("Controlla se vi sono Prezzi = 0"), GroupBox2);
  CheckBox_Apri = new QCheckBox(QStringLiteral("Apri doc. dopo la creazione"), GroupBox2);
  CheckBox6_Ord = new QCheckBox(QStringLiteral("Ordina i documenti prodotti per ..."), GroupBox2);
  // These three have no button group: they exclude one another because they share GroupBox2 as
  // their parent. Moving one to another parent would let two be ticked at once.
  RadioButton_OrdNome = new QRadioButton(QStringLiteral("Nome"), GroupBox2);
  RadioButton_OrdNumF = new QRadioButton(QStringLiteral("Numero"), GroupBox2);
  RadioButton_OrdData = new QRadioButton(QStringLiteral("Data"), GroupBox2);
  CheckBox_Sudd2 = new QCheckBox(GroupBox2);
  CheckBox_Inverti =
      new QCheckBox(QStringLiteral("Inverti i documenti fra il bollettario origine e destinazione"), GroupBox2);
  target->addWidget(RadioGroupA, 0, 0, 3, 1);
  target->addWidget(Label3, 0, 1);
  target->addWidget(SpinEdit3, 0, 2);
  target->addWidget(Label8, 0, 3);
  target->addWidget(Label7, 1, 1, 1, 3);
  target->addWidget(Label6, 2, 1);
  target->addWidget(DateTimePicker3, 2, 2);
  target->addWidget(CheckBox_ModDt, 2, 3);
  target->addWidget(Label9, 3, 1, 1, 3);
  target->addWidget(CheckBox_Agg, 4, 0);
  target->addWidget(CheckBox4, 4, 1, 1, 3);
  target->addWidget(CheckBox_Apri, 5, 0);
  target->addWidget(CheckBox6_Ord, 5, 1, 1, 3);
  auto* sort = new QHBoxLayout;
  for (QRadioButton* b : {RadioButton_OrdNome, RadioButton_OrdNumF, RadioButton_OrdData}) sort->addWidget(b);
  target->addLayout(sort, 6, 1, 1, 3);
  target->addWidget(CheckBox_Sudd2, 7, 0, 1, 4);
  target->addWidget(CheckBox_Inverti, 8, 0, 1, 4);
  right->addWidget(GroupBox2);

  // Run options.
  CheckBox3_Parz = new QCheckBox(this);
  CheckBox3_Parz->setToolTip(QStringLiteral("Consente di trasferire più volte lo stesso documento"));
  CheckBox4_Raggr = new QCheckBox(this);
  CheckBox6_StCodScad = new QCheckBox(QStringLiteral("con lo stesso Codice Scadenze"), this);
  CheckBox_Merce = new QCheckBox(QStringLiteral("con la stessa Dest.Merce"), this);
  CheckBox_cp = new QCheckBox(QStringLiteral("Copia integrale del documento"), this);
  CheckBox_BCD = new QCheckBox(QStringLiteral("Utilizza /A/B/C... per i diversi bollettari"), this);
  for (QCheckBox* b : {CheckBox3_Parz, CheckBox4_Raggr, CheckBox6_StCodScad, CheckBox_Merce, CheckBox_cp, CheckBox_BCD})
    right->addWidget(b);

  CheckBox_Par = new QCheckBox(QStringLiteral("Cambiare i parametri relativi al trasferimento"), this);
  right->addWidget(CheckBox_Par);
  GroupBox_Par = new QGroupBox(QStringLiteral(" Parametri trasferimento "), this);
  auto* par = new QGridLayout(GroupBox_Par);
  RadioGroup4 = new QGroupBox(QStringLiteral(" Trasferimento: riporta riferimenti "), GroupBox_Par);
  // The ids 0 to 3 are the values of s_.referencesMode, from "a fine dettaglio" to "nessuno".
  ReferencesMode = RadioItems(RadioGroup4, this,
                              {QStringLiteral("a fine dettaglio"), QStringLiteral("separato per documento"),
                               QStringLiteral("nei dati aggiuntivi sulla riga"), QStringLiteral("nessuno")});
  SpinEdit2_Riga = NewNumberBox(RadioGroup4, 32);
  // RadioItems has already given the box its layout, so this line must come after it.
  RadioGroup4->layout()->addWidget(SpinEdit2_Riga);
  RadioGroup7 = new QGroupBox(QStringLiteral(" Trasferimento: utilizza dati testata 2 "), GroupBox_Par);
  // As above, the ids 0 to 3 are the values of s_.additionalDataMode.
  AdditionalDataMode = RadioItems(RadioGroup7, this,
                                  {QStringLiteral("Inizializza risposte"), QStringLiteral("Doc. trasferito"),
                                   QStringLiteral("Nessuno"), QStringLiteral("Iniz. campi e risp.")});
  CheckBox5_Raggr =
      new QCheckBox(QStringLiteral("Raggruppa gli articoli uguali nel trasferimento dei documenti"), GroupBox_Par);
  par->addWidget(RadioGroup4, 0, 0);
  par->addWidget(RadioGroup7, 0, 1);
  par->addWidget(CheckBox5_Raggr, 1, 0, 1, 2);
  right->addWidget(GroupBox_Par);
  right->addStretch();

  // Buttons.
  auto* buttons = new QHBoxLayout;
  // The two run buttons get their captions from refresh, since the wording depends on the
  // settings. BitBtn1 runs without a list, after a question; BitBtn4 runs with it.
  BitBtn1 = new QPushButton(this);
  BitBtn4 = new QPushButton(this);
  BitBtn2 = new QPushButton(QStringLiteral("Annulla"), this);
  BitBtn3 = new QPushButton(QStringLiteral("Help"), this);
  Button1_def = new QPushButton(QStringLiteral("Memorizza"), this);
  Button1_def->setToolTip(
      QStringLiteral("Memorizza alcuni parametri presente in questa finestra e li ripropone in seguito"));
  Button_Canc = new QPushButton(QStringLiteral("Cancella"), this);
  Button_Canc->setToolTip(QStringLiteral("Cancella l’ultima parametrizzazione memorizzata con il tasto alla sinistra"));
  CheckBox5 = new QCheckBox(QStringLiteral("Disabilita"), this);
  for (QWidget* w :
       std::initializer_list<QWidget*>{BitBtn1, BitBtn4, CheckBox5, Button1_def, Button_Canc, BitBtn3, BitBtn2})
    buttons->addWidget(w);
  main->addLayout(buttons);

  // Every option refreshes the dialog.
  for (QCheckBox* b : findChildren<QCheckBox*>()) connect(b, &QCheckBox::clicked, this, [this] { refresh(); });
  for (QRadioButton* b : findChildren<QRadioButton*>()) connect(b, &QRadioButton::clicked, this, [this] { refresh(); });
  for (QSpinBox* b : {SpinEdit1_DaNum, SpinEdit2_AData, SpinEdit2_Riga})
    connect(b, &QSpinBox::valueChanged, this, [this] { refresh(); });
  // A new year makes the old number range meaningless, so it is reset once the year is in s_.
  connect(SpinEdit4_Anno, &QSpinBox::valueChanged, this, [this] {
    refresh();
    rangeChanged();
  });
  // Shows whose document already has the number typed. The number itself is passed along, since
  // this handler does not update s_.startNumber; the next refresh reads it.
  connect(SpinEdit3, &QSpinBox::valueChanged, this, [this](int n) { Label7->setText(PartyAtNumber(s_, n)); });
  connect(DateTimePicker3, &core::TypedDateEdit::dateChanged, this, [this] { refresh(); });
  // The signal reports changes to an item, the user's ticks among them. showSettings also sets
  // these ticks, but with the list's signals blocked, so the two do not call each other endlessly.
  connect(CheckListBox_Boll, &QListWidget::itemChanged, this, [this] {
    refresh();
    rangeChanged();
  });
  // The general handler above was connected first and slots run in connection order, so
  // s_.overrideParameters already has the new state here.
  connect(CheckBox_Par, &QCheckBox::clicked, this, [this] {
    if (!s_.overrideParameters) return;  // the group hides; its values stay as they are
    ShowTransferParametersInForce(s_);
    showSettings();
  });
  // A whole copy and a transfer may take their starting number differently, so it is found again
  // after refresh has stored the new state of the box.
  connect(CheckBox_cp, &QCheckBox::clicked, this, [this] {
    refresh();
    s_.startNumber = NextTransferTargetNumber(s_);
    showSettings();
  });
  connect(Label8, &QPushButton::clicked, this, [this] {
    refresh();
    s_.startNumber = NextTransferTargetNumber(s_);
    showSettings();
  });
  connect(Button_sel1, &QPushButton::clicked, this, [this] {
    refresh();
    // A range from the last number to itself, for example 120 to 120, selects one document.
    s_.fromNumber = s_.toNumber;
    showSettings();
  });
  // activated answers the user's choice alone, and item 0 is the prompt, which leaves the dates as
  // they are. The year of the first date is passed on, so the year being worked on takes part in
  // the choice along with today.
  connect(ComboBox_Per, &QComboBox::activated, this, [this](int item) {
    if (item <= 0) return;
    QDate from, to;
    core::PeriodOfChoice(item, DateTimePicker1->date().year(),
                         QDate(core::TodayYear(), core::TodayMonth(), core::TodayDay()), from, to);
    DateTimePicker1->setDate(from);
    DateTimePicker2->setDate(to);
    // The first two date fields have no handler of their own, so the new dates reach s_ through
    // this call.
    refresh();
  });
  connect(Button1, &QPushButton::clicked, this, [this] {
    storage::PArchivio archive = IsSupplierMode(s_.mode) ? storage::SuppliersArchive() : storage::ClientsArchive();
    // Without an archive there is nothing to choose from, and the earlier selection stays.
    if (!archive) return;
    const QString verb = ChooseTransferText(RunKindOf(s_.mode, s_.wholeCopy), QStringLiteral("trasferire"),
                                            QStringLiteral("duplicare"), QStringLiteral("copiare"));
    // When the selection is not completed, the handler returns before clearing the memo, so the
    // names and the count still agree with each other.
    if (!storage::SelectElements(archive,
                                 (IsSupplierMode(s_.mode) ? QStringLiteral("Fornitori") : QStringLiteral("Clienti")) +
                                     QStringLiteral(" di cui ") + verb + QStringLiteral(" i documenti")))
      return;
    Memo1->clear();
    int count = 0;
    // The archive's elements form a linked list, and the chosen ones are marked with ValidoSel.
    // Each adds one line with name and town to the memo and one to the count.
    for (storage::PuntElem e = archive->PE; e; e = e->Psucc)
      if (e->ValidoSel) {
        ++count;
        Memo1->appendPlainText(storage::GetElementPredefinedFieldValue(archive, e, storage::kPartyName).trimmed() +
                               QStringLiteral("  ") +
                               storage::GetElementPredefinedFieldValue(archive, e, kPartyTownField).trimmed());
      }
    // The count goes to TransferDialogViewOf in refresh, so the dialog is brought up to date
    // straight after it changes.
    selectedParties_ = count;
    refresh();
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { runTransfer(false); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { runTransfer(true); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this, [this] { core::ShowHelpPage(TransferHelpPage(s_.mode)); });
  connect(Button1_def, &QPushButton::clicked, this, [this] {
    // What is on the screen goes into s_ before saving; the first two dates, for instance, may
    // have changed since the last refresh.
    refresh();
    SaveTransferParameters(s_);
    // The file itself is asked for, rather than taken as written, so "Cancella" appears just when
    // there is something to delete.
    Button_Canc->setVisible(TransferParameterFileExists(s_.mode));
  });
  connect(Button_Canc, &QPushButton::clicked, this, [this] {
    // This deletes the stored parameters; the values shown in the dialog stay as they are.
    DeleteTransferParameters(s_.mode);
    Button_Canc->setVisible(false);
  });
  // The first fill of the widgets. It ends in refresh, which also sets the captions and
  // visibility, so it must come after all widgets exist.
  showSettings();
  core::InvioPresses(*this, *BitBtn4);
}

// A source series chosen: it alone ticked, the number range reset and, with the parameter group
// shown, the group showing the parameters in force.
void TFormTrasfD::sourceSeriesChosen(int series) {
  // With three series and series 1 chosen, the ticks become false, true, false. That keeps the
  // check list and the radio group in agreement, whichever of them is shown. rangeChanged then
  // shows the result.
  s_.sourceSeries = series;
  for (int i = 0; i < s_.tickedSeries.size(); ++i) s_.tickedSeries[i] = i == series;
  if (s_.overrideParameters) ShowTransferParametersInForce(s_);
  rangeChanged();
}

// The source's year or series changed: the number range anew, and a copy's starting number.
void TFormTrasfD::rangeChanged() {
  // The range is worked out from s_, so callers must have put the new year or series there first.
  ResetTransferNumberRange(s_);
  if (s_.wholeCopy) s_.startNumber = NextTransferTargetNumber(s_);
  showSettings();
}

// Fills the widgets from s_ with their signals blocked and showing_ set. Without this, the first
// setter could run refresh, which would read the widgets not yet filled back into s_ and lose the
// settings still to be shown.
void TFormTrasfD::showSettings() {
  // The earlier value is put back at the end rather than false, so a call made inside another one
  // leaves the outer one protected.
  const bool was = showing_;
  showing_ = true;
  // The list is taken once and used again to unblock, so no child may be created or deleted in
  // between.
  const QList<QObject*> all = findChildren<QObject*>();
  for (QObject* o : all) o->blockSignals(true);
  SpinEdit4_Anno->setValue(s_.year);
  // value(i) gives false past the end of the list, so a list shorter than the number of series
  // leaves the remaining rows unticked.
  for (int i = 0; i < CheckListBox_Boll->count(); ++i)
    CheckListBox_Boll->item(i)->setCheckState(s_.tickedSeries.value(i) ? Qt::Checked : Qt::Unchecked);
  CheckSeries(*RadioGroup_Da, s_.sourceSeries);
  CheckBox_PiuBol->setChecked(s_.severalSeries);
  CheckBox1_DaNum->setChecked(s_.byNumber);
  SpinEdit1_DaNum->setValue(s_.fromNumber);
  SpinEdit2_AData->setValue(s_.toNumber);
  CheckBox2_DaData->setChecked(s_.byDate);
  DateTimePicker1->setDate(DateOfKey(s_.fromDateKey));
  DateTimePicker2->setDate(DateOfKey(s_.toDateKey));
  StateFilter->button(int(s_.stateFilter))->setChecked(true);
  RadioButton1_Tutti->setChecked(s_.allParties);
  RadioButton2_Selez->setChecked(!s_.allParties);
  CheckSeries(*RadioGroupA, s_.targetSeries);
  SpinEdit3->setValue(s_.startNumber);
  DateTimePicker3->setDate(QDate(s_.newYear, s_.newMonth, s_.newDay));
  for (const auto& [box, member] : tickBindings()) box->setChecked(s_.*member);
  // Qt ignores setChecked(false) on the ticked button of an exclusive set. Going from name to
  // date, the first line therefore has no effect, and ticking the date button is what clears the
  // name.
  RadioButton_OrdNome->setChecked(s_.sortBy == TransferSortBy::Name);
  RadioButton_OrdNumF->setChecked(s_.sortBy == TransferSortBy::Number);
  RadioButton_OrdData->setChecked(s_.sortBy == TransferSortBy::Date);
  // The stored modes are clamped to the four buttons, so a value of 7 ticks the last one, and
  // button() does not return null.
  ReferencesMode->button(qBound(0, s_.referencesMode, 3))->setChecked(true);
  AdditionalDataMode->button(qBound(0, s_.additionalDataMode, 3))->setChecked(true);
  SpinEdit2_Riga->setValue(s_.answerRow);
  for (QObject* o : all) o->blockSignals(false);
  showing_ = was;
  // Runs with the signals and showing_ restored, so the captions and visibility follow the values
  // just shown. Inside an outer showSettings it returns at once.
  refresh();
}

// The tick boxes and the settings they show, one table for showing and reading back.
std::array<TFormTrasfD::TickBinding, 16> TFormTrasfD::tickBindings() const {
  // A tick box added here is both shown and read back; the array size in the return type must grow
  // with it. The boxes for several series, for number and for date are handled on their own in
  // showSettings and refresh.
  return {{
      {CheckBox_ModDt, &TransferSettings::allowDateChange},
      {CheckBox_Agg, &TransferSettings::addToDocument},
      {CheckBox4, &TransferSettings::checkZeroPrices},
      {CheckBox_Apri, &TransferSettings::openAfter},
      {CheckBox6_Ord, &TransferSettings::sortProduced},
      {CheckBox_Sudd2, &TransferSettings::splitByCategory},
      {CheckBox_Inverti, &TransferSettings::invertSeries},
      {CheckBox3_Parz, &TransferSettings::partial},
      {CheckBox4_Raggr, &TransferSettings::group},
      {CheckBox6_StCodScad, &TransferSettings::sameDeadlineCode},
      {CheckBox_Merce, &TransferSettings::sameDestination},
      {CheckBox_cp, &TransferSettings::wholeCopy},
      {CheckBox_BCD, &TransferSettings::seriesLetters},
      {CheckBox_Par, &TransferSettings::overrideParameters},
      {CheckBox5_Raggr, &TransferSettings::mergeArticles},
      {CheckBox5, &TransferSettings::disabled},
  }};
}

// Works in three steps: reads the widgets into s_, asks for the view and the texts that follow
// from s_, and applies them. It does not write numbers, dates or series back to their widgets; a
// handler that changes those in s_ must call showSettings.
void TFormTrasfD::refresh() {
  if (showing_) return;
  s_.year = SpinEdit4_Anno->value();
  // Bounded by both sizes, so a settings list of another length than the check list is not
  // overrun.
  for (int i = 0; i < CheckListBox_Boll->count() && i < s_.tickedSeries.size(); ++i)
    s_.tickedSeries[i] = CheckListBox_Boll->item(i)->checkState() == Qt::Checked;
  s_.sourceSeries = CheckedSeries(*RadioGroup_Da);
  s_.severalSeries = CheckBox_PiuBol->isChecked();
  s_.byNumber = CheckBox1_DaNum->isChecked();
  s_.fromNumber = SpinEdit1_DaNum->value();
  s_.toNumber = SpinEdit2_AData->value();
  s_.byDate = CheckBox2_DaData->isChecked();
  s_.fromDateKey = KeyOfDate(DateTimePicker1->date());
  s_.toDateKey = KeyOfDate(DateTimePicker2->date());
  // checkedId is -1 when no button is ticked; that becomes 0, the first choice.
  s_.stateFilter = TransferStateFilter(qMax(0, StateFilter->checkedId()));
  s_.allParties = RadioButton1_Tutti->isChecked();
  s_.targetSeries = CheckedSeries(*RadioGroupA);
  s_.startNumber = SpinEdit3->value();
  const QDate date = DateTimePicker3->date();
  s_.newDay = date.day();
  s_.newMonth = date.month();
  s_.newYear = date.year();
  for (const auto& [box, member] : tickBindings()) s_.*member = box->isChecked();
  // Name is the fallback when neither of the other two is ticked.
  s_.sortBy = RadioButton_OrdNumF->isChecked()   ? TransferSortBy::Number
              : RadioButton_OrdData->isChecked() ? TransferSortBy::Date
                                                 : TransferSortBy::Name;
  s_.referencesMode = qMax(0, ReferencesMode->checkedId());
  s_.additionalDataMode = qMax(0, AdditionalDataMode->checkedId());
  s_.answerRow = SpinEdit2_Riga->value();

  // The view comes before the texts because it may change s_ by unticking options that do not
  // apply, and the texts must match the final settings.
  const TransferDialogView v = TransferDialogViewOf(s_, selectedParties_);
  const TransferDialogTexts t = TransferDialogTextsFor(s_);
  // The view may have unticked hidden options.
  for (const auto& [box, member] : tickBindings()) {
    const QSignalBlocker block(box);
    box->setChecked(s_.*member);
  }
  setWindowTitle(t.caption);
  Label5->setText(t.title);
  GroupBox2->setTitle(t.newDocuments);
  GroupBox_Da->setTitle(t.sourceSeries);
  RadioGroup_Da->setTitle(t.sourceSeries);
  RadioGroupA->setTitle(t.targetSeries);
  RadioGroup1->setTitle(t.stateGroup);
  CheckBox3_Parz->setText(t.partial);
  CheckBox4_Raggr->setText(t.groupByParty);
  GroupBox1->setTitle(t.parties);
  CheckBox_PiuBol->setText(t.severalSeries);
  BitBtn4->setText(t.listButton);
  BitBtn1->setText(t.runButton);
  GroupBox_Da->setToolTip(t.sourceSeriesHint);
  RadioGroup_Da->setToolTip(t.sourceSeriesHint);
  RadioGroupA->setToolTip(t.targetSeriesHint);
  CheckBox_PiuBol->setToolTip(t.severalSeriesHint);
  BitBtn4->setToolTip(t.listButtonHint);
  BitBtn1->setToolTip(t.runButtonHint);
  CheckBox_Sudd2->setText(t.splitByCategory);
  Label3->setText(v.startNumberLabel);
  // One row per widget whose visibility depends on the settings. The quick number buttons are left
  // out, as theirs also depends on the last number. A child whose row says true still stays out of
  // sight while its group is hidden, as SpinEdit2_Riga inside GroupBox_Par.
  const std::pair<QWidget*, bool> shown[] = {
      {Label2_da, v.numberControls},
      {SpinEdit1_DaNum, v.numberControls},
      {Label2_a, v.numberControls},
      {SpinEdit2_AData, v.numberControls},
      {Button_sel1, v.quickRange},
      {Label4_da, v.dateControls},
      {DateTimePicker1, v.dateControls},
      {Label4_a, v.dateControls},
      {DateTimePicker2, v.dateControls},
      {ComboBox_Per, v.dateControls},
      {QuickDate[0], v.dateControls},
      {QuickDate[1], v.dateControls},
      {QuickDate[2], v.dateControls},
      {Label1, v.yearControls},
      {SpinEdit4_Anno, v.yearControls},
      {RadioGroup1, v.stateFilter},
      {GroupBox1, v.parties},
      {Button1, v.partySelection},
      {Memo1, v.partySelection},
      {CheckBox_Par, v.overrideBox},
      {GroupBox_Par, v.parameterGroup},
      {SpinEdit2_Riga, v.answerRow},
      {RadioButton_OrdNome, v.sortChoices},
      {RadioButton_OrdNumF, v.sortChoices},
      {RadioButton_OrdData, v.sortChoices},
      {CheckBox_Agg, v.addToDocument},
      {CheckBox_cp, v.wholeCopy},
      {CheckBox6_StCodScad, v.sameDeadlineCode},
      {CheckBox_Merce, v.sameDestination},
      {Label6, v.newDate},
      {DateTimePicker3, v.newDate},
      {CheckBox_ModDt, v.newDate},
      {Label8, v.detectNumber},
      {Label9, v.yearWarning},
      {CheckBox3_Parz, v.partial},
      {CheckBox_Sudd2, v.splitByCategory},
      {CheckBox_BCD, v.seriesLetters},
      {CheckBox_Inverti, v.invertSeries},
      {GroupBox_Da, v.sourceCheckList},
      {RadioGroup_Da, v.sourceRadio},
      {RadioGroupA, v.targetSeries},
      {CheckBox_PiuBol, v.severalSeries},
      {Button_Canc, TransferParameterFileExists(s_.mode)},
  };
  for (const auto& [w, on] : shown) w->setVisible(on);
  for (int i = 0; i < 5; ++i) {
    // The five buttons ask for steps 2 to 6, and the size may depend on the last number, so it is
    // worked out at each refresh.
    const int size = core::GetLastDocumentsRangeSize(i + 2, s_.toNumber);
    // The spaces around the number also separate it from the words of the tooltip.
    const QString caption = QStringLiteral(" %1 ").arg(size);
    QuickRange[i]->setText(caption);
    QuickRange[i]->setToolTip(QStringLiteral("Imposta come intervallo gli ultimi") + caption +
                              QStringLiteral("documenti"));
    // A range as long as the whole numbering is not offered: with 80 as the last number a size of
    // 100 is hidden, while with 250 it is shown and selects 151 to 250.
    QuickRange[i]->setVisible(v.numberControls && size < s_.toNumber);
  }
  DateTimePicker3->setEnabled(v.startNumberEnabled);
  SpinEdit3->setEnabled(v.startNumberEnabled);
  CheckBox_Agg->setEnabled(v.startNumberEnabled);
  BitBtn4->setEnabled(v.listButton);
  BitBtn1->setEnabled(v.runButton);
}

void TFormTrasfD::runTransfer(bool withList) {
  // Collects what has no refresh of its own, such as the starting number and the first two dates,
  // so that the run uses what is on the screen.
  refresh();
  if (!withList) {
    // The question is asked just for the run without a list. An empty text means there is nothing
    // to confirm, and the run stops there as it does for a "no".
    const QString question = TransferConfirmationText(s_);
    if (question.isEmpty() || !core::AskYesNo(question)) return;
  }
  // The dialog closes when the transfer reports success; otherwise it stays open with its
  // settings, and the user can change them and try again.
  if (ExecuteDocumentTransfer(s_, withList)) accept();
}

void ShowTransferDialog(TransferSettings& settings) {
  TFormTrasfD form(settings);
  form.exec();
  // The settings are handed back however the dialog was closed, so the caller gets the user's
  // changes after "Annulla" as well.
  settings = form.settings();
}

}  // namespace documents
