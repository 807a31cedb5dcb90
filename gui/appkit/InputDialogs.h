#pragma once
// Qt's standard input dialogs (a line of text, a number, a colour, a folder,
// a file to save), run as every modal dialog of the program is: through the
// modal runner, so that its one wait holds for them too and a test can work
// them. Main thread.
#include <QColor>
#include <QString>

#include <optional>

class QWidget;

// The text typed, or none when cancelled.
std::optional<QString> AskForText(QWidget* parent, const QString& title, const QString& label,
                                  const QString& text = QString());
// The number chosen between minimum and maximum, or none when cancelled.
std::optional<int> AskForInt(QWidget* parent, const QString& title, const QString& label, int value,
                             int minimum, int maximum, int step = 1);
// The colour chosen; invalid when cancelled.
QColor AskForColor(const QColor& initial, QWidget* parent);
// The folder chosen; empty when cancelled.
QString AskForFolder(QWidget* parent, const QString& title, const QString& folder);
// The file to save to; empty when cancelled.
QString AskForSaveFile(QWidget* parent, const QString& title, const QString& folder);
