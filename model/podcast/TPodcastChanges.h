#pragma once

// What changed in a podcast, told to its views, lists and commands as typed
// Qt signals: each change goes out once with the row it concerns (-1 for
// none), then on SignalChanged for those that only need to know. The
// document owns one; only its own code posts on it.

#include "model/podcast/EPodcastChange.h"

#include <QObject>

class TPodcastChanges : public QObject
{
  Q_OBJECT
public:
  explicit TPodcastChanges(QObject* parent = nullptr) : QObject(parent) {}

  void Post(EPodcastChange change, int row = -1)
  {
    emit SignalItemChanged(change, row);
    emit SignalChanged(change);
  }

signals:
  void SignalChanged(EPodcastChange change);
  void SignalItemChanged(EPodcastChange change, int row);
};

Q_DECLARE_METATYPE(EPodcastChange)
