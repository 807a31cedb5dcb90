#pragma once
// The audio-file document as a medium: what a montage clip or a player asks
// of an open audio file (its pattern, length, names, file, markers and the
// cached reads of its channels), and the publisher of its medium events
// (content changed, file name changed) that its views subscribe to. Part of
// the document, made and destroyed with it.
#include "model/audio/TAbstractMedia.h"
#include "model/document/TCachedIteratorTable.h"

class TWave;

class TWaveMedia final : public TAbstractMedia
{
public:
  explicit TWaveMedia(TWave& document);

  bool IsSharedMedia() const override { return true; }
  bool GetMediaSamplePattern(TSamplePattern& pattern) const override;
  frame_t GetMediaLength() const override;
  void AddMediaUser() override;
  int RemoveMediaUser() override;
  void GetFileNames(TFileName* first, TFileName* second, bool compact, QString* compactText) const override;
  bool IsUntitled() const override;
  QString GetMediaTitle() const override;
  // The file the audio is read from (the decoded copy's source), else the
  // document's name.
  TFileName GetMediaFileName() const override;
  qint64 GetFileSize() const override;
  QDateTime GetFileDate() const override;
  bool HasChanges() const override;
  QByteArray GetUniqueId() const override;
  QObject* GetMediaObject() const override;
  TMarkerSequence* GetMediaMarkerSequence() const override;
  bool HasSequencerProject() const override;
  TRecordedSequencerProject ReadSequencerProject() const override;

  // Reads through a collector of the whole document; takes the document
  // mutex.
  int ReadThroughCollector(float** buffers, frame_t start, int count, int flag) override;
  // Reads through the cached iterators of the reader; takes the document
  // mutex.
  int ReadBlockCached(TMultiFileBuffer* buffer, int readerId, frame_t start, int count, quint64 channelMask,
                      float** buffers, int column, const TFileAccessOptions* options, bool prefetch,
                      int transform, bool invert) override;
  void ReleaseCachedIterators(int readerId) override;
  // Drops every reader's cached iterators, before the channels they read
  // are replaced; the caller holds the document mutex.
  void DropCachedIterators() { m_cachedIterators.Clear(); }
  // The BWF time reference of a Wave document's "bext" chunk: -1 for other
  // types or without the chunk, 0 for a short chunk.
  qint64 GetBwfTimeReference() const override;
  // Stores it (adding the chunk when missing) and marks the document changed;
  // false for other types or when nothing changed.
  bool SetBwfTimeReference(qint64 reference) override;

  // Whether the last montage that used the file let it go while throwing
  // its changes away and the file was written only for them: the document
  // then deletes the file when it goes.
  bool DiscardsFile() const { return m_discardsFile; }

private:
  TWave& m_document;
  TCachedIteratorTable m_cachedIterators;
  bool m_discardsFile = false;
};
