// The control table of the document parameters form. Captions that depend on the kind or on
// the archives are set when the form opens (parameter_form_rules.cpp).
#include "entry/parameter_form_controls.h"

#include <QHash>

namespace entry {

namespace parameter_form_controls {

using K = ControlKind;

// Writes the rows of the control table through one growing vector. It keeps a cursor of two
// values, the current page number and the name of the open group box, and stamps both on each row
// it adds, so the order of calls decides where a control ends up. Call page() before the first
// add(); without it, rows land on page 0. The vector belongs to the caller and must outlive this
// object.
class Pages {
 public:
  explicit Pages(std::vector<FormControl>& out) : out_(out) {}
  // Starts a page. Leaving the group name in place would put the first controls of the new page
  // inside a box of the previous one, so it is cleared here even when endGroup() was not called.
  void page(int n) {
    page_ = n;
    group_.clear();
  }
  // Opens a box directly on the page. The open group is cleared before the box's own row is added,
  // so two group() calls in a row give siblings, not nested boxes; the name is set afterwards so
  // that the box is not recorded as its own parent.
  void group(const QString& name, const QString& caption) {
    group_.clear();
    add(K::Group, name, caption);
    group_ = name;
  }
  // A box inside the current group; its controls follow until the next group.
  void subgroup(const QString& name, const QString& caption) {
    // Added while group_ still holds the outer box, so this row records that box as its parent.
    // Swapping these two lines would make the box its own parent.
    add(K::Group, name, caption);
    // The outer name is overwritten and not stacked. Once a subgroup is open there is no way back
    // to the outer box, so controls that belong directly to the outer box must be added before it.
    group_ = name;
  }
  // Returns to the bare page from any depth, closing a subgroup and its outer box together.
  void endGroup() { group_.clear(); }
  // Appends one row and returns a reference to it, so that a caller can set the less common
  // fields, such as hint, wrap or columns. Use the reference at once: the next add() may
  // reallocate the vector and leave it dangling.
  FormControl& add(K kind, const QString& name, const QString& caption = {}, const QStringList& items = {}) {
    // The values are positional and must follow the member order of FormControl. Fields not listed
    // here keep the defaults of the struct.
    out_.push_back({page_, name, kind, caption, items, group_});
    return out_.back();
  }
  // Beside the previous control.
  FormControl& beside(K kind, const QString& name, const QString& caption = {}, const QStringList& items = {}) {
    FormControl& c = add(kind, name, caption, items);
    c.newLine = false;
    return c;
  }
  // Adds a number box with inclusive limits and no caption. Unlike add(), it stays beside the
  // previous control unless newLine is true, because it normally follows a label that was added
  // just before.
  void spin(const QString& name, int minimum, int maximum, bool newLine = false) {
    FormControl& c = add(K::Spin, name);
    c.minimum = minimum;
    c.maximum = maximum;
    c.newLine = newLine;
  }
  // Adds two rows: a label that starts the line and the control beside it. The label's name is
  // derived, so "Edit1" also creates "Label_Edit1", and both can be found by name. The caption
  // goes to the label, and the control's own caption stays empty.
  void labelled(K kind, const QString& name, const QString& caption, const QStringList& items = {}) {
    add(K::Label, QStringLiteral("Label_") + name, caption);
    beside(kind, name, {}, items);
  }

 private:
  // Held by reference, so rows appear in the caller's vector as soon as they are added.
  std::vector<FormControl>& out_;
  int page_ = 0;
  // Name of the box that receives the next control, or empty when controls go straight on the
  // page.
  QString group_;
};

// Shared by the combos that choose an additional column. The "none" entry comes first, so a
// position in the list equals the column number: 0 is no column, 4 is "Colonna agg. 4". Keep that
// order. Like the other lists here, it is built during static initialisation, so the table must
// not be requested from another file's static initialiser.
const QStringList kColumnItems = {QStringLiteral("< Nessuna >"),    QStringLiteral("Colonna agg. 1"),
                                  QStringLiteral("Colonna agg. 2"), QStringLiteral("Colonna agg. 3"),
                                  QStringLiteral("Colonna agg. 4"), QStringLiteral("Colonna agg. 5"),
                                  QStringLiteral("Colonna agg. 6")};
// A layout's name as the modules show it: "PRE058 Preventivo con ritenuta" and a little more.
constexpr int kLayoutNameColumns = 34;
// Shared by the two radio groups of the summary box on page 32, so both have the same positions: 0
// all, 1 yes, 2 no.
const QStringList kAllYesNo = {QStringLiteral("tutti"), QStringLiteral("Si"), QStringLiteral("No")};
// Column titles of the answers grid on page 12. The electronic document grid on page 14 has its
// own list, because its second title differs.
const QStringList kAnswerGridTitles = {QStringLiteral("N."), QStringLiteral("Dati personalizzati"),
                                       QStringLiteral("Risposte predefinite"), QStringLiteral("Avvisare se vuoto")};

// Describes the whole form, page by page. Within a page, the order of the calls is the order of
// the rows in the table, and beside() and spin() refer to the row just above them, so lines cannot
// be sorted or moved on their own. Names are the lookup key for the whole form and must be unique
// across pages, not just within one.
void InitialisePages(Pages& p) {
  p.page(10);
  p.labelled(K::Edit, QStringLiteral("Edit1"), QStringLiteral("Tipo documento"));
  p.beside(K::Check, QStringLiteral("CheckBox8_NcReso"), QStringLiteral("Nota di Credito"));
  p.labelled(K::Number, QStringLiteral("Edit2"), QStringLiteral("Spese bolli"));
  p.labelled(K::Number, QStringLiteral("Edit3"), QStringLiteral("Spese varie"));
  p.beside(K::Label, QStringLiteral("Label_Edit4"), QStringLiteral("iva %"));
  p.beside(K::Number, QStringLiteral("Edit4"));
  p.labelled(K::Number, QStringLiteral("Edit5"), QStringLiteral("Trasporto"));
  p.beside(K::Label, QStringLiteral("Label_Edit6"), QStringLiteral("iva %"));
  p.beside(K::Number, QStringLiteral("Edit6"));
  p.labelled(K::Number, QStringLiteral("Edit7"), QStringLiteral("Quantità"));
  p.beside(K::Label, QStringLiteral("Label_Mag"), QStringLiteral("Mag."));
  // A button, although its name begins with "Label". It starts with an empty caption.
  p.beside(K::Button, QStringLiteral("Label3_Mm"));
  p.add(K::Check, QStringLiteral("CheckBox2"),
        QStringLiteral("Inizializzare il numero documento durante l'inserimento"));
  p.add(K::Check, QStringLiteral("CheckBox_NumAlf"), QStringLiteral("N. documento di tipo alfanumerico"));
  p.beside(K::Label, QStringLiteral("Label_Suff"), QStringLiteral("Suffisso"));
  p.beside(K::ComboText, QStringLiteral("ComboBox_Suff"), {},
           {QStringLiteral(" "), QStringLiteral("/A"), QStringLiteral("/B"), QStringLiteral("/C"), QStringLiteral("/D"),
            QStringLiteral("/E"), QStringLiteral("/F"), QStringLiteral("/G"), QStringLiteral("/H"),
            QStringLiteral("/I"), QStringLiteral("/J"), QStringLiteral("/K"), QStringLiteral("/L"),
            QStringLiteral("/PA"), QStringLiteral("/NC"), QStringLiteral("/aa"), QStringLiteral("/aaaa")});
  p.add(K::Label, QStringLiteral("Label_dNum"), QStringLiteral("Aumento/Riduzione numero doc."));
  // The range is symmetric because the value is added to or taken from the document number, so
  // negative values are valid input.
  p.spin(QStringLiteral("SpinEdit_dNum"), -999999, 999999);
  p.add(K::Check, QStringLiteral("CheckBox7"), QStringLiteral("IVA per cassa"));
  p.add(K::Label, QStringLiteral("Label_FE"), QStringLiteral("Inizializzare il flag \"Documento Elettronico\""));
  // Yes and no alternate in this list: positions 0 and 2 are "No", 1 and 3 are "Si". Whether the
  // user may change the flag does not follow the same pattern: it is modifiable at 0 and 3, fixed
  // at 1 and 2.
  p.beside(K::Combo, QStringLiteral("ComboBox_FE"), {},
           {QStringLiteral("No (modificabile)"), QStringLiteral("Si   (sempre)"), QStringLiteral("No (fisso)"),
            QStringLiteral("Si   (modificabile)")});

  p.page(11);
  p.add(K::Check, QStringLiteral("CheckBox10"), QStringLiteral("Gestire la Ritenuta d'acconto e/o contributi"));
  p.labelled(K::Number, QStringLiteral("Edit10"), QStringLiteral("Ritenuta d'acconto %"));
  p.add(K::Check, QStringLiteral("CheckBox19"), QStringLiteral("calcola la ritenuta su una % dell'imponibile"));
  p.beside(K::Number, QStringLiteral("Edit8"));
  p.add(K::Check, QStringLiteral("CheckBox_RaAnt"), QStringLiteral("calcola la ritenuta su cod. iva  < 0"));
  // Label and field are added separately because labelled() would name the label "Label_Edit11",
  // and a search for "Label11" would then find nothing. The same holds for the other numbered
  // labels of the form.
  p.add(K::Label, QStringLiteral("Label11"), QStringLiteral("Contributi %"));
  p.beside(K::Number, QStringLiteral("Edit11"));
  p.beside(K::Label, QStringLiteral("Label12"), QStringLiteral("+iva %"));
  p.beside(K::Number, QStringLiteral("Edit12"));
  // Three separate controls with their own names, placed on one line. A RadioGroup, by contrast,
  // is a single row of the table with its choices in the item list.
  p.add(K::RadioButton, QStringLiteral("RadioButton_Cassa"), QStringLiteral("Cassa"));
  p.beside(K::RadioButton, QStringLiteral("RadioButton_Inps"), QStringLiteral("INPS"));
  p.beside(K::RadioButton, QStringLiteral("RadioButton_Enas"), QStringLiteral("Enasarco"));
  p.add(K::Check, QStringLiteral("CheckBox21"), QStringLiteral("Gestire uno scadenzario per la Ritenuta d'acconto"));
  p.add(K::Label, QStringLiteral("Label51"), QStringLiteral("Codice scadenza"));
  p.spin(QStringLiteral("SpinEdit5"), 0, 9999);
  // Sits after the number box with no caption, so it shows nothing until some text is set.
  p.beside(K::Label, QStringLiteral("Label82"));

  p.page(12);
  // For a grid, the item list carries the column titles, not choices.
  p.add(K::Grid, QStringLiteral("StringGrid1"), {}, kAnswerGridTitles);
  p.add(K::Label, QStringLiteral("Label_Pag"), QStringLiteral("Pagamenti nel dato aggiuntivo N."));
  p.spin(QStringLiteral("SpinEdit_Pag"), 0, 33);
  p.beside(K::Check, QStringLiteral("CheckBox_Bloc"), QStringLiteral("Blocca"));
  p.beside(K::Check, QStringLiteral("CheckBox25"), QStringLiteral("Modifica etichette"));
  p.beside(K::Button, QStringLiteral("Button_DtDef"), QStringLiteral("Assegna dati def."));
  p.add(K::Label, QStringLiteral("Label_Avv"), QStringLiteral("Avvisare se vuoto"));
  p.beside(K::Button, QStringLiteral("Button_AvvSi"), QStringLiteral("Si"));
  p.beside(K::Button, QStringLiteral("Button_AvvNo"), QStringLiteral("No"));
  p.add(K::Button, QStringLiteral("Button_Campi"), QStringLiteral("Campi"));
  p.beside(K::Button, QStringLiteral("Button_Risposte"), QStringLiteral("Risposte"));
  p.beside(K::Button, QStringLiteral("Button_Tabella"), QStringLiteral("Tabella"));
  p.beside(K::Button, QStringLiteral("Button_Ricava"), QStringLiteral("Ricava Risposte"));
  p.add(K::Button, QStringLiteral("Button_Copia"), QStringLiteral("Copia"));
  p.beside(K::Button, QStringLiteral("Button_Incolla"), QStringLiteral("Incolla"));
  p.beside(K::Button, QStringLiteral("Button_Unisci"), QStringLiteral("Unisci"));

  p.page(13);
  p.group(QStringLiteral("GroupBox_Mail"), QStringLiteral("Mail"));
  p.labelled(K::Edit, QStringLiteral("Edit_Ogg"), QStringLiteral("Oggetto"));
  // The hint is set through the reference that beside() returns, within the same statement and so
  // before another row can move the vector's storage.
  p.beside(K::Button, QStringLiteral("Button_Ogg"), QStringLiteral("Oggetti")).hint =
      QStringLiteral("Visualizza tabella degli \"Oggetti\"");
  p.add(K::Check, QStringLiteral("CheckBox_Cc"), QStringLiteral("Cc"));
  p.beside(K::Edit, QStringLiteral("Edit_Cc"));
  p.add(K::Check, QStringLiteral("CheckBox_Ccn"), QStringLiteral("Ccn"));
  p.beside(K::Edit, QStringLiteral("Edit_Ccn"));
  p.add(K::RichText, QStringLiteral("Editor_TestoEmail"));
  p.add(K::Button, QStringLiteral("Button_SalvaTesto"), QStringLiteral("Salva testo ...")).hint =
      QStringLiteral("Consente di salvare su disco l'oggetto e il testo dell'email ");
  p.beside(K::Button, QStringLiteral("Button_LeggiTesto"), QStringLiteral("Leggi testo ...")).hint =
      QStringLiteral("Consente di leggere da disco l'oggetto e il testo dell'email precedentemente salvati");
  // No endGroup() is needed before this: group() leaves the Mail box first, so the Pec box stands
  // beside it on the page and not inside it.
  p.group(QStringLiteral("GroupBox_Pec"), QStringLiteral("Pec (invio della Fattura Elettronica)"));
  p.add(K::Check, QStringLiteral("CheckBox_Ccp"), QStringLiteral("Cc"));
  p.beside(K::Edit, QStringLiteral("Edit_Ccp"));
  p.add(K::Check, QStringLiteral("CheckBox_Ccnp"), QStringLiteral("Ccn"));
  p.beside(K::Edit, QStringLiteral("Edit_Ccnp"));
  p.add(K::Check, QStringLiteral("CheckBox_CcpCli"), QStringLiteral("Cc al Cliente destinatario del documento"));
  p.endGroup();

  p.page(14);
  p.add(
      K::Label, QStringLiteral("Label_FEDati"),
      QStringLiteral("Inizializzare alcuni dati della Fattura Elettronica con una risposta predefinita o con un campo "
                     "dell’anagrafica"));
  p.add(K::Grid, QStringLiteral("StringGrid_FE"), {},
        {QStringLiteral("N."), QStringLiteral("Campi Documento El."), QStringLiteral("Risposte predefinite"),
         QStringLiteral("Avvisare se vuoto")});
  // From here the controls mirror those of page 12. The "FE" suffix keeps their names distinct; a
  // repeated name would hide the earlier control from FindFormControl().
  p.add(K::Label, QStringLiteral("Label_AvvFE"), QStringLiteral("Avvisare se vuoto"));
  p.beside(K::Button, QStringLiteral("Button_AvvSiFE"), QStringLiteral("Si"));
  p.beside(K::Button, QStringLiteral("Button_AvvNoFE"), QStringLiteral("No"));
  p.add(K::Button, QStringLiteral("Button_CampiFE"), QStringLiteral("Campi"));
  p.beside(K::Button, QStringLiteral("Button_RisposteFE"), QStringLiteral("Risposte"));
  p.beside(K::Button, QStringLiteral("Button_TabellaFE"), QStringLiteral("Tabella"));
  p.add(K::Button, QStringLiteral("Button_CopiaFE"), QStringLiteral("Copia"));
  p.beside(K::Button, QStringLiteral("Button_IncollaFE"), QStringLiteral("Incolla"));
  p.beside(K::Button, QStringLiteral("Button_UnisciFE"), QStringLiteral("Unisci"));

  p.page(15);
  p.labelled(K::Combo, QStringLiteral("ComboBox_ClAg_Iniz"), QStringLiteral("Data Inizio Periodo 2.2.1.7"),
             kColumnItems);
  p.labelled(K::Combo, QStringLiteral("ComboBox_ClAg_Fine"), QStringLiteral("Data Fine Periodo 2.2.1.8"), kColumnItems);
  p.labelled(K::Combo, QStringLiteral("ComboBox_ClAg_RifAmm"), QStringLiteral("Riferimento Amministrazione 2.2.1.15"),
             kColumnItems);
  // Suggestions for the fixed data type. Each is at most 10 characters long, which is the limit of
  // that field in the Italian electronic invoice format, so keep new entries within it.
  const QStringList fixedTypes = {QStringLiteral("Lotto"),      QStringLiteral("Scadenza"),
                                  QStringLiteral("Scontrino"),  QStringLiteral("Ricevuta "),
                                  QStringLiteral("Doc. Comm."), QStringLiteral("L. Intento"),
                                  QStringLiteral("Cassa Prev"), QStringLiteral("Spese Ant."),
                                  QStringLiteral("AswLottSca"), QStringLiteral("AswTRiga")};
  // Builds two identical boxes whose names differ in the final digit. The second pass gives
  // "GroupBox_AD2", "ComboBox_ClAg_AdTp2", "Edit_ClAg_AdTp2" and so on. The group() call at the
  // top of each pass closes the box of the pass before.
  for (const char* digit : {"1", "2"}) {
    const QString n = QString::fromLatin1(digit);
    p.group(QStringLiteral("GroupBox_AD") + n, QStringLiteral("Altri  Dati  - ") + n);
    p.labelled(K::Combo, QStringLiteral("ComboBox_ClAg_AdTp") + n, QStringLiteral("Tipo Dato 2.2.1.16.1"),
               kColumnItems);
    // Continues the line of the combo above, so the column to read from and the fixed alternative
    // are shown as one choice.
    p.beside(K::Label, QStringLiteral("Label_AdTpFix") + n, QStringLiteral("oppure fisso"));
    p.beside(K::ComboText, QStringLiteral("Edit_ClAg_AdTp") + n, {}, fixedTypes);
    p.labelled(K::Combo, QStringLiteral("ComboBox_ClAg_AdTxt") + n, QStringLiteral("Rif. Testo 2.2.1.16.2"),
               kColumnItems);
    p.labelled(K::Combo, QStringLiteral("ComboBox_ClAg_AdNum") + n, QStringLiteral("Rif. Numero 2.2.1.16.3"),
               kColumnItems);
    p.labelled(K::Combo, QStringLiteral("ComboBox_ClAg_AdData") + n, QStringLiteral("Rif. Data 2.2.1.16.4"),
               kColumnItems);
  }
  // The last box of the loop is still open here. Without this call the item code check would be
  // placed inside "GroupBox_AD2".
  p.endGroup();
  p.add(K::Check, QStringLiteral("CheckBox_CodArt"), QStringLiteral("Riportare il codice articolo nella F.E."));
  // The box holds two lists on one line: which code to report, and the type name to report it
  // under. It is closed straight after them, so the check about the lot belongs to the page.
  p.group(QStringLiteral("GroupBox8"), QStringLiteral("Tipo e Codice da riportare"));
  p.add(K::Combo, QStringLiteral("ComboBox_CodArt"), {},
        {QStringLiteral("Codice Articolo"), QStringLiteral("Codice a Barre"), QStringLiteral("Codice Fornitore")});
  p.beside(
      K::ComboText, QStringLiteral("Cbt_TipCod5"), {},
      {QStringLiteral("Codice Art. Cliente"), QStringLiteral("TARIC"), QStringLiteral("CPV"), QStringLiteral("EAN"),
       QStringLiteral("SSC"), QStringLiteral("Codice Art. Fornitore "), QStringLiteral("AswArtCli"),
       QStringLiteral("AswArtFor"), QStringLiteral("AswCodEan"), QStringLiteral("AswNomComb")});
  p.endGroup();
  p.add(K::Check, QStringLiteral("CheckBox29"), QStringLiteral("togliere il lotto dal codice"));

  p.page(20);
  p.add(K::RadioGroup, QStringLiteral("RadioGroup_Pdf"),
        QStringLiteral("Creare in modo automatico il pdf dei documenti"),
        {QStringLiteral("no"), QStringLiteral("si, solo la prima volta che si stampa"),
         QStringLiteral("sempre, ad ogni stampa")});
  p.add(K::Label, QStringLiteral("Label_Copie"), QStringLiteral("N° di copie da stampare"));
  p.spin(QStringLiteral("SpinEdit1"), 0, 99);
  // This box stays open down to endGroup(), so the posting targets, the two combos and the checks
  // on when to post are all inside it.
  p.group(QStringLiteral("GroupBox_Cont"), QStringLiteral("Contabilizzazione"));
  p.add(K::Label, QStringLiteral("Label9"), QStringLiteral("Aggiornare:"));
  p.beside(K::Button, QStringLiteral("Button4"), QStringLiteral("Tutti / Nessuno")).hint =
      QStringLiteral("Attiva o disattiva l’aggiornamento nella contabilizzazione del documento");
  p.add(K::Check, QStringLiteral("CheckBox4_mag"), QStringLiteral("Magazzino"));
  // This check and the next continue the warehouse line, since both refine the warehouse update
  // and not the customer statement below.
  p.beside(K::Check, QStringLiteral("CheckBox_MagDdT"), QStringLiteral("Movimentare come se fosse una Fattura"));
  p.beside(K::Check, QStringLiteral("CheckBox_MagImm"), QStringLiteral("solo con le Fatture Immediate"));
  p.add(K::Check, QStringLiteral("CheckBox3_ec"), QStringLiteral("Estratto Conto Cliente"));
  p.beside(K::Check, QStringLiteral("CheckBox6_sc"), QStringLiteral("Scadenzario Clienti"));
  p.add(K::Check, QStringLiteral("CheckBox7_pn"), QStringLiteral("Prima Nota Contabile"));
  p.add(K::Label, QStringLiteral("Label_CdC"),
        QStringLiteral("Categoria con cui differenziare le registrazioni in P.N."));
  // Has no items in the table, unlike the combo for the reference just below, which takes the
  // shared column list.
  p.beside(K::Combo, QStringLiteral("ComboBox_CdC"));
  p.add(K::Label, QStringLiteral("Label_Rif"), QStringLiteral("Riferimento da riportare nelle registrazioni di P.N."));
  p.beside(K::Combo, QStringLiteral("ComboBox_Rif"), {}, kColumnItems);
  p.add(K::Label, QStringLiteral("Label_Cnt"), QStringLiteral("Contabilizzare il documento durante ..."));
  p.add(K::Check, QStringLiteral("CheckBox_CntSt"), QStringLiteral("La stampa"));
  p.beside(K::Check, QStringLiteral("CheckBox_CntPdf"), QStringLiteral("La creazione del PDF"));
  p.add(K::Check, QStringLiteral("CheckBox_CntMail"), QStringLiteral("L’invio tramite mail"));
  p.beside(K::Check, QStringLiteral("CheckBox_CntPec"), QStringLiteral("L’invio tramite pec"));
  p.endGroup();
  p.add(K::Check, QStringLiteral("CheckBox17"),
        QStringLiteral("Omettere le descrizioni uguali nel documento (vengono sostituite dalle \" \")"));
  p.add(K::Check, QStringLiteral("CheckBox16"),
        QStringLiteral("Evidenziare lo sconto merci nella stampa del dettaglio"));

  p.page(21);
  // One line per print layout. For k = 3 it adds "CheckBox_St3" with caption "Modulo 3", then
  // "Edit_3", "Button_Mod3" and "Button_Sfo3" beside it. The checks after the loop mention layouts
  // 1, 2 and 6 in their captions, so a change to the count or numbering must be carried over to
  // those texts.
  for (int k = 1; k <= 6; ++k) {
    const QString n = QString::number(k);
    p.add(K::Check, QStringLiteral("CheckBox_St") + n, QStringLiteral("Modulo ") + n);
    // The width is set on the row just added, since add() and beside() have no parameter for it.
    p.beside(K::Edit, QStringLiteral("Edit_") + n).columns = kLayoutNameColumns;
    p.beside(K::Button, QStringLiteral("Button_Mod") + n, QStringLiteral("Modifica"));
    p.beside(K::Button, QStringLiteral("Button_Sfo") + n, QStringLiteral("Sfoglia ..."));
  }
  p.add(K::Check, QStringLiteral("CheckBox_Anteprima"), QStringLiteral("con anteprima"));
  p.add(K::Check, QStringLiteral("CheckBox_6RitAcc"),
        QStringLiteral("Associare il modulo 6 alle fatture con Ritenuta d’acconto"));
  p.add(K::Check, QStringLiteral("CheckBox_1Dif2Imm"),
        QStringLiteral("Associare il modulo 1 alle fatture differite ed il  2 alle fatture immediate"));

  p.page(30);
  p.add(K::RadioGroup, QStringLiteral("RadioGroup2"), QStringLiteral("Digitare dati fino a"),
        {QStringLiteral("Nessuno")});
  p.add(K::Check, QStringLiteral("CheckBox_dig"), QStringLiteral("Digitare la descrizione dell'articolo"));
  p.add(K::Check, QStringLiteral("CheckBox15m"),
        QStringLiteral("Nella Modifica di un documento visualizzare per prima la Testata"));
  p.add(K::Check, QStringLiteral("CheckBox15i"),
        QStringLiteral("Quando si Inserisce un documento visualizzare per prima la Testata"));
  p.add(K::Check, QStringLiteral("CheckBox8"),
        QStringLiteral("Ricercare il Cliente/Fornitore attraverso il campo \"Codice\""));
  p.add(K::Label, QStringLiteral("Label_Elim"), QStringLiteral("Nel salvataggio del documento eliminare le righe ..."));
  p.add(K::Check, QStringLiteral("CheckBox_Elim1"), QStringLiteral("con Codice e Quantità = 0"));
  p.beside(K::Check, QStringLiteral("CheckBox_Elim2"), QStringLiteral("senza Codice e Quantità = 0"));
  p.beside(K::Check, QStringLiteral("CheckBox_Elim3"), QStringLiteral("vuote (senza Codice e Descrizione)"));
  p.add(K::Check, QStringLiteral("CheckBox33"),
        QStringLiteral("Considera Articoli \"New\" anche quelli senza il codice articolo"));
  p.add(K::Check, QStringLiteral("CheckBox_RicRap"), QStringLiteral("Usa tasto rapido di ricerca"));
  p.beside(K::Label, QStringLiteral("Label_RicRap"), QStringLiteral("associato al codice"));
  p.beside(K::Edit, QStringLiteral("Edit_RicRap"));
  p.add(K::Check, QStringLiteral("CheckBox_SelFile"),
        QStringLiteral("Associare una cartella personale ad ogni documento"));
  p.add(K::Label, QStringLiteral("Label_SelFile"), QStringLiteral("file da copiare nella cartella"));
  p.beside(K::Edit, QStringLiteral("Edit_SelFile"));
  p.beside(K::Button, QStringLiteral("Button_SelFile"), QStringLiteral("..."));

  p.page(31);
  p.add(K::RadioGroup, QStringLiteral("RadioGroup3"), QStringLiteral(" Gestire il campo Numero colli ... "),
        {QStringLiteral("no"), QStringLiteral("colli=q.tà"), QStringLiteral("colli=q.tà/conf."),
         QStringLiteral("colli=1"), QStringLiteral("q.tà=colli x conf")});
  // Placed beside the packages group, so the two radio groups share one line although each is a
  // box of its own.
  p.beside(K::RadioGroup, QStringLiteral("RadioGroup_SpV"),
           QStringLiteral("Calcolare Spese Varie o contributo CONAI nei documenti"),
           {QStringLiteral("no"), QStringLiteral("si, Spese sulla q.tà"), QStringLiteral("si, CONAI sul peso")});
  p.add(K::Check, QStringLiteral("CheckBox3"), QStringLiteral("Articoli con il campo \"Tipo Materiale CONAI\""));
  p.group(QStringLiteral("GroupBox_bolli"), QStringLiteral(" Bolli nei documenti "));
  p.add(K::Check, QStringLiteral("CheckBox_bolli"), QStringLiteral("Calcolo automatico dei bolli"));
  // An uncaptioned panel inside the stamps box. The check for the automatic calculation was added
  // before it and so belongs to the outer box; the settings that follow, down to the key phrase
  // field, belong to the panel.
  p.subgroup(QStringLiteral("Panel_bolli"), QString());
  p.add(K::Check, QStringLiteral("CheckBox4"), QStringLiteral("spese"));
  p.beside(K::Check, QStringLiteral("CheckBox4s"), QStringLiteral("per ogni scadenza"));
  p.add(K::Label, QStringLiteral("Label_Edit21"), QStringLiteral("Valore in permille"));
  p.beside(K::Number, QStringLiteral("Edit21"));
  p.beside(K::Label, QStringLiteral("Label_Edit22"), QStringLiteral("Spesa aggiuntiva"));
  p.beside(K::Number, QStringLiteral("Edit22"));
  // The caption has its own line break and wrapping is turned on as well, so the label takes more
  // than one line. The phrase itself is typed in the field added next, still inside the panel.
  p.add(K::Label, QStringLiteral("Label_Frase"),
        QStringLiteral(
            "Frase chiave che deve contenere la prima riga della testata \ndel documento per attivare il calcolo "
            "automatico dei bolli:"))
      .wrap = true;
  p.add(K::Edit, QStringLiteral("Edit23"));
  // Leaves both the panel and the stamps box at once, because group() clears the current name
  // before adding its own row.
  p.group(QStringLiteral("GroupBox_Formule"),
          QStringLiteral(" Formule da utilizzare nel dettaglio del documento per il calcolo del ... "));
  p.add(K::Check, QStringLiteral("CheckBox_Prz1"), QStringLiteral("Prezzo"));
  p.beside(K::Edit, QStringLiteral("Edit_Prz1"));
  p.beside(K::Button, QStringLiteral("Button_Prz1"), QStringLiteral("Formule"));
  p.add(K::Check, QStringLiteral("CheckBox_Qta1"), QStringLiteral("Quantità"));
  p.beside(K::Edit, QStringLiteral("Edit_Qta1"));
  p.beside(K::Button, QStringLiteral("Button_Qta1"), QStringLiteral("Formule"));
  p.add(K::Check, QStringLiteral("CheckBox_Qta2"), QStringLiteral("Quantità solo per l'UM"));
  p.beside(K::Edit, QStringLiteral("Edit_Qta2"));
  // A second field on the same line, for the unit of measure that limits the formula. The other
  // two formula lines have no such field.
  p.beside(K::Edit, QStringLiteral("Edit_Qta2um"));
  p.beside(K::Button, QStringLiteral("Button_Qta2"), QStringLiteral("Formule"));
  p.endGroup();

  p.page(32);
  p.add(K::Label, QStringLiteral("Label_ggCons"), QStringLiteral("Giorni necessari per la consegna dell'ordine"));
  p.spin(QStringLiteral("SpinEdit_ggCons"), -9999, 9999);  // negative: asked at each new document
  p.add(K::Check, QStringLiteral("CheckBox30"), QStringLiteral("Riporta il N.doc. nella colonna ..."));
  p.beside(K::Combo, QStringLiteral("ComboBox30"), {}, kColumnItems);
  p.add(K::Check, QStringLiteral("CheckBox_Lotto"),
        QStringLiteral("Richiedere ed inserire il lotto di produzione nella descrizione"));
  p.add(K::Label, QStringLiteral("Label_Lotto1"), QStringLiteral("prefisso"));
  p.beside(K::Edit, QStringLiteral("Edit_Lotto"));
  p.beside(K::Label, QStringLiteral("Label_Lotto2"), QStringLiteral("riporta in"));
  p.beside(K::Combo, QStringLiteral("ComboBox_Lotto"), {}, kColumnItems);
  p.add(K::Check, QStringLiteral("CheckBox_LottoAuto"), QStringLiteral("inserire il lotto in modo automatico"));
  // Another button whose name begins with "Label"; go by the kind and not by the name.
  p.beside(K::Button, QStringLiteral("Label_ConfLotto"), QStringLiteral("configura tipo lotto"));
  p.group(QStringLiteral("GroupBox_Riep"), QStringLiteral("Nel riepilogo inizializzare ..."));
  // The "a" at the end of these two names is needed: "RadioGroup2" is already used on page 30 and
  // "RadioGroup4" on page 63.
  p.add(K::RadioGroup, QStringLiteral("RadioGroup2a"), QStringLiteral(" Incassati "), kAllYesNo);
  p.beside(K::RadioGroup, QStringLiteral("RadioGroup4a"), QStringLiteral(" Contabilizzati "), kAllYesNo);
  p.add(K::Label, QStringLiteral("Label_riep"), QStringLiteral("Un intervallo di documenti pari a "));
  p.spin(QStringLiteral("SpinEdit_riep"), 0, 99999);
  p.endGroup();
  const QStringList sortItems = {QStringLiteral("N.Prog."), QStringLiteral("Data"), QStringLiteral("Nome"),
                                 QStringLiteral("N.Doc.")};
  p.add(K::RadioGroup, QStringLiteral("RadioGroup10"),
        QStringLiteral("Nel riepilogo ordinare in modo automatico i documenti per"), sortItems);
  // Not the same choices as the group before it: position 0 is "N.Prog." in both, but 1 to 3
  // differ. Position 3 is the document number there and additional column 5 here.
  p.beside(
      K::RadioGroup, QStringLiteral("RadioGroup15"), QStringLiteral("Ordinare in modo automatico i documenti per"),
      {QStringLiteral("N.Prog."), QStringLiteral("Codice"), QStringLiteral("Descriz."), QStringLiteral("Col.Agg.5")});
  p.group(QStringLiteral("GroupBox_Aut"), QStringLiteral(" Automatismi "));
  p.add(K::Check, QStringLiteral("CheckBox11"), QStringLiteral("Prodotti in garanzia"));
  p.add(K::Label, QStringLiteral("Label13"), QStringLiteral("Quando viene inserito"));
  p.beside(K::Edit, QStringLiteral("Edit13"));
  p.beside(K::Label, QStringLiteral("Label14"), QStringLiteral("nel campo U.M."));
  // From here the numbers of labels and fields no longer match: "Label15" goes with "Edit14", and
  // "Label16" below with "Edit15".
  p.add(K::Label, QStringLiteral("Label15"), QStringLiteral("del prezzo, viene  stampato:"));
  p.beside(K::Edit, QStringLiteral("Edit14"));
  // Nested in the automatisms box. The warranty controls come first because nothing more can be
  // added directly to the outer box after this call.
  p.subgroup(QStringLiteral("GroupBox_Parz"), QStringLiteral("Parziali"));
  p.add(K::Check, QStringLiteral("CheckBox12"), QStringLiteral("Stampa \"Parziali\" nel dettaglio documento"));
  p.add(K::Label, QStringLiteral("Label16"), QStringLiteral("per le righe con prezzo zero e codice che inizia con"));
  p.beside(K::Edit, QStringLiteral("Edit15"));
  p.endGroup();

  p.page(33);
  p.add(K::Check, QStringLiteral("CheckBox_gmz"),
        QStringLiteral("Segnalare se la giacenza di un articolo è minore di zero"));
  p.add(K::Check, QStringLiteral("CheckBox_Buchi"),
        QStringLiteral("Controllare che non vi siano buchi nella numerazione"));
  p.add(K::Check, QStringLiteral("CheckBox9"),
        QStringLiteral("Controllo automatico duplicati nell'inserimento dei documenti"));
  p.add(K::Check, QStringLiteral("CheckBox15"),
        QStringLiteral("Nella ricerca dei duplicati controllare anche l’anno precedente"));
  p.add(K::RadioGroup, QStringLiteral("RadioGroup11"),
        QStringLiteral("Nella ricerca dei duplicati dei documenti controllare ..."),
        {QStringLiteral("Default"), QStringLiteral("Anagrafica+N.Doc+Data"), QStringLiteral("Anagrafica+Data"),
         QStringLiteral("Anagrafica"), QStringLiteral("Ragione Sociale"), QStringLiteral("Destinazione Merce")});
  p.add(K::RadioGroup, QStringLiteral("RadioGroup9"), QStringLiteral(" Modifica dei Documenti trasferiti "),
        {QStringLiteral("Libera"), QStringLiteral("Sbloccabile"), QStringLiteral("Sempre bloccata")});
  // The same wording stands at different positions in these two groups. "Sbloccabile" is 1 in the
  // group above, which also offers "Libera", but 0 here, so their selected positions cannot be
  // compared or copied across.
  p.add(K::RadioGroup, QStringLiteral("RadioGroup9_bis"),
        QStringLiteral("Modifica dei Documenti contabilizzati/trasferiti"),
        {QStringLiteral("Sbloccabile"), QStringLiteral("Sempre bloccata")});

  p.page(60);
  p.add(K::Check, QStringLiteral("CheckBox3_Fasi"), QStringLiteral("Gestire le fasi di lavorazione del documento"));
  p.beside(K::Combo, QStringLiteral("ComboBox3_Fasi"), {},
           {QStringLiteral("Tipo + Fase + Fine"), QStringLiteral("Tipo + Fine"),
            QStringLiteral("Liquidazione Prov. Agente")});
  p.add(K::Label, QStringLiteral("Label_SufFil"), QStringLiteral("Suffisso nome file Euritmo"));
  p.beside(K::Edit, QStringLiteral("Edit_SufFil"));
  p.add(K::Label, QStringLiteral("Label1_scf"), QStringLiteral("Scadenzario Fornitori"));
  // Starts at 1, so zero cannot be entered here, unlike in the other deadline code on page 11,
  // which accepts 0.
  p.spin(QStringLiteral("SpinEdit1_scf"), 1, 9999);
  p.beside(K::Label, QStringLiteral("Label2_scf"));
  p.add(K::Label, QStringLiteral("Label_Ev"), QStringLiteral("Alternativa per indicare \"Evaso\" negli Ordini"));
  p.beside(K::Edit, QStringLiteral("Edit_Ev"));
  p.add(K::Check, QStringLiteral("CheckBox_RigDet"),
        QStringLiteral("Aumentare numero di righe iniziali del dettaglio"));
  p.add(K::Check, QStringLiteral("CheckBox6"),
        QStringLiteral("Somma le quantità degli articoli uguali sulla prima colonna aggiuntiva del dettaglio"));
  p.add(K::Check, QStringLiteral("CheckBox_Diff"), QStringLiteral("Bloccare il tipo documento Differito / Immediato"));
  p.add(K::Check, QStringLiteral("CheckBox_ArtPred"),
        QStringLiteral("Elenco Articoli Predefiniti diversi per ogni Punto Vendita"));
  p.add(K::RadioGroup, QStringLiteral("RadioGroup14"), QStringLiteral("Nel raggruppamento articoli ..."),
        {QStringLiteral("raggruppa solo gli articoli"), QStringLiteral("elimina quelli senza codice"),
         QStringLiteral("sposta quelli senza codice all’inizio"),
         QStringLiteral("sposta quelli senza codice alla fine")});
  p.add(K::Check, QStringLiteral("CheckBox_Pdf"),
        QStringLiteral("Utilizzare per i PDF il Tipo doc. riportato nel dato aggiuntivo..."));
  // Starts with an empty list, so there is nothing to choose until items are supplied.
  p.beside(K::Combo, QStringLiteral("ComboBox_Pdf"));
  p.add(K::Check, QStringLiteral("CheckBox_NfPdf"), QStringLiteral("Personalizzare i nomi file PDF"));
  p.beside(K::Edit, QStringLiteral("Edit_NfPdf"));
  p.add(K::Button, QStringLiteral("BitBtn_ImpCsv"), QStringLiteral("Parametri importazione documenti CSV"));

  p.page(61);
  p.add(K::RadioGroup, QStringLiteral("RadioGroup1"), QStringLiteral("Nel dettaglio usa lo sconto"),
        {QStringLiteral("nessuno"), QStringLiteral("della testata"), QStringLiteral("degli articoli"),
         QStringLiteral("a fasce"), QStringLiteral("per quantità su articolo"), QStringLiteral("per quantità fisse")});
  // The choices are numbers written as text, and the position is not the number: position 0 means
  // 2 groups, so the count is the position plus 2. The largest choice, 4, equals the number of
  // lines built below.
  p.add(K::RadioGroup, QStringLiteral("RadioGroup8"), QStringLiteral("Gruppi"),
        {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
  p.group(QStringLiteral("GroupBox2"), QStringLiteral("Sconti per quantità fisse"));
  // One name for each pass of the loop below. The array and the loop bound must change together,
  // because g - 1 is used as an index without a check.
  const char* groupNames[] = {"Primo gruppo", "Secondo gruppo", "Terzo gruppo", "Quarto gruppo"};
  for (int g = 1; g <= 4; ++g) {
    p.add(K::Label, QStringLiteral("Label_Gr%1").arg(g), QString::fromLatin1(groupNames[g - 1]));
    p.beside(K::Label, QStringLiteral("Label_GrConf%1").arg(g), QStringLiteral("1 o più conf."));
    // The field number is offset by 16: groups 1 to 4 get "Edit17" to "Edit20". A fifth group
    // would produce "Edit21", which is already a field on page 31.
    p.beside(K::Number, QStringLiteral("Edit%1").arg(16 + g));
  }
  p.group(QStringLiteral("GroupBox13"), QStringLiteral("Scritte"));
  // labelled() derives the label's name from the whole field name, so this pair is
  // "Label_Ed_Dest0" and "Ed_Dest0".
  p.labelled(K::Edit, QStringLiteral("Ed_Dest0"), QStringLiteral("Destinazione merce"));
  p.labelled(K::Edit, QStringLiteral("Ed_Dest1"), QStringLiteral("Ragione Sociale"));
  p.labelled(K::Edit, QStringLiteral("Ed_Dest2"), QStringLiteral("Indirizzo"));
  p.labelled(K::Edit, QStringLiteral("Ed_Dest3"), QStringLiteral("CAP Città (Pr)"));
  p.endGroup();

  p.page(62);
  p.add(K::RadioGroup, QStringLiteral("RadioGroup6"), QStringLiteral("Gestire i listini personalizzati"),
        {QStringLiteral("No"), QStringLiteral("Si visualizzando l'ultimo prezzo e sconto"),
         QStringLiteral("Si proponendo l'ultimo prezzo"), QStringLiteral("Si proponendo l'ultimo sconto"),
         QStringLiteral("Si proponendo l'ultimo prezzo e sconto")});
  p.add(K::RadioGroup, QStringLiteral("RadioGroup5"), QStringLiteral("Aggiornare i listini personalizzati"),
        {QStringLiteral("No"), QStringLiteral("Solo se esiste un listino per il cliente"),
         QStringLiteral("Sempre per tutti i clienti")});
  p.add(K::Check, QStringLiteral("CheckBox13"), QStringLiteral("Aggiornare i listini solo in fase di stampa"));

  p.page(63);
  // Added without text but with wrapping already on, so a long caption set later can run over
  // several lines.
  p.add(K::Label, QStringLiteral("Label33")).wrap = true;
  p.add(K::Check, QStringLiteral("CheckBox18"),
        QStringLiteral("Raggruppare i destinatari con lo stesso campo \"Codice\""));
  p.add(K::Check, QStringLiteral("CheckBox5_Raggr"), QStringLiteral("Raggruppare gli articoli uguali"));
  p.add(K::RadioGroup, QStringLiteral("RadioGroup4"), QStringLiteral("Nel trasferimento riporta i riferimenti"),
        {QStringLiteral("a fine dettaglio"), QStringLiteral("separato per documento"),
         QStringLiteral("nei dati aggiuntivi sulla riga N."), QStringLiteral("nessuno")});
  // The label and the number after it continue the line of the radio group. They supply the N. in
  // its third choice, the one that puts references in the additional data.
  p.beside(K::Label, QStringLiteral("Label_Riga"), QStringLiteral("riga N."));
  p.spin(QStringLiteral("SpinEdit2_Riga"), 1, 99);
  p.add(K::Check, QStringLiteral("CheckBox1"),
        QStringLiteral("Inserire solo il numero senza la data del documento trasferito"));
  p.add(K::RadioGroup, QStringLiteral("RadioGroup7"),
        QStringLiteral("Nel trasferimento utilizza o inizializza i dati aggiuntivi"),
        {QStringLiteral("Inizializza solo le risposte predefinite"),
         QStringLiteral("Utilizza i Dati del Documento trasferito"), QStringLiteral("Nessuno"),
         QStringLiteral("Inizializza risposte e dati campi anagrafica")});

  p.page(64);
  p.group(QStringLiteral("GroupBox_ClOrd"), QStringLiteral("Ordine delle colonne"));
  p.add(K::Check, QStringLiteral("CheckBox_ClPers"), QStringLiteral("Personalizzato"));
  // The first title is empty but still counts: it makes this a grid of two columns. The additional
  // columns grid below likewise has four columns, the first untitled.
  p.add(K::Grid, QStringLiteral("StringGrid_ClOrd"), {}, {QString(), QStringLiteral("Nome")});
  p.add(K::Button, QStringLiteral("Button_ClSu"), QStringLiteral("Su"));
  p.beside(K::Button, QStringLiteral("Button_ClGiu"), QStringLiteral("Giù"));
  p.beside(K::Button, QStringLiteral("Button_ClStd"), QStringLiteral("Standard"));
  p.group(QStringLiteral("GroupBox_ColAgg"), QStringLiteral("Colonne aggiuntive"));
  p.add(K::Grid, QStringLiteral("StringGrid_ColAgg"), {},
        {QString(), QStringLiteral("Etichetta"), QStringLiteral("Inizializza con ..."),
         QStringLiteral("Arrotondamento")});
  p.add(K::Check, QStringLiteral("CheckBox32"),
        QStringLiteral("Calcola il valore delle colonne aggiuntive (formula in inizializza con ...)"));
  p.add(K::Button, QStringLiteral("BitBtn8"), QStringLiteral("Copia")).hint =
      QStringLiteral("Copia la personalizzazione delle colonne negli appunti");
  p.beside(K::Button, QStringLiteral("BitBtn9"), QStringLiteral("Incolla"));
  p.endGroup();

  p.page(65);
  p.add(K::RadioGroup, QStringLiteral("RadioGroup12"),
        QStringLiteral(" Come gestire le righe del dettaglio delle FE non valorizzate "),
        {QStringLiteral("Inserire come Altri Dati - Rif. Testo "),
         QStringLiteral("Accorpare alla riga dettaglio valorizzata"), QStringLiteral("Non riportare"),
         QStringLiteral("Riportare sempre")});
  p.add(K::RadioGroup, QStringLiteral("RadioGroup13"),
        QStringLiteral(" Posizione delle righe non valorizzate rispetto a quelle valorizzate "),
        {QStringLiteral("Prima"), QStringLiteral("Dopo")});
  p.add(K::Check, QStringLiteral("CheckBox20"),
        QStringLiteral("Eliminare nel dettaglio della FE la riga con i riferimenti dei DdT"));
  p.add(K::Check, QStringLiteral("CheckBox22"),
        QStringLiteral("Indicare lo sconto in percentuale nel dettaglio della FE"));
  p.add(K::Label, QStringLiteral("Label_SpinEdit2"),
        QStringLiteral("N. di righe pagamenti da riportare nei Dati Aggiuntivi della testata documento"));
  // The lower limit is -1, so code that reads the value must accept -1 as well as 0.
  p.spin(QStringLiteral("SpinEdit2"), -1, 99);
  p.add(K::Check, QStringLiteral("CheckBox23"), QStringLiteral("Riportare nelle FE il peso relativo al CONAI"));
  p.add(K::Check, QStringLiteral("CheckBox24"), QStringLiteral("Riportare nella FE la Destinazione Merce"));
  p.add(K::Label, QStringLiteral("Label_PagFE"), QStringLiteral("Nei pagamenti riportare:"));
  // The five checks that follow the label stay on its line, each placed beside the one before.
  p.beside(K::Check, QStringLiteral("CheckBox_PagMod"), QStringLiteral("modalità"));
  p.beside(K::Check, QStringLiteral("CheckBox_PagScad"), QStringLiteral("scadenza"));
  p.beside(K::Check, QStringLiteral("CheckBox_PagImp"), QStringLiteral("importo"));
  p.beside(K::Check, QStringLiteral("CheckBox_PagBanc"), QStringLiteral("Banca-IBAN"));
  p.beside(K::Check, QStringLiteral("CheckBox_PagCod"), QStringLiteral("codice"));
  p.add(K::Check, QStringLiteral("CheckBox26"), QStringLiteral("Applica l’imposta di bollo per importi superiori a "));
  p.beside(K::Number, QStringLiteral("Edit9"));
  p.add(K::Check, QStringLiteral("CheckBox28"),
        QStringLiteral("Riportare nella descrizione delle FE il numero di pezzi e le dimensioni"));
  p.add(K::Label, QStringLiteral("Label_SpinEdit3"),
        QStringLiteral("Colonna aggiuntiva dove riportare il riferimento al Punto Vendita"));
  // The limits match the positions in kColumnItems, 0 to 6. If a column is added to that list,
  // this maximum has to grow with it.
  p.spin(QStringLiteral("SpinEdit3"), 0, 6);
}

}  // namespace parameter_form_controls

using namespace parameter_form_controls;

// Builds the table on the first call and returns the same one afterwards; C++ makes that first
// call safe between threads. The vector is const and does not change again, so references and
// pointers to its rows stay valid while the program runs.
const std::vector<FormControl>& ParameterFormControls() {
  static const std::vector<FormControl> controls = [] {
    std::vector<FormControl> out;
    // Writes into the local vector by reference. All rows are in place before the vector is
    // returned, and the writer ends with this function.
    Pages pages(out);
    InitialisePages(pages);
    return out;
  }();
  return controls;
}

// Looks a control up by its exact name, case included, and returns null when there is none, so
// check the result before using it. The pointer refers to the shared table: do not delete it. The
// first call builds a hash index, so later lookups do not scan the rows.
const FormControl* FindFormControl(const QString& name) {
  static const QHash<QString, qsizetype> index = [] {
    QHash<QString, qsizetype> h;
    const auto& all = ParameterFormControls();
    // The index stores positions, not copies of the rows. Inserting an existing key in a QHash
    // replaces its value, so if two controls had the same name, the later one would be found and
    // the earlier one could be reached just by walking the table.
    for (qsizetype i = 0; i < qsizetype(all.size()); ++i) h.insert(all[std::size_t(i)].name, i);
    return h;
  }();
  const auto it = index.find(name);
  // The stored position is turned back into a row of the same table. It cannot be out of range,
  // because the table does not change after the index is built.
  return it == index.end() ? nullptr : &ParameterFormControls()[std::size_t(*it)];
}

}  // namespace entry
