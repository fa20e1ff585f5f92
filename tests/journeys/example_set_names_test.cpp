// The data of every shipped set, read as the program reads it: the example companies opened as
// "Esempi" opens them, the activity sets copied into a company as an activity copies them. Every
// fiscal code follows the name it belongs to (surname and first-name letters, birthplace, check
// character), every VAT number has its check digit, every town is written as in the shipped list
// with its province, no name is cut by its field, every vehicle is in stock and its chassis number
// names no real maker, every invoice to a public body carries its CIG, and no set ships the lock
// of the company in use.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <vector>

#include "core/globals.h"
#include "core/server_folder_lock.h"
#include "core/text_file.h"
#include "documents/document_lines.h"
#include "documents/document_state.h"
#include "documents/document_store_numbers.h"
#include "einvoice/einvoice_data.h"
#include "example_sets.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "masters/fiscal_code.h"
#include "masters/municipalities.h"
#include "shell/master_archives.h"
#include "storage/archive_paths.h"
#include "storage/archive_types.h"
#include "storage/check_characters.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace example_set_names_test {

constexpr int kClientOfficeCode = 53;  // "Codice Ufficio o SdI": six characters for a public body

// The towns of the shipped cadastral list as "TOWN|PR", and its birthplace codes.
struct TownList {
  QSet<QString> towns;
  QSet<QString> codes;
};
TownList ReadTownList() {
  std::vector<masters::MunicipalityRow> rows;
  EXPECT_TRUE(masters::ReadMunicipalityRows(masters::ChooseMunicipalityFile(false), rows));
  TownList list;
  for (const masters::MunicipalityRow& row : rows) {
    list.towns.insert(row.town.toUpper() + u'|' + row.province.trimmed());
    list.codes.insert(row.code.trimmed());
  }
  return list;
}

// A person's fiscal code whose surname and first-name letters are those of a surname followed by
// a first name among the words of `name` ("Cartoleria Ferrario di Ferrario Anna"), with the date,
// sex and birthplace it carries.
bool FollowsName(const QString& code, const QString& name) {
  static const QString kMonths = QStringLiteral("ABCDEHLMPRST");
  const int month = int(kMonths.indexOf(code.at(8))) + 1;
  const int day = code.mid(9, 2).toInt();
  const masters::FiscalPerson dated{.day = day > 40 ? day - 40 : day,
                                    .month = month,
                                    .year = 1900 + code.mid(6, 2).toInt(),
                                    .sex = day > 40 ? masters::FiscalSex::Female : masters::FiscalSex::Male};
  const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
  for (qsizetype from = 0; from < words.size(); ++from)
    for (qsizetype split = from + 1; split < words.size(); ++split)
      for (qsizetype to = split + 1; to <= words.size(); ++to) {
        masters::FiscalPerson person = dated;
        person.surname = words.mid(from, split - from).join(u' ');
        person.name = words.mid(split, to - split).join(u' ');
        if (masters::ComposeFiscalCode(person, code.mid(11, 4)) == code) return true;
      }
  return false;
}

// A fiscal code: a company's or a body's eleven digits with their check digit, or a person's code
// that follows the name and is born in a place of the list.
void ExpectFiscalCodeOf(const QString& code, const QString& name, const TownList& list) {
  if (code.size() == 11) {
    EXPECT_TRUE(storage::IsValidVatNumber(code)) << code.toStdString() << " of " << name.toStdString();
    return;
  }
  EXPECT_TRUE(storage::IsValidTaxCodeChecksum(code)) << code.toStdString();
  EXPECT_TRUE(code.size() == 16 && FollowsName(code, name))
      << code.toStdString() << " does not follow the name " << name.toStdString();
  EXPECT_TRUE(list.codes.contains(code.mid(11, 4))) << code.toStdString() << ": birthplace not in the list";
}

void ExpectTownInList(const QString& town, const QString& province, const TownList& list) {
  EXPECT_TRUE(list.towns.contains(town.toUpper() + u'|' + province))
      << town.toStdString() << " (" << province.toStdString() << ") is not written as in the list of towns";
}

// Clients and suppliers: names within their fields, codes and towns.
void ExpectPartiesRight(storage::PArchivio archive, const TownList& list) {
  for (storage::PuntElem e = archive->PE; e != nullptr; e = e->Psucc) {
    const auto field = [&](int p) { return storage::GetElementPredefinedField(archive, e, p).trimmed(); };
    const QString name = (field(storage::kPartyName) + u' ' + field(storage::kPartyNameContinuation)).trimmed();
    SCOPED_TRACE(name.toStdString());
    for (const int p : {storage::kPartyName, storage::kPartyNameContinuation}) {
      const int f = storage::GetPredefinedFieldNumber(archive, p);
      EXPECT_LT(field(p).size(), archive->DatiCampi[f].LunghCampo) << "cut by its field: " << field(p).toStdString();
    }
    ExpectTownInList(field(storage::kPartyTown), field(storage::kPartyProvince), list);
    if (!field(storage::kPartyVatNumber).isEmpty())
      EXPECT_TRUE(storage::IsValidVatNumber(field(storage::kPartyVatNumber)))
          << field(storage::kPartyVatNumber).toStdString();
    if (!field(storage::kPartyFiscalCode).isEmpty()) ExpectFiscalCodeOf(field(storage::kPartyFiscalCode), name, list);
  }
}

// A chassis number of 17 characters whose maker's prefix holds an I, O or Q, letters no real
// chassis number uses: it cannot be a real maker's.
void ExpectFictitiousChassis(const QString& chassis) {
  const QString maker = chassis.left(3);
  EXPECT_TRUE(chassis.size() == 17 && (maker.contains(u'I') || maker.contains(u'O') || maker.contains(u'Q')))
      << chassis.toStdString() << " may be a real maker's";
}

// Vehicles (an article with a chassis number or in a vehicle category) are in stock.
void ExpectVehiclesRight(storage::PArchivio articles) {
  const int chassisField = storage::FindFieldByName(articles, QStringLiteral("Telaio"));
  for (storage::PuntElem e = articles->PE; e != nullptr; e = e->Psucc) {
    const QString chassis =
        chassisField <= articles->Arita ? storage::GetElementField(articles, e, chassisField).trimmed() : QString();
    const QString category =
        storage::GetElementPredefinedField(articles, e, storage::kArtMerchandiseCategory).trimmed();
    if (chassis.isEmpty() && !category.startsWith(QLatin1String("Auto ")) &&
        !category.startsWith(QLatin1String("Moto ")))
      continue;
    const QString description = storage::GetElementPredefinedField(articles, e, storage::kArtDescription).trimmed();
    double stock = 0;
    storage::GetElementNumericPredefinedField(articles, e, storage::kArtCurrentQuantity, stock);
    EXPECT_GT(stock, 0) << description.toStdString() << " is not in stock";
    if (!chassis.isEmpty()) ExpectFictitiousChassis(chassis);
  }
}

// The company: its town, its VAT number, its fiscal code (a person's follows the name).
void ExpectIdentityRight(const TownList& list) {
  const core::Globals& g = core::G();
  ExpectTownInList(g.SellerTown, g.SellerProvince, list);
  EXPECT_TRUE(storage::IsValidVatNumber(g.SellerVatNumber)) << g.SellerVatNumber.toStdString();
  ExpectFiscalCodeOf(g.SellerTaxCode, g.SellerSurname + u' ' + g.SellerFirstName, list);
}

// The invoices: a chassis line names no real maker; one to a public body (a six-character office
// code) carries its order's CIG in its FatturaPA data.
void ExpectInvoicesRight() {
  int last = 0;
  ASSERT_TRUE(documents::NextDocumentNumberOf({1, 2026, 0, 0}, last));
  const storage::PArchivio clients = storage::ClientsArchive();
  for (int number = 1; number < last; ++number) {
    SCOPED_TRACE("invoice " + std::to_string(number));
    ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, number));
    const documents::Rec_TestFatt2v& h = documents::DocHeader();
    for (documents::ARTC* line = documents::Doc().CurrentDocLines; line != nullptr; line = line->Pasucc)
      if (line->REC.DSCR.startsWith(QLatin1String("Telaio ")))
        ExpectFictitiousChassis(line->REC.DSCR.section(u' ', 1, 1));
    const storage::PuntElem client = storage::FindElementByCode(clients->PE, h.NOMECLIFATT);
    ASSERT_NE(client, nullptr);
    if (storage::GetElementPredefinedField(clients, client, kClientOfficeCode).trimmed().size() != 6) continue;
    const einvoice::EInvoiceData data = einvoice::ReadEInvoiceDataText(h.sFattutaPa, 2).data;
    const bool withCig = (data.CheckBox_212 && !data.StringGrid_212.cell(0, 6).trimmed().isEmpty()) ||
                         (data.CheckBox_213 && !data.StringGrid_213.cell(0, 6).trimmed().isEmpty());
    EXPECT_TRUE(withCig) << "an invoice to a public body without its CIG";
  }
}

class ExampleSetNamesTest : public journeys::JourneyTest {};

TEST_F(ExampleSetNamesTest, NoSetShipsTheLockOfTheCompanyInUse) {
  for (const QString& kind : {QStringLiteral("examples"), QStringLiteral("ArchDef")}) {
    const QString folder = core::FindShippedFile(kind);
    ASSERT_FALSE(folder.isEmpty()) << kind.toStdString();
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
      const QString path = it.next();
      EXPECT_NE(it.fileName().compare(core::kServerFolderLockName, Qt::CaseInsensitive), 0) << path.toStdString();
    }
  }
}

TEST_F(ExampleSetNamesTest, EveryExampleCompanysNamesAndCodesAreFictitiousAndRight) {
  const TownList list = ReadTownList();
  const QStringList sets = journeys::ShippedSets(QStringLiteral("examples"));
  ASSERT_FALSE(sets.isEmpty());
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  for (const QString& set : sets) {
    SCOPED_TRACE(set.toStdString());
    ASSERT_NO_FATAL_FAILURE(journeys::OpenExampleSet(view, set));
    ExpectIdentityRight(list);
    ExpectPartiesRight(storage::ClientsArchive(), list);
    ExpectPartiesRight(storage::SuppliersArchive(), list);
    ExpectVehiclesRight(storage::ArticlesArchive());
    ASSERT_NO_FATAL_FAILURE(ExpectInvoicesRight());
  }
}

TEST_F(ExampleSetNamesTest, EveryActivitySetsNamesAndCodesAreFictitiousAndRight) {
  const TownList list = ReadTownList();
  const QStringList sets = journeys::ShippedSets(QStringLiteral("ArchDef"));
  ASSERT_EQ(sets.size(), 6);
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  for (const QString& set : sets) {
    SCOPED_TRACE(set.toStdString());
    // The set's files copied into the company as the activity copies them, the archives read again.
    const QDir from(core::FindShippedFile(QStringLiteral("ArchDef/") + set));
    for (const QString& file : from.entryList(QDir::Files))
      ASSERT_TRUE(core::CopyWholeFile(from.filePath(file), QDir(storage::ArchivesFolderPath()).filePath(file)));
    core::ReloadMasterArchives();
    ExpectPartiesRight(storage::ClientsArchive(), list);
    ExpectVehiclesRight(storage::ArticlesArchive());
  }
}

}  // namespace example_set_names_test
