#pragma once

#include <cstdint>
#include <string>

class ITranslationReceiver;

// Reads a translation file in either of its formats into a receiver: the
// XML format (UTF-8, recognised by its byte-order mark or its encoding
// declaration in the first 128 bytes) or the older hand-written format.
namespace TranslationReader {

using ErrorReporter = void (*)(const char* text);

// On failure `errorText` says why and, with `report`, is shown to the user
// through the reporter. What was delivered before an error stays delivered.
bool read(ITranslationReceiver& receiver, const std::uint8_t* data, std::int32_t size, bool readLanguageNames,
          bool report, std::string& errorText);
// True when the bytes are to be read as XML.
bool isXml(const std::uint8_t* data, std::int32_t size);

// Where errors are shown; the default writes them to the standard error.
// Null restores the default.
void setErrorReporter(ErrorReporter reporter);

} // namespace TranslationReader
