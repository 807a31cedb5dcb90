/*
 * Reads and writes an effect's program names through its dispatch call. Both readers let the
 * effect write into a zeroed TNameBuffer and return its text; they differ when an indexed request
 * is refused. GetQbx2ProgramName then falls back to the current program, while
 * GetQbx2ProgramNameAt reports false.
 */
#include "engine/plugins/qbx2/Qbx2ProgramNames.h"

#include "foundation/base/plugins/AEffect.h"

#include <QByteArray>

#include <cstring>

namespace {

constexpr int kNameBufferSize = 256;
constexpr int kMaxProgramNameBytes = 24;

struct TNameBuffer
{
  char bytes[kNameBufferSize] = {0};
  QString Text()
  {
    bytes[kNameBufferSize - 1] = 0;
    return QString::fromLocal8Bit(bytes);
  }
};

} // namespace

QString GetQbx2ProgramName(AEffect* effect, int index)
{
  if (!effect)
    return {};
  if (index < 0)
    index = int(effect->dispatch(effect, QbxOpcode::kGetProgram, 0, 0, nullptr, 0));
  TNameBuffer buffer;
  // Still negative when the effect also gave no valid current index, so the name is asked without
  // one.
  if (index < 0) {
    effect->dispatch(effect, QbxOpcode::kGetProgramName, 0, 0, buffer.bytes, 0);
  } else if (!effect->dispatch(effect, QbxOpcode::kGetProgramNameIndexed, index, 0, buffer.bytes, 0)) {
    // Drops whatever a refused request wrote, so it can't pass for the current name.
    buffer.bytes[0] = 0;
    effect->dispatch(effect, QbxOpcode::kGetProgramName, 0, 0, buffer.bytes, 0);
  }
  return buffer.Text();
}

void SetQbx2ProgramName(AEffect* effect, const QString& name)
{
  if (!effect)
    return;
  QByteArray bytes = name.toLocal8Bit().left(kMaxProgramNameBytes);
  effect->dispatch(effect, QbxOpcode::kSetProgramName, 0, 0, bytes.data(), 0);
}

bool GetQbx2ProgramNameAt(AEffect* effect, int index, QString& name)
{
  if (!effect)
    return false;
  TNameBuffer buffer;
  const bool answered =
      effect->dispatch(effect, QbxOpcode::kGetProgramNameIndexed, index, 0, buffer.bytes, 0) != 0;
  name = buffer.Text();
  return answered;
}
