#pragma once

#include "foundation/base/FUnknown.h"

#include <cstdint>

// The text translator as other modules see it. Results: 0 done, 1 failed,
// 2 invalid argument, 3 not implemented.
class ITranslator : public FUnknown
{
public:
  // `out` (optional) receives 0.
  virtual std::int32_t loadFromMemory(const std::uint8_t* data, std::int32_t size, std::int32_t* out) = 0;
  virtual std::int32_t reserved(void* argument) = 0;
  // Copies the two-letter language code with its zero into `buffer`.
  virtual std::int32_t getLanguage(char* buffer) = 0;
  virtual std::int32_t translateToBuffer(const char16_t* key, char16_t* buffer, std::uint32_t size) = 0;
  // The translated text, the key itself, or null.
  virtual const char16_t* translate(const char16_t* key) = 0;

  static inline const FUID iid{0xACA41C61, 0xEEA94EFE, 0x9C61A09F, 0xFC185D47};

protected:
  ~ITranslator() = default;
};

class ITranslator2 : public ITranslator
{
public:
  // `option` goes unchanged to the file opener; a given `identifier` that
  // was loaded before answers 0 at once.
  virtual std::int32_t loadFromFile(std::int32_t option, const char16_t* path, const char* identifier) = 0;

  static inline const FUID iid{0x43634416, 0x41C14C3B, 0x85593DE8, 0xAA53E652};

protected:
  ~ITranslator2() = default;
};
