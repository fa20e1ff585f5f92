#pragma once
// What each control of the header editor shows, read from the current header
// (HeaderToFields), and how the controls are written back (FieldsToHeader): number, date and
// the year rule, invoice timing, recipient and destination, payment, discounts, expenses,
// withholding and contributions, work phases, categories, status flags, the additional data;
// and the rules that show, enable and caption the controls by kind, parameters and state.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "entry/header_additional_data.h"

namespace entry {

struct HeaderFields {
  // Identity.
  QString progressiveLabel;             // Label1 "N. prog. n"
  QString name;                         // Edit1_NomeDoc
  QString number;                       // Edit2
  int day = 1, month = 1, year = 2000;  // DateTimePicker1
  // Kind and timing.
  QString kindLabel;  // Label8
  bool kindLabelVisible = true;
  bool timingVisible = false;  // RadioGroup1
  bool timingEnabled = true;
  QStringList timingItems;
  int timingIndex = -1;
  bool creditNote = false, creditNoteVisible = false;
  QString creditNoteCaption = QStringLiteral("Nota credito");
  bool electronic = false, electronicVisible = false;
  QString electronicCaption = QStringLiteral("Fattura Elettronica");
  bool simplified = false;
  QString simplifiedCaption = QStringLiteral("semplificata");
  bool splitPayment = false, splitPaymentVisible = false;
  bool cashVat = false, cashVatVisible = false;
  // Recipient and destination.
  QString partyWord;  // "Cliente" or "Fornitore"
  QString name1, name2, address, town, province, postcode, region, vatNumber, fiscalCode;
  bool editRecipient = false;  // "Modifica dati"
  QString destName, destAddress, destTown;
  bool destinationVisible = false;
  QString destinationCaption = QStringLiteral("Destinazione merce");  // the kind's own label when set
  // Payment.
  QString paymentKind, paymentAmount, paymentDate;
  bool paymentVisible = false;
  QString paymentCaption;  // Label_Pag_Trasf
  bool paymentCaptionVisible = false;
  // Discounts and expenses.
  QString additionalDiscount, discount1, discount2, discount3;
  bool discountsVisible = false;
  QString transport, transportVat, otherExpenses, otherExpensesVat, stampDuty;
  bool otherExpensesEnabled = true;
  bool stampLocked = false;      // automatic stamp duty: the stamp edit is disabled and coloured
  bool stampInExpenses = false;  // ... or the other expenses edit, when the duty goes there
  // Withholding, contributions, CONAI.
  QString withholding, withholdingShare, contributions, contributionsVat, conaiExemption;
  int contributionKind = 0;  // ComboBox_Contr: 0 "Cassa", 1 "INPS", 2 "Enasarco"
  bool withholdingVisible = false, withholdingShareVisible = false, conaiVisible = false;
  bool conaiComputed = false;  // the recipient's archive computes the exemption from its CONAI classes
  // Work type and phase.
  QString workType, workPhase;
  bool phasesConcluded = false;
  int workPhaseMode = 0;
  QString workPhaseLabel;  // Label_Fasi: the tables' comments of type and phase
  // Categories A, B, C: the item texts and the lists' captions (hidden when a list is empty).
  std::array<QString, 3> categories;
  std::array<QString, 3> categoryCaptions;
  std::array<bool, 3> categoryVisible{};
  bool newClient = false;  // "Nuovo"
  // Status flags.
  bool printed = false, unloaded = false, collected = false;
  QString printedCaption = QStringLiteral("Stato"), unloadedCaption, collectedCaption;
  QString printedDetail, unloadedDetail;  // shown in brackets beside the boxes
  bool unlockVisible = true;              // "Modifica": not when the kind keeps them always locked
  QString usersLabel;                     // Label18
  // "Aggiorna Impegnato": orders whose committed (incoming) quantities are managed.
  bool updateCommitted = false, updateCommittedVisible = false;
  // Additional data.
  std::vector<AdditionalRow> rows;
  bool additionalVisible = false;
  bool additionalHiddenByEInvoice = false;  // ">>> Documento Elettronico" and "Visualizza dati aggiuntivi" instead
  // Hints that follow the kind and the options.
  QString creditNoteHint, electronicHint, simplifiedHint;
  QString discountHint;          // Edit13 to Edit15
  bool discountWarning = false;  // header discounts are added to the lines: the warning colour
};

// The hints of the party group's controls for "Cliente" or "Fornitore".
struct PartyHints {
  QString change, refresh, clear, showRecord, edit, additionalOnChange;
};
PartyHints PartyHintsOf(const QString& partyWord);

// Copies CurrentDocHeader into the fields. With keepDestination and "Dest.M." unticked the
// destination keeps what `shown` holds.
HeaderFields HeaderToFields(bool keepDestination, const HeaderFields& shown);
// Copies the fields back into CurrentDocHeader; with warnYear a date outside the document
// year is reported before it is moved into it (29 February becomes 28 February). Unreadable
// numbers become 0 and are reported once. The fields' date follows the header.
void FieldsToHeader(HeaderFields& fields, bool includeRecipient, bool warnYear);

// The captions and visibility that follow the kind, the state and the parameters: kind label,
// timing colours, status captions and details, payment caption, withholding panel.
void RefreshHeaderRules(HeaderFields& fields);
// The credit note box was clicked: the name and the timing items follow it.
void CreditNoteChanged(HeaderFields& fields);
// A timing was chosen: the rules follow it; a purchase invoice whose kind has no default name
// takes the kind label as its name.
void TimingChanged(HeaderFields& fields);

// The shape a number edit takes when it is left: transport (blank when zero), totals,
// increasing percent, VAT rate. A blank edit stays blank; a text that is not a number stays as
// typed after the message.
enum class HeaderNumberKind { Transport, Totals, Percent, VatRate };
QString NormalizeHeaderNumber(HeaderNumberKind kind, const QString& text);
// The withholding percentages a header can hold: the withholding above 100 % (a negative one is
// a fixed amount) or a share of the taxable amount outside 0..100 is refused with its message;
// empty when the text is fine, blank, or not a number (that has its own message).
enum class WithholdingPercent { Withholding, TaxableShare };
QString WithholdingPercentProblem(WithholdingPercent which, const QString& text);
// Double click on a VAT edit: a rate from the articles' VAT table into text; true when chosen.
bool PickHeaderVatRate(QString& text);

// Colour of the timing group and the kind label ($BBGGRR): blue electronic, purple credit
// note, maroon immediate, red deferred.
int TimingColour(const HeaderFields& fields);

// A key typed into a protected document's lines: the first time in a cycle, a message says why
// the document takes no typing and how to unlock it; later keys are refused silently.
void ExplainProtectedDocument();

}  // namespace entry
