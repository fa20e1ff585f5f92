/*
 * Carries out the commands of the e-invoice page: archiving and attaching files, opening links,
 * guides and help, and resetting codes and progressives. The commands keep no state of their own;
 * they read and write the page data, the form's current document and the writer's text lines, so
 * they act on whatever document the form holds at that moment. Archiving and date picking also
 * mark the page as modified, and only when a value really changed.
 */
#include "einvoice/einvoice_page_commands.h"

#include <QFileInfo>

#include "core/file_dialogs.h"
#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/form_page_help_hook.h"
#include "core/help_files.h"
#include "core/messages.h"
#include "core/reference_date.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/einvoice_register.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_data_page.h"
#include "einvoice/einvoice_file_name.h"
#include "einvoice/einvoice_page_grids.h"
#include "einvoice/fatturapa_attachments.h"
#include "einvoice/fatturapa_form_subject.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/fatturapa_writer.h"
#include "einvoice/life_cycle_record.h"
#include "einvoice/xml_party_checks.h"
#include "utilities/utilities_services.h"

namespace einvoice {

namespace page_commands {

using D = EInvoiceData;

// A code field checked on leaving it, against its country field.
struct CodeField {
  QString D::*code;
  QString D::*country;
  bool vatNumber;
};
// Pointers to members let LeaveDataField find a field by comparing the pointer it was given. Each
// country field serves two codes, one checked as a fiscal code and one as a VAT number.
constexpr CodeField kCodeFields[] = {{&D::Ed_CodFiscV, &D::Ed_ITV, false},
                                     {&D::Ed_1512_CodFisc, &D::Ed_15111_IdP, false},
                                     {&D::Ed_PivaV, &D::Ed_ITV, true},
                                     {&D::Ed_15112_Iva, &D::Ed_15111_IdP, true}};

EmissionFlags CurrentEmissionFlags() {
  return {.privateRecipient = !PageRecipientKind().publicAdministration,
          .htmlViewerCopy = FatturaPaOptions().CheckBox1};
}

}  // namespace page_commands

using namespace page_commands;

void ArchiveEInvoiceFile() {
  const FatturaPaSubject subject = FormFatturaPaSubject();
  // Asked before anything is touched, so a document that may not be changed keeps its name and
  // gets no emission record.
  if (!MayChangeFatturaPaSubject(subject)) return;
  documents::Rec_TestFatt2v& h = subject.head();
  // Forcing makes a new name even when one is stored. Only the last extension is then cut off:
  // "2024_A_00164.xml" gives "2024_A_00164".
  const QString path = EInvoiceFilePathOf(subject.ref, h, true);
  const QString name = QFileInfo(path).completeBaseName();
  if (name != h.nf_Xml) {
    h.nf_Xml = name;
    RefreshXmlFileFieldsOfPage(subject);
    SetPageModified(subject, true);
  }
  // Recorded even when the name stayed the same, and after the header has taken the new one, since
  // the header is passed along.
  RecordEInvoiceEmissionOf(subject.ref, h, subject.params.DocAlphanumericNumber, path, GetDocumentTitle(subject),
                           CurrentEmissionFlags());
  core::ShowMessageText(QStringLiteral("Archiviazione effettuata"));
}

// The courtesy copy occupies the first attachment row, replacing what was there; further rows are
// untouched. The box for attachments is ticked only once the copy has succeeded.
bool AttachCourtesyPdf(const QString& pdfPath) {
  // The folder has to be there before the PDF is copied into it.
  EnsureEInvoiceYearFolderOf(FormFatturaPaSubject().ref.year);
  EInvoiceTable& grid = EInvoicePage().Data.StringGrid_25;
  if (grid.rows.isEmpty()) grid.clear(1);
  // A full-width blank row makes the column indexes used below valid, whatever width the old row
  // had.
  grid.rows[0] = QStringList(grid.columns, QString());
  const QString copyName = GetEInvoiceFileName(true) + QStringLiteral("_Copia_di_Cortesia.pdf");
  if (!core::CopyWholeFile(pdfPath, core::WorkingFolders().EInvoiceYearFolder.file(copyName))) {
    core::ShowError(QStringLiteral("Impossibile copiare il file ") + pdfPath);
    return false;
  }
  const QString fileName = core::FileNameOfPath(pdfPath);
  // The name shown comes from the chosen file, while the file column holds the renamed copy in the
  // year folder, such as "2024_A_00164_Copia_di_Cortesia.pdf".
  grid.rows[0][kAttName] = ShortenedAttachmentName(fileName);
  grid.rows[0][kAttFormat] = QFileInfo(fileName).suffix().toUpper().left(10);
  grid.rows[0][kAttDescription] = QStringLiteral("Copia di cortesia in PDF");
  grid.rows[0][kAttFile] = copyName;
  EInvoicePage().Data.CheckBox_25 = true;
  core::ShowMessageText(QStringLiteral("La Copia di cortesia in PDF è stata allegata"));
  return true;
}

QString EInvoiceLinkAddress(int choice) {
  switch (choice) {
    case 0: return QStringLiteral("https://ivaservizi.agenziaentrate.gov.it/portale/");
    case 1: return QStringLiteral("https://www.fatturapa.gov.it/it/strumenti/verifica-fattura/");
    case 2: return QStringLiteral("https://www.fatturapa.gov.it/it/strumenti/");
    // An empty address tells OpenEInvoiceLink that there is nothing to open.
    default: return {};
  }
}

void OpenEInvoiceLink() {
  const QString address = EInvoiceLinkAddress(FatturaPaOptions().RadioGroup_Link);
  if (!address.isEmpty()) core::ShellOpenFile(address);
}

void CopyXmlPathToClipboard() { core::Ui().setClipboardText(DataPage().Edit_nfXml1); }

void CheckEInvoiceOnline() {
  // The path is copied first, so it is ready to paste when the web page opens.
  CopyXmlPathToClipboard();
  OpenEInvoiceLink();
}

// A simplified invoice has one guide whatever the level. Otherwise level 0 adds nothing to the
// name and level 8 would give "Formato_FatturaPA8.pdf".
QString GetFormatGuideFileName(bool simplified, int rulesLevel) {
  if (simplified) return QStringLiteral("Formato_FatturaSemplificata.pdf");
  if (rulesLevel == 0) return QStringLiteral("Formato_FatturaPA.pdf");
  return QStringLiteral("Formato_FatturaPA%1.pdf").arg(rulesLevel);
}

void OpenFormatGuide() {
  core::ShellOpenFile(core::GetHelpFolderFile(GetFormatGuideFileName(FormFatturaPaSubject().head().FE_SemplificataOk,
                                                                     core::ReferenceDateGlobals().EInvoiceRulesLevel)));
}

void PrintErrorList() {
  // The viewer takes a path, so the list goes through a temporary file whose fixed name is reused
  // by each printing.
  const QString path = core::InTempFolder(QStringLiteral("Err_Xml.tmp"));
  if (!core::WriteTextLines(path, FatturaPaWriter().Memo_Err)) {
    core::ShowError(QStringLiteral("Impossibile scrivere il file ") + path);
    return;
  }
  utilities::ShowRichTextFile(QStringLiteral("Errori nella creazione del formato elettronico del documento"), path,
                              {.showPrint = true});
}

void ViewXmlText() {
  QString path;
  FindEInvoiceFile(path);
  // FindEInvoiceFile returns a path even when the file is in neither folder, hence the test on
  // disk.
  if (path.isEmpty() || !QFileInfo::exists(path)) return;
  utilities::ShowRichTextFile(QStringLiteral("Documento in formato elettronico - ") + QFileInfo(path).fileName(), path,
                              {.showPrint = true, .editable = true});
  QByteArray bytes;
  // The text was opened as editable, so the file is read again after the viewer call to bring
  // Memo1 in line with the disk. If reading fails, Memo1 keeps its old lines.
  if (core::ReadFileBytes(path, bytes)) FatturaPaWriter().Memo1 = FatturaPaFileLines(bytes);
  ShowTextLineOfPage();
}

void SetPrivateRecipientCode() {
  D& d = EInvoicePage().Data;
  if (d.RadioButton_UPA6) return;
  const QString country = d.Ed_IT6.trimmed().toUpper();
  // A blank country counts as Italian: "" and "it" give seven zeros, "fr" gives seven X.
  d.Ed_CodUf1 =
      !country.isEmpty() && country != QLatin1String("IT") ? QStringLiteral("XXXXXXX") : QStringLiteral("0000000");
}

// For a public body the button has nothing to do: its office code is typed.
void RecipientCodeButton() {
  if (!EInvoicePage().Data.RadioButton_UPA6) SetPrivateRecipientCode();
}

void PickPageDate(QString D::*field) {
  D& d = EInvoicePage().Data;
  QString chosen;
  utilities::ShowDateCalculator(d.*field, true, true, chosen);
  // Choosing the same date ends here, so the page is not marked as modified for nothing.
  if (chosen == d.*field) return;
  d.*field = chosen;
  SetPageModified(true);
}

void ResetFileProgressive() {
  const FatturaPaSubject subject = FormFatturaPaSubject();
  // The same calculation NameByTransmitter falls back on when this field is blank. The file fields
  // are refreshed afterwards because the progressive can be part of the file name.
  EInvoicePage().Data.Ed_ProgrFile1 =
      documents::EInvoiceProgressiveOf(subject.ref, subject.head(), EInvoicePage().SpinEdit_Inv);
  RefreshXmlFileFieldsOfPage(subject);
}

void ResetTransmissionProgressive() {
  const FatturaPaSubject subject = FormFatturaPaSubject();
  // This progressive takes no part in the file name, so no file fields need refreshing.
  EInvoicePage().Data.Ed_NumInvio1 = documents::EInvoiceProgressiveWithSellerCodeOf(subject.ref, subject.head());
}

// A topic of 0 or less clears the help. The page keeps the path even if that file is missing, but
// the enlarged help is given only a file that exists.
void ShowFieldHelp(int topic) {
  const QString page = topic > 0 ? core::GetHelpPageFile(QStringLiteral("TFormDocXml_T"), topic) : QString();
  DataPage().helpFile = page;
  // The page is the one the shared enlarged help opens.
  core::HelpPanel().LastHelpFile = !page.isEmpty() && QFileInfo::exists(page) ? page : QString();
}

void ShowCurrentHelpPage() {
  utilities::ShowCurrentHelpPage();
  ShowFieldHelp(kGeneralHelpTopic);
}

void LeaveDataField(QString D::*field) {
  // A true result ends the handling, so the code checks run only for fields not dealt with there.
  // A field outside the table matches nothing and is left unchecked.
  if (NormaliseLeftField(field)) return;
  const D& d = EInvoicePage().Data;
  for (const CodeField& c : kCodeFields) {
    if (c.code != field) continue;
    if (c.vatNumber)
      ShowWrongVatNumber(d.*c.country, d.*c.code);
    else
      ShowWrongFiscalCode(d.*c.country, d.*c.code);
  }
}

}  // namespace einvoice
