#include "foundation/base/host/TranslationXmlHandlerNew.h"

#include "foundation/base/TextCodec.h"
#include "foundation/base/files/FXmlParser2.h"
#include "foundation/base/host/ITranslationReceiver.h"

#include <cstring>

namespace {

const char* findAttribute(const char** attributes, const char* name)
{
  for (const char** p = attributes; p && p[0] && p[1]; p += 2)
    if (std::strcmp(p[0], name) == 0)
      return p[1];
  return nullptr;
}

std::u16string fromUtf8(const std::string& bytes)
{
  std::u16string text;
  if (!TextCodec::decode(bytes.data(), bytes.size(), TextCodec::kCodePageUTF8, text))
    text.clear();
  return text;
}

} // namespace

TranslationXmlHandlerNew::TranslationXmlHandlerNew(ITranslationReceiver& receiver, bool readLanguageNames)
    : m_receiver(receiver), m_readLanguageNames(readLanguageNames)
{
}

void TranslationXmlHandlerNew::resolveEscapes(std::u16string& text)
{
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'\\')
      continue;
    if (text[i + 1] == u'n')
      text.replace(i, 2, 1, u'\n');
    else if (text[i + 1] == u't')
      text.replace(i, 2, 1, u'\t');
  }
}

void TranslationXmlHandlerNew::startElement(FXmlParser2* parser, const char* name, const char** attributes)
{
  if (m_state == kStringEntry) {
    m_collected.clear();
    return;
  }
  if (std::strcmp(name, "LanguageTable") == 0) {
    m_state = kLanguageTable;
  } else if (std::strcmp(name, "language") == 0) {
    if (m_state != kLanguageTable) {
      parser->stop();
      return;
    }
    if (const char* key = findAttribute(attributes, "key"))
      m_languageKey = key;
    else
      parser->stop();
    m_state = kLanguageEntry;
  } else if (std::strcmp(name, "StringTable") == 0) {
    m_state = kStringTable;
  } else if (std::strcmp(name, "String") == 0 && m_state == kStringTable) {
    if (const char* key = findAttribute(attributes, "Key")) {
      m_stringKey = fromUtf8(key);
      resolveEscapes(m_stringKey);
    }
    m_state = kStringEntry;
  }
}

void TranslationXmlHandlerNew::characterData(FXmlParser2*, const char* text, std::int32_t length)
{
  if ((m_state == kLanguageEntry || m_state == kStringEntry) && length > 0)
    m_collected.append(text, static_cast<std::size_t>(length));
}

void TranslationXmlHandlerNew::endElement(FXmlParser2* parser, const char* name)
{
  if (std::strcmp(name, "String") == 0) {
    m_state = kStringTable;
  } else {
    if (!m_collected.empty())
      m_text = fromUtf8(m_collected);
    if (m_state == kLanguageEntry) {
      if (std::strcmp(name, "language") == 0) {
        if (m_readLanguageNames && !m_languageKey.empty() && !m_text.empty())
          m_receiver.addLanguage(m_languageKey.c_str(), m_text.c_str());
        m_state = kLanguageTable;
      } else {
        parser->stop();
      }
    } else if (m_state == kStringEntry) {
      if (!m_stringKey.empty() && !m_text.empty()) {
        resolveEscapes(m_text);
        if (m_receiver.addString(m_stringKey.c_str(), name, m_text.c_str()) ==
            ITranslationReceiver::kStopReading)
          parser->stop();
      }
    } else if (m_state == kLanguageTable || m_state == kStringTable) {
      m_state = kOutside;
    }
  }
  m_collected.clear();
  m_text.clear();
}
