// The import window's logic: its set-up for a kind, the options of each side, the choice of
// files and the runs of the import over them.
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include "core/access_rights.h"
#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/field_lists.h"
#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/placeholder.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_labels.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_store_numbers.h"
#include "documents/document_system_links.h"
#include "documents/document_texts.h"
#include "documents/document_value.h"
#include "documents/received_invoice_imports.h"
#include "exchange/document_import.h"
#include "exchange/document_import_run.h"
#include "exchange/exchange_services.h"
#include "exchange/text_document_import.h"

namespace exchange {

namespace document_import_window {

// A function-local static is built on first use, so the runner exists whichever unit asks first.
// It is empty until a window is installed, which is why its users test it as a bool before calling
// it.
DocumentImportWindowRunner& Runner() {
  static DocumentImportWindowRunner runner;  // the window, installed once for the run
  return runner;
}

// This one answer picks the clients or suppliers archive, the option set and the party named in
// the captions. Any kind outside the list, not just the purchase ones, falls on the supplier side.
bool IsSalesKind(int kind) { return kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 30; }

// The run's import archive for the current kind; nil when it is not open.
storage::PArchivio ImportArchive(bool sales) {
  storage::PArchivio a = sales ? storage::ClientsArchive() : storage::SuppliersArchive();
  // An archive pointer alone is not enough: one whose Arita is zero or less is treated as not
  // open, and ImportDocuments then gives up before reading a file.
  return a && a->Arita > 0 ? a : nullptr;
}

// Builds "name|masks" pairs that ImportDocuments later cuts at the bars, so names and masks must
// alternate and no name may contain a bar. RadioGroup1 is a zero-based index: index 0 stands for
// kind 1 and gives "*.ED1".
QString DialogFilter(int format) {
  if (format == kEInvoiceFormat) return QStringLiteral("Tutti i file|*.*|Fattura Elettronica|*.P7M;*.M7M;*.xml");
  DocumentImportWindowState& w = ImportWindow();
  const QString plural = documents::GetDocumentKindPluralNameOf(w.RadioGroup1 + 1);
  if (format == kOwnFormat)
    return plural + QStringLiteral("|*.ED") + QString::number(w.RadioGroup1 + 1) +
           QStringLiteral("|Tutti i documenti|*.ED?");
  return plural + QStringLiteral("File di testo|*.") +
         (format == kTextFormat ? QStringLiteral("csv") : QStringLiteral("txt")) + QStringLiteral("|Tutti i file|*.*");
}

}  // namespace document_import_window

using namespace document_import_window;

// The functions here share this single state object, so a reference taken before a nested call
// sees whatever that call changes.
DocumentImportWindowState& ImportWindow() { return core::StateOf<DocumentImportWindowState>(); }

void ShowImportCsvParameters() {
  const DocumentImportWindowState& w = ImportWindow();
  ShowCsvImportParameters(w.Kind, w.Book);
}

// The width comes from the parameters of the current kind and book, so the caption is right only
// for the pair selected when this was last called.
void UpdateSplitCaption() {
  DocumentImportWindowState& w = ImportWindow();
  w.SplitCaption = QStringLiteral("Suddividere le descrizioni lunghe in righe con max ") +
                   QString::number(documents::ReadDocumentParametersOf(w.Kind, w.Book).DocLongDescriptionWidth) +
                   QStringLiteral(" car.");
}

void InstallDocumentImportWindow(DocumentImportWindowRunner runner) { Runner() = std::move(runner); }
bool DocumentImportWindowInstalled() { return bool(Runner()); }

// Sales and purchases keep separate option sets. The numeric suffix of a parameter does not tell
// the side: DocImportReadSalePoint belongs to sales, while DocImportShowAfter belongs to
// purchases.
ImportOptions LoadImportOptions(bool salesSide) {
  const core::CustomisationState& c = core::Customisation();
  ImportOptions o;
  if (salesSide) {
    // The values are matched to the members of ImportOptions by position, so their order must
    // follow that struct's declaration. The closing empty braces hold the place of Edit2, filled
    // below for both sides.
    o = {c.DocImportSplitLongDescriptions682,
         c.DocImportReadSalePoint,
         c.DocImportDecodeByDescription,
         c.DocImportShowAfter678,
         c.DocImportInSuccession679,
         c.DocImportDuplicateCheck677,
         c.DocImportDdtReferenceInLines683,
         c.DocImportOption688,
         c.DocImportInsertNewClients711,
         c.DocImportCopyToHistory645,
         c.DocImportValue651,
         c.DocImportFileAction680,
         {}};
  } else {
    o = {c.DocImportSplitLongDescriptions,
         c.DocImportReadSalePoint685,
         c.DocImportDecodeByDescription722,
         c.DocImportShowAfter,
         c.DocImportInSuccession,
         c.DocImportDuplicateCheck,
         c.DocImportDdtReferenceInLines,
         c.DocImportOption687,
         c.DocImportInsertNewClients710,
         c.DocImportCopyToHistory,
         c.DocImportValue650,
         c.DocImportFileAction,
         {}};
  }
  o.Edit2 = salesSide ? c.DocImportParameters681 : c.DocImportParameters;
  return o;
}

// Mirror of LoadImportOptions: each member must go back to the parameter it was loaded from on the
// same side, or a save followed by a load would move a choice to another option.
bool SaveImportOptions(bool salesSide, const ImportOptions& o, int format, bool formatShown) {
  core::CustomisationState& c = core::Customisation();
  if (salesSide) {
    c.DocImportSplitLongDescriptions682 = o.CheckBox_DscrLung;
    c.DocImportReadSalePoint = o.CheckBox_PV;
    c.DocImportDecodeByDescription = o.CheckBox1;
    c.DocImportShowAfter678 = o.RadioGroup5;
    c.DocImportInSuccession679 = o.CheckBox3;
    c.DocImportDuplicateCheck677 = o.RadioGroup4;
    c.DocImportDdtReferenceInLines683 = o.CheckBox5;
    c.DocImportOption688 = o.CheckBox6;
    c.DocImportInsertNewClients711 = o.CheckBox7;
    c.DocImportCopyToHistory645 = o.CheckBox_CpXml;
    c.DocImportValue651 = o.Edit1;
    c.DocImportFileAction680 = o.RadioGroup3;
    c.DocImportParameters681 = o.Edit2;
  } else {
    c.DocImportSplitLongDescriptions = o.CheckBox_DscrLung;
    c.DocImportReadSalePoint685 = o.CheckBox_PV;
    c.DocImportDecodeByDescription722 = o.CheckBox1;
    c.DocImportShowAfter = o.RadioGroup5;
    c.DocImportInSuccession = o.CheckBox3;
    c.DocImportDuplicateCheck = o.RadioGroup4;
    c.DocImportDdtReferenceInLines = o.CheckBox5;
    c.DocImportOption687 = o.CheckBox6;
    c.DocImportInsertNewClients710 = o.CheckBox7;
    c.DocImportCopyToHistory = o.CheckBox_CpXml;
    c.DocImportValue650 = o.Edit1;
    c.DocImportFileAction = o.RadioGroup3;
    c.DocImportParameters = o.Edit2;
  }
  // The format is one parameter for both sides. With the list hidden the format is forced to the
  // e-invoice, and storing it would replace the user's last real choice.
  if (formatShown) c.DocImportFileFormat = format;
  return core::SaveCustomisationParameters();
}

// With the format list hidden RadioGroup_EDI means nothing: PrepareImportForm leaves it at 0,
// which must not be taken for a chosen format.
int ImportFormatCode() {
  const DocumentImportWindowState& w = ImportWindow();
  return w.FormatListShown ? w.RadioGroup_EDI : kEInvoiceFormat;
}

QString DefaultImportFolder(int format) {
  if (format == kEdiFormat) return core::GetFilconadFolder();
  if (format == kEInvoiceFormat) return core::WorkingFolders().EInvoiceFolder.path();
  return core::WorkingFolders().ExchangeFolder.path();
}

namespace document_import_window {

// Received e-invoices lie where the mailbox reader left them (the exchange folder before any
// reading); the other formats keep their own folders.
QString ImportDialogFolder(int format, bool salesSide) {
  // Only e-invoices on the purchase side are redirected; an e-invoice imported into a sales kind
  // still starts from the e-invoice folder.
  if (format != kEInvoiceFormat || salesSide) return DefaultImportFolder(format);
  const QString received = documents::ReceivedInvoiceImports().PurchaseImportFolder;
  return core::IsBlank(received) ? core::WorkingFolders().ExchangeFolder.path() : received;
}

QString ImportDialogTitle(int format, bool salesSide) {
  return format == kEInvoiceFormat && !salesSide ? QStringLiteral("Importa Fatture Elettroniche ricevute")
                                                 : QStringLiteral("Incollare da...");
}

}  // namespace document_import_window

void ShowNextImportNumber() {
  DocumentImportWindowState& w = ImportWindow();
  int number = 0;
  // When no number can be had, the text shown before is left as it is. The number depends on kind,
  // year and book, so this must run again after any of them changes.
  if (documents::NextDocumentNumberOf({.kind = w.Kind, .year = w.Year, .series = w.Book}, number))
    w.NextNumberText = QString::number(number);
}

// Derives the visibility of the controls from the window state, without touching the user's
// choices. It has to run again after a change of format, options or the archive tick.
void UpdateImportFormControls() {
  DocumentImportWindowState& w = ImportWindow();
  const int format = ImportFormatCode();
  const int kind = w.Kind;
  w.SourceKindShown = format == kOwnFormat;
  // The hint names the folder the dialog will fall back on, so it is empty as soon as the options
  // hold a folder of their own.
  w.FolderHint =
      core::IsBlank(w.Options.Edit2) ? document_import_window::ImportDialogFolder(format, w.SalesSide) : QString();
  w.ArchiveShown = format == kEInvoiceFormat && (kind == 1 || kind == 5);
  w.CopyXmlShown = w.DdtShown = w.SplitShown = w.SalePointShown = w.ArchiveShown;
  // The date disappears only when the archive choice is both visible and ticked; a tick left on a
  // hidden control has no effect.
  w.DateShown = !(w.ArchiveShown && w.ArchiveChecked);
  w.DuplicateWarningShown = w.ParametersPageExists && w.Options.RadioGroup4 == documents::kExcludeDuplicates;
  w.CsvParametersShown = format == kTextFormat && w.FormatListShown;
}

// Fills the window state in dependency order: kind and side first, then formats, books and
// options, and the derived controls and next number last.
void PrepareImportForm(int kind, bool eInvoice) {
  DocumentImportWindowState& w = ImportWindow();
  // Resetting the whole state drops everything from an earlier opening, LastImportedFile included.
  w = DocumentImportWindowState{};
  w.Kind = kind;
  w.SalesSide = IsSalesKind(kind);
  w.EInvoice = eInvoice;
  w.FormatListShown = !eInvoice;
  w.RadioGroup2 = (kind == 2 || kind == 3 || kind == 4 || kind == 7) ? 1 : 0;
  if (w.FormatListShown) {
    w.FormatItems = {QStringLiteral("Quandor"), QStringLiteral("Personalizzabile in csv"),
                     QStringLiteral("EDI (INVOIC)")};
    // Appended last, so the indexes of the three formats before it are the same for every kind.
    if (kind == 1 || kind == 5) w.FormatItems << QStringLiteral("Fattura Elettronica");
    // The stored format may come from a kind with a longer list: a stored 3 on kind 2, which has
    // three items, becomes 2.
    w.RadioGroup_EDI = qBound(0, core::Customisation().DocImportFileFormat, int(w.FormatItems.size()) - 1);
    if (w.RadioGroup_EDI == kTextFormat) w.RadioGroup2 = 1;
  } else {
    w.RadioGroup_EDI = 0;
  }
  // At least one book is listed even when the kind reports none, so the Book index always has an
  // entry to point at.
  const int lastSeries = qMax(1, documents::SeriesCountOf(kind));
  for (int i = 0; i < lastSeries; ++i) w.Books << documents::SeriesNameOf(kind, i);
  w.BooksShown = lastSeries > 1;
  w.Year = core::TodayYear();  // the working year
  // The default e-invoice series counts from 1 while Book counts from 0; a setting of 0 becomes -1
  // and the kind's own default is used instead.
  const int eBook = documents::EInvoiceDefaultSeries() - 1;
  w.Book = eBook >= 0 && w.BooksShown && eInvoice ? eBook : documents::DefaultSeriesOf(kind);
  // Either default may lie outside the kind's books, for instance index 3 with two books; the
  // first book is taken then.
  if (w.Book < 0 || w.Book >= w.Books.size()) w.Book = 0;
  const QString title = documents::GetDocumentKindTitle(kind);
  w.Caption = QStringLiteral("Importa ") + title;
  w.BookCaption = QStringLiteral(" Importa nel bollettario \"") + title + QStringLiteral("\" ");
  w.SourceKindItems = {QStringLiteral("Fatture di Vendita"),  QStringLiteral("DdT di Vendita"),
                       QStringLiteral("Ordini Clienti"),      QStringLiteral("Preventivi"),
                       QStringLiteral("Fatture di Acquisto"), QStringLiteral("DdT di Acquisto"),
                       QStringLiteral("Ordini a Fornitore")};
  // The first four names are replaced by the program's configurable labels; the purchase names
  // stay as written above.
  w.SourceKindItems[0] = documents::GetInvoicesLabel();
  w.SourceKindItems[1] = documents::GetDdtsLabel();
  w.SourceKindItems[2] = documents::GetClientOrdersLabel();
  w.SourceKindItems[3] = documents::GetQuotesLabel();
  // Kinds beyond the list are clamped to its last entry: kind 30 would be index 29 and becomes 6.
  w.RadioGroup1 = qBound(0, kind - 1, int(w.SourceKindItems.size()) - 1);
  w.Options = LoadImportOptions(w.SalesSide);
  const QString party = w.SalesSide ? QStringLiteral("Clienti") : QStringLiteral("Fornitori");
  w.InsertCaption = QStringLiteral("Inserire i nuovi ") + party + QStringLiteral(" in modo automatico");
  w.InsertHint = QStringLiteral("Consente di Inserire i nuovi ") + party +
                 (w.SalesSide ? QStringLiteral(" destinatari") : QStringLiteral(" mittenti")) +
                 QStringLiteral(" del documento in modo automatico, senza ulteriore conferma");
  w.DatePicker = core::GetReferenceDate();
  // Must follow the options and the format, since the folder hint and the duplicate warning are
  // read from them.
  UpdateImportFormControls();
  ShowNextImportNumber();
}

// A text file of several documents is imported part by part; the part files never outlive the run.
void ImportChosenFile(const QString& fileName) {
  const DocumentImportWindowState& w = ImportWindow();
  const int parts = ImportFormatCode() == kTextFormat ? SplitDocumentImportFile(w.Kind, w.Book, fileName) : 0;
  // The guard takes the count by value and runs on each way out, so the part files go even if one
  // import ends early. With a count of 0 the loop removes nothing.
  const auto removeParts = qScopeGuard([parts] {
    for (int k = 1; k <= parts; ++k) QFile::remove(DocumentPartFileName(k));
  });
  // A file that gives no more than one part is imported from the original, under its own name, not
  // from a part file.
  if (parts <= 1) {
    ImportOneDocument(fileName, QString());
    return;
  }
  for (int k = 1; k <= parts; ++k) ImportOneDocument(DocumentPartFileName(k), QString());
}

namespace document_import_window {

// A note belongs to one document, so a file that carries one skips the splitting into parts and is
// imported whole.
void ImportChosenFileWithNote(const QString& fileName, const QString& note) {
  if (note.isEmpty())
    ImportChosenFile(fileName);
  else
    ImportOneDocument(fileName, note);
}

}  // namespace document_import_window

// Copies the window's choices into the run state, opens the archive and reads the parameters, then
// imports the named file or, with an empty name, those picked in a dialog. ImportOneDocument gets
// only a file and a note, so the run state must be complete before the first file.
void ImportDocuments(const QString& fileName, const QString& note, bool fromList) {
  Q_UNUSED(fromList);
  DocumentImportWindowState& w = ImportWindow();
  ImportRunState& run = document_import::Run();
  w.ImportButtonEnabled = false;
  // Zero or a negative amount counts as not set: an Edit1 of 0 gives 0.99, while 0.05 is used as
  // it is.
  run.tolerance = w.Options.Edit1 > 0 ? w.Options.Edit1 : 0.99;
  run.format = ImportFormatCode();
  run.kind = w.Kind;
  run.importYear = w.Year;
  run.series = w.Book;
  run.salesSide = w.SalesSide;
  const QString filter = DialogFilter(run.format);
  QString folder = core::IsBlank(w.Options.Edit2)
                       ? document_import_window::ImportDialogFolder(run.format, run.salesSide)
                       : w.Options.Edit2;
  // Checked before anything is read; on this early way out the button has to be enabled again by
  // hand.
  run.archive = ImportArchive(run.salesSide);
  if (!run.archive) {
    w.ImportButtonEnabled = true;
    return;
  }
  // Read once for the run, so every file picked in the dialog is imported with the same
  // parameters.
  run.parameters = documents::ReadDocumentParametersOf(run.kind, run.series, documents::NewLayouts::WriteToFile);
  if (!fileName.isEmpty()) {
    ImportChosenFileWithNote(fileName, note);
  } else {
    // The program's own file dialog is switched off for the run and put back afterwards.
    const document_import::RunSwitches keep;
    core::Customisation().FileDialogsEnabled = false;
    QStringList parts = filter.split(QLatin1Char('|'));
    QStringList qtFilter;
    // The loop starts at the second pair and the first is added after it, so the first comes last.
    // The e-invoice filter becomes "Fattura Elettronica (*.P7M *.M7M *.xml);;Tutti i file (*.*)",
    // with spaces between masks as Qt expects.
    for (int i = 2; i + 1 < parts.size(); i += 2)
      qtFilter << parts[i] + QStringLiteral(" (") + parts[i + 1].replace(u';', u' ') + u')';
    qtFilter << parts.value(0) + QStringLiteral(" (") + parts.value(1).replace(u';', u' ') + u')';
    const QStringList files = core::Ui().chooseOpenFiles(
        {document_import_window::ImportDialogTitle(run.format, run.salesSide),
         core::FolderOfFileOrDefault(folder, w.LastImportedFile), QString(), qtFilter.join(QStringLiteral(";;"))});
    for (const QString& f : files) {
      ImportChosenFile(f);
      // Noted after each file, so that the next dialog can open in the folder of the last one
      // imported.
      w.LastImportedFile = f;
    }
  }
  w.ImportButtonEnabled = true;
  // The import may have used up the number shown, so it is read again.
  ShowNextImportNumber();
}

void StartImport(const QString& fileName, const QString& note, bool closeAfter, bool fromList) {
  DocumentImportWindowState& w = ImportWindow();
  w.ImportButtonEnabled = false;
  ImportDocuments(fileName, note, fromList);
  w.ImportButtonEnabled = true;
  // Closing is only requested through a flag, which the window has to act on. With CheckBox3, the
  // import in succession, it stays open for the next file.
  if (closeAfter && !w.Options.CheckBox3) w.CloseRequested = true;
}

namespace document_import_window {

// The names of a list whose entries are bar fields ("name|"), one or several an entry.
QStringList BarFields(const QStringList& entries) {
  // Joining first makes the grouping irrelevant: "a|b|" and "c|" give a, b and c. Each entry must
  // end with its bar, or its last name would run into the next one.
  QString text = entries.join(QString());
  QStringList fields;
  while (!text.isEmpty()) fields << core::TakeBarField(text);
  return fields;
}

}  // namespace document_import_window

// Names and notes are paired by position. Skipped files still advance the index, so the later
// notes stay with their own files.
void ImportListedFiles(const QStringList& nameEntries, const QString& folder, const QStringList& noteEntries) {
  const QStringList names = BarFields(nameEntries), notes = BarFields(noteEntries);
  for (int i = 0; i < names.size(); ++i) {
    const QString& name = names[i];
    if (core::IsBlank(name)) continue;
    const QString path = core::JoinPath(folder, name);
    if (!QFileInfo::exists(path)) continue;
    if (core::Customisation().AskBeforeEInvoiceImport &&
        !core::AskYesNo(QStringLiteral("Confermi l'importazione della FE ") + name))
      continue;
    // A notes list shorter than the names gives an empty note here, and the file is then imported
    // as one chosen by hand.
    StartImport(path, notes.value(i), false, true);
  }
}

OffLineImportSettings& OffLineImport() { return core::StateOf<OffLineImportSettings>(); }

void ImportOffLineDocumentFiles() {
  DocumentImportWindowState& w = ImportWindow();
  // A full copy, not a reference: the settings below overwrite the window's choices and are put
  // back when the files are done.
  const DocumentImportWindowState kept = w;
  const OffLineImportSettings& s = OffLineImport();
  w.Options.RadioGroup5 = s.ShowAfter;
  w.Options.CheckBox7 = s.InsertAutomatically;
  w.Options.RadioGroup4 = s.DuplicateCheck;
  w.Book = s.OffLineImportBook;
  w.RadioGroup2 = 0;  // "lasciare la data e il numero letto"
  // Whatever was stored, the file action is held within 1..10: a 0 becomes 1.
  w.Options.RadioGroup3 = qBound(1, s.FileAction, 10);
  // Needed for the next line to count: with the list hidden ImportFormatCode would answer with the
  // e-invoice format.
  w.FormatListShown = true;
  w.RadioGroup_EDI = kOwnFormat;
  w.Options.CheckBox3 = false;
  w.RadioGroup1 = w.Kind - 1;
  w.Year = s.OffLineImportYear;
  ImportListedFiles(s.ImportFileNames, core::SystemData().OffLineFolder, {});
  // Restores the whole state, including what the imports themselves changed in it, such as the
  // next number and the last file.
  w = kept;
}

void RunDocumentImport(int kind, DocumentImportMode mode, const QString& helpPage, bool eInvoice, int year) {
  // The documents read in are saved as the kind's.
  if (!core::CheckModuleAccess(documents::GetDocumentAccessModule(kind), true, true)) return;
  PrepareImportForm(kind, eInvoice);
  DocumentImportWindowState& w = ImportWindow();
  // PrepareImportForm has just set today's year, so a given year must replace it afterwards, and
  // the next number is read again because it depends on the year.
  if (year > 0) {
    w.Year = year;
    ShowNextImportNumber();
  }
  // An empty page or "-" means none was given; the page then follows the kind, with its own for 1
  // and 5 and a common one for the rest.
  w.HelpPage = !helpPage.isEmpty() && helpPage != QLatin1String("-") ? helpPage
               : kind == 1                                           ? QStringLiteral("vendite\\importa_fatture.html")
               : kind == 5 ? QStringLiteral("acquisti\\importa_fatture_acq.html")
                           : QStringLiteral("vendite\\importa_documenti.html");
  if (mode == DocumentImportMode::Form) {
    // Without an installed window the form mode ends in a message; the two file modes never need
    // the runner.
    if (Runner())
      Runner()();
    else
      core::NotYetAvailable(QStringLiteral("TFormImpDoc"));
  } else if (mode == DocumentImportMode::ReceivedFiles) {
    const documents::ReceivedInvoiceImportLists& lists = documents::ReceivedInvoiceImports();
    ImportListedFiles(lists.ImportFileNames, lists.PurchaseImportFolder, lists.ImportFileNotes);
  } else if (mode == DocumentImportMode::OffLineFiles) {
    ImportOffLineDocumentFiles();
  }
}

}  // namespace exchange
