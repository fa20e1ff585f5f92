#pragma once
// What the "Dati" page of the FatturaPA form shows for the current document: which groups and
// fields are there for an ordinary or a simplified invoice, the open and closed heights of its
// panels, the recipient's captions and hints, the creation, signing and sending buttons and the
// "Dati SdI" page's editability. Computed without a display; the window only applies it.
#include <QString>
#include <array>

#include "core/state.h"

namespace einvoice {

struct FatturaPaSubject;

// The collapsible panels of the page, top to bottom.
enum class PagePanel {
  ThirdParty,
  StableOrganisation,
  Representative,
  Orders,
  Contracts,
  Agreements,
  Receipts,
  LinkedInvoices,
  Sal,
  Ddt,
  Transport,
  ReverseCharge,
  Payments,
  Detail,
  Attachments,
  Parameters,
  Count
};
inline constexpr int kPagePanelCount = static_cast<int>(PagePanel::Count);

struct DataPageLayout {
  double scale = 1.0;  // 1.2 once the document-type list is 226 pixels or wider
  bool simplified = false;
  QString Label6 = QStringLiteral("Tipo Documento");
  QString tipDocHint;
  bool tipDocFixedWidth = true;  // 213 wide; otherwise it stretches to the group's edge
  // Recipient.
  bool titleAndEoriVisible = true;
  bool recipientKindVisible = true;  // "Fattura verso PA" / "verso Privati": not for a simplified invoice
  QString codeCaption = QStringLiteral("Codice Ufficio"), codeHint;
  bool pecVisible = false;
  QString officeButtonHint;
  int officeButtonTopic = 11203;
  // Document group and its "Altri ..." fields.
  int documentGroupHeight = 164;
  bool currencyVisible = true, stampVisible = true, art73Visible = true, adminReferenceVisible = true;
  bool stampReferenceVisible = false, stampAmountVisible = false;
  bool causaleTextVisible = false, causaleGridVisible = false;
  bool destinationButtonVisible = false, additionalDataButtonVisible = false;
  // Withholding and fund.
  bool withholdingVisible = false, fundVisible = false, withholdingPanelVisible = false;
  // Panels: shown at all, open (their box ticked) and their height.
  std::array<bool, kPagePanelCount> panelVisible{}, panelOpen{};
  std::array<int, kPagePanelCount> panelHeight{};
  int returnHeight = 22, carrierHeight = 22;  // inside "Dati Trasporto"
  int pageHeight = 0;
  // Within the panels.
  bool carrierIsPerson = false, thirdPartyIsPerson = false;
  bool carrierIsCompany = true, thirdPartyIsCompany = true;
  bool returnOpen = false, carrierOpen = false;  // "Dati Reso", "Dati Vettore"
  bool fileShown = false;
  bool issuerEnabled = true, selfInvoiceVisible = false;
  bool reverseChargeVisible = true, haulerVisible = false, ruleReferenceVisible = false, haulerInvoiceVisible = false;
  bool articleCodeTypeVisible = false;
  bool attachmentFileButtonsVisible = false;
  // Buttons.
  bool createVisible = false, createEnabled = true;
  // The file progressive, its send counter and its button name the file only when files are not
  // named after the document's number.
  bool fileProgressiveVisible = true;
  // The progressives' buttons: the transmission's for an editable customer invoice, the file's
  // with it while its field is shown.
  bool transmissionProgressiveEnabled = false, fileProgressiveEnabled = false;
  bool unlockVisible = false, updateClientEnabled = false;
  bool salesOptionsVisible = true;  // the option groups and the link choice of "Parametri"
  // Signing and sending.
  bool pecButtonVisible = false, signButtonVisible = false;
  QString pecCaption = QStringLiteral("Invio -> pec"), pecHint;
  bool checkButtonVisible = false;
  // "Dati SdI".
  bool sdiModifyVisible = false, sdiReadOnly = true, sdiClearVisible = false;
  bool sdiStateEnabled = false, sdiStateVisible = false;
};
DataPageLayout& PageLayout();

// The page's groups for the current document, then the send buttons and the "Dati SdI" page.
// A simplified invoice loses its payment, reference, transport, third-party and detail boxes.
void ArrangeDataPage(int tipDocWidth = 213);
void RefreshSendButtons();
void RefreshSdiPage();
void RefreshCheckButton();
// The same for the form's subject given (the editing session's above).
void ArrangeDataPage(const FatturaPaSubject& subject, int tipDocWidth = 213);
void RefreshSendButtons(const FatturaPaSubject& subject);
void RefreshSdiPage(const FatturaPaSubject& subject);
void RefreshCheckButton(const FatturaPaSubject& subject);
// The left edge of the page panel in its scroll box: centred from 763 pixels, else 0.
int CenterDataPanel(int boxWidth, int panelWidth);

}  // namespace einvoice
