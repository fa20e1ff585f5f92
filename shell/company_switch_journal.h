#pragma once
// The company switch made whole or not at all. The files the new company brings to this station
// (its settings files, its identity and the folder file that names its folder) are first copied
// into a staging folder of the data folder; then a journal naming them, with their bytes, and the
// station's files the new company has none of, is written, which is the switch's point of no
// return; then each is renamed over its place, each of the others removed, and the journal removed. A switch stopped
// before its journal leaves the station on the old company exactly as it was; one stopped after it is finished at the
// next start, from the journal alone where a staged copy is gone.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <utility>

namespace core {

// The staging folder and the journal, in the data folder.
inline const QString kCompanySwitchStagingName = QStringLiteral("CambioAzienda");
inline const QString kCompanySwitchJournalName = QStringLiteral("CambioAzienda.jnl");

// The station's folders a staged file goes to: the data folder (the identity, the folder file) or
// the settings folder.
enum class StationFolder { Data, Sys };

class CompanySwitchStaging {
 public:
  CompanySwitchStaging();   // what an earlier staging left without its journal is dropped
  ~CompanySwitchStaging();  // not committed: the staged copies dropped, the station as it was
  CompanySwitchStaging(const CompanySwitchStaging&) = delete;
  CompanySwitchStaging& operator=(const CompanySwitchStaging&) = delete;

  // A whole copy of source staged for folder + name; false, after the message, when it is not.
  bool stageCopy(const QString& source, StationFolder folder, const QString& name);
  // The bytes staged for folder + name; false, after the message, when they are not whole.
  bool stageBytes(StationFolder folder, const QString& name, const QByteArray& bytes);
  // folder + name removed with the rest (a file the new company has none of); always true.
  bool stageRemoval(StationFolder folder, const QString& name);

  enum class Commit {
    Done,               // every staged file is in its place
    NothingChanged,     // the journal could not be written (said): the station as it was
    FinishAtNextStart,  // a file could not take its place after the journal (said)
  };
  Commit commit();

 private:
  struct Staged {
    StationFolder folder;
    QString name;
    QByteArray bytes;  // what the staged copy holds, which the journal carries too
    bool removal = false;
  };
  QList<Staged> staged_;
  bool journalWritten_ = false;
};

// At start, before any settings file is read: a switch stopped after its journal is finished
// (and said so), the staging of one stopped before it is dropped. False when it could not be
// finished (said): the files stay for the next start.
bool FinishInterruptedCompanySwitch();

// The message that begins every refusal of a switch that left the station as it was.
inline const QString kCompanySwitchUndone = QStringLiteral("Cambio Azienda annullato, si resta sull'Azienda in uso: ");

// The steps of a switch: before each write (each parked copy, each staged one, the journal, each
// move, the journal's removal) and once at its end, before the new run starts. A kill test stops
// the switch there, a full-disk test fills the disk from one of them on.
enum class CompanySwitchStepKind { Park, Stage, Journal, Move, DropJournal, End };
void SetCompanySwitchStepHook(std::function<void(CompanySwitchStepKind)> hook);
void CompanySwitchStep(CompanySwitchStepKind kind);

}  // namespace core
