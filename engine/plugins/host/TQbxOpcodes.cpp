/*
 * Keeps a hosted plug-in's state either as one opaque chunk or as an array of floats, and serves
 * it through indexed parameters. m_isChunk says which form holds, and reading, writing and copying
 * the array parameter branch on it; the shell gives its first value, SetChunk and
 * SetParameterValues switch it later. Callers ask GetDataSize for count and element size before
 * they fetch with GetData. The preset methods join chunk and controller state under a class id,
 * and split them again.
 */
#include "engine/plugins/host/TQbxOpcodes.h"

#include "engine/plugins/qbx3/PresetFile.h"
#include "foundation/core/Logging.h"

#include <algorithm>
#include <cstring>

TQbxOpcodes::TQbxOpcodes(const TPluginRef& ref, const TQbxShell* shell) : TOpcodes(kCount)
{
  SetPluginRef(ref);
  if (shell && shell->HasInstance())
    m_shell.Assign(*shell);
  // Asked after the assignment, so a given instance decides the form; without one the still empty
  // shell answers.
  m_isChunk = m_shell.UsesChunks();
}

TQbxOpcodes::TQbxOpcodes(const TQbxOpcodes& other)
    : TOpcodes(other), m_values(other.m_values), m_controllerState(other.m_controllerState),
      m_chunk(other.m_chunk), m_unnamed(other.m_unnamed), m_bankCode(other.m_bankCode),
      m_isChunk(other.m_isChunk), m_programName(other.m_programName), m_shell(other.m_shell)
{
}

TRefOpcodes* TQbxOpcodes::Clone() const
{
  return &(new TQbxOpcodes(*this))->GetRef();
}

void TQbxOpcodes::CopyFrom(const TRefOpcodes& other)
{
  auto* source = dynamic_cast<TQbxOpcodes*>(TOpcodes::From(&other));
  // Copying onto itself must stop here, because the clears below would empty the source's chunk
  // before it is read.
  if (!source || source == this)
    return;
  // A source with parameter values leaves both of these empty, even if it has a controller state.
  // The shell is not taken over, unlike in the copy constructor.
  m_chunk.clear();
  m_controllerState.clear();
  m_isChunk = source->m_isChunk;
  if (m_isChunk) {
    m_chunk = source->m_chunk;
    m_controllerState = source->m_controllerState;
  } else {
    m_values = source->m_values;
  }
  m_unnamed = source->m_unnamed;
  m_programName = source->m_programName;
  m_bankCode = source->m_bankCode;
}

QString TQbxOpcodes::GetParameterName(int index) const
{
  static const char* const kNames[] = {"Array", "NumParam", "", "Name", "Gui State", "BankCode"};
  return IsValidIndex(index) ? QString::fromLatin1(kNames[index]) : QString();
}

const char* TQbxOpcodes::GetParameterTag(int index) const
{
  static const char* const kTags[] = {"Array", "NumParam", nullptr, "Name", "Gui", "BankCode"};
  return IsValidIndex(index) ? kTags[index] : nullptr;
}

void TQbxOpcodes::GetParameterInfo(int index, TParameterInfo& info) const
{
  // Starting from a fresh record, kUnnamed and unknown indices answer with the defaults, not with
  // what the caller's record held before.
  info = TParameterInfo();
  switch (index) {
  case kArray:
  case kGui:
    info.kind = 4;
    break;
  case kNumParam:
    info.kind = 1;
    info.step = 1;
    break;
  case kName:
    info.kind = 3;
    break;
  case kBankCode:
    info.kind = 1;
    info.minimum = 0;
    info.maximum = 10000;
    info.step = 1;
    break;
  default:
    break;
  }
}

double TQbxOpcodes::GetValue(int index)
{
  ClearChanged(index);
  switch (index) {
  case kNumParam:
    return m_isChunk ? 0 : m_values.size();
  case kUnnamed:
    return m_unnamed;
  case kBankCode:
    return m_bankCode;
  default:
    return 0;
  }
}

void TQbxOpcodes::SetValue(int index, double value)
{
  MarkChanged(index);
  // Fractions are cut toward zero, so 4.9 is stored as 4. A write to kNumParam is dropped, as that
  // count follows m_values.
  if (index == kUnnamed)
    m_unnamed = int(value);
  else if (index == kBankCode)
    m_bankCode = int(value);
}

void TQbxOpcodes::SetData(int index, const char* bytes, int length)
{
  MarkChanged(index);
  switch (index) {
  case kArray:
    // The length counts bytes for a chunk but floats for values, so the form must be settled
    // before the data arrives.
    if (m_isChunk) {
      // A QByteArray built with a negative size would read on to a terminator, which binary data
      // need not have.
      m_chunk = QByteArray(bytes, std::max(length, 0));
    } else {
      // Grows zero-filled, never shrinks.
      if (m_values.size() < length)
        m_values.resize(length);
      // With three values held and a length of 2, the first two are replaced and the third stays.
      std::memcpy(m_values.data(), bytes, sizeof(float) * size_t(std::max(length, 0)));
    }
    break;
  case kName:
    // Up to the terminator, which a length of -1 asks for and a given length may include.
    SetProgramName(QString::fromLocal8Bit(bytes, length < 0 ? int(std::strlen(bytes))
                                                            : int(qstrnlen(bytes, uint(length)))));
    break;
  case kGui:
    m_controllerState = QByteArray(bytes, std::max(length, 0));
    break;
  default:
    break;
  }
}

void TQbxOpcodes::GetData(int index, char* destination, int size)
{
  switch (index) {
  case kArray:
    if (m_isChunk) {
      // A chunk is handed out whole or not at all: a buffer of 7 for 8 bytes stays untouched,
      // while parameter values are copied as far as they fit.
      if (size >= m_chunk.size())
        std::memcpy(destination, m_chunk.constData(), size_t(m_chunk.size()));
    } else {
      std::memcpy(destination, m_values.constData(),
                  sizeof(float) * size_t(std::min(size, int(m_values.size()))));
    }
    break;
  case kName: {
    // With a size of 0 even the terminator would land outside the buffer.
    if (size <= 0)
      return;
    const QByteArray text = m_programName.toLocal8Bit().left(size - 1);
    std::memcpy(destination, text.constData(), size_t(text.size()));
    destination[text.size()] = 0;
    break;
  }
  case kGui:
    if (size >= m_controllerState.size())
      std::memcpy(destination, m_controllerState.constData(), size_t(m_controllerState.size()));
    break;
  default:
    break;
  }
}

int TQbxOpcodes::GetDataSize(int index, int& elementCount, int& elementSize) const
{
  switch (index) {
  case kArray:
    elementCount = m_isChunk ? m_chunk.size() : m_values.size();
    elementSize = m_isChunk ? 1 : 4;
    return 0;
  case kName:
    elementCount = kNameLength;
    elementSize = 1;
    return 0;
  case kGui:
    elementCount = m_controllerState.size();
    elementSize = 1;
    return 0;
  default:
    // Plain numbers go through GetValue instead; the two out values are left as they were.
    return -1;
  }
}

void TQbxOpcodes::SetChunk(const QByteArray& chunk, int bankCode)
{
  m_isChunk = true;
  m_chunk = chunk;
  m_bankCode = bankCode;
}

void TQbxOpcodes::SetParameterValues(const QVector<float>& values)
{
  m_isChunk = false;
  m_values = values;
}

namespace {

bool ClassIdOf(const TPluginRef& ref, FUID& classId)
{
  return !ref.GetUniqueId().isEmpty() && classId.fromString(ref.GetUniqueId().constData());
}

} // namespace

QByteArray TQbxOpcodes::ToQbx3Preset() const
{
  FUID classId;
  if (!ClassIdOf(GetRef().ref, classId))
    return {};
  return Vantorell::Qbx::PresetFile::Make(classId, m_chunk, m_controllerState);
}

bool TQbxOpcodes::FromQbx3Preset(const QByteArray& preset)
{
  Trace(kTraceDebug, "PluginPresetMenu...");
  FUID classId;
  // Parsing goes into locals, so a refused preset cannot leave half of its state behind.
  QByteArray component, controller;
  if (!ClassIdOf(GetRef().ref, classId) ||
      !Vantorell::Qbx::PresetFile::Parse(preset, classId, component, controller))
    return false;
  // The preset yields no bank code, so the present one is passed back in.
  SetChunk(component, m_bankCode);
  m_controllerState = controller;
  return true;
}
