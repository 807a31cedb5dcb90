#pragma once

#include <cstdint>

// Receives what a translation file holds: language names and translated
// texts. Readers stop when addString answers kStopReading.
class ITranslationReceiver
{
public:
  static constexpr std::int32_t kTaken = 0;
  static constexpr std::int32_t kIgnored = 1;
  static constexpr std::int32_t kStopReading = 4;

  virtual std::int32_t addLanguage(const char* code, const char16_t* name) = 0;
  virtual std::int32_t addString(const char16_t* key, const char* language, const char16_t* text) = 0;

protected:
  ~ITranslationReceiver() = default;
};
