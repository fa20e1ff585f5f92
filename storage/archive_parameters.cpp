// The pages and options of the archive parameters, their rules and their store.
#include "storage/archive_parameters.h"

#include "core/char_filters.h"
#include "core/text_utils.h"
#include "storage/archive_names.h"
#include "storage/archive_options.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace storage {

namespace archive_parameters {

using C = ParameterControl;
using D = REC_DATILOC;

// Describes the archive parameters as two static tables, pages and options, and holds the rules
// that show, search, reset and store them. Each option is tied to a member of the options record,
// so one table serves every archive. ParameterContextOf gathers what depends on the archive and
// the user, HiddenParameters combines it with the option values into control names, and
// FindParameters leaves those names out of its hits. StoreArchiveParameters ends the path by
// putting the edited record into the archive and saving both option files.
QString SearchCaption(const ArchiveParameter& p) {
  // A bar in a caption becomes a blank because the search lines built further down use the bar as
  // their separator.
  QString caption = core::TrimControls(QString::fromUtf8(p.caption)).replace(QLatin1Char('|'), QLatin1Char(' '));
  // Choices of three bytes or fewer are left out as useless to search for: RadioGroup2 drops "No"
  // but adds its three longer answers, each after " > ".
  for (const char* item : p.items)
    if (qstrlen(item) > 3) caption += QStringLiteral(" > ") + QString::fromUtf8(item);
  return caption;
}

}  // namespace archive_parameters

using namespace archive_parameters;

const std::vector<ParameterPage>& ArchiveParameterPages() {
  // Built once and never changed, so references and pointers into it stay valid. The third value
  // is the number of the page above, 0 for a top page: 11 and 12 belong to 10, 21 and 22 to 20.
  static const std::vector<ParameterPage> pages = {
      {10, "Automatismi", 0, "Automatismi", "utilita/parametri/arch_automatismi.html"},
      {11, "Controllo", 10, "Automatismi -> Controllo", "utilita/parametri/arch_controllo.html"},
      {12, "Ordinamento", 10, "Automatismi -> Ordinamento", "utilita/parametri/arch_ordinamento.html"},
      {30, "Gestire", 0, "Gestire", "utilita/parametri/arch_gestire.html"},
      {20, "Personalizza", 0, "Personalizza", "utilita/parametri/arch_personalizza.html"},
      {21, "Archivi", 20, "Personalizza -> Archivi", "utilita/parametri/arch_archivi.html"},
      {22, "Ricerca", 20, "Personalizza -> Ricerca", "utilita/parametri/arch_ricerca.html"},
  };
  return pages;
}

const ParameterPage* FindParameterPage(int number) {
  for (const ParameterPage& p : ArchiveParameterPages())
    if (p.number == number) return &p;
  // An unknown number gives null, which the caller has to expect unless its number comes from the
  // option table.
  return nullptr;
}

const std::vector<ArchiveParameter>& ArchiveParameters() {
  // The first value must be the number of an existing page, because ParameterSearchFileLines uses
  // the page found without a null test. The second is the control name that HiddenParameters lists
  // as plain text; renaming it in one place only would leave the option visible and searchable
  // when it should be hidden.
  static const std::vector<ArchiveParameter> options = {
      {10, "CheckBox3", C::Check, "Proporre un codice numerico in modo automatico durante l'inserimento",
       &D::InserCodAutoOk, 102},
      {10, "ComboBox2", C::FieldList, "Campo su cui proporre il codice numerico", &D::NUMC_CODICE_AUT, 102},
      {10, "SpinEdit1", C::Spin, "Lunghezza in caratteri del codice numerico", &D::LUNG_CODICE_AUT, 102},
      {10, "CheckBox9", C::Check, "Proporre un codice a barre in modo automatico durante l'inserimento",
       &D::InsCodBarAutoOk, 103},
      {10, "ComboBox5", C::FieldList, "Campo su cui proporre il codice numerico", &D::NumCCodBarAuto, 103},
      {10, "Edit1", C::Barcode, "Progressivo codice a barre (8/13 cifre)", &D::UltimoCodBar, 103},
      {10, "CheckBox6", C::Check, "Introdurre CAP Provincia e Regione in modo automatico", &D::AggiornareCapOk, 112},
      {11, "CheckBox1", C::Check, "Controllare campo duplicato durante l'inserimento", &D::ContrDuplInserOk, 101},
      {11, "CheckBox2", C::Check, "Controllare campo duplicato a fine inserimento", &D::ContrDuplFinalOk, 121},
      {11, "ComboBox1", C::FieldList, "Campo da controllare se duplicato ", &D::CAMPO_EL_CONTR, 101},
      {11, "CheckBox13", C::Check, "Utilizza per il controllo dei duplicati i campi P.IVA e Codice Fiscale",
       &D::ContrDuplPivaCodFiscOk, 122},
      {11, "CheckBox4", C::Check, "Controllare la Partita IVA", &D::ControllarePivaOk, 110},
      {11, "CheckBox5", C::Check, "Controllare il Codice Fiscale", &D::ControllareCFisOk, 109},
      {11, "CheckBox_Scad", C::Check, "Controllo campo scadenza", &D::GestScadenzaOk, 306},
      {11, "SpinEdit3", C::Spin, "gg prima", &D::ggAvvisoScadenza, 306},
      {11, "CheckBox_Email", C::Check, "Segnalare l’assenza dell’indirizzo Email", &D::SegnErrIndEmailOk, 206},
      {12,
       "RadioGroup1",
       C::Radio,
       " Tipo di ordinamento dell'archivio  ",
       &D::TP_ORDINA_AUTO,
       201,
       {"nessuno", "in modo automatico all'avvio del programma"}},
      {12, "ComboBox3", C::FieldList, "Primo campo rispetto a cui ordinare:", &D::N1CAMPO_ORDINA, 203},
      {12, "ComboBox4", C::FieldList, "Eventuale secondo campo rispetto a cui ordinare:", &D::N2CAMPO_ORDINA, 204},
      {12, "CheckBox7", C::Check, "Ordinamento crescente", &D::ORDINA_CRESCENTE_OK, 202},
      {20, "CheckBox_VsCm", C::Check, "Visualizzare il commento nelle righe dell'anagrafica", &D::VisCommTabAnaOk, 311},
      {20, "RadioGroup3", C::Radio,
       " Il nome della cartella di archiviazione per ogni elemento dell’archivio deve essere uguale al ... ",
       &D::TpGestCartInCampo, 205},
      {20,
       "RadioGroup2",
       C::Radio,
       " Visualizzare gli avvisi delle note ",
       &D::TpVisMessNote,
       308,
       {"No", "Si visualizzando le note", "Si visualizzando un messaggio", "Si confermando la lettura dell'avviso"}},
      {21, "Edit2", C::Edit, "Nome visualizzato", &D::NomeFArchivio7, 318},
      {21, "Edit4p", C::Edit, "Nome elementi (plurale)", &D::NomeElementi2p, 319},
      {21, "Edit4s", C::Edit, "Nome elemento (singolare)", &D::NomeElemento1s, 319},
      {21, "CheckBox_pg", C::Check, "Visualizzare i campi su schede aggiuntive", &D::GestNomiPagInsAnagOk, 312},
      {21, "RadioButton1", C::Check, "Prodotti", &D::TipoArchArticoliOk, 314},
      {22, "SpinEdit2", C::Spin, "Mostra solo i primi o gli ultimi N. elementi", &D::NumElemRicerca, 310},
      {22, "CheckBox8", C::Check, "ordina in senso inverso", &D::RicercaInversaOk, 301},
      {22, "CheckBox10", C::Check, "Attiva la \"Ricerca Rapida\"", &D::ParGestireRicercaRapidaOk, 316},
      {22, "Edit5", C::Edit, "utilizza il filtro caratteri ", &D::StrRicercaRapida, 313},
      {22, "CheckBox12", C::Check, "chiedi filtro", &D::ChiediTabRicRapidaOk, 320},
      {22, "CheckBox_RicA1", C::Check, "Nella \"Ricerca\" considerare solo le lettere e i numeri",
       &D::RicSoloLettNumAttOk, 315},
      {22, "CheckBox_CBpeso", C::Check, "Consentire la ricerca dei Codici a Barre con il \"Peso\"",
       &D::RicCodBarre_PesoOk, 321},
      {22, "Edit_CBpeso", C::Edit, "Lista delle parti iniziali dei codici con il \"Peso\"", &D::ListaRicCodBarre_Peso,
       321},
      {22, "CheckBox14", C::Check, "Utilizza la \"Ricerca per Gruppi\" nel dettaglio dei documenti",
       &D::RicGruppiNeiDocOk, 315},
      {30, "CheckBox11", C::Check, "Gestire le foto degli elementi", &D::GestFotoOk, 305},
      {30, "CheckBox_Colr", C::Check, "Gestire il colore dello sfondo nell'anagrafica", &D::GestColoreOk, 307},
      {30, "SpinEdit4", C::Spin, "N. codice artc. Fornitore da gestire", &D::NumCodFornit, 104},
      {30, "SpinEdit5", C::Spin, "passo fra i codici", &D::PasCodFornit, 105},
      {30, "SpinEdit6", C::Spin, "N. di campi descrizione utilizzati", &D::NumDescrDoc, 107},
      {30, "SpinEdit7_mm", C::Spin, "Numero magazzini", &D::NumMagazzini, 106},
      {30, "SpinEdit_Esz", C::Spin, "N. di campi % esenzione CONAI", &D::NumEsenzConai, 108},
  };
  return options;
}

ParameterContext ParameterContextOf(PArchivio a, bool cashBookModule, bool reservedCommands) {
  const REC_DATILOC& d = a->DAT;
  // A field counts as present only when its number is valid for this archive's number of fields.
  const auto valid = [a](int field) { return IsFieldNumberValid(field, a->Arita); };
  // Two sources are used: the field numbers kept in the options, and the predefined map for VAT
  // number, fiscal code and postcode. Option values that the user can switch stay out of the
  // context, so HiddenParameters can be run again on an edited record with the same context.
  return {.userArchive = a->TipoArc7 == APersonale78,
          .cashBookModule = cashBookModule,
          .reservedCommands = reservedCommands,
          .scadenzaField = valid(d.iNcScadenza),
          .colourField = valid(d.iNcColSfo),
          .emailField = valid(d.iNcEmail),
          .vatField = IsPredefinedFieldMapped(a, kPartyVatNumber),
          .fiscalField = IsPredefinedFieldMapped(a, kPartyFiscalCode),
          .postcodeField = IsPredefinedFieldMapped(a, kPartyPostcode),
          .notesField = valid(d.NcNote),
          .groupField = valid(d.iNcCatRic),
          .quickSearchField = d.EsisteCampoRicercaRapidaOk};
}

QStringList HiddenParameters(const REC_DATILOC& d, const ParameterContext& c) {
  QStringList hidden;
  // Each call adds its names only when the condition holds. Every control appears in just one
  // call, so the list has no duplicates and a control's whole rule stands on one line.
  const auto hideIf = [&hidden](bool condition, std::initializer_list<const char*> names) {
    if (condition)
      for (const char* n : names) hidden << QString::fromLatin1(n);
  };
  const bool products = d.TipoArchArticoliOk;
  const bool duplicates = d.ContrDuplInserOk || d.ContrDuplFinalOk;
  // The field to compare matters only while a duplicate check is on. For clients and suppliers it
  // also disappears when the check goes by VAT number and fiscal code; for products that flag is
  // ignored, as its own box is hidden too.
  hideIf(!duplicates || (d.ContrDuplPivaCodFiscOk && !products), {"ComboBox1"});
  hideIf(!d.InserCodAutoOk, {"ComboBox2", "SpinEdit1"});
  hideIf(!d.InsCodBarAutoOk, {"ComboBox5", "Edit1"});
  hideIf(!d.GestScadenzaOk || !c.scadenzaField, {"SpinEdit3"});
  hideIf(!d.GestNomiPagInsAnagOk, {"GroupBox_pg"});
  hideIf(products || !c.vatField, {"CheckBox4"});
  hideIf(products || !c.fiscalField, {"CheckBox5"});
  hideIf(products || !c.postcodeField, {"CheckBox6"});
  hideIf(products, {"SpinEdit_Esz"});
  hideIf(products || !duplicates, {"CheckBox13"});
  hideIf(!products, {"SpinEdit4", "SpinEdit6", "CheckBox_CBpeso"});
  hideIf(!products || !c.cashBookModule, {"SpinEdit7_mm"});
  // A step between supplier codes means something only from two codes up: with NumCodFornit 1 it
  // is hidden, with 2 it is shown.
  hideIf(!products || d.NumCodFornit <= 1, {"SpinEdit5"});
  hideIf(!products || !d.RicCodBarre_PesoOk, {"Edit_CBpeso"});
  hideIf(d.TP_ORDINA_AUTO == 0, {"ComboBox3", "ComboBox4", "CheckBox7"});
  hideIf(!c.quickSearchField, {"CheckBox10"});
  // The quick search filter and the group search exclude each other: CheckBox14 can appear only
  // while the filter controls are hidden, and only if the archive has a group field.
  const bool filterShown = c.quickSearchField && d.ParGestireRicercaRapidaOk;
  hideIf(!filterShown, {"Edit5", "CheckBox12"});
  hideIf(filterShown || !c.groupField, {"CheckBox14"});
  hideIf(!c.scadenzaField, {"CheckBox_Scad"});
  hideIf(!c.colourField, {"CheckBox_Colr"});
  hideIf(!c.emailField, {"CheckBox_Email"});
  hideIf(!c.notesField, {"RadioGroup2"});
  // This name and GroupBox_pg are not in the option table, so they matter to a window but not to
  // FindParameters.
  hideIf(!c.reservedCommands, {"Button_def2"});
  return hidden;
}

QStringList ParameterSearchLines() {
  // A line joins caption and page number, as in "Ordinamento crescente  |12".
  QStringList lines;
  for (const ArchiveParameter& p : ArchiveParameters())
    lines << SearchCaption(p) + QStringLiteral("  |") + QString::number(p.page);
  return lines;
}

QStringList ParameterSearchFileLines() {
  // Here the page's full path takes the place of its number, so the same option gives "Ordinamento
  // crescente   |   Automatismi -> Ordinamento   |   3".
  QStringList lines;
  for (const ArchiveParameter& p : ArchiveParameters())
    lines << SearchCaption(p) + QStringLiteral("   |   ") + QString::fromUtf8(FindParameterPage(p.page)->path) +
                 QStringLiteral("   |   3");
  return lines;
}

std::vector<ParameterHit> FindParameters(const QString& phrase, const QStringList& hidden) {
  std::vector<ParameterHit> hits;
  const QString wanted = phrase.trimmed();
  // Every caption contains the empty text, so without this return a blank phrase would list all
  // the visible options.
  if (wanted.isEmpty()) return hits;
  for (const ArchiveParameter& p : ArchiveParameters()) {
    const QString caption = SearchCaption(p);
    // The phrase is matched as a whole, in any case, anywhere in the caption or its listed
    // choices: "foto" leads to page 30 through "Gestire le foto degli elementi". Hidden options
    // are skipped, so no hit points to a control the user can't see.
    if (!hidden.contains(QString::fromLatin1(p.name)) && caption.contains(wanted, Qt::CaseInsensitive))
      hits.push_back({caption, p.page});
  }
  return hits;
}

QStringList FolderNameItems(bool products) {
  // These are the choices of RadioGroup3, whose table entry has none because they depend on the
  // archive type. Both lists have four entries, with "Personalizzato" in the same place.
  if (products)
    return {QStringLiteral("Codice ") + GetArticleNameSingular(), QStringLiteral("Personalizzato"),
            QStringLiteral("Codice a Barre"), QStringLiteral("Descrizione")};
  return {QStringLiteral("Codice"), QStringLiteral("Personalizzato"), QStringLiteral("Rag. Sociale"),
          QStringLiteral("Cod. Fiscale")};
}

QStringList DefaultPageNames(bool products, bool suppliers) {
  // Both lists hold five names, as many as the page names in the shared option file. The suppliers
  // flag changes only the last one and has no effect for products.
  if (products)
    return {QStringLiteral("Prezzi di Vendita"), QStringLiteral("Costi di Acquisto"), QStringLiteral("Informazioni"),
            QStringLiteral("Quantità"), QStringLiteral("Vendita")};
  return {QStringLiteral("Indirizzo"), QStringLiteral("Riferimenti"), QStringLiteral("Fatturato"),
          QStringLiteral("Fattura Elettronica"), suppliers ? QStringLiteral("Acquisti") : QStringLiteral("Vendita")};
}

void RestoreArchiveParameters(REC_DATILOC& values) {
  // The reset works on an archive, so the values pass through a temporary one. The real archive
  // and the files stay untouched until StoreArchiveParameters, and whatever the reset does not set
  // comes back as it was given.
  RecArchivio scratch;
  scratch.DAT = values;
  ResetSharedArchiveOptions(&scratch);
  values = scratch.DAT;
}

bool StoreArchiveParameters(PArchivio a, const REC_DATILOC& values) {
  // The whole record is replaced, so the values must start as a copy of the archive's own;
  // otherwise fields that have no control would be lost.
  a->DAT = values;
  // A step below 1 is raised to 1, the same lower limit that the shared file's table applies on
  // reading.
  a->DAT.PasCodFornit = qMax(1, a->DAT.PasCodFornit);
  a->DAT.StrRicercaRapida = a->DAT.StrRicercaRapida.trimmed();
  // Must follow the assignment and the trimming, so that the state is worked out from the new
  // values.
  UpdateQuickSearchState(a);
  // A false result means that at least one file was not saved; the archive in memory already has
  // the new values by then.
  return SaveAllArchiveOptions(a);
}

}  // namespace storage
