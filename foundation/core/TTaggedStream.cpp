#include "foundation/core/TTaggedStream.h"

TTaggedSection* TTaggedSection::AddChild(const QByteArray& name, int index)
{
  m_children.push_back(std::make_unique<TTaggedSection>(name, index, this));
  TTaggedSection* child = m_children.back().get();
  m_childIndex.insert(TKey(name, index), child);
  return child;
}

TTaggedSection* TTaggedSection::AddCopyOf(const TTaggedSection& source)
{
  TTaggedSection* copy = AddChild(source.m_name, source.m_index);
  for (const auto& [key, value] : source.m_values)
    copy->SetValue(key.first, key.second, value);
  for (const auto& child : source.m_children)
    copy->AddCopyOf(*child);
  return copy;
}

const TTaggedValue* TTaggedSection::FindValue(const QByteArray& tag, int index) const
{
  const auto found = m_valueIndex.constFind(TKey(tag, index));
  return found == m_valueIndex.constEnd() ? nullptr : &m_values[found.value()].second;
}

void TTaggedSection::SetValue(const QByteArray& tag, int index, TTaggedValue value)
{
  const TKey key(tag, index);
  const auto found = m_valueIndex.constFind(key);
  if (found != m_valueIndex.constEnd()) {
    m_values[found.value()].second = std::move(value);
    return;
  }
  m_valueIndex.insert(key, m_values.size());
  m_values.emplace_back(key, std::move(value));
}

TTaggedStream::TTaggedStream(EStreamMode mode, const QString& header)
    : m_mode(mode), m_header(header), m_root(std::make_unique<TTaggedSection>(QByteArray(), 0, nullptr)),
      m_current(m_root.get())
{
}

TTaggedStream::~TTaggedStream() = default;

void TTaggedStream::RestoreSection(TSectionToken section)
{
  // The token is one of this stream's sections; only the tree can hand it out.
  m_current = const_cast<TTaggedSection*>(section ? section : m_root.get());
}

void TTaggedStream::ExitXmlSection()
{
  if (m_current->Parent())
    m_current = m_current->Parent();
}

int TTaggedStream::GetLevel() const
{
  int level = 0;
  for (const TTaggedSection* s = m_current; s->Parent(); s = s->Parent())
    ++level;
  return level;
}

bool TTaggedStream::ExistKey(const char* tag, int index) const
{
  const QByteArray key(tag);
  return m_current->FindValue(key, index) || m_current->FindChild(key, index);
}
