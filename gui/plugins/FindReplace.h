#pragma once

#include <QString>

class QWidget;

// A find-and-replace request: what to find, what to put in its place and
// whether case counts. The dialog fills in what the user typed.
struct TFindReplace
{
  QString title;
  QString find;
  QString replace;
  Qt::CaseSensitivity caseSensitivity = Qt::CaseSensitive;
};

// Asks for the texts of the request in a small dialog titled with its
// title, starting from what it holds; false when the user cancels.
bool FindReplace(QWidget* parent, TFindReplace& request);
