#pragma once

#include <QString>

#include <cstdint>
#include <string>

// The core library's text value: an 8-bit (UTF-8) or 16-bit (UTF-16) string
// with the few helpers the program calls on it. It is a std::basic_string, so
// everything of the standard library applies; qString() converts to QString.
template <typename C> class TString : public std::basic_string<C>
{
  static_assert(std::is_same_v<C, char> || std::is_same_v<C, char16_t>, "8- or 16-bit text only");

public:
  using Base = std::basic_string<C>;
  using Base::Base;

  TString() = default;
  TString(const Base& text) : Base(text) {}
  TString(Base&& text) : Base(std::move(text)) {}
  TString(const QString& text) : Base(FromQString(text)) {}

  QString qString() const;
  static Base FromQString(const QString& text);

  // Position of the first occurrence of what at or after from, or -1. Without
  // caseSensitive, letters are compared case-insensitively.
  int FindFirst(const TString& what, bool caseSensitive = true, int from = 0) const;

  // The text between plain double quotes.
  TString Quoted() const;

  // Replaces the text by the decimal value with its digits grouped by three
  // ("44,100", "-1,234,567").
  TString& SetNiceInteger(int64_t value);
};

template <typename C> QString TString<C>::qString() const
{
  if constexpr (std::is_same_v<C, char>)
    return QString::fromUtf8(this->data(), int(this->size()));
  else
    return QString::fromUtf16(this->data(), int(this->size()));
}

template <typename C> typename TString<C>::Base TString<C>::FromQString(const QString& text)
{
  if constexpr (std::is_same_v<C, char>)
    return text.toStdString();
  else
    return text.toStdU16String();
}

template <typename C> int TString<C>::FindFirst(const TString& what, bool caseSensitive, int from) const
{
  return qString().indexOf(what.qString(), from, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

template <typename C> TString<C> TString<C>::Quoted() const
{
  TString result;
  result.reserve(this->size() + 2);
  result.push_back(C('"'));
  result.append(*this);
  result.push_back(C('"'));
  return result;
}

template <typename C> TString<C>& TString<C>::SetNiceInteger(int64_t value)
{
  const std::string digits = std::to_string(value);
  const size_t signLength = value < 0 ? 1 : 0;
  this->clear();
  for (size_t i = 0; i < digits.size(); ++i) {
    const size_t remaining = digits.size() - i;
    if (i > signLength && remaining % 3 == 0)
      this->push_back(C(','));
    this->push_back(C(digits[i]));
  }
  return *this;
}
