/*
 * Holds the choices of the Italian electronic invoice as constant UTF-16 tables and turns them
 * into Qt string lists. A list is chosen by its enum value, EInvoiceListItems copies the matching
 * table, EInvoiceListItem picks one entry by its stored index, and EInvoiceItemCode cuts the code
 * from that entry. For example, PaymentMode with index 4 gives "MP05   bonifico", and from it
 * "MP05". Position and leading word are therefore both data: a new entry belongs at the end of its
 * table, and an entry's first word must stay exactly the code. Nothing is cached or shared between
 * calls beyond the constant tables.
 */
#pragma once
// The items of the lists of the e-invoice data page. A stored index refers to this order, so
// it never changes; each item is the code, blanks and the standard's description, and the
// code written into the XML is taken from the start of the item.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstddef>

namespace documents {

// Each value selects a table through the switch in EInvoiceListItems, so a new value needs a table
// and a case there. The ordinary and simplified document types are separate lists although they
// name the same control: index 0 is TD01 in the first and TD07 in the second, so a stored index
// means something only together with the list it was chosen from.
enum class EInvoiceList {
  DocumentType,            // Cb_TipDoc4, ordinary invoice
  SimplifiedDocumentType,  // Cb_TipDoc4, simplified invoice
  PaymentConditions,       // Cb_TipoPag6
  PaymentMode,             // Cb_CondPag6
  VatChargeability,        // Cb_EsigIva5
  WithholdingType,         // Cb_TipRit4
  FundType,                // Cb_TpCas4
  WithholdingReason,       // Cb_CasPag4
  FundExemption,           // Cb_EsCas4
  Currency,                // Cbt_Divisa4 (a text, offered from the list)
  ArticleCodeType,         // Cbt_TipCod5 (a text, offered from the list)
};

namespace einvoice_data_lists {

// NOLINTBEGIN(bugprone-suspicious-missing-comma): a long description is one text in two literals
inline const char16_t* const kDocumentTypes[] = {
    u"TD01    Fattura",
    u"TD02    Acconto / anticipo su fattura",
    u"TD03    Acconto / anticipo su parcella",
    u"TD04    Nota di credito",
    u"TD05    Nota di debito",
    u"TD06    Parcella",
    (u"TD20    Autofattura per regolarizzazione e integrazione delle fatture (ex art.6 c.8 e 9-bis d.lgs.471/97 o "
     u"art.46 c.5 D.L. 331/93"),  // one item, split for the line's length
    u"TD16    Integrazione fattura reverse charge interno",
    u"TD17    Integrazione/autofattura per acquisto servizi dall'estero",
    u"TD18    Integrazione per acquisto di beni intracomunitari",
    u"TD19    Integrazione/autofattura per acquisto di beni ex art.17 c.2 DPR 633/72",
    u"TD21    Autofattura per splafonamento",
    u"TD22    Estrazione beni da Deposito IVA",
    u"TD23    Estrazione beni da Deposito IVA con versamento dell'IVA",
    u"TD24    Fattura differita di cui all'art.21, comma 4, terzo periodo lett. a) DPR 633/72",
    u"TD25    Fattura differita di cui all'art.21, comma 4, terzo periodo lett. b) DPR 633/72",
    u"TD26    Cessione di beni ammortizzabili e per passaggi interni (ex art.36 DPR 633/72)",
    u"TD27    Fattura per autoconsumo o per cessioni gratuite senza rivalsa",
};
// NOLINTEND(bugprone-suspicious-missing-comma)
inline const char16_t* const kPaymentModes[] = {
    u"MP01   contanti",
    u"MP02   assegno",
    u"MP03   assegno circolare",
    u"MP04   contanti presso Tesoreria",
    u"MP05   bonifico",
    u"MP06   vaglia cambiario",
    u"MP07   bollettino bancario",
    u"MP08   carta di pagamento",
    u"MP09   RID",
    u"MP10   RID utenze",
    u"MP11   RID veloce",
    u"MP12   RIBA",
    u"MP13   MAV",
    u"MP14   quietanza erario",
    u"MP15   giroconto su conti di contabilità speciale",
    u"MP16   domiciliazione bancaria",
    u"MP17   domiciliazione postale",
    u"MP18   bollettino di c/c postale",
    u"MP19   SEPA Direct Debit",
    u"MP20   SEPA Direct Debit CORE",
    u"MP21   SEPA Direct Debit B2B",
    u"MP22   Trattenuta su somme già riscosse",
    u"MP23   PagoPA",
};
// One blank after the code is enough, because the code is cut at the first blank, however many
// follow. The codes run without gaps from index 0, so RT04 is at index 3.
inline const char16_t* const kWithholdingTypes[] = {
    u"RT01 Ritenuta di acconto persone fisiche",
    u"RT02 Ritenuta di acconto persone giuridiche",
    u"RT03 Contributo INPS",
    u"RT04 Contributo ENASARCO",
    u"RT05 Contributo ENPAM",
    u"RT06 Altro contributo previdenziale",
};
// Index and code run in step here, from TC01 at 0 to TC22 at 21. This does not hold for every
// table in the file, so code that needs a code should read it from the item rather than compute it
// from the index.
inline const char16_t* const kFundTypes[] = {
    u"TC01 Cassa nazionale previdenza e assistenza avvocati e procuratori legali",
    u"TC02 Cassa previdenza dottori commercialisti",
    u"TC03 Cassa previdenza e assistenza geometri",
    u"TC04 Cassa nazionale previdenza e assistenza ingegneri e architetti liberi professionisti",
    u"TC05 Cassa nazionale del notariato",
    u"TC06 Cassa nazionale previdenza e assistenza ragionieri e periti commerciali",
    u"TC07 Ente nazionale assistenza agenti e rappresentanti di commercio (ENASARCO)",
    u"TC08 Ente nazionale previdenza e assistenza consulenti del lavoro (ENPACL)",
    u"TC09 Ente nazionale previdenza e assistenza medici (ENPAM)",
    u"TC10 Ente nazionale previdenza e assistenza farmacisti (ENPAF)",
    u"TC11 Ente nazionale previdenza e assistenza veterinari (ENPAV)",
    u"TC12 Ente nazionale previdenza e assistenza impiegati dell'agricoltura (ENPAIA)",
    u"TC13 Fondo previdenza impiegati imprese di spedizione e agenzie marittime",
    u"TC14 Istituto nazionale previdenza giornalisti italiani (INPGI)",
    u"TC15 Opera nazionale assistenza orfani sanitari italiani (ONAOSI)",
    u"TC16 Cassa autonoma assistenza integrativa giornalisti italiani (CASAGIT)",
    u"TC17 Ente previdenza periti industriali e periti industriali laureati (EPPI)",
    u"TC18 Ente previdenza e assistenza pluricategoriale (EPAP)",
    u"TC19 Ente nazionale previdenza e assistenza biologi (ENPAB)",
    u"TC20 Ente nazionale previdenza e assistenza professione infermieristica (ENPAPI)",
    u"TC21 Ente nazionale previdenza e assistenza psicologi (ENPAP)",
    u"TC22 INPS",
};
// NOLINTBEGIN(bugprone-suspicious-missing-comma): a long description is one text in two literals
inline const char16_t* const kFundExemptions[] = {
    u"         nessuna esenzione",
    u"N1   Escluse ex. art. 15 del D.P.R. 633/1972",
    u"N2   Non soggette",
    u"N3   Non imponibili",
    u"N4   Esenti",
    u"N5   Regime del margine/IVA non esposta in fattura",
    u"N6   Inversione contabile (per le operazioni in reverse charge ovvero nei casi di autofatturazione per acquisti "
    u"extra UE di servizi ovvero per importazioni di beni nei soli casi previsti)",
    u"N7   IVA assolta in altro stato UE (prestazione di servizi di telecomunicazioni, tele-radiodiffusione ed "
    u"elettronici ex art. 7-octies lett. a, b, art. 74-sexies DPR 633/72)",
    u"N2.1   Non soggette ad IVA ai sensi degli artt. da 7 a 7-septies del DPR 633/72",
    u"N2.2   Non soggette - altri casi",
    u"N3.1   Non Imponibili - esportazioni",
    u"N3.2   Non Imponibili - cessioni intracomunitarie",
    u"N3.3   Non Imponibili - cessioni verso San Marino",
    u"N3.4   Non Imponibili - operazioni assimilate alle cessioni all'esportazione",
    u"N3.5   Non Imponibili - a seguito di dichiarazioni d'intento",
    u"N3.6   Non Imponibili - altre operazioni che non concorrono alla formazione del plafond",
    u"N6.1   Inversione contabile - cessione di rottami e altri materiali di recupero",
    u"N6.2   Inversione contabile - cessione di oro e argento ai sensi della legge 7/2000 nonché di oreficeria usata "
    u"ad OPO",
    u"N6.3   Inversione contabile - subappalto nel settore edile",
    u"N6.4   Inversione contabile - cessione di fabbricati",
    u"N6.5   Inversione contabile - cessione di telefoni cellulari",
    u"N6.6   Inversione contabile - cessione di prodotti elettronici",
    u"N6.7   Inversione contabile - prestazioni comparto edile e settori connessi",
    u"N6.8   Inversione contabile - operazioni settore energetico",
    u"N6.9   Inversione contabile - altri casi",
};
// NOLINTEND(bugprone-suspicious-missing-comma)
inline const char16_t* const kSimplifiedDocumentTypes[] = {
    u"TD07 Fattura semplificata", u"TD08 Nota di Credito semplificata", u"TD09 Nota di Debito semplificata"};
inline const char16_t* const kPaymentConditions[] = {u"TP01   pagamento a rate", u"TP02   pagamento completo",
                                                     u"TP03   anticipo"};
// The first entry begins with blanks on purpose: it is a real choice at index 0 that yields no
// code. The codes I, D and S follow at 1, 2 and 3, so removing the blank entry would shift all of
// them.
inline const char16_t* const kVatChargeability[] = {u"     non definita", u"I   IVA ad esigibilità Immediata",
                                                    u"D   IVA ad esigibilità Differita",
                                                    u"S   scissione dei pagamenti"};
// The letters have gaps (no F, J or K), so G is at index 5 and L at 8. Z is marked as eliminated
// but still holds index 22; taking it out would move L1, at 23, and everything after it down by
// one, and stored indexes would then name other reasons. M2 stands after V1, at 27, not beside M1.
inline const char16_t* const kWithholdingReasons[] = {
    u"A   prestazioni di lavoro autonomo rientranti nell’esercizio di arte o professione abituale;",
    u"B   utilizzazione economica di opere dell’ingegno, di brevetti industriali e simili",
    u"C   utili derivanti da contratti di associazione in partecipazione e cointeressenza",
    u"D   utili spettanti ai soci promotori e ai soci fondatori delle società di capitali",
    u"E   levata di protesti cambiari da parte dei segretari comunali",
    u"G   indennità per la cessazione di attività sportiva professionale",
    u"H   indennità per la cessazione dei rapporti di agenzia",
    u"I   indennità per la cessazione da funzioni notarili",
    u"L   utilizzazione economica di opere dell’ingegno da parte di soggetti diversi dall’autore",
    u"M   prestazioni di lavoro autonomo non esercitate abitualmente",
    u"N   indennità di trasferta, rimborsi forfetari e premi per attività sportive dilettantistiche",
    u"O   prestazioni di lavoro autonomo non abituali con obbligo di iscrizione alla Gestione Separata",
    u"P   compensi a soggetti non residenti per l’uso di attrezzature industriali, commerciali o scientifiche",
    u"Q   provvigioni dell’agente o rappresentante di commercio monomandatario",
    u"R   provvigioni dell’agente o rappresentante di commercio plurimandatario",
    u"S   provvigioni del commissionario",
    u"T   provvigioni del mediatore",
    u"U   provvigioni del procacciatore di affari",
    u"V   provvigioni per le vendite a domicilio e per la vendita porta a porta",
    u"W   corrispettivi di contratti d’appalto soggetti a ritenuta",
    u"X   canoni corrisposti da società o enti residenti a società di altro Stato membro UE",
    u"Y   canoni corrisposti dal 1.01.2005 al 26.07.2005 da società o enti residenti",
    u"Z   (eliminato)",
    u"L1  redditi da utilizzazione economica di opere dell’ingegno percepiti da chi ne ha acquisito i diritti",
    u"M1  redditi derivanti dall’assunzione di obblighi di fare, non fare o permettere",
    u"O1  redditi derivanti dall’assunzione di obblighi con iscrizione alla Gestione Separata",
    u"V1  redditi da attività commerciali non esercitate abitualmente",
    u"M2  prestazioni di lavoro autonomo non abituali con obbligo di iscrizione all’ENPAPI",
    u"ZO  titolo diverso dai precedenti"};
// These entries are bare codes without a description, so EInvoiceItemCode returns them whole.
inline const char16_t* const kCurrencies[] = {u"EUR", u"USD", u"GBP", u"CZK"};
// These are plain texts, not a code followed by a description. EInvoiceItemCode does not fit them:
// it would return "Codice" for both the customer and the supplier entry, so the whole item has to
// be used. The last entry ends in a blank, which ListOf keeps.
inline const char16_t* const kArticleCodeTypes[] = {u"Codice Art. Cliente",   u"TARIC", u"CPV", u"EAN", u"SSC",
                                                    u"Codice Art. Fornitore "};

// Taking the array by reference lets the compiler deduce N, so the length follows the table when
// an entry is added, with no count or end marker to maintain. A plain pointer would not compile
// here.
template <std::size_t N>
QStringList ListOf(const char16_t* const (&items)[N]) {
  QStringList list;
  list.reserve(int(N));
  // fromUtf16 without a length reads up to the terminating null and copies the text, so the list
  // does not depend on the table afterwards. UTF-16 literals keep the accented letters and curly
  // apostrophes independent of the execution character set.
  for (const char16_t* item : items) list.append(QString::fromUtf16(item));
  return list;
}

}  // namespace einvoice_data_lists

// Builds a new list on every call, which the caller owns and may change without affecting the
// tables.
inline QStringList EInvoiceListItems(EInvoiceList list) {
  using namespace einvoice_data_lists;
  // There is no default case, so a compiler that warns about unhandled enum values can point out a
  // value added without its table.
  switch (list) {
    // This table is not in code order: TD20 is at index 6 and TD16 at 7, while TD21 is at 11.
    // Sorting it would change the meaning of stored indexes.
    case EInvoiceList::DocumentType: return ListOf(kDocumentTypes);
    case EInvoiceList::SimplifiedDocumentType: return ListOf(kSimplifiedDocumentTypes);
    case EInvoiceList::PaymentConditions: return ListOf(kPaymentConditions);
    case EInvoiceList::PaymentMode: return ListOf(kPaymentModes);
    case EInvoiceList::VatChargeability: return ListOf(kVatChargeability);
    case EInvoiceList::WithholdingType: return ListOf(kWithholdingTypes);
    case EInvoiceList::FundType: return ListOf(kFundTypes);
    case EInvoiceList::WithholdingReason: return ListOf(kWithholdingReasons);
    // Index 0 is the entry without a code, N1 to N7 are at 1 to 7, and the detailed codes come
    // after them: N2.1 is at 8, N3.1 at 10 and N6.1 at 16. N2.1 is therefore not next to N2.
    case EInvoiceList::FundExemption: return ListOf(kFundExemptions);
    case EInvoiceList::Currency: return ListOf(kCurrencies);
    case EInvoiceList::ArticleCodeType: return ListOf(kArticleCodeTypes);
  }
  // Reached only by a number cast to the enum that matches none of its values; EInvoiceListItem
  // turns the empty list into an empty string.
  return {};
}

// The item at an index, clamped into the list.
inline QString EInvoiceListItem(EInvoiceList list, int index) {
  // The whole list is built to read one entry, so a loop over many indexes does better to call
  // EInvoiceListItems once and keep the result.
  const QStringList items = EInvoiceListItems(list);
  // The empty test must come first: with no items the upper bound would be -1, below the lower
  // bound 0, which std::clamp does not allow. For the three payment conditions, -1 gives TP01 and
  // 9 gives TP03, so an index out of range yields a valid-looking entry and not an error. The size
  // is cast to int because std::clamp needs its arguments in one type.
  return items.isEmpty() ? QString() : items[std::clamp(index, 0, int(items.size()) - 1)];
}

// The code at the start of an item: its first word; empty for an item that begins with blanks.
inline QString EInvoiceItemCode(const QString& item) {
  // This has to be tested before trimming; otherwise "     non definita" would lose its blanks and
  // return "non" as a code.
  if (item.startsWith(QLatin1Char(' '))) return {};  // "nessuna esenzione", "non definita": no code
  const QString trimmed = item.trimmed();
  const int blank = trimmed.indexOf(QLatin1Char(' '));
  // indexOf gives -1 when there is no blank, as with "EUR", and the text is then returned whole;
  // an empty item stays empty. For "N2.1   Non soggette ..." the blank is at 4, so the first four
  // characters "N2.1" are returned.
  return blank < 0 ? trimmed : trimmed.left(blank);
}

}  // namespace documents
