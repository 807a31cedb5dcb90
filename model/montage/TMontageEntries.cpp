// Small answers of the montage to the document framework and the audio
// document base.

#include "model/montage/MasterGainOperations.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/TMontage.h"

void TMontage::RevertIfOwned()
{
  // An unowned or unmodified montage is left alone. Otherwise the count passed is the whole undo
  // history, so one call takes back every undoable step.
  if (m_ownerDocument && IsMontageModified())
    (void)UndoOperation(GetNumUndoableOperations()); // the history's own hooks report what it undid
}

bool TMontage::ChangeSampleRate(qint32 rate)
{
  // The same rate is turned away before SetSampleRate is tried, so false means either no change or
  // a refusal, and in both cases nothing is marked or posted.
  if (rate == GetSampleRate() || !SetSampleRate(rate))
    return false;
  m_timeFormat.metrics = TTimeMetrics(rate);
  SetChangedStatus(true);
  m_changes.Post(EMontageChange::kSampleRate);
  return true;
}

void TMontage::SetRulerFormat(const TTimeFormat& format)
{
  if (format == m_timeFormat)
    return;
  // Unlike a new sample rate, this does not set the changed status: listeners redraw, but the
  // montage is not marked for saving.
  m_timeFormat = format;
  m_changes.Post(EMontageChange::kViewOption);
}

int TMontage::GetUnmodifiedClosingMode() const
{
  // The value -1 stands for no override; Save puts it back to -1 once it has written the content,
  // so an override lasts for one written save.
  return m_closingModeOverride == -1 ? MontageSettings().unmodifiedClosingMode : m_closingModeOverride;
}

TSubmitResult TMontage::ChangeGeneralGain(float gain)
{
  return SubmitOperation(std::make_unique<TOp_ChangeGeneralGain>(*this, gain));
}

TSubmitResult TMontage::ChangeGeneralGainPrePost(int position)
{
  return SubmitOperation(std::make_unique<TOp_ChangeGeneralGainPrePost>(*this, position));
}
