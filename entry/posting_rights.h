#pragma once
// Who may post: a posting writes the document's posted marks and each book it posts to, so it is
// a change of the document's kind and of each of those books (warehouse, the party's statement of
// account, the cash book, the deadlines).
#include <QtGlobal>

#include "entry/posting_bits.h"

namespace entry {

// The module of the book a posting bit writes: the warehouse 12, the statement of account of the
// clients 10 or of the suppliers 11, the cash book 13, the deadlines 14.
int PostingBookModule(PostingBit bit, bool sales);
// The bits a window offers to post for the kind, asking nothing: those whose book the user may
// change, none when the kind's documents may not be changed.
quint8 OfferedPostingBits(int kind);
// Before posting: the kind's module and the book of each wanted bit asked as a change (a
// "Protetto" right asks its password here, each refusal is told); the wanted bits that may post,
// none when the kind is refused.
quint8 CheckPostingBits(int kind, quint8 wanted);

}  // namespace entry
