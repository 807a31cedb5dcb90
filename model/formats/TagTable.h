#pragma once
// The table that drives the editor and the summary of free name/value tags
// (Vorbis comments): one row per tag the format knows, with its value kind
// ("s" text) and its label, the source text of a translation in the context
// "File Tag". A row keyed "-" is a separator; the table ends with a row whose
// key is empty.
#include <QByteArray>
#include <vector>

struct TTagTableRow
{
  QByteArray key;
  QByteArray kind;
  QByteArray label;
};
using TTagTable = std::vector<TTagTableRow>;

inline bool IsTagTableSeparator(const TTagTableRow& row)
{
  return row.key == "-";
}

// The rows before the terminating one.
inline int TagTableRowCount(const TTagTable& table)
{
  int rows = 0;
  while (rows < int(table.size()) && !table[size_t(rows)].key.isEmpty())
    ++rows;
  return rows;
}
