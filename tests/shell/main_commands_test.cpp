// The main window's commands: every item and button reaches its routine with its fixed
// arguments, the steps after it, and the rules that show, hide, enable and caption the items.
#include "shell/main_commands.h"

#include <gtest/gtest.h>

#include <QMap>
#include <algorithm>
#include <functional>

#include "core/access_rights.h"
#include "core/clock.h"
#include "core/custom_parameters_state.h"
#include "core/folder_checks.h"
#include "core/packed_date_calendar.h"
#include "core/placeholder.h"
#include "core/program_log.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/update_folder_hint.h"
#include "core/users.h"
#include "core/web_pages.h"
#include "core/workstation.h"
#include "documents/current_document.h"
#include "documents/document_series.h"
#include "documents/working_year.h"
#include "masters/master_edit_walk.h"
#include "recording_main_window_view.h"
#include "retail/retail_parameters.h"
#include "retail/retail_services.h"
#include "setup/update_check.h"
#include "shell/main_commands_rules.h"
#include "shell/master_archives.h"
#include "storage/archive_types.h"
#include "storage/archive_windows.h"
#include "support/data_folder_test.h"

namespace {

using core::CallMainRoutine;
using core::CommandRoutines;
using core::MainRoutines;
using core::MenuItem;

// Runs commands by name against a recording view and a scripted message port, then reads back what
// happened. Tests of the calls replace the bound routines with stubs and compare the text in the
// call log. Tests of the rules set the program's shared state, run a refresh and look at the flags
// and captions of the menu items. Since that state belongs to the process and not to the fixture,
// a test has to set what it depends on before it calls a refresh.
class MainCommandsTest : public testing_support::DataFolderTest {
 protected:
  // A main window an earlier test of the binary built binds the archive windows for the whole
  // process: the quick modification, whose placeholder these tests reach, is taken out meanwhile.
  void SetUp() override {
    // The base class sets up first and is torn down last, so the binding is taken out and handed
    // back while its environment stands.
    DataFolderTest::SetUp();
    // std::exchange stores the old binding and leaves an empty function in its place in one step.
    // Without this a call to OpenQuickModification could reach a real window instead of the
    // placeholder.
    quickModification_ = std::exchange(storage::InstalledArchiveWindows().quickModification, {});
  }
  void TearDown() override {
    // Puts back exactly what SetUp took, even if that was an empty function, so tests that run
    // later in the same process find the binding unchanged.
    storage::InstalledArchiveWindows().quickModification = std::move(quickModification_);
    DataFolderTest::TearDown();
  }
  // GoogleTest builds a new fixture object for each test, so closeRequests starts afresh in each
  // one. A test that loops over cases has to reset it itself.
  testing_support::RecordingMainWindowView view;
  // Carries the binding from SetUp to TearDown. It is empty when nothing was installed before the
  // test.
  std::function<void(storage::PArchivio)> quickModification_;

  // Every routine answers `answer` and does nothing else: the call log shows what was reached.
  // The routines that the window's forms bind are stubbed too.
  void StubAllRoutines(bool answer = false, const QStringList& keep = {}) {
    // The loop below only replaces entries that exist, so these two names need an entry first. One
    // that is already bound is left alone here, which matters if the caller lists it in keep.
    for (const char* windowRoutine : {"ChooseDocumentSeries", "ShowUserAccessForm"})
      if (!CommandRoutines().Routines.contains(windowRoutine)) CommandRoutines().Routines.insert(windowRoutine, {});
    // Names in keep stay real, so a test can run one routine for real while the routines it calls
    // in turn are stubs that only leave their line in the log. Writing through the iterator
    // changes values and not keys, so the walk stays valid. The answer is captured by value
    // because the stubs outlive this call.
    for (auto it = CommandRoutines().Routines.begin(); it != CommandRoutines().Routines.end(); ++it)
      if (!keep.contains(it.key())) *it = [answer](const QStringList&) { return answer; };
  }
  // Runs one command and returns the calls it caused, in order. The command's own routine comes
  // first; steps after it, and calls made by a routine kept real, follow.
  QStringList Fire(const QString& name) {
    CommandRoutines().CallLog.clear();
    // A disabled item runs nothing, and an earlier refresh may have left this one off, so it is
    // switched on first. It stays on afterwards: a test about visibility or enabling must not read
    // an item that it has just fired.
    MenuItem(name).visible = true;
    MenuItem(name).enabled = true;
    // A toolbar button names its menu item in sameAs, and that item is opened as well, so that
    // neither state can hold the call back. A name that is not in the table gives null and skips
    // this.
    if (const core::MainCommand* c = core::FindMainCommand(name); c && !c->sameAs.isEmpty()) {
      MenuItem(c->sameAs).visible = true;
      MenuItem(c->sameAs).enabled = true;
    }
    core::RunMainCommand(name, view);
    // Returned by value, so a list kept by the caller survives the clearing done by the next Fire.
    return CommandRoutines().CallLog;
  }
};

// The call each item makes, with its fixed arguments, by the path of captions.
QMap<QString, QString> ExpectedCalls() {
  // Keys are the captions joined with "/", including the ampersands and the double spaces of the
  // table. Values are the call as the log writes it, with the arguments joined by commas. One
  // changed space in a caption is enough for the lookup to fail.
  QMap<QString, QString> e;
  struct Archive {
    QString letter, menu;
  };
  // The letter is the first argument of the calls below and the caption is part of the key. For C
  // the first entry is "&Anagrafica/&Clienti/Nuovo" with "InsertMasterRecord(C,0,1,-,0,0)".
  // "Personale" has no ampersand.
  const Archive archives[] = {{"C", "&Clienti"}, {"S", "&Fornitori"}, {"A", "&Articoli"}, {"P", "Personale"}};
  for (const Archive& a : archives) {
    const QString m = "&Anagrafica/" + a.menu + "/";
    const QString x = a.letter;
    e[m + "Nuovo"] = "InsertMasterRecord(" + x + ",0,1,-,0,0)";
    // Four commands share EditMasterRecords and differ only in its second argument: 0 for
    // Modifica, 1 for Visualizza, 2 for Cancella, 4 for Duplica. A wrong digit would turn viewing
    // into deleting, which is why the whole call text is compared.
    e[m + "Modifica"] = "EditMasterRecords(" + x + ",0)";
    e[m + "Visualizza"] = "EditMasterRecords(" + x + ",1)";
    e[m + "Stampa"] = "MasterListPrint(" + x + ",0)";
    e[m + "Duplica"] = "EditMasterRecords(" + x + ",4)";
    e[m + "Cancella"] = "EditMasterRecords(" + x + ",2)";
    // The same routine serves both quick modification items: 0 for the single one, 1 for the
    // series.
    e[m + "Modifica Rapida"] = "OpenQuickModification(" + x + ",0)";
    e[m + "Serie di Mod. Rapide"] = "OpenQuickModification(" + x + ",1)";
    e[m + "Ordina"] = "ShowArchiveSortDialog(" + x + ")";
    e[m + "Etichette"] = "ShowLabelPrinting(" + x + ",1,1,0,0,0,1)";
    e[m + "Moduli"] = "ShowPreprintedFormPrinting(" + x + ",1,1)";
    // Articles have no Email item, so the map must not hold one: the test looks up each key and
    // stops at the first path it cannot find.
    if (x != "A") e[m + "Email"] = "SendEmailToArchiveRecords(" + x + ",0)";
    // Only the caption differs for articles; the routine and its arguments are the same for the
    // four archives.
    e[m + (x == "A" ? "Schede/Documenti" : "Lettere/Documenti")] = "ShowLettersDocuments(" + x + ",1,1,0,0,0,1)";
    e[m + "Parametri"] = "EditArchiveParameters(" + x + ")";
    const QString s = "A&rchivi/" + a.menu + "/";
    // Three captions of this menu repeat the archive's name after two spaces, as in "Importa
    // Clienti". For P the word is empty, which leaves plain "Importa", "Aggiorna" and "Parametri".
    const QString word = x == "C" ? "  Clienti" : x == "S" ? "  Fornitori" : x == "A" ? "  Articoli" : "";
    // ShowFieldProperties serves two items: 1 opens the field data, and 0, a few lines below, the
    // renaming.
    e[s + "Dati  Campi"] = "ShowFieldProperties(" + x + ",1)";
    e[s + "Attiva  Campi"] = "EditFieldActivation(" + x + ")";
    // ShowArchiveStructureEditor takes the kind of change as its second argument: 1 length, 2
    // delete, 3 add, 4 move.
    e[s + "Sposta  Campi"] = "ShowArchiveStructureEditor(" + x + ",4)";
    e[s + "Assegna  Campi"] = "ShowFieldCorrespondence(" + x + ")";
    e[s + "Cancella  Campi"] = "ShowArchiveStructureEditor(" + x + ",2)";
    e[s + "Aggiungi  Campi"] = "ShowArchiveStructureEditor(" + x + ",3)";
    e[s + "Rinomina  Campi"] = "ShowFieldProperties(" + x + ",0)";
    e[s + "Lunghezza  Campi"] = "ShowArchiveStructureEditor(" + x + ",1)";
    // 1 imports new data and 0 updates, the same pair that ImportArticles uses below.
    e[s + "Importa" + word] = "ImportMasterData(" + x + ",1)";
    e[s + "Aggiorna" + word] = "ImportMasterData(" + x + ",0)";
    e[s + "Parametri" + word] = "EditArchiveParameters(" + x + ")";
    // The third way to the same call, after the Parametri items of the two menus above. The
    // captions in this sub-menu carry no ampersand, so "&Clienti" becomes "Clienti". remove()
    // changes its string in place, hence the temporary copy.
    e["&Utilità/&Parametri/Archivio/" + QString(a.menu).remove('&')] = "EditArchiveParameters(" + x + ")";
  }
  // These items exist for articles only and so stand outside the loop. Sottoscorta is the ordinary
  // list print with 1 in place of 0.
  e["&Anagrafica/&Articoli/Sottoscorta"] = "MasterListPrint(A,1)";
  e["&Anagrafica/&Articoli/Importa Articoli"] = "ImportArticles(A,1)";
  e["&Anagrafica/&Articoli/Aggiorna prezzi"] = "ImportArticles(A,0)";
  // The same command stands in two menus, and each path needs its own entry.
  e["&Anagrafica/Personale/Apri"] = "OpenArchiveDialog()";
  e["A&rchivi/Personale/Apri"] = "OpenArchiveDialog()";

  // One row for each kind of sales document. The number k is the first argument of most calls
  // below, and fresh holds the caption of the "new" item, which is "Nuova" for invoices and
  // "Nuovo" for the others.
  struct Kind {
    int k;
    QString menu, fresh;
    // The OpenDocumentTransfer number that copies a document within its own kind. Numbers 0 to 5,
    // listed further down, move a document from one kind to another; 6 to 9 duplicate, and equal
    // 10 - k here: 6 for kind 4, 9 for kind 1.
    int duplicate;
  };
  const Kind kinds[] = {
      {4, "Preventivi", "Nuovo", 6}, {3, "Ordini", "Nuovo", 7}, {2, "&DdT", "Nuovo", 8}, {1, "&Fatture", "Nuova", 9}};
  for (const Kind& d : kinds) {
    const QString m = "&Vendite/" + d.menu + "/";
    const QString k = QString::number(d.k);
    // A new document and an edited one open the same editor. Only the fourth and eighth arguments
    // differ: 0 and 1 for a new one, 1 and 0 for Modifica.
    e[m + d.fresh] = "OpenDocumentEditor(" + k + ",3,0,0,0,0,1,1,0,0)";
    e[m + "Modifica"] = "OpenDocumentEditor(" + k + ",3,0,1,0,0,1,0,0,0)";
    // The second argument selects what the print dialog is opened for: 1 prints, 6 makes the PDF,
    // 7 sends it by mail, 0 exports. Two more values, 2 and 3, appear below for invoices only.
    e[m + "Stampa"] = "ShowDocumentPrintDialog(" + k + ",1)";
    e[m + "Riepilogo"] = "ShowDocumentSummary(" + k + ",1)";
    e[m + "Crea documento in PDF"] = "ShowDocumentPrintDialog(" + k + ",6)";
    e[m + "Invia documento per @mail"] = "ShowDocumentPrintDialog(" + k + ",7)";
    e[m + "Esporta"] = "ShowDocumentPrintDialog(" + k + ",0)";
    // The last argument is 0 for this ordinary import; the import of an electronic invoice below
    // passes 1 in the same place.
    e[m + "Importa"] = "RunDocumentImport(" + k + ",0,-,0)";
    e[m + "Duplica"] = "OpenDocumentTransfer(" + QString::number(d.duplicate) + ")";
    // 2 updates data and 3 checks the documents. Deleting is 0 and is listed below, because quotes
    // and orders have one Cancella item while the other two kinds have a sub-menu of three
    // choices.
    e[m + "Aggiorna Dati ..."] = "ShowDocumentsMaintenance(" + k + ",2)";
    e[m + "Controllo dei Documenti"] = "ShowDocumentsMaintenance(" + k + ",3)";
    e[m + "Parametri"] = "OpenDocumentParameters(" + k + ",0)";
    // The same routine as the item above, but the last argument is 1 when the command comes from
    // the utilities menu and 0 when it comes from the sales menu.
    e["&Utilità/&Parametri/Vendita/" + QString(d.menu).remove('&')] = "OpenDocumentParameters(" + k + ",1)";
  }
  // Items that follow no pattern across archives or document kinds. An argument that begins with
  // @, such as @ProgramFolder, is expected as that very word and not as a real path, so the map
  // holds on any machine.
  const QMap<QString, QString> single = {
      {"&Vendite/Preventivi/Riepilogo Articoli", "ShowArticlesSummary(4)"},
      {"&Vendite/Preventivi/Trasferisci negli Ordini", "OpenDocumentTransfer(0)"},
      {"&Vendite/Preventivi/Trasferisci nei DdT", "OpenDocumentTransfer(1)"},
      {"&Vendite/Preventivi/Trasferisci nelle Fatture", "OpenDocumentTransfer(2)"},
      {"&Vendite/Preventivi/Cancella", "ShowDocumentsMaintenance(4,0)"},
      {"&Vendite/Ordini/Merce da Ordinare", "ShowArticlesSummary(3)"},
      {"&Vendite/Ordini/Trasferisci nei &DdT", "OpenDocumentTransfer(3)"},
      {"&Vendite/Ordini/Trasferisci nelle &Fatture", "OpenDocumentTransfer(4)"},
      {"&Vendite/Ordini/Evasione Parziale", "ShowPartialFulfilment(3)"},
      {"&Vendite/Ordini/Ricalcola Quantità Impegnata", "RecalculateOrderedQuantities(3,0)"},
      {"&Vendite/Ordini/Azzera solo Quantità Impegnata", "ClearOrderedQuantities(3)"},
      {"&Vendite/Ordini/Cancella", "ShowDocumentsMaintenance(3,0)"},
      {"&Vendite/&DdT/Riepilogo Articoli", "ShowArticlesSummary(2)"},
      {"&Vendite/&DdT/Trasferisci nelle &Fatture", "OpenDocumentTransfer(5)"},
      {"&Vendite/&DdT/Cancella/solo i Documenti", "ShowDocumentsMaintenance(2,0)"},
      {"&Vendite/&DdT/Cancella/Documenti e Aggiornamenti", "ShowDeleteTransportDocument(2,0,0,0,0,0)"},
      {"&Vendite/&DdT/Cancella/solo gli Aggiornamenti", "ShowDeleteTransportDocument(2,1,0,0,0,0)"},
      {"&Vendite/&Fatture/Riepilogo Articoli", "ShowArticlesSummary(1)"},
      {"&Vendite/&Fatture/Registro Vendite", "ShowDocumentSummary(1,2)"},
      {"&Vendite/&Fatture/Crea file Filconad", "ShowDocumentPrintDialog(1,2)"},
      {"&Vendite/&Fatture/Cancella/solo i Documenti", "ShowDocumentsMaintenance(1,0)"},
      {"&Vendite/&Fatture/Cancella/Documenti e Aggiornamenti", "ShowDeleteInvoice(1,0,0,0,0,0)"},
      {"&Vendite/&Fatture/Cancella/solo gli Aggiornamenti", "ShowDeleteInvoice(1,1,0,0,0,0)"},
      {"&Vendite/Vendita al Dettaglio", "ShowRetailSale(1,0,0,0)"},
      {"&Vendite/Vendita al Dettaglio per Utente/Scegli Utente", "ChooseRetailOperatorAndSell(1)"},
      {"&Vendite/Registra Incassi", "ShowDocumentSummary(1,0)"},
      {"&Vendite/Visualizza doc. in PDF/Preventivi", "OpenPdfCopy(P)"},
      {"&Vendite/Visualizza doc. in PDF/Ordini", "OpenPdfCopy(O)"},
      {"&Vendite/Visualizza doc. in PDF/DdT", "OpenPdfCopy(D)"},
      {"&Vendite/Visualizza doc. in PDF/Fatture", "OpenPdfCopy(F)"},
      {"&Vendite/Visualizza doc. in PDF/Tutti", "OpenPdfCopy(-)"},
      {"&Vendite/Cambio Anno Contabile", "ApplyReferenceDateChoice()"},
      {"A&rchivi/Personale/Duplica  Archivio", "RunArchiveCopyCommand(2)"},
      {"A&rchivi/Personale/Rinomina  Archivio", "RunArchiveCopyCommand(1)"},
      {"A&rchivi/Personale/Copia Elementi", "RunArchiveCopyCommand(3)"},
      {"A&rchivi/Personale/Crea Nuovo  Archivio", "RunCreateArchiveCommand()"},
      {"A&rchivi/Personale/Cancella Archivio", "DeleteArchiveDialog()"},
      {"&Tabelle/&Clienti/Scadenze", "ShowDeadlineCodeTable(-,C)"},
      {"&Tabelle/&Clienti/Listino", "ShowFieldTable(C,21)"},
      {"&Tabelle/&Clienti/Condizioni di Pagamento", "ShowFieldTable(C,37)"},
      {"&Tabelle/&Clienti/Sconti", "ShowFieldTable(C,20)"},
      {"&Tabelle/&Clienti/Incassi", "ChooseCollectionPaymentType(C,1,0,-)"},
      {"&Tabelle/&Clienti/Scegli ...", "ChooseFieldAndEditTable(C)"},
      {"&Tabelle/&Fornitori/Scadenze", "ShowDeadlineCodeTable(-,S)"},
      {"&Tabelle/&Fornitori/Listino", "ShowFieldTable(S,21)"},
      {"&Tabelle/&Fornitori/Condizioni di Pagamento", "ShowFieldTable(S,29)"},
      {"&Tabelle/&Fornitori/Sconti", "ShowFieldTable(S,20)"},
      {"&Tabelle/&Fornitori/Pagamenti", "ChooseCollectionPaymentType(S,0,0,-)"},
      {"&Tabelle/&Fornitori/Scegli ...", "ChooseFieldAndEditTable(S)"},
      {"&Tabelle/&Articoli/Aliquote IVA", "ShowFieldTable(A,5)"},
      {"&Tabelle/&Articoli/Unità di Misura", "ShowFieldTable(A,4)"},
      {"&Tabelle/&Articoli/Sconti sulle Vendite", "ShowFieldTable(A,11)"},
      {"&Tabelle/&Articoli/Sconti sugli Acquisti", "ShowFieldTable(A,61)"},
      {"&Tabelle/&Articoli/Taglia-Misura", "ShowFieldTable(A,50)"},
      {"&Tabelle/&Articoli/Colore", "ShowFieldTable(A,51)"},
      {"&Tabelle/&Articoli/Ricarico in %", "ShowFieldTable(A,15)"},
      {"&Tabelle/&Articoli/Prezzi x Quantità", "ShowPriceTable(-,-,0,0,0,0)"},
      {"&Tabelle/&Clienti/Categoria A", "ShowFieldTable(C,22)"},
      {"&Tabelle/&Clienti/Categoria B", "ShowFieldTable(C,23)"},
      {"&Tabelle/&Clienti/Categoria C", "ShowFieldTable(C,24)"},
      {"&Tabelle/&Articoli/Tipo Articolo", "ShowFieldTable(A,16)"},
      {"&Tabelle/&Articoli/Categoria A", "ShowFieldTable(A,17)"},
      {"&Tabelle/&Articoli/Categoria B", "ShowFieldTable(A,18)"},
      {"&Tabelle/&Articoli/Cat. C o Magazzino", "ShowFieldTable(A,19)"},
      {"&Tabelle/&Articoli/Scegli ...", "ChooseFieldAndEditTable(A)"},
      {"&Utilità/&Parametri/Vendita/Vendita al dettaglio", "ShowRetailParameters(1)"},
      {"&Utilità/&Parametri/Importa .../Dati Sistema", "ImportParametersFile(1)"},
      {"&Utilità/&Parametri/Importa .../Personalizzazione", "ImportParametersFile(0)"},
      {"&Utilità/&Parametri/Configura .../Mail", "ShowEmailAccountSettings(0)"},
      {"&Utilità/&Parametri/Configura .../Pec", "ShowEmailAccountSettings(1)"},
      {"&Utilità/&Parametri/Configura .../Pec  2", "ShowEmailAccountSettings(2)"},
      {"&Utilità/&Parametri/Configura .../Tracciati Filconad/Ordini", "ConfigureFilconadLayouts(3)"},
      {"&Utilità/&Parametri/Configura .../Tracciati Filconad/DdT", "ConfigureFilconadLayouts(2)"},
      {"&Utilità/&Parametri/Configura .../Tracciati Filconad/Fatture", "ConfigureFilconadLayouts(1)"},
      {"&Utilità/&Parametri/Configura .../Dati Euritmo (EDI)", "ShowEdiSenderData()"},
      {"&Utilità/&Parametri/Configura .../Data di Default", "ApplyReferenceDateChoice()"},
      {"&Utilità/&Dati Sistema", "RunSystemDataCommand()"},
      {"&Utilità/Cerca Parametro", "ShowSettingsSearch()"},
      {"&Utilità/Dati Azienda", "OpenCompanySetup(0,0)"},
      {"&Utilità/Seleziona Azienda", "SwitchCompany(0)"},
      {"&Utilità/Esempi", "ApplyExampleDataChoice()"},
      {"&Utilità/Scegli Lingua", "ShowLanguageForm(0)"},
      {"&Utilità/Personalizza Lingua", "ShowLanguageForm(1)"},
      {"&Utilità/Calcolatrice", "ShowCalculator(-,0)"},
      {"&Utilità/Word Interno", "ShowWordProcessor(-)"},
      {"&Utilità/&Codici Scadenze", "ShowDeadlineCodeBuilder(-,0)"},
      {"&Utilità/Log Programma/Anagrafica", "ShowProgramLog(Anagrafica,1)"},
      {"&Utilità/Log Programma/Vendite/Acquisti", "ShowProgramLog(Vendite/Acquisti,2)"},
      {"&Utilità/Log Programma/Documenti", "OpenDocumentRecordViewer()"},
      {"&Utilità/Log Programma/Opzioni Selezionate/Anno in corso", "ShowOptionsLog(Anno in corso,0)"},
      {"&Utilità/Log Programma/Opzioni Selezionate/Anno precedente", "ShowOptionsLog(Anno precedente,1)"},
      {"&Utilità/Log Programma/Opzioni Selezionate/Anno Contabile", "ShowOptionsLog(Anno Contabile,2)"},
      {"&Utilità/Log Programma/Posizione Finestra", "ShowWindowPositionMessage()"},
      {"&Utilità/Lista Errori", "ShowLogViewer(Lista Errori,@ErrorLog,,,0)"},
      {"&Utilità/Controllo Accessi", "ShowUserAccessForm()"},
      {"&Utilità/Metti in Pausa", "PauseProgram()"},
      {"&Utilità/&Salvataggio Dati", "ShowDataSaveWindow()"},
      {"&Utilità/Esporta Archivi", "ShowArchiveExport()"},
      {"&Utilità/Sblocca Archivi", "UnlockMultiUserArchives()"},
      {"&Utilità/Controllo Archivi", "CheckArchivesCommand()"},
      {"&Utilità/Importa e Ripristina Archivi", "ShowArchiveRestore()"},
      {"&Utilità/Importa da ... Lumbrace", "ImportFromOtherProgram(4)"},
      {"&Utilità/Importa da ... Dunvik", "ImportFromOtherProgram(3)"},
      {"&Utilità/Importa da ... Pelmar", "ImportFromOtherProgram(1)"},
      {"&Utilità/Converti Dati Versione Precedente", "ConvertPreviousVersionCommand()"},
      {"&Utilità/Carica Dati creati in off-line", "ImportOffLineData(1)"},
      {"&Utilità/Configurazione Iniziale del Programma", "InitialConfigurationCommand()"},
      {"&Utilità/Apri Cartella .../Livello superiore", "ExploreFolder(@ProgramParent)"},
      {"&Utilità/Apri Cartella .../Programma", "ExploreFolder(@ProgramFolder)"},
      {"&Utilità/Apri Cartella .../Archivi", "ExploreFolder(@ArchivesFolder)"},
      {"&Utilità/Apri Cartella .../di Scambio (Pdf)", "ExploreFolder(@ExchangeFolder)"},
      {"&Utilità/Apri Cartella .../Fatture Elettroniche", "ExploreFolder(@EInvoiceFolder)"},
      {"&Help/Avvia Teleassistenza", "ShellOpenFile(@RemoteAssistance)"},
      {"&Help/Scarica software per Teleassistenza", "OpenWebPage(@Web:teleassistenza)"},
      {"&Help/&Versione", "ShowAboutBox()"},
      {"&Help/Verifica se ci sono Aggiornamenti", "CheckForUpdatesCommand()"},
      {"&Help/Aggiornamenti online", "OnlineUpdateCommand()"},
      {"&Help/Assistenza Telefonica", "ShowInfoTopic(3,Assistenza Telefonica)"},
      {"&Help/Invio Dati in Assistenza", "ShowSupportDataWindow()"},
      {"&Help/Come utilizzarlo su una chiavetta USB", "ShowInfoTopic(8,Come utilizzarlo su una chiavetta USB)"},
      {"&Help/Come disinstallare il Programma", "ShowInfoTopic(7,Come disinstallare)"},
      {"&Help/Visualizza i Termini di Licenza", "ShowInfoTopic(9,Termini di Licenza)"},
      {"&Help/Elenco Aggiornamenti", "ShowRichTextFile(Aggiornamenti,@Program:wiAggiorX.rtf,1,0,0)"},
      {"&Help/Manuale", "ShowHelpManual()"},
      {"&Help/Manuale in \"PDF\"", "ShellOpenFile(@HelpP:Manuale.pdf)"},
      {"&Help/Specifiche Tecniche Fattura Elettronica/Fattura Normale", "ShellOpenFile(@Specification:0)"},
      {"&Help/Specifiche Tecniche Fattura Elettronica/Fattura Semplificata", "ShellOpenFile(@Specification:1)"},
      {"&Help/Caratteristiche del programma", "ShellOpenFile(@HelpP:CaratteristicheBrisoval.pdf)"},
      {"&Help/Video Corsi su YouTube", "OpenWebPage(@Web:videocorsi)"},
      {"Assistenza/Avvia Teleassistenza", "ShellOpenFile(@RemoteAssistance)"},
      {"Assistenza/Informazioni", "ShowInfoTopic(3,Assistenza Telefonica)"},
  };
  // operator[] replaces the value of an equal key without notice, so a path belongs either to the
  // loops above or to this list, not to both.
  for (auto it = single.begin(); it != single.end(); ++it) e[it.key()] = it.value();
  // The path holds the operator number padded to two digits and the call holds it plain: 3 gives
  // ".../03" and "ShowRetailSale(1,0,0,3)". The item that names no operator passes 0 in that
  // place.
  for (int n = 1; n <= 30; ++n)
    e[QStringLiteral("&Vendite/Vendita al Dettaglio per Utente/%1").arg(n, 2, 10, QChar('0'))] =
        QStringLiteral("ShowRetailSale(1,0,0,%1)").arg(n);
  // The e-invoice commands, in the "Xml" sub-menu and in the pop-up of the "Xml" button.
  const QMap<QString, QString> einvoice = {
      {"Crea il Formato Elettronico (Xml)", "ShowDocumentPrintDialog(1,3)"},
      {"Controllo Fattura Elettronica", "OpenEInvoiceLink()"},
      {"Firma Digitale", "OpenSummaryInMode(1,1,0)"},
      {"Invio tramite pec", "OpenSummaryInMode(2,1,0)"},
      {"Invio file archivio FE (zip)", "OpenSummaryInMode(3,1,3)"},
      {"Contabilizza Fatture Elettroniche", "ShowDocumentSummary(1,6)"},
      {"Esporta le FE per il Commercialista", "OpenSummaryInMode(3,1,1)"},
      {"Visualizzatore Fatture Elettroniche", "ViewChosenInvoiceFile()"},
      {"Importa Fattura Elettronica", "RunDocumentImport(1,0,-,1)"},
      {"Scarica i Dati dalla pec", "ShowDocumentSummary(1,7)"},
      {"Riepilogo con Dati SdI", "OpenSummaryInMode(3,1,2)"},
      {"Archiviazione", "OpenSummaryInMode(3,1,0)"},
      {"Conservazione", "OpenPreservationWindow(1)"},
      {"Apri Cartella", "ExploreFolder(@EInvoiceFolder)"},
  };
  // Each caption gives two entries with the same call, so the 14 captions above become 28 paths. A
  // command added to one of the two menus only must not go into the shared list.
  for (auto it = einvoice.begin(); it != einvoice.end(); ++it) {
    e["&Vendite/&Fatture/Xml/" + it.key()] = it.value();
    e["PopupMenuFE/" + it.key()] = it.value();
  }
  // These two are written out because their captions differ, "allo SdI" in the sub-menu and "al
  // SdI" in the pop-up, although the call is the same.
  e["&Vendite/&Fatture/Xml/Controllo Fatture non inviate allo SdI"] = "RunUnsentInvoicesCheck(0)";
  e["PopupMenuFE/Controllo Fatture non inviate al SdI"] = "RunUnsentInvoicesCheck(0)";
  return e;
}

// Each command starts by asking whether a new year has begun on the computer's date: the working
// year and the documents' year move once, said once; a working date the user fixed stays.
TEST_F(MainCommandsTest, ANewYearMovesTheWorkingYearOnceAndAFixedDateStays) {
  // One minute before the year ends. The clock is fixed before the year is taken, so that the test
  // starts from 2026 whatever the real date is.
  core::SetFixedClock(QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
  core::LoadReferenceDate();
  documents::TakeWorkingYear();
  // Called while the year has not changed yet. It must stay silent, since the check below allows
  // one message in all.
  documents::FollowWorkingYear();
  // Two minutes later by the fixed clock, but already in 2027.
  core::SetFixedClock(QDateTime(QDate(2027, 1, 1), QTime(0, 1)));
  documents::FollowWorkingYear();
  // The second call on the same date shows that the change is announced once and not at each
  // command.
  documents::FollowWorkingYear();
  EXPECT_EQ(port.messageTexts(),
            QStringList{QStringLiteral("È iniziato il nuovo anno: l'anno di lavoro passa dal 2026 al 2027")});
  EXPECT_EQ(documents::WorkingYearGlobals().WorkingYear, 2027);
  // The documents keep a year of their own, which must move together with the working year.
  EXPECT_EQ(documents::Doc().CurrentDocYear, 2027);
  // Drops the message of the first part, so that the empty list at the end speaks for the second
  // part alone.
  port.clear();
  core::ReferenceDateState& r = core::ReferenceDateGlobals();
  r.UsePcDate = false;  // the test is about a working date the user fixed
  r.FixedWorkingDate = core::DateTimeFromDate(QDate(2027, 6, 30));
  // Loaded again after the two fields are changed, so that the fixed date is in force before the
  // clock moves on.
  core::LoadReferenceDate();
  // The computer now says 2028 while the fixed date is still in 2027: the year must stay 2027, and
  // nothing may be said.
  core::SetFixedClock(QDateTime(QDate(2028, 1, 2), QTime(9, 0)));
  documents::FollowWorkingYear();
  EXPECT_EQ(documents::WorkingYearGlobals().WorkingYear, 2027);
  EXPECT_EQ(port.messageTexts(), QStringList{});
}

TEST_F(MainCommandsTest, EveryItemReachesItsRoutineWithItsArguments) {
  // With stubs that answer false no window opens, and the steps that depend on a true answer do
  // not run.
  StubAllRoutines();
  const QMap<QString, QString> expected = ExpectedCalls();
  int checked = 0;
  for (auto it = expected.begin(); it != expected.end(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    const core::MainCommand* c = core::FindMainCommandByPath(it.key());
    // Ends the test at the first missing path, because the next lines read through the pointer.
    ASSERT_NE(c, nullptr);
    const QStringList calls = Fire(c->name);
    // A hard stop as well: first() on an empty list is not allowed.
    ASSERT_FALSE(calls.isEmpty());
    // Only the first call is compared, because steps after the routine may add calls of their own
    // to the log.
    EXPECT_EQ(calls.first(), it.value());
    ++checked;
  }
  // Every item of the table that calls a routine is among the expected ones.
  int withRoutine = 0;
  for (const core::MainCommand& c : core::MainCommandTable())
    if (!c.routine.isEmpty()) {
      // The opposite direction: the loop above finds expected items missing from the table, this
      // one finds table items missing from the map. Entries without a routine are not counted.
      ++withRoutine;
      EXPECT_TRUE(expected.contains(core::MainCommandPath(c).join('/')))
          << core::MainCommandPath(c).join('/').toStdString();
    }
  // Catches what the two loops let through. If two table entries shared one path, both lookups
  // would succeed, but the map holds the path once, so checked would be one less than withRoutine.
  EXPECT_EQ(checked, withRoutine);
}

// Each subsystem binds its own routines: every routine the table names is bound by one of them
// (or, for the windows, by the forms when the main window is built), and each binding is the
// subsystem's own service, so a call reaches its owner.
TEST_F(MainCommandsTest, EveryRoutineOfTheTableIsBoundByItsSubsystem) {
  // The same two names that StubAllRoutines adds by hand. A routine that only a form binds belongs
  // in both lists.
  const QStringList windowRoutines = {"ChooseDocumentSeries", "ShowUserAccessForm"};
  for (const core::MainCommand& c : core::MainCommandTable())
    if (!c.routine.isEmpty() && !windowRoutines.contains(c.routine)) {
      EXPECT_TRUE(CommandRoutines().Routines.contains(c.routine)) << c.routine.toStdString();
    }
  // Run without stubs: SetUp took the archive windows' binding out, so the real routine ends in
  // the placeholder. The log line shows how the argument list is written, joined by commas inside
  // brackets.
  core::CallCommandRoutine(QStringLiteral("OpenQuickModification"), {"A", "0"});
  EXPECT_TRUE(core::PlaceholderReached("OpenQuickModification"));
  EXPECT_EQ(CommandRoutines().CallLog.last(), QStringLiteral("OpenQuickModification(A,0)"));
}

TEST_F(MainCommandsTest, EveryToolbarButtonRunsItsMenuItem) {
  StubAllRoutines();
  struct Case {
    // The button is given by toolbar and caption. In these rows the number after # goes with the
    // group: 1 to 4 match C, S, A and P on the first toolbar, and kinds 4, 3, 2 and 1 on the
    // second.
    QString button, call;
  };
  // A sample and not the whole toolbar: the rows change the archive or the document kind along
  // with the action, so a button tied to its neighbour's item would show a wrong letter or number.
  const Case cases[] = {
      {"ToolBarAnagrafica/Nuovo#1", "InsertMasterRecord(C,0,1,-,0,0)"},
      {"ToolBarAnagrafica/Modifica#2", "EditMasterRecords(S,0)"},
      {"ToolBarAnagrafica/Visualizza#3", "EditMasterRecords(A,1)"},
      {"ToolBarAnagrafica/Stampa#4", "MasterListPrint(P,0)"},
      {"ToolBarAnagrafica/ Apri ", "OpenArchiveDialog()"},
      {"ToolBarVendite/Nuovo#1", "OpenDocumentEditor(4,3,0,0,0,0,1,1,0,0)"},
      {"ToolBarVendite/Modifica#2", "OpenDocumentEditor(3,3,0,1,0,0,1,0,0,0)"},
      {"ToolBarVendite/Stampa#3", "ShowDocumentPrintDialog(2,1)"},
      {"ToolBarVendite/Nuova", "OpenDocumentEditor(1,3,0,0,0,0,1,1,0,0)"},
      {"ToolBarVendite/Riepilogo#4", "ShowDocumentSummary(1,1)"},
      {"ToolBarVendite/Dettaglio", "ShowRetailSale(1,0,0,0)"},
      {"ToolBarVendite/Incassi", "ShowDocumentSummary(1,0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button.toStdString());
    const core::MainCommand* button = core::FindMainCommandByPath(c.button);
    ASSERT_NE(button, nullptr);
    // Fire also switches on the menu item the button stands for, and the call logged first is that
    // item's, with the item's arguments.
    const QStringList calls = Fire(button->name);
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.first(), c.call);
  }
  // Every button runs a menu item that exists.
  for (const core::MainCommand& c : core::MainCommandTable())
    if (c.kind == core::MainItemKind::Button) {
      // Checks all the buttons, including those the sample above leaves out: a sameAs that names
      // no item gives null here.
      EXPECT_NE(core::FindMainCommand(c.sameAs), nullptr) << c.name.toStdString();
    }
}

TEST_F(MainCommandsTest, StepsAfterTheRoutine) {
  // True lets the steps that wait for a successful routine run.
  StubAllRoutines(true);
  // "Parametri" of articles refreshes the state, then logs; "Importa e Ripristina" closes.
  Fire(core::RegistryItemName('A', "Parametri"));
  Fire(core::RegistryItemName('C', "Nuovo"));
  Fire("ImportaRipristina");
  // Three commands have run and only the last may ask the window to close, so the count is exactly
  // one.
  EXPECT_EQ(view.closeRequests, 1);
  // Read after all three commands, so finding both lines also shows that a later entry is added to
  // the log and does not replace the earlier one.
  const QString log = core::ProgramLogGlobals().ModuleLogs[9];
  EXPECT_TRUE(log.contains("<007> Parametri Articoli")) << log.toStdString();
  EXPECT_TRUE(log.contains("<068> Inserisci Cliente")) << log.toStdString();
  // The routine answered false: the steps after "when true" do not run.
  StubAllRoutines(false);
  Fire("ImportaRipristina");
  // The counter is not reset, so a value still at 1 means that the second run asked for nothing.
  EXPECT_EQ(view.closeRequests, 1);
}

TEST_F(MainCommandsTest, ItemsReachThePlaceholderOfTheirOwner) {
  // No stubs here: the command runs through its real binding down to the placeholder, which SetUp
  // made reachable.
  Fire(core::RegistryItemName('C', "ModificaRapida"));
  EXPECT_TRUE(core::PlaceholderReached("OpenQuickModification"));
  ASSERT_FALSE(port.boxes().isEmpty());
  // The box names the function the user asked for.
  EXPECT_EQ(port.boxes().last().text, "Funzione non ancora disponibile: Anagrafica > Clienti > Modifica Rapida");
}

TEST_F(MainCommandsTest, RefusedArchiveMaintenanceDisablesItsCommands) {
  // The right is tested with access control on and a user logged in; number 1 is also the index of
  // that user's entry.
  core::Users().AccessControlOn = true;
  auto& users = core::Users();
  users.LoggedUserNumber = 1;
  users.Users[1].LoginName = "MARIO";
  // One letter for each module, all set to L, so that the single change on the next line is the
  // only restriction.
  users.Users[1].AccessType = QString(78, QChar('L'));
  // Modules count from 1 and the string from 0, so module 26 is the letter at index 25.
  users.Users[1].AccessType[25] = QChar('X');  // module 26 blocked
  // The items do not follow the string by themselves: their flags change when this function runs,
  // so it is called again after each edit of the rights.
  core::ApplyArchiveMaintenanceRight();
  for (QChar a : {QChar('C'), QChar('S'), QChar('A'), QChar('P')}) {
    SCOPED_TRACE(QString(a).toStdString());
    for (const char* key : {"Cancella", "ModificaRapida", "SerieModificaRapida"})
      EXPECT_FALSE(MenuItem(core::RegistryItemName(a, key)).enabled) << key;
    // The restriction reaches only the maintenance commands; ordinary editing stays open to the
    // same user.
    EXPECT_TRUE(MenuItem(core::RegistryItemName(a, "Modifica")).enabled);
  }
  EXPECT_FALSE(MenuItem("CancellaArchivio").enabled);
  // A disabled item runs nothing.
  StubAllRoutines();
  CommandRoutines().CallLog.clear();
  // Called directly and not through Fire, which would enable the item first and defeat the check.
  // That is also why the log is cleared by hand above.
  core::RunMainCommand(core::RegistryItemName('C', "Cancella"), view);
  EXPECT_TRUE(CommandRoutines().CallLog.isEmpty());

  // Giving the letter back must enable the items again: the function has to switch them on as well
  // as off.
  users.Users[1].AccessType[25] = QChar('L');
  core::ApplyArchiveMaintenanceRight();
  EXPECT_TRUE(MenuItem(core::RegistryItemName('C', "Cancella")).enabled);
  EXPECT_TRUE(MenuItem("CancellaArchivio").enabled);
}

TEST_F(MainCommandsTest, NetworkStationOtherThanMainDisablesStructureCommands) {
  // Both flags matter: a network installation, on a station that is not the main one.
  core::WS().MultiUserMode = true;
  core::WS().IsMainWorkstation = false;
  core::RefreshNetworkMenus();
  // Run after the network refresh on purpose: the checks below then also prove that the general
  // refresh does not enable again what the network rule switched off.
  core::RefreshMenus();
  for (const QString& name :
       {core::RegistryItemName('C', "Ordina"), QString("ControlloArchivi"), QString("ImportaRipristina"),
        core::StructureItemName('A', "Lunghezza"), QString("CreaNuovoArchivio"), QString("CancellaArchivio")})
    EXPECT_FALSE(MenuItem(name).enabled) << name.toStdString();
  // On such a station the unlock command is shown and the archive check is hidden.
  EXPECT_TRUE(MenuItem("SbloccaArchivi").visible);
  EXPECT_FALSE(MenuItem("ControlloArchivi").visible);
  // Back to a single station. The network refresh alone must undo its own changes: the unlock
  // command goes and the archive check is enabled again.
  core::WS().MultiUserMode = false;
  core::RefreshNetworkMenus();
  EXPECT_FALSE(MenuItem("SbloccaArchivi").visible);
  EXPECT_TRUE(MenuItem("ControlloArchivi").enabled);
}

// No remote assistance exists: a new installation shows neither its start nor its download.
TEST_F(MainCommandsTest, NoRemoteAssistanceCommandOnANewInstallation) {
  core::RefreshMenus();
  EXPECT_FALSE(MenuItem("AvviaTeleassistenza").visible);
  EXPECT_FALSE(MenuItem("eleassistenza_14").visible);
  EXPECT_FALSE(MenuItem("ScaricaTeleassistenza").visible);
  // The telephone item only shows a text of the program, so it stays when the other three go.
  EXPECT_TRUE(MenuItem("AssistenzaTelefonica").visible);
}

// The Help commands that open a page or a program of the installation show only when it has
// them, whichever of the program's refreshes ran last: a new installation offers none of them; a
// page set brings its command; a remote-assistance program that runs here brings "Avvia
// Teleassistenza" and "Assistenza" in place of the download.
TEST_F(MainCommandsTest, HelpCommandsShowOnlyWhatTheInstallationHas) {
  // Each case checks all six names, so it proves both that its own command appears and that the
  // others stay hidden.
  const QStringList commands{"AvviaTeleassistenza",   "eleassistenza_14",    "ScaricaTeleassistenza",
                             "VerificaAggiornamenti", "AggiornamentiOnline", "VideoCorsi"};
  struct Case {
    const char* name;
    // Changes the one source the case is about; shown then lists the commands that must be
    // visible, and the remaining ones must not be.
    std::function<void()> set;
    QStringList shown;
  };
  // The lambdas below hold this by reference, so it must be declared before the table and live as
  // long as it.
  const QString page = QStringLiteral("https://pagina.example/");
  const Case cases[] = {
      {"a new installation", [] {}, {}},
      {"the update list",
       [] { setup::UpdateCheck().ListAddress = QStringLiteral("https://lista.example/"); },
       {"VerificaAggiornamenti"}},
      {"the download page", [&] { core::WebPages().UpdatesDownload = page; }, {"AggiornamentiOnline"}},
      {"the video courses", [&] { core::WebPages().VideoCourses = page; }, {"VideoCorsi"}},
      {"the remote assistance's download",
       [&] { core::WebPages().RemoteAssistanceDownload = page; },
       {"ScaricaTeleassistenza"}},
      {"a remote-assistance program that runs here",
       [&] {
         // The download page is set here too, yet its command is not among those shown: a program
         // that can run wins over the offer to download one.
         core::WebPages().RemoteAssistanceDownload = page;
         core::MainMenuSources().RemoteAssistanceAvailable = [] { return true; };
       },
       {"AvviaTeleassistenza", "eleassistenza_14"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The three sources are cleared before each case, so a row sets only what it needs and the
    // order of the rows does not matter.
    core::WebPages() = {};
    setup::UpdateCheck().ListAddress.clear();
    core::MainMenuSources().RemoteAssistanceAvailable = {};
    c.set();
    // Both refreshes are tried, each on its own. They are wrapped in one type so that a single
    // loop can call them.
    for (const std::function<void()>& refresh :
         {std::function<void()>(core::RefreshMenus), std::function<void()>(core::ShowStandardHelpMenus)}) {
      // Each item starts in the opposite state to the one expected. A refresh that simply left an
      // item alone would otherwise pass by luck.
      for (const QString& name : commands) MenuItem(name).visible = !c.shown.contains(name);
      refresh();
      for (const QString& name : commands)
        EXPECT_EQ(MenuItem(name).visible, c.shown.contains(name)) << name.toStdString();
    }
  }
}

TEST_F(MainCommandsTest, ToolbarChoicesShowAndHideTheGroups) {
  struct Case {
    QString choices;
    bool quotes, orders, ddt, retail;
    // What StoreToolbarChoices must write back once the choices are loaded. It differs from the
    // input when the input is not a usable set of six letters.
    QString stored;
  };
  // S shows a group and N hides it. The first letter belongs to the retail button, as the last row
  // shows, and the fourth to the orders, as the toggle after the loop shows.
  const Case cases[] = {
      {"SSNNSS", false, false, true, true, "SSNNSS"},
      {"NNNNNN", true, true, true, true, "SSSSSS"},      // no "S": the all-on default
      {"SSSSSSNNNN", true, true, true, true, "SSSSSS"},  // letters beyond the sixth change nothing
      {"NSSSSS", true, true, true, false, "NSSSSS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choices.toStdString());
    core::Customisation().MenuSectionFlags = c.choices;
    core::LoadToolbarChoices();
    EXPECT_EQ(MenuItem(core::SalesButtonName(4, "Nuovo")).visible, c.quotes);
    EXPECT_EQ(MenuItem(core::SalesButtonName(3, "Riepilogo")).visible, c.orders);
    EXPECT_EQ(MenuItem(core::SalesButtonName(2, "Stampa")).visible, c.ddt);
    EXPECT_EQ(MenuItem("ToolButton_Dettaglio").visible, c.retail);
    // Writes the state that loading left and not the text that was read, so "SSSSSSNNNN" comes
    // back as "SSSSSS".
    core::StoreToolbarChoices();
    EXPECT_EQ(core::Customisation().MenuSectionFlags, c.stored);
  }
  // A pop-up item toggles its tick and its group, and is kept at once: the next load (every
  // layout of the window runs one) does not bring the group back.
  core::RunMainCommand("Popup_Ordini", view);
  EXPECT_FALSE(MenuItem(core::SalesButtonName(3, "Nuovo")).visible);
  // The last row of the loop left "NSSSSS". Toggling the orders turns only the fourth letter,
  // which gives "NSSNSS".
  EXPECT_EQ(core::Customisation().MenuSectionFlags, QStringLiteral("NSSNSS"));
  core::LoadToolbarChoices();
  EXPECT_FALSE(MenuItem(core::SalesButtonName(3, "Nuovo")).visible);
  // Transfer choices enable the transfer items.
  core::MainMenus().TransferChoices = "NSSSSN";
  core::LoadToolbarChoices();
  // The letters follow the numbers of OpenDocumentTransfer: position 0 is quotes to orders, 1
  // quotes to DdT, 5 DdT to invoices. In "NSSSSN" the first and last are off and the second is on.
  EXPECT_FALSE(MenuItem(core::SalesItemName(4, "InOrdini")).enabled);
  EXPECT_TRUE(MenuItem(core::SalesItemName(4, "InDdT")).enabled);
  EXPECT_FALSE(MenuItem(core::SalesItemName(2, "InFatture")).enabled);
  // The options the system data dialog kept for the next runs win.
  core::Customisation().TransferOptionFlags = QStringLiteral("SNSSSSSSS");
  // "SNSSSSSSS" is the opposite of the earlier choices at the three positions checked, so each
  // answer below must flip if the kept options are the ones in force.
  core::LoadToolbarChoices();
  EXPECT_TRUE(MenuItem(core::SalesItemName(4, "InOrdini")).enabled);
  EXPECT_FALSE(MenuItem(core::SalesItemName(4, "InDdT")).enabled);
  EXPECT_TRUE(MenuItem(core::SalesItemName(2, "InFatture")).enabled);
}

// The update hint gets the folder the installer uses, not the folder the program runs from.
TEST_F(MainCommandsTest, OnlineUpdatePassesTheDefaultProgramFolder) {
  // The command itself stays real, because the call under test is made from inside it; the hint it
  // calls is a stub that only appears in the log.
  StubAllRoutines(false, {"OnlineUpdateCommand"});
  core::WebPages().UpdatesDownload = QStringLiteral("https://aggiornamenti.example/");  // the command needs its page
  port.answerNext(2);                                                                   // do not close now
  const QStringList calls = Fire("AggiornamentiOnline");
  // Looked for anywhere in the list and not in first place: the first entry is OnlineUpdateCommand
  // itself, and the hint comes after it.
  EXPECT_TRUE(calls.contains("ShowUpdateFolderHint(" + core::DefaultProgramFolder() + ")"))
      << calls.join(' ').toStdString();
  EXPECT_EQ(view.closeRequests, 0);
}

// "Aggiornamenti online" closes the program only toward its download page, handed to the browser:
// without a page (a new installation has none) it asks nothing and says why; answered "No", or
// when nothing opens the page, the program stays open.
TEST_F(MainCommandsTest, OnlineUpdateClosesTheProgramOnlyTowardItsOpenedPage) {
  struct Case {
    const char* name;
    const char* page;
    // 1 answers yes and 2 answers no.
    int answer;  // 0: no question expected
    bool openFails;
    bool closes;
  };
  const Case cases[] = {{"no page", "", 0, false, false},
                        {"answered No", "https://aggiornamenti.example/", 2, false, false},
                        {"nothing opens the page", "https://aggiornamenti.example/", 1, true, false},
                        {"answered Si", "https://aggiornamenti.example/", 1, false, true}};
  StubAllRoutines(false, {"OnlineUpdateCommand"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Boxes and opened pages pile up in the port across cases, so both it and the close counter
    // are reset for each row.
    port.clear();
    view.closeRequests = 0;
    core::WebPages().UpdatesDownload = QString::fromLatin1(c.page);
    // An answer is queued only where the question is expected. If the command did not ask, the
    // answer would remain and the pendingAnswers check below would fail.
    if (c.answer != 0) port.answerNext(c.answer);
    // Makes the next attempt to open something fail at once, which stands for a computer where
    // nothing takes the page.
    if (c.openFails) port.failNextOpen(testing_support::ScriptedUiPort::OpenFailure::AtOnce);
    Fire("AggiornamentiOnline");
    EXPECT_EQ(port.pendingAnswers(), 0);
    int questions = 0;
    // Counted by the beginning of the text, because the command may also show other boxes.
    for (const core::BoxRequest& box : port.boxes())
      if (box.text.startsWith(QStringLiteral("Chiudo il programma"))) ++questions;
    EXPECT_EQ(questions, c.answer != 0 ? 1 : 0);
    EXPECT_EQ(view.closeRequests, c.closes ? 1 : 0);
    if (c.answer == 0) {
      EXPECT_TRUE(port.opened().isEmpty());
      EXPECT_EQ(port.messageTexts(),
                QStringList{QStringLiteral("Non è impostata la pagina da cui scaricare gli aggiornamenti")});
    } else if (!c.openFails) {
      // The file name is added to the configured page. This branch also covers the row answered
      // No: the page is opened there too, and the answer decides only whether the program closes.
      EXPECT_EQ(port.opened(), QStringList{QStringLiteral("https://aggiornamenti.example/Brisoval.exe")});
    }
  }
}

TEST_F(MainCommandsTest, RetailOperatorsAndTheF8Key) {
  auto& sources = core::MainMenuSources();
  sources.RetailOperatorsInUse = [] { return true; };
  // Only operator 2 has a name and is active, so the checks below can tell one shown item from a
  // hidden one.
  sources.RetailOperatorName = [](int n) { return n == 2 ? QString("Anna") : QString(); };
  sources.RetailOperatorActive = [](int n) { return n == 2; };
  core::RefreshRetailUserMenu();
  EXPECT_TRUE(MenuItem("VenditaPerUtente").visible);
  EXPECT_TRUE(MenuItem("VenditaUtente02").visible);
  EXPECT_EQ(MenuItem("VenditaUtente02").caption, "Anna");
  EXPECT_FALSE(MenuItem("VenditaUtente01").visible);
  // The key belongs to one item at a time: to the choice of the operator while that menu is shown,
  // otherwise to the plain retail sale.
  EXPECT_EQ(MenuItem("ScegliUtente").shortcut, "F8");
  EXPECT_TRUE(MenuItem("VenditaDettaglio").shortcut.isEmpty());

  // Operators are still in use and the name is still there; having no active operator is enough to
  // hide the menu and move the key back.
  sources.RetailOperatorActive = [](int) { return false; };
  core::RefreshRetailUserMenu();
  EXPECT_FALSE(MenuItem("VenditaPerUtente").visible);
  EXPECT_EQ(MenuItem("VenditaDettaglio").shortcut, "F8");
  EXPECT_TRUE(MenuItem("ScegliUtente").shortcut.isEmpty());
}

// Left to the program's own sources, the per-operator menu follows the retail options: shown
// while the sale asks its operator, hidden when the operators are the program's users.
TEST_F(MainCommandsTest, RetailOperatorMenuFollowsTheSaleAskingItsOperator) {
  StubAllRoutines();                                    // the retail parameters stay as set here
  // Unlike the test above, no source is replaced here: the menu reads these retail settings
  // through the program's own functions.
  retail::RetailServices().RetailMultiOperator = true;  // "Gestire più utenti ..."
  retail::RetailServices().RetailOperatorNames[3] = QStringLiteral("Marco");
  // Index 3 of the two lists is the item VenditaUtente03: names and flags use the operator's
  // number directly.
  retail::RetailServices().RetailOperatorActive[3] = true;
  core::RefreshRetailUserMenu();
  EXPECT_TRUE(MenuItem("VenditaPerUtente").visible);
  EXPECT_TRUE(MenuItem("VenditaUtente03").visible);
  EXPECT_EQ(MenuItem("VenditaUtente03").caption, "Marco");
  // "Associare agli Utenti registrati con password" with logins: the login names the operator.
  retail::RetailParams().RetailOperatorsWithPassword = true;
  // The operator is still active and named. The menu goes only because the password option and the
  // access control are now both on.
  core::Users().AccessControlOn = true;
  core::RefreshRetailUserMenu();
  EXPECT_FALSE(MenuItem("VenditaPerUtente").visible);
  EXPECT_EQ(MenuItem("VenditaDettaglio").shortcut, "F8");
}

TEST_F(MainCommandsTest, ReservedCommandsAndArchiveCaptions) {
  core::RefreshMenus();
  EXPECT_FALSE(MenuItem(core::RegistryItemName('A', "ImportaArticoli")).visible);
  EXPECT_FALSE(MenuItem("ConfigurazioneIniziale").visible);
  // Switches on the commands that the two checks above found hidden; the next refresh shows them.
  core::CompanyNaming().ReservedCommandsEnabled = true;
  storage::ClientsArchive()->DAT.NomeFArchivio7 = "Clienti della ditta";  // 19 characters
  core::RefreshMenus();
  EXPECT_TRUE(MenuItem(core::RegistryItemName('A', "ImportaArticoli")).visible);
  EXPECT_TRUE(MenuItem("ImportaDaPelmar").visible);
  // The registry menu takes the archive's name in full, while the parameters item below gets a
  // shortened form.
  EXPECT_EQ(MenuItem(core::RegistryItemName('C', {})).caption, "Clienti della ditta");
  EXPECT_EQ(MenuItem("Parametri_Archivio_C").caption, core::ArchiveMenuCaption(storage::ClientsArchive(), {}, true));
  // The line above takes its expected value from the program's own function, so this check makes
  // sure separately that the name was really cut.
  EXPECT_TRUE(MenuItem("Parametri_Archivio_C").caption.endsWith("..."));
  // The header text kept for the registry is the same shortened caption, so the two must change
  // together.
  EXPECT_EQ(core::MainMenus().RegistryHeader[1], MenuItem("Parametri_Archivio_C").caption);
  EXPECT_EQ(MenuItem(core::SalesItemName(4, "InOrdini")).caption, "Trasferisci negli Ordini");
  // Off-line mode 0 hides "Carica Dati creati in off-line".
  core::ApplyModeMenuRules();
  EXPECT_FALSE(MenuItem("CaricaOffLine").visible);
  core::SystemData().OffLineMode = 2;
  core::ApplyModeMenuRules();
  EXPECT_TRUE(MenuItem("CaricaOffLine").visible);
}

// The program's logs open for every user: with the reserved commands on, the administrator's
// password is asked first, once in the run. The document records need both.
TEST_F(MainCommandsTest, ProgramLogsOpenAskingThePasswordOnlyWithTheReservedCommands) {
  struct Case {
    const char* name;
    bool reserved;
    bool passwordGiven;
    const char* item;
    // Whether the password check must appear in the call log, which is separate from whether the
    // log then opens: a refused password is asked for and opens nothing.
    bool asksPassword;
    bool opens;
  };
  // The document records are the exception: with the reserved commands off they neither ask nor
  // open, while the other logs open without asking.
  const Case cases[] = {
      {"log, reserved off", false, false, "Log_Anagrafica", false, true},
      {"options log, reserved off", false, false, "Log_Opzioni_Anno", false, true},
      {"log, password refused", true, false, "Log_Vendite", true, false},
      {"log, password given", true, true, "Log_Anagrafica", true, true},
      {"documents, reserved off", false, false, "Log_Documenti", false, false},
      {"documents, password given", true, true, "Log_Documenti", true, true},
  };
  // These three stay real because the password rule is in what they do; the check and the viewers
  // they call are stubs that leave a line in the log.
  StubAllRoutines(true, {"ShowProgramLog", "ShowOptionsLog", "OpenDocumentRecordViewer"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::CompanyNaming().ReservedCommandsEnabled = c.reserved;
    // Reset for each row, otherwise a password given in one row would spare the question in the
    // next.
    core::MainMenus().AdministratorPasswordGiven = false;
    // Copied so that the routine below holds its own value: it stays in the routine table after
    // this line is done.
    const bool given = c.passwordGiven;
    CommandRoutines().Routines["AdministratorPasswordCheck"] = [given](const QStringList&) { return given; };
    const QStringList calls = Fire(QString::fromLatin1(c.item));
    EXPECT_EQ(calls.contains(QStringLiteral("AdministratorPasswordCheck()")), c.asksPassword)
        << calls.join(' ').toStdString();
    // The command's own routine is logged even when the password is refused, so opening is
    // recognised by the viewer call that follows it.
    const bool opened = std::any_of(calls.begin(), calls.end(), [](const QString& call) {
      return call.startsWith(QStringLiteral("ShowLogViewer(")) ||
             call.startsWith(QStringLiteral("ShowDocumentRecordViewer"));
    });
    EXPECT_EQ(opened, c.opens) << calls.join(' ').toStdString();
    if (c.asksPassword && c.opens)  // given once, not asked again in the run
      EXPECT_FALSE(Fire(QStringLiteral("Log_Vendite")).contains(QStringLiteral("AdministratorPasswordCheck()")));
  }
}

TEST_F(MainCommandsTest, DocumentParametersRepeatWhileAsked) {
  // The routine with the loop stays real; choosing the series is a stub that answers true.
  StubAllRoutines(true, {"OpenDocumentParameters"});
  int shown = 0;
  // Bound after StubAllRoutines, which would otherwise overwrite it.
  CommandRoutines().Routines["ShowDocumentParametersForm"] = [&shown](const QStringList&) {
    // Asks for another round on the first and second showing (1 < 3, 2 < 3) and stops on the third
    // (3 < 3 is false), so the form appears three times.
    documents::Series().EditParametersInSuccession = ++shown < 3;
    return true;
  };
  Fire("Parametri_Vendita_1");
  EXPECT_EQ(shown, 3);
  // The series is chosen again before each showing, with the same arguments, and not just once for
  // the whole succession.
  EXPECT_EQ(CommandRoutines().CallLog.count("ChooseDocumentSeries(1,1,1,0)"), 3);
}

}  // namespace
