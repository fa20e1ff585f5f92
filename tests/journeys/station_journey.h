#pragma once
// Journeys of two stations of a network installation on one data folder: the program started
// again as station 1 of two (station 2 being a forked copy, support/worker_processes.h), and the
// office's second client.
#include <gtest/gtest.h>

#include "journey_fixture.h"
#include "journey_steps.h"
#include "support/worker_processes.h"

namespace journeys {

inline const QString kNeriName = QStringLiteral("Colorificio Neri S.n.c.");

// "Nuovo" of the clients: Neri, code 0011, with its VAT number.
inline void EnterNeriClient() {
  EnterRecord(storage::ClientsArchive(), {{1, kNeriName},
                                          {3, QStringLiteral("Via Tasso 2")},
                                          {8, QStringLiteral("0011")},
                                          {9, QStringLiteral("03456780171")},
                                          {10, QStringLiteral("03456780171")}});
}

class StationsJourney : public JourneyTest {
 protected:
  // The program closed and started again as station 1 of two on its folder.
  void restartAsStationOne() {
    stopRun(view);
    newRun();
    testing_support::JoinSharedStations(1, 2);
    ASSERT_TRUE(startProgram());
    testing_support::JoinSharedStations(1, 2);  // its number over the settings file's
    port.clear();
  }
};

}  // namespace journeys
