/*
 * Turns a tag set into labelled lines in two passes over one working copy: the table's rows in
 * table order, then the tags still left.
 */
#include "model/codecs/DescribeTagStrings.h"

#include "model/codecs/MetaDataLines.h"

#include <QCoreApplication>

namespace {

using TText = TTagStringSet<char16_t>::TText;

QString QStringOf(const TText& text)
{
  return QString(reinterpret_cast<const QChar*>(text.data()), int(text.size()));
}

} // namespace

bool DescribeTagStrings(const TTagTable& table, const TTagStringSet<char16_t>& tags, QString& text)
{
  TTagStringSet<char16_t> left = tags;
  const QString color = MetaDataLabelColor();
  // The text may already hold lines from elsewhere, so the result compares lengths instead of
  // testing for an empty text.
  const int length = text.size();
  for (int row = 0; row < TagTableRowCount(table); ++row) {
    const TTagTableRow& entry = table[size_t(row)];
    if (IsTagTableSeparator(entry))
      continue;
    const QString key = QString::fromUtf8(entry.key);
    const int at = left.IndexOf(TText(reinterpret_cast<const char16_t*>(key.utf16()), size_t(key.size())));
    if (at < 0 || left.Value(at).empty())
      continue;
    AppendMetaDataLine(text, QCoreApplication::translate("File Tag", entry.label.constData()),
                       QStringOf(left.Value(at)), color);
    // Taking the tag out keeps the last loop from listing it again. It must follow the use of
    // Value(at), because the index is no longer valid for this tag afterwards.
    left.Remove(at);
  }
  for (int i = 0; i < left.Count(); ++i)
    AppendMetaDataLine(text, QStringOf(left.Tag(i)), QStringOf(left.Value(i)), color);
  return text.size() > length;
}
