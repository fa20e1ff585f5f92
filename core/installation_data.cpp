// The installation data of this station: "Installazione.dat" of the data folder.
#include "core/installation_data.h"

#include "core/messages.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/unreadable_files.h"
#include "core/working_folders.h"
#include "core/workstation_state.h"

namespace core {

namespace installation_data {

// Two short lines: a file far larger is not this one.
constexpr qint64 kMostFileBytes = qint64(64) << 10;

BRISOVAL_TABLE_BUILDER SettingsTable BuildTable() {
  return {
      BRISOVAL_SETTING_IN(WS, 1, MultiUserMode, Boolean,
                          "network mode: several stations share the company folder (\"1\" on, empty off)"),
      BRISOVAL_SETTING_IN(WS, 2, StationCount, Integer,
                          "number of stations of the installation, 1 to 11 (empty for 1)"),
  };
}

void UseDefaults() {
  const WorkstationState defaults;
  WS().MultiUserMode = defaults.MultiUserMode;
  WS().StationCount = defaults.StationCount;
}

void TellDamaged(const QString& path, const QString& detail) {
  ShowError(QStringLiteral("Il file dei dati di installazione \"") + path + QStringLiteral("\" è danneggiato") +
            detail +
            QStringLiteral(": in questa sessione il programma lavora con i valori predefiniti (modalità di rete "
                           "non attiva, 1 postazione) e il file non viene riscritto. Correggerlo (riga 1: 1 per "
                           "la modalità di rete, vuota se non attiva; riga 2: il numero di postazioni, da 1 a ") +
            QString::number(MaxStationCount) + QStringLiteral(") e riavviare il programma."));
}

// The file read into WS(): how it was found and, when read, its first line that cannot be read
// as a number (0 for none) with its text.
struct Reading {
  SettingsFileRead found = SettingsFileRead::Missing;
  int badLine = 0;
  QString badText;
};
Reading ReadIntoWorkstation(const QString& path) {
  Reading r;
  QStringList lines;
  r.found = ReadSettingsFileLines(path, lines, kMostFileBytes);
  if (r.found != SettingsFileRead::Read) return r;
  SettingsReader reader(lines);
  ReadSettingsLines(InstallationDataTable(), nullptr, reader);
  r.badLine = reader.firstBadLine();
  r.badText = reader.firstBadText();
  return r;
}

// Something stands at the path that a write would destroy: a file that cannot be read whole, or
// one whose values cannot be read.
bool DamagedFileAt(const QString& path) {
  const WorkstationState kept = WS();  // the run's values stay as they are
  const Reading r = ReadIntoWorkstation(path);
  WS() = kept;
  return r.found == SettingsFileRead::Unreadable || r.badLine > 0;
}

}  // namespace installation_data

const SettingsTable& InstallationDataTable() {
  static const SettingsTable table = installation_data::BuildTable();
  return table;
}

QString InstallationDataPath() { return WorkingFolders().DataFolder + kInstallationDataFileName; }

InstallationDataRead LoadInstallationData() {
  using namespace installation_data;
  UseDefaults();
  const QString path = InstallationDataPath();
  const Reading r = ReadIntoWorkstation(path);
  switch (r.found) {
    case SettingsFileRead::Missing: SaveInstallationData(); return InstallationDataRead::Made;
    case SettingsFileRead::Unreadable: TellDamaged(path, QString()); return InstallationDataRead::Damaged;
    case SettingsFileRead::Read: break;
  }
  // The values are kept only whole: a half-read file would join a station to a network it may
  // not belong to.
  if (r.badLine > 0) {
    UseDefaults();
    TellDamaged(path, QStringLiteral(" (riga %1: \"%2\")").arg(r.badLine).arg(r.badText));
    return InstallationDataRead::Damaged;
  }
  WS().StationCount = ClampInt(WS().StationCount, 1, MaxStationCount);
  return InstallationDataRead::Read;
}

bool SaveInstallationData() {
  const QString path = InstallationDataPath();
  if (installation_data::DamagedFileAt(path)) {
    ShowUnreadableSettingsFileKept(QStringLiteral("dei dati di installazione "), path);
    return false;
  }
  SettingsWriter writer;
  WriteSettingsLines(InstallationDataTable(), nullptr, writer);
  if (WriteTextLines(path, writer.lines())) return true;
  ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile scrivere il file "), path);
  return false;
}

}  // namespace core
