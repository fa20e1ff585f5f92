// The table of the main window's commands: menus, toolbar buttons and pop-up items, each with
// its routine and fixed arguments. Items repeated per archive or per document kind are made by
// loops over the small tables below.
#include <QHash>
#include <utility>

#include "masters/master_edit_walk.h"
#include "shell/main_commands.h"

namespace core {

namespace main_commands_table {

// One master archive as the menus name it.
struct ArchiveInfo {
  // The letter goes into the item names, as in "Anagrafica_C", and is also the first argument
  // handed to the archive routines. The builders below branch on it too, so adding an archive
  // means looking at each test for 'A', 'P', 'C' or 'S'.
  QChar letter;
  QString menuCaption;  // design caption of its sub-menus
  // Joined to a verb to make the log text, for example "Inserisci " + "Cliente". The toolbar hints
  // use it as well, except for articles: the word there is the plural "Articoli", so AddToolbars
  // puts in "Articolo" itself.
  QString word;         // in the log texts
  // The structure menu adds it after two spaces to "Importa", "Aggiorna" and "Parametri". When it
  // is empty the two spaces are left out as well, so no caption ends in blanks.
  QString importWord;   // "Importa  Clienti" ...; empty: "Importa"
  // Log codes, stored in a row by TableBuilder::logged. They do not overlap between archives: the
  // values here and the fixed 10, 11 and 15 further down fill 1..15 and 67..78 once each. The
  // personal archive breaks the pattern of the other three (12, 13, 14 and 76..78), so a code
  // cannot be worked out from the archive's position and must be typed in.
  int insertCode, modifyCode, deleteCode, quickCode, sortCode, parametersCode;
  // An empty shortcut means that the row gets none: suppliers have just the quick-modification
  // key, the personal archive has no key at all. Delete, print and the other commands have no
  // field here because no archive gives them a key.
  QString newShortcut, modifyShortcut, quickShortcut;
};

// Built on the first call and kept until the program ends, so the builders may hold references to
// its elements. The order of the entries is the order of the sub-menus and of the toolbar groups;
// moving an entry moves it in every menu that loops over this list.
const std::vector<ArchiveInfo>& Archives() {
  static const std::vector<ArchiveInfo> archives = {
      {QChar('C'), QStringLiteral("&Clienti"), QStringLiteral("Cliente"), QStringLiteral("Clienti"), 68, 71, 74, 2, 5,
       8, QStringLiteral("Shift+F2"), QStringLiteral("F2"), QStringLiteral("Ctrl+F2")},
      {QChar('S'),
       QStringLiteral("&Fornitori"),
       QStringLiteral("Fornitore"),
       QStringLiteral("Fornitori"),
       69,
       72,
       75,
       3,
       6,
       9,
       {},
       {},
       QStringLiteral("Ctrl+F3")},
      {QChar('A'), QStringLiteral("&Articoli"), QStringLiteral("Articoli"), QStringLiteral("Articoli"), 67, 70, 73, 1,
       4, 7, QStringLiteral("F6"), QStringLiteral("F7"), QStringLiteral("Ctrl+F4")},
      {QChar('P'), QStringLiteral("Personale"), QStringLiteral("Arch. Pers."), {}, 76, 77, 78, 13, 14, 12, {}, {}, {}},
  };
  return archives;
}

// One sales document kind as the menus name it.
struct KindInfo {
  // Used as an argument, as part of the item names ("Vendite_Doc4") and in numeric comparisons
  // such as kind >= 3 or kind <= 3. A new number would fall on one side of those tests without
  // notice, so check them when adding a kind.
  int kind;
  QString menuCaption;
  // Differs by grammatical gender ("Nuovo", "Nuova"). The item key stays "Nuovo" for the four
  // kinds, so names built from the key do not depend on this caption.
  QString newCaption;
  QString newShortcut;
  // The OpenDocumentTransfer mode that copies a document within its own kind. It shares one
  // numbering with the transfers between kinds, which take 0 to 5, so the duplicates start at 6.
  int duplicateMode;
  // Serves twice: as the argument of OpenPdfCopy and as the ending of the item name, for example
  // "VisualizzaPdf_P". Two kinds with the same prefix would produce two rows of the same name.
  QString pdfPrefix;
};

// Listed in the order the menus show them, from quotation to invoice, which is the reverse of the
// kind numbers (4, 3, 2, 1). Code that needs a kind must read the field and not the position.
const std::vector<KindInfo>& Kinds() {
  static const std::vector<KindInfo> kinds = {
      {4, QStringLiteral("Preventivi"), QStringLiteral("Nuovo"), QStringLiteral("Shift+F3"), 6, QStringLiteral("P")},
      {3, QStringLiteral("Ordini"), QStringLiteral("Nuovo"), QStringLiteral("Shift+F4"), 7, QStringLiteral("O")},
      {2, QStringLiteral("&DdT"), QStringLiteral("Nuovo"), QStringLiteral("F3"), 8, QStringLiteral("D")},
      {1, QStringLiteral("&Fatture"), QStringLiteral("Nuova"), QStringLiteral("F4"), 9, QStringLiteral("F")},
  };
  return kinds;
}

// Arguments in the table are strings, so the kind and operator numbers pass through here before
// they are put in a row.
QString Num(int n) { return QString::number(n); }

// Builds the table in order; each add returns the new row to finish.
class TableBuilder {
 public:
  // Open to the builder functions, which rename the row just added through rows.back();
  // separator() returns nothing, so that is their way to reach it.
  std::vector<MainCommand> rows;

  // The reference points into the vector and the next add may move the rows to new storage. Finish
  // the row (shortcut, visibility, name) before adding another one, and do not keep the reference
  // beyond that.
  MainCommand& add(const QString& name, const QString& parent, const QString& caption, const QString& routine = {},
                   const QStringList& args = {}, unsigned after = 0) {
    // The kind is not set here, so a plain command keeps the default of MainCommand; menu(),
    // separator(), button() and the pop-up check items overwrite it afterwards.
    MainCommand c;
    c.name = name;
    c.parent = parent;
    c.caption = caption;
    c.routine = routine;
    c.args = args;
    c.after = after;
    rows.push_back(std::move(c));
    return rows.back();
  }
  // A menu is an ordinary row without a routine. Its children find it by its name in their parent
  // field, so the name given here and the parent passed later must be the same string.
  MainCommand& menu(const QString& name, const QString& parent, const QString& caption) {
    MainCommand& c = add(name, parent, caption);
    c.kind = MainItemKind::Menu;
    return c;
  }
  void separator(const QString& parent) {
    // The counter runs over the whole table and is not reset per menu, which keeps the generated
    // names distinct. The first archive gets "Anagrafica_C_Sep1" to "Anagrafica_C_Sep3" and the
    // second goes on with "Anagrafica_S_Sep4". Adding a separator early in the table therefore
    // shifts the later names, so code must not refer to them; separators that need a stable name
    // are renamed by the caller.
    MainCommand& c = add(parent + QStringLiteral("_Sep") + Num(++separators_), parent, QStringLiteral("-"));
    c.kind = MainItemKind::Separator;
  }
  // Fills in the code and the text but does not set a log flag. The caller has to pass
  // ThenOptionsLog or ThenMasterLog in the row's after value, as the callers below do. The same
  // reference comes back, so a shortcut can still be set in the same statement.
  MainCommand& logged(MainCommand& c, int code, const QString& text) {
    c.logCode = code;
    c.logText = text;
    return c;
  }
  // A button row has no routine of its own: sameAs holds the name of the menu row it stands for.
  // The routine and its arguments are thus written once, and renaming that menu row means changing
  // the name the button is built with.
  MainCommand& button(const QString& name, const QString& toolbar, const QString& caption, const QString& sameAs,
                      const QString& hint) {
    MainCommand& c = add(name, toolbar, caption);
    c.kind = MainItemKind::Button;
    c.sameAs = sameAs;
    c.hint = hint;
    return c;
  }

 private:
  // Increased before use, so numbering starts at 1.
  int separators_ = 0;
};

// "Parametri" of an archive (menus "Anagrafica", "Archivi" and "Utilità").
void AddArchiveParameters(TableBuilder& t, const ArchiveInfo& a, const QString& name, const QString& parent,
                          const QString& caption) {
  // The follow-up flags are the same from the three menus that offer this command, because they
  // share this function; a change here reaches each of them.
  unsigned after = OnlyWhenTrue | ThenRefreshMenus | ThenOptionsLog;
  // Articles need one refresh more than the other archives after their parameters change.
  if (a.letter == QChar('A')) after |= ThenRefreshMainState;
  // The log entry does not tell which menu was used: for customers it is code 8 with "Parametri
  // Cliente" from each of them. Name, parent and caption are the parts that differ and come from
  // the caller.
  t.logged(t.add(name, parent, caption, QStringLiteral("EditArchiveParameters"), {QString(a.letter)}, after),
           a.parametersCode, QStringLiteral("Parametri ") + a.word);
}

void AddRegistryMenu(TableBuilder& t) {
  const QString bar = QStringLiteral("Anagrafica_1");
  // Of the menus on the bar, this one and "&Vendite" carry ThenActivatePage; they are the two
  // whose commands also have toolbar buttons.
  t.menu(bar, kMainMenuBar, QStringLiteral("&Anagrafica")).after = ThenActivatePage;
  for (const ArchiveInfo& a : Archives()) {
    const QString x(a.letter);
    // With an empty key the helper gives the name of the sub-menu itself, "Anagrafica_C", and the
    // items below add their key to it.
    const QString sub = RegistryItemName(a.letter, {});
    t.menu(sub, bar, a.menuCaption);
    // The return type has to be written out. Without it the lambda would return a copy of the row,
    // and the shortcut or visibility set on the result would be lost instead of reaching the
    // table.
    auto item = [&](const QString& key, const QString& caption, const QString& routine, const QStringList& args,
                    unsigned after = 0) -> MainCommand& {
      return t.add(RegistryItemName(a.letter, key), sub, caption, routine, args, after);
    };
    // The log fields and the shortcut go on the same row in one statement: item adds it, logged
    // passes the reference on, and the assignment finishes it before another add can move the
    // rows.
    t.logged(item(QStringLiteral("Nuovo"), QStringLiteral("Nuovo"), QStringLiteral("InsertMasterRecord"),
                  {x, "0", "1", "-", "0", "0"}, ThenMasterLog),
             a.insertCode, QStringLiteral("Inserisci ") + a.word)
        .shortcut = a.newShortcut;
    // The second argument of EditMasterRecords is the mode: 0 modifies, 1 views, 2 deletes and 4
    // duplicates. Viewing is the one of the four that leaves no log entry.
    t.logged(item(QStringLiteral("Modifica"), QStringLiteral("Modifica"), QStringLiteral("EditMasterRecords"), {x, "0"},
                  ThenMasterLog),
             a.modifyCode, QStringLiteral("Modifica ") + a.word)
        .shortcut = a.modifyShortcut;
    item(QStringLiteral("Visualizza"), QStringLiteral("Visualizza"), QStringLiteral("EditMasterRecords"), {x, "1"});
    item(QStringLiteral("Stampa"), QStringLiteral("Stampa"), QStringLiteral("MasterListPrint"), {x, "0"});
    // The same routine as the plain list, with the second argument 1 in place of 0. Just the
    // articles archive has it.
    if (a.letter == QChar('A'))
      item(QStringLiteral("Sottoscorta"), QStringLiteral("Sottoscorta"), QStringLiteral("MasterListPrint"), {x, "1"});
    t.separator(sub);
    // Shares the log code of "Modifica": for customers both write 71, and the text "Duplica
    // Cliente" against "Modifica Cliente" is what tells them apart in the log.
    t.logged(item(QStringLiteral("Duplica"), QStringLiteral("Duplica"), QStringLiteral("EditMasterRecords"), {x, "4"},
                  ThenMasterLog),
             a.modifyCode, QStringLiteral("Duplica ") + a.word);
    t.logged(item(QStringLiteral("Cancella"), QStringLiteral("Cancella"), QStringLiteral("EditMasterRecords"), {x, "2"},
                  ThenMasterLog),
             a.deleteCode, QStringLiteral("Cancella ") + a.word);
    // The single and the serial quick modification use one routine (0 and 1) and one log code. The
    // key belongs to the single one, and the words " in Serie" mark the other in the log.
    t.logged(item(QStringLiteral("ModificaRapida"), QStringLiteral("Modifica Rapida"),
                  QStringLiteral("OpenQuickModification"), {x, "0"}, ThenOptionsLog),
             a.quickCode, QStringLiteral("Modifica Rapida ") + a.word)
        .shortcut = a.quickShortcut;
    t.logged(item(QStringLiteral("SerieModificaRapida"), QStringLiteral("Serie di Mod. Rapide"),
                  QStringLiteral("OpenQuickModification"), {x, "1"}, ThenOptionsLog),
             a.quickCode, QStringLiteral("Modifica Rapida ") + a.word + QStringLiteral(" in Serie"));
    // The word of the personal archive already begins with "Arch.", so "Archivio " is left out
    // there: the texts are "Ordina Arch. Pers." and "Ordina Archivio Cliente".
    t.logged(item(QStringLiteral("Ordina"), QStringLiteral("Ordina"), QStringLiteral("ShowArchiveSortDialog"), {x},
                  ThenOptionsLog),
             a.sortCode,
             QStringLiteral("Ordina ") + (a.letter == QChar('P') ? a.word : QStringLiteral("Archivio ") + a.word));
    t.separator(sub);
    item(QStringLiteral("Etichette"), QStringLiteral("Etichette"), QStringLiteral("ShowLabelPrinting"),
         {x, "1", "1", "0", "0", "0", "1"});
    item(QStringLiteral("Moduli"), QStringLiteral("Moduli"), QStringLiteral("ShowPreprintedFormPrinting"),
         {x, "1", "1"});
    // Articles get no e-mail command. The other three archives do, the personal one included,
    // whether or not its records have an address field at the time the table is built.
    if (a.letter != QChar('A'))
      item(QStringLiteral("Email"), QStringLiteral("Email"), QStringLiteral("SendEmailToArchiveRecords"), {x, "0"});
    item(QStringLiteral("Lettere"),
         a.letter == QChar('A') ? QStringLiteral("Schede/Documenti") : QStringLiteral("Lettere/Documenti"),
         QStringLiteral("ShowLettersDocuments"), {x, "1", "1", "0", "0", "0", "1"});
    t.separator(sub);
    // The row that AddArchiveParameters adds comes after the label, form and letter commands under
    // its own separator; the articles and the personal archive still append rows after it.
    AddArchiveParameters(t, a, RegistryItemName(a.letter, QStringLiteral("Parametri")), sub,
                         QStringLiteral("Parametri"));
    // The separator and the two import commands start hidden together. If the separator were left
    // visible the sub-menu would end in a line with nothing below it.
    if (a.letter == QChar('A')) {
      t.separator(sub);
      t.rows.back().initiallyVisible = false;
      // The generated name would be "Anagrafica_A_Sep10" at this point, after three separators for
      // each of the first three archives, and would change with any separator added earlier. The
      // fixed name replaces it before another row is added.
      t.rows.back().name = RegistryItemName(a.letter, QStringLiteral("SepImporta"));
      // ImportArticles takes 1 to import articles and 0 to update prices. The codes 10 and 11 are
      // written here and not in ArchiveInfo, since no other archive has these commands.
      t.logged(item(QStringLiteral("ImportaArticoli"), QStringLiteral("Importa Articoli"),
                    QStringLiteral("ImportArticles"), {x, "1"}, ThenOptionsLog),
               10, QStringLiteral("Importa Articoli"))
          .initiallyVisible = false;
      t.logged(item(QStringLiteral("AggiornaPrezzi"), QStringLiteral("Aggiorna prezzi"),
                    QStringLiteral("ImportArticles"), {x, "0"}, ThenOptionsLog),
               11, QStringLiteral("Aggiorna Prezzi Articoli"))
          .initiallyVisible = false;
    }
    // Opening another personal archive changes what the menus describe, hence the menu refresh
    // next to the log flag. The structure menu offers the same command with the same code 15 and
    // text.
    if (a.letter == QChar('P'))
      t.logged(item(QStringLiteral("Apri"), QStringLiteral("Apri"), QStringLiteral("OpenArchiveDialog"), {},
                    ThenRefreshMenus | ThenOptionsLog),
               15, QStringLiteral("Apri Arch. Pers."));
  }
}

// The e-invoice commands: the "Xml" sub-menu of "&Fatture" and the pop-up of the "Xml" button.
void AddEInvoiceItems(TableBuilder& t, bool popup) {
  // The parent name also decides where the separators go. For the sub-menu the caller must already
  // have added the row of that name; the pop-up's container is addressed by its constant.
  const QString parent = popup ? kEInvoicePopup : EInvoiceItemName(false, {});
  // Returns nothing, unlike the lambdas of the other menus, because none of these rows is finished
  // further. Names come out as "Xml_Crea" or "PopupFE_Crea", so the two copies of the list can
  // stand in one table.
  auto item = [&](const QString& key, const QString& caption, const QString& routine, const QStringList& args,
                  unsigned after = 0) { t.add(EInvoiceItemName(popup, key), parent, caption, routine, args, after); };
  item(QStringLiteral("Crea"), QStringLiteral("Crea il Formato Elettronico (Xml)"),
       QStringLiteral("ShowDocumentPrintDialog"), {"1", "3"});
  item(QStringLiteral("Controllo"), QStringLiteral("Controllo Fattura Elettronica"), QStringLiteral("OpenEInvoiceLink"),
       {});
  t.separator(parent);
  // OpenSummaryInMode is told the task by its arguments: the first is 1 for signing, 2 for sending
  // by pec and 3 for the archive tasks. Among the latter the third argument decides: 0 archives, 1
  // exports for the accountant, 2 shows the SdI data and 3 sends the zip.
  item(QStringLiteral("Firma"), QStringLiteral("Firma Digitale"), QStringLiteral("OpenSummaryInMode"), {"1", "1", "0"});
  item(QStringLiteral("Pec"), QStringLiteral("Invio tramite pec"), QStringLiteral("OpenSummaryInMode"),
       {"2", "1", "0"});
  // The one command whose caption differs between sub-menu and pop-up; the routine and the
  // argument are the same.
  item(QStringLiteral("NonInviate"),
       popup ? QStringLiteral("Controllo Fatture non inviate al SdI")
             : QStringLiteral("Controllo Fatture non inviate allo SdI"),
       QStringLiteral("RunUnsentInvoicesCheck"), {"0"});
  item(QStringLiteral("Zip"), QStringLiteral("Invio file archivio FE (zip)"), QStringLiteral("OpenSummaryInMode"),
       {"3", "1", "3"});
  t.separator(parent);
  // Mode 6 of the document summary, with mode 7 for the pec download below. Both ask for a menu
  // refresh, as the other summary commands of the table do.
  item(QStringLiteral("Contabilizza"), QStringLiteral("Contabilizza Fatture Elettroniche"),
       QStringLiteral("ShowDocumentSummary"), {"1", "6"}, ThenRefreshMenus);
  item(QStringLiteral("Commercialista"), QStringLiteral("Esporta le FE per il Commercialista"),
       QStringLiteral("OpenSummaryInMode"), {"3", "1", "1"});
  item(QStringLiteral("Visualizzatore"), QStringLiteral("Visualizzatore Fatture Elettroniche"),
       QStringLiteral("ViewChosenInvoiceFile"), {});
  // The last argument is what separates this from the "Importa" command of the same sub-menu,
  // which passes 0 there for the invoice kind.
  item(QStringLiteral("Importa"), QStringLiteral("Importa Fattura Elettronica"), QStringLiteral("RunDocumentImport"),
       {"1", "0", "-", "1"});
  item(QStringLiteral("ScaricaPec"), QStringLiteral("Scarica i Dati dalla pec"), QStringLiteral("ShowDocumentSummary"),
       {"1", "7"}, ThenRefreshMenus);
  item(QStringLiteral("RiepilogoSdI"), QStringLiteral("Riepilogo con Dati SdI"), QStringLiteral("OpenSummaryInMode"),
       {"3", "1", "2"});
  t.separator(parent);
  item(QStringLiteral("Archiviazione"), QStringLiteral("Archiviazione"), QStringLiteral("OpenSummaryInMode"),
       {"3", "1", "0"});
  item(QStringLiteral("Conservazione"), QStringLiteral("Conservazione"), QStringLiteral("OpenPreservationWindow"),
       {"1"});
  // A symbolic name and not a path. The table is built once and kept, so a path written here would
  // stay as it was at that moment even if the folder changed later.
  item(QStringLiteral("ApriCartella"), QStringLiteral("Apri Cartella"), QStringLiteral("ExploreFolder"),
       {"@EInvoiceFolder"});
}

// The "Cancella" of DdT and invoices: a sub-menu of three.
void AddDeleteSubMenu(TableBuilder& t, int kind, const QString& sub) {
  // Meant for kinds 1 and 2: the routine below is chosen by testing for 2, and whatever else is
  // passed is treated as an invoice.
  const QString k = Num(kind);
  // The same name that kinds 3 and 4 give to their single delete command. Code that finds the item
  // by name meets a sub-menu for DdT and invoices and a command for the others.
  const QString menu = SalesItemName(kind, QStringLiteral("Cancella"));
  t.menu(menu, sub, QStringLiteral("Cancella"));
  const QString routine =
      kind == 2 ? QStringLiteral("ShowDeleteTransportDocument") : QStringLiteral("ShowDeleteInvoice");
  // Deleting just the documents is the maintenance routine in mode 0, exactly what "Cancella" runs
  // for quotations and orders. The two commands below go to the routine of the kind.
  t.add(SalesItemName(kind, QStringLiteral("CancellaDocumenti")), menu, QStringLiteral("solo i Documenti"),
        QStringLiteral("ShowDocumentsMaintenance"), {k, "0"});
  // The second argument makes the difference between these two commands: 0 removes documents and
  // updates, 1 removes the updates and leaves the documents.
  t.add(SalesItemName(kind, QStringLiteral("CancellaTutto")), menu, QStringLiteral("Documenti e Aggiornamenti"),
        routine, {k, "0", "0", "0", "0", "0"});
  t.add(SalesItemName(kind, QStringLiteral("CancellaAggiornamenti")), menu, QStringLiteral("solo gli Aggiornamenti"),
        routine, {k, "1", "0", "0", "0", "0"});
}

void AddSalesMenu(TableBuilder& t) {
  const QString bar = QStringLiteral("Vendite_2");
  t.menu(bar, kMainMenuBar, QStringLiteral("&Vendite")).after = ThenActivatePage;
  for (const KindInfo& d : Kinds()) {
    const QString k = Num(d.kind);
    const QString sub = SalesItemName(d.kind, {});
    t.menu(sub, bar, d.menuCaption);
    // Declares its return type for the same reason as in the registry menu: the shortcut of
    // "Nuovo" and the later renaming of a row must reach the table and not a copy.
    auto item = [&](const QString& key, const QString& caption, const QString& routine, const QStringList& args,
                    unsigned after = 0) -> MainCommand& {
      return t.add(SalesItemName(d.kind, key), sub, caption, routine, args, after);
    };
    // New and modify open the same editor with ten positional arguments and differ in two of them:
    // the fourth is 0 for new and 1 for modify, the eighth 1 for new and 0 for modify. Inserting
    // an argument in one list without the other would shift its meaning.
    item(QStringLiteral("Nuovo"), d.newCaption, QStringLiteral("OpenDocumentEditor"),
         {k, "3", "0", "0", "0", "0", "1", "1", "0", "0"}, ThenRefreshMenus)
        .shortcut = d.newShortcut;
    item(QStringLiteral("Modifica"), QStringLiteral("Modifica"), QStringLiteral("OpenDocumentEditor"),
         {k, "3", "0", "1", "0", "0", "1", "0", "0", "0"}, ThenRefreshMenus);
    item(QStringLiteral("Stampa"), QStringLiteral("Stampa"), QStringLiteral("ShowDocumentPrintDialog"), {k, "1"});
    item(QStringLiteral("Riepilogo"), QStringLiteral("Riepilogo"), QStringLiteral("ShowDocumentSummary"), {k, "1"},
         ThenRefreshMenus);
    // Orders call the same routine with their own kind number, just as the others do; the key and
    // the caption are what change. Code looking for "RiepilogoArticoli" will not find it under
    // orders.
    if (d.kind == 3)
      item(QStringLiteral("MerceDaOrdinare"), QStringLiteral("Merce da Ordinare"),
           QStringLiteral("ShowArticlesSummary"), {"3"});
    else
      item(QStringLiteral("RiepilogoArticoli"), QStringLiteral("Riepilogo Articoli"),
           QStringLiteral("ShowArticlesSummary"), {k});
    // The second argument of ShowDocumentSummary is its mode: 1 is the ordinary summary, 2 this
    // sales register and 0 the collections command at the end of the menu.
    if (d.kind == 1)
      item(QStringLiteral("RegistroVendite"), QStringLiteral("Registro Vendite"), QStringLiteral("ShowDocumentSummary"),
           {"1", "2"}, ThenRefreshMenus);
    t.separator(sub);
    // The print dialog covers several outputs through its second argument: 0 exports, 1 prints, 2
    // writes the Filconad file, 3 the Xml, 6 the PDF and 7 sends by mail.
    item(QStringLiteral("Pdf"), QStringLiteral("Crea documento in PDF"), QStringLiteral("ShowDocumentPrintDialog"),
         {k, "6"});
    item(QStringLiteral("Mail"), QStringLiteral("Invia documento per @mail"), QStringLiteral("ShowDocumentPrintDialog"),
         {k, "7"});
    if (d.kind == 1) {
      // The sub-menu row has to come before its commands, which name it as their parent. Invoices
      // alone get it, so the name needs no kind number.
      t.menu(EInvoiceItemName(false, {}), sub, QStringLiteral("Xml"));
      AddEInvoiceItems(t, false);
      item(QStringLiteral("Filconad"), QStringLiteral("Crea file Filconad"), QStringLiteral("ShowDocumentPrintDialog"),
           {"1", "2"});
    }
    item(QStringLiteral("Esporta"), QStringLiteral("Esporta"), QStringLiteral("ShowDocumentPrintDialog"), {k, "0"});
    item(QStringLiteral("Importa"), QStringLiteral("Importa"), QStringLiteral("RunDocumentImport"), {k, "0", "-", "0"});
    t.separator(sub);
    // Duplicates and transfers are modes of one routine: quotations use 0 to 2, orders 3 and 4,
    // DdT 5, and the duplicates 6 to 9 in the order of Kinds(). A duplicated order, for example,
    // is mode 7.
    item(QStringLiteral("Duplica"), QStringLiteral("Duplica"), QStringLiteral("OpenDocumentTransfer"),
         {Num(d.duplicateMode)});
    // Each kind offers the kinds that follow it in the sales flow, so the branches get shorter and
    // invoices, the last step, have none. The order branch also holds the commands for committed
    // quantities.
    if (d.kind == 4) {
      item(QStringLiteral("InOrdini"), QStringLiteral("Trasferisci negli Ordini"),
           QStringLiteral("OpenDocumentTransfer"), {"0"});
      item(QStringLiteral("InDdT"), QStringLiteral("Trasferisci nei DdT"), QStringLiteral("OpenDocumentTransfer"),
           {"1"});
      item(QStringLiteral("InFatture"), QStringLiteral("Trasferisci nelle Fatture"),
           QStringLiteral("OpenDocumentTransfer"), {"2"});
    } else if (d.kind == 3) {
      item(QStringLiteral("InDdT"), QStringLiteral("Trasferisci nei &DdT"), QStringLiteral("OpenDocumentTransfer"),
           {"3"});
      item(QStringLiteral("InFatture"), QStringLiteral("Trasferisci nelle &Fatture"),
           QStringLiteral("OpenDocumentTransfer"), {"4"});
      item(QStringLiteral("EvasioneParziale"), QStringLiteral("Evasione Parziale"),
           QStringLiteral("ShowPartialFulfilment"), {"3"});
      item(QStringLiteral("Ricalcola"), QStringLiteral("Ricalcola Quantità Impegnata"),
           QStringLiteral("RecalculateOrderedQuantities"), {"3", "0"});
      // Ditto marks under the line above would not line up in a menu's proportional font: the
      // caption says in full what the command clears.
      MainCommand& reset =
          item({}, QStringLiteral("Azzera solo Quantità Impegnata"), QStringLiteral("ClearOrderedQuantities"), {"3"});
      // With an empty key the row was added as "Vendite_Doc3", which is the name of the orders
      // sub-menu. Renaming it at once avoids two rows of that name; the rename must stay ahead of
      // the next add, which could move the rows.
      reset.name = QStringLiteral("AggiornaQuantitImpegnata1");
    } else if (d.kind == 2) {
      item(QStringLiteral("InFatture"), QStringLiteral("Trasferisci nelle &Fatture"),
           QStringLiteral("OpenDocumentTransfer"), {"5"});
    }
    t.separator(sub);
    // The second argument of the maintenance routine is 2 for updating data, 3 for checking and 0
    // for deleting.
    item(QStringLiteral("AggiornaDati"), QStringLiteral("Aggiorna Dati ..."),
         QStringLiteral("ShowDocumentsMaintenance"), {k, "2"});
    item(QStringLiteral("Controllo"), QStringLiteral("Controllo dei Documenti"),
         QStringLiteral("ShowDocumentsMaintenance"), {k, "3"});
    // Quotations and orders are deleted by one command. DdT and invoices need a choice between
    // documents and updates, so they get a sub-menu under the same name.
    if (d.kind >= 3)
      item(QStringLiteral("Cancella"), QStringLiteral("Cancella"), QStringLiteral("ShowDocumentsMaintenance"),
           {k, "0"});
    else
      AddDeleteSubMenu(t, d.kind, sub);
    t.separator(sub);
    // The second argument is 0 here, while the same command in the "Utilità" menu passes 1, so the
    // routine can tell which menu it was called from.
    item(QStringLiteral("Parametri"), QStringLiteral("Parametri"), QStringLiteral("OpenDocumentParameters"), {k, "0"});
  }
  t.separator(bar);
  // The last argument is the operator number; 0 stands here because this command names no
  // operator, while the per-user items below pass 1 to 30.
  t.add(QStringLiteral("VenditaDettaglio"), bar, QStringLiteral("Vendita al Dettaglio"),
        QStringLiteral("ShowRetailSale"), {"1", "0", "0", "0"}, ThenRetailMenu)
      .shortcut = QStringLiteral("F8");
  const QString perUser = QStringLiteral("VenditaPerUtente");
  // Starts hidden, as do its thirty operator items. "Scegli Utente" does not start hidden itself,
  // so it appears as soon as the sub-menu does.
  t.menu(perUser, bar, QStringLiteral("Vendita al Dettaglio per Utente")).initiallyVisible = false;
  // Thirty rows are made in advance because the menus are not rebuilt later. The range matches the
  // operator numbers that the default sources in MainMenuSourcesState accept. Names and first
  // captions have two digits, so operator 7 is "VenditaUtente07" with the caption "07", and passes
  // "7".
  for (int n = 1; n <= 30; ++n)
    t.add(QStringLiteral("VenditaUtente%1").arg(n, 2, 10, QChar('0')), perUser,
          QStringLiteral("%1").arg(n, 2, 10, QChar('0')), QStringLiteral("ShowRetailSale"), {"1", "0", "0", Num(n)},
          ThenRetailMenu)
        .initiallyVisible = false;
  // Has the same F8 as "Vendita al Dettaglio", so whoever changes the key of the retail sale has
  // two rows to edit.
  t.add(QStringLiteral("ScegliUtente"), perUser, QStringLiteral("Scegli Utente"),
        QStringLiteral("ChooseRetailOperatorAndSell"), {"1"})
      .shortcut = QStringLiteral("F8");
  t.add(QStringLiteral("RegistraIncassi"), bar, QStringLiteral("Registra Incassi"),
        QStringLiteral("ShowDocumentSummary"), {"1", "0"}, ThenRefreshMenus)
      .shortcut = QStringLiteral("F9");
  t.separator(bar);
  const QString pdf = QStringLiteral("VisualizzaPdf");
  t.menu(pdf, bar, QStringLiteral("Visualizza doc. in PDF"));
  // Menu captions carry the "&" of the access key, which is taken out here: "&DdT" becomes "DdT".
  // The kinds keep the order they have in the sales menu.
  for (const KindInfo& d : Kinds())
    t.add(pdf + QChar('_') + d.pdfPrefix, pdf, QString(d.menuCaption).remove(QChar('&')), QStringLiteral("OpenPdfCopy"),
          {d.pdfPrefix});
  // Passes "-" in the place of a prefix letter to cover the four kinds at once.
  t.add(pdf + QStringLiteral("_Tutti"), pdf, QStringLiteral("Tutti"), QStringLiteral("OpenPdfCopy"), {"-"});
  t.add(QStringLiteral("CambioAnnoContabile"), bar, QStringLiteral("Cambio Anno Contabile"),
        QStringLiteral("ApplyReferenceDateChoice"), {});
}

void AddStructureMenu(TableBuilder& t) {
  const QString bar = QStringLiteral("Archivi_9");
  t.menu(bar, kMainMenuBar, QStringLiteral("A&rchivi"));
  for (const ArchiveInfo& a : Archives()) {
    const QString x(a.letter);
    const QString sub = StructureItemName(a.letter, {});
    t.menu(sub, bar, a.menuCaption);
    const bool isArticles = a.letter == QChar('A');
    const bool isParty = a.letter == QChar('C') || a.letter == QChar('S');
    // Assigning fields can change which fields the table menu describes, so customers, suppliers
    // and articles refresh it. The personal archive has no table menu and refreshes the general
    // menus alone; customers and suppliers do both.
    const unsigned assignAfter = isArticles ? ThenTablesMenu
                                 : isParty  ? (ThenTablesMenu | ThenRefreshMenus)
                                            : ThenRefreshMenus;
    // Deleting or adding fields asks for a menu refresh except for articles. The other commands of
    // the list have no follow-up.
    const unsigned changeAfter = isArticles ? 0u : unsigned(ThenRefreshMenus);
    struct Row {
      const char* key;
      const char* caption;
      const char* routine;
      const char* mode;
      unsigned after;
    };
    // Set up again for each archive because two of the follow-up values depend on it. The order of
    // the entries is the order of the menu.
    const Row rows[] = {
        {"Dati", "Dati  Campi", "ShowFieldProperties", "1", 0},
        {"Attiva", "Attiva  Campi", "EditFieldActivation", nullptr, 0},
        {"Sposta", "Sposta  Campi", "ShowArchiveStructureEditor", "4", 0},
        {"Assegna", "Assegna  Campi", "ShowFieldCorrespondence", nullptr, assignAfter},
        {"Cancella", "Cancella  Campi", "ShowArchiveStructureEditor", "2", changeAfter},
        {"Aggiungi", "Aggiungi  Campi", "ShowArchiveStructureEditor", "3", changeAfter},
        {"Rinomina", "Rinomina  Campi", "ShowFieldProperties", "0", 0},
        {"Lunghezza", "Lunghezza  Campi", "ShowArchiveStructureEditor", "1", 0},
    };
    for (const Row& r : rows) {
      QStringList args{x};
      // Activation and correspondence take the archive letter alone. A null mode leaves the
      // argument out altogether instead of passing a blank one, so the count of arguments fits the
      // routine.
      if (r.mode) args << QString::fromLatin1(r.mode);
      t.add(StructureItemName(a.letter, QString::fromLatin1(r.key)), sub, QString::fromLatin1(r.caption),
            QString::fromLatin1(r.routine), args, r.after);
    }
    t.separator(sub);
    // Gives "Importa  Clienti" for customers and plain "Importa" for the personal archive, whose
    // import word is empty.
    const QString suffix = a.importWord.isEmpty() ? QString() : QStringLiteral("  ") + a.importWord;
    // ImportMasterData takes 1 to import and 0 to update; the row below is the same call with the
    // other value.
    t.add(StructureItemName(a.letter, QStringLiteral("Importa")), sub, QStringLiteral("Importa") + suffix,
          QStringLiteral("ImportMasterData"), {x, "1"});
    t.add(StructureItemName(a.letter, QStringLiteral("Aggiorna")), sub, QStringLiteral("Aggiorna") + suffix,
          QStringLiteral("ImportMasterData"), {x, "0"});
    AddArchiveParameters(t, a, StructureItemName(a.letter, QStringLiteral("Parametri")), sub,
                         QStringLiteral("Parametri") + suffix);
    // Commands on a whole archive exist for the personal one alone. Their names have no archive
    // letter, so moving this block out of the condition would add the same names four times.
    if (a.letter == QChar('P')) {
      t.logged(t.add(StructureItemName(a.letter, QStringLiteral("Apri")), sub, QStringLiteral("Apri"),
                     QStringLiteral("OpenArchiveDialog"), {}, ThenRefreshMenus | ThenOptionsLog),
               15, QStringLiteral("Apri Arch. Pers."));
      t.separator(sub);
      // One routine with three modes that do not follow the menu order: 1 renames, 2 duplicates
      // and 3 copies elements.
      t.add(QStringLiteral("DuplicaArchivio"), sub, QStringLiteral("Duplica  Archivio"),
            QStringLiteral("RunArchiveCopyCommand"), {"2"});
      t.add(QStringLiteral("RinominaArchivio"), sub, QStringLiteral("Rinomina  Archivio"),
            QStringLiteral("RunArchiveCopyCommand"), {"1"});
      t.add(QStringLiteral("CopiaElementi"), sub, QStringLiteral("Copia Elementi"),
            QStringLiteral("RunArchiveCopyCommand"), {"3"});
      t.add(QStringLiteral("CreaNuovoArchivio"), sub, QStringLiteral("Crea Nuovo  Archivio"),
            QStringLiteral("RunCreateArchiveCommand"), {});
      // Deleting is the one command of this block that asks for a menu refresh in its row.
      t.add(QStringLiteral("CancellaArchivio"), sub, QStringLiteral("Cancella Archivio"),
            QStringLiteral("DeleteArchiveDialog"), {}, ThenRefreshMenus);
    }
  }
}

void AddTablesMenu(TableBuilder& t) {
  const QString bar = QStringLiteral("abelle_10");
  t.menu(bar, kMainMenuBar, QStringLiteral("&Tabelle"));
  // The category items open the table of the field they are shown for (RefreshTablesMenu).
  struct Row {
    char archive;
    const char* key;
    const char* caption;
    const char* routine;
    QStringList args;
  };
  // One list for three archives: the loop below picks the rows by their first letter and keeps
  // their order. The numbers are field numbers of the archive named in front of them and are not
  // interchangeable, as payment conditions are field 37 for customers and 29 for suppliers.
  const Row rows[] = {
      {'C', "Scadenze", "Scadenze", "ShowDeadlineCodeTable", {"-", "C"}},
      {'C', "Listino", "Listino", "ShowFieldTable", {"C", "21"}},
      {'C', "Condizioni", "Condizioni di Pagamento", "ShowFieldTable", {"C", "37"}},
      {'C', "Sconti", "Sconti", "ShowFieldTable", {"C", "20"}},
      {'C', "Incassi", "Incassi", "ChooseCollectionPaymentType", {"C", "1", "0", "-"}},
      {'C', "Tab_CodCli1t1", "Categoria A", "ShowFieldTable", {"C", "22"}},
      {'C', "Tab_CodCli2t1", "Categoria B", "ShowFieldTable", {"C", "23"}},
      {'C', "Tab_CodCli3t1", "Categoria C", "ShowFieldTable", {"C", "24"}},
      {'C', "Scegli", "Scegli ...", "ChooseFieldAndEditTable", {"C"}},
      {'S', "Scadenze", "Scadenze", "ShowDeadlineCodeTable", {"-", "S"}},
      {'S', "Listino", "Listino", "ShowFieldTable", {"S", "21"}},
      {'S', "Condizioni", "Condizioni di Pagamento", "ShowFieldTable", {"S", "29"}},
      {'S', "Sconti", "Sconti", "ShowFieldTable", {"S", "20"}},
      {'S', "Pagamenti", "Pagamenti", "ChooseCollectionPaymentType", {"S", "0", "0", "-"}},
      {'S', "Scegli", "Scegli ...", "ChooseFieldAndEditTable", {"S"}},
      {'A', "Iva", "Aliquote IVA", "ShowFieldTable", {"A", "5"}},
      {'A', "Unita", "Unità di Misura", "ShowFieldTable", {"A", "4"}},
      {'A', "ScontiVendite", "Sconti sulle Vendite", "ShowFieldTable", {"A", "11"}},
      {'A', "ScontiAcquisti", "Sconti sugli Acquisti", "ShowFieldTable", {"A", "61"}},
      {'A', "Taglia", "Taglia-Misura", "ShowFieldTable", {"A", "50"}},
      {'A', "Colore", "Colore", "ShowFieldTable", {"A", "51"}},
      {'A', "Ricarico", "Ricarico in %", "ShowFieldTable", {"A", "15"}},
      {'A', "Tab_ipoArtc1", "Tipo Articolo", "ShowFieldTable", {"A", "16"}},
      {'A', "Tab_CodArtc11", "Categoria A", "ShowFieldTable", {"A", "17"}},
      {'A', "Tab_CodArtc21", "Categoria B", "ShowFieldTable", {"A", "18"}},
      {'A', "Tab_CodArtc31", "Cat. C o Magazzino", "ShowFieldTable", {"A", "19"}},
      {'A', "PrezziQuantita", "Prezzi x Quantità", "ShowPriceTable", {"-", "-", "0", "0", "0", "0"}},
      {'A', "Scegli", "Scegli ...", "ChooseFieldAndEditTable", {"A"}},
  };
  for (const ArchiveInfo& a : Archives()) {
    // The personal archive has no rows in the list, so without this test it would get an empty
    // sub-menu.
    if (a.letter == QChar('P')) continue;
    const QString sub = TablesItemName(a.letter, {});
    t.menu(sub, bar, a.menuCaption);
    for (const Row& r : rows) {
      if (QChar(r.archive) != a.letter) continue;
      // A key such as "Scadenze" occurs for customers and for suppliers; the archive letter in
      // "Tabelle_C_Scadenze" keeps them apart. Keys starting with "Tab_" become the full name
      // without a letter, so they must be unique over the whole list.
      const QString key = QString::fromLatin1(r.key);
      // The category items keep their component names.
      const QString name = key.startsWith(QStringLiteral("Tab_")) ? key : TablesItemName(a.letter, key);
      // The caption is read as UTF-8 because some contain accented letters, as in "Unità di
      // Misura"; reading it as Latin-1 would show two wrong characters for each. The routine names
      // are plain ASCII.
      t.add(name, sub, QString::fromUtf8(r.caption), r.routine ? QString::fromLatin1(r.routine) : QString(), r.args);
    }
  }
}

void AddUtilitiesMenu(TableBuilder& t) {
  const QString bar = QStringLiteral("Utilit_11");
  t.menu(bar, kMainMenuBar, QStringLiteral("&Utilità"));
  const QString par = QStringLiteral("Parametri_Util");
  t.menu(par, bar, QStringLiteral("&Parametri"));
  const QString sale = QStringLiteral("Parametri_Vendita");
  t.menu(sale, par, QStringLiteral("Vendita"));
  // The same four parameter windows as in the sales menu, here with 1 as second argument. The item
  // name is built from the number, for example "Parametri_Vendita_4".
  for (const KindInfo& d : Kinds())
    t.add(QStringLiteral("Parametri_Vendita_%1").arg(d.kind), sale, QString(d.menuCaption).remove(QChar('&')),
          QStringLiteral("OpenDocumentParameters"), {Num(d.kind), "1"});
  t.add(QStringLiteral("Parametri_Dettaglio"), sale, QStringLiteral("Vendita al dettaglio"),
        QStringLiteral("ShowRetailParameters"), {"1"}, ThenRetailMenu);
  const QString arch = QStringLiteral("Parametri_Archivio");
  t.menu(arch, par, QStringLiteral("Archivio"));
  // Reuses the function of the other two menus, so the log text and the refreshes agree. The
  // archive's caption without "&" takes the place of "Parametri", as the items here differ by
  // archive.
  for (const ArchiveInfo& a : Archives())
    AddArchiveParameters(t, a, QStringLiteral("Parametri_Archivio_") + a.letter, arch,
                         QString(a.menuCaption).remove(QChar('&')));
  const QString imp = QStringLiteral("Parametri_Importa");
  t.menu(imp, par, QStringLiteral("Importa ..."));
  t.add(QStringLiteral("Parametri_Importa_Sistema"), imp, QStringLiteral("Dati Sistema"),
        QStringLiteral("ImportParametersFile"), {"1"});
  // The personal settings can change the mode labels, so this import updates them afterwards;
  // importing the system data (argument 1) has no such follow-up.
  t.add(QStringLiteral("Parametri_Importa_Personalizzazione"), imp, QStringLiteral("Personalizzazione"),
        QStringLiteral("ImportParametersFile"), {"0"}, ThenModeLabels);
  const QString conf = QStringLiteral("Parametri_Configura");
  t.menu(conf, par, QStringLiteral("Configura ..."));
  t.add(QStringLiteral("Configura_Mail"), conf, QStringLiteral("Mail"), QStringLiteral("ShowEmailAccountSettings"),
        {"0"});
  // The argument is the account: 0 for mail, 1 and 2 for the two pec accounts. The pec rows also
  // update the network menus, since items there depend on these accounts.
  t.add(QStringLiteral("Configura_Pec"), conf, QStringLiteral("Pec"), QStringLiteral("ShowEmailAccountSettings"), {"1"},
        ThenNetworkMenus);
  t.add(QStringLiteral("Configura_Pec2"), conf, QStringLiteral("Pec  2"), QStringLiteral("ShowEmailAccountSettings"),
        {"2"}, ThenNetworkMenus);
  t.separator(conf);
  // Renamed at once, while it is still the last row, so that this line can be addressed together
  // with the Filconad menu below it.
  t.rows.back().name = QStringLiteral("Configura_SepFilconad");
  const QString filc = QStringLiteral("Configura_Filconad");
  t.menu(filc, conf, QStringLiteral("Tracciati Filconad"));
  // Quotations, kind 4, are passed over; orders, DdT and invoices have a record layout to
  // configure.
  for (const KindInfo& d : Kinds())
    if (d.kind <= 3)
      t.add(filc + QChar('_') + Num(d.kind), filc, QString(d.menuCaption).remove(QChar('&')),
            QStringLiteral("ConfigureFilconadLayouts"), {Num(d.kind)});
  t.add(QStringLiteral("Configura_Euritmo"), conf, QStringLiteral("Dati Euritmo (EDI)"),
        QStringLiteral("ShowEdiSenderData"), {});
  // Runs the same routine as "Cambio Anno Contabile" in the sales menu, also without arguments, so
  // a change to that routine shows in both places.
  t.add(QStringLiteral("DataDiDefault"), conf, QStringLiteral("Data di Default"),
        QStringLiteral("ApplyReferenceDateChoice"), {});
  t.separator(bar);
  t.add(QStringLiteral("DatiSistema"), bar, QStringLiteral("&Dati Sistema"), QStringLiteral("RunSystemDataCommand"),
        {});
  t.add(QStringLiteral("CercaParametro1"), bar, QStringLiteral("Cerca Parametro"), QStringLiteral("ShowSettingsSearch"),
        {});
  t.add(QStringLiteral("DatiAzienda"), bar, QStringLiteral("Dati Azienda"), QStringLiteral("OpenCompanySetup"),
        {"0", "0"});
  t.add(QStringLiteral("SelezionaAzienda"), bar, QStringLiteral("Seleziona Azienda"), QStringLiteral("SwitchCompany"),
        {"0"})
      .shortcut = QStringLiteral("F5");
  t.add(QStringLiteral("Esempi"), bar, QStringLiteral("Esempi"), QStringLiteral("ApplyExampleDataChoice"), {});
  t.separator(bar);
  // The flags combine a condition with an action: the language is applied when the form returns
  // true, so closing it without a choice leaves the texts as they are.
  t.add(QStringLiteral("ScegliLingua"), bar, QStringLiteral("Scegli Lingua"), QStringLiteral("ShowLanguageForm"), {"0"},
        OnlyWhenTrue | ThenApplyLanguage);
  t.add(QStringLiteral("PersonalizzaLingua"), bar, QStringLiteral("Personalizza Lingua"),
        QStringLiteral("ShowLanguageForm"), {"1"});
  t.add(QStringLiteral("Calcolatrice"), bar, QStringLiteral("Calcolatrice"), QStringLiteral("ShowCalculator"),
        {"-", "0"});
  t.add(QStringLiteral("WordInterno"), bar, QStringLiteral("Word Interno"), QStringLiteral("ShowWordProcessor"), {"-"});
  t.add(QStringLiteral("CodiciScadenze"), bar, QStringLiteral("&Codici Scadenze"),
        QStringLiteral("ShowDeadlineCodeBuilder"), {"-", "0"});
  t.separator(bar);
  const QString log = QStringLiteral("LogProgramma");
  t.menu(log, bar, QStringLiteral("Log Programma"));
  t.add(QStringLiteral("Log_Anagrafica"), log, QStringLiteral("Anagrafica"), QStringLiteral("ShowProgramLog"),
        {"Anagrafica", "1"});
  t.add(QStringLiteral("Log_Vendite"), log, QStringLiteral("Vendite/Acquisti"), QStringLiteral("ShowProgramLog"),
        {"Vendite/Acquisti", "2"});
  t.add(QStringLiteral("Log_Documenti"), log, QStringLiteral("Documenti"), QStringLiteral("OpenDocumentRecordViewer"),
        {});
  const QString opt = QStringLiteral("Log_Opzioni");
  t.menu(opt, log, QStringLiteral("Opzioni Selezionate"));
  // The first argument repeats the caption as the title of the log and the second picks the year:
  // 0 current, 1 previous, 2 accounting year. Both must change together.
  t.add(QStringLiteral("Log_Opzioni_Anno"), opt, QStringLiteral("Anno in corso"), QStringLiteral("ShowOptionsLog"),
        {"Anno in corso", "0"});
  t.add(QStringLiteral("Log_Opzioni_Precedente"), opt, QStringLiteral("Anno precedente"),
        QStringLiteral("ShowOptionsLog"), {"Anno precedente", "1"});
  t.add(QStringLiteral("Log_Opzioni_Contabile"), opt, QStringLiteral("Anno Contabile"),
        QStringLiteral("ShowOptionsLog"), {"Anno Contabile", "2"});
  t.add(QStringLiteral("PosizioneFinestra"), log, QStringLiteral("Posizione Finestra"),
        QStringLiteral("ShowWindowPositionMessage"), {});
  t.add(QStringLiteral("ListaErrori"), bar, QStringLiteral("Lista Errori"), QStringLiteral("ShowLogViewer"),
        {"Lista Errori", "@ErrorLog", "", "", "0"});
  // Switching access control on or off decides whether "Metti in Pausa" is shown, so the rule for
  // that item is applied again after this form.
  t.add(QStringLiteral("ControlloAccessi"), bar, QStringLiteral("Controllo Accessi"),
        QStringLiteral("ShowUserAccessForm"), {}, ThenPauseItem);
  t.add(QStringLiteral("MettiInPausa"), bar, QStringLiteral("Metti in Pausa"), QStringLiteral("PauseProgram"), {})
      .shortcut = QStringLiteral("Ctrl+Z");
  t.separator(bar);
  t.add(QStringLiteral("SalvataggioDati"), bar, QStringLiteral("&Salvataggio Dati"),
        QStringLiteral("ShowDataSaveWindow"), {});
  t.add(QStringLiteral("EsportaArchivi"), bar, QStringLiteral("Esporta Archivi"), QStringLiteral("ShowArchiveExport"),
        {});
  t.add(QStringLiteral("SbloccaArchivi"), bar, QStringLiteral("Sblocca Archivi"),
        QStringLiteral("UnlockMultiUserArchives"), {});
  t.add(QStringLiteral("ControlloArchivi"), bar, QStringLiteral("Controllo Archivi"),
        QStringLiteral("CheckArchivesCommand"), {});
  // Carries CloseWhenTrue, as the imports from other programs below do, where other rows have a
  // refresh flag: the archives in use are replaced underneath the open window.
  t.add(QStringLiteral("ImportaRipristina"), bar, QStringLiteral("Importa e Ripristina Archivi"),
        QStringLiteral("ShowArchiveRestore"), {}, CloseWhenTrue);
  // Name and program number in pairs. The numbers are not consecutive and run against the order of
  // the list, so the position in the loop cannot replace them. The names also end up in the item
  // names, so a new spelling renames the item.
  const char* others[][2] = {{"Lumbrace", "4"}, {"Dunvik", "3"}, {"Pelmar", "1"}};
  for (const auto& o : others)
    t.add(QStringLiteral("ImportaDa") + QString::fromLatin1(o[0]), bar,
          QStringLiteral("Importa da ... ") + QString::fromLatin1(o[0]), QStringLiteral("ImportFromOtherProgram"),
          {QString::fromLatin1(o[1])}, CloseWhenTrue)
        .initiallyVisible = false;
  // Starts hidden, like the three imports before it and the initial configuration below. Being in
  // the table from the start matters because the menus are not rebuilt later.
  t.add(QStringLiteral("ConvertiDati"), bar, QStringLiteral("Converti Dati Versione Precedente"),
        QStringLiteral("ConvertPreviousVersionCommand"), {})
      .initiallyVisible = false;
  t.add(QStringLiteral("CaricaOffLine"), bar, QStringLiteral("Carica Dati creati in off-line"),
        QStringLiteral("ImportOffLineData"), {"1"});
  t.add(QStringLiteral("ConfigurazioneIniziale"), bar, QStringLiteral("Configurazione Iniziale del Programma"),
        QStringLiteral("InitialConfigurationCommand"), {})
      .initiallyVisible = false;
  t.separator(bar);
  const QString open = QStringLiteral("ApriCartella");
  t.menu(open, bar, QStringLiteral("Apri Cartella ..."));
  // Key, caption and symbolic folder name. The key makes the item name, for example
  // "ApriCartella_Archivi", so captions can be reworded freely.
  const char* folders[][3] = {{"Superiore", "Livello superiore", "@ProgramParent"},
                              {"Programma", "Programma", "@ProgramFolder"},
                              {"Archivi", "Archivi", "@ArchivesFolder"},
                              {"Scambio", "di Scambio (Pdf)", "@ExchangeFolder"},
                              {"Fatture", "Fatture Elettroniche", "@EInvoiceFolder"}};
  for (const auto& f : folders)
    t.add(open + QChar('_') + QString::fromLatin1(f[0]), open, QString::fromLatin1(f[1]),
          QStringLiteral("ExploreFolder"), {QString::fromLatin1(f[2])});
}

void AddHelpMenus(TableBuilder& t) {
  const QString bar = QStringLiteral("Help_12");
  t.menu(bar, kMainMenuBar, QStringLiteral("&Help"));
  // The menu "Assistenza" on the bar has the same command without the F12 key. The two are
  // separate rows, so a changed argument must be entered in both.
  t.add(QStringLiteral("AvviaTeleassistenza"), bar, QStringLiteral("Avvia Teleassistenza"),
        QStringLiteral("ShellOpenFile"), {"@RemoteAssistance"})
      .shortcut = QStringLiteral("F12");
  t.add(QStringLiteral("ScaricaTeleassistenza"), bar, QStringLiteral("Scarica software per Teleassistenza"),
        QStringLiteral("OpenWebPage"), {"@Web:teleassistenza"});
  t.add(QStringLiteral("Versione"), bar, QStringLiteral("&Versione"), QStringLiteral("ShowAboutBox"), {});
  t.separator(bar);
  // A fixed name for the line above the update commands, in place of the numbered one; set before
  // the next row is added.
  t.rows.back().name = QStringLiteral("Help_SepAggiornamenti");
  t.add(QStringLiteral("VerificaAggiornamenti"), bar, QStringLiteral("Verifica se ci sono Aggiornamenti"),
        QStringLiteral("CheckForUpdatesCommand"), {});
  t.add(QStringLiteral("AggiornamentiOnline"), bar, QStringLiteral("Aggiornamenti online"),
        QStringLiteral("OnlineUpdateCommand"), {});
  // The topic number selects the text and the second argument is its title. Topic 3 is also opened
  // by "Informazioni" in the menu "Assistenza".
  t.add(QStringLiteral("AssistenzaTelefonica"), bar, QStringLiteral("Assistenza Telefonica"),
        QStringLiteral("ShowInfoTopic"), {"3", "Assistenza Telefonica"});
  t.add(QStringLiteral("InvioDatiAssistenza"), bar, QStringLiteral("Invio Dati in Assistenza"),
        QStringLiteral("ShowSupportDataWindow"), {});
  t.add(QStringLiteral("ChiavettaUsb"), bar, QStringLiteral("Come utilizzarlo su una chiavetta USB"),
        QStringLiteral("ShowInfoTopic"), {"8", "Come utilizzarlo su una chiavetta USB"});
  t.add(QStringLiteral("Disinstallare"), bar, QStringLiteral("Come disinstallare il Programma"),
        QStringLiteral("ShowInfoTopic"), {"7", "Come disinstallare"});
  t.add(QStringLiteral("TerminiLicenza"), bar, QStringLiteral("Visualizza i Termini di Licenza"),
        QStringLiteral("ShowInfoTopic"), {"9", "Termini di Licenza"});
  t.add(QStringLiteral("ElencoAggiornamenti"), bar, QStringLiteral("Elenco Aggiornamenti"),
        QStringLiteral("ShowRichTextFile"), {"Aggiornamenti", "@Program:wiAggiorX.rtf", "1", "0", "0"});
  t.add(QStringLiteral("VideoCorsi"), bar, QStringLiteral("Video Corsi su YouTube"), QStringLiteral("OpenWebPage"),
        {"@Web:videocorsi"});
  t.separator(bar);
  t.add(QStringLiteral("Manuale"), bar, QStringLiteral("Manuale"), QStringLiteral("ShowHelpManual"), {}).shortcut =
      QStringLiteral("Ctrl+M");
  // Here the symbolic name has a part after the colon, the file within the folder it stands for.
  // "@Web:", "@Program:" and "@Specification:" arguments are built the same way.
  t.add(QStringLiteral("ManualeinPDF1"), bar, QStringLiteral("Manuale in \"PDF\""), QStringLiteral("ShellOpenFile"),
        {"@HelpP:Manuale.pdf"});
  const QString specs = QStringLiteral("SpecificheFE");
  t.menu(specs, bar, QStringLiteral("Specifiche Tecniche Fattura Elettronica"));
  t.add(specs + QStringLiteral("_Normale"), specs, QStringLiteral("Fattura Normale"), QStringLiteral("ShellOpenFile"),
        {"@Specification:0"});
  t.add(specs + QStringLiteral("_Semplificata"), specs, QStringLiteral("Fattura Semplificata"),
        QStringLiteral("ShellOpenFile"), {"@Specification:1"});
  t.add(QStringLiteral("Caratteristichedelprogramma1"), bar, QStringLiteral("Caratteristiche del programma"),
        QStringLiteral("ShellOpenFile"), {"@HelpP:CaratteristicheBrisoval.pdf"});

  const QString assist = QStringLiteral("eleassistenza_14");
  // A menu of its own on the bar, next to "&Help" and not inside it. The header's rules show it
  // when the remote-assistance program can run here.
  t.menu(assist, kMainMenuBar, QStringLiteral("Assistenza"));
  t.add(QStringLiteral("Assistenza_Avvia"), assist, QStringLiteral("Avvia Teleassistenza"),
        QStringLiteral("ShellOpenFile"), {"@RemoteAssistance"});
  t.add(QStringLiteral("Assistenza_Informazioni"), assist, QStringLiteral("Informazioni"),
        QStringLiteral("ShowInfoTopic"), {"3", "Assistenza Telefonica"});
}

void AddToolbars(TableBuilder& t) {
  // The keys serve as captions and also as the last part of the menu item names, so they must
  // match the keys of AddRegistryMenu letter for letter. A translated or reworded key would leave
  // the button pointing at a name that does not exist.
  const QStringList keys{QStringLiteral("Nuovo"), QStringLiteral("Modifica"), QStringLiteral("Visualizza"),
                         QStringLiteral("Stampa")};
  // Runs parallel to the keys: entry i belongs to key i, so both lists must keep the same length
  // and order.
  const QStringList hints{QStringLiteral("Inserisce un nuovo "), QStringLiteral("Modifica un "),
                          QStringLiteral("Visualizza un "), QStringLiteral("Stampa un elenco di ")};
  for (const ArchiveInfo& a : Archives()) {
    // Four buttons per archive. For customers the first is "ToolButton_C_Nuovo" and stands for the
    // menu row "Anagrafica_C_Nuovo".
    for (int i = 0; i < keys.size(); ++i)
      t.button(RegistryButtonName(a.letter, keys[i]), kRegistryToolBar, keys[i], RegistryItemName(a.letter, keys[i]),
               hints[i] + (a.letter == QChar('A') ? QStringLiteral("Articolo") : a.word));
    t.separator(kRegistryToolBar);
    // Named after the archive, so the line can be hidden together with its group of buttons.
    t.rows.back().name = RegistryToolbarSeparatorName(QString(a.letter));
  }
  // Placed after the loop because it belongs to the personal archive alone. That archive's
  // separator comes before it and the one below, named after "Apri", closes the group.
  t.button(RegistryButtonName(QChar('P'), QStringLiteral("Apri")), kRegistryToolBar, QStringLiteral(" Apri "),
           RegistryItemName(QChar('P'), QStringLiteral("Apri")),
           QStringLiteral("Apre un altro archivio personalizzato"));
  t.separator(kRegistryToolBar);
  t.rows.back().name = RegistryToolbarSeparatorName(QStringLiteral("Apri"));

  // As above, the keys must match those of the sales menu, and the hints follow the same order.
  const QStringList salesKeys{QStringLiteral("Nuovo"), QStringLiteral("Modifica"), QStringLiteral("Stampa"),
                              QStringLiteral("Riepilogo")};
  const QStringList salesHints{QStringLiteral("Inserisce un nuovo documento: "),
                               QStringLiteral("Visualizza e/o modifica i "), QStringLiteral("Stampa i "),
                               QStringLiteral("Riepilogo dei ")};
  for (const KindInfo& d : Kinds()) {
    const QString plural = QString(d.menuCaption).remove(QChar('&'));
    // The first button takes the caption of the kind, so invoices show "Nuova", while its name and
    // its menu row still use the key "Nuovo".
    for (int i = 0; i < salesKeys.size(); ++i)
      t.button(SalesButtonName(d.kind, salesKeys[i]), kSalesToolBar, i == 0 ? d.newCaption : salesKeys[i],
               SalesItemName(d.kind, salesKeys[i]), salesHints[i] + plural);
    t.separator(kSalesToolBar);
  }
  // Has no menu row to stand for, so sameAs stays empty.
  MainCommand& xml = t.button(QStringLiteral("ToolButton_FE_Vend"), kSalesToolBar, QStringLiteral("Xml"), {},
                              QStringLiteral("Fatture Elettroniche"));
  // button() had set the kind to Button and this overrides it. The reference still holds because
  // no row has been added since.
  xml.kind = MainItemKind::Menu;  // a drop-down button: its menu is the e-invoice pop-up
  t.separator(kSalesToolBar);
  t.rows.back().name = QStringLiteral("ToolBarVendite_SepDettaglio");
  t.button(QStringLiteral("ToolButton_Dettaglio"), kSalesToolBar, QStringLiteral("Dettaglio"),
           QStringLiteral("VenditaDettaglio"), QStringLiteral("Vendita al dettaglio"));
  t.button(QStringLiteral("ToolButton_Incassi"), kSalesToolBar, QStringLiteral("Incassi"),
           QStringLiteral("RegistraIncassi"), QStringLiteral("Registra gli incassi"));

  // The pop-up of the sales page: one check item per group of the toolbar.
  const char* groups[] = {"Vendita", "Incassi", "Preventivi", "Ordini", "DdT", "Fatture"};
  // Check items without a routine: a click has ThenToolbarChoices as its sole effect. The group
  // name gives both the caption and the item name, as in "Popup_DdT".
  for (const char* g : groups) {
    MainCommand& c = t.add(QStringLiteral("Popup_") + QString::fromLatin1(g), kSalesPopup, QString::fromLatin1(g), {},
                           {}, ThenToolbarChoices);
    c.kind = MainItemKind::Check;
  }
  // The second copy of the list built for the sub-menu of "&Fatture"; since both come from one
  // function, a command added there appears in both.
  AddEInvoiceItems(t, true);
}

// The calls follow the order of the menu bar, and rows of one parent stand in the order they were
// added. The toolbars come last, after the menu rows their buttons name.
std::vector<MainCommand> BuildTable() {
  TableBuilder t;
  AddRegistryMenu(t);
  AddSalesMenu(t);
  AddStructureMenu(t);
  AddTablesMenu(t);
  AddUtilitiesMenu(t);
  AddHelpMenus(t);
  AddToolbars(t);
  return std::move(t.rows);  // a member is not moved by a plain return
}

}  // namespace main_commands_table

const std::vector<MainCommand>& MainCommandTable() {
  // Built on the first call and constant from then on, so references to its rows stay valid.
  // Whatever changes at run time belongs to the menu items themselves and not to this table.
  static const std::vector<MainCommand> table = main_commands_table::BuildTable();
  return table;
}

// An empty key gives the container, "Anagrafica_C"; with a key the underscore is added too,
// "Anagrafica_C_Nuovo". The names tie rows, buttons and menu rules together, so the form must not
// change in one place alone.
QString RegistryItemName(QChar archive, const QString& key) {
  return QStringLiteral("Anagrafica_") + archive + (key.isEmpty() ? QString() : QChar('_') + key);
}
QString RegistryToolbarSeparatorName(const QString& group) { return kRegistryToolBar + QStringLiteral("_Sep") + group; }
QString StructureItemName(QChar archive, const QString& key) {
  return QStringLiteral("Archivi_") + archive + (key.isEmpty() ? QString() : QChar('_') + key);
}
QString TablesItemName(QChar archive, const QString& key) {
  return QStringLiteral("Tabelle_") + archive + (key.isEmpty() ? QString() : QChar('_') + key);
}
// The key is required here, since a toolbar group has no container row. The archive letter keeps
// these names apart from the sales buttons, which have the kind number in the same place.
QString RegistryButtonName(QChar archive, const QString& key) {
  return QStringLiteral("ToolButton_") + archive + QChar('_') + key;
}
// The number is filled in before the key is joined, so a percent sign in a key would not be taken
// for a placeholder.
QString SalesItemName(int kind, const QString& key) {
  return QStringLiteral("Vendite_Doc%1").arg(kind) + (key.isEmpty() ? QString() : QChar('_') + key);
}
QString SalesButtonName(int kind, const QString& key) { return QStringLiteral("ToolButton_%1_").arg(kind) + key; }
// An empty key gives the container, and the two containers have unrelated names. The items differ
// by their prefix, so code that sets the state of a command must address both "Xml_Pec" and
// "PopupFE_Pec".
QString EInvoiceItemName(bool popup, const QString& key) {
  if (key.isEmpty()) return popup ? kEInvoicePopup : QStringLiteral("FattureElettroniche1_Vend");
  return (popup ? QStringLiteral("PopupFE_") : QStringLiteral("Xml_")) + key;
}

}  // namespace core
