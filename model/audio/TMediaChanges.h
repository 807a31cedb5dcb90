#pragma once

// What changed in a medium (an audio file that montage clips and players
// play), told to those that use it as typed Qt signals. The medium owns one;
// only the document the medium is part of, and the code that changes the
// medium's content for it, post on it. Each signal goes out at once on the
// posting thread for a direct connection; a receiver in another thread gets
// it queued, as Qt delivers any signal, except SignalGoing, which its users
// connect directly: the medium is destroyed right after it.

#include "foundation/core/TFileName.h"

#include <QObject>

class TAbstractMedia;

// What part of a medium's content changed.
enum class EMediaContent
{
  kAudio,
  // An undo step without audio: markers, metadata.
  kOtherThanAudio
};

class TMediaChanges : public QObject
{
  Q_OBJECT
public:
  explicit TMediaChanges(TAbstractMedia& medium);

  void PostContentChanged(EMediaContent content = EMediaContent::kAudio);
  // The file was renamed, or saved under another name.
  void PostFileNameChanged(const TFileName& oldName, const TFileName& newName);
  // The document the medium is part of starts to go: users let go of the
  // medium before it is destroyed.
  void PostGoing();

signals:
  void SignalContentChanged(EMediaContent content);
  void SignalFileNameChanged(TFileName oldName, TFileName newName);
  void SignalGoing(TAbstractMedia* medium);

private:
  TAbstractMedia& m_medium;
};

Q_DECLARE_METATYPE(EMediaContent)
Q_DECLARE_METATYPE(TFileName)
