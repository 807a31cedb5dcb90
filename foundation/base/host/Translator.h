#pragma once

#include "foundation/base/host/ITranslationReceiver.h"
#include "foundation/base/host/ITranslator.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The base library's text translator: for the current language a table from
// source texts to translations, and the English wording of texts whose
// English form differs from the source. It is filled from translation files
// and is constructed switched off, so that every lookup answers the source
// text itself; the application translates its own interface elsewhere.
// Texts are copied into pools that live as long as the translator, so the
// pointers handed out stay valid. Filled before use, read afterwards: no
// lock is taken.
class Translator : public ITranslationReceiver, public ITranslator2
{
public:
  static constexpr std::uint32_t kBuckets = 2048;
  static constexpr std::int32_t kHashedUnits = 30;

  Translator();
  ~Translator();
  Translator(const Translator&) = delete;
  Translator& operator=(const Translator&) = delete;

  // The process-wide translator: the first one constructed, while it lives.
  static Translator* current();
  // The bucket of a text: at most its first 30 units count; null gives 0.
  static std::uint32_t hash(const char16_t* text, std::uint32_t buckets = kBuckets);

  std::int32_t addLanguage(const char* code, const char16_t* name) override;
  std::int32_t addString(const char16_t* key, const char* language, const char16_t* text) override;

  ResultCode queryInterface(const TUID iid, void** object) override;
  // The translator is static data: counting does nothing.
  std::uint32_t addRef() override { return 1; }
  std::uint32_t release() override { return 1; }
  std::int32_t loadFromMemory(const std::uint8_t* data, std::int32_t size, std::int32_t* out) override;
  std::int32_t reserved(void*) override { return 3; }
  std::int32_t getLanguage(char* buffer) override;
  std::int32_t translateToBuffer(const char16_t* key, char16_t* buffer, std::uint32_t size) override;
  const char16_t* translate(const char16_t* key) override;
  std::int32_t loadFromFile(std::int32_t option, const char16_t* path, const char* identifier) override;

  // Nothing in the system switches these; they exist for hosts that bring
  // their own translations.
  void setActive(bool active) { m_active = active; }
  void setSuspended(bool suspended) { m_suspended = suspended; }
  void setNullWhenMissing(bool nullWhenMissing) { m_nullWhenMissing = nullWhenMissing; }
  // Null selects the system language's code.
  void setLanguage(const char* code);
  const std::vector<std::pair<const char*, const char16_t*>>& languages() const { return m_languages; }

private:
  struct Hash
  {
    std::size_t operator()(std::u16string_view text) const;
  };

  const char* currentLanguage() const;
  const char16_t* pooled(const char16_t* text);
  const char* pooled(const char* text);
  bool load(const std::uint8_t* data, std::int32_t size);

  std::unordered_map<std::u16string_view, const char16_t*, Hash> m_translations;
  std::vector<std::pair<const char*, const char16_t*>> m_languages;
  std::vector<std::pair<std::u16string_view, const char16_t*>> m_englishTexts;
  const char* m_language = nullptr;
  // Deques never move their elements, so the texts keep their addresses.
  std::deque<std::u16string> m_pool16;
  std::deque<std::string> m_pool8;
  bool m_active = false;
  bool m_suspended = false;
  bool m_nullWhenMissing = false;
  std::vector<std::string> m_loadedFiles;
};
