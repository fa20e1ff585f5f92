// A set's clients added to a company that has clients of its own: each gets a code no client of
// the company nor of the set has, and choosing the activity again adds none of them a second time.
#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include "core/clock.h"
#include "set_arrival.h"
#include "setup/activity_presets.h"
#include "shell/main_commands.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "storage/record_file.h"
#include "support/fresh_installation_test.h"

namespace activity_set_parties {

using testing_support::FreshInstallationTest;

struct OwnClient {
  const char* name;
  const char* code;
  const char* vat;
};

// The chain's set: its head office and two shops, which share the chain's VAT number, codes 1 to 3.
class ActivitySetPartiesTest : public FreshInstallationTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FreshInstallationTest::SetUp());
    // Codes 1 and 5 taken by the company's two clients: the set's head office (1) takes a new
    // code, and no count of the codes in use is a free one. A third client, deleted, had the
    // highest internal code, which its documents still name.
    ASSERT_NO_FATAL_FAILURE(saveClient({"Ferramenta Rossi", "1", "01234560157"}));
    ASSERT_NO_FATAL_FAILURE(saveClient({"Colorificio Neri", "5", "09876540151"}));
    ASSERT_NO_FATAL_FAILURE(saveClient({"Cliente cancellato", "9", "05555550151"}));
    core::CallMainRoutine(QStringLiteral("ReloadMasterArchives"));
    storage::PArchivio clients = storage::ClientsArchive();
    const storage::PuntElem deleted = storage::FindElementByMainName(clients, QStringLiteral("Cliente cancellato"));
    ASSERT_NE(deleted, nullptr);
    deletedCode = deleted->CodiceInt;
    ASSERT_TRUE(storage::DeleteElementRecord(clients, deleted));
    core::CallMainRoutine(QStringLiteral("ReloadMasterArchives"));
    port.clear();
  }
  // A client written to the clients' record file, as the archive's entry saves it.
  static void saveClient(const OwnClient& c) {
    storage::PArchivio clients = storage::ClientsArchive();
    QString record;
    storage::InitRecordText(record, true);
    storage::SetPredefinedField(clients, record, QString::fromUtf8(c.name), storage::kPartyName);
    storage::SetPredefinedField(clients, record, QString::fromUtf8(c.code), storage::kPartyCode);
    storage::SetPredefinedField(clients, record, QString::fromUtf8(c.vat), storage::kPartyVatNumber);
    int code = storage::NextElementCode(clients);
    ASSERT_GE(storage::SaveNewArchiveRecord(clients, record, code), 0);
  }
  // The clients as the reloaded archive holds them: the party code of each name. No two share an
  // internal code, nor takes the deleted client's.
  QMap<QString, QString> Codes() const {
    core::CallMainRoutine(QStringLiteral("ReloadMasterArchives"));
    storage::PArchivio clients = storage::ClientsArchive();
    QMap<QString, QString> codes;
    QSet<int> internal{deletedCode};
    for (storage::ELEM* e = clients->PE; e != nullptr; e = e->Psucc) {
      QString record;
      storage::GetElementText(e, record);
      EXPECT_FALSE(internal.contains(e->CodiceInt)) << "internal code " << e->CodiceInt << " given twice";
      internal.insert(e->CodiceInt);
      codes.insert(storage::GetPredefinedField(clients, record, storage::kPartyName).trimmed(),
                   storage::GetPredefinedField(clients, record, storage::kPartyCode).trimmed());
    }
    return codes;
  }
  static QString Backup() {
    return core::WorkingFolders().OthersFolder + QStringLiteral("ArchDef_Backup/12122026100000/");
  }
  int deletedCode = 0;
};

TEST_F(ActivitySetPartiesTest, AddedClientsTakeFreeCodesAndAreNotAddedAgain) {
  ASSERT_TRUE(setup::ApplyActivityType(setup::ActivityChoice::Filconad, QString()));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_EQ(port.messageTexts()[0].toStdString(),
            (QStringLiteral("Archivi predefiniti \"GDO\" caricati. Sostituiti: CLIENTI.A1R. Aggiunti: DdT GDO.Pdp, "
                            "Fattura GDO.Pdp, SysDdtA.dat, SysFatA.dat. Clienti: 3 aggiunti a quelli dell'Azienda.\n"
                            "I file sostituiti sono conservati nella cartella ") +
             Backup() + u'.')
                .toStdString());
  port.clear();
  const QMap<QString, QString> expected{{QStringLiteral("Ferramenta Rossi"), QStringLiteral("1")},
                                        {QStringLiteral("Colorificio Neri"), QStringLiteral("5")},
                                        {QStringLiteral("Centrale Acquisti Distribuzione Nord S.p.A."), "6"},
                                        {QStringLiteral("Supermercato Punto Vendita 014"), QStringLiteral("2")},
                                        {QStringLiteral("Supermercato Punto Vendita 027"), QStringLiteral("3")}};
  EXPECT_EQ(Codes(), expected);

  // The same activity chosen again: its clients are the company's already, by their VAT number.
  core::AdvanceClock(60000);
  ASSERT_TRUE(setup::ApplyActivityType(setup::ActivityChoice::Filconad, QString()));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(
      QStringLiteral(" Clienti: 0 aggiunti a quelli dell'Azienda, 3 già presenti (stessa Partita IVA o Codice "
                     "Fiscale) non aggiunti.")))
      << port.messageTexts()[0].toStdString();
  EXPECT_FALSE(port.messageTexts()[0].contains(QStringLiteral("CLIENTI.A1R"))) << "the clients file is left as it is";
  port.clear();
  EXPECT_EQ(Codes(), expected);
}

// The company's clients also hold the shops' codes 2 and 3: every client of the set takes a code of
// its own, one after the other above the highest, never one another client of the set just took.
TEST_F(ActivitySetPartiesTest, SetClientsWhoseCodesAreAllTakenGetDifferentNewCodes) {
  ASSERT_NO_FATAL_FAILURE(saveClient({"Idraulica Verdi", "2", "04444440151"}));
  ASSERT_NO_FATAL_FAILURE(saveClient({"Elettrica Gialli", "3", "06666660151"}));
  core::CallMainRoutine(QStringLiteral("ReloadMasterArchives"));
  ASSERT_TRUE(setup::ApplyActivityType(setup::ActivityChoice::Filconad, QString()));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral(" Clienti: 3 aggiunti a quelli dell'Azienda.")))
      << port.messageTexts()[0].toStdString();
  port.clear();
  const QMap<QString, QString> expected{{QStringLiteral("Ferramenta Rossi"), QStringLiteral("1")},
                                        {QStringLiteral("Idraulica Verdi"), QStringLiteral("2")},
                                        {QStringLiteral("Elettrica Gialli"), QStringLiteral("3")},
                                        {QStringLiteral("Colorificio Neri"), QStringLiteral("5")},
                                        {QStringLiteral("Centrale Acquisti Distribuzione Nord S.p.A."), "6"},
                                        {QStringLiteral("Supermercato Punto Vendita 014"), QStringLiteral("7")},
                                        {QStringLiteral("Supermercato Punto Vendita 027"), QStringLiteral("8")}};
  EXPECT_EQ(Codes(), expected);
}

// A client the company keeps with the chain's VAT number as its fiscal code, written with the
// country prefix, is the same party as the set's.
TEST_F(ActivitySetPartiesTest, AClientWhoseFiscalCodeIsTheSetsVatNumberIsTheSameParty) {
  storage::PArchivio clients = storage::ClientsArchive();
  QString record;
  storage::InitRecordText(record, true);
  storage::SetPredefinedField(clients, record, QStringLiteral("Centrale Acquisti (già cliente)"), storage::kPartyName);
  storage::SetPredefinedField(clients, record, QStringLiteral("it03377660158"), storage::kPartyFiscalCode);
  int code = storage::NextElementCode(clients);
  ASSERT_GE(storage::SaveNewArchiveRecord(clients, record, code), 0);
  ASSERT_TRUE(setup::ApplyActivityType(setup::ActivityChoice::Filconad, QString()));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(
      QStringLiteral(" Clienti: 0 aggiunti a quelli dell'Azienda, 3 già presenti (stessa Partita IVA o Codice "
                     "Fiscale) non aggiunti.")))
      << port.messageTexts()[0].toStdString();
  port.clear();
}

}  // namespace activity_set_parties
