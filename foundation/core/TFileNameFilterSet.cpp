/*
 * Keeps a list of file filters and converts it from and to one text of "|"-separated pairs: a
 * description, optionally preceded by "{key}", then its patterns separated by ";". Set and
 * AddSmart both read through Parse, the first replacing the list and the second adding to it. The
 * order of the list is kept in the output and decides which filter a lookup by key finds.
 */
#include "foundation/core/TFileNameFilterSet.h"

#include <QRegularExpression>

QVector<TFileNameFilterSet::TFilter> TFileNameFilterSet::Parse(const QString& text)
{
  QVector<TFilter> filters;
  const QStringList parts = text.split(QLatin1Char('|'));
  // Steps by pairs; a last description without patterns is ignored, so "Wave|*.wav|Rest" gives one
  // filter.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    TFilter filter;
    QString description = parts.at(i).trimmed();
    if (description.startsWith(QLatin1Char('{'))) {
      const int close = description.indexOf(QLatin1Char('}'));
      if (close > 0) {
        filter.key = description.mid(1, close - 1);
        description.remove(0, close + 1);
      }
    }
    filter.description = description;
    for (const QString& pattern : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
      filter.patterns.append(pattern.trimmed());
    filters.append(filter);
  }
  return filters;
}

void TFileNameFilterSet::Set(const QString& text)
{
  m_filters = Parse(text);
}

void TFileNameFilterSet::AddSmart(const QString& text)
{
  for (const TFilter& filter : Parse(text)) {
    bool present = false;
    for (const TFilter& existing : m_filters) {
      // A key decides alone: the filter already present keeps its own description and patterns.
      // Filters without a key must match in both. As m_filters grows during the outer loop,
      // repeats within the new text are dropped too.
      present = filter.key.isEmpty() ? existing.key.isEmpty() && existing.description == filter.description &&
                                           existing.patterns == filter.patterns
                                     : existing.key == filter.key;
      if (present)
        break;
    }
    if (!present)
      m_filters.append(filter);
  }
}

QStringList TFileNameFilterSet::GetAllAsQtFormat(QStringList* ids) const
{
  // A description that already ends with its pattern list, "(*.a;*.b)".
  static const QRegularExpression kTrailingPatterns(QStringLiteral("\\s*\\(\\s*\\*[^()]*\\)\\s*$"));
  QStringList result;
  if (ids)
    ids->clear();
  for (const TFilter& filter : m_filters) {
    QString description = filter.description;
    // Keeps "Wave (*.wav)" from showing its patterns twice; "Wave (PCM)" stays, having no "*"
    // after the bracket.
    description.remove(kTrailingPatterns);
    result.append(description + QStringLiteral(" (") + filter.patterns.join(QLatin1Char(' ')) +
                  QLatin1Char(')'));
    // Empty keys are added too, so that both lists share their indexes.
    if (ids)
      ids->append(filter.key);
  }
  return result;
}

QString TFileNameFilterSet::GetAsText() const
{
  QStringList parts;
  for (const TFilter& filter : m_filters) {
    parts.append(filter.key.isEmpty()
                     ? filter.description
                     : QLatin1Char('{') + filter.key + QLatin1Char('}') + filter.description);
    parts.append(filter.patterns.join(QLatin1Char(';')));
  }
  return parts.join(QLatin1Char('|'));
}

int TFileNameFilterSet::FindFilterIndexFromIntName(const QString& key) const
{
  for (int i = 0; i < m_filters.size(); ++i)
    if (m_filters.at(i).key == key)
      return i;
  return -1;
}

bool TFileNameFilterSet::ExistExtension(const QString& ext) const
{
  QString bare = ext;
  if (bare.startsWith(QLatin1Char('.')))
    bare.remove(0, 1);
  if (bare.isEmpty())
    return false;
  // Whole patterns are compared, so a "*.*" filter does not make "wav" known.
  const QString pattern = QStringLiteral("*.") + bare;
  for (const TFilter& filter : m_filters)
    if (filter.patterns.contains(pattern, Qt::CaseInsensitive))
      return true;
  return false;
}
