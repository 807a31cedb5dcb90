#pragma once

#include "foundation/core/TAbstractMainThreadVitalMessage.h"
#include "foundation/core/TResult.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

struct TRenderedAudioDelivery;
class TWave;

// One finished output file handed to the main thread, where the documents
// live: its Execute puts the written audio where the delivery asks
// (TWaveRangeProcessing::DeliverRenderedAudio). On the main thread the
// finishing task runs it at once and reads its outcome; from another thread
// it is posted and the task goes on, since the main thread may itself be
// waiting for that task: its failure then goes to the receiver.
class TMessTerminateWaveRendering : public TAbstractMainThreadVitalMessage
{
public:
  using FnFailed = std::function<void(const TError& error)>;

  TMessTerminateWaveRendering(std::shared_ptr<TRenderedAudioDelivery> delivery, bool autoDelete,
                              FnFailed failed = {});
  ~TMessTerminateWaveRendering() override;

  // Result 1 when a document took the audio.
  void Execute() override;

  // After Execute: the document that shows the result (null when none), or
  // why the audio could not be delivered.
  const TResult<TWave*>& Outcome() const { return m_outcome; }

private:
  std::shared_ptr<TRenderedAudioDelivery> m_delivery;
  // The document may be closed before the message runs.
  QPointer<QObject> m_target;
  FnFailed m_failed;
  TResult<TWave*> m_outcome{static_cast<TWave*>(nullptr)};
};
