// Pages, tree, help pages and the caption search of the document parameters form.
#include "entry/parameter_form_pages.h"

#include "core/char_filters.h"
#include "documents/document_kinds.h"
#include "entry/parameter_form_controls.h"

namespace entry {

namespace parameter_form_pages {

// Holds the page table of the parameters form and derives from it the node texts, the paths, the
// help page names and a caption index to search. Searching takes two steps:
// BuildParameterSearchIndex turns pages and controls into lines of caption, bar and page number,
// then SearchParameterIndex or ParameterSearchFileLines splits each line at its last bar. What is
// visible, and most captions, come from the ParameterControlSet passed in; the table itself is
// constant. Table order is index order, while ParameterTree sets its own.
const std::vector<ParameterPage> kPages = {
    {10, QStringLiteral("10-Inizializza"), QStringLiteral("Inizializza"), 0},
    {11, QStringLiteral("11-Ritenuta"), QStringLiteral("Ritenuta e Contributi"), 10},
    {12, QStringLiteral("12-Dati-Agg"), QStringLiteral("Dati Aggiuntivi"), 10},
    {13, QStringLiteral("13-Mail"), QStringLiteral("Dati Mail"), 10},
    {14, QStringLiteral("14-Iniz-FE-Dati"), QStringLiteral("Dati Fattura Elettronica"), 10},
    {15, QStringLiteral("15-Iniz-FE-Dett"), QStringLiteral("Dettaglio Fattura Elettronica"), 10},
    {20, QStringLiteral("20-Stampa"), QString(), 0},
    {21, QStringLiteral("21-St-Moduli"), QStringLiteral("Moduli"), 20},
    {30, QStringLiteral("30 Automatismi"), QStringLiteral("Automatismi"), 0},
    {31, QStringLiteral("31-Aut-Calcola"), QStringLiteral("Calcola"), 30},
    {32, QStringLiteral("32-Aut-Assegna"), QStringLiteral("Assegna"), 30},
    {33, QStringLiteral("33-Aut-Controlli"), QStringLiteral("Controlli"), 30},
    {60, QStringLiteral("60-Personalizza"), QStringLiteral("Personalizza"), 0},
    {61, QStringLiteral("61-Sconti"), QStringLiteral("Sconti/Scritte"), 60},
    {62, QStringLiteral("62-List-Pers"), QStringLiteral("Listini personalizzati"), 60},
    {63, QStringLiteral("63-Trasf"), QStringLiteral("Trasferimento doc."), 60},
    {64, QStringLiteral("64-Pers-Colonne"), QStringLiteral("Colonne dettaglio"), 60},
    {65, QStringLiteral("65-Pers-FE"), QStringLiteral("Fattura Elettronica"), 60},
};

ParameterTreeNode Node(int page, int kind) { return {page, PageNodeText(page, kind), {}}; }

// The same three pages that ParameterTree adds only for e-invoice kinds, so a new e-invoice page
// has to be entered in both places or the search would lead to a page the tree lacks.
bool IsEInvoicePage(int page) { return page == 14 || page == 15 || page == 65; }

QString Cleaned(const QString& caption) {
  // Line breaks turn into spaces before the control characters go, so words on two caption lines
  // stay apart. Bars become spaces because the bar divides caption from page in the index and the
  // fields in the search file.
  return core::TrimThenRemoveControls(QString(caption).replace(QLatin1Char('\n'), QLatin1Char(' ')))
      .replace(QLatin1Char('|'), QLatin1Char(' '));
}

// "caption > item > item" for the items longer than three characters.
QString DescribeRadioGroup(const QString& caption, const QStringList& items) {
  QString text = caption.trimmed();
  // Length is counted on the untrimmed item: with the caption "Calcolo" and the items "No" and
  // "Sempre" the result is "Calcolo > Sempre".
  for (const QString& item : items)
    if (item.size() > 3) text += QStringLiteral(" > ") + item;
  return text;
}

// The groups whose members count only while the group and every member before them are shown;
// a box inside one of them belongs to its chain. Empty for the other groups.
QString ChainOf(const QString& group) {
  // A nested box answers with its outer box, so walking from GroupBox_bolli into Panel_bolli stays
  // in one chain and a hidden member met earlier still counts.
  if (group == QLatin1String("Panel_bolli")) return QStringLiteral("GroupBox_bolli");
  if (group == QLatin1String("GroupBox_Parz")) return QStringLiteral("GroupBox_Aut");
  if (group == QLatin1String("GroupBox_bolli") || group == QLatin1String("GroupBox_Riep") ||
      group == QLatin1String("GroupBox_Aut"))
    return group;
  return {};
}

// Collects the index lines. Controls and composed entries alike pass through add, which keeps the
// visibility test and the line format in one place. It holds the control set by reference, so the
// set must outlive it.
class IndexBuilder {
 public:
  IndexBuilder(const ParameterControlSet& c, bool includeHidden) : c_(c), includeHidden_(includeHidden) {}
  // shownBy names the control whose visibility decides; the text itself may be fixed or joined
  // from several captions.
  void add(const QString& entry, int page, const QString& shownBy) {
    if (!includeHidden_ && !c_.shown(shownBy)) return;
    const QString line = Cleaned(entry);
    // "Mail" on page 13 becomes "Mail  |13". Readers convert everything after the last bar to a
    // number, so nothing may follow the page. A caption that is empty once cleaned gives no line.
    if (!line.isEmpty()) lines_.append(line + QStringLiteral("  |") + QString::number(page));
  }
  // Captions are asked of the control set, so one changed at run time is found as it reads now,
  // while radio items come from the form table. Kinds that fall to the default, such as edits and
  // combos, give no entry.
  void addControl(const FormControl& f) {
    switch (f.kind) {
      case ControlKind::Label:
      case ControlKind::Check:
      case ControlKind::RadioButton:
      case ControlKind::Group: add(c_.caption(f.name), f.page, f.name); break;
      case ControlKind::RadioGroup: add(DescribeRadioGroup(c_.caption(f.name), f.items), f.page, f.name); break;
      default: break;
    }
  }
  QStringList lines() const { return lines_; }

 private:
  const ParameterControlSet& c_;
  bool includeHidden_;
  QStringList lines_;
};

// The fixed and composed entries of a page.
void AddComposedEntries(IndexBuilder& b, const ParameterControlSet& c, int page) {
  // These entries follow the page's own controls in the index, and each is tied to one control
  // that must be shown unless hidden ones were asked for.
  switch (page) {
    case 12:
      b.add(QStringLiteral("Dati Aggiuntivi della testata del documento, Personalizza Testata"), 12,
            QStringLiteral("StringGrid1"));
      b.add(c.caption(QStringLiteral("CheckBox_Bloc")) + QStringLiteral(" i Dati Aggiuntivi"), 12,
            QStringLiteral("CheckBox_Bloc"));
      break;
    case 13: b.add(QStringLiteral("Mail"), 13, QStringLiteral("GroupBox_Mail")); break;
    case 30:
      b.add(c.caption(QStringLiteral("CheckBox_RicRap")) + QStringLiteral(" ... ") +
                c.caption(QStringLiteral("Label_RicRap")),
            30, QStringLiteral("CheckBox_RicRap"));
      break;
    case 32:
      b.add(QStringLiteral("Riporta il Numero documento nella colonna aggiuntiva"), 32, QStringLiteral("CheckBox30"));
      break;
    case 64: b.add(QStringLiteral("Ordine delle colonne Personalizzato"), 64, QStringLiteral("CheckBox_ClPers")); break;
    case 65:
      b.add(c.caption(QStringLiteral("Label_PagFE")) + QStringLiteral(": modalità+scadenza+importo+Banca-IBAN+codice"),
            65, QStringLiteral("Label_PagFE"));
      break;
    default: break;
  }
}

}  // namespace parameter_form_pages

using namespace parameter_form_pages;

const std::vector<ParameterPage>& ParameterPages() { return kPages; }

const ParameterPage* FindParameterPage(int number) {
  // The pointer leads into the constant table, so callers may keep it. Null answers an unknown
  // number, 0 included, which in the parent column means a top page.
  for (const ParameterPage& p : kPages)
    if (p.number == number) return &p;
  return nullptr;
}

QString PrintPageCaption(int kind) {
  return documents::IsDocumentKindIn(kind, {1, 2, 5, 6}) ? QStringLiteral("Stampa / Contabilizza")
                                                         : QStringLiteral("Stampa");
}

QString PageNodeText(int page, int kind) {
  const ParameterPage* p = FindParameterPage(page);
  if (!p) return {};
  // Only page 20 has an empty node text, because its caption depends on the document kind.
  return p->node.isEmpty() ? PrintPageCaption(kind) : p->node;
}

QString PagePath(int page, int kind) {
  const ParameterPage* p = FindParameterPage(page);
  if (!p) return {};
  if (p->parent == 0) return PageNodeText(page, kind);
  // One level is enough, since every parent in the table is itself a top page. Page 21 for kind 3
  // gives "Stampa -> Moduli", for kind 1 "Stampa / Contabilizza -> Moduli".
  return PageNodeText(p->parent, kind) + QStringLiteral(" -> ") + PageNodeText(page, kind);
}

std::vector<ParameterTreeNode> ParameterTree(int kind, bool eInvoiceKind, bool salesKind) {
  ParameterTreeNode automatic = Node(30, kind);
  // Children are listed by hand and not in number order, here 32 before 31, so a page added to the
  // table appears in the tree only once it is added here too.
  automatic.children = {Node(32, kind), Node(31, kind), Node(33, kind)};
  ParameterTreeNode initial = Node(10, kind);
  initial.children = {Node(12, kind), Node(13, kind), Node(11, kind)};
  if (eInvoiceKind) {
    initial.children.push_back(Node(14, kind));
    initial.children.push_back(Node(15, kind));
  }
  ParameterTreeNode custom = Node(60, kind);
  // Page 62 goes in before the fixed children: with both flags set the order is 62, 61, 63, 64,
  // 65.
  if (salesKind) custom.children.push_back(Node(62, kind));
  for (int page : {61, 63, 64}) custom.children.push_back(Node(page, kind));
  if (eInvoiceKind) custom.children.push_back(Node(65, kind));
  ParameterTreeNode print = Node(20, kind);
  print.children = {Node(21, kind)};
  return {automatic, initial, custom, print};
}

QString ParameterHelpPage(int kind, int page) {
  // Kinds 5, 6 and 7 have one help page for the whole form, whatever page is open.
  if (kind == 5) return QStringLiteral("utilita\\par_fatture_ac.html");
  if (kind == 6) return QStringLiteral("utilita\\par_ddt_ac.html");
  if (kind == 7) return QStringLiteral("utilita\\par_ordini_ac.html");
  const QString base = QStringLiteral("utilita/vendita/");
  // Kinds 1 to 4 pick f, d, o and p. The bound keeps the index within 0 to 3, so kind 0 takes f
  // and kind 8 takes p. Only page 10 uses the letter.
  const QChar letter = QStringLiteral("fdop").at(qBound(1, kind, 4) - 1);
  switch (page) {
    case 10: return base + QStringLiteral("inizializza_") + letter + QStringLiteral(".html");
    case 11: return base + QStringLiteral("ritenuta_e_contributi.html");
    case 12: return base + QStringLiteral("dati_aggiuntivi_p.html");
    case 13: return base + QStringLiteral("dati_mail.html");
    case 14: return base + QStringLiteral("dati_fattura_elettronica.html");
    case 15: return base + QStringLiteral("dettaglio_fattura_elettronica.html");
    case 20: return base + QStringLiteral("stampa_f.html");
    case 21: return base + QStringLiteral("moduli_p.html");
    case 30: return base + QStringLiteral("automatismi_p.html");
    case 31: return base + (kind == 1 ? QStringLiteral("calcola_f.html") : QStringLiteral("calcola_p.html"));
    case 32: return base + QStringLiteral("assegna_p.html");
    case 33: return base + QStringLiteral("controlli.html");
    case 60:
      return base + (kind == 1   ? QStringLiteral("personalizza_f")
                     : kind == 3 ? QStringLiteral("personalizza_o")
                                 : QStringLiteral("personalizza_p.html"));
    case 61: return base + QStringLiteral("sconti.html");
    case 62: return base + QStringLiteral("listini_personalizzati.html");
    case 63: return base + QStringLiteral("trasferimento_doc.html");
    case 64: return base + QStringLiteral("colonne_dettaglio.html");
    case 65: return base + QStringLiteral("personalizza_fattura_elettronica.html");
    default: return {};
  }
}

QStringList BuildParameterSearchIndex(const ParameterControlSet& controls, bool eInvoiceKind, bool includeHidden) {
  IndexBuilder b(controls, includeHidden);
  const auto& all = ParameterFormControls();
  for (const ParameterPage& page : kPages) {
    if (!eInvoiceKind && IsEInvoicePage(page.number)) continue;
    // The chain state starts afresh on each page. Within a page it survives controls outside the
    // chain, so a chain resumed after them is still closed if it was closed before.
    QString chainGroup;
    bool chainOpen = true;
    for (const FormControl& f : all) {
      if (f.page != page.number) continue;
      if (f.kind == ControlKind::Group && f.caption.isEmpty())
        continue;  // a bare panel: its own flag is not a caption's
      if (const QString chain = ChainOf(f.group); !chain.isEmpty()) {
        if (chain != chainGroup) {
          chainGroup = chain;
          chainOpen = includeHidden || controls.shown(chain);
        }
        // One hidden member closes the chain for the rest: with A shown, B hidden and C shown,
        // only A is indexed. This relies on the reading order of the form table, and a member
        // without an index entry of its own, such as an edit, closes it as well.
        if (!includeHidden && !controls.shown(f.name)) chainOpen = false;
        if (!chainOpen) continue;
      }
      b.addControl(f);
    }
    AddComposedEntries(b, controls, page.number);
  }
  return b.lines();
}

std::vector<SearchHit> SearchParameterIndex(const QStringList& index, const QString& text) {
  std::vector<SearchHit> hits;
  const QString phrase = text.trimmed().toUpper();
  // An empty phrase is contained in every line and would return the whole index.
  if (phrase.isEmpty()) return hits;
  for (const QString& line : index) {
    // The whole line is compared, page number included, so "13" also finds the entries of page 13.
    if (!line.toUpper().contains(phrase)) continue;
    const qsizetype bar = line.lastIndexOf(QLatin1Char('|'));
    hits.push_back({line.left(bar), line.mid(bar + 1).toInt()});
  }
  return hits;
}

QStringList ParameterSearchFileLines(const QStringList& index, int kind) {
  QStringList lines;
  for (const QString& line : index) {
    // "Mail  |13" becomes "Mail   |   Inizializza -> Dati Mail   |   2"; the kind affects only the
    // print page's name in the path.
    const qsizetype bar = line.lastIndexOf(QLatin1Char('|'));
    lines.append(line.left(bar).trimmed() + QStringLiteral("   |   ") + PagePath(line.mid(bar + 1).toInt(), kind) +
                 QStringLiteral("   |   2"));
  }
  return lines;
}

}  // namespace entry
