#pragma once

// What a data disc tree read from a stream may hold: the reading stops at
// a depth and a number of items no disc needs (a hostile stream cannot
// exhaust the stack or the memory), and Problem checks what a disc cannot
// hold: an item of an unknown type, a name that is no file-name element
// ("..", "a/b"), two items of one name in a folder, a file without an
// absolute path or with items inside it.

#include <QString>

class TDataCdItem;

struct TDataCdTreeLimits
{
  static constexpr int kMaxDepth = 200;
  static constexpr int kMaxItems = 1000000;

  int depth = 0;
  int items = 0;
  bool exceeded = false;

  // Whether one more item may be read at the present depth (counted when
  // it may).
  bool Admit();
  // The first thing the tree below root cannot hold, or an empty text.
  QString Problem(const TDataCdItem& root) const;
};
