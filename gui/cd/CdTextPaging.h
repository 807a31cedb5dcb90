#pragma once

// The paging of the CD-Text editor and browser: a vertical scroll bar whose
// positions are the pages, moved by the keys Page Up and Page Down (with
// Ctrl to the first and the last page) anywhere in the dialog.

class QScrollBar;
class QWidget;

enum class ECdTextPageMove
{
  kPrevious,
  kNext,
  kFirst,
  kLast,
};

// Moves the bar; a move beyond either end changes nothing.
void MoveCdTextPage(QScrollBar& bar, ECdTextPageMove move);
// The four shortcuts of the dialog, each moving the bar.
void AddCdTextPageShortcuts(QWidget& dialog, QScrollBar& bar);
