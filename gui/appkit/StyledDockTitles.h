#pragma once

class QDockWidget;
class QString;

// Draws a dock's title in the two title colours of its colour marks
// ("<color1>SPECTRO</color1><color2>SCOPE</color2>"), its marked words a
// space apart as in the plain title ("SPECTRO SCOPE"); a title without
// marks is drawn as the style draws it.
void ShowStyledDockTitle(QDockWidget& dock, const QString& styledTitle);
