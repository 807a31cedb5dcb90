#pragma once

#include "foundation/core/TString.h"

#include <QByteArray>
#include <QtEndian>

#include <utility>
#include <vector>

// An ordered set of tag -> text pairs (free-form tags such as comment fields).
// Tags are unique and compared exactly; setting an existing tag replaces its
// text in place, a new tag goes to the end.
//
// Externalized form (a stored format, kept inside metadata blobs): a run of
// 16-bit little-endian units; for each pair in order, the tag then the text,
// each as its length in units (32 bits: low unit, then high unit) followed by
// its units. Texts may therefore hold any unit, NUL included.
template <typename C> class TTagStringSet
{
public:
  using TText = TString<C>;

  bool IsEmpty() const { return m_pairs.empty(); }
  int Count() const { return int(m_pairs.size()); }
  const TText& Tag(int i) const { return m_pairs.at(size_t(i)).first; }
  const TText& Value(int i) const { return m_pairs.at(size_t(i)).second; }

  void SetTagString(const TText& tag, const TText& text)
  {
    if (TText* value = Find(tag))
      *value = text;
    else
      m_pairs.emplace_back(tag, text);
  }

  // The text of the tag; empty when the tag is not there.
  TText GetStringFromTag(const TText& tag) const
  {
    const TText* value = const_cast<TTagStringSet*>(this)->Find(tag);
    return value ? *value : TText();
  }
  bool HasTag(const TText& tag) const { return const_cast<TTagStringSet*>(this)->Find(tag) != nullptr; }

  // Replaces every occurrence of what in the tag's text by with; answers
  // whether something was replaced.
  bool ReplaceString(const TText& tag, const TText& what, const TText& with)
  {
    TText* value = Find(tag);
    if (!value || what.empty())
      return false;
    bool replaced = false;
    for (size_t at = value->find(what); at != TText::npos; at = value->find(what, at + with.size())) {
      value->replace(at, what.size(), with);
      replaced = true;
    }
    return replaced;
  }

  void Clear() { m_pairs.clear(); }
  void Remove(int i) { m_pairs.erase(m_pairs.begin() + i); }
  // The index of the tag, or -1.
  int IndexOf(const TText& tag) const
  {
    for (size_t i = 0; i < m_pairs.size(); ++i)
      if (m_pairs[i].first == tag)
        return int(i);
    return -1;
  }

  QByteArray Externalize() const
  {
    QByteArray bytes;
    for (const auto& [tag, value] : m_pairs) {
      AppendText(bytes, tag);
      AppendText(bytes, value);
    }
    return bytes;
  }

  // Reads the externalized form from length units. A truncated or damaged
  // run gives false and an empty set.
  bool InitFromBuffer(const C* units, int length)
  {
    static_assert(sizeof(C) == 2, "the externalized form holds 16-bit units");
    m_pairs.clear();
    int at = 0;
    while (at < length) {
      TText tag, value;
      if (!ReadText(units, length, at, tag) || !ReadText(units, length, at, value)) {
        m_pairs.clear();
        return false;
      }
      SetTagString(tag, value);
    }
    return true;
  }
  bool InitFromBuffer(const QByteArray& bytes)
  {
    if (bytes.size() % 2 != 0) {
      m_pairs.clear();
      return false;
    }
    return InitFromBuffer(reinterpret_cast<const C*>(bytes.constData()), int(bytes.size() / 2));
  }

  bool operator==(const TTagStringSet& other) const { return m_pairs == other.m_pairs; }

private:
  TText* Find(const TText& tag)
  {
    for (auto& pair : m_pairs)
      if (pair.first == tag)
        return &pair.second;
    return nullptr;
  }

  static void AppendUnit(QByteArray& bytes, quint16 unit)
  {
    const quint16 le = qToLittleEndian(unit);
    bytes.append(reinterpret_cast<const char*>(&le), 2);
  }
  static void AppendText(QByteArray& bytes, const TText& text)
  {
    const quint32 length = quint32(text.size());
    AppendUnit(bytes, quint16(length & 0xffff));
    AppendUnit(bytes, quint16(length >> 16));
    for (C unit : text)
      AppendUnit(bytes, quint16(unit));
  }
  static bool ReadText(const C* units, int length, int& at, TText& text)
  {
    if (length - at < 2)
      return false;
    const quint32 size = quint32(qFromLittleEndian(quint16(units[at]))) |
                         (quint32(qFromLittleEndian(quint16(units[at + 1]))) << 16);
    at += 2;
    if (size > quint32(length - at))
      return false;
    text.resize(size);
    for (quint32 i = 0; i < size; ++i)
      text[i] = C(qFromLittleEndian(quint16(units[at + int(i)])));
    at += int(size);
    return true;
  }

  std::vector<std::pair<TText, TText>> m_pairs;
};
