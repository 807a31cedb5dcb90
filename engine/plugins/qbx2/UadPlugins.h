#pragma once

#include <cstdint>

struct AEffect;

// The effects of one maker exchange their chunks as bank chunks together
// with a bank code; all others as program chunks. The set of their unique
// ids fills as such effects are created and is never emptied.
namespace UadPlugins {

// Adds the effect's unique id when its vendor text contains "Universal Audio".
void NoteVendor(AEffect* effect, const char* vendor);
bool IsSpecial(const AEffect* effect);
std::int32_t GetChunkIndex(AEffect* effect);
std::int32_t SetChunkIndex(AEffect* effect, bool noBank);
std::int32_t GetBankCode(AEffect* effect);
void ApplyBankCode(AEffect* effect, std::int32_t bankCode);

} // namespace UadPlugins
