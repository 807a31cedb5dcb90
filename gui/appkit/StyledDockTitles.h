#pragma once

class QDockWidget;
class QString;

// Draws a dock's title in the two title colours of its colour marks
// ("<color1>SPECTRO</color1><color2>SCOPE</color2>"), words that touch in
// the marks touching on the screen, so that one word is never split in two;
// a title without marks is drawn as the style draws it.
void ShowStyledDockTitle(QDockWidget& dock, const QString& styledTitle);
