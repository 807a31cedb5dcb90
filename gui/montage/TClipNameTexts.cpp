/*
 * Keeps one prepared layout per clip name and lays a name out when it is first asked for.
 */
#include "gui/montage/TClipNameTexts.h"

#include <QTransform>

void TClipNameTexts::SetFont(const QFont& font)
{
  m_font = font;
  // These layouts were prepared with the old font.
  m_texts.clear();
}

const QStaticText& TClipNameTexts::Text(const QString& name)
{
  auto found = m_texts.find(name);
  if (found == m_texts.end()) {
    // Clearing here ends references handed out earlier, so a caller must not keep one across
    // calls.
    if (m_texts.size() > 1024)
      m_texts.clear();
    QStaticText text(name);
    text.setTextFormat(Qt::PlainText);
    text.prepare(QTransform(), m_font);
    found = m_texts.insert(name, text);
  }
  return *found;
}
