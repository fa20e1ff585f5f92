#pragma once
// The record files a restore would bring in, checked before anything of it is staged, as the
// archive check reads the company's own: a file of a known record layout holds whole records of
// its size (today's, or an earlier version's that the conversion still reads), a master
// archive's records have the size of the class its schema names, and every live key of a
// document key file agrees with its header and reads its line chain. One damaged file refuses
// the whole restore: the company stays as it was.
#include <QString>
#include <QStringList>

namespace exchange {

struct DamagedRecordFile {
  QString name;    // the file of the folder, empty when every file is sound
  QString reason;  // what is wrong with it
  bool found() const { return !name.isEmpty(); }
};

// The first damaged record file among `names`, files of `folder`; files of no known record
// layout are not looked at.
DamagedRecordFile FindDamagedRecordFile(const QString& folder, const QStringList& names);

// The refusal: the file named with what is wrong, and that nothing was restored.
void ReportDamagedRecordFile(const QString& folder, const DamagedRecordFile& damaged);

}  // namespace exchange
