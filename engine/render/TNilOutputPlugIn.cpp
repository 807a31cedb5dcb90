/*
 * Ends a queue without writing audio: blocks go to the job's analyser, if it has one, and stay
 * unchanged. OnInsertElement stores the rate and channel count that OnStartProcessing and the
 * analyser receive later. OnStartProcessing and OnPassEnd bracket a pass and share its index, and
 * the destructor turns what they recorded into the job's result.
 */
#include "engine/render/TNilOutputPlugIn.h"

#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/render/RenderQueueMessages.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"

#include <QCoreApplication>

const TPluginRef& NilOutputRef()
{
  static const TPluginRef ref = TPluginRef::Create(QStringLiteral("Nil Output"), kPluginTypeQueueNode);
  return ref;
}

const TPluginRef& MonMetaNormOutputRef()
{
  static const TPluginRef ref = TPluginRef::Create(QStringLiteral("MonMetaNormOutput"), kPluginTypeQueueNode);
  return ref;
}

TMontageMetaNormalizerOutputPlugIn::TMontageMetaNormalizerOutputPlugIn(CBQueueDispatcher callback,
                                                                       void* userData, TRenderJob job)
    : TNilOutputPlugIn(callback, userData, std::move(job))
{
  // The base constructor has already set the Nil Output reference, so this call has to follow it
  // to replace the name.
  SetPluginRef(MonMetaNormOutputRef());
}

TNilOutputPlugIn::TNilOutputPlugIn(CBQueueDispatcher callback, void* userData, TRenderJob job)
    : TAbstractAudioQueueElement(callback, userData, 0), m_job(std::move(job))
{
  SetPluginRef(NilOutputRef());
}

// Destroying the element is what reports the result, so the job stays unfinished as long as the
// element lives. A cancel outweighs a completed last pass and reports no names.
TNilOutputPlugIn::~TNilOutputPlugIn()
{
  // A queue that failed or was stopped never reaches its last pass end.
  if (m_lastPassEnded && !m_job->cancelled.load())
    m_job->SetFinished({}, m_job->outputNames);
  else
    m_job->SetFinished(m_job->cancelled.load()
                           ? TError::Cancelled()
                           : TError{QCoreApplication::translate("Render", "The rendering was stopped.")},
                       {});
}

int TNilOutputPlugIn::Process(TAudioBlockBuffer& block, int)
{
  if (m_job->analyser && block.frames > 0)
    m_job->analyser(block.Work(), m_inputChannels, block.frames);
  return block.frames;
}

int TNilOutputPlugIn::ProcessFinal(TAudioBlockBuffer& block)
{
  return Process(block, 0);
}

int TNilOutputPlugIn::OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32&)
{
  m_sampleRate = sampleRate;
  m_inputChannels = m_outputChannels = channels;
  reserved = 0;
  return 0;
}

int TNilOutputPlugIn::OnFormatChange(int, qint32& outputChannels, qint32& sampleRate, qint32& reserved,
                                     qint32&)
{
  sampleRate = m_sampleRate;
  // No channels leave this element, although the input count is kept for the analyser.
  outputChannels = 0;
  reserved = 0;
  return 0;
}

int TNilOutputPlugIn::OnStartProcessing(const TAudioQueueContext*, int)
{
  // The document is closed for editing from the first pass on, as for a
  // rendering into files: what is measured must stay what is heard.
  if (m_passIndex == 0 && !m_startTold) {
    m_startTold = true;
    TMainThreadVitalMessageManager::PostOrExecute(new TMessOnStartOfBackgroundQueue(m_job));
  }
  if (m_job->analysisPassStart)
    m_job->analysisPassStart(m_passIndex, m_sampleRate, m_inputChannels);
  return 0;
}

int TNilOutputPlugIn::OnPassEnd(int lastPass)
{
  if (m_job->analysisPassEnd)
    m_job->analysisPassEnd(m_passIndex);
  // Counted up only after the callback, so start and end of a pass give the same index: two passes
  // tell 0, 0, 1, 1.
  ++m_passIndex;
  if (lastPass)
    m_lastPassEnded = true;
  return 0;
}
