// Predefined field numbers: default names and properties by layout, the map from predefined
// numbers to the archive's fields, and the default names of value tables.
#include "storage/predefined_fields.h"

#include <QHash>

#include "core/char_filters.h"
#include "core/folder_names.h"
#include "core/globals.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "storage/archive_schema.h"
#include "storage/field_access.h"

namespace storage {

namespace predefined_fields_detail {

// Answers, for a predefined number, its default name, length, kind, format, colour and page, and
// finds which field of an archive bears it. Names sit in tables indexed by number; the other
// properties sit in lists of numbers, searched in order. The layout (0 articles, 1 clients, 2
// suppliers) picks the table. For an archive, NomeCampiDef3 has to be filled first, as
// BuildPredefinedMap matches its names with the fields' names to fill CorrCampiDef3. A rename
// therefore changes both names and rebuilds the map, or the number loses its field. Default table
// names are made apart from the map, from the fields' names.
const char* const kArticleNames[] = {"Codice Articolo",
                                     "Codice a Barre",
                                     "Descrizione",
                                     "Unità di Misura",
                                     "IVA",
                                     "Prezzo 1",
                                     "Prezzo 2",
                                     "Prezzo 3",
                                     "Prezzo 4",
                                     "Prezzo 5",
                                     "Sconti sulle Vendite",
                                     "Scorta Minima",
                                     "Consegna Giorni",
                                     "Cod. Art. Fornitore",
                                     "Ricarico %",
                                     "Cat. Merceologica",
                                     "Categoria A",
                                     "Categoria B",
                                     "Cat. C o Magazzino",
                                     "No Inventario",
                                     "Quantità Iniziale",
                                     "Quantità Attuale",
                                     "Fornitori",
                                     "Data Ultima Fornitura",
                                     "Data Penultimo Costo",
                                     "Data Terzultimo Costo",
                                     "Quantità Ultima Fornitura",
                                     "Costo Ultimo",
                                     "Costo Penultimo",
                                     "Costo Terzultimo",
                                     "Costo Medio Storico",
                                     "Carico Quantità",
                                     "Carico Valore",
                                     "Venduto Quantità",
                                     "Venduto Valore",
                                     "Prezzo Medio Vendita",
                                     "Venduto medio giornaliero",
                                     "Data Prima Vendita",
                                     "Data Ultima Vendita",
                                     "Quantità Inventario",
                                     "Costo Medio Inventario",
                                     "Pezzi x Confezione",
                                     "Provvigione Agente %",
                                     "Provvig. Sub-Agente %",
                                     "Info",
                                     "Ultimi Clienti",
                                     "Quantità Impegnata",
                                     "Peso Unitario",
                                     "Quantità in Arrivo",
                                     "Taglia/Misura",
                                     "Colore",
                                     "Costo Medio Attuale",
                                     "Spese Varie / CONAI",
                                     "Attivo S/N",
                                     "Note ...",
                                     "Scadenza",
                                     "Colore sfondo",
                                     "Gruppi per la ricerca",
                                     "Articolo composto",
                                     "Costo senza Sconto",
                                     "Sconti sugli Acquisti",
                                     "Q.tà di default",
                                     "Lotto di Produzione",
                                     "Percorso cartella",
                                     "Rotazione Quantità Mag.",
                                     "Giacenza media in gg",
                                     "Rotazione Valore Mag.",
                                     "Quantità Disponibile",
                                     "Fattore di Conversione",
                                     "In promozione dal al",
                                     "Ricerca Rapida",
                                     "Tabella Prezzi x Quantità",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "Descrizione Breve",
                                     "Prezzo Minimo",
                                     "Sconto Max in %",
                                     "Codice Confezione",
                                     "Esportare su Ecommerce S/N",
                                     "Costo Commerciale",
                                     "ID Distinta Base"};

// Numbers 1 to 21 of clients and suppliers alike, number p at index p - 1. A name added at the end
// would not be read, since PredefinedNameOfLayout turns to the two tables below from 22 on.
const char* const kCommonNames[] = {"Ragione Sociale",
                                    "Continuazione Rag. Soc.",
                                    "Indirizzo",
                                    "Città",
                                    "Provincia",
                                    "CAP",
                                    "Regione",
                                    "CODICE",
                                    "Partita IVA",
                                    "Codice Fiscale",
                                    "Fatturato Precedente",
                                    "Fatturato Attuale",
                                    "Incremento Fatturato",
                                    "Saldo Attuale",
                                    "Fatturato Complessivo",
                                    "Data Ultima Fornitura",
                                    "Importo Ultima Fornitura",
                                    "Fido Concesso",
                                    "Codice Scadenze",
                                    "Sconto",
                                    "Listino"};

// Client numbers 22 to 68, number p at index p - 22: "Codice ABI" is at index 12, so its number is
// 34. The position is the number: a name inserted in the middle would shift those after it away
// from their entries in the length, format, colour and page lists.
const char* const kClientNames[] = {"Categoria A",
                                    "Categoria B",
                                    "Categoria C",
                                    "Dest.Merce -Nome",
                                    "Dest.Merce -Indirizzo",
                                    "Dest.Merce -Città",
                                    "Attivo S/N",
                                    "Note ...",
                                    "Email",
                                    "Scadenza",
                                    "Colore sfondo",
                                    "Banca d'Appoggio",
                                    "Codice ABI",
                                    "Codice CAB",
                                    "Gruppi per la ricerca",
                                    "Condizioni di Pagamento",
                                    "Provvigione Agente %",
                                    "Provvig. Sub-Agente %",
                                    "Tipo Incasso",
                                    "Fatturato Medio",
                                    "Percorso cartella",
                                    "Ritenuta d'Acconto",
                                    "Contributo Cassa",
                                    "Ricerca Rapida",
                                    "IVA sui documenti",
                                    "Esenzione CONAI in %",
                                    "Emettere Fattura Elett. S/N",
                                    "Persona Fisica (S/N)",
                                    "Prefisso fiscale paese (IT)",
                                    "Titolo Onorifico",
                                    "Numero codice EORI",
                                    "Codice Ufficio o SdI",
                                    "Tipo trasferimento DdT",
                                    "Split Payment (S/N)",
                                    "Codice Punto Vendita $ Tipo",
                                    "Privato o Ente (P/E)",
                                    "PEC",
                                    "Rag.Soc. x Esportazione Doc.",
                                    "Codice x Esportazione Doc.",
                                    "Esportare su Ecommerce S/N",
                                    "Info x il documento",
                                    "Fatturato Ultimo Anno",
                                    "Stabile Organizzazione -Indirizzo",
                                    "Rappresentante Fiscale -Paese",
                                    "Pagamento FE",
                                    "Punti Fedeltà",
                                    "Codice Lotteria scontrino"};

// Supplier numbers 22 to 53. From 22 on a number means nothing without its layout: 38 is
// "Categoria A" here and "Provvigione Agente %" for a client.
const char* const kSupplierNames[] = {"Cod. Prima Nota",
                                      "Attivo S/N",
                                      "Note ...",
                                      "Email",
                                      "Scadenza",
                                      "Colore sfondo",
                                      "Gruppi per la ricerca",
                                      "Condizioni di Pagamento",
                                      "Tipo Pagamento",
                                      "Fatturato Medio",
                                      "Percorso cartella",
                                      "Ritenuta d'Acconto",
                                      "Contributo Cassa",
                                      "Ricerca Rapida",
                                      "IVA sui documenti",
                                      "Prefisso Lotti",
                                      "Categoria A",
                                      "Categoria B",
                                      "Categoria C",
                                      "Persona Fisica (S/N)",
                                      "Rag.Soc. Esportazione Doc.",
                                      "Codice x Esportazione Doc.",
                                      "Provvigione Agente %",
                                      "Provvig. Sub-Agente %",
                                      "Esportare su Ecommerce S/N",
                                      "Info x il documento",
                                      "Codice Ufficio o SdI",
                                      "PEC",
                                      "Prefisso fiscale paese (IT)",
                                      "Prefisso Cod.Art. Fornitore",
                                      "Fatturato Ultimo Anno",
                                      "Pagamento FE"};

// True when p is in a list such as "1,2,16-19".
bool InList(const char* list, int p) {
  // The text is parsed at each call. "1,2,16-19" splits into "1", "2" and "16-19"; a part without
  // a dash becomes a range of one number, so 17 fails the first two and is met by 16 to 19. An
  // empty list has no parts and holds nothing.
  const QStringList parts = QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
  for (const QString& part : parts) {
    const qsizetype dash = part.indexOf(QLatin1Char('-'));
    const int lo = (dash < 0 ? part : part.left(dash)).trimmed().toInt();
    const int hi = dash < 0 ? lo : part.mid(dash + 1).trimmed().toInt();
    if (p >= lo && p <= hi) return true;
  }
  return false;
}

// One value with the numbers that take it, in the notation InList reads. The struct keeps just the
// pointer, so the text has to outlive the table, as a string literal does.
struct ValueList {
  int value;
  const char* numbers;
};

// The value of the first list holding p, or `rest`.
template <std::size_t N>
int ValueOf(const ValueList (&lists)[N], int p, int rest) {
  // The order of the lists decides when a number is in two of them, so a wide list works as a
  // default only at the end of its table.
  for (const ValueList& l : lists)
    if (InList(l.numbers, p)) return l.value;
  return rest;
}

// The closing list "1-85" gives 9 to the numbers not named above it: 3 gets 60, while 4 falls
// through to 9. It has to stay last, as in first place it would answer for the whole table. 73-79
// have their own list of 0 for the same reason, or they would get 9 too.
const ValueList kArticleLengths[] = {{15, "1,2,11,14,33,35,58,61,82"},
                                     {60, "3,23,45,46,55,64"},
                                     {4, "5,15,43,44,50,72"},
                                     {2, "13"},
                                     {3, "16-19,71"},
                                     {1, "20,54,59,83"},
                                     {10, "24-26,38,39,56,63"},
                                     {5, "42"},
                                     {7, "48,51,62,65-67"},
                                     {8, "57,81,85"},
                                     {21, "70"},
                                     {0, "73-79"},
                                     {9, "1-85"}};
// "Regione" (7) holds the longest region's name, "FRIULI VENEZIA GIULIA", whole.
constexpr int kRegionLength = 21;
// There is no closing default here: a number in no list, such as 62, gets the 0 that ValueByLayout
// passes as the rest.
const ValueList kClientLengths[] = {{45, "1-4,25-27,33,37"},
                                    {2, "5,50,65"},
                                    {kRegionLength, "7"},
                                    {5, "6,8,34,35,38,39,43,44,47"},
                                    {11, "9"},
                                    {16, "10"},
                                    {12, "11,12,15"},
                                    {8, "13,32,60,68"},
                                    {10, "14,16-18,31,36,41,51,63"},
                                    {9, "19"},
                                    {3, "20,22-24,45"},
                                    {1, "21,28,48,49,54,55,57,61"},
                                    {60, "29,30,42,58"},
                                    {75, "40"},
                                    {4, "46,66"},
                                    {17, "52"},
                                    {7, "53,67"},
                                    {20, "56"},
                                    {32, "59"}};
// Of the numbers shared with clients, 1 to 21, "Sconto" (20) is the one whose length differs: 2
// here, 3 for clients. Past 21 the two tables can't be compared line by line, since the numbers
// name different fields.
const ValueList kSupplierLengths[] = {{45, "1-4,29"},
                                      {2, "5,20,36,50,65"},
                                      {kRegionLength, "7"},
                                      {5, "6,8,33,34,37"},
                                      {11, "9"},
                                      {16, "10"},
                                      {12, "11,12,15,28"},
                                      {8, "13,27,43"},
                                      {10, "14,16-18,26,31,52"},
                                      {9, "19"},
                                      {1, "21,23,41,46"},
                                      {60, "22,24,25,32,49"},
                                      {75, "30"},
                                      {3, "35,38-40,51"},
                                      {32, "42"},
                                      {7, "48"},
                                      {4, "53"}};

// The article numbers that GetDefaultFieldKind makes kind 1. A format is looked up after a match
// here, so a number added to kArticleFormats alone would have no effect.
const char* kArticleNumeric = "5-10,12,13,15-19,21,22,27-37,40-44,47-49,52,53,60,62,65-69,80,84,85";
const char* kArticleDates = "24-26,38,39";
// A number of kArticleNumeric that is in none of these lists, such as 13 or 42, stays numeric with
// format 0.
const ValueList kArticleFormats[] = {{10, "5,12,15,21,22,27,32,34,37,40,43,44,47-49,62,65-68"},
                                     {12, "6-10,28-31,33,35,36,41,52,60,80,84"},
                                     {26, "53,69"}};
// Suppliers and clients have no list of dates beside their numeric one: 16, "Data Ultima
// Fornitura", is the one number given the date kind, and GetDefaultFieldKind tests it directly.
const char* kSupplierNumeric = "8,11-15,17-19,21,27,31,33,34,36,52";
const ValueList kSupplierFormats[] = {{12, "11,12,14,15,17,18,31,52"}, {10, "13,33,34,36"}};
const char* kClientNumeric = "8,11-15,17-19,21-24,32,38,39,41,43,44,47,63,67";
const ValueList kClientFormats[] = {{12, "11,12,14,15,17,18,41,63"}, {10, "13,38,39,43,44,47"}};

// Red is in the lowest byte and blue in the highest of the three, the reverse of RRGGBB: kOrange,
// 0x4080FF, is red FF, green 80, blue 40. A colour taken from an RRGGBB notation needs its outer
// bytes swapped before it is added here.
constexpr int kRed = 0x0000FF, kNavy = 0x800000, kBlue = 0xFF0000, kGreen = 0x008000, kPurple = 0x800080,
              kOrange = 0x4080FF, kMaroon = 0x000080, kFuchsia = 0xFF00FF;
// A number in no list gets 0, which is black in this byte order.
const ValueList kArticleColours[] = {
    {kRed, "1,22,28"},     {kNavy, "3,5"},     {kBlue, "6-10,36,61,80"},       {kGreen, "11,37,81"},
    {kPurple, "12,42,63"}, {kOrange, "16-19"}, {kMaroon, "29-31,41,52,60,84"}, {kFuchsia, "43,44,47,49,68"}};
const ValueList kClientColours[] = {
    {kNavy, "1,2,11,12,15,25-27,41,63"}, {kMaroon, "4,10,17"}, {kBlue, "9,13,16,21,30"}, {kRed, "14,20,49,53,58"},
    {kFuchsia, "19,38,39,47"},           {kGreen, "22-24"},    {kPurple, "33-35"},       {kOrange, "37,66"}};
const ValueList kSupplierColours[] = {{kNavy, "1,2,11,12,15,31,52"},
                                      {kMaroon, "4,10,17"},
                                      {kBlue, "9,13,16,21,25"},
                                      {kRed, "14,20,41,48,49"},
                                      {kFuchsia, "19"},
                                      {kOrange, "29,53"},
                                      {kGreen, "38-40"}};

// Pages are numbered from 1 to 5 in the three tables, so the 0 given to a number in no list, such
// as an article's "Descrizione" (3), can't be mistaken for one of them.
const ValueList kArticlePages[] = {{1, "6-10,36,80"},
                                   {2, "23-31,41,60,61,84"},
                                   {3, "5,13,20,42,48,50,51,63,71"},
                                   {4, "4,12,21,22,40,47,49,62,65-69"},
                                   {5, "11,15-19,37,43,44,70,81"}};
const ValueList kClientPages[] = {
    {1, "1-7,25-27,65"}, {2, "9,10,30,49,58"}, {3, "11-18,41,63"}, {4, "19,33-35,37,66"}, {5, "20-24,38,39,47"}};
const ValueList kSupplierPages[] = {
    {1, "1-7,65"}, {2, "9,10,25"}, {3, "11-18,31,52"}, {4, "19,29,53"}, {5, "20,21,38-40"}};

// Supplier tables shared with clients.
const char* const kSharedWithClients[] = {"Provincia",   "Regione",     "Codice Scadenze",
                                          "Categoria A", "Categoria B", "Categoria C"};

// The tables' names as strings, made once: every load of an archive hands them out again, and a
// copy of a made string costs no allocation.
template <std::size_t N>
struct NameStrings {
  // The names are read as UTF-8, which the accented ones need ("Città", "Quantità"), so the
  // literals have to stay in that encoding.
  explicit NameStrings(const char* const (&names)[N]) {
    for (std::size_t i = 0; i < N; ++i) strings[i] = QString::fromUtf8(names[i]);
  }
  // An index outside the table gives an empty string instead of a read past the array.
  QString at(int i) const { return i >= 0 && i < int(N) ? strings[std::size_t(i)] : QString(); }
  std::array<QString, N> strings;
};

// Entry i of a table of names, from the table's strings made on first use.
template <auto& names>
QString TableName(int i) {
  // Each table is a template argument, so each has a static of its own. The language builds it at
  // the first call, once, even when several threads ask together.
  static const NameStrings made(names);
  return made.at(i);
}

// A name in capitals as UpperText makes it; a name of plain ASCII letters (nearly all are) by
// the ASCII rule, which gives the same text without the whole Unicode case mapping.
QString NameInCapitals(const QString& name) {
  // One accented letter sends the whole name to UpperText: "Città" goes that way, "Regione" by the
  // ASCII rule. BuildPredefinedMap passes both sides of its match through here, so a change to one
  // path must still give equal capitals for equal names.
  for (const QChar c : name)
    if (c.unicode() >= 0x80) return core::UpperText(name);
  return core::AsciiUpper(name);
}

}  // namespace predefined_fields_detail

using namespace predefined_fields_detail;

// Layout 0 reads the article names and 1 the client names; another value falls to the suppliers'.
// A number below 1 or past the end of the layout gives an empty name, which
// GetPredefinedFieldLayoutName relies on.
QString PredefinedNameOfLayout(int layout, int p) {
  if (layout == 0) {
    // These six article columns take their titles from the system data; their entries in
    // kArticleNames are empty and just hold the places that keep 79 to 85 at their index. 75 reads
    // ExtraColumnNames[2], and if that is blank the name is "Colonna aggiuntiva dett. 3".
    if (p >= 73 && p <= 78) {
      const QString title = core::SystemData().ExtraColumnNames[p - 73];
      return core::IsBlank(title) ? QStringLiteral("Colonna aggiuntiva dett. %1").arg(p - 72) : title;
    }
    return p >= 1 && p <= 85 ? TableName<kArticleNames>(p - 1) : QString();
  }
  if (p >= 1 && p <= 21) return TableName<kCommonNames>(p - 1);
  if (layout == 1) return p >= 22 && p <= 68 ? TableName<kClientNames>(p - 22) : QString();
  return p >= 22 && p <= 53 ? TableName<kSupplierNames>(p - 22) : QString();
}

// 85, 68 and 53 are the last numbers of the three layouts. The same limits stand in
// PredefinedNameOfLayout and BuildDefaultFieldNames, so a name added to a table has to raise them
// in all three places.
int GetPredefinedFieldCount(PArchivio a) {
  switch (GetEffectiveArchiveType(a)) {
    case 0: return 85;
    case 1: return 68;
    case 2: return 53;
    default: return 10;
  }
}

// An archive that is neither of the article type nor AFornitori7 gets the clients' names.
QString GetPredefinedFieldDefaultName(PArchivio a, int p) {
  if (IsArticleTypeArchive(a)) return PredefinedNameOfLayout(0, p);
  return PredefinedNameOfLayout(a->TipoArc7 == AFornitori7 ? 2 : 1, p);
}

// Here kind is an archive type, not a layout. AClienti7 and APersonale78 read the client names and
// other kinds the supplier names; article names don't come from here. A number without a name,
// such as 60 on the supplier side, becomes "Libero", so the result is never empty.
QString GetPredefinedFieldLayoutName(int p, int kind) {
  const QString name = PredefinedNameOfLayout(kind == AClienti7 || kind == APersonale78 ? 1 : 2, p);
  return name.isEmpty() ? QStringLiteral("Libero") : name;
}

// 22 gives "22 - Quantità Attuale". A number outside 1 to 85 still gives the number and the dash,
// with nothing after them.
QString GetNumberedArticleFieldName(int p) {
  return QString::number(p) + QStringLiteral(" - ") + PredefinedNameOfLayout(0, p);
}

// Puts the standard names back in memory, in place of those RenamePredefinedName had set. Neither
// a save nor the map is part of it: CorrCampiDef3 keeps its old numbers until BuildPredefinedMap
// runs.
void BuildDefaultFieldNames(PArchivio a) {
  // All slots are emptied first because the layouts differ in length: suppliers fill 1 to 53, and
  // names left above that from a longer layout would still be matched with fields by
  // BuildPredefinedMap.
  for (QString& n : a->NomeCampiDef3) n.clear();
  const int layout = GetEffectiveArchiveType(a);
  const int count = layout == 0 ? 85 : layout == 1 ? 68 : 53;
  for (int p = 1; p <= count; ++p)
    a->NomeCampiDef3[p] = PredefinedNameOfLayout(layout == 0 ? 0 : layout == 1 ? 1 : 2, p);
}

// The match is by name alone, without regard to capitals, and a number whose name no field bears
// maps to 0. It needs NomeCampiDef3 filled and the names of fields 1 to Arita set, and has to run
// again after either of them changes.
void BuildPredefinedMap(PArchivio a) {
  // Field names in capitals once, each to its first field: a lookup per predefined number
  // instead of a walk of the fields (every load builds the map).
  QHash<QString, int> fieldOfName;
  fieldOfName.reserve(a->Arita);
  // Goes from the last field down because insert overwrites: if fields 4 and 9 have the same name,
  // 9 is stored first and 4 then replaces it. Counting up would give the number to the last such
  // field.
  for (int i = a->Arita; i >= 1; --i) fieldOfName.insert(NameInCapitals(a->DatiCampi[i].NomeCampo), i);
  for (int p = 1; p < kPredefinedSlots; ++p)
    a->DAT.CorrCampiDef3[p] = fieldOfName.value(NameInCapitals(a->NomeCampiDef3[p]), 0);
  // The loop above stops one short of the last slot, which is set to 0 here so that no value of an
  // earlier build stays in it.
  a->DAT.CorrCampiDef3[kPredefinedSlots] = 0;
  // Called once the map is whole, with each slot at its new value.
  SetDerivedFieldNumbers(a);
}

// Keeps a predefined name in step with a field's new one. The field has to bear newName already,
// because the map is rebuilt here from the fields' names; called earlier, the rebuild would look
// for a name the field doesn't have yet.
void RenamePredefinedName(PArchivio a, const QString& oldName, const QString& newName) {
  if (oldName == newName || core::IsBlank(newName)) return;
  for (int p = 1; p <= kPredefinedSlots; ++p) {
    // The comparison is exact, capitals included, and the first match ends the search. Without a
    // match nothing is saved and the map is left as it is.
    if (a->NomeCampiDef3[p] == oldName) {
      a->NomeCampiDef3[p] = newName;
      SaveDefaultFieldNames(a);
      BuildPredefinedMap(a);
      return;
    }
  }
}

// Setting NomeCampo alone would cut the field off from its predefined number at the next
// BuildPredefinedMap, since the two names would no longer agree. Here the predefined name follows
// the field's. A field number out of range changes nothing.
void RenameFieldKeepingPredefined(PArchivio a, int field, const QString& newName) {
  if (!IsFieldNumberValid(field, kMaxFields)) return;
  // A copy, as the next line overwrites the name and the old one is what finds the predefined
  // slot.
  const QString oldName = a->DatiCampi[field].NomeCampo;
  a->DatiCampi[field].NomeCampo = core::TrimControls(newName);
  // Compares the name as stored, after TrimControls: a new name that differs from the old one just
  // by what the trim removes causes no save and no rebuild.
  if (a->DatiCampi[field].NomeCampo != oldName) RenamePredefinedName(a, oldName, a->DatiCampi[field].NomeCampo);
}

// A blank name leaves result as it was; a name found in no slot leaves it empty. The two arguments
// have to be separate strings: both are references, and clearing result would wipe the name before
// the search.
void LookupDefaultFieldName(PArchivio a, const QString& name, QString& result) {
  if (core::IsBlank(name)) return;
  result.clear();
  for (int p = 1; p <= kPredefinedSlots; ++p)
    if (a->NomeCampiDef3[p] == name) {
      result = a->NomeCampiDef3[p];
      return;
    }
}

// The value of predefined field p in the table of the archive's layout: articles, clients, or
// suppliers (also the layout of the other archives).
namespace predefined_fields_detail {
// The tables have different numbers of lists, so their sizes are template parameters deduced from
// the arrays, and a list can be added without a change here. Lengths, colours and pages all come
// through this switch, with 0 for a number that the chosen table doesn't hold.
template <std::size_t A, std::size_t C, std::size_t S>
int ValueByLayout(PArchivio a, int p, const ValueList (&articles)[A], const ValueList (&clients)[C],
                  const ValueList (&suppliers)[S]) {
  switch (GetEffectiveArchiveType(a)) {
    case 0: return ValueOf(articles, p, 0);
    case 1: return ValueOf(clients, p, 0);
    default: return ValueOf(suppliers, p, 0);
  }
}
}  // namespace predefined_fields_detail

// The layout matters even for low numbers: 7 is "Regione" for a client and gives 21, but "Prezzo
// 2" for an article, which gives 9 by the closing list.
int GetDefaultFieldLength(PArchivio a, int p) {
  return ValueByLayout(a, p, kArticleLengths, kClientLengths, kSupplierLengths);
}

// Both results are set at the start, so a number in no list returns 0 and 0 and a date keeps
// format 0. For articles, 6 ("Prezzo 1") gives kind 1 and format 12, 24 ("Data Ultima Fornitura")
// gives kind 2 and format 0, and 3 ("Descrizione") gives 0 and 0.
void GetDefaultFieldKind(PArchivio a, int p, int& kind, int& format) {
  kind = 0;
  format = 0;
  const int layout = GetEffectiveArchiveType(a);
  if (layout == 0) {
    if (InList(kArticleNumeric, p)) {
      kind = 1;
      format = ValueOf(kArticleFormats, p, 0);
    } else if (InList(kArticleDates, p)) {
      kind = 2;
    }
  } else if (layout == 2) {
    if (InList(kSupplierNumeric, p)) {
      kind = 1;
      format = ValueOf(kSupplierFormats, p, 0);
    } else if (p == 16) {
      kind = 2;
    }
  } else {
    if (InList(kClientNumeric, p)) {
      kind = 1;
      format = ValueOf(kClientFormats, p, 0);
    } else if (p == 16) {
      kind = 2;
    }
  }
}

// An article's 22, "Quantità Attuale", gives kRed, 0x0000FF; its 2, "Codice a Barre", is in no
// list and gives 0.
int GetDefaultFieldColour(PArchivio a, int p) {
  return ValueByLayout(a, p, kArticleColours, kClientColours, kSupplierColours);
}

// A client's "Partita IVA" (9) gives page 2, and "CODICE" (8), which is in no list, gives 0.
int GetDefaultFieldPage(PArchivio a, int p) { return ValueByLayout(a, p, kArticlePages, kClientPages, kSupplierPages); }

namespace predefined_fields_detail {

// The compact title of a field name, remembered: every load of a layout asks it for each
// field without a table of its own, and the title's rules cost far more than the lookup.
QString CompactFieldName(const QString& fieldName) {
  // Each thread has its own cache, so no lock is needed. A stored title is not worked out again
  // until the cache is emptied, so CompactTitleName has to depend on the name alone; a rule that
  // read some setting would go on giving old titles.
  thread_local QHash<QString, QString> known;
  const auto found = known.constFind(fieldName);
  if (found != known.cend()) return *found;
  if (known.size() >= 4096) known.clear();  // names come from layouts: few, but never unbounded
  const QString name = core::CompactTitleName(fieldName);
  known.insert(fieldName, name);
  return name;
}

}  // namespace predefined_fields_detail

// A given name wins and is returned unchanged. Otherwise the result is a prefix for the kind of
// archive and the compact title of the field, so that fields of the same name in two kinds of
// archive get separate tables, unless share joins them.
QString DefaultTableName(int kind, const QString& fieldName, const QString& givenName, bool share) {
  if (!core::IsBlank(givenName)) return givenName;
  QString prefix;
  switch (kind) {
    case AArticoli78: prefix = QStringLiteral("A_"); break;
    case AClienti7: prefix = QStringLiteral("C_"); break;
    case AFornitori7: prefix = QStringLiteral("F_"); break;
    case APersonale78: prefix = QStringLiteral("P_"); break;
    default: prefix = QStringLiteral("X_"); break;
  }
  // With share, a supplier's "Provincia" gets "C_" in place of "F_" and so the name of the
  // clients' table. The names are compared exactly and read as Latin-1, so an entry added to
  // kSharedWithClients has to be plain ASCII, and a field with another name keeps "F_".
  if (share && kind == AFornitori7)
    for (const char* shared : kSharedWithClients)
      if (fieldName == QLatin1String(shared)) prefix = QStringLiteral("C_");
  return prefix + CompactFieldName(fieldName);
}

// Fills gaps and nothing else: a table name already present stays, even when the field has been
// renamed since, so the field keeps its table. A second run therefore changes nothing that the
// first one filled.
void FillDefaultTableNames(PArchivio a) {
  for (INF_CAMPI& f : a->DatiCampi) {
    // The two names differ in share alone: a supplier's "Regione" gets a "C_" name in NFTAB, in
    // common with the clients, and an "F_" name of its own in NFINF.
    if (core::IsBlank(f.NFTAB)) f.NFTAB = DefaultTableName(a->TipoArc7, f.NomeCampo, QString(), true);
    if (core::IsBlank(f.NFINF)) f.NFINF = DefaultTableName(a->TipoArc7, f.NomeCampo, QString(), false);
  }
}

}  // namespace storage
