/*
 * Turns a page move into a new scroll bar value and ties four key sequences of a dialog to such
 * moves.
 */
#include "gui/cd/CdTextPaging.h"

#include <QScrollBar>
#include <QShortcut>

void MoveCdTextPage(QScrollBar& bar, ECdTextPageMove move)
{
  switch (move) {
  case ECdTextPageMove::kPrevious:
    // setValue clamps to the bar's range: at 0 the wanted -1 becomes 0 again, and no valueChanged
    // is sent.
    bar.setValue(bar.value() - 1);
    break;
  case ECdTextPageMove::kNext:
    bar.setValue(bar.value() + 1);
    break;
  case ECdTextPageMove::kFirst:
    bar.setValue(bar.minimum());
    break;
  case ECdTextPageMove::kLast:
    bar.setValue(bar.maximum());
    break;
  }
}

void AddCdTextPageShortcuts(QWidget& dialog, QScrollBar& bar)
{
  const struct
  {
    QKeySequence keys;
    ECdTextPageMove move;
  } shortcuts[] = {{QKeySequence(Qt::Key_PageDown), ECdTextPageMove::kNext},
                   {QKeySequence(Qt::Key_PageUp), ECdTextPageMove::kPrevious},
                   {QKeySequence(Qt::CTRL | Qt::Key_PageDown), ECdTextPageMove::kLast},
                   {QKeySequence(Qt::CTRL | Qt::Key_PageUp), ECdTextPageMove::kFirst}};
  for (const auto& shortcut : shortcuts) {
    // The lambda outlives the local table, so it captures a copy of the move.
    const ECdTextPageMove move = shortcut.move;
    QObject::connect(new QShortcut(shortcut.keys, &dialog), &QShortcut::activated, &bar,
                     [&bar, move] { MoveCdTextPage(bar, move); });
  }
}
