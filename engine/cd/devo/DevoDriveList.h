#pragma once
// A list of drives in the kit's configuration folder: one path a line,
// relative to the folder unless absolute; empty lines and lines starting
// with '#' are skipped. The file is at most 64 KiB. What is skipped is told
// with the list's name, the line and the cause.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

struct TDevoDriveList
{
  QStringList paths; // cleaned and absolute, in the order of the lines
  QStringList problems;
};

// The cause a path cannot be a drive, or an empty text for one that can.
using FnDevoDrivePathCheck = std::function<QString(const QString& path)>;

// `kind` names the drives in the message about more than `most` of them.
TDevoDriveList ParseDevoDriveList(const QByteArray& text, const QString& folder, const QString& listName,
                                  int most, const QString& kind, const FnDevoDrivePathCheck& check);
// The same for the list file in the folder; a folder without one gives none.
TDevoDriveList ReadDevoDriveList(const QString& configFolder, const QString& listName, int most,
                                 const QString& kind, const FnDevoDrivePathCheck& check);
