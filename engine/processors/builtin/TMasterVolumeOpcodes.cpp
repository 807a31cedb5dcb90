/*
 * Keeps a gain array and a mix mode behind two indexed parameters and flags a parameter as changed
 * when it is written. The mode passes through SetValue and GetValue as a fraction, while the gains
 * pass through SetData and GetData, which hand over to SetGains and GetGains. The array and the
 * gain count are separate: the array holds at least eight entries, the count tells how many the
 * last SetGains named.
 */
#include "engine/processors/builtin/TMasterVolumeOpcodes.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstring>

TMasterVolumeOpcodes::TMasterVolumeOpcodes() : TBuiltInOpcodes(2), m_gains(kMinimumGains, 1.0f)
{
  SetValue(kGain, 0);
  SetValue(kMix, 0);
  SetPluginRef(TPluginRef::Create(QStringLiteral("Master Section Volume"), kPluginTypeMasterBuiltIn));
}

// For the same type both flags are set even when the values are equal, and the count is copied
// along with the array so that the two stay matched.
void TMasterVolumeOpcodes::CopyFrom(const TRefOpcodes& other)
{
  const auto* source = dynamic_cast<const TMasterVolumeOpcodes*>(TOpcodes::From(&other));
  if (!source) {
    TOpcodes::CopyFrom(other);
    return;
  }
  MarkChanged(kGain);
  MarkChanged(kMix);
  m_mode = source->m_mode;
  m_gainCount = source->m_gainCount;
  m_gains = source->m_gains;
}

void TMasterVolumeOpcodes::GrowGains()
{
  if (m_gains.size() < size_t(kMinimumGains))
    m_gains.resize(kMinimumGains, 1.0f);
}

QString TMasterVolumeOpcodes::GetParameterName(int index) const
{
  if (index == kGain)
    return QCoreApplication::translate("TMasterVolumeOpcodes", "Master gain");
  if (index == kMix)
    return QCoreApplication::translate("TMasterVolumeOpcodes", "Mix/Filter");
  return {};
}

const char* TMasterVolumeOpcodes::GetParameterTag(int index) const
{
  return index == kGain ? "gain" : index == kMix ? "Mix" : nullptr;
}

void TMasterVolumeOpcodes::GetParameterInfo(int index, TParameterInfo& info) const
{
  if (!IsValidIndex(index))
    return;
  info.unit.clear();
  if (index == kGain) {
    info.kind = 4;
    info.minimum = info.maximum = info.step = 0;
  } else {
    info.kind = 5;
    info.minimum = 0;
    info.maximum = 1;
    info.step = 0.01;
  }
}

double TMasterVolumeOpcodes::GetValue(int index)
{
  if (!IsValidIndex(index))
    return 0;
  // Reading takes the change: whoever asks next finds the flag already cleared.
  ClearChanged(index);
  return index == kMix ? m_mode / 100.0 : 0.0;
}

void TMasterVolumeOpcodes::SetValue(int index, double value)
{
  if (!IsValidIndex(index))
    return;
  MarkChanged(index);
  // The flag is already set here, so a NaN or infinite mode keeps the old one yet still counts as
  // a change. Clamping before scaling bounds the result to 100 million, which fits qint32.
  // Truncating would be wrong: 0.29 * 100 comes out just below 29.
  if (index == kMix && std::isfinite(value))
    m_mode = qint32(std::lround(std::clamp(value, -1e6, 1e6) * 100));
}

void TMasterVolumeOpcodes::SetGains(const float* gains, int count)
{
  GrowGains();
  count = std::max(0, count);
  if (m_gains.size() < size_t(count))
    m_gains.resize(size_t(count), 1.0f);
  // A null pointer sets the count but keeps the gains. A smaller count drops nothing: going from 8
  // to 2 leaves gains 2 to 7 in the array, where GetGains still finds them.
  if (gains)
    std::copy_n(gains, count, m_gains.begin());
  m_gainCount = count;
  MarkChanged(kGain);
}

void TMasterVolumeOpcodes::GetGains(float* gains, int count) const
{
  for (int i = 0; i < count; ++i)
    gains[i] = size_t(i) < m_gains.size() ? m_gains[size_t(i)] : 1.0f;
}

void TMasterVolumeOpcodes::SetData(int index, const char* bytes, int length)
{
  if (index != kGain || !bytes || length < 0)
    return;
  // The length counts floats, so the source must hold length * sizeof(float) bytes. Copying them
  // avoids reading floats through a pointer that may not be aligned for them.
  std::vector<float> gains(static_cast<size_t>(length));
  std::memcpy(gains.data(), bytes, gains.size() * sizeof(float));
  SetGains(gains.data(), length);
}

void TMasterVolumeOpcodes::GetData(int index, char* destination, int size)
{
  if (index != kGain || !destination || size <= 0)
    return;
  std::vector<float> gains(static_cast<size_t>(size));
  GetGains(gains.data(), size);
  std::memcpy(destination, gains.data(), gains.size() * sizeof(float));
}

int TMasterVolumeOpcodes::GetDataSize(int index, int& elementCount, int& elementSize) const
{
  if (index != kGain)
    return -1;
  // The count last set, not the array's size: 0 on a new object, although it holds eight gains.
  elementCount = m_gainCount;
  elementSize = int(sizeof(float));
  return 1;
}

QString TMasterVolumeOpcodes::GetValueText(int index)
{
  if (index != kMix)
    return {};
  ClearChanged(index);
  // The padding spaces are part of the translation keys. A mode without a case, such as 7, keeps
  // this text.
  const char* text = "  OFF  ";
  switch (EMixFilterMode(m_mode)) {
  case EMixFilterMode::kMono:
    text = " MONO ";
    break;
  case EMixFilterMode::kLeft:
    text = " LEFT ";
    break;
  case EMixFilterMode::kRight:
    text = " RIGHT ";
    break;
  case EMixFilterMode::kMid:
    text = " MID ";
    break;
  case EMixFilterMode::kSide:
    text = " SIDE ";
    break;
  case EMixFilterMode::kStereo:
    text = "STEREO";
    break;
  case EMixFilterMode::kMonoInverted:
    text = " MONO INV ";
    break;
  default:
    break;
  }
  return QCoreApplication::translate("TMasterVolumeOpcodes", text);
}
