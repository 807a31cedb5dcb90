#pragma once

// What a montage clip or a player can play: an open audio document, or the
// empty medium of a reference without one. The answers here are those of
// the empty medium; a document that is a medium answers them from its data.
// Its users hear what changed through the typed signals of Changes(): the
// content, the file name, and that the medium goes. Destroying a medium
// destroys the whole object it is part of.

#include "foundation/core/TFileName.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/TMediaChanges.h"
#include "model/audio/TRecordedSequencerProject.h"
#include "model/audio/TTimeFormat.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

class QObject;
class TDocument;
class TMarkerSequence;
class TMultiFileBuffer;
class TSamplePattern;
struct TFileAccessOptions;

class TAbstractMedia
{
public:
  explicit TAbstractMedia(TDocument* owner);
  virtual ~TAbstractMedia();
  TAbstractMedia(const TAbstractMedia&) = delete;
  TAbstractMedia& operator=(const TAbstractMedia&) = delete;

  TMediaChanges& Changes() { return m_changes; }

  TDocument* GetOwnerDocument() const { return m_owner; }

  // True for a medium that is an open document.
  virtual bool IsSharedMedia() const { return false; }
  virtual int GetMediaType() const { return 0; }
  int GetMediaKind() const { return GetMediaType(); }
  // Copies the pattern into the out value; false when there is none.
  virtual bool GetMediaSamplePattern(TSamplePattern& pattern) const;
  virtual frame_t GetMediaLength() const { return 0; }
  // The length converted to the rate: length x rate / own rate.
  frame_t GetMediaLengthAtRate(qint32 rate) const;

  // Documents using the medium (montages); the remaining count.
  virtual void AddMediaUser() {}
  virtual int RemoveMediaUser() { return 0; }

  // One name, or two for a split stereo pair; with `compact` their compact
  // union goes to the text.
  virtual void GetFileNames(TFileName* primary, TFileName* second, bool compact, QString* compactText) const;
  // No file name chosen by the user.
  virtual bool IsUntitled() const { return false; }
  virtual QString GetMediaTitle() const { return QString(); }
  virtual TFileName GetMediaRefFileName() const { return TFileName(); }
  virtual TFileName GetMediaFileName() const { return TFileName(); }
  virtual qint64 GetFileSize() const { return 0; }
  virtual QDateTime GetFileDate() const { return QDateTime(); }
  virtual bool HasChanges() const { return false; }
  virtual QByteArray GetUniqueId() const { return QByteArray(); }
  virtual QObject* GetMediaObject() const { return nullptr; }
  virtual TMarkerSequence* GetMediaMarkerSequence() const { return nullptr; }
  // Whether the medium's file names the sequencer project it was rendered
  // from; asks the file alone, so that enabling a command stays cheap.
  virtual bool HasSequencerProject() const { return false; }
  // That project with its asset's times, read once and kept; an empty
  // project when the file names none that can be used.
  virtual TRecordedSequencerProject ReadSequencerProject() const { return {}; }
  virtual qint64 GetOptionalMediaId() const { return 0; }
  // A position as the medium's main view tells it on its ruler; empty while
  // no view has told the medium its format.
  virtual QString FormatTime(frame_t position) const;
  // The main view tells its time format here whenever it changes.
  void SetShownTimeFormat(const TTimeFormat& format) { m_shownTimeFormat = format; }

  // Reads. The buffers hold one pointer per channel of the pattern; the
  // empty medium writes silence and answers the count.
  virtual int ReadThroughCollector(float** buffers, frame_t start, int count, int flag);
  virtual int ReadBlockCached(TMultiFileBuffer* buffer, int readerId, frame_t start, int count,
                              quint64 channelMask, float** buffers, int column,
                              const TFileAccessOptions* options, bool prefetch, int midSide, bool invert);
  virtual void ReleaseCachedIterators(int readerId) { Q_UNUSED(readerId); }
  virtual bool SetBwfTimeReference(qint64 reference);
  virtual qint64 GetBwfTimeReference() const { return -1; }
  virtual void ClearMediaFlag() {}

  // A file that montage editing wrote for a change not saved yet: while
  // the montage that made it throws its changes away (a discard, see
  // ClipMediaDiscard.h), the document of the file deletes it when it goes.
  // The montage's save clears the mark, so the file then stays.
  bool IsCreatedForMontage() const { return m_createdForMontage; }
  void SetCreatedForMontage(bool created) { m_createdForMontage = created; }

private:
  TDocument* m_owner;
  TMediaChanges m_changes{*this};
  bool m_createdForMontage = false;
  std::optional<TTimeFormat> m_shownTimeFormat;
};

Q_DECLARE_METATYPE(TAbstractMedia*)
