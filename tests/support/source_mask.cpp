/*
 * Walks the source once, one character at a time, with a state saying whether it stands in code, a
 * comment or a literal. Both results start as full copies and are overwritten in place, one
 * character for one. Comments become spaces in both, while the insides of literals become
 * underscores in the code copy alone.
 */
#include "support/source_mask.h"

namespace testing_support {

void MaskSource(const QString& source, QString& text, QString& code) {
  text = source;
  code = source;
  enum { Code, Line, Block, String, Char } state = Code;
  for (int i = 0; i < source.size(); ++i) {
    const QChar c = source[i];
    const QChar next = i + 1 < source.size() ? source[i + 1] : QChar();
    switch (state) {
      case Code:
        if (c == u'/' && next == u'/') {
          state = Line;
        } else if (c == u'/' && next == u'*') {
          state = Block;
        } else if (c == u'"') {
          state = String;
          // Skips the blanking at the foot of the loop, so the opening quote stays in both copies.
          continue;
        } else if (c == u'\'' && !(i > 0 && source[i - 1].isDigit())) {  // 1'000 is a number
          state = Char;
          continue;
        } else {
          continue;
        }
        break;
      case String:
      case Char:
        // The backslash and the character after it are taken together, so an escaped quote does
        // not end the literal: the four characters a\"b become ____.
        if (c == u'\\') {
          code[i] = u'_';
          if (i + 1 < source.size()) code[++i] = u'_';
          continue;
        }
        if ((state == String && c == u'"') || (state == Char && c == u'\'')) {
          state = Code;
          continue;
        }
        if (c != u'\n') code[i] = u'_';
        continue;
      case Line:
        if (c == u'\n') {
          state = Code;
          continue;
        }
        break;
      case Block:
        if (c == u'*' && next == u'/') {
          // Both closing characters are blanked here, since the continue passes over the common
          // blanking below.
          text[i] = code[i] = u' ';
          ++i;
          text[i] = code[i] = u' ';
          state = Code;
          continue;
        }
        if (c == u'\n') continue;
        break;
    }
    text[i] = code[i] = u' ';
  }
}

}  // namespace testing_support
