/*
 * Shows one posting in a dialog, then saves it as edited or deletes it. Tables of labels and
 * member pointers drive the constructor, which creates the edits, and also Show and Collect, which
 * move values between the edits and the posting. The label text is the key that joins them, looked
 * up through edit(). The constructor loads the posting before Show reads JournalCurrentPosting(),
 * and Collect starts from that same shared record and lays the controls' values over it. The
 * dialog's result tells the caller whether the save or the deletion succeeded.
 */
#include "warehouse/forms/posting_edit_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/forms/typed_date_edit.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "masters/analysis_categories.h"
#include "masters/forms/category_controls.h"

namespace warehouse {

namespace posting_edit_form {

enum class Form { Both, Journal };

// A text field of the posting: its label, its member, where it shows.
struct TextField {
  const char* label;
  QString REC_PNOT2v::*member;
  Form form;
};
// Each label is also the key by which edit() finds the field again, so within one form the labels
// must differ from one another and from those of the number fields. They hold UTF-8 text and are
// converted with fromUtf8 wherever they are used.
const TextField kTextFields[] = {
    {"Codice", &REC_PNOT2v::CodArt3, Form::Both}, {"Descrizione", &REC_PNOT2v::Descr3, Form::Both},
    {"U.M.", &REC_PNOT2v::UM, Form::Both},        {"N. documento", &REC_PNOT2v::nBolFat, Form::Both},
    {"Prov", &REC_PNOT2v::PnProv, Form::Journal}, {"Cap", &REC_PNOT2v::PnCap, Form::Journal},
    {"Zona", &REC_PNOT2v::PnZona, Form::Journal}, {"Città", &REC_PNOT2v::PnCitta, Form::Journal},
};

// A number field: the journal's labels and formats, the movement dialog's labels (empty: not shown).
enum class Format { Quantity, SalePrice, PurchaseCost, PercentPlus };
struct NumberField {
  const char* journalLabel;
  const char* movementLabel;
  double REC_PNOT2v::*member;
  Format journalFormat;
};
// The blanks in "da " and " a  " belong to the lookup key as well as to the caption. In the
// movement dialog these two edits show PnImporto and PnCosto, the members the journal calls
// "Importo" and "Costo".
const NumberField kNumberFields[] = {
    {"Quantità", "Quantità", &REC_PNOT2v::QTA, Format::Quantity},
    {"Importo", "da ", &REC_PNOT2v::PnImporto, Format::SalePrice},
    {"Costo", " a  ", &REC_PNOT2v::PnCosto, Format::PurchaseCost},
    {"Sconto", "", &REC_PNOT2v::PnSconto, Format::PercentPlus},
};

// Gives the number format of a field. The movement dialog formats its number fields as quantities,
// whatever the table says. Show, the reformatting after typing and Collect must use the same code,
// or a text could be read back in another format than the one it was written in.
int CodeOf(Format f, JournalKind kind) {
  const core::SystemDataState& s = core::SystemData();
  if (kind == JournalKind::StockQuantity) return s.QuantityFormat;
  switch (f) {
    case Format::SalePrice: return s.SalePriceFormat;
    case Format::PurchaseCost: return s.PurchaseCostFormat;
    case Format::PercentPlus: return s.PercentPlusFormat;
    default: return s.QuantityFormat;
  }
}

// The category lists of the combos: the article lists, then (journal) the client lists.
const int kCategoryLists[] = {6, 3, 4, 5, 0, 1, 2};
// Runs parallel to kCategoryLists: position 0 joins list 6 to PnCodProd0, position 4 joins list 0
// to PnCodCli1. CategoryCombos is filled in the same order, so one index serves all three; a
// change to one order must be made in the others.
qint32 REC_PNOT2v::*const kCategoryMembers[] = {
    &REC_PNOT2v::PnCodProd0, &REC_PNOT2v::PnCodProd1, &REC_PNOT2v::PnCodProd2, &REC_PNOT2v::PnCodProd3,
    &REC_PNOT2v::PnCodCli1,  &REC_PNOT2v::PnCodCli2,  &REC_PNOT2v::PnCodCli3};

// The caption of the ForCli edit and also its lookup key, so the constructor, Show and Collect all
// obtain it from here.
QString PartyLabel(JournalKind kind) {
  return kind == JournalKind::Warehouse
             ? QStringLiteral("Ragione Sociale o descrizione del movimento")
             : QStringLiteral("Ragione Sociale Cliente/Fornitore o descrizione del movimento");
}

}  // namespace posting_edit_form

using namespace posting_edit_form;

// Creates the controls from the tables first and loads the posting last, since Show needs the
// edits, the radio buttons and the combos to exist.
PostingEditForm::PostingEditForm(JournalKind kind, int recordNumber, int year, QWidget* parent)
    : QDialog(parent), kind_(kind), recordNumber_(recordNumber), year_(year) {
  const bool journal = kind == JournalKind::Warehouse;
  setWindowTitle(journal ? QStringLiteral("Modifica Dati Prima Nota Magazzino")
                         : QStringLiteral("Modifica dati relativi ai movimenti della Quantità Attuale"));
  GroupBox1 = new QGroupBox(this);
  RadioGroup1 =
      core::NewRadioGroup(journal ? QStringLiteral(" Tipo movimento ... ") : QStringLiteral(" Tipo movimento "),
                          PostingKindItems(kind), KindButtons, GroupBox1);
  DateTimePicker1 = new core::TypedDateEdit(GroupBox1);

  auto* fields = new QGridLayout;
  // Shared by reference with addEdit below, which advances it, so the order of the addEdit calls
  // is the order of the fields on the form.
  int row = 0;
  fields->addWidget(new QLabel(QStringLiteral("Data"), GroupBox1), row, 0);
  fields->addWidget(DateTimePicker1, row++, 1);
  // A long caption stands above its field.
  const auto addEdit = [&](const QString& label) {
    auto* e = new QLineEdit(GroupBox1);
    e->setMinimumWidth(260);
    // The captions from PartyLabel are well over 20 characters, so they take one grid row for the
    // label and another for the edit, each across both columns. "Descrizione", with 11, shares a
    // row with its edit.
    if (label.size() > 20) {
      fields->addWidget(new QLabel(label, GroupBox1), row++, 0, 1, 2);
      fields->addWidget(e, row++, 0, 1, 2);
    } else {
      fields->addWidget(new QLabel(label, GroupBox1), row, 0);
      fields->addWidget(e, row++, 1);
    }
    // Registers the edit for edit(); a field that is not entered here would be skipped or missed
    // by Show and Collect.
    edits_.append({label, e});
    return e;
  };
  for (const TextField& f : kTextFields)
    if (journal || f.form == Form::Both) addEdit(QString::fromUtf8(f.label));
  for (const NumberField& f : kNumberFields) {
    const QString label = QString::fromUtf8(journal ? f.journalLabel : f.movementLabel);
    // "Sconto" has no movement label, so that dialog gets no edit for it. Show and Collect then
    // find nullptr under the empty label and pass over the member, which keeps its stored value.
    if (label.isEmpty()) continue;
    QLineEdit* e = addEdit(label);
    const int code = CodeOf(f.journalFormat, kind);
    // The code is captured by value because the connection outlives this loop. Setting the text
    // from the program does not emit editingFinished, so the reformatting does not call itself.
    connect(e, &QLineEdit::editingFinished, e,
            [e, code] { e->setText(core::ReformatNumberText(e->text(), code, true)); });
  }
  addEdit(PartyLabel(kind));
  if (journal) {
    addEdit(QStringLiteral("Nuovo"));
    QLineEdit* vat = addEdit(QStringLiteral("IVA"));
    connect(vat, &QLineEdit::editingFinished, vat,
            [vat] { vat->setText(core::ReformatNumberText(vat->text(), core::Tables().VatRateFormat, true)); });
  }

  fields->setRowStretch(row, 1);

  auto* analysis = new QGroupBox(journal ? QString() : QStringLiteral(" Analisi dei dati"), GroupBox1);
  auto* combos = new QGridLayout(analysis);
  // The movement dialog takes the first four lists, those of the articles; the journal goes on to
  // the three client lists.
  for (int i = 0; i < (journal ? 7 : 4); ++i) {
    auto* combo = new QComboBox(analysis);
    masters::FillCategoryCombo(*combo, kCategoryLists[i], 0, true, false);
    // Index 0 is the blank entry that stands for no category, which is why Show looks for a code
    // from item 1 on.
    combo->insertItem(0, QString());
    combos->addWidget(new QLabel(masters::GetCategoryListCaption(kCategoryLists[i]), analysis), i, 0);
    combos->addWidget(combo, i, 1);
    CategoryCombos << combo;
  }
  auto* body = new QHBoxLayout(GroupBox1);
  auto* left = new QVBoxLayout;
  left->addWidget(RadioGroup1);
  left->addWidget(analysis);
  left->addStretch(1);
  body->addLayout(left);
  body->addLayout(fields, 1);

  BitBtn_Aggiorna = new QPushButton(QStringLiteral("Aggiorna"), this);
  BitBtn_Cancella = new QPushButton(
      journal ? QStringLiteral("Cancella la Registrazione") : QStringLiteral("Cancella Movimento"), this);
  BitBtn_Annulla = new QPushButton(QStringLiteral("Annulla"), this);
  BitBtn_Help = new QPushButton(QStringLiteral("Help"), this);
  auto* buttons = core::NewButtonRow({BitBtn_Help}, {BitBtn_Cancella, BitBtn_Aggiorna, BitBtn_Annulla});
  auto* layout = new QVBoxLayout(this);
  // The fields scroll where the screen is short (a 125 % scale), so the buttons stay in reach.
  layout->addWidget(core::ScrollingPage(GroupBox1), 1);
  layout->addLayout(buttons);

  connect(BitBtn_Aggiorna, &QPushButton::clicked, this, &PostingEditForm::BitBtn_AggiornaClick);
  connect(BitBtn_Cancella, &QPushButton::clicked, this, &PostingEditForm::BitBtn_CancellaClick);
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  const QString help = journal ? QStringLiteral("magazzino/modifica_dati_pnota_mag.html")
                               : QStringLiteral("magazzino\\modifica_dati_movimenti.html");
  connect(BitBtn_Help, &QPushButton::clicked, this, [help] { core::ShowHelpPage(help); });

  // The load has to come before Show, and its result stays in use: Collect later starts from the
  // same current posting.
  LoadPostingForEdit(recordNumber, year, kind);
  Show(JournalCurrentPosting());
  core::InvioPresses(*this, *BitBtn_Aggiorna);
}

// Compares the whole label, blanks included, and returns the first match. Callers that dereference
// the result without a test rely on the constructor having created that field for their kind of
// form.
QLineEdit* PostingEditForm::edit(const QString& label) const {
  for (const auto& [l, e] : edits_)
    if (l == label) return e;
  return nullptr;
}

void PostingEditForm::Show(const REC_PNOT2v& p) {
  GroupBox1->setTitle(QStringLiteral(" N. ") + QString::number(p.NumPN) + QLatin1Char(' '));
  // A stored kind beyond the available buttons is brought to the nearest one: with five buttons, 9
  // selects button 4.
  const int kind = qBound(0, int(p.TpMovPN), int(KindButtons->buttons().size()) - 1);
  KindButtons->button(kind)->setChecked(true);
  const QDate date(p.PNA, p.PNM, p.PNG);
  // Day, month and year that make no calendar date, such as three zeros, are shown as 1 January
  // 2001.
  DateTimePicker1->setDate(date.isValid() ? date : QDate(2001, 1, 1));
  for (const TextField& f : kTextFields)
    if (QLineEdit* e = edit(QString::fromUtf8(f.label))) e->setText(p.*f.member);
  // Replaces the raw Descr3 that the loop above has just set, so it must stay after it.
  // "Descrizione" belongs to both forms, hence no null test.
  edit(QStringLiteral("Descrizione"))->setText(ShownPostingDescription(p, kind_));
  const bool journal = kind_ == JournalKind::Warehouse;
  for (const NumberField& f : kNumberFields)
    if (QLineEdit* e = edit(QString::fromUtf8(journal ? f.journalLabel : f.movementLabel)))
      e->setText(core::FormatNumber(CodeOf(f.journalFormat, kind_), true, p.*f.member));
  edit(PartyLabel(kind_))->setText(p.ForCli);
  if (journal) {
    edit(QStringLiteral("Nuovo"))->setText(p.PnNuovoCli ? QStringLiteral("S") : QStringLiteral("N"));
    edit(QStringLiteral("IVA"))->setText(core::FormatNumber(core::Tables().VatRateFormat, true, p.PnIva));
  }
  for (int i = 0; i < CategoryCombos.size(); ++i) {
    QComboBox* combo = CategoryCombos[i];
    const qint32 code = p.*kCategoryMembers[i];
    // The code is written with at least two digits and a blank: 7 gives "07 " and 12 gives "12 ".
    // The blank keeps 12 from matching an entry that begins with "123".
    const QString prefix = QStringLiteral("%1 ").arg(code, 2, 10, QLatin1Char('0'));
    int found = 0;
    // found is 0 both while searching and when nothing matches, and 0 is the blank entry too; a
    // code of 0 therefore skips the search and selects the blank.
    for (int item = 1; item < combo->count() && code > 0 && found == 0; ++item)
      if (combo->itemText(item).startsWith(prefix)) found = item;
    // A code with no entry in its list (a warehouse number, an entry since removed) is shown as
    // its bare number, so that "Aggiorna" keeps it unless the user chooses otherwise.
    if (code > 0 && found == 0) {
      combo->addItem(prefix);
      found = combo->count() - 1;
    }
    combo->setCurrentIndex(found);
  }
}

// Builds the posting to save without touching the controls or the shared record. Starting from a
// copy of the current posting preserves the members this form has no control for. One numericError
// flag is passed through all the number conversions, so the caller sets it to false beforehand and
// reports once.
REC_PNOT2v PostingEditForm::Collect(bool& numericError) const {
  REC_PNOT2v p = JournalCurrentPosting();
  const bool journal = kind_ == JournalKind::Warehouse;
  // checkedId() is -1 when no button is checked, which would wrap to a large number in the
  // unsigned member; qMax turns it into 0.
  p.TpMovPN = quint16(qMax(0, KindButtons->checkedId()));
  const QDate date = DateTimePicker1->date();
  p.PNG = quint16(date.day());
  p.PNM = quint16(date.month());
  p.PNA = quint16(date.year());
  for (const TextField& f : kTextFields)
    if (QLineEdit* e = edit(QString::fromUtf8(f.label))) p.*f.member = e->text();
  for (const NumberField& f : kNumberFields)
    if (QLineEdit* e = edit(QString::fromUtf8(journal ? f.journalLabel : f.movementLabel)))
      p.*f.member = core::TextToFloatFlag(e->text().trimmed(), CodeOf(f.journalFormat, kind_), numericError);
  p.ForCli = edit(PartyLabel(kind_))->text();
  if (journal) {
    // The typed text counts as yes when it begins with S in either case, so "s" and "Si" are
    // accepted and an empty text means no.
    p.PnNuovoCli = edit(QStringLiteral("Nuovo"))->text().trimmed().startsWith(u'S', Qt::CaseInsensitive);
    p.PnIva = float(core::TextToFloatFlag(edit(QStringLiteral("IVA"))->text().trimmed(), core::Tables().VatRateFormat,
                                          numericError));
  }
  // The number is parsed from the entry's text and not taken from its position, so the bare code
  // that Show may have appended is read back like a listed one.
  for (int i = 0; i < CategoryCombos.size(); ++i)
    p.*kCategoryMembers[i] = masters::ParseCategoryNumber(CategoryCombos[i]->currentText());
  return p;
}

void PostingEditForm::BitBtn_AggiornaClick() {
  bool numericError = false;
  const REC_PNOT2v p = Collect(numericError);
  // The message does not stop the save: the posting goes on with whatever value the conversion
  // returned for the unreadable number.
  core::ReportNumericErrors(numericError, kind_ == JournalKind::Warehouse ? QStringLiteral("nei dati P.N.")
                                                                          : QStringLiteral("nei movimenti"));
  // The dialog closes in both cases; accept() is kept for success because the caller reads the
  // result of exec() as "the posting has changed".
  if (SaveEditedPosting(p, recordNumber_, year_, kind_, windowTitle()))
    accept();
  else
    reject();
}

void PostingEditForm::BitBtn_CancellaClick() {
  const QString question = kind_ == JournalKind::Warehouse
                               ? QStringLiteral("Confermi la cancellazione della presente registrazione di prima nota")
                               : QStringLiteral("Confermi la cancellazione della presente registrazione");
  // The preselected answer is No, so a stray Enter deletes nothing, and a refusal leaves the
  // dialog open with its edits intact.
  if (!core::AskTranslatedYesNo(question, core::DefaultButton::No)) return;
  if (DeleteEditedPosting(recordNumber_, year_, kind_))
    accept();
  else
    reject();
}

void InstallPostingEditForms() {
  // Registers a function through which other code can open the editor without including this form.
  // It runs the dialog modally and returns true when the posting was saved or deleted, false when
  // the dialog was cancelled or the operation failed.
  InstalledPostingEditors().edit = [](int recordNumber, int year, JournalKind kind) {
    if (kind == JournalKind::Warehouse) {
      TFormPnMmod form(recordNumber, year);
      return form.exec() == QDialog::Accepted;
    }
    TFormPnMqmd form(recordNumber, year);
    return form.exec() == QDialog::Accepted;
  };
}

}  // namespace warehouse
