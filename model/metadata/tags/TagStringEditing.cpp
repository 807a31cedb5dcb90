/*
 * Runs the tag editor on a copy of a tag set and reports real changes, and turns a tag set into
 * summary lines. Both work through the format's tag table, and neither modifies the set passed in
 * as the current one.
 */
#include "model/metadata/tags/TagStringEditing.h"

#include "framework/appkit/ModalRunner.h"
#include "model/metadata/tags/MetaDataLines.h"
#include "model/metadata/tags/TTagStringDialog.h"

#include <QCoreApplication>

namespace {

using TText = TTagStringSet<char16_t>::TText;

QString QStringOf(const TText& text)
{
  return QString(reinterpret_cast<const QChar*>(text.data()), int(text.size()));
}

} // namespace

bool RunTagStringDialog(QWidget* parent, const TTagTable& table, const TTagStringSet<char16_t>& current,
                        TTagStringSet<char16_t>& result,
                        const QSharedPointer<TContextualVariableSet>& context)
{
  TTagStringSet<char16_t> edited = current;
  {
    // The inner scope destroys the dialog, which holds a pointer to edited, before the sets are
    // compared.
    TTagStringDialog dialog(parent, &edited, table, context);
    if (RunModalDialog(dialog) != QDialog::Accepted)
      return false;
  }
  // With equal counts, looking up each old tag by name is enough; a mere change of order does not
  // count as a change.
  bool changed = edited.Count() != current.Count();
  for (int i = 0; i < current.Count() && !changed; ++i)
    changed = edited.GetStringFromTag(current.Tag(i)) != current.Value(i);
  if (changed)
    result = edited;
  return changed;
}

bool TagStringSetSummary(const TTagTable& table, const TTagStringSet<char16_t>& tags, QString& text)
{
  // A copy that is used up: rows shown from the table are removed, so the second loop does not
  // list them again.
  TTagStringSet<char16_t> left = tags;
  const QString color = MetaDataLabelColor();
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
    left.Remove(at);
  }
  for (int i = 0; i < left.Count(); ++i)
    AppendMetaDataLine(text, QStringOf(left.Tag(i)), QStringOf(left.Value(i)), color);
  // The caller's text may already hold lines, so growth is tested, not emptiness.
  return text.size() > length;
}
