/*
 * Works out what the data page shows and enables, and writes it to one shared DataPageLayout.
 * ArrangeDataPage is the full pass: it first settles the ticks a simplified invoice cannot have,
 * then the scale and visibility flags, then the document group, panel heights, recipient texts and
 * buttons, each step reading what earlier ones set. The Refresh functions redo a single group of
 * buttons after a smaller change. Overloads without a subject use the one of the open form. The
 * pass also changes the page's data, not just its layout.
 */
#include "einvoice/einvoice_page_layout.h"

#include <cmath>

#include "core/reference_date.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_data_items.h"
#include "einvoice/einvoice_data_page.h"
#include "einvoice/fatturapa_form.h"
#include "einvoice/fatturapa_form_subject.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/signing_wizard.h"
#include "entry/header_editor.h"

namespace einvoice {

// One instance is shared by the functions here, so a partial refresh keeps the values that the
// last full pass left in the other fields.
DataPageLayout& PageLayout() { return core::StateOf<DataPageLayout>(); }

namespace page_layout {

using D = EInvoiceData;

// Heights of a panel when its box is ticked and when not, before the layout scale.
struct PanelHeights {
  PagePanel panel;
  int open, closed;
};
// Each row names its panel, so the order here is free, but a panel without a row would keep its
// old height and open state. The third-party panel stays taller when closed, 39 against 22.
constexpr PanelHeights kPanelHeights[] = {{PagePanel::ThirdParty, 136, 39},
                                          {PagePanel::StableOrganisation, 78, 22},
                                          {PagePanel::Representative, 136, 22},
                                          {PagePanel::Orders, 131, 22},
                                          {PagePanel::Contracts, 131, 22},
                                          {PagePanel::Agreements, 131, 22},
                                          {PagePanel::Receipts, 131, 22},
                                          {PagePanel::LinkedInvoices, 131, 22},
                                          {PagePanel::Sal, 131, 22},
                                          {PagePanel::Ddt, 151, 22},
                                          {PagePanel::Transport, 136, 22},
                                          {PagePanel::ReverseCharge, 77, 22},
                                          {PagePanel::Payments, 182, 22},
                                          {PagePanel::Detail, 68, 22},
                                          {PagePanel::Attachments, 131, 22},
                                          {PagePanel::Parameters, 114, 22}};

// The boxes a simplified invoice neither shows nor keeps ticked.
constexpr bool D::*kOrdinaryOnlyBoxes[] = {&D::CheckBox_24,   &D::CheckBox_212,  &D::CheckBox_213,   &D::CheckBox_214,
                                           &D::CheckBox_215,  &D::CheckBox_216,  &D::CheckBox_217,   &D::CheckBox_218,
                                           &D::CheckBox_219,  &D::CheckBox_2191, &D::CheckBox_21912, &D::CheckBox_2110,
                                           &D::CheckBox_2111, &D::CheckBox_151};

constexpr int kWithholdingPanelHeight = 60;

// Stricter than the client-document test used for the sales options: kind 1 alone gets the create,
// send, sign and check buttons.
bool LayoutCustomerInvoice(const FatturaPaSubject& s) { return s.ref.kind == 1; }
// The header's additional data has rows: the kind's parameters label a question.
bool AnyQuestionLabelled(const documents::DocumentParameters& p) {
  // The questions are numbered from 1, so index 0 is not examined. A label made of blanks counts
  // as no label.
  for (int n = 1; n <= documents::kHeaderQuestions; ++n)
    if (!p.DocParamQuestions[n].trimmed().isEmpty()) return true;
  return false;
}

// Each height is rounded by itself, so the page height is the sum of whole heights: at scale 1.2 a
// closed panel of 22 gives 26.4, hence 26.
int Scaled(int height, double scale) { return static_cast<int>(std::lround(height * scale)); }

// Needs l.simplified to be set already. Most of the group depends on the "others" option; the
// rules level then selects between the older single text for the reasons and the table.
void ArrangeDocumentGroup(DataPageLayout& l, const D& d, const FatturaPaSubject& subject) {
  const FatturaPaOptionsState& o = FatturaPaOptions();
  const int rules = core::ReferenceDateGlobals().EInvoiceRulesLevel;
  const bool others = o.CheckBox_AltriDoc;
  l.documentGroupHeight = others ? 164 : 57;
  l.tipDocFixedWidth = others || l.simplified;
  l.currencyVisible = others;
  l.stampVisible = others;
  l.art73Visible = others && !l.simplified;
  l.adminReferenceVisible = others && !l.simplified;
  l.stampReferenceVisible = others && d.CheckBox_BolVirt && rules == 0;
  l.stampAmountVisible = others && d.CheckBox_BolVirt && !l.simplified;
  // The text belongs to level 0 and the table to the levels above. A simplified invoice above
  // level 0 shows neither.
  l.causaleTextVisible = others && rules == 0;
  l.causaleGridVisible = others && rules > 0 && !l.simplified;
  // Both buttons serve the reasons' table, so they start from its visibility, which must be
  // computed first.
  l.destinationButtonVisible = l.causaleGridVisible && documents::HasGoodsDestinationOf(subject.ref.kind);
  l.additionalDataButtonVisible = l.causaleGridVisible && AnyQuestionLabelled(subject.params);
}

// Reads l.scale, l.simplified and l.withholdingPanelVisible, so these must be set before the call.
// With every box closed, scale 1 and no withholding panel, an ordinary invoice gives 36 + 39 + 15
// * 22 + 3 = 408; a simplified one keeps four panels and gives 36 + 4 * 22 = 124.
void ArrangePanels(DataPageLayout& l, const D& d) {
  const DataPageState& s = DataPage();
  // This list is read by position, so its order must follow the numeric values of PagePanel. A
  // panel inserted in the enumeration needs its box at the same place here.
  const bool open[kPagePanelCount] = {
      d.CheckBox_151, d.CheckBox_143_StabOrg, d.CheckBox_144_RapprIt, d.CheckBox_212,
      d.CheckBox_213, d.CheckBox_214,         d.CheckBox_215,         d.CheckBox_216,
      d.CheckBox_217, d.CheckBox_218,         d.CheckBox_219,         d.CheckBox_2110 || d.CheckBox_2111,
      d.CheckBox_24,  s.CheckBox_Dett,        d.CheckBox_25,          s.CheckBox_Parm};
  l.pageHeight = 36;
  for (const PanelHeights& p : kPanelHeights) {
    const int i = static_cast<int>(p.panel);
    l.panelOpen[i] = open[i];
    l.panelVisible[i] = true;
    l.panelHeight[i] = Scaled(open[i] ? p.open : p.closed, l.scale);
  }
  if (l.simplified)
    for (PagePanel p : {PagePanel::ThirdParty, PagePanel::Orders, PagePanel::Contracts, PagePanel::Agreements,
                        PagePanel::Receipts, PagePanel::LinkedInvoices, PagePanel::Sal, PagePanel::Ddt,
                        PagePanel::Transport, PagePanel::ReverseCharge, PagePanel::Payments, PagePanel::Detail})
      l.panelVisible[static_cast<int>(p)] = false;
  // "Dati Trasporto" holds "Dati Reso" and "Dati Vettore".
  const int transport = static_cast<int>(PagePanel::Transport);
  // The two inner heights are computed even when the transport panel is closed, but they count
  // towards the page only when it is open.
  l.returnHeight = Scaled(d.CheckBox_21912 ? 105 : 22, l.scale);
  l.carrierHeight = Scaled(d.CheckBox_2191 ? 136 : 22, l.scale);
  // At scale 1, open with both inner boxes closed it is 136 + 22 + 22 + 9 = 189; with both open,
  // 136 + 105 + 136 + 9 = 386; closed, 22 + 3 = 25. The 9 and the 3 are not scaled.
  l.panelHeight[transport] =
      d.CheckBox_219 ? l.panelHeight[transport] + l.returnHeight + l.carrierHeight + 9 : l.panelHeight[transport] + 3;
  // The sum comes last because hidden panels must be left out and the transport height has only
  // now reached its final value.
  for (int i = 0; i < kPagePanelCount; ++i)
    if (l.panelVisible[i]) l.pageHeight += l.panelHeight[i];
  if (l.withholdingPanelVisible) l.pageHeight += Scaled(kWithholdingPanelHeight, l.scale);
}

// A public body and a private recipient use the same code field and button, so captions, hints and
// topic are switched together. The certified mail address is offered to private recipients only.
void ArrangeRecipient(DataPageLayout& l, const D& d) {
  if (d.RadioButton_UPA6) {
    l.codeCaption = QStringLiteral("Codice Ufficio");
    l.codeHint = QStringLiteral(
        "Codice dell'ufficio dell’amministrazione dello stato destinatario della fattura, definito "
        "dall'amministrazione di appartenenza come riportato nella rubrica \"Indice PA\".");
    l.officeButtonHint = QStringLiteral(
        "Cerca nell'Indice delle Pubbliche Amministrazioni i codici degli uffici dell'ente tramite il suo codice "
        "fiscale");
    l.officeButtonTopic = 11203;
  } else {
    l.codeCaption = QStringLiteral("Codice SdI");
    l.codeHint = QStringLiteral(
        "Codice Destinatario della fattura assegnato dal SdI o 0000000 se non ha un codice assegnato e si vuole "
        "utilizzare l'indirizzo pec del destinatario");
    l.officeButtonHint = QStringLiteral(
        "Inserisce \"0000000\" per chi non ha il codice oppure, il codice \"XXXXXXX\" per i clienti esteri");
    l.officeButtonTopic = 11204;
  }
  l.pecVisible = !d.RadioButton_UPA6;
}

}  // namespace page_layout

using namespace page_layout;

void ArrangeDataPage(int tipDocWidth) { ArrangeDataPage(FormFatturaPaSubject(), tipDocWidth); }

// Can be run again whenever the data changes, since each run derives the layout afresh from the
// subject, the page data and the options. Ticks cleared for a simplified invoice are not restored
// when it later becomes an ordinary one.
void ArrangeDataPage(const FatturaPaSubject& subject, int tipDocWidth) {
  DataPageLayout& l = PageLayout();
  D& d = EInvoicePage().Data;
  const documents::Rec_TestFatt2v& h = subject.head();
  const DataPageState& s = DataPage();
  l.simplified = h.FE_SemplificataOk;
  if (l.simplified) {
    // A simplified invoice is written for a private recipient only.
    d.RadioButton_UPA6 = false;
    // The ticks are cleared in the data, not merely hidden, and before ArrangePanels reads them to
    // decide which panels are open.
    for (bool D::*box : kOrdinaryOnlyBoxes) d.*box = false;
    DataPage().CheckBox_Dett = false;
    // The simplified list can be shorter than the ordinary one, so an index past its end falls
    // back to the first entry.
    if (d.Cb_TipDoc4 >= EInvoiceListItems(EInvoiceList::SimplifiedDocumentType).size()) d.Cb_TipDoc4 = 0;
    l.Label6 = h.NotaCreditoOk ? QStringLiteral("Nota Credito Semplificata") : QStringLiteral("Fattura Semplificata");
  } else {
    l.Label6 = QStringLiteral("Tipo Documento");
  }
  l.titleAndEoriVisible = l.recipientKindVisible = !l.simplified;
  // The width of the document type box picks the scale for all panels: 225 gives 1.0 and 226 gives
  // 1.2, with nothing in between.
  l.scale = tipDocWidth < 226 ? 1.0 : 1.2;
  l.tipDocHint =
      QStringLiteral(
          "Tipologia del documento oggetto della trasmissione (fattura, acconto/anticipo su fattura, nota di "
          "credito, parcella …) ") +
      QString::number(tipDocWidth);
  // Tested against zero rather than above it, so a negative total also shows its part. The panel
  // appears when either part does, and ArrangePanels adds its height.
  l.withholdingVisible = !l.simplified && h.TotaleRitAcc != 0;
  l.fundVisible = !l.simplified && h.TotaleContrb != 0;
  l.withholdingPanelVisible = l.withholdingVisible || l.fundVisible;
  ArrangeDocumentGroup(l, d, subject);
  ArrangePanels(l, d);
  // Within the panels.
  l.carrierIsPerson = d.CheckBox_FisV;
  l.thirdPartyIsPerson = d.CheckBox_15Fis;
  l.carrierIsCompany = !l.carrierIsPerson;
  l.thirdPartyIsCompany = !l.thirdPartyIsPerson;
  l.returnOpen = d.CheckBox_21912;
  l.carrierOpen = d.CheckBox_2191;
  // A ticked third-party box forces choice 2 and locks the issuer choice. It runs before the
  // self-invoice test, which would otherwise see the old choice.
  if (d.CheckBox_151) d.RadioGroup_16 = 2;
  l.issuerEnabled = !d.CheckBox_151;
  l.selfInvoiceVisible = d.RadioGroup_16 == 1;
  l.reverseChargeVisible = !l.simplified && core::ReferenceDateGlobals().EInvoiceRulesLevel == 0;
  if (!l.reverseChargeVisible) d.CheckBox_2110 = false;
  l.haulerVisible = !l.simplified;
  l.ruleReferenceVisible = d.CheckBox_2110;
  l.haulerInvoiceVisible = d.CheckBox_2111;
  l.articleCodeTypeVisible = d.CheckBox_CodArt5;
  l.attachmentFileButtonsVisible = d.CheckBox_25 && s.fileShown;
  ArrangeRecipient(l, d);
  // Buttons.
  const FatturaPaMode mode = DataPageMode().mode;
  const bool editable = subject.editable, sales = documents::IsClientDocumentKind(subject.ref.kind);
  // Hidden only in one case for a customer invoice: the document is locked, its file is already
  // shown and the page is not in batch mode.
  l.createVisible = LayoutCustomerInvoice(subject) && (editable || !s.fileShown || mode == FatturaPaMode::Batch);
  l.createEnabled = true;
  // When file names are made from the document number there is no progressive to edit, so its
  // field is hidden, and fileProgressiveEnabled below becomes false with it.
  l.fileProgressiveVisible = !core::SystemData().EInvoiceFileNameByNumber;
  l.transmissionProgressiveEnabled = editable && LayoutCustomerInvoice(subject);
  l.fileProgressiveEnabled = l.transmissionProgressiveEnabled && l.fileProgressiveVisible;
  l.updateClientEnabled = editable && sales;
  l.salesOptionsVisible = sales;
  // Unlocking is offered for a locked document unless the kind's parameters set the transferred
  // edit mode to 2.
  l.unlockVisible = !editable && subject.params.DocTransferredEditMode != 2;
  // These come after the recipient kind is settled, because RefreshSendButtons reads
  // RadioButton_UPA6, which a simplified invoice has just cleared.
  RefreshSendButtons(subject);
  RefreshSdiPage(subject);
}

void RefreshSendButtons() { RefreshSendButtons(FormFatturaPaSubject()); }

// Both buttons need a shown file, a customer invoice, interactive mode, and their own step enabled
// and tool configured. A private recipient can get the mail button but not the signing one.
void RefreshSendButtons(const FatturaPaSubject& subject) {
  DataPageLayout& l = PageLayout();
  const core::SystemDataState& sys = core::SystemData();
  const WizardToolsState& tools = WizardTools();
  const bool publicBody = EInvoicePage().Data.RadioButton_UPA6;
  const bool shown = DataPage().fileShown;
  l.fileShown = shown;
  const bool interactive = DataPageMode().mode == FatturaPaMode::Interactive;
  l.pecButtonVisible = (FatturaPaOptions().CheckBox_VisPec || !publicBody) && shown && sys.EInvoicePecStepEnabled &&
                       LayoutCustomerInvoice(subject) && tools.PecSendToolConfigured && interactive;
  // The mail button wins: for a public body with the mail option ticked, signing appears only if
  // the mail button cannot. The mail flag must therefore be computed first.
  l.signButtonVisible = publicBody && shown && sys.EInvoiceSignStepEnabled && LayoutCustomerInvoice(subject) &&
                        tools.SignToolConfigured && !l.pecButtonVisible && interactive;
  // Sending through the portal changes just the caption and hint; the button's visibility follows
  // the same conditions as for mail.
  if (sys.SendEInvoiceViaPortal) {
    l.pecCaption = QStringLiteral("Portale");
    l.pecHint = QStringLiteral(
        "Copia il percorso del file XML negli appunti e contrassegna che la FE è stata caricata sul portale");
  } else {
    l.pecCaption = QStringLiteral("Invio -> pec");
    l.pecHint =
        QStringLiteral("Consente di inviare tramite posta certificata il documento contenuto nella riga attiva");
  }
}

void RefreshCheckButton() { RefreshCheckButton(FormFatturaPaSubject()); }

// The full pass does not set this flag, so a change of shown file, subject or link choice needs a
// call here. Choice 3 has no page to open, which is why it hides the button.
void RefreshCheckButton(const FatturaPaSubject& subject) {
  PageLayout().checkButtonVisible =
      DataPage().fileShown && LayoutCustomerInvoice(subject) && FatturaPaOptions().RadioGroup_Link != 3;
}

void RefreshSdiPage() { RefreshSdiPage(FormFatturaPaSubject()); }

// Editing needs both an editable document and the modify box. On a locked document the box may
// still be ticked, but it has no effect.
void RefreshSdiPage(const FatturaPaSubject& subject) {
  DataPageLayout& l = PageLayout();
  const bool modify = subject.editable && DataPage().CheckBox_ModSdi;
  l.sdiModifyVisible = subject.editable;
  l.sdiReadOnly = !modify;
  l.sdiClearVisible = modify;
  l.sdiStateEnabled = modify;
  l.sdiStateVisible = LayoutCustomerInvoice(subject);
}

// A box of 1000 and a panel of 700 give a left offset of 150. Below 763 the panel stays at the
// left edge, and a panel wider than its box gets 0 instead of a negative offset.
int CenterDataPanel(int boxWidth, int panelWidth) {
  return boxWidth >= 763 ? std::max(0, (boxWidth - panelWidth) / 2) : 0;
}

}  // namespace einvoice
