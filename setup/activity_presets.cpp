// What each kind of business changes, as a table of rules tested in order: the first two exclude
// each other, every later one is tested on its own, so one activity can match several.
#include "setup/activity_presets.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include "core/char_filters.h"
#include "core/clock.h"
#include "core/custom_parameters_shared_state.h"
#include "core/custom_parameters_state.h"
#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_system_links.h"
#include "exchange/archive_restore.h"
#include "setup/activity_set_files.h"
#include "setup/activity_set_lock.h"
#include "setup/setup_state.h"
#include "setup/shipped_folders.h"
#include "storage/archive_options.h"
#include "storage/archive_types.h"

namespace setup {

namespace activity_presets {

// Turns a company's kind of business into settings: menus, document parameters, names and
// ready-made archive sets. ApplyActivityType drives it: it tests the choice against StudioRule and
// LaterRules, has LoadSet back up and load the set of each rule met, then names the articles,
// tells the user and records the activity. The texts below reach the user through ActivityNames
// and FilterActivityList, and the rules look for their keywords inside them, so rewording an entry
// can change which rules it meets. The CompanyActivity functions write the choice to the server
// folder and read it back.
const char* const kActivities[] = {"Abbigliamento",
                                   "Abiti da sposa",
                                   "Accessori Auto",
                                   "Accessori Moto",
                                   "Agente di Commercio",
                                   "Agenti",
                                   "Agenzie di Vigilanza,",
                                   "Agenzie viaggi e turismo",
                                   "Agricoltura Produzione",
                                   "Agricoltura Vendita",
                                   "Agriturismo",
                                   "Albergo",
                                   "Alimentari Produzione",
                                   "Alimentari Vendita",
                                   "Allevamento Bestiame",
                                   "Alluminio lavorazione",
                                   "Animali  Vendita",
                                   "Antincendio",
                                   "Architetti",
                                   "Arredamento Produzione",
                                   "Arredamento Vendita",
                                   "Arti grafiche",
                                   "Artigianato",
                                   "Assicurazioni",
                                   "Associazioni",
                                   "Auto Vendita",
                                   "Autofficine",
                                   "Autolavaggi",
                                   "Autonoleggio",
                                   "Azienda Fornitrice Grande Distribuzione Organizzata (GDO)",
                                   "Bar caffè",
                                   "Biancheria - Tessuti - Sartorie",
                                   "Bibite Ingrosso",
                                   "Bigiotteria",
                                   "Birrerie e pubs",
                                   "Bricolage",
                                   "Calcestruzzo",
                                   "Calzature",
                                   "Campeggi",
                                   "Cancelleria",
                                   "Cantiere navale",
                                   "Carpenteria metallica",
                                   "Carrozzieri",
                                   "Cartolerie",
                                   "Casalinghi",
                                   "Caseificio",
                                   "Catering",
                                   "Cemento",
                                   "Ceramiche artistiche",
                                   "Cereali e granaglie Vendita",
                                   "Commercialisti",
                                   "Concessionarie",
                                   "Cooperative",
                                   "Corrieri",
                                   "Costruttori",
                                   "Costruzioni elettromeccaniche",
                                   "Cucine componibili",
                                   "Depurazione",
                                   "Detersivi",
                                   "Dischi, CD, DVD Vendita",
                                   "Elettrauto",
                                   "Elettricisti",
                                   "Elettrodomestici",
                                   "Energia",
                                   "Ente",
                                   "Estetisti",
                                   "Estintori",
                                   "Fabbri,",
                                   "Falegnamerie",
                                   "Ferramenta",
                                   "Formaggi e latticini",
                                   "Fornitore Grande Distribuzione Organizzata (GDO)",
                                   "Fotografi, servizi fotografici,",
                                   "Fotografia, sviluppo e stampa, Fotoincisioni",
                                   "Funghi Lavorazione",
                                   "Gelaterie",
                                   "Geometri",
                                   "Giardinaggio",
                                   "Giocattoli",
                                   "Gioielleria",
                                   "Gommisti",
                                   "Grafica pubblicitaria",
                                   "Hotel",
                                   "Illuminazione - Lampadari",
                                   "Impianti Elettrici",
                                   "Impianti Idraulici",
                                   "Impianti Termici",
                                   "Imprese di Pulizia",
                                   "Imprese Edili",
                                   "Inerti",
                                   "Infissi",
                                   "Ingegneri",
                                   "Insegne luminose",
                                   "Intimo",
                                   "Istituti di bellezza",
                                   "Laminati plastici",
                                   "Lattonieri",
                                   "Lavanderia",
                                   "Lavorazione Lamiere, Acciai, Profilati",
                                   "Legname da costruzione",
                                   "Legname da lavoro",
                                   "Legno compensato e profilati, Segherie",
                                   "Liquori",
                                   "Litografie",
                                   "Lubrificanti, prodotti Petroliferi",
                                   "Macchine impianti",
                                   "Macellerie",
                                   "Manufatti Prefabbricati",
                                   "Marmo, granito e pietre",
                                   "Materassi",
                                   "Materiale Elettrico",
                                   "Materiali Edili",
                                   "Materie plastiche",
                                   "Mattatoi",
                                   "Meccanici",
                                   "Mercerie",
                                   "Mobilieri",
                                   "Moto Vendita",
                                   "Motocicli",
                                   "Mulini",
                                   "Nautica, Motoscafi",
                                   "Negozi per l'infanzia",
                                   "Oli Carburanti, Gas, nafta,",
                                   "Oreficeria, Orologiai",
                                   "Ortofrutta, Frutta e verdura",
                                   "Ostelli",
                                   "Palestre e fitness, Sport",
                                   "Panifici",
                                   "Paste alimentari",
                                   "Pasticcerie",
                                   "Pastifici",
                                   "Pelletterie",
                                   "Pellicce e pelli",
                                   "Pelliccerie",
                                   "Periti",
                                   "Pescheria",
                                   "Piscine ed accessori",
                                   "Pizzerie",
                                   "Plexiglas",
                                   "Pneumatici",
                                   "Porcellane",
                                   "Porte",
                                   "Pozzi artesiani",
                                   "Pratiche automobilistiche",
                                   "Profumerie",
                                   "Pubblicità",
                                   "Rappresentanti",
                                   "Regali",
                                   "Ricambi Auto",
                                   "Ricambi Moto",
                                   "Rifiuti - trattamento",
                                   "Riparazione motori - pezzi meccanici",
                                   "Ristorante",
                                   "Rivenditore Computer, Software",
                                   "Rosticcerie",
                                   "RSU impianti di smaltimento,",
                                   "Salumifici",
                                   "Sanitaria",
                                   "Sementi e bulbi",
                                   "Serigrafia",
                                   "Serramenti",
                                   "Serrande",
                                   "Servizi alle Imprese",
                                   "Siderurgia e metallurgia",
                                   "Stampa digitale",
                                   "Strumenti Musicali",
                                   "Studi Associati",
                                   "Studi Commerciali",
                                   "Studi Professionali",
                                   "Tabaccherie",
                                   "Targhe",
                                   "Telecomunicazioni",
                                   "Telefoni cellulari",
                                   "Telefonia",
                                   "Tende e tendaggi, Tende da sole",
                                   "Terrecotte",
                                   "Tipografia",
                                   "Trasporti",
                                   "Utensili, Colori, Vernici",
                                   "Vendita articoli sportivi",
                                   "Vendita Fiori e piante",
                                   "Vetrate",
                                   "Vetreria",
                                   "Vetrerie artistiche",
                                   "Vetri, cristalli e specchi",
                                   "Vigilanza e sorveglianza",
                                   "Vigili del fuoco",
                                   "Vivaio"};

// One rule of the table: the named choice or the keywords that select it, the files it backs
// up and the set it loads.
struct Rule {
  // Selects the rule by itself, whatever the activity text says.
  ActivityChoice choice;
  // Pieces of an activity's text, tried only under ActivityChoice::Altro; one found is enough.
  QStringList keywords;
  // Wildcards of company files to copy aside before the load. They do not limit what the set
  // brings: LoadSet adds the set's own file names to them.
  QStringList backupMasks;
  // The folder name looked for by ArchiveSetFolder, also shown to the user in the messages.
  QString set;
};

// Expects the activity already in upper case, as ApplyActivityType passes it, since only the
// keywords are converted here. The test is for a piece of text, not a whole word: "PASTICCERIE"
// meets the keyword "Past" of the lots rule, and so do "PASTE ALIMENTARI" and "PASTIFICI". A short
// keyword therefore reaches further than it seems.
bool Matches(const Rule& rule, ActivityChoice choice, const QString& activity) {
  if (choice == rule.choice) return true;
  if (choice != ActivityChoice::Altro) return false;
  for (const QString& k : rule.keywords)
    if (activity.contains(k.toUpper())) return true;
  return false;
}

// Kept out of LaterRules because it decides between two whole layouts: ApplyActivityType gives the
// studio's menus and names when it matches and the general ones when it does not.
const Rule& StudioRule() {
  static const Rule rule{ActivityChoice::Ritenuta,
                         {"Architetti", "Periti", "Ingegneri", "Geometri", "Studi", "Commercialisti"},
                         {"Clienti.*", "Articoli.*", "A_CategoriaArticol*.tab"},
                         QStringLiteral("Studio")};
  return rule;
}

// The step ApplyActivityType takes besides loading the set. Sizes, Lots and Conai each have one;
// Vehicles and RetailChains have none there, so for them the rule amounts to its set.
enum class Effect { Sizes, Lots, Vehicles, RetailChains, Conai };
struct EffectRule {
  Rule rule;
  Effect effect;
};

// The order here is the order in which the sets are loaded and told to the user. A text holding
// keywords of two rules, such as "Abbigliamento e Alimentari", loads both sets, first
// "Abbigliamento", then "Alimentare". Built at the first call and kept, so the reference returned
// stays valid.
const QList<EffectRule>& LaterRules() {
  static const QList<EffectRule> rules{
      {{ActivityChoice::TaglieColori,
        {"Abbigliamento", "Abiti", "Mercerie", "Intimo", "Pellicce", "infanzia", "Sanitaria", "Calzature",
         "Pelletterie", "sportivi"},
        {"Articoli.*", "A_C*.tab", "A_Ta*.tab"},
        QStringLiteral("Abbigliamento")},
       Effect::Sizes},
      {{ActivityChoice::LottiProduzione,
        {"Agricoltura", "Agriturismo", "Alimentari", "Allevamento", "Caseificio", "Catering", "Formaggi", "Funghi",
         "Liquori", "Macellerie", "Frutta", "Panifici", "Past", "Pizzerie", "Pescheria", "Ristorante", "Rosticcerie",
         "Salumifici"},
        {"Articoli.*", "A_CategoriaArticol*.tab"},
        QStringLiteral("Alimentare")},
       Effect::Lots},
      {{ActivityChoice::Concessionaria,
        {"Auto Vendita", "Concessionarie", "Moto Vendita"},
        {"Articoli.*", "A_Cat*.tab", "Fattura*.pdp", "Preventivo*.pdp"},
        QStringLiteral("Auto")},
       Effect::Vehicles},
      {{ActivityChoice::Filconad,
        {"GDO", "Grande Distribuzione Organizzata"},
        {"Clienti.*", "Sys*.dat", "*.pdp"},
        QStringLiteral("GDO")},
       Effect::RetailChains},
      {{ActivityChoice::Conai,
        {"CONAI"},
        {"Articoli.*", "Clienti.*", "*.Dat", "Fattura*.pdp", "Preventivo*.pdp"},
        QStringLiteral("CONAI")},
       Effect::Conai},
  };
  return rules;
}

// The names go into the articles' option file as it stands after the sets were loaded: a set's
// file brings options of its own, and the archives are read again from the files.
void SetArticleNames(const QString& archive, const QString& one, const QString& many) {
  storage::PArchivio articles = storage::ArticlesArchive();
  if (articles == nullptr) return;
  // Read first because the save writes the options back: without this, the values held in memory
  // from before the load would go over those the set's file has just brought.
  storage::LoadArchiveSharedOptions(articles);
  articles->DAT.NomeFArchivio7 = archive;
  articles->DAT.NomeElemento1s = one;
  articles->DAT.NomeElementi2p = many;
  storage::SaveArchiveSharedOptions(articles);
}

// Both menu layouts are stored, but the horizontal menu is the one switched on. The studio and the
// general case both pass through here, so a change of activity replaces both flag strings
// together.
void SetMenus(const QString& sections, const QString& vertical) {
  core::CustomisationState& c = core::Customisation();
  c.MenuSectionFlags = sections;
  c.VerticalMenuFlags = vertical;
  c.HorizontalMenuEnabled = true;
  c.VerticalMenuEnabled = false;
}

// What the sets of one change did, told to the user at its end.
struct SetsLoaded {
  QStringList lines;  // one a set
  // Set once any set has replaced a file; it decides whether the backup folder is named to the
  // user.
  bool replaced = false;
};

// With archive "Clienti", 1 added and 2 skipped it gives "Clienti: 1 aggiunto a quelli
// dell'Azienda, 2 già presenti (stessa Partita IVA o Codice Fiscale) non aggiunti." The part on
// skipped parties is left out when there are none.
QString PartiesText(const PartiesAdded& p) {
  QString text = p.archive + QStringLiteral(": ") + QString::number(p.added) +
                 (p.added == 1 ? QStringLiteral(" aggiunto") : QStringLiteral(" aggiunti")) +
                 QStringLiteral(" a quelli dell'Azienda");
  if (p.skipped > 0)
    text += QStringLiteral(", ") + QString::number(p.skipped) +
            (p.skipped == 1 ? QStringLiteral(" già presente (stessa Partita IVA o Codice Fiscale) non aggiunto")
                            : QStringLiteral(" già presenti (stessa Partita IVA o Codice Fiscale) non aggiunti"));
  return text + u'.';
}

// The replaced and added files are listed only when there are some, so a set that did neither
// still gives its first sentence, followed by one sentence for each archive whose parties were
// merged.
QString LoadedSetText(const QString& set, const StagedArchiveSet& staged) {
  QString text = QStringLiteral("Archivi predefiniti \"") + set + QStringLiteral("\" caricati.");
  if (!staged.replaced.isEmpty())
    text += QStringLiteral(" Sostituiti: ") + staged.replaced.join(QStringLiteral(", ")) + u'.';
  if (!staged.added.isEmpty()) text += QStringLiteral(" Aggiunti: ") + staged.added.join(QStringLiteral(", ")) + u'.';
  for (const PartiesAdded& p : staged.parties) text += u' ' + PartiesText(p);
  return text;
}

// The name a set's load has in its journal and in the messages of the next start.
QString SetLoadName(const QString& set) {
  return QStringLiteral("Il caricamento degli archivi predefiniti \"") + set + u'"';
}

// Backs up the company files the set replaces, then loads the set whole or not at all: every
// file written into a staging folder of the company, then all moved in at once under a journal
// that the next start finishes (or, stopped before the moves, drops and names). The backup is
// whole before anything is replaced; a load that fails is told, naming what stays as it was.
enum class SetLoad { Loaded, Missing, Failed };

// The steps depend on each other: the set is found, its archives are held, the staging is opened,
// the old files are copied aside, the new ones are prepared in the staging folder, and only then
// does the commit move them in. Each return before the commit leaves the company's files as they
// were. Missing comes back without a message, for the caller to gather; on Loaded, the caller's
// summary gets one more line.
SetLoad LoadSet(const Rule& rule, const QString& companyFolder, const QString& backupFolder, SetsLoaded& loaded) {
  const QString set = ArchiveSetFolder(rule.set);
  // A folder without files counts as missing too. Hidden files are counted because they are also
  // listed for the backup below.
  if (set.isEmpty() || QDir(set).isEmpty(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) return SetLoad::Missing;
  // The opening shared by the failure messages below. It states that no company file was changed,
  // so it suits only the failures where that holds; the half-finished commit has a text of its
  // own.
  const QString notLoaded = QStringLiteral("Gli archivi predefiniti \"") + rule.set +
                            QStringLiteral("\" non sono stati caricati, nessun file dell'Azienda è stato cambiato: ");
  // The archives the set changes, held until its files are in place: no record another station
  // writes meanwhile is lost under them.
  const HeldSetArchives held = HoldSetArchives(set, companyFolder);
  if (!held.held()) {
    core::ShowError(notLoaded + QStringLiteral("l'archivio ") + held.refused +
                    QStringLiteral(" è in uso su un'altra postazione. Scegliere di nuovo l'attività quando sarà "
                                   "libero."));
    return SetLoad::Failed;
  }
  // Declared after the held archives on purpose: locals are destroyed in reverse order, so the
  // staging ends while the archives are still held.
  exchange::RestoreStaging staging(exchange::RestoreStaging::Staged);
  if (!staging.begin(SetLoadName(rule.set), {companyFolder})) return SetLoad::Failed;
  // Besides the rule's masks, every file the set brings is backed up: none is replaced unsaved.
  QStringList failed;
  const QStringList brought = QDir(set).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  // A file met both by a mask and by its own name is listed once, so it is copied once. A file the
  // set brings and the company does not have matches nothing, which is no failure.
  CopyMatchingFiles(companyFolder, backupFolder, rule.backupMasks + brought, &failed);
  // One file that could not be saved is enough to give up: going on would replace it with no copy
  // left.
  if (!failed.isEmpty()) {
    core::ShowError(notLoaded + QStringLiteral("non è stato possibile salvare la copia di ") +
                    failed.join(QStringLiteral(", ")) + QStringLiteral(" nella cartella ") + backupFolder +
                    QLatin1Char('.'));
    return SetLoad::Failed;
  }
  const QString stage = staging.folderFor(companyFolder);
  if (stage.isEmpty()) return SetLoad::Failed;  // a staging folder refused, and said
  const StagedArchiveSet staged = StageArchiveSetFiles(set, companyFolder, stage);
  if (!staged.failed.isEmpty()) {
    core::ShowError(notLoaded + QStringLiteral("non è stato possibile preparare ") +
                    staged.failed.join(QStringLiteral(", ")) + QLatin1Char('.'));
    return SetLoad::Failed;
  }
  // Above 0 means that not everything was moved in. If the staging will not finish at the next
  // start, nothing was changed and the load has simply failed; otherwise the company's files are a
  // mix of old and new until then.
  if (staging.commit(true) > 0) {
    if (!staging.finishesAtNextStart()) {
      core::ShowError(notLoaded +
                      QStringLiteral("non è stato possibile completare il caricamento (disco pieno o file protetti)."));
      return SetLoad::Failed;
    }
    // Some files are in place and some wait: no run may go on with them before the next start has
    // finished the load.
    core::ShowError(QStringLiteral("Gli archivi predefiniti \"") + rule.set +
                    QStringLiteral("\" sono stati caricati solo in parte: saranno completati al prossimo avvio del "
                                   "programma, che ora si chiude. I file sostituiti sono conservati nella cartella ") +
                    backupFolder + QLatin1Char('.'));
    // Raises the flag for the program to close. The Failed that follows keeps ApplyActivityType
    // from recording the activity while the load is incomplete.
    core::G().ProgramClosing = true;
    return SetLoad::Failed;
  }
  loaded.lines << LoadedSetText(rule.set, staged);
  // Joined with the earlier value, so a later set that replaces nothing does not hide what an
  // earlier one replaced.
  loaded.replaced = loaded.replaced || !staged.replaced.isEmpty();
  return SetLoad::Loaded;
}

// Which files the sets replaced and where the old ones are kept.
void TellLoadedSets(const SetsLoaded& loaded, const QString& backupFolder) {
  // No set was loaded, either because the rules name none for this activity or because the loads
  // did not succeed; those cases have messages of their own or need none.
  if (loaded.lines.isEmpty()) return;
  QString text = loaded.lines.join(u'\n');
  if (loaded.replaced)
    text += QStringLiteral("\nI file sostituiti sono conservati nella cartella ") + backupFolder + QLatin1Char('.');
  core::ShowMessageText(text);
}

// A missing set is not a failure: the settings of its rule are applied all the same and the
// activity is still recorded. The names are gathered and told in one message, such as
// "(Abbigliamento, Alimentare)".
void TellMissingSets(const QStringList& sets) {
  if (sets.isEmpty()) return;
  core::ShowMessageText(
      QStringLiteral("Gli archivi predefiniti per l'attività scelta (") + sets.join(QStringLiteral(", ")) +
      QStringLiteral(") non sono presenti nell'installazione: sono state applicate solo le impostazioni."));
}

}  // namespace activity_presets

const QStringList& ActivityNames() {
  // Converted at the first call and kept, so callers may hold the reference. The texts must be
  // read as UTF-8 or entries such as "Bar caffè" and "Pubblicità" would come out garbled.
  static const QStringList names = [] {
    QStringList list;
    for (const char* a : activity_presets::kActivities) list.append(QString::fromUtf8(a));
    return list;
  }();
  return names;
}

// The list returned is never empty. With "gelat" it holds just "Gelaterie"; with a blank search it
// holds a heading followed by every activity. Under NoneButton the search is ignored and the whole
// list follows "< Nessuna >". The headings and the line for nothing found begin with '<', the mark
// by which ActivityChangeWanted tells them from real activities.
QStringList FilterActivityList(const QString& search, ActivityListHead head) {
  const QString key = search.trimmed().toUpper();
  QStringList list;
  if (key.isEmpty() || head == ActivityListHead::NoneButton) {
    list.append(head == ActivityListHead::NoneButton ? QStringLiteral("< Nessuna >")
                                                     : QStringLiteral("< Scegliere il tipo di attività svolta >"));
    list.append(ActivityNames());
  } else {
    for (const QString& a : ActivityNames())
      if (a.toUpper().contains(key)) list.append(a);
  }
  if (list.isEmpty()) list.append(QStringLiteral("<Nessuna>"));
  return list;
}

// A named choice is enough by itself. Under Altro the text must be a real activity: blank text and
// the list's own lines beginning with '<' are refused, so picking "< Scegliere il tipo di attività
// svolta >" changes nothing.
bool ActivityChangeWanted(ActivityChoice choice, const QString& activityText) {
  if (choice == ActivityChoice::Nessuna) return false;
  if (choice != ActivityChoice::Altro) return true;
  const QString a = activityText.trimmed();
  return !a.isEmpty() && !a.startsWith(QLatin1Char('<'));
}

// These captions are more than labels: SaveCompanyActivity writes them to the file and
// CompanyActivityFromText finds the choice by comparing them exactly. Changing one, even the
// curved apostrophe of "Ritenuta d’acconto", makes files already saved with it read as no
// activity.
QString ActivityChoiceCaption(ActivityChoice choice) {
  switch (choice) {
    case ActivityChoice::TaglieColori: return QStringLiteral("Taglie e Colori");
    case ActivityChoice::LottiProduzione: return QStringLiteral("Lotti di Produzione");
    case ActivityChoice::Concessionaria: return QStringLiteral("Concessionaria");
    case ActivityChoice::Filconad: return QStringLiteral("Rifatturazione FILCONAD");
    case ActivityChoice::Ritenuta: return QStringLiteral("Ritenuta d’acconto");
    case ActivityChoice::Conai: return QStringLiteral("Contributo CONAI");
    case ActivityChoice::Altro: return QStringLiteral("Altro ...");
    case ActivityChoice::Nessuna: break;
  }
  return QStringLiteral("Nessuna");
}

// The text is kept only under Altro, so a leftover in the activity field is not stored beside a
// named choice.
CompanyActivity CompanyActivityOf(ActivityChoice choice, const QString& activityText) {
  return {choice, choice == ActivityChoice::Altro ? activityText.trimmed() : QString()};
}

// "Concessionaria" gives that choice with no text, while "Gelaterie" matches no caption and
// becomes Altro with the text kept. The caption of Altro itself is left out of the loop, so it
// would be taken for an activity; LoadCompanyActivity tests for it before calling here.
CompanyActivity CompanyActivityFromText(const QString& captionOrActivity) {
  const QString text = captionOrActivity.trimmed();
  for (const ActivityChoice choice :
       {ActivityChoice::TaglieColori, ActivityChoice::LottiProduzione, ActivityChoice::Concessionaria,
        ActivityChoice::Filconad, ActivityChoice::Ritenuta, ActivityChoice::Conai, ActivityChoice::Nessuna})
    if (text == ActivityChoiceCaption(choice)) return {choice, QString()};
  return text.isEmpty() ? CompanyActivity{} : CompanyActivityOf(ActivityChoice::Altro, text);
}

// In the server folder, so that the activity belongs to the company's data and not to one
// workstation.
QString CompanyActivityPath() { return core::WorkingFolders().ServerFolder.file(QStringLiteral("Attivita.dat")); }

// The first line is the caption and the second the activity, filled only under Altro: "Altro ..."
// then "Gelaterie". A file that is missing, unreadable or empty gives the same default value as a
// company without an activity.
CompanyActivity LoadCompanyActivity() {
  QStringList lines;
  if (!QFileInfo::exists(CompanyActivityPath()) || !core::ReadTextLines(CompanyActivityPath(), lines) ||
      lines.isEmpty())
    return {};
  // A listed activity under "Altro ...", else a named choice; anything else is none.
  if (lines.first().trimmed() == ActivityChoiceCaption(ActivityChoice::Altro)) {
    // value(1) gives an empty text when the second line is missing, where indexing would go out of
    // range; the next line then answers with none.
    const CompanyActivity listed = CompanyActivityOf(ActivityChoice::Altro, lines.value(1));
    return listed.activity.isEmpty() ? CompanyActivity{} : listed;
  }
  const CompanyActivity named = CompanyActivityFromText(lines.first());
  // Altro here means that the first line was no known caption. It is turned into none, so an
  // unknown text in the file is not mistaken for an activity.
  return named.choice == ActivityChoice::Altro ? CompanyActivity{} : named;
}

// Tells the user itself when the file cannot be written, so a caller that ignores the result loses
// no message.
bool SaveCompanyActivity(const CompanyActivity& activity) {
  if (core::WriteTextLines(CompanyActivityPath(), {ActivityChoiceCaption(activity.choice), activity.activity}))
    return true;
  core::ShowErrorWithTranslatedTail(CompanyActivityPath(), QStringLiteral(": attività dell'Azienda non salvata"));
  return false;
}

QString ArchiveSetFolder(const QString& set) {
  // An installation's own sets beside the program stand for all the sets; otherwise the shipped
  // data's, where the set itself is looked for in each place, so that an "ArchDef" holding other
  // things never hides it.
  const QString program = core::WorkingFolders().ProgramFolder;
  const QString own = program.isEmpty() ? QString() : core::FindFileNoCase(program, QStringLiteral("ArchDef"));
  if (!own.isEmpty() && QFileInfo(own).isDir()) {
    const QString folder = core::FindFileNoCase(core::WithTrailingSlash(own), set);
    // A set absent from the installation's own folder gives an empty answer, which LoadSet reports
    // as Missing; the shipped sets are not tried after it.
    return QFileInfo(folder).isDir() ? core::WithTrailingSlash(folder) : QString();
  }
  return FindShippedFolder(QStringLiteral("ArchDef/") + set);
}

// Gives a name only; CopyMatchingFiles creates the folder when it has a file to put there. Of the
// date and time just the 14 digits are kept, day first, since slashes and colons do not belong in
// a folder name.
QString ActivityBackupFolder() {
  // Apart from the sets (their "ArchDef" is looked for in the same folder), one folder a change;
  // a second change within the same second keeps the first one's files.
  const QString base = core::WorkingFolders().OthersFolder + QStringLiteral("ArchDef_Backup/") +
                       core::KeepDigits(core::Now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  QString folder = base;
  // The first folder has no suffix, the next ones get _2, _3 and so on until a free name is found.
  for (int n = 2; QFileInfo::exists(folder); ++n) folder = base + u'_' + QString::number(n);
  return folder + u'/';
}

// Returns how many files were copied, and the names of those that were not in failed, which may be
// null. A source folder that does not exist, or where no mask matches, gives 0 with an empty
// failed list, so a caller must look at the list and not at the count to know whether something
// went wrong.
int CopyMatchingFiles(const QString& from, const QString& to, const QStringList& masks, QStringList* failed) {
  if (failed != nullptr) failed->clear();
  const QDir source(from);
  if (!source.exists()) return 0;
  // Masks match without regard to case, as the original file system did.
  const QStringList all = source.entryList(masks, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  if (all.isEmpty()) return 0;
  // Made only once there is something to copy, so a change that backs up nothing leaves no empty
  // folder behind.
  QDir().mkpath(to);
  int copied = 0;
  for (const QString& name : all) {
    if (core::CopyWholeFile(source.filePath(name), QDir(to).filePath(name)))
      ++copied;
    else if (failed != nullptr)
      failed->append(name);
  }
  return copied;
}

// Reads the whole set of parameters, changes a few and writes all back, so the others keep the
// values of the file. Type 1 is the withholding layout used for studios, type 2 turns on the
// production lot question, and any other type changes nothing. With apply false only the name can
// change.
bool SetDocumentParameters(int kind, int setType, bool apply, const QString& documentName) {
  // The file of series A whatever book is in use, read and written as a value: the parameters of the
  // document being edited stay as they are.
  const QString file = documents::DocumentParametersFileNameOf(kind, 0);
  documents::DocumentParameters p = documents::ReadDocumentParametersOf(kind, 0, documents::NewLayouts::WriteToFile);
  if (apply) {
    if (setType == 1) {
      p.DocDefaultPrintModule = 1;
      p.DocPrintModule1 = QStringLiteral("Ritenuta_Acc");
      p.DocAskProductionLot = false;
      p.DocWarnNegativeStock = false;
      p.DocParamQuestions[1] = QStringLiteral("Note");
      p.DocParamQuestions[2] = QStringLiteral("\"");
      p.DocParamQuestions[3] = QStringLiteral("\"");
      p.DocManageWithholding = true;
      p.DocContributionVat = 22;
    } else if (setType == 2) {
      p.DocAskProductionLot = true;
    }
  }
  // An empty name means keep the present one, as the calls for the lots do.
  if (!documentName.isEmpty()) p.DocParamName = documentName;
  return documents::SaveDocumentParametersOf(p, file);
}

// Returns false only when no change was asked for; a set that failed to load still gives true,
// since the settings have been applied by then. The user has been told of the failure by LoadSet,
// and the outcome shows in the activity not being recorded.
bool ApplyActivityType(ActivityChoice choice, const QString& activityText) {
  using namespace activity_presets;
  // In upper case because Matches converts only its keywords. Empty for a named choice, so no
  // keyword can add a rule to the one chosen.
  const QString activity = choice == ActivityChoice::Altro ? activityText.trimmed().toUpper() : QString();
  if (!ActivityChangeWanted(choice, activity)) return false;
  CompanyList().ActivityApplied = true;
  // Taken once, before the loads, so that all the sets of this change save into the same folder
  // and the closing message can name it.
  const QString backup = ActivityBackupFolder();
  const QString company =
      core::WithTrailingSlash(core::ResolveDataRelativeFolder(core::WorkingFolders().ServerFolder.storedText()));
  core::SystemDataState& system = core::SystemData();
  QStringList missing;
  bool failed = false;  // a set not loaded (told): the activity is not the company's yet
  activity_presets::SetsLoaded loaded;
  // Remembered because it is needed twice: here for the menus and document names, and after the
  // loads for the article names.
  const bool studio = Matches(StudioRule(), choice, activity);
  if (studio) {
    SetDocumentParameters(4, 1, true, QStringLiteral("Fattura Proforma"));
    system.QuoteKindName = QStringLiteral("F.Proforme");
    SetMenus(QStringLiteral("NSSNNSNSSNSSSSS"), QStringLiteral("NSSNNSNNSSNSSSS"));
    const SetLoad load = LoadSet(StudioRule(), company, backup, loaded);
    if (load == SetLoad::Missing) missing << StudioRule().set;
    failed = load == SetLoad::Failed;
  } else {
    // Written even if the company was no studio before, so that moving away from one brings back
    // the general label and menus.
    system.QuoteKindName = QStringLiteral("Preventivi");
    SetMenus(QStringLiteral("SSSSSSSSSSSSSSSS"), QStringLiteral("SSSSSSSSSSSSSSSS"));
  }
  for (const EffectRule& r : LaterRules()) {
    const bool matched = Matches(r.rule, choice, activity);
    // Must stand before the test for a match: an activity without sizes has to put the mode back
    // to 0, and after the continue it would keep the 2 of the previous activity.
    if (r.effect == Effect::Sizes) system.SizeColourEntryMode = matched ? 2 : 0;
    if (!matched) continue;
    if (r.effect == Effect::Lots) {
      // Both document kinds get the lot question, with the empty name leaving theirs alone.
      SetDocumentParameters(2, 2, true, QString());
      SetDocumentParameters(1, 2, true, QString());
    }
    const SetLoad load = LoadSet(r.rule, company, backup, loaded);
    if (load == SetLoad::Missing) missing << r.rule.set;
    // Earlier failures are kept: one failed set followed by a loaded one still leaves the activity
    // unrecorded.
    failed = failed || load == SetLoad::Failed;
    // Depends on the match alone, so the labels are set even when the CONAI set is missing.
    if (r.effect == Effect::Conai)
      core::SharedCustomisation().SalesDocAmountLabels = QStringLiteral("Trasporto|CONAI|Bolli|Ritenuta Acc.|Esenz.|");
  }
  // Comes after every load because SetArticleNames writes into the option file a set may have just
  // replaced. The general names are written too, so that a former studio does not keep "Servizi".
  if (studio)
    SetArticleNames(QStringLiteral("Servizi"), QStringLiteral("Servizio"), QStringLiteral("Servizi"));
  else
    SetArticleNames(QStringLiteral("Articoli"), QStringLiteral("Articolo"), QStringLiteral("Articoli"));
  TellLoadedSets(loaded, backup);
  TellMissingSets(missing);
  // A missing set does not prevent the record, a failed one does, so the activity can be chosen
  // again. The text goes in as the user chose it, not in the upper case used for matching, so
  // "Gelaterie" is stored as such.
  if (!failed) SaveCompanyActivity(CompanyActivityOf(choice, activityText));
  return true;
}

}  // namespace setup
