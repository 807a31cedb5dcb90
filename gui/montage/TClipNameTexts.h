#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>

// The clip names the track area draws, each laid out once in the names'
// font: a montage repeats few names over many clips, and laying out a text
// costs far more than drawing it.
class TClipNameTexts
{
public:
  void SetFont(const QFont& font);
  const QFont& Font() const { return m_font; }
  const QStaticText& Text(const QString& name);

private:
  QFont m_font;
  QHash<QString, QStaticText> m_texts;
};
