#pragma once
// Brackets one edit of an audio-file document: opening captures the state
// the edit will replace, Commit records it as an undo step when something
// really changed, and leaving without Commit (an exception, an early return)
// puts the document back into that state.
#include <QString>

#include <memory>

class IWaveUndoDocument;
class TWave;
class TWaveUndoDocument;
class TWaveUndoMemento;

class TWaveUndoScope
{
public:
  // parts: TWaveUndoMemento::kAudioPart and/or kMarkerPart. A non-zero
  // operationId with mergeWithSame joins the edit to a directly preceding
  // step of the same id, which already holds the older state.
  TWaveUndoScope(IWaveUndoDocument& document, quint32 parts, const QString& name, int operationId = 0,
                 bool quiet = false, bool record = true, bool mergeWithSame = false);
  TWaveUndoScope(TWave& wave, quint32 parts, const QString& name, int operationId = 0, bool quiet = false,
                 bool record = true, bool mergeWithSame = false);
  ~TWaveUndoScope();
  TWaveUndoScope(const TWaveUndoScope&) = delete;
  TWaveUndoScope& operator=(const TWaveUndoScope&) = delete;

  // True when a step was recorded; later calls answer false.
  bool Commit();
  // Keeps the edit without a step: it went to the file on disk at once
  // (tags rewritten in place), so there is nothing left to undo in the
  // document.
  void KeepWithoutStep();

private:
  void Open(bool record, bool mergeWithSame);

  std::unique_ptr<TWaveUndoDocument> m_ownDocument;
  IWaveUndoDocument& m_document;
  std::unique_ptr<TWaveUndoMemento> m_before;
  QString m_name;
  quint32 m_parts;
  int m_operationId;
  bool m_quiet;
  bool m_committed = false;
};
