// The line tables of wiSys.dat and wiSysMul.dat: every line with its name, kind and meaning,
// bound to its field. wiSysMul.dat repeats a subset of the wiSys.dat lines in its own order.
#include "core/system_data_table.h"

#include "core/date_text.h"
#include "core/number_format_state.h"
#include "core/system_data_state.h"
#include "core/workstation_state.h"

namespace core {

namespace system_data_table {

// Runs of wiSysMul.dat lines: from sharedLine on, count lines that repeat wiSys.dat lines from
// systemLine on. A systemLine 0 marks lines of the shared file's own.
struct SharedRun {
  int sharedLine;
  // Counted from 1 as well, while the entries of SystemDataTable are reached from position 0, so
  // the builder subtracts 1: systemLine 16 is read at position 15. Since real line numbers begin
  // at 1, the value 0 is free to act as the marker that sends the run to SharedOwnLine instead.
  int systemLine;
  // Length of the run in both files at once: the two line numbers advance together, so {32, 78, 7}
  // pairs 32 with 78, 33 with 79, and so on up to 38 with 84. The block may only be as long as the
  // two files stay in step; where wiSysMul.dat leaves out or moves a line, a new run has to begin.
  int count;
};

// The runs are listed by ascending sharedLine and join without gaps: 1 + 14 = 15, 15 + 3 = 18, and
// so on to 278 + 2 = 280, which makes 279 lines, 276 of them repeated and three of the file's own.
// The systemLine column mostly climbs too, but four shared lines step out of that order: 28
// repeats 56, 45 repeats 94, 48 repeats 68 and 267 repeats 95. Sorting the runs by systemLine
// would therefore change the layout of the file. When a line is added or removed, every sharedLine
// after it has to be shifted as well.
constexpr SharedRun kSharedRuns[] = {
    {1, 1, 14},    {15, 16, 3},   {18, 21, 4},   {22, 37, 1},   {23, 58, 2},     {25, 63, 3},    {28, 56, 1},
    {29, 66, 2},   {31, 70, 1},   {32, 78, 7},   {39, 86, 2},   {41, 89, 2},     {43, 100, 2},   {45, 94, 1},
    {46, 103, 2},  {48, 68, 1},   {49, 110, 4},  {53, 118, 3},  {56, 123, 2},    {58, 0, 2},     {60, 129, 9},
    {69, 139, 1},  {70, 144, 2},  {72, 155, 8},  {80, 165, 48}, {128, 213, 120}, {248, 333, 14}, {262, 349, 2},
    {264, 0, 1},   {265, 352, 1}, {266, 354, 1}, {267, 95, 1},  {268, 361, 2},   {270, 364, 3},  {273, 368, 1},
    {274, 371, 1}, {275, 398, 1}, {276, 401, 1}, {277, 406, 1}, {278, 408, 2},
};

// The lines of the shared file that repeat no wiSys.dat line.
SettingLine SharedOwnLine(int line) {
  // The switch works on the number in wiSysMul.dat, which the caller forms as sharedLine + i. The
  // run {58, 0, 2} asks for 58 and then 59, and {264, 0, 1} asks for 264, so these three numbers
  // are the full set of arguments that the present run table produces.
  switch (line) {
    case 58:
      return ReservedSetting(58, QStringLiteral("SharedReserved58"), LineKind::Boolean,
                             QStringLiteral("reserved: written as false, ignored when read"));
    // Second line of the run {58, 0, 2}, reached with i = 1. Its kind differs from the line before
    // it, Text against Boolean, so the two reserved lines are not interchangeable: one is written
    // as false and the other as an empty line.
    case 59:
      return ReservedSetting(59, QStringLiteral("SharedReserved59"), LineKind::Text,
                             QStringLiteral("reserved: written empty, ignored when read"));
    default:
      return BRISOVAL_SETTING(SystemDataState, 264, InvoicePostingAccounts, Text,
                              "the default settings of the document print-and-post dialog, kept "
                              "only in this file");
  }
}

// Builds the wiSysMul.dat table by walking kSharedRuns in order and appending one entry for each
// line a run covers. A repeated line starts as a copy of the wiSys.dat entry and is then
// renumbered and given a new meaning, so its name, kind and field are written down once, in
// SystemDataTable. A change of kind or field there thus reaches both files. SharedSystemDataTable
// calls this once and keeps the result, so the work is not repeated for each use.
SettingsTable BuildSharedTable() {
  // The first use of SystemDataTable builds that table, so it is complete before any entry is
  // copied, whichever of the two tables a caller asks for first. The dependency runs in one
  // direction: SystemDataTable must not call SharedSystemDataTable in turn, since re-entering the
  // initialisation of a function's static variable is undefined behaviour.
  const SettingsTable& system = SystemDataTable();
  // Filled purely by appending, so the order of kSharedRuns becomes the order of the table, and
  // shared line n ends up at position n - 1, the same rule that SystemDataTable follows.
  SettingsTable shared;
  // Sets aside room in advance so that the table need not grow step by step. It adds no entries
  // and does not limit the length: the number of lines comes from the counts in kSharedRuns, which
  // add up to 279. When the runs change, the constant should be brought into line with that sum,
  // as nothing in this function compares the two.
  shared.reserve(kSharedSystemDataLineCount);
  // Each run is handled by itself and nothing is carried over from the one before. The numbers
  // come from the run's own sharedLine, so a run put in the wrong place would still get the
  // numbers it states, but its entries would stand at the wrong positions.
  for (const SharedRun& run : kSharedRuns) {
    for (int i = 0; i < run.count; ++i) {
      SettingLine e = run.systemLine == 0 ? SharedOwnLine(run.sharedLine + i) : system.at(run.systemLine + i - 1);
      if (run.systemLine != 0) e.meaning = QStringLiteral("as wiSys.dat line %1").arg(run.systemLine + i);
      e.line = run.sharedLine + i;
      // The entry is added after both changes, so the table receives the finished version. Exactly
      // one entry is added in each pass, which is what ties the length of the table to the sum of
      // the counts.
      shared.push_back(e);
    }
  }
  // With the present runs this hands over 279 entries, numbered 1 to 279 in order. The caller
  // stores the table in a static variable, so it does not refer back to the wiSys.dat table for
  // its numbers or meanings.
  return shared;
}

}  // namespace system_data_table

// Describes wiSys.dat as one entry per line, 410 in all, listed in file order. The table is built
// on the first call and every later call returns the same object. BuildSharedTable finds line n at
// position n - 1, so the order here is part of the contract: an entry inserted in the middle would
// shift the later ones and make kSharedRuns point at the wrong settings, even if the numbers
// written in the entries were right. A line that is no longer needed is kept as a ReservedSetting
// for the same reason.
BRISOVAL_TABLE_BUILDER const SettingsTable& SystemDataTable() {
  static const SettingsTable table = {
      BRISOVAL_SETTING_IN(
          NumberFormatGlobals, 1, ThousandsSeparatorMode, Integer,
          "ThousandsSeparatorMode: item of \"Separatore delle migliaia\" (0 punto, 1 spazio, 2 niente) (page 30)"),
      BRISOVAL_SETTING_IN(NumberFormatGlobals, 2, TruncateHiddenDecimals, Boolean,
                          "\"Troncare la parte non visualizzata dei decimali\" (page 30)"),
      BRISOVAL_SETTING(SystemDataState, 3, DefaultVatRate, Real,
                       "DefaultVatRate: VAT % used when a line gives none (page 80)"),
      BRISOVAL_SETTING(SystemDataState, 4, SalePricesIncludeVat, Boolean,
                       "\"Prezzi di vendita IVA compresa\" (page 90)"),
      BRISOVAL_SETTING(SystemDataState, 5, PurchaseCostsIncludeVat, Boolean,
                       "\"Costi d'acquisto IVA compresa\" (page 90)"),
      BRISOVAL_SETTING(SystemDataState, 6, SizeColourEntryMode, Integer,
                       "SizeColourEntryMode: \"Inserimento facilitato degli articoli con Taglie e Colori\" (0 no, 1 "
                       "si, 2 si Tab. ridotta) (page 90)"),
      BRISOVAL_SETTING(SystemDataState, 7, SalePriceFormat, Integer,
                       "format code \"Prezzi di Vendita\" (SalePriceFormat, page 31)"),
      BRISOVAL_SETTING(SystemDataState, 8, TotalsFormat, Integer,
                       "format code \"Totali Documenti\" (TotalsFormat, page 31)"),
      BRISOVAL_SETTING(SystemDataState, 9, CashBookAmountFormat, Integer,
                       "format code \"Importi Prima Nota\" (page 31)"),
      BRISOVAL_SETTING(SystemDataState, 10, SecondCurrencyFormat, Integer,
                       "format code \"Importi in \"Moneta 2\"\" (SecondCurrencyFormat, page 31)"),
      BRISOVAL_SETTING(SystemDataState, 11, StatementAmountFormat, Integer,
                       "format code \"Importi Estratti Conto\" (page 31)"),
      BRISOVAL_SETTING(SystemDataState, 12, DeadlineAmountFormat, Integer,
                       "format code \"Importi Scadenze\" (DeadlineAmountFormat, page 31)"),
      BRISOVAL_SETTING(SystemDataState, 13, QuantityFormat, Integer,
                       "format code \"Quantità \" (QuantityFormat, page 31)"),
      BRISOVAL_SETTING(SystemDataState, 14, PercentPlusFormat, Integer,
                       "format code \"Percentuali +\" (PercentPlusFormat, page 31)"),
      ReservedSetting(15, QStringLiteral("Reserved15"), LineKind::Boolean,
                      QStringLiteral("reserved: read, then forced to false; written as false")),
      ReservedSetting(16, QStringLiteral("Reserved16"), LineKind::Real,
                      QStringLiteral("reserved: written as 0 (an empty line), ignored when read")),
      BRISOVAL_SETTING(SystemDataState, 17, StatementBalanceCreditMinusDebit, Boolean,
                       "\"Saldo Estratto Conto = Avere - Dare\" (page 81)"),
      BRISOVAL_SETTING(SystemDataState, 18, PartyTotalsFromStatementsMode, Integer,
                       "\"Aggiorna anagrafica dagli estratti conto\" (0 No, 1 Si, rif. stesso periodo anno precedente, "
                       "2 Si, rif. tutto l'anno precedente) (page 80) (also called CustomerDataFromStatements)"),
      BRISOVAL_SETTING(SystemDataState, 19, PrintFontSize, Integer, "\"Dimensioni carattere di stampa\" (page 92)"),
      BRISOVAL_SETTING(SystemDataState, 20, FiscalPrinterEnabled, Boolean,
                       "\"Gestire la stampa dello scontrino su stampante fiscale\" (page 20)"),
      BRISOVAL_SETTING(SystemDataState, 21, AddHeaderDiscountsToLines, Boolean,
                       "\"Sommare gli sconti 1-2-3 della testata a quelli dettaglio documento\" (page 91)"),
      BRISOVAL_SETTING(SystemDataState, 22, LastSupplierMaxChars, Integer,
                       "\"Max caratteri ultimo Fornitore\" (page 90)"),
      BRISOVAL_SETTING(SystemDataState, 23, CollectionsIncomeCode, Text,
                       "movement code for collections (\"Codice per gli Incassi\", page 71; blank = the account code "
                       "is used) (also called CollectionMovementCode)"),
      BRISOVAL_SETTING(SystemDataState, 24, CollectionsPaymentCode, Text,
                       "movement code for payments (\"Codice per i Pagamenti\", page 71; blank = the account code is "
                       "used) (also called PaymentMovementCode)"),
      ReservedSetting(25, QStringLiteral("Reserved25"), LineKind::Text, QStringLiteral("reserved: written empty")),
      ReservedSetting(26, QStringLiteral("Reserved26"), LineKind::Text, QStringLiteral("reserved: written empty")),
      BRISOVAL_SETTING(SystemDataState, 27, WarnMasterInsert, Boolean, "\"L'inserimento dell'anagrafica\" (page 83)"),
      BRISOVAL_SETTING_IN(WS, 28, WorkstationUserCode, Integer,
                          "WorkstationUserCode (\"Codice identificativo utente\", page 40); a value below 1 becomes 1"),
      BRISOVAL_SETTING(SystemDataState, 29, OffLineFolder, Text,
                       "OffLineFolder: folder for the data of an off-line installation (page 80); when blank after "
                       "loading, the exchange folder is used"),
      ReservedSetting(30, QStringLiteral("Reserved30"), LineKind::Text,
                      QStringLiteral("reserved: written empty, ignored when read")),
      ReservedSetting(31, QStringLiteral("Reserved31"), LineKind::Text,
                      QStringLiteral("reserved: written empty, ignored when read")),
      ReservedSetting(32, QStringLiteral("Reserved32"), LineKind::Text,
                      QStringLiteral("reserved: written empty, ignored when read")),
      ReservedSetting(33, QStringLiteral("Reserved33"), LineKind::Text,
                      QStringLiteral("reserved: written empty, ignored when read")),
      ReservedSetting(34, QStringLiteral("Reserved34"), LineKind::Text,
                      QStringLiteral("reserved: written empty, ignored when read")),
      ReservedSetting(35, QStringLiteral("Reserved35"), LineKind::Text,
                      QStringLiteral("reserved: written empty, ignored when read")),
      BRISOVAL_SETTING_IN(WS, 36, WorkstationUserName, Text,
                          "WorkstationUserName: user name of this workstation (\"Nome\", page 40)"),
      BRISOVAL_SETTING(
          SystemDataState, 37, DescriptionCaseMode, Integer,
          "\"Convertire le descrizioni di alcune registrazioni\" (0 convertire tutti i caratteri in maiuscolo, 1 "
          "nessuna conversione, 2 convertire solo il primo carattere in maiuscolo) (page 80)"),
      BRISOVAL_SETTING(SystemDataState, 38, BackupEnabled, Boolean,
                       "\"Effettuare il salvataggio dei dati\" (periodic backup on, page 50)"),
      BRISOVAL_SETTING(SystemDataState, 39, BackupAskConfirm, Boolean,
                       "\"Chiedere conferma prima di effettuare il salvataggio\" (page 50)"),
      BRISOVAL_SETTING(SystemDataState, 40, BackupOnlyChanged, Boolean,
                       "\"Ottimizzare il salvataggio salvando solo i dati modificati\" (page 50)"),
      BRISOVAL_SETTING(SystemDataState, 41, BackupFolderEnabled[0], Boolean,
                       "backup folder 1 in use (\"Cartella 1\", page 51)"),
      BRISOVAL_SETTING(SystemDataState, 42, BackupFolderEnabled[1], Boolean,
                       "backup folder 2 in use (\"Cartella 2\", page 51)"),
      BRISOVAL_SETTING(SystemDataState, 43, BackupFolderEnabled[2], Boolean,
                       "backup folder 3 in use (\"Cartella 3\", page 51)"),
      BRISOVAL_SETTING(SystemDataState, 44, BackupAtStart, Boolean, "\"All'avvio del programma\" (page 50)"),
      BRISOVAL_SETTING(SystemDataState, 45, BackupAtExit, Boolean, "\"All'uscita del programma\" (page 50)"),
      BRISOVAL_SETTING(SystemDataState, 46, TimedBackupEnabled, Boolean,
                       "\"Ogni giorno\" (page 50) (also called BackupDaily)"),
      BRISOVAL_SETTING(SystemDataState, 47, TimedBackupHour, Integer,
                       "\"alle: ore\" (page 50) (also called BackupHour)"),
      BRISOVAL_SETTING(SystemDataState, 48, TimedBackupMinute, Integer,
                       "\"minuti\" (page 50) (also called BackupMinute)"),
      WithDefaultText(BRISOVAL_SETTING(SystemDataState, 49, BackupInterval[0], Integer,
                                       "days between backups to folder 1 (\"ogni quanti giorni salvare\", page 51)"),
                      QStringLiteral("random 1 to 11")),
      WithDefaultText(
          BRISOVAL_SETTING(SystemDataState, 50, BackupInterval[1], Integer, "days between backups to folder 2"),
          QStringLiteral("random 1 to 38")),
      WithDefaultText(
          BRISOVAL_SETTING(SystemDataState, 51, BackupInterval[2], Integer, "days between backups to folder 3"),
          QStringLiteral("random 2 to 5")),
      BRISOVAL_SETTING(SystemDataState, 52, BackupFolder[0], Text,
                       "backup folder 1 (page 51; blank becomes \".Salva1\")"),
      BRISOVAL_SETTING(SystemDataState, 53, BackupFolder[1], Text, "backup folder 2 (blank becomes \".Salva2\")"),
      BRISOVAL_SETTING(SystemDataState, 54, BackupFolder[2], Text, "backup folder 3 (blank becomes \".Salva3\")"),
      BRISOVAL_SETTING(SystemDataState, 55, ShowCurrencyConversion, Boolean,
                       "\"Vis. comandi di conversione monetarea\" (page 90)"),
      BRISOVAL_SETTING(SystemDataState, 56, AmountFormat, Integer, "format code \"Importi\" (AmountFormat, page 31)"),
      BRISOVAL_SETTING(SystemDataState, 57, StartMenu, Integer,
                       "\"Menu da aprire all'avvio del programma\" (0 Ultimo, 1 Anagrafica, 2 Vendite, 3 Acquisti, 4 "
                       "E/Conti, 5 Magazzino, 6 P.Nota, 7 Scadenze, 8 Analisi) (page 10)"),
      BRISOVAL_SETTING(SystemDataState, 58, AutoCollectionPaymentAccount, Boolean,
                       "\"Aggiornare in modo automatico il conto di prima nota \"Incassi/Pagamenti\"\" (page 71)"),
      BRISOVAL_SETTING(SystemDataState, 59, QuoteKindName, Text,
                       "title given to the module \"Preventivi\" (\"Titolo \"Preventivi\"\", page 10; blank = standard "
                       "title) (also called QuotesTitle)"),
      BRISOVAL_SETTING(SystemDataState, 60, PrintTodayOnPrints, Boolean,
                       "\"Stampare la data odiena nelle stampe\" (page 90)"),
      BRISOVAL_SETTING(
          SystemDataState, 61, ArchiveIntegrityCheckDays, Integer,
          "days between the periodic archive integrity checks (the box between \"ogni\" and \"giorni\", page 40)"),
      WithDefaultText(BRISOVAL_SETTING(SystemDataState, 62, ArchiveIntegrityCheck, Boolean,
                                       "\"Controllare l'integrità degli archivi\" (page 40)"),
                      QStringLiteral("as MultiUserMode")),
      BRISOVAL_SETTING(SystemDataState, 63, PurchaseCostFormat, Integer,
                       "format code \"Costi di Acquisto\" (PurchaseCostFormat, page 31)"),
      BRISOVAL_SETTING(SystemDataState, 64, PurchaseCostIncreasePercent, Real,
                       "\"% per il controllo dell'aumento dei costi di acquisto\" (page 83)"),
      BRISOVAL_SETTING(SystemDataState, 65, CollectionsAccountNumber, Integer,
                       "cash-book account for collections and payments (\"Conto Incassi/Pagamenti\", page 71) (also "
                       "called CollectionPaymentAccount)"),
      BRISOVAL_SETTING(SystemDataState, 66, WarnSaleInconsistencies, Boolean,
                       "\"Se la vendita presenta delle incongruenze\" (page 83)"),
      BRISOVAL_SETTING(SystemDataState, 67, AgentCommissionMode, Integer,
                       "AgentCommissionMode: \"Calcolo provvigione Agenti\" (0 no, 1 % sugli articoli, 2 % sugli "
                       "agenti, 3 % sui clienti) (page 81)"),
      BRISOVAL_SETTING(SystemDataState, 68, ArticleCodeBeforeInternalCode, Boolean,
                       "\"Negli articoli dare priorità al codice articolo e non al codice interno\" (page 81) (also "
                       "called ArticleCodeFirst)"),
      ReservedSetting(69, QStringLiteral("Reserved69"), LineKind::Text,
                      QStringLiteral("reserved: written empty, ignored when read")),
      BRISOVAL_SETTING(SystemDataState, 70, GroupArticlesCodeLength, Integer,
                       "\"In \"Raggruppa Articoli\" usare solo i primi\" (page 91)"),
      BRISOVAL_SETTING(SystemDataState, 71, RegisterKind, Integer,
                       "fiscal printer model code (page 20, \"Parametri stampante fiscale\"); codes below 10 are "
                       "converted after loading, see Algorithms (also called FiscalPrinterType)"),
      BRISOVAL_SETTING(SystemDataState, 72, RegisterMainDepartment, Integer,
                       "main department of the fiscal printer (\"Principale\", page 20), kept within 1 to 99 (also "
                       "called FiscalDepartment)"),
      BRISOVAL_SETTING(SystemDataState, 73, RegisterDepartmentVatCodes[0], Integer,
                       "VAT rate of fiscal printer departments 1 to 4 (grid \"Reparti\": Reparto, IVA; page 20) (also "
                       "called FiscalDepartmentVat)"),
      BRISOVAL_SETTING(SystemDataState, 74, RegisterDepartmentVatCodes[1], Integer,
                       "VAT rate of fiscal printer departments 1 to 4 (grid \"Reparti\": Reparto, IVA; page 20) (also "
                       "called FiscalDepartmentVat)"),
      BRISOVAL_SETTING(SystemDataState, 75, RegisterDepartmentVatCodes[2], Integer,
                       "VAT rate of fiscal printer departments 1 to 4 (grid \"Reparti\": Reparto, IVA; page 20) (also "
                       "called FiscalDepartmentVat)"),
      BRISOVAL_SETTING(SystemDataState, 76, RegisterDepartmentVatCodes[3], Integer,
                       "VAT rate of fiscal printer departments 1 to 4 (grid \"Reparti\": Reparto, IVA; page 20) (also "
                       "called FiscalDepartmentVat)"),
      BRISOVAL_SETTING(SystemDataState, 77, RegisterDepartmentsByVat, Boolean,
                       "fiscal printer option \"Fisso\" (page 20) (also called FiscalDepartmentByVat)"),
      BRISOVAL_SETTING_IN(DateTextGlobals, 78, TwoDigitYear, Boolean, "\"Anno a due cifre (Es. 04/10/08)\" (page 90)"),
      BRISOVAL_SETTING(SystemDataState, 79, UserNumberInClientCode3, Boolean,
                       "UserNumberInClientCode3: \"Inserire il numero utente nel terzo codice cliente relativo "
                       "all'analisi vendite\" (page 91)"),
      BRISOVAL_SETTING(SystemDataState, 80, ManageCommittedQuantity, Boolean,
                       "\"La quantità impegnata/in arrivo\" (page 82)"),
      BRISOVAL_SETTING(SystemDataState, 81, CashVatAccount, Integer,
                       "cash-book account for VAT (\"Conto IVA\", page 71) (also called VatAccount)"),
      BRISOVAL_SETTING(
          SystemDataState, 82, CashVatPurchaseCode, Text,
          "movement code for purchase VAT (\"Codice IVA acquisti\", page 71) (also called PurchaseVatMovementCode)"),
      BRISOVAL_SETTING(
          SystemDataState, 83, CashVatSalesCode, Text,
          "movement code for sales VAT (\"Codice IVA vendite\", page 71) (also called SalesVatMovementCode)"),
      BRISOVAL_SETTING(SystemDataState, 84, CashVatScheme, Boolean,
                       "\"Gestire l'applicazione dell'IVA \"per cassa\"\" (page 71)"),
      BRISOVAL_SETTING(
          SystemDataState, 85, FiscalPrintCodeOrDescription, Integer,
          "FiscalPrintCodeOrDescription: \"Stampare ...\" (0 Descrizione, 1 Codice, 2 Descrizione breve) (page 20)"),
      BRISOVAL_SETTING(SystemDataState, 86, DuplicateSupplierArticleCodes, Boolean,
                       "\"I codici articolo fornitori duplicati\" (page 82)"),
      BRISOVAL_SETTING(
          SystemDataState, 87, DeferredInvoiceWarningEnabled, Boolean,
          "\"Se viene scaricata o contabilizzata una fattura differita\" (page 83) (also called WarnDeferredInvoice)"),
      BRISOVAL_SETTING(SystemDataState, 88, RegisterComInitMode, Integer,
                       "\"Inizializzare la COM del pc\" (0 all'avvio, 1 ad ogni scontrino, 2 non inizializzare) (page "
                       "20) (also called FiscalPortInitMode)"),
      BRISOVAL_SETTING(SystemDataState, 89, ProductionModuleOff, Boolean,
                       "\"Disattivare modulo produzione\" (page 83)"),
      BRISOVAL_SETTING(SystemDataState, 90, ExemptInTaxableTotal, Boolean,
                       "\"Sommare il totale IVA esente nell'imponibile dei documenti\" (page 91)"),
      BRISOVAL_SETTING(SystemDataState, 91, JournalAnalysisMonths, Integer,
                       "\"Mesi precedenti da analizzare nella prima nota magazzino\" (page 80) (also called "
                       "WarehouseJournalMonths)"),
      BRISOVAL_SETTING(SystemDataState, 92, ExtraArchivesEnabled, Inverted,
                       "\"Gli archivi personalizzabili\" (page 82)"),
      BRISOVAL_SETTING(SystemDataState, 93, WarnZeroVatLines, Inverted,
                       "\"Presenza di righe dettaglio con IVA = 0\" (page 83)"),
      BRISOVAL_SETTING(SystemDataState, 94, PercentMinusFormat, Integer,
                       "format code \"Percentuali -\" (PercentMinusFormat, page 31)"),
      BRISOVAL_SETTING(SystemDataState, 95, HistoryArchiveSubfolderMode, Integer,
                       "HistoryArchiveSubfolderMode: \"Sottocartella Archivio Storico ...\" (0 Unica, 1 Differenziata "
                       "fra Vendite e Acquisti, 2 Differenziata fra i tipi documenti) (page 50)"),
      BRISOVAL_SETTING(SystemDataState, 96, GridRowHeight, Integer,
                       "GridRowHeight: \"Altezza righe tabelle (15-30)\" (page 92)"),
      BRISOVAL_SETTING(SystemDataState, 97, SignatureTexts[0], Text,
                       "\"Firma 1\" (page 60) (also called SignatureLines)"),
      BRISOVAL_SETTING(SystemDataState, 98, SignatureTexts[1], Text,
                       "\"Firma 2\" (page 60) (also called SignatureLines)"),
      BRISOVAL_SETTING(SystemDataState, 99, SignatureTexts[2], Text,
                       "\"Firma 3\" (page 60) (also called SignatureLines)"),
      BRISOVAL_SETTING(SystemDataState, 100, DeadlinesInStatements, Boolean,
                       "\"Riportare le scadenze documenti negli estratti conti\" (page 80)"),
      BRISOVAL_SETTING(SystemDataState, 101, VatOnFreeGoods, Boolean, "\"L'IVA per i prodotti omaggio\" (page 82)"),
      BRISOVAL_SETTING(SystemDataState, 102, BackupMonthlyFolder3, Boolean,
                       "\"Crea 12 differenti \"Cartella 3\" riferite ai 12 mesi dell'anno\" (page 51)"),
      BRISOVAL_SETTING(SystemDataState, 103, BomInDocuments, Boolean, "\"La distinta base nei documenti\" (page 82)"),
      BRISOVAL_SETTING(SystemDataState, 104, SizeColourTablesByCategory, Boolean,
                       "\"Differenziare le tabelle di taglie e colori in base alla categoria\" (page 90)"),
      BRISOVAL_SETTING(SystemDataState, 105, SalesGridColor, Integer,
                       "SalesGridColor (\"Colore tabelle\", page 92; a value below 10 becomes $E8FFFF)"),
      BRISOVAL_SETTING(SystemDataState, 106, GridFontIncrease, Integer,
                       "GridFontIncrease: \"Aumentare il carattere nelle tabelle di punti\" (page 92)"),
      BRISOVAL_SETTING(SystemDataState, 107, PurchaseGridColor, Integer,
                       "PurchaseGridColor (\"Colore tabelle\", page 92; a value below 10 becomes 16510950)"),
      BRISOVAL_SETTING(SystemDataState, 108, BackupPhotosMode, Integer,
                       "\"Salvare le foto\" (0 Si, 1 No, 2 solo sulla Cartella1) (page 50)"),
      BRISOVAL_SETTING(SystemDataState, 109, RegisterAmountsInCents, Boolean,
                       "\"Esprimere gli importi in centesimi\" (page 20) (also called FiscalAmountsInCents)"),
      BRISOVAL_SETTING(SystemDataState, 110, RibaDataInDeadlines, Boolean,
                       "\"Riportare i dati per le Ri.Ba. nelle scadenze clienti\" (page 80)"),
      BRISOVAL_SETTING(SystemDataState, 111, CentRoundingIntoTax, Boolean,
                       "\"Riportare eventuale arrotondamento di un centesimo nell'imposta\" (page 30)"),
      BRISOVAL_SETTING(SystemDataState, 112, PromotionsEnabled, Boolean, "\"Attivare le promozioni\" (page 83)"),
      BRISOVAL_SETTING(SystemDataState, 113, MovementCodesMode, Integer,
                       "\"Gestire i Codici Movimenti ...\" (0 in forma Tabellare, 1 ad Albero, 2 in entrambi i modi) "
                       "(page 70) (also called MovementCodeView)"),
      BRISOVAL_SETTING(SystemDataState, 114, AfterPdfAction, Integer,
                       "\"Dopo la creazione dei Pdf ...\" (0 chiedi se visualizzarli, 1 visualizzali direttamente, 2 "
                       "avvisa solo che è stato creato, 3 non fare niente) (page 80)"),
      BRISOVAL_SETTING(SystemDataState, 115, FilconadExportEnabled, Boolean,
                       "\"L’esportazione documenti FILCONAD\" (page 82)"),
      BRISOVAL_SETTING(SystemDataState, 116, ArticleSearchInWarehouseMenu, Boolean,
                       "\"Consentire la Ricerca degli Articoli nei comandi del menu Magazzino\" (page 90)"),
      BRISOVAL_SETTING(SystemDataState, 117, CellMarginLeft, Integer,
                       "left text margin in table cells (\"Margini testo nelle celle:\" \"sx\", page 92)"),
      BRISOVAL_SETTING(SystemDataState, 118, ManageQtyPriceTable, Boolean,
                       "\"La Tabella dei Prezzi x Quantità\" (page 82)"),
      BRISOVAL_SETTING(SystemDataState, 119, SingleQtyPriceTablePerArticle, Boolean,
                       "\"Tabella unica per ogni articolo\" (page 82)"),
      BRISOVAL_SETTING(SystemDataState, 120, SortAlphanumericOnly, Boolean,
                       "\"Nell’ordinamento considerare solo i caratteri alfanumerici\" (page 83)"),
      BRISOVAL_SETTING(
          SystemDataState, 121, WindowOpeningMode, Integer,
          "WindowOpeningMode: \"Apertura delle finestre\" (0 nello schermo principale, 1 nella finestra principale, 2 "
          "libera, 3 nel 1° e/o 2° schermo, 4 agganciate alla principale) (page 92) (also called WindowPlacementMode)"),
      BRISOVAL_SETTING(SystemDataState, 122, HighlightActiveRow, Inverted,
                       "\"Evidenziare la riga attiva nelle tabelle\" (page 92)"),
      BRISOVAL_SETTING(SystemDataState, 123, LastCostsBySupplier, Boolean,
                       "\"Legare i costi ultimi ai Fornitori\" (page 90)"),
      BRISOVAL_SETTING(SystemDataState, 124, BomDuplicateInDocuments, Inverted, "\"duplicare\" (page 82)"),
      BRISOVAL_SETTING(SystemDataState, 125, SystemCustomColumnOrder, Boolean,
                       "default of a document-parameter option, copied into the document parameters when they are "
                       "reset (SetDocumentParameterDefaults)"),
      BRISOVAL_SETTING(SystemDataState, 126, SystemColumnOrder, Text,
                       "default of a document-parameter text, copied into the document parameters when they are reset "
                       "(SetDocumentParameterDefaults)"),
      ReservedSetting(127, QStringLiteral("Reserved127"), LineKind::Integer, QStringLiteral("reserved integer")),
      BRISOVAL_SETTING(SystemDataState, 128, ExchangeFolderDocumentCopies, Boolean,
                       "\"Cartella di scambio per la copia dei documenti\" (page 40)"),
      BRISOVAL_SETTING(SystemDataState, 129, PerUserMasterFields, Boolean,
                       "\"Attivazione campi anagrafica diversi per Utente\" (page 40)"),
      BRISOVAL_SETTING(SystemDataState, 130, ExtraColumnNames[0], Text,
                       "ExtraColumnNames: names of the six additional detail-line columns"),
      BRISOVAL_SETTING(SystemDataState, 131, ExtraColumnNames[1], Text,
                       "ExtraColumnNames: names of the six additional detail-line columns"),
      BRISOVAL_SETTING(SystemDataState, 132, ExtraColumnNames[2], Text,
                       "ExtraColumnNames: names of the six additional detail-line columns"),
      BRISOVAL_SETTING(SystemDataState, 133, ExtraColumnNames[3], Text,
                       "ExtraColumnNames: names of the six additional detail-line columns"),
      BRISOVAL_SETTING(SystemDataState, 134, ExtraColumnNames[4], Text,
                       "ExtraColumnNames: names of the six additional detail-line columns"),
      BRISOVAL_SETTING(SystemDataState, 135, ExtraColumnNames[5], Text,
                       "ExtraColumnNames: names of the six additional detail-line columns"),
      BRISOVAL_SETTING(SystemDataState, 136, SameHeaderTablesForAllKinds, Boolean,
                       "\"Tabelle \"Dati Aggiuntivi Testata\" uguali per tutte le tipologie dei documenti\" (page 91)"),
      BRISOVAL_SETTING(SystemDataState, 137, DeadlineNameFirst, Boolean,
                       "\"Nelle scadenze inserire prima il nome e poi i riferimenti del documento\" (page 91)"),
      BRISOVAL_SETTING(SystemDataState, 138, ConfirmMainWindowClose, Boolean,
                       "\"Chiedere conferma quando si chiude la finestra principale del programma\" (page 92)"),
      BRISOVAL_SETTING(SystemDataState, 139, PriceListsByCategory, Boolean,
                       "\"I Listini per Categorie Merceologiche\" (page 82)"),
      BRISOVAL_SETTING(SystemDataState, 140, WarnCreditLimit, Boolean,
                       "\"L'avvenuto sforamento del fido concesso\" (page 83)"),
      BRISOVAL_SETTING(SystemDataState, 141, DuplicateEInvoicesToExchange, Inverted,
                       "\"Duplica le Fatture El. nella cartella di Scambio\" (page 40)"),
      BRISOVAL_SETTING(
          SystemDataState, 142, RegisterDescriptionWidth, Integer,
          "number of description characters sent to the fiscal printer (\"Modificare il numero di caratteri della "
          "descrizione\", \"N.caratteri\", page 20); 0 = unchanged (also called FiscalPrintTextLength)"),
      BRISOVAL_SETTING(SystemDataState, 143, PreferStockMovementAnalysis, Boolean,
                       "\"Dare priorità all’analisi dei Movimenti della Quantità Attuale\" (page 80)"),
      BRISOVAL_SETTING(SystemDataState, 144, CustomerOrderKindName, Text,
                       "title given to the module of customer orders (\"Titolo \"Ordini Clienti\"\", page 10) (also "
                       "called ClientOrdersTitle)"),
      BRISOVAL_SETTING(SystemDataState, 145, CommissionOnMargin, Boolean,
                       "\"Provvigione sulla differenza fra Prezzo di Vendita e Minimo\" (page 81)"),
      BRISOVAL_SETTING(SystemDataState, 146, PdfScaleFactor, Real,
                       "PDF scale factor (\"Fattore di scala per i PDF\", page 90); a value below 0.01 becomes 1.332"),
      BRISOVAL_SETTING(SystemDataState, 147, RegisterComPort, Integer,
                       "COM port of the fiscal printer (\"Impostare COM\", page 20); a value below 1 becomes 1 (also "
                       "called FiscalPrinterPort)"),
      BRISOVAL_SETTING(SystemDataState, 148, ShowEntryNumberAfterPosting, Boolean,
                       "\"Visualizzare il progressivo a fine registrazione\" (page 70)"),
      BRISOVAL_SETTING(SystemDataState, 149, CompanyFolderSuffixEnabled, Inverted,
                       "\"Differenziare le cartelle con il numero Azienda come suffisso\" (page 51) (also called "
                       "BackupCompanySuffix)"),
      BRISOVAL_SETTING(SystemDataState, 150, PdfExportPrefix, Text,
                       "PdfExportPrefix: \"Prefisso PDF / Export\" (page 90)"),
      BRISOVAL_SETTING(SystemDataState, 151, CustomWindowColours, Boolean,
                       "\"Personalizza il colore delle Finestre\" (page 92)"),
      BRISOVAL_SETTING(SystemDataState, 152, GradientStartColor, Integer, "GradientStartColor (page 92)"),
      BRISOVAL_SETTING(SystemDataState, 153, GradientEndColor, Integer, "GradientEndColor (page 92)"),
      BRISOVAL_SETTING(
          SystemDataState, 154, RegisterUpperCase, Boolean,
          "\"Trasformare la descrizione o il codice in Maiuscolo\" (page 20) (also called FiscalPrintUpperCase)"),
      BRISOVAL_SETTING(SystemDataState, 155, MinimumPriceInPercent, Boolean, "\"Prezzo Minimo in %\" (page 81)"),
      BRISOVAL_SETTING(SystemDataState, 156, DeadlineNoteExtraField, Integer,
                       "\"Riportare nelle annotazioni delle scad. il contenuto del dato aggiuntivo N.\" (page 91)"),
      BRISOVAL_SETTING(SystemDataState, 157, RetailColumnFormats[0], Integer,
                       "six format codes of the retail sale screen, one for each of six columns of its line grid; a "
                       "code applies when above 0 (subsystem 10)"),
      BRISOVAL_SETTING(SystemDataState, 158, RetailColumnFormats[1], Integer,
                       "six format codes of the retail sale screen, one for each of six columns of its line grid; a "
                       "code applies when above 0 (subsystem 10)"),
      BRISOVAL_SETTING(SystemDataState, 159, RetailColumnFormats[2], Integer,
                       "six format codes of the retail sale screen, one for each of six columns of its line grid; a "
                       "code applies when above 0 (subsystem 10)"),
      BRISOVAL_SETTING(SystemDataState, 160, RetailColumnFormats[3], Integer,
                       "six format codes of the retail sale screen, one for each of six columns of its line grid; a "
                       "code applies when above 0 (subsystem 10)"),
      BRISOVAL_SETTING(SystemDataState, 161, RetailColumnFormats[4], Integer,
                       "six format codes of the retail sale screen, one for each of six columns of its line grid; a "
                       "code applies when above 0 (subsystem 10)"),
      BRISOVAL_SETTING(SystemDataState, 162, RetailColumnFormats[5], Integer,
                       "six format codes of the retail sale screen, one for each of six columns of its line grid; a "
                       "code applies when above 0 (subsystem 10)"),
      BRISOVAL_SETTING(SystemDataState, 163, TouchScreenMode, Boolean,
                       "\"Programma visualizzato su monitor touch-screen\" (page 92)"),
      BRISOVAL_SETTING(SystemDataState, 164, TransferUsesTargetParams, Boolean,
                       "\"Nel trasferimento doc. utilizzare i parametri del doc. di destinazione\" (page 91)"),
      BRISOVAL_SETTING(SystemDataState, 165, DimensionsFormat, Integer,
                       "format code \"Dimensioni\" (measures, page 31) (also called DimensionFormat)"),
      ReservedSetting(166, QStringLiteral("Reserved166"), LineKind::Boolean, QStringLiteral("reserved")),
      BRISOVAL_SETTING(SystemDataState, 167, QuantityByUnit, Boolean,
                       "\"Differenziare il calcolo della quantità in base all’unità di misura\" (page 101)"),
      BRISOVAL_SETTING(SystemDataState, 168, QuantityUnitFormulas[0], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 169, QuantityUnitFormulas[1], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 170, QuantityUnitFormulas[2], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 171, QuantityUnitFormulas[3], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 172, QuantityUnitFormulas[4], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 173, QuantityUnitFormulas[5], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 174, QuantityUnitFormulas[6], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 175, QuantityUnitFormulas[7], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 176, QuantityUnitFormulas[8], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 177, QuantityUnitFormulas[9], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 178, QuantityUnitFormulas[10], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 179, QuantityUnitFormulas[11], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 180, QuantityUnitFormulas[12], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 181, QuantityUnitFormulas[13], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 182, QuantityUnitFormulas[14], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 183, QuantityUnitFormulas[15], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 184, QuantityUnitFormulas[16], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 185, QuantityUnitFormulas[17], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 186, QuantityUnitFormulas[18], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 187, QuantityUnitFormulas[19], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 188, QuantityUnitFormulas[20], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 189, QuantityUnitFormulas[21], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 190, QuantityUnitFormulas[22], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 191, QuantityUnitFormulas[23], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 192, QuantityUnitFormulas[24], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 193, QuantityUnitFormulas[25], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 194, QuantityUnitFormulas[26], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 195, QuantityUnitFormulas[27], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 196, QuantityUnitFormulas[28], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 197, QuantityUnitFormulas[29], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 198, QuantityUnitFormulas[30], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 199, QuantityUnitFormulas[31], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 200, QuantityUnitFormulas[32], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 201, QuantityUnitFormulas[33], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 202, QuantityUnitFormulas[34], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 203, QuantityUnitFormulas[35], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 204, QuantityUnitFormulas[36], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 205, QuantityUnitFormulas[37], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 206, QuantityUnitFormulas[38], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 207, QuantityUnitFormulas[39], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 208, QuantityUnitFormulas[40], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 209, QuantityUnitFormulas[41], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 210, QuantityUnitFormulas[42], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 211, QuantityUnitFormulas[43], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(SystemDataState, 212, QuantityUnitFormulas[44], Text,
                       "45 texts: column 1 of the grid \"Definizione del calcolo della quantità in base a particolari "
                       "unità di misure\" (rows 1 to 20 are edited; page 101)"),
      BRISOVAL_SETTING(
          SystemDataState, 213, UnitGridColumn0[0], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 214, UnitGridColumn1[0], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 215, UnitGridColumn0[1], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 216, UnitGridColumn1[1], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 217, UnitGridColumn0[2], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 218, UnitGridColumn1[2], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 219, UnitGridColumn0[3], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 220, UnitGridColumn1[3], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 221, UnitGridColumn0[4], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 222, UnitGridColumn1[4], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 223, UnitGridColumn0[5], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 224, UnitGridColumn1[5], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 225, UnitGridColumn0[6], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 226, UnitGridColumn1[6], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 227, UnitGridColumn0[7], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 228, UnitGridColumn1[7], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 229, UnitGridColumn0[8], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 230, UnitGridColumn1[8], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 231, UnitGridColumn0[9], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 232, UnitGridColumn1[9], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 233, UnitGridColumn0[10], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 234, UnitGridColumn1[10], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 235, UnitGridColumn0[11], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 236, UnitGridColumn1[11], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 237, UnitGridColumn0[12], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 238, UnitGridColumn1[12], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 239, UnitGridColumn0[13], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 240, UnitGridColumn1[13], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 241, UnitGridColumn0[14], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 242, UnitGridColumn1[14], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 243, UnitGridColumn0[15], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 244, UnitGridColumn1[15], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 245, UnitGridColumn0[16], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 246, UnitGridColumn1[16], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 247, UnitGridColumn0[17], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 248, UnitGridColumn1[17], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 249, UnitGridColumn0[18], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 250, UnitGridColumn1[18], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 251, UnitGridColumn0[19], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 252, UnitGridColumn1[19], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 253, UnitGridColumn0[20], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 254, UnitGridColumn1[20], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 255, UnitGridColumn0[21], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 256, UnitGridColumn1[21], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 257, UnitGridColumn0[22], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 258, UnitGridColumn1[22], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 259, UnitGridColumn0[23], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 260, UnitGridColumn1[23], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 261, UnitGridColumn0[24], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 262, UnitGridColumn1[24], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 263, UnitGridColumn0[25], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 264, UnitGridColumn1[25], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 265, UnitGridColumn0[26], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 266, UnitGridColumn1[26], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 267, UnitGridColumn0[27], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 268, UnitGridColumn1[27], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 269, UnitGridColumn0[28], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 270, UnitGridColumn1[28], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 271, UnitGridColumn0[29], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 272, UnitGridColumn1[29], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 273, UnitGridColumn0[30], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 274, UnitGridColumn1[30], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 275, UnitGridColumn0[31], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 276, UnitGridColumn1[31], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 277, UnitGridColumn0[32], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 278, UnitGridColumn1[32], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 279, UnitGridColumn0[33], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 280, UnitGridColumn1[33], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 281, UnitGridColumn0[34], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 282, UnitGridColumn1[34], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 283, UnitGridColumn0[35], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 284, UnitGridColumn1[35], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 285, UnitGridColumn0[36], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 286, UnitGridColumn1[36], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 287, UnitGridColumn0[37], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 288, UnitGridColumn1[37], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 289, UnitGridColumn0[38], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 290, UnitGridColumn1[38], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 291, UnitGridColumn0[39], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 292, UnitGridColumn1[39], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 293, UnitGridColumn0[40], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 294, UnitGridColumn1[40], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 295, UnitGridColumn0[41], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 296, UnitGridColumn1[41], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 297, UnitGridColumn0[42], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 298, UnitGridColumn1[42], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 299, UnitGridColumn0[43], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 300, UnitGridColumn1[43], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 301, UnitGridColumn0[44], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 302, UnitGridColumn1[44], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 303, UnitGridColumn0[45], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 304, UnitGridColumn1[45], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 305, UnitGridColumn0[46], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 306, UnitGridColumn1[46], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 307, UnitGridColumn0[47], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 308, UnitGridColumn1[47], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 309, UnitGridColumn0[48], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 310, UnitGridColumn1[48], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 311, UnitGridColumn0[49], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 312, UnitGridColumn1[49], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 313, UnitGridColumn0[50], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 314, UnitGridColumn1[50], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 315, UnitGridColumn0[51], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 316, UnitGridColumn1[51], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 317, UnitGridColumn0[52], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 318, UnitGridColumn1[52], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 319, UnitGridColumn0[53], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 320, UnitGridColumn1[53], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 321, UnitGridColumn0[54], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 322, UnitGridColumn1[54], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 323, UnitGridColumn0[55], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 324, UnitGridColumn1[55], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 325, UnitGridColumn0[56], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 326, UnitGridColumn1[56], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 327, UnitGridColumn0[57], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 328, UnitGridColumn1[57], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 329, UnitGridColumn0[58], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 330, UnitGridColumn1[58], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 331, UnitGridColumn0[59], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(
          SystemDataState, 332, UnitGridColumn1[59], Text,
          "60 pairs of texts, line by line: column 0 then column 1 of row 1 to 60 of the second grid of the same page"),
      BRISOVAL_SETTING(SystemDataState, 333, UnitConversionFrom, Text,
                       "units of measure \"from\", each value followed by \"|\" after a leading \"|\", upper case "
                       "(grid of unit conversions, page 101)"),
      BRISOVAL_SETTING(SystemDataState, 334, UnitConversionTo, Text, "units of measure \"to\", same form (same grid)"),
      BRISOVAL_SETTING(SystemDataState, 335, QtyPriceLowerPrice, Boolean, "\"prezzo inferiore\" (page 82)"),
      BRISOVAL_SETTING(SystemDataState, 336, SeparateMeasureMultiples, Boolean,
                       "\"Multiplo delle misure differenziato (LxH)\" (page 100)"),
      BRISOVAL_SETTING(SystemDataState, 337, ApplyMultipleToDimensions, Boolean,
                       "\"Applicare direttamente il multiplo sulle dimensioni\" (page 100)"),
      BRISOVAL_SETTING(SystemDataState, 338, CustomDimensionNames, Boolean,
                       "\"Personalizzare il nome delle dimensioni\" (page 100)"),
      BRISOVAL_SETTING(SystemDataState, 339, DimensionsInWarehouseJournal, Boolean,
                       "\"Riportare le dimensioni nella P.N. Mag.\" (page 70)"),
      BRISOVAL_SETTING(
          SystemDataState, 340, DimensionNames, Text,
          "names of the five measures, pairs of texts each followed by \"|\" (grid of measure names, page 100)"),
      BRISOVAL_SETTING(SystemDataState, 341, AddMeasureMultiple, Boolean,
                       "\"Sommare il multiplo delle misure\" (page 100)"),
      BRISOVAL_SETTING(SystemDataState, 342, MinimumBillableSuffix, Text,
                       "\"Suffisso \"Minimo Fatturabile\"\" (page 91)"),
      BRISOVAL_SETTING(SystemDataState, 343, DimensionUnitIndex, Integer,
                       "\"Esprimere le dimensioni in...\" (0 metri, 1 metri,000, 2 decimetri, 3 centimetri, 4 "
                       "millimetri) (page 100)"),
      BRISOVAL_SETTING(
          SystemDataState, 344, RawMaterialUnloadMode, Integer,
          "\"Scaricare la materia prima\" (0 solo da Produzione, 1 solo da Vendita, 2 da entrambi) (page 81)"),
      BRISOVAL_SETTING(SystemDataState, 345, ThirdDimensionEnabled, Boolean,
                       "\"Gestire la terza dimensione (Profondità)\" (page 100)"),
      BRISOVAL_SETTING(SystemDataState, 346, DimensionNameWithUnit, Inverted,
                       "\"aggiungi l'unità di misura al nome\" (page 100)"),
      BRISOVAL_SETTING(SystemDataState, 347, EInvoiceSignStepEnabled, Inverted, "\"alla Firma Digitale\" (page 93)"),
      BRISOVAL_SETTING(SystemDataState, 348, EInvoicePecStepEnabled, Inverted, "\"all'Invio tramite pec\" (page 93)"),
      BRISOVAL_SETTING(
          SystemDataState, 349, DdtKindName, Text,
          "title given to the module of transport documents (\"Titolo \"DdT\"\", page 10) (also called DdtTitle)"),
      BRISOVAL_SETTING(
          SystemDataState, 350, InvoiceKindName, Text,
          "title given to the module of invoices (\"Titolo \"Fatture\"\", page 10) (also called InvoicesTitle)"),
      BRISOVAL_SETTING(SystemDataState, 351, EInvoicePreservationStepEnabled, Inverted,
                       "\"alla Conservazione\" (page 93)"),
      BRISOVAL_SETTING(SystemDataState, 352, ManageDeliveredQuantity, Boolean,
                       "\"La quantità consegnata (evasione parziale degli ordini)\" (page 82)"),
      BRISOVAL_SETTING(SystemDataState, 353, OldFolderPicker, Boolean,
                       "\"Utilizza seleziona cartelle precedente\" (page 90)"),
      BRISOVAL_SETTING(SystemDataState, 354, DdtReferenceAlternative, Text,
                       "\"Alternativa per indicare \"DdT N.\" nel dettaglio doc.\" (page 91)"),
      BRISOVAL_SETTING(
          SystemDataState, 355, EInvoiceTabularPreview, Boolean,
          "\"Anteprima di stampa Tabellare per le Fatture Elettroniche\" (page 93) (also called EInvoiceTablePreview)"),
      BRISOVAL_SETTING(SystemDataState, 356, AccountantFilePrefixOption, Boolean,
                       "\"Aggiungere un prefisso ai nomi dei file xml che verranno inviati al Commercialis\" (page 93) "
                       "(also called AccountantXmlPrefix)"),
      BRISOVAL_SETTING(SystemDataState, 357, ElectronicFormatForAllDocuments, Boolean,
                       "\"Formato Elettronico per tutti i documenti\" (page 90)"),
      BRISOVAL_SETTING(SystemDataState, 358, UpdateCheckPeriodic, Inverted,
                       "\"La disponibilità degli aggiornamenti al programma\" (page 83)"),
      BRISOVAL_SETTING(SystemDataState, 359, UpdateCheckIntervalDays, Real,
                       "days between update checks (subsystem 13); a value not above 0 is treated as 15"),
      BRISOVAL_SETTING(SystemDataState, 360, NextUpdateCheckDate, Real,
                       "the day the update reminder is next due (a date value; subsystem 13)"),
      BRISOVAL_SETTING(SystemDataState, 361, RoundSinglePieceMeasures, Inverted,
                       "\"Arrotondare le misure del singolo pezzo\" (page 100)"),
      BRISOVAL_SETTING(SystemDataState, 362, CostCentresInCashBook, Boolean,
                       "\"I Centri di Costo in Prima Nota\" (page 82)"),
      BRISOVAL_SETTING(SystemDataState, 363, BackupAccessoryMode, Integer,
                       "\"Salvare i file accessori\" (0 Si, 1 No, 2 solo sulla Cartella1) (page 50)"),
      BRISOVAL_SETTING(SystemDataState, 364, DefaultWarehouseArticleCode, Text,
                       "\"Codice Articolo di default per il Magazzino\" (page 81)"),
      BRISOVAL_SETTING(
          SystemDataState, 365, WarehouseDescriptionPattern, Text,
          "\"Colonne aggiuntive da riportare in Magazzino\" (page 81) (also called WarehouseExtraColumns)"),
      BRISOVAL_SETTING(SystemDataState, 366, SinglePaymentDeadlineTable, Inverted,
                       "\"Una Tabella unica per Pagamenti e Scadenze\" (page 82)"),
      BRISOVAL_SETTING(
          SystemDataState, 367, RegisterShowCashForm, Inverted,
          "\"Visualizzare la nuova interfaccia \"Cassa\"\" (page 20) (also called NewCashRegisterInterface)"),
      BRISOVAL_SETTING(SystemDataState, 368, ProductionUsesStock, Inverted,
                       "\"Nel Lancio della Produzione tenere conto della Giacenza in Magazzino\" (page 81)"),
      BRISOVAL_SETTING(
          SystemDataState, 369, SendEInvoiceViaPortal, Boolean,
          "SendEInvoiceViaPortal: \"Invio delle FE al SdI tramite\" \"portale\" (true) or pec (false) (page 93)"),
      BRISOVAL_SETTING(SystemDataState, 370, EInvoiceFileNameByNumber, Boolean,
                       "\"Come creare il nome dei file XML\": true = year-based names as \"2020_A_00164.xml\", false = "
                       "names from the sender's VAT number (page 93) (also called EInvoiceYearSeriesNames)"),
      BRISOVAL_SETTING(SystemDataState, 371, BomLinkedToArticleField, Boolean,
                       "\"Agganciare la Distinta Base ad un campo degli Articoli\" (page 81)"),
      BRISOVAL_SETTING(SystemDataState, 372, OffLineMode, Integer,
                       "OffLineMode (0 normale, 1 in off-line, 2 on-line) (page 80)"),
      BRISOVAL_SETTING(SystemDataState, 373, SequentialSearch, Boolean, "\"La ricerca in successione\" (page 82)"),
      BRISOVAL_SETTING(SystemDataState, 374, GridHeadersBold, Inverted,
                       "\"Prima riga e colonna delle tabelle in Neretto\" (page 92)"),
      BRISOVAL_SETTING(SystemDataState, 375, CellMarginRight, Integer,
                       "right text margin in table cells (\"dx\", page 92)"),
      BRISOVAL_SETTING(
          SystemDataState, 376, FixedAreaColor, Integer,
          "colour of the tables' fixed cells (\"Colore tabelle\", page 92; a value below 10 becomes 16118257)"),
      BRISOVAL_SETTING(SystemDataState, 377, LoyaltyCardsEnabled, Boolean,
                       "\"Gestire le tessere Punti Fedeltà\" (page 94)"),
      BRISOVAL_SETTING(SystemDataState, 378, WholePointsOnly, Inverted, "\"Assegna solo punti interi\" (page 94)"),
      BRISOVAL_SETTING(SystemDataState, 379, PointsThreshold, Real, "loyalty points: \"Soglia iniziale €\" (page 94)"),
      BRISOVAL_SETTING(SystemDataState, 380, PointsAtThreshold, Real,
                       "loyalty points: \"Punti\" for the initial threshold"),
      BRISOVAL_SETTING(SystemDataState, 381, PointsStepAmount, Real, "loyalty points: \"Passo €\" (amount step)"),
      BRISOVAL_SETTING(SystemDataState, 382, PointsPerStep, Real, "loyalty points: \"Punti\" per step"),
      BRISOVAL_SETTING(SystemDataState, 383, VoucherValues[0], Real, "\"Valore 1° Buono €\" (value of voucher 1)"),
      BRISOVAL_SETTING(SystemDataState, 384, VoucherPoints[0], Real, "\"x Punti\" for voucher 1"),
      BRISOVAL_SETTING(SystemDataState, 385, VoucherValues[1], Real, "\"Valore 2° Buono €\""),
      BRISOVAL_SETTING(SystemDataState, 386, VoucherPoints[1], Real, "\"x Punti\" for voucher 2"),
      BRISOVAL_SETTING(SystemDataState, 387, VoucherValues[2], Real, "\"Valore 3° Buono €\""),
      BRISOVAL_SETTING(SystemDataState, 388, VoucherPoints[2], Real, "\"x Punti\" for voucher 3"),
      BRISOVAL_SETTING(SystemDataState, 389, VoucherValues[3], Real, "\"Valore 4° Buono €\""),
      BRISOVAL_SETTING(SystemDataState, 390, VoucherPoints[3], Real, "\"x Punti\" for voucher 4"),
      BRISOVAL_SETTING(SystemDataState, 391, VoucherValues[4], Real, "\"Valore 5° Buono €\""),
      BRISOVAL_SETTING(SystemDataState, 392, VoucherPoints[4], Real, "\"x Punti\" for voucher 5"),
      BRISOVAL_SETTING(SystemDataState, 393, LoyaltyAccount, Integer,
                       "cash-book account of the loyalty cards (\"Conto Tessera Punti\", page 70)"),
      BRISOVAL_SETTING(SystemDataState, 394, LoyaltyPointsCode, Text,
                       "movement code for points earned (\"Codice Punti maturati\", page 70)"),
      BRISOVAL_SETTING(SystemDataState, 395, LoyaltyVoucherCode, Text,
                       "movement code for discount vouchers (\"Codice Buoni sconto\", page 70)"),
      BRISOVAL_SETTING(SystemDataState, 396, RegisterPaymentNames, Text,
                       "names of the fiscal printer payment kinds, each followed by \"|\" (grid \"Personalizzare i "
                       "Pagamenti\", column 1, page 20)"),
      BRISOVAL_SETTING(SystemDataState, 397, RetailParametersLocal, Boolean,
                       "\"Parametri locali per Vendita al Dettaglio, Carico Prodotti, ...\" (page 40) (also called "
                       "LocalRetailParameters)"),
      BRISOVAL_SETTING(SystemDataState, 398, PromotionOnAllPriceLists, Boolean,
                       "\"su tutti i Listini\" (page 83) (also called PromotionsOnAllPriceLists)"),
      BRISOVAL_SETTING(
          SystemDataState, 399, BackupSizeMode, Integer,
          "\"Tipo di salvataggio ...\" (0 Personalizzato, 1 Minimo (spazio x3), 2 Massimo (spazio x15)) (page 50)"),
      BRISOVAL_SETTING(SystemDataState, 400, RegisterPaymentCodes, Text,
                       "the printer's codes of the same payment kinds, same form (column 2; a blank cell takes the "
                       "row's default); when blank after loading, or holding the payment names earlier versions "
                       "stored, the default codes of the register kind"),
      BRISOVAL_SETTING(SystemDataState, 401, ZeroQuantityAsOne, Boolean,
                       "\"Modifica le Q.tà=0 in Q.tà=1 nel carico/scarico dei prodotti\" (page 81)"),
      BRISOVAL_SETTING(SystemDataState, 402, NetworkRetryCount, Integer,
                       "\"Tentativi aggiuntivi per verificare la disponibilità della rete\" (page 40)"),
      BRISOVAL_SETTING(SystemDataState, 403, PauseBetweenSavedDocuments, Boolean,
                       "option read by the document transfer (subsystem 3); not edited in the system data dialog"),
      BRISOVAL_SETTING(SystemDataState, 404, OldWindowsMode, Boolean,
                       "\"Utilizzo su Sistema Operativo Xp o precedenti\" (page 92)"),
      BRISOVAL_SETTING(SystemDataState, 405, LockSourceWarehouse, Boolean,
                       "\"Blocca magazzino origine nel Multi-Magazzino\" (page 83)"),
      BRISOVAL_SETTING(SystemDataState, 406, CardRowMovingHidden, Boolean,
                       "\"significativo\", beside \"N. progressivo prima nota contabile\" (page 70) (also called "
                       "CashBookSignificantOption)"),
      BRISOVAL_SETTING(SystemDataState, 407, LockedSourceWarehouse, Integer,
                       "LockedSourceWarehouse: warehouse locked as source (page 83)"),
      BRISOVAL_SETTING(SystemDataState, 408, DecodeArticlesByDescription, Inverted,
                       "\"Decodificare i prodotti anche per \"Descrizione\"\" (page 80)"),
      BRISOVAL_SETTING(SystemDataState, 409, HeaderDiscountsToXml, Inverted,
                       "\"Riportare in \"2.1.1.8 - Sconto/Maggiorazione\" gli sconti della testata doc.\" (page 93)"),
      BRISOVAL_SETTING(SystemDataState, 410, LastTransmissionChannel, Integer,
                       "the transmission channel last chosen in the life-cycle record window, the default of a "
                       "record not yet sent"),
  };
  return table;
}

// Gives the table of wiSysMul.dat, derived from SystemDataTable instead of being written out a
// second time. The numbers in its entries are those of the shared file, so they must not be used
// to look up lines in the other table: number 28 is AmountFormat here and the workstation user
// code there. Both tables bind a repeated line to the same field, so a value read through one of
// them lands where the other would put it.
BRISOVAL_TABLE_BUILDER const SettingsTable& SharedSystemDataTable() {
  // The builder runs when control first passes here, and the language makes concurrent first
  // callers wait until it has finished. Building on first use also avoids any reliance on the
  // order in which global objects of different source files are initialised. Since the result is
  // kept, a later call sees the table as it was first built.
  static const SettingsTable table = system_data_table::BuildSharedTable();
  // Returned by reference, so no entries are copied for the caller, and the reference may be held
  // because the table lives in static storage.
  return table;
}

}  // namespace core
