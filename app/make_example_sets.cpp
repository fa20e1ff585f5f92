// brisoval_make_sets: builds the example companies the program ships from the plain tables of
// data/sets/. Each set folder holds the company's identity, its master records and its documents
// as small tables; the tool starts the program's core on an empty installation, writes them
// through the program's own writers (archives from the default schemas, records, documents with
// their totals and numbering, settings and the identity store), then copies the company's working
// folder and its settings files into the output folder. Any box the core shows stops the run.
// Nothing is left to chance or to the day: the archive numbers come from data/sets/archivi.csv, the
// clock stands at the set's last document, so the same tables give the same bytes.
//
//   brisoval_make_sets [--scratch] <data/sets folder> <output folder> [set folder ...]
//
// --scratch: the output folder is temporary (the script's), so no file is synced.
// With set folders named, only those are written (scripts/make_example_sets.sh deals the sets
// between two processes side by side, and writes data/examples/ and data/ArchDef/ with them or
// checks them).
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <span>
#include <tuple>

#include "accounts/statement_records.h"
#include "accounts/statement_store.h"
#include "core/clock.h"
#include "core/company_identity.h"
#include "core/custom_parameters.h"
#include "core/custom_parameters_shared_state.h"
#include "core/custom_parameters_state.h"
#include "core/globals.h"
#include "core/letterhead.h"
#include "core/program_version.h"
#include "core/seams.h"
#include "core/server_folder_lock.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_store_numbers.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/new_document_save.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/fatturapa_form.h"
#include "einvoice/fatturapa_form_subject.h"
#include "entry/line_editor_deadlines.h"
#include "masters/analysis_categories.h"
#include "masters/record_notes.h"
#include "printing/default_layouts.h"
#include "printing/layout_questions.h"
#include "printing/pdp_layout.h"
#include "printing/pdp_layout_file.h"
#include "setup/activity_presets.h"
#include "shell/program_start.h"
#include "shell/program_stop.h"
#include "storage/archive_options.h"
#include "storage/archive_schema.h"
#include "storage/archive_structure.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "storage/record_file.h"

namespace {

// The core runs with no user port: its silent port writes every box as a warning "[box] ...",
// which the tool counts (and shows).
int& BoxCount() {
  static int boxes = 0;
  return boxes;
}

void CountBoxes(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg && text.startsWith(QStringLiteral("[box]"))) ++BoxCount();
  std::fprintf(stderr, "%s\n", qPrintable(text));
}

bool Fail(const QString& text) {
  std::fprintf(stderr, "brisoval_make_sets: %s\n", qPrintable(text));
  return false;
}

// A table: ';'-separated UTF-8 rows, '#' lines and blank lines skipped, the first row the heading.
struct Table {
  QStringList heading;
  QList<QStringList> rows;
};

bool ReadTable(const QString& path, Table& table, bool optional = false) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return optional || Fail(QStringLiteral("manca ") + path);
  QTextStream in(&f);
  in.setEncoding(QStringConverter::Utf8);
  bool first = true;
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#'))) continue;
    QStringList cells = line.split(QLatin1Char(';'));
    for (QString& c : cells) c = c.trimmed();
    if (first) {
      table.heading = cells;
      first = false;
    } else {
      while (cells.size() < table.heading.size()) cells.append(QString());
      table.rows.append(cells);
    }
  }
  return true;
}

// A heading cell of a master table names the predefined field by its number ("9 Partita IVA").
int FieldOfHeading(const QString& heading) { return heading.section(QLatin1Char(' '), 0, 0).toInt(); }

// How a master table's category fields are written: an example company brings its category lists
// (the archive stores the entry's number, and the lists turn it back into the name); an activity
// set brings no lists, only the fields' value tables, so its names stay as given.
enum class CategoryNames { AsGiven, ToListEntries };

// The entry of `name` in category list `list`, added at the first free entry when the list lacks
// it; 0 when the list is full.
int CategoryEntryOf(int list, const QString& name) {
  auto& items = masters::Categories().CategoryTableItems[std::size_t(list)];
  int free = 0;
  for (int n = 1; n <= masters::kCategoryEntries; ++n) {
    if (items[std::size_t(n)] == name) return n;
    if (free == 0 && items[std::size_t(n)].isEmpty()) free = n;
  }
  if (free > 0) items[std::size_t(free)] = name;
  return free;
}

bool AddRecords(storage::PArchivio archive, const Table& table, const QString& name, CategoryNames categories) {
  std::set<int> listsChanged;
  for (const QStringList& row : table.rows) {
    QString record;
    storage::InitRecordText(record, true);
    for (int i = 0; i < table.heading.size(); ++i) {
      // A heading without a number names a field the set added (campi.csv).
      const int field = FieldOfHeading(table.heading[i]);
      const int named = field > 0 ? 0 : storage::FindFieldByName(archive, table.heading[i]);
      if (field <= 0 && (named < 1 || named > archive->Arita))
        return Fail(name + QStringLiteral(": colonna senza campo ") + table.heading[i]);
      QString value = row[i];
      if (value.isEmpty()) continue;
      const int list = masters::GetCategoryListOfField(
          archive, field > 0 ? storage::GetPredefinedFieldNumber(archive, field) : named, false);
      if (categories == CategoryNames::ToListEntries && list >= 0 && masters::GetLeadingDigits(value).isEmpty()) {
        const int entry = CategoryEntryOf(list, value);
        if (entry == 0) return Fail(name + QStringLiteral(": categoria piena per ") + value);
        value = QString::number(entry);
        listsChanged.insert(list);
      }
      if (field > 0)
        storage::SetPredefinedField(archive, record, value, field);
      else
        storage::SetField(archive, record, value, named);
    }
    int code = storage::NextElementCode(archive);
    const QString typed = storage::GetPredefinedField(archive, record, storage::kPartyCode).trimmed();
    if (archive != storage::ArticlesArchive() && !typed.isEmpty()) code = typed.toInt();
    const int position = storage::SaveNewArchiveRecord(archive, record, code);
    if (position < 0) return Fail(name + QStringLiteral(": record non scritto"));
    storage::NewElementAtEnd(archive, code, position, record);
  }
  for (int list : listsChanged)
    if (!masters::SaveCategoryLists(list)) return Fail(name + QStringLiteral(": categorie non scritte"));
  return true;
}

// The identity: heading lines "riga1".."riga8" and the sender data by name.
bool WriteIdentity(const Table& table) {
  core::Globals& g = core::G();
  QHash<QString, QString> v;
  for (const QStringList& row : table.rows) v.insert(row.value(0), row.value(1));
  for (int i = 0; i < 8; ++i) core::Letterhead().UserDataLines[i] = v.value(QStringLiteral("riga%1").arg(i + 1));
  g.SellerCompanyName = v.value(QStringLiteral("ragione_sociale"));
  g.SellerIsPerson = !v.value(QStringLiteral("cognome")).isEmpty();
  g.SellerSurname = v.value(QStringLiteral("cognome"));
  g.SellerFirstName = v.value(QStringLiteral("nome"));
  g.SellerVatNumber = v.value(QStringLiteral("partita_iva"));
  g.SellerTaxCode = v.value(QStringLiteral("codice_fiscale"));
  g.TransmitterCountry = QStringLiteral("IT");
  g.SellerCountry = QStringLiteral("IT");
  g.TransmitterCode = g.SellerTaxCode.isEmpty() ? g.SellerVatNumber : g.SellerTaxCode;
  g.SellerAddress = v.value(QStringLiteral("indirizzo"));
  g.SellerStreetNumber = v.value(QStringLiteral("civico"));
  g.SellerPostCode = v.value(QStringLiteral("cap"));
  g.SellerTown = v.value(QStringLiteral("comune"));
  g.SellerProvince = v.value(QStringLiteral("provincia"));
  g.SellerNation = QStringLiteral("IT");
  g.SellerPhone = v.value(QStringLiteral("telefono"));
  g.SellerEmail = v.value(QStringLiteral("email"));
  g.SellerTaxRegimeIndex = v.value(QStringLiteral("regime")).toInt();
  // The labels of the amounts of sales documents, when the set has its own (the CONAI levy's).
  if (v.contains(QStringLiteral("etichette_importi_vendite")))
    core::SharedCustomisation().SalesDocAmountLabels = v.value(QStringLiteral("etichette_importi_vendite"));
  // The FatturaPA option that writes a withheld contribution (the agent's Enasarco) as a
  // withholding of its own (RT04).
  if (v.value(QStringLiteral("fe_contributo_trattenuto_come_ritenuta")) == QLatin1String("S"))
    core::Customisation().EInvoiceXmlWithholdingData = true;
  // The kind of business the company is, shown by its activity page: a named choice or a listed
  // activity.
  if (v.contains(QStringLiteral("attivita")) &&
      !setup::SaveCompanyActivity(setup::CompanyActivityFromText(v.value(QStringLiteral("attivita")))))
    return false;
  return core::SaveCompanyIdentity();
}

storage::PuntElem PartyOfCode(storage::PArchivio archive, int code) {
  return storage::FindElementByCode(archive->PE, code);
}

storage::PuntElem ArticleOfCode(const QString& code) {
  storage::PArchivio articles = storage::ArticlesArchive();
  for (storage::PuntElem e = articles->PE; e != nullptr; e = e->Psucc)
    if (storage::GetElementPredefinedField(articles, e, storage::kArtCode).trimmed() == code) return e;
  return nullptr;
}

double Number(const QString& text) { return QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }

// A line: the article's description, unit, price and VAT unless the table gives them.
documents::ARTC LineOf(const QStringList& row) {
  documents::ARTC line{};
  documents::ClearLineRecord(line.REC);
  storage::PArchivio articles = storage::ArticlesArchive();
  const QString code = row.value(1);
  if (const storage::PuntElem a = code.isEmpty() ? nullptr : ArticleOfCode(code)) {
    line.REC.CODART = code;
    line.REC.DSCR = storage::GetElementPredefinedField(articles, a, storage::kArtDescription).trimmed();
    line.REC.UM3 = storage::GetElementPredefinedField(articles, a, storage::kArtUnit).trimmed();
    line.REC.PRZ = Number(storage::GetElementPredefinedField(articles, a, storage::kArtFirstPrice));
    line.REC.IVA3 = Number(storage::GetElementPredefinedField(articles, a, storage::kArtVat));
    // The article's category entries, as a line takes them with its article (no warehouse active).
    auto category = [&](int field) {
      return masters::ParseCategoryNumber(storage::GetElementPredefinedField(articles, a, field));
    };
    line.REC.CodProd0 = category(storage::kArtMerchandiseCategory);
    line.REC.CodProd1 = category(storage::kArtCategoryA);
    line.REC.CodProd2 = category(storage::kArtCategoryB);
    line.REC.CodProd3 = category(storage::kArtCategoryC);
  } else {
    line.REC.CODART = code;
    // A line with no article is a text line (a note, the chassis under its vehicle): nothing to
    // tax, and so the FatturaPA takes its text with the line it goes with.
    if (code.isEmpty()) line.REC.IVA3 = 0;
  }
  if (!row.value(2).isEmpty()) line.REC.DSCR = row.value(2);
  if (!row.value(3).isEmpty()) line.REC.UM3 = row.value(3);
  line.REC.QTA1 = Number(row.value(4));
  if (!row.value(5).isEmpty()) line.REC.PRZ = Number(row.value(5));
  if (!row.value(6).isEmpty()) line.REC.IVA3 = Number(row.value(6));
  line.REC.SC1 = Number(row.value(7));
  return line;
}

void FillHeaderFromParty(documents::Rec_TestFatt2v& h, storage::PArchivio archive, storage::PuntElem party) {
  auto field = [&](int p) { return storage::GetElementPredefinedField(archive, party, p).trimmed(); };
  h.NOMECLIFATT = party->CodiceInt;
  h.DestFattNom1 = field(storage::kPartyName);
  h.DestFattNom2 = field(storage::kPartyNameContinuation);
  h.DestFattInd = field(storage::kPartyAddress);
  h.DestFattCit = field(storage::kPartyTown);
  h.Prov = field(storage::kPartyProvince);
  h.Cap = field(storage::kPartyPostcode);
  h.PartitaIva = field(storage::kPartyVatNumber);
  h.CodiceFisc = field(storage::kPartyFiscalCode);
  h.FatturaPaOk = field(storage::kClientEInvoice).startsWith(QLatin1Char('S'), Qt::CaseInsensitive);
  h.SplitPaymentOk = field(storage::kClientSplitPayment).startsWith(QLatin1Char('S'), Qt::CaseInsensitive);
  // The payment terms of the party's "Codice Scadenze", when it has them, as the header editor takes them.
  if (const QString terms = field(storage::kPartyDeadlineCode); !terms.isEmpty()) h.COPASC9 = terms.toInt();
  if (const double conai = Number(field(storage::kPartyConaiExemption)); conai != 0) h.PercEsenzCONAI = float(conai);
}

// The kind's defaults of a new document as the header editor sets them, then the withholding and
// fund contribution of the client's fields.
void ApplyKindDefaults(documents::Rec_TestFatt2v& h, const documents::DocumentParameters& p, storage::PuntElem party) {
  h.SPEBOLLI = p.DocDefaultStampExpenses;
  h.SPEVARIE = p.DocDefaultOtherExpenses;
  h.TrasportoDoc = p.DocDefaultTransport;
  h.IVAVARIE = float(p.DocDefaultOtherExpensesVat);
  h.IVATRASP = float(p.DocDefaultTransportVat);
  h.TpContributi_123 = quint8(qBound(0, p.DocContributionKind, 2) + 1);
  if (!p.DocManageWithholding) return;
  storage::PArchivio clients = storage::ClientsArchive();
  h.PercRitAcc = float(p.DocWithholdingPercent);
  h.PercImpRit = float(p.DocWithholdingTaxablePercent);
  h.PercContrb3 = float(p.DocContributionPercent);
  h.IvaContrb3 = float(p.DocContributionVat);
  if (const double w = Number(storage::GetElementPredefinedField(clients, party, storage::kClientWithholding)); w != 0)
    h.PercRitAcc = float(w);
  if (const double c = Number(storage::GetElementPredefinedField(clients, party, storage::kClientFund)); c != 0)
    h.PercContrb3 = float(c);
}

// parametri.csv: tipo;voce;valore, the document parameters of series A of a kind that the set
// changes, by the names below.
using ParameterSetter = void (*)(documents::DocumentParameters&, const QString&);
const QHash<QString, ParameterSetter>& ParameterSetters() {
  static const QHash<QString, ParameterSetter> setters{
      {QStringLiteral("nome_documento"),
       [](documents::DocumentParameters& p, const QString& v) { p.DocParamName = v; }},
      {QStringLiteral("ritenuta_percentuale"),
       [](documents::DocumentParameters& p, const QString& v) { p.DocWithholdingPercent = Number(v); }},
      {QStringLiteral("ritenuta_su_percentuale_imponibile"),
       [](documents::DocumentParameters& p, const QString& v) {
         p.DocWithholdingOnTaxablePercent = true;
         p.DocWithholdingTaxablePercent = Number(v);
       }},
      {QStringLiteral("contributo_tipo"),
       [](documents::DocumentParameters& p, const QString& v) { p.DocContributionKind = v.toInt(); }},
      {QStringLiteral("contributo_percentuale"),
       [](documents::DocumentParameters& p, const QString& v) { p.DocContributionPercent = Number(v); }},
      {QStringLiteral("contributo_iva"),
       [](documents::DocumentParameters& p, const QString& v) { p.DocContributionVat = Number(v); }},
      {QStringLiteral("spese_varie_modo"),
       [](documents::DocumentParameters& p, const QString& v) { p.DocOtherExpensesMode = v.toInt(); }},
      {QStringLiteral("iva_spese_varie"),
       [](documents::DocumentParameters& p, const QString& v) { p.DocDefaultOtherExpensesVat = Number(v); }},
      {QStringLiteral("magazzino"),
       [](documents::DocumentParameters& p, const QString& v) { p.DocWarehouseCode = v.toInt(); }},
      {QStringLiteral("lotti_di_produzione"),
       [](documents::DocumentParameters& p, const QString& v) { p.DocAskProductionLot = v == QLatin1String("S"); }},
      {QStringLiteral("modulo_stampa"),
       [](documents::DocumentParameters& p, const QString& v) { p.DocPrintModule1 = v; }},
      // The layout of module 6, which prints a document with withholding tax.
      {QStringLiteral("modulo_stampa_ritenuta"),
       [](documents::DocumentParameters& p, const QString& v) { p.DocPrintModule6 = v; }},
      {QStringLiteral("riferimenti_trasferimento"),
       [](documents::DocumentParameters& p, const QString& v) { p.DocTransferReferences = v.toInt(); }},
      // "26|TC04": a default of the FatturaPA data by its row (the fund, the withholding type...).
      {QStringLiteral("dato_fe"),
       [](documents::DocumentParameters& p, const QString& v) {
         const int n = v.section(QLatin1Char('|'), 0, 0).toInt();
         if (n >= 1 && n <= documents::kFEData) p.DocFEAnswers[n] = v.section(QLatin1Char('|'), 1);
       }},
      // The FatturaPA writes a text line after the line it belongs to (under its vehicle).
      {QStringLiteral("righe_fe_non_valorizzate_dopo"),
       [](documents::DocumentParameters& p, const QString& v) { p.DocFeUnvaluedLinesAfter = v == QLatin1String("S"); }},
      // The FatturaPA writes the CONAI levy a line for each material, with its weight.
      {QStringLiteral("peso_conai_fe"),
       [](documents::DocumentParameters& p, const QString& v) { p.DocFeConaiWeight = v == QLatin1String("S"); }},
      // "6|Codice Punto Vendita GDO": the label of a free header field by its number.
      {QStringLiteral("domanda"),
       [](documents::DocumentParameters& p, const QString& v) {
         const int n = v.section(QLatin1Char('|'), 0, 0).toInt();
         if (n >= 1 && n <= 33) p.DocParamQuestions[n] = v.section(QLatin1Char('|'), 1);
       }},
  };
  return setters;
}

bool WriteParameters(const Table& table) {
  for (const QStringList& row : table.rows) {
    const ParameterSetter set = ParameterSetters().value(row.value(1));
    if (set == nullptr) return Fail(QStringLiteral("parametro sconosciuto: ") + row.value(1));
    documents::DocumentParameters p =
        documents::ReadDocumentParametersOf(row.value(0).toInt(), 0, documents::NewLayouts::WriteToFile);
    set(p, row.value(2));
    if (!documents::SaveDocumentParametersOf(p, p.DocParamFileName))
      return Fail(QStringLiteral("parametri non salvati"));
  }
  return true;
}

// A row's cell under a heading; empty when the table has no such column.
QString CellOf(const Table& table, const QStringList& row, const QString& heading) {
  const qsizetype column = table.heading.indexOf(heading);
  return column < 0 ? QString() : row.value(column);
}

// The public body's order and its CIG in the invoice's FatturaPA data, as the user fills the
// FatturaPA window's "Dati Ordine Acquisto" table: the window's page prepared for the stored
// document, the order's row added, and the page kept in the header.
bool WritePublicOrder(const documents::DocumentRef& ref, const documents::DocumentParameters& params,
                      const QStringList& order) {
  documents::DocumentReadResult read = documents::ReadDocument(ref, params);
  if (!read) return Fail(QStringLiteral("documento non riletto: ") + read.failure);
  const einvoice::FatturaPaSubject subject = einvoice::StoredFatturaPaSubject(read, params);
  einvoice::PrepareFatturaPaForm(subject);
  einvoice::EInvoiceData& data = einvoice::EInvoicePage().Data;
  data.CheckBox_212 = true;
  data.StringGrid_212.clear(1);
  data.StringGrid_212.rows[0] = {QString(), order.value(0), order.value(1), QString(),
                                 QString(), QString(),      order.value(2)};
  einvoice::WriteDocumentEInvoiceData(subject.head().sFattutaPa);
  return subject.saveHeader() || Fail(QStringLiteral("dati FatturaPA non salvati"));
}

// documenti.csv: id;tipo;data;cliente and, when the document has them, bolli (the stamp duty it
// charges) and ordine_pa;data_ordine_pa;cig (the public body's order); righe.csv:
// id;codice;descrizione;um;quantita;prezzo;iva;sconto.
bool WriteDocuments(const Table& documentsTable, const Table& linesTable) {
  storage::PArchivio clients = storage::ClientsArchive();
  for (const QStringList& row : documentsTable.rows) {
    const int kind = row.value(1).toInt();
    const QDate date = QDate::fromString(row.value(2), QStringLiteral("dd/MM/yyyy"));
    const storage::PuntElem party = PartyOfCode(clients, row.value(3).toInt());
    if (!date.isValid() || party == nullptr) return Fail(QStringLiteral("documento ") + row.value(0) + " errato");
    const documents::DocumentParameters params =
        documents::ReadDocumentParametersOf(kind, 0, documents::NewLayouts::WriteToFile);
    documents::Document d;
    if (!documents::StartNewDocumentOf(d, {kind, date.year(), 0, 0})) return Fail(QStringLiteral("numerazione"));
    documents::Rec_TestFatt2v& h = d.head();
    FillHeaderFromParty(h, clients, party);
    ApplyKindDefaults(h, params, party);
    h.NomeDoc = params.DocParamName;
    documents::AssignDefaultDocumentNumberOf(h, d.ref.number, d.ref.year, params);
    h.DGG = quint16(date.day());
    h.DMM = quint16(date.month());
    h.DAA = quint16(date.year());
    // The registration and competence dates as the editor's date fields store them: the document's.
    h.RgG = h.CpG = quint8(date.day());
    h.RgM = h.CpM = quint8(date.month());
    h.RgA = h.CpA = quint16(date.year());
    const QString stampDuty = CellOf(documentsTable, row, QStringLiteral("bolli"));
    if (!stampDuty.isEmpty()) h.SPEBOLLI = Number(stampDuty);
    for (const QStringList& line : linesTable.rows)
      if (line.value(0) == row.value(0)) d.lines.append(LineOf(line));
    documents::RecalculateDocumentTotalsOf(d, params);
    // The instalments of the terms, as the line editor computes and saves them (RiBa takes them):
    // without terms, one on the document's date.
    h.sScadDoc = entry::ComputedDeadlineText(h);
    if (!documents::SaveNewDocumentOf(d, params)) return Fail(QStringLiteral("documento non salvato"));
    const QStringList order{CellOf(documentsTable, row, QStringLiteral("ordine_pa")),
                            CellOf(documentsTable, row, QStringLiteral("data_ordine_pa")),
                            CellOf(documentsTable, row, QStringLiteral("cig"))};
    if (!order.join(QString()).isEmpty() && !WritePublicOrder(d.ref, params, order)) return false;
  }
  return true;
}

// tabelle.csv: archivio;campo;valore;commento, the rows of the value table of an archive's field
// (A articles, C clients; the field by its predefined number), written where the field's table is
// read.
bool WriteValueTables(const Table& table) {
  QMap<QString, core::ValueTableRows> files;
  for (const QStringList& row : table.rows) {
    storage::PArchivio archive =
        row.value(0) == QLatin1String("C") ? storage::ClientsArchive() : storage::ArticlesArchive();
    const int field = storage::GetPredefinedFieldNumber(archive, row.value(1).toInt());
    if (field <= 0) return Fail(QStringLiteral("campo senza tabella: ") + row.value(1));
    files[core::ValueTableFilePath(archive->DatiCampi[field].NFTAB, false)].push_back({row.value(2), row.value(3)});
  }
  for (auto it = files.cbegin(); it != files.cend(); ++it)
    if (!core::WriteValueTableFile(it.key(), it.value()))
      return Fail(QStringLiteral("tabella non scritta: ") + it.key());
  return true;
}

// campi_moduli.csv: modulo;sezione;numero;x;y;larghezza;allineamento;dimensione;stile;testo, the
// data a set's layout prints beyond the default layout's, placed in millimetres: sezione TS a
// header datum, TD an additional datum (a free header field), TT a total, C a constant row whose
// text is testo (it may hold "[TS25]" and the like); for the other sections testo is the prefix,
// and what follows a '|' the suffix. Larghezza 0 takes a default placement off.
bool PlaceLayoutFields(printing::PdpLayoutState& layout, const QString& name, const Table& fields) {
  const QHash<QString, std::span<printing::RecParDoc2>> sections{
      {QStringLiteral("TS"), printing::Placements(layout.HeaderFields)},
      {QStringLiteral("TD"), printing::Placements(layout.AdditionalDataFields)},
      {QStringLiteral("TT"), printing::Placements(layout.TotalFields)},
      {QStringLiteral("C"), printing::Placements(layout.ConstantFields)}};
  for (const QStringList& row : fields.rows) {
    if (row.value(0) != name) continue;
    const int n = row.value(2).toInt();
    if (!sections.contains(row.value(1)) || n < 1 || n > int(sections.value(row.value(1)).size()))
      return Fail(name + QStringLiteral(": campo del modulo errato ") + row.join(QLatin1Char(';')));
    printing::RecParDoc2& p = sections.value(row.value(1))[std::size_t(n - 1)];
    p = {};
    p.Cart1 = QStringLiteral("Arial");
    p.x1 = Number(row.value(3));
    p.y1 = Number(row.value(4));
    p.Lung1 = Number(row.value(5));
    p.Alln1 = row.value(6).toInt();
    p.Size1 = row.value(7).toInt();
    p.Styl1t = row.value(8).toInt();
    if (row.value(1) == QLatin1String("C"))
      layout.ConstantTexts[n] = row.value(9);
    else
      std::tie(p.Prefisso, p.Suffisso) =
          std::pair{row.value(9).section(QLatin1Char('|'), 0, 0), row.value(9).section(QLatin1Char('|'), 1)};
  }
  return true;
}

// campi.csv: nome;lunghezza, text fields the set adds at the end of the articles archive (a
// vehicle's chassis number and plate), named by articoli.csv and moduli_campi.csv.
bool AddArticleFields(const Table& table) {
  const storage::PArchivio archive = storage::ArticlesArchive();
  for (const QStringList& row : table.rows)
    if (!storage::ApplyStructureChange(archive, {.operation = storage::StructureOperation::Add,
                                                 .field = archive->Arita + 1,
                                                 .value = row.value(1).toInt(),
                                                 .name = row.value(0)}))
      return Fail(QStringLiteral("campo non aggiunto: ") + row.value(0));
  return true;
}

// magazzini.csv: nome, the warehouses of a set that keeps its stock by warehouse: a field for each,
// in order, right after the articles' "Quantità Attuale" (the stock of warehouse w is the field
// after it by w), a number as the total is, named by articoli.csv; the archive's number of
// warehouses is theirs. The names are also the entries of the category list "Cat. C o Magazzino"
// in the same order, so an article's warehouse is its number there, as a line's is.
bool AddWarehouseFields(const Table& table) {
  if (table.rows.isEmpty()) return true;
  const storage::PArchivio archive = storage::ArticlesArchive();
  const int stock = storage::GetPredefinedFieldNumber(archive, storage::kArtCurrentQuantity);
  if (stock < 1) return Fail(QStringLiteral("articoli senza \"Quantità Attuale\""));
  const storage::INF_CAMPI total = archive->DatiCampi[std::size_t(stock)];
  for (int w = 1; w <= int(table.rows.size()); ++w)
    if (!storage::ApplyStructureChange(archive, {.operation = storage::StructureOperation::Add,
                                                 .field = stock + w,
                                                 .value = total.LunghCampo,
                                                 .name = table.rows[w - 1].value(0),
                                                 .kind = total.NUMOK,
                                                 .rounding = total.ARRNM}))
      return Fail(QStringLiteral("magazzino non aggiunto: ") + table.rows[w - 1].value(0));
  archive->DAT.NumMagazzini = int(table.rows.size());
  if (!storage::SaveArchiveSharedOptions(archive)) return Fail(QStringLiteral("numero dei magazzini non salvato"));
  constexpr int kWarehouseList = 5;
  for (int w = 1; w <= int(table.rows.size()); ++w)
    masters::Categories().CategoryTableItems[kWarehouseList][std::size_t(w)] = table.rows[w - 1].value(0);
  return masters::SaveCategoryLists(kWarehouseList) || Fail(QStringLiteral("magazzini non scritti fra le categorie"));
}

// moduli.csv: nome;descrizione;passo, print layouts the set brings, written as the program writes
// a new company's layout (passo, when given, the detail pitch in mm; the data of campi_moduli.csv
// placed on it), under the name the set's document parameters give them. moduli_campi.csv:
// campo;x;y;larghezza;prefisso, the article fields every layout of the set prints under a line's
// description (y below the line, in mm).
bool WriteLayouts(const Table& table, const Table& fields, const Table& articleFields) {
  const storage::PArchivio articles = storage::ArticlesArchive();
  for (const QStringList& row : table.rows) {
    printing::PdpLayoutState layout = printing::DefaultLayout();
    if (!row.value(1).isEmpty()) layout.Description = row.value(1);
    if (!row.value(2).isEmpty()) layout.DetailPitch = row.value(2).toInt();
    if (!PlaceLayoutFields(layout, row.value(0), fields)) return false;
    for (const QStringList& placed : articleFields.rows) {
      const int field = storage::FindFieldByName(articles, placed.value(0));
      if (field < 1 || field > articles->Arita)
        return Fail(QStringLiteral("campo articolo assente: ") + placed.value(0));
      // The description's placement, moved and in a smaller font.
      printing::RecParDoc2 p = layout.DetailFields[2];
      p.x1 = Number(placed.value(1));
      p.y1 = Number(placed.value(2));
      p.Lung1 = Number(placed.value(3));
      p.Size1 = 7;
      p.Prefisso = placed.value(4);
      layout.ArticleFields[field] = p;
    }
    if (!printing::WritePdpLayoutFile(printing::LayoutFilePath(row.value(0)), layout))
      return Fail(QStringLiteral("modulo non scritto: ") + row.value(0));
  }
  return true;
}

// Every file under `from` copied to `to` (folders made).
// With masks, only the files of `from` itself that match one (an activity set brings just the
// files its rule replaces).
bool CopyTree(const QString& from, const QString& to, const QStringList& masks) {
  QDirIterator it(from, masks, QDir::Files | QDir::Hidden,
                  masks.isEmpty() ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = QDir(from).relativeFilePath(path);
    // The lock files (the company's "in use" lock too) and the access log of the tool's own run,
    // and the backups an archive's layout change leaves (".Sk0".."Sk2", ".Sr", ".Sr1".."Sr8"), are
    // no part of a company.
    static const QRegularExpression layoutBackup(QStringLiteral("\\.S[kr]\\d?$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    if (relative.endsWith(QStringLiteral(".lck"), Qt::CaseInsensitive) ||
        QFileInfo(relative).fileName().compare(core::kServerFolderLockName, Qt::CaseInsensitive) == 0 ||
        relative.endsWith(QStringLiteral("Log.dat"), Qt::CaseInsensitive) || layoutBackup.match(relative).hasMatch())
      continue;
    const QString target = QDir(to).filePath(relative);
    QDir().mkpath(QFileInfo(target).path());
    if (!core::CopyWholeFile(path, target)) return Fail(QStringLiteral("copia non riuscita: ") + target);
  }
  return true;
}

// archivi.csv: insieme;clienti;fornitori;articoli;contatti, the numbers of each set's four
// archives. A new installation draws them at random; a set takes its own, because the documents
// and the statements are named after them.
using ArchiveNumbers = QHash<QString, QList<int>>;
bool ReadArchiveNumbers(const QString& path, ArchiveNumbers& numbers) {
  Table table;
  if (!ReadTable(path, table)) return false;
  for (const QStringList& row : table.rows) {
    QList<int> four;
    for (int i = 1; i <= 4; ++i) four.append(row.value(i).toInt());
    numbers.insert(row.value(0), four);
  }
  return true;
}

// The numbers drawn at the start replaced by the set's: the empty files named after the drawn
// ones go first (a number of the set may be one drawn for another archive), then each archive
// takes its number and its empty notes and statements under it.
bool NumberArchives(const QList<int>& numbers) {
  const storage::PArchivio archives[] = {storage::ClientsArchive(), storage::SuppliersArchive(),
                                         storage::ArticlesArchive(), storage::ContactsArchive()};
  const auto hasStatements = [](storage::PArchivio a) {
    return a == storage::ClientsArchive() || a == storage::SuppliersArchive();
  };
  for (const storage::PArchivio a : archives) {
    QStringList files{masters::NoteKeyFile(a), masters::NoteChainFile(a)};
    if (hasStatements(a))
      for (const auto kind : {accounts::StatementFileKind::Keys, accounts::StatementFileKind::Movements})
        files.append(accounts::StatementFilePath(a, kind));
    for (const QString& file : files)
      if (QFileInfo::exists(file) && !QFile::remove(file)) return Fail(QStringLiteral("non rimosso: ") + file);
  }
  for (std::size_t i = 0; i < std::size(archives); ++i) {
    const storage::PArchivio a = archives[i];
    a->NUMARCH = numbers.value(qsizetype(i));
    if (!storage::SaveArchiveDefinition(a, false, false) || !masters::CreateEmptyNoteFiles(a) ||
        (hasStatements(a) && !accounts::CreateEmptyStatementFiles(a)))
      return Fail(QStringLiteral("archivio non numerato: ") + a->NOME_ARCH7);
  }
  return true;
}

// The moment the set is made at: the evening of its last document (the end of 2026 for a set
// without documents), so that whatever the program dates is the same at every run.
QDateTime MadeAt(const Table& docs) {
  QDate last(2026, 12, 31);
  if (!docs.rows.isEmpty()) last = QDate();
  for (const QStringList& row : docs.rows)
    last = std::max(last, QDate::fromString(row.value(2), QStringLiteral("dd/MM/yyyy")));
  return QDateTime(last, QTime(18, 0));
}

// The days between the automatic backups to the three folders, which a new installation draws
// at random: the same for every set.
constexpr std::array<int, 3> kBackupIntervals = {7, 14, 3};

bool MakeSet(const QString& source, const QString& output, const QList<int>& archiveNumbers) {
  QTemporaryDir installation;
  core::ResetAllState();
  Table identity, articles, clients, suppliers, docs, lines, parameters, tables, copied, layouts, layoutFields, added,
      placed, warehouses;
  if (!ReadTable(source + QStringLiteral("/documenti.csv"), docs, true)) return false;
  core::SetFixedClock(MadeAt(docs));
  core::ProgramStart().BaseFolder = installation.path() + QLatin1Char('/');
  core::StartProgram();
  if (core::G().ProgramClosing) return Fail(QStringLiteral("avvio del programma non riuscito"));
  if (archiveNumbers.size() != 4 || !NumberArchives(archiveNumbers)) return false;
  core::SystemData().BackupInterval = kBackupIntervals;
  if (!ReadTable(source + QStringLiteral("/azienda.csv"), identity, true) ||
      !ReadTable(source + QStringLiteral("/articoli.csv"), articles, true) ||
      !ReadTable(source + QStringLiteral("/clienti.csv"), clients, true) ||
      !ReadTable(source + QStringLiteral("/fornitori.csv"), suppliers, true) ||
      !ReadTable(source + QStringLiteral("/tabelle.csv"), tables, true) ||
      !ReadTable(source + QStringLiteral("/copia.csv"), copied, true) ||
      !ReadTable(source + QStringLiteral("/moduli.csv"), layouts, true) ||
      !ReadTable(source + QStringLiteral("/campi_moduli.csv"), layoutFields, true) ||
      !ReadTable(source + QStringLiteral("/campi.csv"), added, true) ||
      !ReadTable(source + QStringLiteral("/magazzini.csv"), warehouses, true) ||
      !ReadTable(source + QStringLiteral("/moduli_campi.csv"), placed, true) ||
      !ReadTable(source + QStringLiteral("/righe.csv"), lines, true) ||
      !ReadTable(source + QStringLiteral("/parametri.csv"), parameters, true))
    return false;
  if (!WriteParameters(parameters) || !WriteValueTables(tables) || !AddArticleFields(added) ||
      !AddWarehouseFields(warehouses) || !WriteLayouts(layouts, layoutFields, placed))
    return false;
  const CategoryNames categories = copied.rows.isEmpty() ? CategoryNames::ToListEntries : CategoryNames::AsGiven;
  if ((!identity.rows.isEmpty() && !WriteIdentity(identity)) ||
      !AddRecords(storage::ArticlesArchive(), articles, QStringLiteral("articoli"), categories) ||
      !AddRecords(storage::ClientsArchive(), clients, QStringLiteral("clienti"), categories) ||
      !AddRecords(storage::SuppliersArchive(), suppliers, QStringLiteral("fornitori"), categories) ||
      !WriteDocuments(docs, lines))
    return false;
  core::Customisation().FirstRunDone = true;
  // The set is seen by this release already: a start on it shows no change list. The release's
  // date, never the day the sets are made, so that the same tables give the same bytes.
  core::Customisation().StoredProgramDate = core::ProgramReleaseDateText();
  // A folder of the tool's own installation would follow the set: the program sets it again.
  core::SystemData().OffLineFolder.clear();
  if (!core::SaveCustomisationParameters() || !core::SaveSharedCustomisationParameters() || !core::SaveSystemData())
    return Fail(QStringLiteral("impostazioni non salvate"));
  const core::WorkingFoldersState& f = core::WorkingFolders();
  const QString company = f.ServerFolder.path();
  core::EndProgram();
  QDir(output).removeRecursively();
  QStringList masks;
  for (const QStringList& row : copied.rows) masks.append(row.value(0));
  if (!CopyTree(company, output, masks)) return false;
  if (!masks.isEmpty()) return true;
  // The settings files that follow a company, as the company switch fetches them.
  for (const auto& [folder, name] :
       {std::pair{f.DataFolder, core::kCompanyIdentityFile}, std::pair{f.SysFolder, QStringLiteral("wiSys")},
        std::pair{f.SysFolder, QStringLiteral("wiultima")}}) {
    const QString file = name + QStringLiteral(".dat");
    if (QFileInfo::exists(folder + file) && !core::CopyWholeFile(folder + file, QDir(output).filePath(file)))
      return Fail(QStringLiteral("copia non riuscita: ") + file);
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments();
  // --scratch: the output folder is a temporary one, compared or copied and then deleted; its files
  // need not wait for the disk.
  if (args.value(1) == QLatin1String("--scratch")) {
    args.removeAt(1);
    core::SetProcessWriteDurability(core::WriteDurability::Scratch);
  }
  if (args.size() < 3) {
    std::fprintf(stderr,
                 "uso: brisoval_make_sets [--scratch] <cartella data/sets> <cartella di uscita> [insieme ...]\n");
    return 2;
  }
  qInstallMessageHandler(CountBoxes);
  core::RegisterAllSeams();
  const QDir sets(args[1]);
  ArchiveNumbers numbers;
  if (!ReadArchiveNumbers(sets.filePath(QStringLiteral("archivi.csv")), numbers)) return 1;
  const QStringList folders =
      args.size() > 3 ? args.mid(3) : sets.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  int made = 0;
  for (const QString& folder : folders) {
    // "08_ferramenta" is example set 8, laid out as "Arch_08"; a name without a number is an
    // activity set of ArchDef, copied under its own name.
    const int set = folder.section(QLatin1Char('_'), 0, 0).toInt();
    const QString target = set > 0 ? QStringLiteral("examples/Arch_%1").arg(set, 2, 10, QLatin1Char('0'))
                                   : QStringLiteral("ArchDef/") + folder;
    if (!numbers.contains(folder)) {
      std::fprintf(stderr, "brisoval_make_sets: %s non ha i numeri degli archivi in archivi.csv\n", qPrintable(folder));
      return 1;
    }
    if (!MakeSet(sets.filePath(folder), QDir(args[2]).filePath(target), numbers.value(folder))) return 1;
    if (BoxCount() > 0) {
      std::fprintf(stderr, "brisoval_make_sets: %s mostra dei messaggi\n", qPrintable(folder));
      return 1;
    }
    ++made;
  }
  std::printf("%d insiemi scritti in %s\n", made, qPrintable(args[2]));
  return 0;
}
