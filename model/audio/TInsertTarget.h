#pragma once

// Where an insertion goes: a montage or audio-file document (held weakly),
// a position (-1: the document's cursor), a track index (-1: none), options
// and a cursor offset. The empty target has no document.

#include "model/audio/AudioTypes.h"
#include "model/audio/TAudioObject.h"

#include <QPointer>

class TInsertTarget
{
public:
  enum EFlag
  {
    kMoveCursorAfterInsertion = 0x1,
    kMarkInsertedAudio = 0x2, // markers around the inserted audio
    kInsertOption3 = 0x4
  };

  TInsertTarget() = default;
  explicit TInsertTarget(TAudioObject* document, frame_t position = -1, qint32 index = -1, qint32 flags = 0,
                         frame_t cursorOffset = 0)
      : m_document(document), m_position(position), m_index(index), m_flags(flags),
        m_cursorOffset(cursorOffset)
  {
  }

  void Reset() { *this = TInsertTarget(); }
  bool IsEmpty() const { return m_document.isNull(); }

  TAudioObject* GetDocument() const { return m_document.data(); }
  void SetDocument(TAudioObject* document) { m_document = document; }
  frame_t GetPosition() const { return m_position; }
  void SetPosition(frame_t position) { m_position = position; }
  // The position, or the document's cursor for -1 (-1 without a document).
  frame_t GetEffectivePosition() const
  {
    return m_position >= 0 ? m_position : m_document ? m_document->GetCursor() : -1;
  }
  qint32 GetIndex() const { return m_index; }
  void SetIndex(qint32 index) { m_index = index; }
  qint32 GetFlags() const { return m_flags; }
  void SetFlags(qint32 flags) { m_flags = flags; }
  bool HasFlag(qint32 flag) const { return (m_flags & flag) != 0; }
  frame_t GetCursorOffset() const { return m_cursorOffset; }
  void SetCursorOffset(frame_t offset) { m_cursorOffset = offset; }

private:
  QPointer<TAudioObject> m_document;
  frame_t m_position = -1;
  qint32 m_index = -1;
  qint32 m_flags = 0;
  frame_t m_cursorOffset = 0;
};
