#pragma once

// The podcast's texts are stored as the stream's 8-bit texts (not byte
// blocks); these put a QByteArray in and take it out as one.

#include "foundation/core/TString.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <QByteArray>

inline void SetText8(TTaggedOutputStream& stream, const QByteArray& text, const char* tag, int index = 0)
{
  stream.SetValue(TString<char>(std::string(text.constData(), size_t(text.size()))), tag, index);
}

inline QByteArray GetText8(const TTaggedInputStream& stream, const QByteArray& def, const char* tag,
                           int index = 0)
{
  if (!stream.ExistKey(tag, index))
    return def;
  const TString<char> fallback(std::string(def.constData(), size_t(def.size())));
  const TString<char> text = stream.GetValue(fallback, tag, index);
  return QByteArray(text.data(), int(text.size()));
}
