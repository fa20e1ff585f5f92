// The records a change of several document files wrote, put back when the change fails.
#include "documents/record_writes_undo.h"

#include <QFile>
#include <QFileInfo>

#include "core/record_write.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/write_opening.h"

namespace documents {

namespace record_writes_undo {

// The change being kept, if any.
struct Running {
  RecordWritesUndo* undo = nullptr;
};
Running& Current() { return core::StateOf<Running>(); }

// One file's kept records written back and the file cut to its size; true when it is as it was.
bool PutFileBack(const QString& path, const RecordWritesUndo::KeptFile& kept) {
  QFile file(path);
  if (!core::OpenForWriting(file, QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)) return false;
  bool ok = true;
  for (const auto& [offset, bytes] : kept.records) ok = core::WriteRecordWhole(file, offset, bytes) && ok;
  if (file.size() != kept.size) ok = file.resize(kept.size) && ok;
  file.close();
  return ok;
}

bool PutWholeBack(const QString& path, const RecordWritesUndo::KeptWhole& kept) {
  if (kept.existed) return core::FileHoldsBytes(path, kept.bytes) || core::WriteFileBytes(path, kept.bytes);
  return !QFileInfo::exists(path) || QFile::remove(path);
}

}  // namespace record_writes_undo

RecordWritesUndo::RecordWritesUndo() : outer_(record_writes_undo::Current().undo) {
  record_writes_undo::Current().undo = this;
}

RecordWritesUndo::~RecordWritesUndo() { record_writes_undo::Current().undo = outer_; }

void RecordWritesUndo::keepWholeFile(const QString& path) {
  if (wholes_.count(path) != 0) return;
  KeptWhole kept;
  kept.existed = QFileInfo::exists(path) && core::ReadFileBytes(path, kept.bytes);
  wholes_.emplace(path, kept);
}

bool RecordWritesUndo::putBack() {
  bool ok = true;
  for (const auto& [path, kept] : files_) ok = record_writes_undo::PutFileBack(path, kept) && ok;
  for (const auto& [path, kept] : wholes_) ok = record_writes_undo::PutWholeBack(path, kept) && ok;
  files_.clear();
  wholes_.clear();
  return ok;
}

bool KeepRecordBeforeWrite(QFile& file, qint64 offset, qint64 length) {
  RecordWritesUndo* undo = record_writes_undo::Current().undo;
  if (undo == nullptr) return true;
  auto [it, first] = undo->files_.try_emplace(file.fileName());
  RecordWritesUndo::KeptFile& kept = it->second;
  // The first write of the change to this file: the file is still as it stood.
  if (first) kept.size = file.size();
  if (offset >= kept.size || kept.records.count(offset) != 0) return true;
  if (!file.seek(offset)) return false;
  const QByteArray bytes = file.read(std::min(length, kept.size - offset));
  if (bytes.size() != std::min(length, kept.size - offset)) return false;
  kept.records.emplace(offset, bytes);
  return true;
}

}  // namespace documents
