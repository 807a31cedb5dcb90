#pragma once

#include "engine/processing/TPluginUi.h"
#include "model/audio/TPluginRef.h"

#include <QPointer>
#include <QString>

#include <atomic>

class TAbstractAudioQueueElement;
class TAudioBlockBuffer;
class TRefOpcodes;

// The handle of a processing element: what queues, the master section and
// editors hold. Every element embeds one whose `element` points back at it;
// copies (an editor keeps one) share the element and clone its parameter
// set. Callers never reach the element's hooks directly: Dispatch goes
// through the opcode table, ProcessBlock and the parameter transfers through
// the helpers below.
class TPlugin
{
public:
  TPlugin() = default;
  TPlugin(const TPlugin& other);
  TPlugin& operator=(const TPlugin& other);
  ~TPlugin();

  // Sends an opcode to the element; 0 without one. Opcode 2 closes the
  // element and destroys it, and then clears `element` unless this is the
  // element's own handle (which is gone with it).
  int Dispatch(int opcode, void* data = nullptr, int value = 0, void* extra = nullptr);
  // Applies (or reads back) the parameters the selection names, then sets
  // the selection back to "changed".
  void SetParameter(TRefOpcodes* parameters, int selection);
  void GetParameter(TRefOpcodes* parameters, int selection);
  // On the queue's thread: meters, runs (or bypasses or mutes) the element
  // over the block and answers the frames it leaves.
  int ProcessBlock(TAudioBlockBuffer& block);
  // The same through the element's final processing; negative answers
  // become -1.
  int ProcessBlockFinal(TAudioBlockBuffer& block);
  // Sets only this handle's editor link (for the copy an editor keeps).
  void SetEditor(TPluginUi* editor) { editor_ = editor; }
  TPluginUi* GetEditor() const { return editor_.data(); }

  bool IsBypassed() const { return bypass.load() != 0; }
  bool IsClosing() const { return closing.load() != 0; }
  const QString& GetName() const { return ref.GetName(); }

  TPluginRef ref;
  TAbstractAudioQueueElement* element = nullptr;
  TRefOpcodes* parameters = nullptr;
  std::atomic<qint32> bypass{0};
  quint8 editorOwnedElsewhere = 0;
  quint8 secondFlag = 0;
  std::atomic<qint32> closing{0};
  bool ownsParameters = false;
  QString fileName;
  QString text;

private:
  void CopyFrom(const TPlugin& other);
  void ReleaseOwnedParameters();

  QPointer<TPluginUi> editor_;
};
