/*
 * Forwards opcodes, parameter transfers and audio blocks from a handle to the element it points
 * at; without an element nothing happens and the answer is 0. Both block methods clamp the frame
 * count, meter the input, then process the working buffers in place or pass them through. Several
 * handles may point at one element, but each copy clones the parameter set, so ownership of the
 * set is tracked per handle.
 */
#include "engine/processing/TPlugin.h"

#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processing/TOpcodes.h"
#include "engine/processing/TPluginUi.h"
#include "foundation/core/FastMemory.h"

#include <algorithm>

namespace {

// A bypassed element that widens mono hands channel 0 on to the others.
void PassThroughBypassed(const TAbstractAudioQueueElement& target, float** buffers, int blockChannels,
                         int count)
{
  // The block may carry fewer channels than the element puts out, so the smaller count bounds the
  // copy. With one input, two outputs and a two-channel block, channel 1 receives channel 0; with
  // two inputs and two outputs nothing is copied, as the buffers already hold the sound.
  const int outputChannels = std::min(target.GetOutputChannels(), blockChannels);
  if (buffers && target.GetInputChannels() < target.GetOutputChannels() && target.GetOutputChannels() >= 2)
    for (int c = 1; c < outputChannels; ++c)
      FastCopyEx(buffers[c], buffers[0], count);
}

} // namespace

TPlugin::TPlugin(const TPlugin& other)
{
  CopyFrom(other);
}

TPlugin& TPlugin::operator=(const TPlugin& other)
{
  // Without this test a self-assignment would release the parameter set before it could be cloned.
  if (this != &other)
    CopyFrom(other);
  return *this;
}

TPlugin::~TPlugin()
{
  // Copies share the editor link, so the editor is unlinked only if it still points at this very
  // handle; a dying copy must not cut off another one.
  if (TPluginUi* editor = editor_.data(); editor && editor->GetHandleLink() == this)
    editor->SetHandleLink(nullptr);
  ReleaseOwnedParameters();
}

void TPlugin::CopyFrom(const TPlugin& other)
{
  ref = other.ref;
  element = other.element;
  editor_ = other.editor_;
  bypass.store(other.bypass.load());
  editorOwnedElsewhere = other.editorOwnedElsewhere;
  secondFlag = other.secondFlag;
  closing.store(other.closing.load());
  fileName = other.fileName;
  text = other.text;
  // Releases the old set while its pointer is still known, and leaves the handle without
  // parameters if the other has none to clone.
  ReleaseOwnedParameters();
  if (TOpcodes* set = TOpcodes::From(other.parameters)) {
    parameters = set->Clone();
    ownsParameters = parameters != nullptr;
  }
}

void TPlugin::ReleaseOwnedParameters()
{
  if (ownsParameters)
    if (TOpcodes* set = TOpcodes::From(parameters))
      set->Release();
  parameters = nullptr;
  ownsParameters = false;
}

int TPlugin::Dispatch(int opcode, void* data, int value, void* extra)
{
  TAbstractAudioQueueElement* target = element;
  if (!target)
    return 0;
  if (opcode != kOpClose)
    return target->Dispatcher(opcode, data, value, extra);
  target->Dispatcher(kOpClose, data, value, nullptr);
  // Compared before the delete, because the element's own handle lives inside the element;
  // afterwards neither it nor this handle's members may be read in that case.
  const bool ownHandle = this == &target->Handle();
  delete target;
  // The element's own handle went with the element: touch nothing of it.
  if (!ownHandle)
    element = nullptr;
  return 1;
}

void TPlugin::SetParameter(TRefOpcodes* set, int selection)
{
  TOpcodes* opcodes = TOpcodes::From(set);
  if (!element || !opcodes)
    return;
  // The selection travels inside the set, so it has to be in place before the element reads it.
  opcodes->SetSelection(selection);
  element->SetParameters(*set);
  opcodes->SetSelection(TOpcodes::kSelectChanged);
}

void TPlugin::GetParameter(TRefOpcodes* set, int selection)
{
  TOpcodes* opcodes = TOpcodes::From(set);
  if (!element || !opcodes)
    return;
  opcodes->SetSelection(selection);
  element->GetParameters(*set);
  opcodes->SetSelection(TOpcodes::kSelectChanged);
}

int TPlugin::ProcessBlock(TAudioBlockBuffer& block)
{
  TAbstractAudioQueueElement* target = element;
  if (!target)
    return 0;
  // Never runs past the buffers: 1024 frames in a block with capacity 512 become 512.
  int count = std::min(block.frames, block.capacity);
  float** buffers = block.Work();
  // Most meters are off: no call for them.
  if (target->m_inputMeter.IsActive())
    target->Meter(target->m_inputMeter, buffers, target->m_inputChannels, count);
  // An element that is off, or bypassed in its slot-state record, passes
  // the block on unprocessed.
  if (IsBypassed() || target->m_processOff.load()) {
    PassThroughBypassed(*target, buffers, block.channels, count);
  } else if (target->m_processMuted.load()) {
    // Muting skips the element but keeps the frame count, so the block goes on as silence of the
    // same length.
    const int outputChannels = std::min(target->m_outputChannels, block.channels);
    for (int c = 0; c < outputChannels && buffers; ++c)
      FastZeroEx(buffers[c], count);
  } else {
    // No lock: a bypass switch, which stops or starts the element, runs
    // between the queue's blocks (TAudioQueue::RunBetweenBlocks).
    count = target->Process(block, 0);
  }
  // Work() is asked again, so the meter reads the buffers the block holds after processing.
  if (count > 0 && target->m_outputMeter.IsActive())
    target->Meter(target->m_outputMeter, block.Work(), target->m_outputChannels,
                  std::min(count, block.capacity));
  return count;
}

int TPlugin::ProcessBlockFinal(TAudioBlockBuffer& block)
{
  TAbstractAudioQueueElement* target = element;
  if (!target)
    return 0;
  int count = std::min(block.frames, block.capacity);
  float** buffers = block.Work();
  target->Meter(target->m_inputMeter, buffers, target->m_inputChannels, count);
  // Here a bypass returns before the output meter, and the off and mute states are not consulted.
  if (IsBypassed()) {
    PassThroughBypassed(*target, buffers, block.channels, count);
    return count;
  }
  count = target->ProcessFinal(block);
  if (count < 0)
    return -1;
  if (count > 0)
    target->Meter(target->m_outputMeter, block.Work(), target->m_outputChannels,
                  std::min(count, block.capacity));
  return count;
}
