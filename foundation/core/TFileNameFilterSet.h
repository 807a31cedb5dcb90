#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The file-type filters of a file dialog, given as one text of pairs joined
// by "|": a description, optionally led by an internal name in braces, then
// the patterns separated by ";":
//
//   "{wav}Wave (*.wav)|*.wav|{aiff}AIFF (*.aif;*.aiff)|*.aif;*.aiff"
class TFileNameFilterSet
{
public:
  struct TFilter
  {
    QString key;          // internal name, may be empty
    QString description;  // as given, without the key
    QStringList patterns; // "*.wav", ...
  };

  TFileNameFilterSet() = default;
  explicit TFileNameFilterSet(const QString& text) { Set(text); }

  // Replaces the filters by those of the text.
  void Set(const QString& text);
  // Adds the filters of the text that are not there yet: a filter with an
  // internal name is there when one with that name is; one without when one
  // has the same description and patterns.
  void AddSmart(const QString& text);

  // The filters in file-dialog form: the description without a trailing
  // pattern list, then the patterns between parentheses, separated by
  // blanks ("AIFF (*.aif *.aiff)"). The internal names go to ids.
  QStringList GetAllAsQtFormat(QStringList* ids = nullptr) const;
  // The whole set in the text form above.
  QString GetAsText() const;

  // Index of the filter with that internal name, or -1.
  int FindFilterIndexFromIntName(const QString& key) const;
  // Whether a pattern "*.ext" of some filter names the extension (case ignored).
  bool ExistExtension(const QString& ext) const;

  int Count() const { return int(m_filters.size()); }
  const TFilter& Filter(int i) const { return m_filters.at(i); }

private:
  static QVector<TFilter> Parse(const QString& text);

  QVector<TFilter> m_filters;
};
