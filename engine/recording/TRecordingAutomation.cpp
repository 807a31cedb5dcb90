/*
 * Turns level hints and timer ticks into at most one action each, with just enough state to keep
 * from asking twice. The silence rules for stop, pause and markers share one counter. The level
 * path and the time path share m_autoStarted and m_pending, so a start by sound also uses up the
 * timed start. Reset and ComputeTimes belong to the start of a recording, before the first hint or
 * tick.
 */
#include "engine/recording/TRecordingAutomation.h"

#include "engine/recording/TRecordConfig.h"

// The start and stop times stay as they are; ComputeTimes renews those whose rule is on.
void TRecordingAutomation::Reset()
{
  m_autoStarted = false;
  m_pending = false;
  m_silenceMs = 0;
}

// A level equal to the threshold still counts as silence. With silenceMs 1000 and blocks of 100
// ms, the tenth quiet block in a row answers true.
bool TRecordingAutomation::CountSilence(const TRecordConfig& config, int ms, float level)
{
  if (level > config.silenceThreshold) {
    m_silenceMs = 0;
    return false;
  }
  m_silenceMs += ms;
  return m_silenceMs >= config.silenceMs;
}

TRecordingAutomation::TDecision TRecordingAutomation::ProcessLevelHint(const TRecordConfig& config,
                                                                       const TRecorderState& state, int ms,
                                                                       float level)
{
  TDecision decision;
  const bool running = state.recording && !state.paused;
  if (config.autoStartOnSound && !m_autoStarted && state.recording && state.paused &&
      level >= config.startThreshold) {
    decision.action = kResume;
    decision.pauseMarker = config.autoPauseOnSilence && config.markersAtPause && state.fileHasAudio;
    m_autoStarted = true;
    m_silenceMs = 0;
    return decision;
  }
  // While nothing is pending the rules rank stop, pause, marker: the first one switched on answers
  // and the lower ones do not see the hint.
  if (config.autoStopOnSilence && !m_pending) {
    if (running && CountSilence(config, ms, level)) {
      m_pending = true;
      m_silenceMs = 0;
      decision.action = kStop;
    }
    return decision;
  }
  if (config.autoPauseOnSilence && !m_pending) {
    if (running && CountSilence(config, ms, level)) {
      m_pending = true;
      m_silenceMs = 0;
      // Arms the sound start again, so that the next loud block can resume.
      m_autoStarted = false;
      decision.action = kPause;
    }
    return decision;
  }
  if (config.markersAtSilence) {
    if (running && CountSilence(config, ms, level)) {
      m_silenceMs = INT_MIN;
      decision.action = kSilenceMarker;
    }
    return decision;
  }
  m_silenceMs = 0;
  return decision;
}

QDateTime TRecordingAutomation::StartTimeFor(const TRecordConfig& config, const QDateTime& now)
{
  QDateTime start(now.date(), QTime(0, 0), now.timeSpec());
  if (config.startTomorrow)
    start = start.addDays(1);
  return start.addSecs(config.startTime.GetSeconds());
}

void TRecordingAutomation::ComputeTimes(const TRecordConfig& config, const QDateTime& now)
{
  if (config.autoStopOnTime)
    m_stopTime = now.addSecs(config.duration.GetSeconds());
  if (config.autoStartOnTime)
    m_startTime = StartTimeFor(config, now);
}

TRecordingAutomation::EAction TRecordingAutomation::ProcessTime(const TRecordConfig& config,
                                                                const TRecorderState& state,
                                                                const QDateTime& now)
{
  if (!state.recording || !(config.autoStartOnTime || config.autoStopOnTime))
    return kNothing;
  if (state.paused) {
    if (config.autoStartOnTime && !m_autoStarted && m_startTime.isValid() && now >= m_startTime) {
      m_autoStarted = true;
      // The duration counts from the actual start, so the stop time from ComputeTimes is replaced.
      if (config.autoStopOnTime)
        m_stopTime = now.addSecs(config.duration.GetSeconds());
      return kResume;
    }
    return kNothing;
  }
  if (config.autoStopOnTime && !m_pending && m_stopTime.isValid() && now >= m_stopTime) {
    m_pending = true;
    return kStop;
  }
  return kNothing;
}
