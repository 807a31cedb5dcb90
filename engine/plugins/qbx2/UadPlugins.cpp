/*
 * Sorts effects by their vendor text and chooses from that the chunk index and bank code used in a
 * state transfer. NoteVendor has to run for an effect before the other functions can treat it as
 * special; until then it gets the ordinary answers.
 */
#include "engine/plugins/qbx2/UadPlugins.h"

#include "foundation/base/plugins/AEffect.h"

#include <QSet>
#include <QString>

#include <mutex>

namespace {

std::mutex s_mutex;
QSet<std::int32_t>& SpecialIds()
{
  static QSet<std::int32_t> ids;
  return ids;
}

} // namespace

namespace UadPlugins {

void NoteVendor(AEffect* effect, const char* vendor)
{
  if (!effect || !vendor ||
      !QString::fromUtf8(vendor).contains(QLatin1String("Universal Audio"), Qt::CaseInsensitive))
    return;
  // The mutex guards the shared set only; the vendor text is compared before it is taken.
  std::lock_guard<std::mutex> guard(s_mutex);
  SpecialIds().insert(effect->pluginId);
}

bool IsSpecial(const AEffect* effect)
{
  if (!effect)
    return false;
  std::lock_guard<std::mutex> guard(s_mutex);
  return SpecialIds().contains(effect->pluginId);
}

std::int32_t GetChunkIndex(AEffect* effect)
{
  return IsSpecial(effect) ? 0 : 1;
}

// noBank overrides the vendor: a special effect gives 1 with it and 0 without it.
std::int32_t SetChunkIndex(AEffect* effect, bool noBank)
{
  return !effect || noBank || !IsSpecial(effect) ? 1 : 0;
}

// 0 means no bank code, so programs are counted from one: program 4 gives 5, and ApplyBankCode(5)
// selects program 4 again. A negative program number counts as program 0.
std::int32_t GetBankCode(AEffect* effect)
{
  if (!IsSpecial(effect))
    return 0;
  const QbxIntPtr program = effect->dispatch(effect, QbxOpcode::kGetProgram, 0, 0, nullptr, 0);
  return program < 0 ? 1 : std::int32_t(program) + 1;
}

void ApplyBankCode(AEffect* effect, std::int32_t bankCode)
{
  if (effect && bankCode > 0)
    effect->dispatch(effect, QbxOpcode::kSetProgram, 0, bankCode - 1, nullptr, 0);
}

} // namespace UadPlugins
