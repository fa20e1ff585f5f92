// The system data dialog's pages, tree and search.
#include "setup/system_data_pages.h"

#include <QDate>
#include <algorithm>

#include "core/clock.h"
#include "core/custom_parameters_state.h"
#include "core/field_lists.h"
#include "core/number_format_parse.h"
#include "core/packed_date.h"
#include "core/system_data.h"
#include "core/text_utils.h"

namespace setup {

namespace system_data_pages {

// Answers what the dialog needs to know about a page from one table: its path, its help file and
// whether the number exists. The search works on index lines that carry a text, a bar and a page
// number: SearchIndexLine builds them, SearchSystemData filters and sorts them, and
// SearchResultPage reads the number back so that the path can be looked up. The trees refer to
// pages by the same numbers. The backup test stands apart and compares packed dates held in the
// shared settings.
const std::vector<SystemDataPage> kPages = {
    {10, "Menu", "utilita/dati_sistema/menu_dts.html"},
    {11, "Menu -> Principale", "utilita/dati_sistema/principale_dts.html"},
    {12, "Menu -> Sotto-menu", "utilita/dati_sistema/sotto_menu_dts.html"},
    {20, "Stampante Fiscale", "utilita/dati_sistema/stampantefiscale_dts.html"},
    {30, "Arrotondamenti", "utilita/dati_sistema/arrotondamenti_dts.html"},
    {31, "Arrotondamenti -> Cifre decimali", "utilita/dati_sistema/cifre_decimali_dts.html"},
    {40, "Archivi", "utilita/dati_sistema/archivi_dts.html"},
    {41, "Archivi -> Cartelle", "utilita/dati_sistema/cartelle_dts.html"},
    {50, "Salvataggio (backup)", "utilita/dati_sistema/backup_dts.html"},
    {51, "Salvataggio -> Cartelle di salvataggio", "utilita/dati_sistema/cartellesalva_dts.html"},
    {60, "Personalizza -> Dati Utente", "utilita/dati_sistema/datiutente_dts.html"},
    {70, "Prima Nota Contabile", "utilita/dati_sistema/primanota_dts.html"},
    {71, "Prima Nota Contabile -> Incassi/Pagamenti...", "utilita/dati_sistema/incassi_pagamenti_dts.html"},
    {72, "Prima Nota Contabile -> Conti Fatture Emesse", "utilita/dati_sistema/conti_dts.html"},
    {80, "Automatismi", "utilita/dati_sistema/automatismi_dts.html"},
    {81, "Automatismi -> Calcola", "utilita/dati_sistema/calcola_dts.html"},
    {82, "Automatismi -> Gestire", "utilita/dati_sistema/gestire_dts.html"},
    {83, "Automatismi -> Controlli", "utilita/dati_sistema/controlli_dts.html"},
    {90, "Personalizza", "utilita/dati_sistema/personalizza_dts.html"},
    {91, "Personalizza -> Documenti", "utilita/dati_sistema/documenti_dts.html"},
    {92, "Personalizza -> Interfaccia", "utilita/dati_sistema/interfaccia_dts.html"},
    {93, "Personalizza -> Fatture Elettroniche", "utilita/dati_sistema/fatture_el_dts.html"},
    {94, "Personalizza -> Fidelity Card", ""},
    {100, "Misure", ""},
    {101, "Misure -> Calcolo Quantità", ""},
};

// Scans the table from the start. The pointer refers to an entry of kPages and stays valid for the
// run; an unknown number gives null, which the path and help lookups turn into an empty string.
const SystemDataPage* FindPage(int number) {
  for (const SystemDataPage& p : kPages)
    if (p.number == number) return &p;
  return nullptr;
}

SystemDataTreeNode Node(const char* text, int page, std::vector<SystemDataTreeNode> children = {}) {
  return {QString::fromUtf8(text), page, std::move(children)};
}

const QString kFieldSeparator = QStringLiteral("   |   ");

}  // namespace system_data_pages

using namespace system_data_pages;

const std::vector<SystemDataPage>& SystemDataPages() { return kPages; }

bool IsSystemDataPage(int number) { return FindPage(number) != nullptr; }

QString GetSystemDataPagePath(int number) {
  const SystemDataPage* p = FindPage(number);
  // Decoded as UTF-8 because paths such as "Misure -> Calcolo Quantità" hold accented letters.
  return p ? QString::fromUtf8(p->path) : QString();
}

QString SelectPageHelpFile(int number) {
  const SystemDataPage* p = FindPage(number);
  // Pages 94, 100 and 101 have an empty help entry, so they give the same empty result as an
  // unknown number.
  return p ? QString::fromUtf8(p->help) : QString();
}

SystemDataTree BuildSystemDataTree(bool networkOnly, bool fullTree) {
  // Tested first, so fullTree has no effect when both are true. In each of the three trees the
  // opened page is one of its own nodes. Pages 94, 100 and 101 stand in the table but in none of
  // the trees.
  if (networkOnly) return {{Node("Multiutenza", 40, {Node("Cartelle", 41)})}, 41};
  if (!fullTree) return {{Node("Stampante Fiscale", 20)}, 20};
  // The loyalty-card page is switched off in this program: no node leads to it.
  return {{Node("Archivi", 40, {Node("Cartelle", 41)}), Node("Arrotondamenti", 30, {Node("Cifre decimali", 31)}),
           Node("Automatismi", 80, {Node("Calcola", 81), Node("Controlli", 83), Node("Gestire", 82)}),
           Node("Menu", 10, {Node("Principale", 11), Node("Sotto-menu", 12)}),
           Node("Personalizza", 90,
                {Node("Documenti", 91), Node("Interfaccia", 92), Node("Dati Utente", 60),
                 Node("Fatture Elettroniche", 93)}),
           Node("Prima Nota Contabile", 70, {Node("Incassi/Pagamenti...", 71), Node("Conti Fatture Emesse", 72)}),
           Node("Stampante Fiscale", 20), Node("Salvataggio (backup)", 50, {Node("Cartelle di salvataggio", 51)})},
          90};
}

const std::vector<int>& SearchIndexPageOrder() {
  // The same 22 pages as the full tree, so a page added to one usually belongs in the other too.
  // Page 41 comes before page 40.
  static const std::vector<int> order = {10, 11, 12, 20, 30, 31, 41, 40, 50, 51, 60,
                                         70, 71, 72, 80, 81, 82, 83, 90, 91, 92, 93};
  return order;
}

QString SearchIndexLine(const QString& text, int page) {
  // "Menu" on page 10 becomes "Menu  |  10". Since a bar in the text turns into a blank, the first
  // bar of a line is the separator that SearchResultPage looks for.
  return core::MakeBarField(core::TrimControls(text) + QStringLiteral("  ")) + QStringLiteral("  ") +
         QString::number(page);
}

QString RadioGroupSearchText(const QString& caption, const QStringList& items) {
  // Caption "C" with the items "No" and "punto" gives "C > punto": the two-letter item is left
  // out.
  QString text = caption;
  for (const QString& item : items)
    if (item.size() > 3) text += QStringLiteral(" > ") + item;
  return text;
}

std::vector<SearchResult> SearchSystemData(const std::vector<SearchIndexEntry>& index, const QString& query) {
  std::vector<SearchResult> results;
  const QString q = core::TrimUpper(query);
  if (q.isEmpty()) return results;
  for (const SearchIndexEntry& e : index) {
    // The whole line is tested, page number included, so the query "41" also finds the lines of
    // page 41.
    if (!e.line.toUpper().contains(q)) continue;
    const QString text = core::FirstBarField(e.line);
    QString shown = text.trimmed();
    if (!e.beside.isEmpty()) shown += QStringLiteral(" (") + e.beside + QLatin1Char(')');
    shown += QStringLiteral("\n\u2192 ") + GetSystemDataPagePath(SearchResultPage(e.line));  // "→ " and the page
    results.push_back({text, e.line, shown});
  }
  // Ordering by the whole line puts equal texts in the order of their page numbers read as text.
  // Lines that are equal throughout can still differ in the caption they stand beside; the stable
  // sort keeps those in index order.
  std::stable_sort(results.begin(), results.end(),
                   [](const SearchResult& a, const SearchResult& b) { return a.line < b.line; });
  return results;
}

int SearchResultPage(const QString& line) {
  const qsizetype bar = line.indexOf(QLatin1Char('|'));
  // "Menu  |  10" gives 10. A line without a bar gives 0, which is no page's number, so its path
  // comes out empty.
  return bar < 0 ? 0 : core::TextToIntDef0(line.mid(bar + 1).trimmed());
}

QStringList SettingsSearchFileLines(const QStringList& index) {
  QStringList lines;
  for (const QString& line : index)
    lines.append(core::FirstBarField(line).trimmed() + kFieldSeparator + GetSystemDataPagePath(SearchResultPage(line)) +
                 kFieldSeparator + QStringLiteral("1"));
  return lines;
}

bool IsPeriodicBackupDue() {
  const core::SystemDataState& s = core::SystemData();
  const QDate date = core::CurrentDate();
  const int today = core::PackDate(date.day(), date.month(), date.year());
  // One due folder of the three is enough, and the loop stops there. With a last backup packed as
  // 1000 and an interval of 7, the folder is due from 1007 on, that day included.
  for (int n = 0; n < 3; ++n)
    if (s.BackupFolderEnabled[n] && today >= core::Customisation().LastBackupDate[n] + s.BackupInterval[n]) return true;
  return false;
}

void GetExitBackupMarker(QString& marker) {
  const core::SystemDataState& s = core::SystemData();
  // The marker is overwritten in both cases, so an earlier "> " cannot linger. The due test comes
  // last and runs only when the three switches allow a silent backup at exit.
  marker = s.BackupEnabled && s.BackupAtExit && !s.BackupAskConfirm && IsPeriodicBackupDue() ? QStringLiteral("> ")
                                                                                             : QString();
}

}  // namespace setup
