#include "foundation/core/TTaggedStream.h"

#include <cstring>

namespace {

// Tags are short and, within one stream, mostly one shared copy each: the
// pointer and the first byte settle nearly every comparison of a scan.
bool SameName(const QByteArray& a, std::string_view b)
{
  const size_t size = size_t(a.size());
  if (size != b.size())
    return false;
  const char* x = a.constData();
  const char* y = b.data();
  return x == y || size == 0 || (x[0] == y[0] && std::memcmp(x, y, size) == 0);
}

// The index's key for a lookup: a view, copied by nobody.
TTaggedSection::TKey LookupKey(std::string_view name, int index)
{
  return TTaggedSection::TKey(QByteArray::fromRawData(name.data(), qsizetype(name.size())), index);
}

} // namespace

TTaggedSection::~TTaggedSection()
{
  std::pmr::polymorphic_allocator<TTaggedSection> memory(m_children.get_allocator());
  for (TTaggedSection* child : m_children)
    memory.delete_object(child);
}

TTaggedSection* TTaggedSection::FindChild(std::string_view name, int index) const
{
  if (!m_childIndex.isEmpty())
    return m_childIndex.value(LookupKey(name, index));
  // As the index does, the last child of a name and index is the one found.
  for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
    if ((*it)->m_index == index && SameName((*it)->m_name, name))
      return *it;
  return nullptr;
}

TTaggedSection* TTaggedSection::AddChild(const QByteArray& name, int index)
{
  std::pmr::polymorphic_allocator<TTaggedSection> memory(m_children.get_allocator());
  TTaggedSection* child = memory.new_object<TTaggedSection>(name, index, this, memory.resource());
  m_children.push_back(child);
  if (!m_childIndex.isEmpty()) {
    m_childIndex.insert(TKey(name, index), child);
  } else if (m_children.size() > kScanLimit) {
    for (const auto& each : m_children)
      m_childIndex.insert(TKey(each->m_name, each->m_index), each);
  }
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

const TTaggedValue* TTaggedSection::FindValue(std::string_view tag, int index) const
{
  if (!m_valueIndex.isEmpty()) {
    const auto found = m_valueIndex.constFind(LookupKey(tag, index));
    return found == m_valueIndex.constEnd() ? nullptr : &m_values[found.value()].second;
  }
  // Values are mostly read in the order they were written: the scan starts
  // after the one found last.
  const size_t count = m_values.size();
  for (size_t step = 0, i = m_scanFrom; step < count; ++step, i = i + 1 == count ? 0 : i + 1) {
    const auto& [key, value] = m_values[i];
    if (key.second == index && SameName(key.first, tag)) {
      m_scanFrom = i + 1 == count ? 0 : i + 1;
      return &value;
    }
  }
  return nullptr;
}

void TTaggedSection::SetValue(const QByteArray& tag, int index, TTaggedValue value)
{
  if (const TTaggedValue* existing = FindValue(ViewOf(tag), index)) {
    *const_cast<TTaggedValue*>(existing) = std::move(value);
    return;
  }
  const TKey key(tag, index);
  m_values.emplace_back(key, std::move(value));
  if (!m_valueIndex.isEmpty()) {
    m_valueIndex.insert(key, m_values.size() - 1);
  } else if (m_values.size() > kScanLimit) {
    for (size_t i = 0; i < m_values.size(); ++i)
      m_valueIndex.insert(m_values[i].first, i);
  }
}

TTaggedStream::TTaggedStream(EStreamMode mode, const QString& header)
    : m_mode(mode), m_header(header),
      m_root(std::make_unique<TTaggedSection>(QByteArray(), 0, nullptr, &m_memory)), m_current(m_root.get())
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
  return m_current->FindValue(tag, index) || m_current->FindChild(tag, index);
}

const QByteArray& TTagNames::Get(std::string_view name)
{
  const auto found = m_names.find(name);
  if (found != m_names.end())
    return found->second;
  QByteArray copy(name.data(), qsizetype(name.size()));
  const std::string_view key(copy.constData(), name.size());
  return m_names.emplace(key, std::move(copy)).first->second;
}
