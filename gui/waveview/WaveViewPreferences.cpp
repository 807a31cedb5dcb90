/*
 * Both stores are function statics built on first call; the style list starts with one entry.
 */
#include "gui/waveview/WaveViewPreferences.h"

#include "gui/waveview/TWaveStyle.h"

TWaveViewPreferences& WaveViewPreferences()
{
  static TWaveViewPreferences preferences;
  return preferences;
}

std::vector<TWaveStyle>& WaveStyleList()
{
  static std::vector<TWaveStyle> styles(1);
  return styles;
}
