#include "foundation/base/host/Translator.h"

#include "foundation/base/TextCodec.h"
#include "foundation/base/files/FileTexts.h"
#include "foundation/base/host/SystemLanguage.h"
#include "foundation/base/host/TranslationReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

Translator* s_current = nullptr;

std::u16string_view view(const char16_t* text)
{
  return text ? std::u16string_view(text) : std::u16string_view();
}

// The file layer's texts, while a translator is the process's.
const char16_t* translateFileText(const char16_t* source)
{
  return s_current ? s_current->translate(source) : nullptr;
}

} // namespace

// The process-wide translator, built with the program's static data.
static Translator s_translator;

Translator::Translator()
{
  if (!s_current) {
    s_current = this;
    FileTexts::translateWith(&translateFileText);
  }
  m_translations.reserve(kBuckets);
}

Translator::~Translator()
{
  if (s_current == this) {
    FileTexts::translateWith(nullptr);
    s_current = nullptr;
  }
}

Translator* Translator::current()
{
  return s_current;
}

std::uint32_t Translator::hash(const char16_t* text, std::uint32_t buckets)
{
  std::uint32_t h = 0;
  if (!text)
    return 0;
  for (std::int32_t i = 0; i < kHashedUnits && text[i]; ++i)
    h = (text[i] + h * 63) % buckets;
  return h;
}

std::size_t Translator::Hash::operator()(std::u16string_view text) const
{
  // The first units, terminated, as the table hash sees them.
  char16_t head[kHashedUnits + 1] = {};
  const std::size_t count = std::min<std::size_t>(text.size(), kHashedUnits);
  std::copy_n(text.data(), count, head);
  return hash(head);
}

const char16_t* Translator::pooled(const char16_t* text)
{
  return m_pool16.emplace_back(view(text)).c_str();
}

const char* Translator::pooled(const char* text)
{
  return m_pool8.emplace_back(text ? text : "").c_str();
}

void Translator::setLanguage(const char* code)
{
  m_language = code ? pooled(code) : nullptr;
}

const char* Translator::currentLanguage() const
{
  return m_language ? m_language : SystemLanguage::code(SystemLanguage::index());
}

std::int32_t Translator::addLanguage(const char* code, const char16_t* name)
{
  if (!code)
    return 0;
  for (const auto& language : m_languages)
    if (std::strncmp(language.first, code, 2) == 0)
      return 0;
  m_languages.emplace_back(pooled(code), pooled(name));
  return 0;
}

std::int32_t Translator::addString(const char16_t* key, const char* language, const char16_t* text)
{
  if (!key || !language || !text)
    return kIgnored;
  if (std::strcmp(language, currentLanguage()) != 0) {
    if (std::strcmp(language, "us") != 0 || view(text) == view(key))
      return kIgnored;
    m_englishTexts.emplace_back(pooled(key), pooled(text));
    return kTaken;
  }
  if (view(text) == u"=") {
    for (const auto& english : m_englishTexts)
      if (english.first == view(key))
        return kTaken;
    text = key;
  }
  if (m_translations.count(view(key)))
    return kIgnored;
  const char16_t* storedKey = pooled(key);
  const char16_t* storedText = view(text) == view(key) ? storedKey : pooled(text);
  m_translations.emplace(storedKey, storedText);
  return kTaken;
}

ResultCode Translator::queryInterface(const TUID iid, void** object)
{
  if (FUID::equals(iid, FUnknown::iid) || FUID::equals(iid, ITranslator::iid) ||
      FUID::equals(iid, ITranslator2::iid)) {
    *object = static_cast<ITranslator2*>(this);
    addRef();
    return resultOk;
  }
  *object = nullptr;
  return resultNoInterface;
}

const char16_t* Translator::translate(const char16_t* key)
{
  if (!key)
    return nullptr;
  if (!s_current || !m_active)
    return key;
  if (!m_suspended) {
    if (!m_translations.empty()) {
      const auto found = m_translations.find(view(key));
      if (found != m_translations.end() && found->second)
        return found->second;
    }
    for (const auto& english : m_englishTexts)
      if (english.first == view(key))
        return english.second;
  }
  return m_nullWhenMissing ? nullptr : key;
}

std::int32_t Translator::translateToBuffer(const char16_t* key, char16_t* buffer, std::uint32_t size)
{
  if (!key || !buffer || size == 0)
    return 2;
  const char16_t* text = translate(key);
  if (!text) {
    buffer[0] = 0;
    return 0;
  }
  std::uint32_t i = 0;
  for (; i < size && text[i]; ++i)
    buffer[i] = text[i];
  buffer[i < size ? i : size - 1] = 0;
  return 0;
}

std::int32_t Translator::getLanguage(char* buffer)
{
  if (buffer)
    std::strcpy(buffer, currentLanguage());
  return 0;
}

bool Translator::load(const std::uint8_t* data, std::int32_t size)
{
  if (m_suspended || !data || size < 0)
    return false;
  std::string errorText;
  return TranslationReader::read(*this, data, size, false, true, errorText);
}

std::int32_t Translator::loadFromMemory(const std::uint8_t* data, std::int32_t size, std::int32_t* out)
{
  const bool done = load(data, size);
  if (out)
    *out = 0;
  return done ? 0 : 1;
}

std::int32_t Translator::loadFromFile(std::int32_t option, const char16_t* path, const char* identifier)
{
  if (identifier)
    for (const std::string& loaded : m_loadedFiles)
      if (loaded == identifier)
        return 0;
  if (m_suspended || !path)
    return 1;
  std::string nativePath;
  if (!TextCodec::encode(path, view(path).size(), TextCodec::kCodePageUTF8, nativePath))
    return 1;
  // The option selects how a host's opener would open the file; a plain
  // read needs none.
  (void)option;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(nativePath.c_str(), "rb"), &std::fclose);
  if (!file)
    return 1;
  std::string bytes;
  char block[65536];
  std::size_t count;
  while ((count = std::fread(block, 1, sizeof block, file.get())) > 0)
    bytes.append(block, count);
  if (std::ferror(file.get()) || bytes.empty() || bytes.size() > 0x7FFFFFFF)
    return 1;
  if (!load(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::int32_t>(bytes.size())))
    return 1;
  if (identifier)
    m_loadedFiles.emplace_back(identifier);
  return 0;
}
