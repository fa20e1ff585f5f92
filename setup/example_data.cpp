// The example data sets and the users' business categories, as the example dialog lists them.
#include "setup/example_data.h"

#include <QDir>
#include <QFileInfo>

#include "core/company_identity.h"
#include "core/file_lookup.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "setup/company_list.h"
#include "setup/setup_windows.h"
#include "setup/shipped_folders.h"

namespace setup {

namespace example_data {

// Offers the example data sets, installs a chosen one and finds the way back to the company's own
// folder. A set's position in this table is its number, and its folder name is built from that
// number, so a text moved or inserted in the middle would be paired with another set's data.
// ChooseExampleDataSet turns the user's choice into a folder name, and InstallExampleSet copies
// the shipped files there through a partial folder. NoteFolderLeftForExamples must run while the
// company's folder is still the running one, so that FolderBackFromExamples can return to it
// later.
const char* const kSets[] = {"Archivio Vuoto",
                             "Elettrodomestici, Materiale Elettrico, ecc.",
                             "Aziende di: Porte, Infissi, Serrande, ecc.",
                             "Industria Alimentare, di Conserve, Salumifici, ecc.",
                             "Abbigliamento, Biancheria, Mercerie, ecc.",
                             "Gommisti, Autofficine, Carrozzieri, ecc.",
                             "Concessionaria Auto, Moto",
                             "Multi-magazzino (Magazzino A, B, C)",
                             "Ferramenta, Colori",
                             "Materiali Edili, Idrosanitari, Pavimenti, ecc.",
                             "Mobili e Arredamento",
                             "Gioielleria, Oreficeria",
                             "Articoli da Regalo, Casalinghi, ecc.",
                             "Ricambi Auto e Moto",
                             "Officina, Autofficina",
                             "Studio Tecnico, Associato, Commerciale",
                             "Imprese Edili, Imprese di Costruzioni",
                             "Azienda Vinicola",
                             "Panifici",
                             "Fatture per la Pubblica Amministrazione",
                             "CONAI (Scatolifici, Imballaggi, Sacchettifici, ...)",
                             "Vendita Calcestruzzi, Inerti, ecc.",
                             "Carpenteria Metallica",
                             "Ortofrutta, Ingrosso prodotti ortofrutticoli",
                             "Agente (Enasarco)"};

// Handed out as plain texts: unlike the sets above, no code here derives anything from a
// category's position.
const char* const kCategories[] = {"Abbigliamento",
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
                                   "Cooperativa",
                                   "Corriere",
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
                                   "Fotografi, servizi, studi",
                                   "Fotografia, sviluppo e stampa, Fotoincisioni",
                                   "Funghi Lavorazione",
                                   "Gelaterie",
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
                                   "Insegne luminose",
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
                                   "Salumifici e prosciuttifici",
                                   "Sanitaria",
                                   "Sementi e bulbi",
                                   "Serigrafia",
                                   "Serramenti",
                                   "Serrande",
                                   "Servizi alle Imprese",
                                   "Siderurgia e metallurgia",
                                   "Stampa digitale",
                                   "Strumenti Musicali",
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

// The count is passed in because an array handed over as a pointer no longer knows its size. The
// texts are decoded as UTF-8 so that accented ones such as "Bar caffè" come out right.
QStringList ListOf(const char* const* items, int count) {
  QStringList list;
  for (int i = 0; i < count; ++i) list.append(QString::fromUtf8(items[i]));
  return list;
}

}  // namespace example_data

// Built at the first call and kept for the run, so the returned reference stays valid. Its size is
// also the limit for set numbers: 25 texts allow 0 to 24.
const QStringList& ExampleSetTexts() {
  static const QStringList list = example_data::ListOf(example_data::kSets, int(std::size(example_data::kSets)));
  return list;
}

const QStringList& UserBusinessCategories() {
  static const QStringList list =
      example_data::ListOf(example_data::kCategories, int(std::size(example_data::kCategories)));
  return list;
}

ExampleDataState& ExampleData() { return core::StateOf<ExampleDataState>(); }

int PreselectedExampleSet(const QString& serverFolder) {
  // The two characters after the first six are read as the number: ".Arch_08" gives "08" and so
  // set 8, while ".Archivi" gives "vi", which is no number and leads to set 0. Numbers outside the
  // table also become 0. The prefix is not checked here, so the result is just a preselection;
  // IsExampleSetFolder does the full test.
  const int set = core::TextToIntDef0(serverFolder.mid(6, 2));
  return set < 0 || set >= ExampleSetTexts().size() ? 0 : set;
}

QString ExampleSetFolder(int set) {
  if (set <= 0) return QStringLiteral(".Archivi");
  // Two digits with a leading zero, so set 3 becomes ".Arch_03". PreselectedExampleSet relies on
  // this fixed width to read the number back.
  return QStringLiteral(".Arch_") + QStringLiteral("%1").arg(set, 2, 10, QLatin1Char('0'));
}

bool IsExampleSetFolder(const QString& serverFolder) {
  const int set = PreselectedExampleSet(serverFolder);
  // The number is turned back into a folder name and compared with the whole text. A path such as
  // "C:/Az/08" also has "08" in the right place and yields set 8, but it differs from ".Arch_08"
  // and is refused. Set 0, the empty archive, does not count as an example. A missing final slash
  // makes no difference.
  return set > 0 && core::WithTrailingSlash(serverFolder.trimmed()) == core::WithTrailingSlash(ExampleSetFolder(set));
}

QString PartialExampleSetFolder(const QString& folder) {
  // The slash is first ensured and then cut, so ".Arch_08" and ".Arch_08/" both end in
  // ".Arch_08.parziale". The partial folder is thus a sibling of the final one, not inside it, and
  // a plain rename can put it in place.
  return core::WithTrailingSlash(core::ResolveDataRelativeFolder(folder)).chopped(1) + QStringLiteral(".parziale");
}

// Clears what an interrupted InstallExampleSet left behind. Finished sets have another name and
// are not touched. The loop starts at 1 because set 0 is never copied. It must not run during an
// installation, whose working folder it would delete.
void RemovePartialExampleSets() {
  for (int set = 1; set < ExampleSetTexts().size(); ++set) {
    const QString partial = PartialExampleSetFolder(ExampleSetFolder(set));
    if (QFileInfo::exists(partial)) QDir(partial).removeRecursively();
  }
}

namespace example_data {

// The identity file is the mark of a complete set: a folder that merely exists does not count as
// installed. The name is matched without regard to case, and a directory of that name is not
// accepted.
bool HoldsIdentity(const QString& folder) {
  return QFileInfo(
             core::FindFileNoCase(core::WithTrailingSlash(folder), core::kCompanyIdentityFile + QStringLiteral(".dat")))
      .isFile();
}

// The shipped copy of a set's folder (".Arch_08" ships as "examples/Arch_08").
QString ShippedSetFolder(const QString& folder) {
  // The leading dot is dropped because the shipped folders do not carry it. The callers read an
  // empty result as a set that is not shipped.
  return FindShippedFolder(QStringLiteral("examples/") + folder.mid(1));
}

}  // namespace example_data

// One usable set is enough, and the search stops at the first. A set already installed counts even
// when its shipped copy is no longer there. Set 0 is left out because it holds no example data.
bool ExampleDataAvailable() {
  for (int set = 1; set < ExampleSetTexts().size(); ++set) {
    const QString folder = ExampleSetFolder(set);
    if (example_data::HoldsIdentity(core::ResolveDataRelativeFolder(folder)) ||
        !example_data::ShippedSetFolder(folder).isEmpty())
      return true;
  }
  return false;
}

bool InstallExampleSet(const QString& folder) {
  // The empty archive has no shipped files to copy, so choosing it succeeds at once.
  if (folder == ExampleSetFolder(0)) return true;
  const QString target = core::ResolveDataRelativeFolder(folder);
  // An installed set is left as it is, so the changes made while working in it survive a second
  // choice of the same set.
  if (example_data::HoldsIdentity(target)) return true;
  const QString shipped = example_data::ShippedSetFolder(folder);
  if (shipped.isEmpty()) {
    core::ShowError(QStringLiteral("I dati di esempio scelti non sono presenti nell'installazione."));
    return false;
  }
  // Laid out beside the data folder first and renamed once whole, so that a copy cut short never
  // leaves a set that looks installed. Nothing reads the files before the rename: they are made
  // durable all at once, just before it.
  const QString partial = PartialExampleSetFolder(folder);
  // Files left from an interrupted copy must go first, or they would be mixed with the new ones
  // and renamed into the finished set.
  QDir(partial).removeRecursively();
  // The list collects what could not be copied. It has to be empty for the set to be put in place,
  // and its first item is named in the error message. ByCaller leaves the flush to the single call
  // further down.
  QStringList failed = CopyFolderTree(shipped, partial, core::FileSync::ByCaller);
  // The empty folders of a company's PDF copies, exchange files and e-invoices, as a new
  // company's folder gets them.
  for (const QString& sub : {QStringLiteral("DocPdf"), QStringLiteral("Pdf"), QStringLiteral("Xml")})
    if (!QDir().mkpath(partial + QLatin1Char('/') + sub)) failed.append(sub);
  // Skipped after a failed copy, whose files are deleted anyway. A failed flush joins the list and
  // stops the rename like any other fault.
  if (failed.isEmpty() && !core::SyncFileSystemOf(partial)) failed.append(QStringLiteral("sincronizzazione del disco"));
  // The order matters: the target is removed only once the copy is complete and flushed, and the
  // rename needs the name to be free. What is removed here has no identity file, since an
  // installed set returned earlier. A target that does not exist counts as removed, so a first
  // installation passes too.
  if (!failed.isEmpty() || !QDir(target).removeRecursively() || !QDir().rename(partial, target)) {
    // The partial copy is removed on every failure so that it does not keep taking up disk space.
    // When the list is empty, the removal or the rename failed, and the message then names no
    // item.
    QDir(partial).removeRecursively();
    core::ShowError(QStringLiteral("Non è stato possibile copiare i dati di esempio nella cartella ") + target +
                    (failed.isEmpty() ? QString() : QStringLiteral(" (") + failed.first() + QStringLiteral(")")) +
                    QStringLiteral(": controllare lo spazio libero e i permessi della cartella dei dati."));
    return false;
  }
  // The result is not checked: the set is already in place under its final name.
  core::SyncFolderOf(core::WithTrailingSlash(target).chopped(1));  // the rename, in the data folder
  return true;
}

QString FolderLeftForExamplesPath() { return core::WorkingFolders().SysFolder + QStringLiteral("RitornoEsempi.dat"); }

void NoteFolderLeftForExamples(const QString& running) {
  // Moving from one example to another must not replace the note. Going from a company's folder to
  // ".Arch_03" and then to ".Arch_08" still leaves the company's folder noted. A failed write is
  // not reported; FolderBackFromExamples then falls back on the company list.
  if (!IsExampleSetFolder(running)) core::WriteTextLines(FolderLeftForExamplesPath(), {running});
}

// Tries three places in turn: the noted folder, the current company's entry in the list, and last
// the empty archive. A running folder that is no example is returned unchanged, so the method can
// be called without testing first.
QString FolderBackFromExamples(const QString& running) {
  if (!IsExampleSetFolder(running)) return running;
  // A candidate must be an existing directory once its stored text is turned into a local path and
  // resolved against the data folder. Blank text is refused before that, so it cannot be resolved
  // to some other folder.
  const auto there = [](const QString& folder) {
    return !folder.trimmed().isEmpty() &&
           QFileInfo(core::ResolveDataRelativeFolder(core::LocalFolderFromStored(folder))).isDir();
  };
  // The note is used only if it can be read, names no example and its folder still exists. A
  // company folder deleted or moved in the meantime falls through to the list. The text is
  // returned in its stored form, not as the resolved path.
  QStringList noted;
  if (QFileInfo::exists(FolderLeftForExamplesPath()) && core::ReadTextLines(FolderLeftForExamplesPath(), noted) &&
      !noted.isEmpty() && !IsExampleSetFolder(noted.first()) && there(noted.first()))
    return noted.first();
  const int index = core::CompanyNaming().CompanyIndex;
  const std::vector<CompanyEntry> companies = ReadCompanyEntries();
  // The index may lie outside the list, for instance when the list is empty, so both ends are
  // checked before the access. A deleted company leaves a blank entry at its position, which is
  // skipped.
  if (index >= 0 && index < int(companies.size()) && !companies[size_t(index)].isEmpty()) {
    const QString folder = companies[size_t(index)].Folder.trimmed();
    // An entry without a folder means the default one of its position, the same rule
    // LoadCompanyGrid applies. At index 2 this is DefaultCompanyFolderName(2).
    const QString listed = folder.isEmpty() ? DefaultCompanyFolderName(index) : folder;
    if (there(listed)) return listed;
  }
  // The last resort is returned without checking that it exists, so the caller always gets a
  // folder name.
  return ExampleSetFolder(0);
}

bool ChooseExampleDataSet() {
  SetupWindows* windows = InstalledSetupWindows();
  int chosen = 0;
  // Taken from the stored text of the running folder, so someone already working in ".Arch_08"
  // finds set 8 preselected. For a folder without a valid number in that place it is set 0.
  const int preselected = PreselectedExampleSet(core::WorkingFolders().ServerFolder.storedText());
  // Without a window, or when the choice is cancelled, the folder chosen earlier stays as it was.
  if (windows == nullptr || !windows->exampleDataChoice(preselected, chosen)) return false;
  // Only the folder's name is recorded. Copying the files is left to InstallExampleSet, which
  // takes such a name.
  ExampleData().ChosenExampleFolder = ExampleSetFolder(chosen);
  return true;
}

}  // namespace setup
