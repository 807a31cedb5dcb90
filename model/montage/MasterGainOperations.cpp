/*
 * Changes a montage's master gain and its position in the chain as undoable steps. Each operation
 * stores the value not applied now and exchanges it with the montage's on Execute, which Undo
 * calls as well; merging takes over the previous operation's stored value.
 */
#include "model/montage/MasterGainOperations.h"

#include "foundation/core/NumberTexts.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

namespace {

const TOperation::TTemplate kChangeGeneralGain("TOp_ChangeGeneralGain", 9,
                                               QT_TRANSLATE_NOOP("TOperation", "Change master gain"));
const TOperation::TTemplate kChangeGeneralGainPrePost("TOp_ChangeGeneralGainPrePost", 9,
                                                      QT_TRANSLATE_NOOP("TOperation", "Change master gain"));

// The montage's address serves as the key, so changes to two open montages have different keys.
qint64 KeyOf(const TMontage& montage)
{
  return qint64(reinterpret_cast<quintptr>(&montage));
}

QString LevelText(float gain)
{
  return QStringFromAudioLevel(gain, 1, 515);
}

} // namespace

TOp_ChangeGeneralGain::TOp_ChangeGeneralGain(TMontage& montage, float gain)
    : TOperation(kChangeGeneralGain, &montage, KeyOf(montage)), m_montage(montage), m_value(gain)
{
}

QString TOp_ChangeGeneralGain::GetDetailedDescription() const
{
  const float current = m_montage.OutputTrack().GetGain();
  // Once done, m_value is the old gain and the track has the new one; while undone it is the other
  // way round.
  const bool done = GetState() == kDone;
  return QCoreApplication::translate("AudioMontage", "Old gain: %1; New gain: %2")
      .arg(LevelText(done ? m_value : current), LevelText(done ? current : m_value));
}

bool TOp_ChangeGeneralGain::Execute(int notify)
{
  TAudioTrack& output = m_montage.OutputTrack();
  if (!(m_value != output.GetGain()))
    return false;
  m_value = output.ExchangeGain(m_value);
  if (notify)
    m_montage.Changes().Post(EMontageChange::kMasterGain);
  return true;
}

bool TOp_ChangeGeneralGain::MergeWithPreviousOperation(TOperation* previous)
{
  // For a drag from 1.0 over 0.8 to 0.5, this operation holds 0.8 and the previous one 1.0; taking
  // that makes undo return to 1.0. The cast requires an operation of this same type.
  m_value = static_cast<TOp_ChangeGeneralGain*>(previous)->m_value;
  return true;
}

TOp_ChangeGeneralGainPrePost::TOp_ChangeGeneralGainPrePost(TMontage& montage, int position)
    : TOperation(kChangeGeneralGainPrePost, &montage, KeyOf(montage)), m_montage(montage), m_value(position)
{
}

bool TOp_ChangeGeneralGainPrePost::Execute(int notify)
{
  // A reference, so that the swap below writes straight into the montage's properties.
  int& position = m_montage.Properties().masterGainPosition;
  if (m_value == position)
    return false;
  std::swap(m_value, position);
  if (notify)
    m_montage.Changes().Post(EMontageChange::kMasterGainPosition);
  return true;
}

bool TOp_ChangeGeneralGainPrePost::MergeWithPreviousOperation(TOperation* previous)
{
  m_value = static_cast<TOp_ChangeGeneralGainPrePost*>(previous)->m_value;
  return true;
}
