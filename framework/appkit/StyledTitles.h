#pragma once

#include <QString>

// Titles of tool windows and editors are written with colour marks around
// their words ("<color1>FILE</color1><color2>BROWSER</color2>"): the marks
// say which of the theme's two title colours a word takes where a title is
// drawn in colour. Tabs, frames and menus show the words alone.
// "FILE BROWSER" for the title above; a title without marks is returned as
// it is.
QString PlainTitleText(const QString& styledTitle);
