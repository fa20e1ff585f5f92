// Presence records of the stations, the connected list and the server-only options.
#include "core/clock.h"
#include "core/globals.h"
#include "multi_user_fixture.h"

using namespace core;

// The fixture's station is number 2, so record 2 is its own. A record of 0 is free, which is why
// the random id must not be 0.
TEST_F(MultiUserTest, FreePresenceRecordIsClaimedAndKept) {
  ASSERT_TRUE(CreateInfoMuFile());
  // Passed by reference: true asks to take the record, and the check sets it to false once done,
  // so later calls only verify.
  bool claim = true;
  EXPECT_EQ(CheckStationPresence(claim), 0);
  EXPECT_FALSE(claim);
  EXPECT_NE(WS().StationRandomId, 0);
  EXPECT_EQ(record(2), WS().StationRandomId);
  // One millisecond past the five minutes between two looks at the file, so the record is really
  // read again.
  AdvanceClock(5 * 60 * 1000 + 1);
  EXPECT_EQ(CheckStationPresence(claim), 0);
  EXPECT_EQ(record(2), WS().StationRandomId);
}

TEST_F(MultiUserTest, AnotherInstanceWithThisNumberIsFoundAtTheNextCheck) {
  ASSERT_TRUE(CreateInfoMuFile());
  bool claim = true;
  ASSERT_EQ(CheckStationPresence(claim), 0);
  ASSERT_EQ(CheckStationPresence(claim), 0);  // our own number: the next look in five minutes
  // Any id other than ours stands for a second program running with the same station number.
  setRecord(2, WS().StationRandomId + 1);
  EXPECT_EQ(CheckStationPresence(claim), 0);  // within five minutes: not looked at
  AdvanceClock(5 * 60 * 1000 + 1);
  // The answer 1 reports the clash; the other program's id is left in the record, not overwritten.
  EXPECT_EQ(CheckStationPresence(claim), 1);
  EXPECT_FALSE(claim);
  EXPECT_EQ(record(2), WS().StationRandomId + 1);
}

TEST_F(MultiUserTest, StationBeyondTheCountUsesTheLastPresenceRecord) {
  ASSERT_TRUE(CreateInfoMuFile());
  // The fixture has three stations, so number 5 falls back to record 3 and nothing is written at
  // 5.
  WS().WorkstationUserCode = 5;
  bool claim = true;
  EXPECT_EQ(CheckStationPresence(claim), 0);
  EXPECT_EQ(record(3), WS().StationRandomId);
  EXPECT_EQ(record(5), 0);
}

TEST_F(MultiUserTest, ConnectedStationsAreListedAndThisOneLeaves) {
  ASSERT_TRUE(CreateInfoMuFile());
  setRecord(1, 77);
  setRecord(3, 99);
  QString list;
  ListConnectedStations(list);
  EXPECT_EQ(list, QStringLiteral("1  - 3"));
  // Written directly, without a claim: leaving still sets this station's record to 0 and touches
  // no other.
  setRecord(2, 55);
  RemoveSelfFromConnectedStations();
  EXPECT_EQ(record(2), 0);
  EXPECT_EQ(record(1), 77);
}

TEST_F(MultiUserTest, UnreadableControlFileGivesAnEmptyListWithoutQuestions) {
  // The control file was not created here. The starting "x" proves that the list is emptied, and
  // the four pauses that the reading was retried before giving up silently.
  QString list = QStringLiteral("x");
  ListConnectedStations(list);
  EXPECT_TRUE(list.isEmpty());
  EXPECT_TRUE(port.boxes().isEmpty());
  EXPECT_EQ(pauses.size(), 4u);
}

TEST_F(MultiUserTest, OtherConnectedStationsAreNamedInTheWarning) {
  ASSERT_TRUE(CreateInfoMuFile());
  setRecord(2, 5);
  WarnOtherStationsConnected();  // only this station: nothing to say
  EXPECT_TRUE(port.boxes().isEmpty());
  setRecord(1, 7);
  setRecord(3, 9);
  WarnOtherStationsConnected();
  // Stops the test when nothing was shown, since first() needs a non-empty list. In the text below
  // this station's 2 is blanked but its separators stay, hence the gap between 1 and 3.
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_EQ(port.messageTexts().first(),
            QStringLiteral("Attenzione! Per questioni di integrità dei dati fare uscire dal programma "
                           "gli altri Utenti (utenti collegati 1  -    - 3)"));
}

TEST_F(MultiUserTest, OnlyTheServerMayUseServerOptions) {
  struct Case {
    bool multiUser;
    bool server;
    bool denied;
  };
  // Single user, server, and client: only a client in multi-user mode is refused.
  const Case cases[] = {{false, false, false}, {true, true, false}, {true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiUser * 2 + c.server);
    // Drops the messages of the previous case, so each one is compared with its own alone.
    port.clear();
    WS().MultiUserMode = c.multiUser;
    WS().IsMainWorkstation = c.server;
    EXPECT_EQ(DenyIfNotServer(), c.denied);
    EXPECT_EQ(port.messageTexts(),
              c.denied ? QStringList{QStringLiteral("Errore: Opzione utilizzabile solo dal Server")} : QStringList{});
  }
}

TEST_F(MultiUserTest, StationLayoutErrorNamesTheLimit) {
  EXPECT_TRUE(StationLayoutError().isEmpty());
  // The first count above the limit of 11; an empty text means the layout is accepted.
  WS().StationCount = 12;
  EXPECT_EQ(StationLayoutError(),
            QStringLiteral("Numero di postazioni 12 non ammesso: il file di controllo multiutenza "
                           "gestisce le postazioni da 1 a 11"));
}
