#pragma once
// The bills of materials ("Distinta Base") on disk, and the one list of components held in
// memory. Files "DbaseN_" + the articles archive number in the documents folder: the key file
// "KEY" (per identifier the first record of its master bill, 99999999 none), the master chain
// file "DTT" and the line chain file "dbd" (a document line's own copy, reached by its
// nRecDbase; a negative nRecDbase marks a line copied from another document). Chain files:
// 300-byte records, record 0 the header holding the head of the free list. Writes to the chain
// files are made under lock slot 57; reads take no lock.
#include <QByteArray>
#include <QList>
#include <QString>

#include "core/state.h"
#include "documents/document_records.h"

namespace warehouse {

inline constexpr int kNoBomRecord = 99999999;  // "none" of every record number and link
inline constexpr int kBomRecordSize = 300;
inline constexpr int kBomTextCapacity = 216;

// A bills-of-materials file's name by its extension.
QString GetBomFileName(const QString& extension);
// Gives every current line marked for it (negative record number) its own copy of its bill of
// materials.
void DuplicateMarkedLineBoms();

// One component.
struct RecArtcDbase2v {
  QString CodArt;
  QString UM3;
  QString Formula3;
  double Qta = 0;
  double Sfrido = 0;  // waste percent
  double Costo = 0;
  double Numero = 0;  // working multiplier, never stored
  quint8 TipoPdp = 0;
};

// A component of the loaded list. The component's article is kept by its internal code
// (kNoBomRecord when not found), never as a pointer into the archive's list.
struct ArtcDbase {
  RecArtcDbase2v Rec;
  int ArticleCode = kNoBomRecord;
  double Importo = 0;  // working amount of the stock update
  int CodComp = 0;     // compound article the chain was saved for
};

struct BomStoreState {
  QList<ArtcDbase> BomList;     // the loaded bill, in chain order
  int LastBomCompoundCode = 0;  // compound code of the last chain record read
};
BomStoreState& BomStore();

// One record of a chain file.
struct BomChainRecord {
  qint32 next = kNoBomRecord;
  qint32 componentCode = kNoBomRecord;
  qint32 compoundCode = kNoBomRecord;
  char state = 'V';  // 'N' component, 'V' header or free
  double Qta = 0, Sfrido = 0, Costo = 0;
  double Numero = 0;  // kept as found (converted bills write 1); the store's own chains write 0
  quint8 TipoPdp = 0;
  QString text;  // the packed text
};
QByteArray PackBomRecord(const BomChainRecord& record);
BomChainRecord UnpackBomRecord(const QByteArray& bytes);

enum class BomWarning { Silent, Warn };

// The paths of the files named by GetBomFileName ("DbaseN_" + articles archive number + "." +
// extension in the documents folder).
QString BomKeyFile();
QString BomMasterChainFile();
QString BomLineChainFile();
// Code, unit and formula, each cleaned and cut (35, 12, 300) and closed by "~".
QString PackBomComponentText(const QString& code, const QString& unit, const QString& formula);

// The identifier of an article's master bill: its internal code; with BomLinkedToArticleField
// and the field "ID Distinta Base" mapped, that field's whole number. 0 (no bill) when the
// field is empty, not a number ("Valore numerico errato (" + text + ")") or outside 1..99999998.
int GetBomId(int internalCode);
// The first chain record of the article's master bill, kNoBomRecord when it has none.
int ReadBomKey(const QString& keyFile, int internalCode, BomWarning warning);
bool ArticleHasBom(int internalCode);

// Each replaces the loaded list.
void LoadBomChain(int first, const QString& fileName);
void LoadArticleBom(int internalCode, BomWarning warning);
void LoadLineBomChain(int first);
void LoadLineBom(const documents::ARTC& line);

// Writes the loaded list as the chain starting at `first` (reusing its records, then free ones,
// then new ones at the end; the surplus freed). True when `first` changed (a new chain, or an
// emptied one: then kNoBomRecord). written, when given, tells whether the chain was written
// (false: the lock slot refused, the file not opened or a write failed; first is then unchanged).
bool SaveBomChain(int& first, const QString& fileName, int compoundCode, bool* written = nullptr);
bool SaveLineBomChain(int& first, int compoundCode, bool* written = nullptr);

void RemoveEmptyBomComponents();
void ClearBomNode(ArtcDbase& node);
void FreeBomList();

// Every line of the current document whose nRecDbase is negative (copied from another
// document) gets a chain of its own, a copy of the source's; the source stays as it was.
void DuplicateMarkedLineBoms();

}  // namespace warehouse
