#pragma once

#include "foundation/base/files/XmlHandler.h"

#include <string>

class ITranslationReceiver;

// Reads the XML form of a translation file: "LanguageTable" with
// "language" entries (attribute "key", the text the language's name) and
// "StringTable" with "String" entries (attribute "Key", one element per
// language code holding the translation). A misplaced "language" stops the
// parse.
class TranslationXmlHandlerNew : public XmlHandler
{
public:
  enum EState : std::int32_t
  {
    kOutside = 0,
    kLanguageTable = 1,
    kLanguageEntry = 2,
    kStringTable = 3,
    kStringEntry = 4
  };

  TranslationXmlHandlerNew(ITranslationReceiver& receiver, bool readLanguageNames);

  void startElement(FXmlParser2* parser, const char* name, const char** attributes) override;
  void endElement(FXmlParser2* parser, const char* name) override;
  void characterData(FXmlParser2* parser, const char* text, std::int32_t length) override;

  // Backslash-n and backslash-t become a line feed and a tab.
  static void resolveEscapes(std::u16string& text);

private:
  ITranslationReceiver& m_receiver;
  bool m_readLanguageNames;
  std::string m_collected;
  std::u16string m_text;
  std::string m_languageKey;
  std::u16string m_stringKey;
  std::int32_t m_state = kOutside;
};
