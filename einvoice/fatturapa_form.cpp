/*
 * Takes one document through its electronic invoice: fills the page from it, shows the window,
 * writes the XML file on request, records the outcome and puts the page's data back into the
 * header. ShowFatturaPaFormOn drives this: PrepareFatturaPaForm comes first, the window's commands
 * run while it is modal, and TakeOverEInvoiceData follows the close. Page, writer and form state
 * are shared by all these steps, so one document is worked on at a time, and the lines written are
 * those of the last preparation. The rest serves the page's tables and turns an XML file into a
 * tree for display.
 */
#include "einvoice/fatturapa_form.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <algorithm>

#include "core/file_dialogs.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/program_log.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/translation.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_texts.h"
#include "documents/einvoice_register.h"
#include "documents/header_answers.h"
#include "einvoice/document_viewer.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_data_items.h"
#include "einvoice/einvoice_data_page.h"
#include "einvoice/einvoice_file_name.h"
#include "einvoice/einvoice_line_preparation.h"
#include "einvoice/einvoice_page_commands.h"
#include "einvoice/einvoice_page_layout.h"
#include "einvoice/fatturapa_form_subject.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/fatturapa_payment.h"
#include "einvoice/fatturapa_writer.h"
#include "einvoice/legacy_einvoice_data.h"
#include "einvoice/life_cycle_record.h"
#include "entry/header_editor.h"

namespace einvoice {

namespace {

// Gives back a reference to the pointer itself, so the installer can assign through it. It is null
// until a window is installed, and users test it before calling.
FatturaPaFormView*& InstalledView() {
  static FatturaPaFormView* view = nullptr;  // the window, installed once for the run
  return view;
}

// "Crea XML" on the subject; the window, when there is one, shows its "Xml" page after a file
// without errors.
bool CreateXmlFileWith(const FatturaPaSubject& subject, FatturaPaFormView* view);

// These are positions counted from 0 in the page's lists, not codes: TD04 is entry 3. A change in
// a list's order must be followed here.
constexpr int kSplitPaymentEntry = 3;  // "S   scissione dei pagamenti"
constexpr int kCreditNoteEntry = 3;    // "TD04    Nota di credito"
constexpr int kSelfInvoiceEntry = 14;  // "TD24" for a supplier-document kind 10

// The credit note flag wins over the self-invoice; a document that is neither gets the first entry
// of the list.
void SetDefaultDocumentType(const documents::Rec_TestFatt2v& h) {
  EInvoiceData& d = EInvoicePage().Data;
  if (h.NotaCreditoOk) {
    d.Cb_TipDoc4 = kCreditNoteEntry;
    d.CheckBox_216 = true;
  } else if (h.TipoDocForn2 == 10 && !h.FE_SemplificataOk &&
             EInvoiceListItems(EInvoiceList::DocumentType).size() > kSelfInvoiceEntry) {
    // Entry 14 needs a list of at least 15 entries; with a shorter one the type falls back to
    // entry 0.
    d.Cb_TipDoc4 = kSelfInvoiceEntry;
  } else {
    d.Cb_TipDoc4 = 0;
  }
}

// Split payment against the VAT chargeability, and the document type against the credit note.
void CheckSplitPaymentAndType(const FatturaPaSubject& subject) {
  EInvoiceData& d = EInvoicePage().Data;
  const documents::Rec_TestFatt2v& h = subject.head();
  const bool split = h.SplitPaymentOk;
  // True for a mismatch in either direction: split payment without entry 3, or entry 3 without
  // split payment.
  if (split != (d.Cb_EsigIva5 == kSplitPaymentEntry)) {
    // The question is put only when the page has been modified. On an unmodified page, or after a
    // "no", the data stay as they are and the warning follows.
    if (DataPage().pageModified &&
        core::AskYesNo(
            QStringLiteral("Lo Split Payment e l’esigibilità IVA non corrispondono, modifico l’esigibilità IVA"))) {
      // Without split payment the chargeability goes back to the value PrepareFatturaPaForm noted
      // after loading the data, so that note must be taken before this check.
      d.Cb_EsigIva5 = split ? kSplitPaymentEntry : DataPage().defaultChargeability;
      if (split) ImportPaymentsFromDeadlines(h, false, false);
    } else {
      core::ShowWarning(QStringLiteral("Incongruenza fra lo Split Payment e l’esigibilità IVA"));
    }
  }
  if (d.CheckBox_24 && subject.editable && !h.BloccaScadOk) ImportPaymentsFromDeadlines(h, false, false);
  // The conversion to bool makes any non-zero flag compare equal to true. Simplified invoices are
  // left out of this comparison.
  if (bool(h.NotaCreditoOk) != (d.Cb_TipDoc4 == kCreditNoteEntry) && !h.FE_SemplificataOk) {
    if (DataPage().pageModified &&
        core::AskYesNo(
            QStringLiteral("Tipo Documento e Nota di Credito non corrispondono, modifico il Tipo Documento")))
      SetDefaultDocumentType(h);
    else
      core::ShowWarning(QStringLiteral("Incongruenza nel Tipo Documento (Nota di Credito)"));
  }
}

// An invoice that lost its stored file name (nf_Xml) while its file is there under the name its
// data give takes that name back, so its receipts and summaries find the file again.
void AdoptFoundEInvoiceName(const FatturaPaSubject& subject) {
  documents::Rec_TestFatt2v& h = subject.head();
  // A name already in the header is never replaced, and without transmitter code or progressive
  // number there is nothing to build one from.
  if (core::IsFilled(h.nf_Xml) || !DataPage().fileShown || core::IsBlank(core::G().TransmitterCode) ||
      core::IsBlank(EInvoicePage().Data.Ed_ProgrFile1))
    return;
  // Only the last suffix is cut off: "X_00001.xml" gives "X_00001", while "X_00001.xml.p7m" would
  // give "X_00001.xml".
  h.nf_Xml = QFileInfo(EInvoiceFilePathOf(subject.ref, h, true)).completeBaseName();
  RefreshXmlFileFieldsOfPage(subject);
  SetPageModified(subject, true);
}

// The "Testo" page holds the file of the invoice shown, when it has one: never another invoice's.
void LoadShownXmlText(const FatturaPaSubject& subject) {
  QString path;
  FindEInvoiceFileOf(subject.ref, subject.head(), path);
  QByteArray bytes;
  // A missing or unreadable file empties the text, so that of the document shown before cannot
  // stay on the page.
  FatturaPaWriter().Memo1 =
      QFileInfo::exists(path) && core::ReadFileBytes(path, bytes) ? FatturaPaFileLines(bytes) : QStringList();
  ShowTextLineOfPage();
}

void ShowCreatedMessage(bool publicAdministration) {
  const core::SystemDataState& s = core::SystemData();
  QString text = core::TranslateText(QStringLiteral("Fattura Elettronica in formato XML creata con successo!")) +
                 QStringLiteral("\n\n \n") + core::TranslateText(QStringLiteral("Adesso bisogna:"));
  // Signing is listed only when the setting is on and the recipient is a public administration.
  const bool sign = s.EInvoiceSignStepEnabled && publicAdministration;
  if (s.SendEInvoiceViaPortal) {
  } else if (sign) {
    text += QLatin1Char('\n') + core::TranslateText(QStringLiteral("- firmare digitalmente la Fattura Elettronica")) +
            QLatin1Char('\n') +
            core::TranslateText(QStringLiteral("- inviare la Fattura firmata tramite PEC allo SDI"));
  } else {
    text += QLatin1Char('\n') +
            core::TranslateText(QStringLiteral("- inviare la Fattura Elettronica tramite PEC allo SDI"));
  }
  // One box: its steps already say to sign before sending, so no reminder box follows it.
  core::ShowMessageText(text);
}

}  // namespace

FatturaPaFormState& FatturaPaForm() { return core::StateOf<FatturaPaFormState>(); }

void InstallFatturaPaFormView(FatturaPaFormView* view) { InstalledView() = view; }

void PrepareFatturaPaForm() { PrepareFatturaPaForm(FormFatturaPaSubject()); }

// The order of the steps matters: general defaults first, then the party's data and the deadlines,
// and the data stored with the document after them, so that what was saved for this document
// prevails.
void PrepareFatturaPaForm(const FatturaPaSubject& subject) {
  EInvoicePageState& page = EInvoicePage();
  EInvoiceData& d = page.Data;
  const documents::Rec_TestFatt2v& h = subject.head();
  ResetDocumentTitle();
  DataPage().pageModified = false;
  SetUnknownOfficeCode();
  // The loads leave the file fields to the subject's refresh (the session's would be read).
  LoadEInvoiceDataDefaults(EInvoiceDefaultsPath(), FileFieldsAfterLoad::LeftToCaller);
  RefreshXmlFileFieldsOfPage(subject);
  d.Cb_EsigIva5 = 0;
  page.Sdi = SdiPage();
  SetDefaultDocumentType(h);
  // Clearing comes before the party's data and the payments are brought in, as it would blank the
  // rows they add.
  ClearAllTables();
  InitialisePageFromParty(subject, true);
  ImportPaymentsFromDeadlines(h, false, false);
  if (h.SplitPaymentOk) d.Cb_EsigIva5 = kSplitPaymentEntry;
  if (!h.sFattutaPa.isEmpty()) {
    LoadDocumentEInvoiceData(h.sFattutaPa, FileFieldsAfterLoad::LeftToCaller);
    RefreshXmlFileFieldsOfPage(subject);
    // Only an empty progressive number is derived from the document; one that came with the stored
    // data is kept.
    if (d.Ed_ProgrFile1.isEmpty()) d.Ed_ProgrFile1 = documents::EInvoiceProgressiveOf(subject.ref, h, 0);
    if (d.Ed_NumInvio1.isEmpty()) d.Ed_NumInvio1 = documents::EInvoiceProgressiveWithSellerCodeOf(subject.ref, h);
  }
  LoadSdiDataIntoForm(h.sDati_SdI, h);
  // Noted once all data are loaded, as CheckSplitPaymentAndType goes back to this value.
  DataPage().defaultChargeability = d.Cb_EsigIva5;
  LoadFatturaPaOptions();
  // Has to follow the loading of the options, which could otherwise undo it: a first reason or a
  // virtual stamp duty switches the option on whatever was stored.
  if (core::IsFilled(d.StringGrid_Causale.cell(0, 0)) || d.CheckBox_BolVirt)
    FatturaPaOptions().CheckBox_AltriDoc = true;
  ArrangeDataPage(subject);
  RefreshFormCaption(subject);
  FatturaPaWriter().FormCaption = DataPage().caption;
  // The saved error list is looked up by the caption, so the caption must already be this
  // document's.
  FatturaPaWriter().Memo_Err = RestoreXmlErrorList(DataPage().caption);
  RefreshXmlFileFieldsOfPage(subject);
  LoadShownXmlText(subject);
  documents::Document& prepared = FatturaPaForm().Prepared;
  // A fresh copy replaces the one of the document before; its lines are then reshaped once, and
  // later writes reuse them.
  prepared = FatturaPaDocumentOf(subject);
  PrepareLinesForEInvoice(prepared.lines, LinePreparationRulesOf(subject.params));
  CheckSplitPaymentAndType(subject);
  ShowPartyLabel(h);
  UpdateStampDutyFlag(subject);
  if (subject.params.DocEInvoiceGoodsDestination && documents::HasGoodsDestinationOf(subject.ref.kind))
    CopyGoodsDestinationToReason(subject);
}

const documents::Document& DocumentToWrite() { return DocumentToWrite(FormFatturaPaSubject()); }

const documents::Document& DocumentToWrite(const FatturaPaSubject& subject) {
  // Reference, header and key are renewed but the lines are not. PrepareFatturaPaForm must have
  // run for the same subject, or this header would be joined to another document's lines. The
  // result refers to the shared copy, which the next preparation overwrites.
  documents::Document& document = FatturaPaForm().Prepared;
  document.ref = subject.ref;
  document.header = subject.header;
  document.key = subject.key;
  return document;
}

bool CreateXmlFile() { return CreateXmlFileWith(FormFatturaPaSubject(), InstalledView()); }

namespace {

// Success is read from the writer's error count; the return value only says whether the form is to
// close, so an error-free file made in Interactive mode also gives false.
bool CreateXmlFileWith(const FatturaPaSubject& subject, FatturaPaFormView* view) {
  // The file, its name in the header, its life-cycle record and the log change the document.
  if (!MayChangeFatturaPaSubject(subject)) return false;
  FatturaPaFormState& f = FatturaPaForm();
  documents::Rec_TestFatt2v& h = subject.head();
  const QString path = EInvoiceFilePathOf(subject.ref, h, true);
  const QString name = QFileInfo(path).completeBaseName();
  const int year = subject.ref.year, number = subject.ref.number, series = subject.ref.series;
  // Asked before the header is touched: a refusal leaves the document as it was.
  if (!documents::ConfirmEInvoiceFileName(name, year, number, series)) return false;
  const QString previousName = h.nf_Xml;
  // The new name goes into the header before the write, since DocumentToWrite takes the header as
  // it is at that moment. If errors turn up, the old name is put back below.
  h.nf_Xml = name;
  CheckPayments(h, subject.params, h.FE_SemplificataOk);
  CheckDocumentDates(subject);
  CheckRequiredEInvoiceFields(subject.params);
  FatturaPaWriter().FormCaption = DataPage().caption;
  if (WriteFatturaPaXmlOf(DocumentToWrite(subject), subject.params, h.FE_SemplificataOk))
    RefreshXmlFileFieldsOfPage(subject);
  // Set with errors too: ShowFatturaPaFormOn looks at the error count as well before it reports
  // success.
  f.xmlCreated = true;
  const int errors = FatturaPaWriter().errorCount;
  // A file with errors takes no name in the register and leaves the document's name as it was.
  if (errors == 0) {
    documents::RegisterEInvoiceFileName(name, year, number, series, true);
    // Making the file again under the same name is not a change of the document.
    if (previousName != name) SetPageModified(subject, true);
  } else {
    h.nf_Xml = previousName;
  }
  RefreshXmlFileFieldsOfPage(subject);
  // The kind the file was just written with: the page, never the header's older data.
  const bool publicAdministration = PageRecipientKind().publicAdministration;
  const FatturaPaOptionsState& o = FatturaPaOptions();
  if (errors == 0) {
    f.saveWithoutAsking = true;
    if (view) view->ShowXmlPage();
    if (o.CheckBox_Ok) ShowCreatedMessage(publicAdministration);
  }
  const QString written = FatturaPaWriter().FilePath;
  // Value 2 of the option suppresses the viewer. A simplified invoice is passed on as if value 1
  // were chosen, whatever the option says.
  if (DataPage().fileShown && errors == 0 && o.RadioGroup_Antpr != 2)
    ViewElectronicDocumentOf(h.FE_SemplificataOk, written, o.RadioGroup_Antpr == 1 || h.FE_SemplificataOk,
                             GetDocumentTitle(subject), true, o.CheckBox1);
  if (errors == 0) {
    RecordEInvoiceEmissionOf(subject.ref, h, subject.params.DocAlphanumericNumber, written, GetDocumentTitle(subject),
                             {.privateRecipient = !publicAdministration, .htmlViewerCopy = o.CheckBox1});
    documents::LogDocumentEventOf(subject.ref, subject.head(),
                                  QStringLiteral("Creazione xml = ") + QFileInfo(written).fileName(),
                                  subject.params.DocAlphanumericNumber);
  }
  // Done after a file with errors as well, unlike the register, the record and the log.
  CopyXmlPathToClipboard();
  // Only an error-free Batch run saves the header here and closes. With errors the page is
  // arranged again and stays open for the user; in the other modes saving is left to the leaving
  // of the document.
  if (f.mode == FatturaPaMode::Batch && errors == 0) {
    if (DataPage().pageModified) subject.saveHeader();
    return true;
  }
  ArrangeDataPage(subject);
  return false;
}

}  // namespace

void TakeOverEInvoiceData() { TakeOverEInvoiceData(FormFatturaPaSubject()); }

// A document that is not editable keeps its stored strings, yet the form's options are saved all
// the same.
void TakeOverEInvoiceData(const FatturaPaSubject& subject) {
  documents::Rec_TestFatt2v& h = subject.head();
  if (subject.editable) {
    // The old strings are kept for comparison, so that closing an untouched page does not mark the
    // document as modified.
    const QString oldData = h.sFattutaPa, oldSdi = h.sDati_SdI;
    WriteDocumentEInvoiceData(h.sFattutaPa);
    WriteSdiDataFromForm(h.sDati_SdI, h);
    if (h.sFattutaPa != oldData || h.sDati_SdI != oldSdi) SetPageModified(subject, true);
  }
  StoreFatturaPaOptions();
}

// The code is set before the window is told to close, because ShowFatturaPaFormOn reads it as soon
// as the modal run ends. Without a window only the code is left behind.
void CloseWithCode(int code) {
  CopyPaymentRowsToAdditionalData();
  FatturaPaForm().closeCode = code;
  if (InstalledView()) InstalledView()->CloseForm();
}

bool ShowFatturaPaForm(FatturaPaMode mode) { return ShowFatturaPaFormOn(SessionFatturaPaSubject(), mode); }

// The result is true only if a file was made during this showing and the writer's last count is
// zero.
bool ShowFatturaPaFormOn(const FatturaPaSubject& shownSubject, FatturaPaMode mode) {
  // The window's commands work on the shown document for the showing's length.
  FatturaPaSubjectShown shown(shownSubject);
  const FatturaPaSubject& subject = shown.subject();
  FatturaPaFormState& f = FatturaPaForm();
  core::SystemDataState& sys = core::SystemData();
  // The row highlight is off during the showing. Both ways out, the conversion's early return and
  // the normal end, put it back; a further return would have to do so too.
  const bool highlight = sys.HighlightActiveRow;
  sys.HighlightActiveRow = false;
  f.shown = false;
  f.mode = mode;
  DataPageMode().mode = mode;
  // Cleared so that errors of a document shown earlier do not decide this one's result.
  FatturaPaWriter().errorCount = 0;
  EnsureEInvoiceYearFolderOf(subject.ref.year);
  f.xmlCreated = false;
  // The conversion needs neither preparation nor window: the old file is read into the page and
  // written out again as a string for the caller. The string is emptied first, so a failed reading
  // leaves nothing from an earlier one.
  if (mode == FatturaPaMode::LegacyConversion) {
    f.convertedData.clear();
    f.xmlCreated = ReadLegacyEInvoiceData(f.legacyDataFile);
    if (f.xmlCreated) WriteDocumentEInvoiceData(f.convertedData);
    sys.HighlightActiveRow = highlight;
    return f.xmlCreated;
  }
  // Off while the page is being filled, so that values set by the preparation do not change the
  // payment rows' modes as a user's choice would.
  f.paymentReaction = false;
  PrepareFatturaPaForm(subject);
  f.paymentReaction = true;
  if (mode == FatturaPaMode::Interactive && !f.CourtesyPdfName.isEmpty() && QFile::exists(f.CourtesyPdfName))
    AttachCourtesyPdf(f.CourtesyPdfName);
  // Forgotten even when it was not attached, or it could end up on the next document.
  f.CourtesyPdfName.clear();
  // A public body whose office code is still missing gets its party's data again.
  if (EInvoicePage().Data.RadioButton_UPA6 && core::IsBlank(EInvoicePage().Data.Ed_CodUf1))
    InitialisePageFromParty(subject, false);
  // Relies on the file fields the preparation has just refreshed.
  AdoptFoundEInvoiceName(subject);
  f.shown = true;
  if (InstalledView()) {
    InstalledView()->RefreshFromPage();
    InstalledView()->RunModal();
  }
  f.shown = false;
  f.paymentReaction = false;
  // A window closed without one of the coded commands leaves 0, which becomes the plain close,
  // -10.
  if (f.closeCode == 0) f.closeCode = kXmlClose;
  // Runs whatever the close code, so a plain close also brings the page's data into an editable
  // header.
  TakeOverEInvoiceData(subject);
  SaveXmlErrorList(FatturaPaWriter().Memo_Err);
  sys.HighlightActiveRow = highlight;
  return f.xmlCreated && FatturaPaWriter().errorCount == 0;
}

void ShowFatturaPaFormFromEditor(int& step) {
  // Reset before the showing, as a code left by an earlier one would be taken for this one's and
  // added to step.
  FatturaPaForm().closeCode = 0;
  ShowFatturaPaForm(FatturaPaMode::Interactive);
  if (FatturaPaForm().closeCode != 0) step += FatturaPaForm().closeCode;
}

void CloseToSign() {
  CopyXmlPathToClipboard();
  // Both sending commands close with code 40; this flag is what tells them apart afterwards.
  FatturaPaForm().SendViaPec = false;
  CloseWithCode(kXmlSaveAndSend);
}

void CloseToSendByPec() {
  FatturaPaForm().SendViaPec = true;
  CloseWithCode(kXmlSaveAndSend);
}

void CloseToAttachPdf() {
  FatturaPaForm().nextEditStep = kEditStepCourtesyPdf;
  CloseWithCode(kXmlSave);
}

namespace {
// The header's sales point: the free header field labelled as such ("Codice Punto Vendita GDO").
QString HeaderSalesPoint(const FatturaPaSubject& subject) {
  // Questions count from 1, and the first label containing the words decides, in upper or lower
  // case, even if its answer is empty.
  for (int n = 1; n <= documents::kQuestionCount; ++n)
    if (documents::QuestionLabelOf(subject.params, n).toUpper().contains(QLatin1String("PUNTO VENDITA")))
      return subject.head().RISPOSTE3[n].trimmed();
  return {};
}
}  // namespace

void CopyGoodsDestinationToReason() { CopyGoodsDestinationToReason(FormFatturaPaSubject()); }

void CopyGoodsDestinationToReason(const FatturaPaSubject& subject) {
  if (!subject.editable) return;
  const documents::Rec_TestFatt2v& h = subject.head();
  const QString name = h.DestMercNom.trimmed(), street = h.DestMercInd.trimmed(), town = h.DestMercCit.trimmed();
  // A name alone is no destination, with one exception: "IDEM", in any case, is copied without
  // street or town.
  if (street.isEmpty() && town.isEmpty() && name.toUpper() != QLatin1String("IDEM")) return;
  QStringList parts;
  // Empty parts are skipped, so no separator is doubled: name "Deposito", no street, town "Torino"
  // and sales point "12" give "Deposito - Torino - PV12".
  for (const QString& part : {name, street, town})
    if (!part.isEmpty()) parts << part;
  QString text = parts.join(QStringLiteral(" - "));
  if (const QString salesPoint = HeaderSalesPoint(subject); !salesPoint.isEmpty())
    text += QStringLiteral(" - PV") + salesPoint;
  EInvoiceTable& grid = EInvoicePage().Data.StringGrid_Causale;
  // The first cell is accessed directly below, so the table needs at least one row.
  if (grid.rows.isEmpty()) grid.clear(1);
  if (grid.rows[0][0] != text) {
    grid.rows[0][0] = text;
    SetPageModified(subject, true);
  }
}

void CopyPaymentRowsToAdditionalData() {
  const EInvoiceData& d = EInvoicePage().Data;
  if (!d.CheckBox_24) return;
  const FatturaPaSubject subject = FormFatturaPaSubject();
  // The parameter's sign chooses the layout: 3 puts payment rows 1 to 3 into answers 1 to 3, -5
  // joins all rows in answer 5, and 0 copies nothing.
  const int c = subject.params.DocFePaymentRows;
  documents::Rec_TestFatt2v& h = subject.head();
  const int rows = static_cast<int>(d.StringGrid_242.rows.size());
  if (c > 0) {
    // Payment rows count from 1 here but table cells from 0, hence r - 1. A row without payment
    // mode leaves its answer as it was.
    for (int r = 1; r <= std::min(c, rows); ++r)
      if (core::IsFilled(d.StringGrid_242.cell(r - 1, kPayMode)) && r <= 32) h.RISPOSTE3[r] = GetPaymentRowText(r);
  } else if (c < 0 && -c <= 32) {
    QString text;
    for (int r = 1; r <= rows; ++r)
      if (core::IsFilled(d.StringGrid_242.cell(r - 1, kPayMode))) text += GetPaymentRowText(r) + QStringLiteral("; ");
    // Assigned even when no row has a payment mode, which empties the answer. Otherwise each row's
    // text is followed by "; ", the last one included.
    h.RISPOSTE3[-c] = text;
  }
}

void AddGridRow(EInvoiceTable& grid) { grid.rows.append(QStringList(grid.columns, QString())); }

bool ConfirmClearGrid(EInvoiceTable& grid) {
  if (!core::AskTranslatedYesNo(QStringLiteral("Confermi l’azzeramento della tabella"), core::DefaultButton::No))
    return false;
  grid.clear(static_cast<int>(grid.rows.size()));
  // The address tells whether this is the delivery notes table, whose caption is made from its
  // content and must follow it.
  if (&grid == &EInvoicePage().Data.StringGrid_218) EInvoicePage().CheckBox_218Caption = DeliveryNotesCaption(grid);
  return true;
}

// Rows count from 1, and a number outside the table is ignored. The row is blanked, not removed,
// so the rows below keep their places.
void ClearGridRow(EInvoiceTable& grid, int row) {
  if (row >= 1 && row <= grid.rows.size()) grid.rows[row - 1] = QStringList(grid.columns, QString());
  if (&grid == &EInvoicePage().Data.StringGrid_218) EInvoicePage().CheckBox_218Caption = DeliveryNotesCaption(grid);
}

// Each cleared table keeps its number of rows, but gets at least 2: one with 5 rows stays at 5, an
// empty one gets 2. Three tables are spared while CheckBox1_Parm is on.
void ClearAllTables() {
  EInvoiceData& d = EInvoicePage().Data;
  for (EInvoiceTable* grid : {&d.StringGrid_242, &d.StringGrid_25, &d.StringGrid_Causale, &d.StringGrid_215,
                              &d.StringGrid_216, &d.StringGrid_217, &d.StringGrid_218})
    grid->clear(std::max<int>(2, static_cast<int>(grid->rows.size())));
  if (!FatturaPaOptions().CheckBox1_Parm)
    for (EInvoiceTable* grid : {&d.StringGrid_212, &d.StringGrid_213, &d.StringGrid_214})
      grid->clear(std::max<int>(2, static_cast<int>(grid->rows.size())));
  EInvoicePage().CheckBox_218Caption = DeliveryNotesCaption(d.StringGrid_218);
}

}  // namespace einvoice

namespace einvoice {
// The lower limit wins over the half: with a form 800 high, 600 becomes 400 and 0 becomes 90; with
// a form 100 high the result is 90, not 50.
int HelpPaneHeightToShow(int remembered, int formHeight) {
  constexpr int kLeast = 90;
  return std::max(kLeast, std::min(remembered, formHeight / 2));
}
}  // namespace einvoice

namespace einvoice {
bool LoadXmlIntoTree(const QString& path, XmlTreeNode& root) {
  // Set before the file is opened, so a failure leaves only the declaration and no nodes of an
  // earlier file.
  root = {QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), {}};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QXmlStreamReader reader(&file);
  // The path from the root to the current element, as pointers into the children vectors. Adding a
  // child may move its siblings in memory, but these are already closed; the open nodes lie in
  // other vectors, so the pointers stay valid.
  std::vector<XmlTreeNode*> open{&root};
  std::vector<QString> names, values;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      QStringList attributes;
      for (const QXmlStreamAttribute& a : reader.attributes())
        attributes << QLatin1Char(' ') + a.qualifiedName().toString() + QStringLiteral("=\"") + a.value().toString() +
                          QLatin1Char('"');
      const QString joined = attributes.join(QString()).trimmed();
      QString text = reader.qualifiedName().toString();
      if (!joined.isEmpty()) text += QStringLiteral(" (") + joined + QLatin1Char(')');
      open.back()->children.push_back({text, {}});
      open.push_back(&open.back()->children.back());
      // One text per open element and none for the root, so this stack is one shorter than the
      // other; both must grow and shrink together.
      values.emplace_back();
    } else if (reader.isCharacters() && !values.empty()) {
      // Text is appended because the reader may deliver it in several pieces. Anything outside the
      // document element has no entry here and is skipped.
      values.back() += reader.text().toString();
    } else if (reader.isEndElement()) {
      const QString value = core::TrimControls(values.back()).trimmed();
      // Only an element without children shows a value; the line breaks and blanks between nested
      // elements are dropped.
      if (!value.isEmpty() && open.back()->children.empty()) {
        // The value goes between name and attributes: "Importo (a="1")" with value 5 becomes
        // "Importo=5 (a="1")". A name has no blanks, so the first " (" is where the attributes
        // begin.
        const qsizetype cut = open.back()->text.indexOf(QStringLiteral(" ("));
        QString& text = open.back()->text;
        text.insert(cut < 0 ? text.size() : cut, QLatin1Char('=') + value);
      }
      values.pop_back();
      open.pop_back();
    }
  }
  // After an XML error the nodes read up to that point remain in the tree, though the answer is
  // false.
  return !reader.hasError();
}
}  // namespace einvoice
