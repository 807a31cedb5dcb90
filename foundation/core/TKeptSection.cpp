/*
 * Keeps a detached copy of a section and writes it back later. The kept copy has an empty name and
 * index 0; the name and index are given only in Write, so the content can go out under others than
 * it was read with.
 */
#include "foundation/core/TKeptSection.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

namespace {

// A copy of the section's content (values and sub-sections) under a new
// name and index.
std::unique_ptr<TTaggedSection> CopyAs(const TTaggedSection& source, const QByteArray& name, int index)
{
  auto copy = std::make_unique<TTaggedSection>(name, index, nullptr);
  for (const auto& [key, value] : source.Values())
    copy->SetValue(key.first, key.second, value);
  for (const auto& child : source.Children())
    copy->AddCopyOf(*child);
  return copy;
}

} // namespace

TKeptSection::TKeptSection(const TTaggedSection& section) : m_section(CopyAs(section, QByteArray(), 0)) {}

TKeptSection::TKeptSection(const TKeptSection& other)
    : m_section(other.m_section ? CopyAs(*other.m_section, QByteArray(), 0) : nullptr)
{
}

TKeptSection& TKeptSection::operator=(const TKeptSection& other)
{
  // The content is copied in full, so two objects never share a section and either can be cleared
  // alone.
  if (this != &other)
    m_section = other.m_section ? CopyAs(*other.m_section, QByteArray(), 0) : nullptr;
  return *this;
}

TKeptSection::~TKeptSection() = default;

bool TKeptSection::Read(const TTaggedInputStream& stream, const char* name, int index)
{
  const TTaggedSection* current = stream.GetCurrentSection();
  const TTaggedSection* found = current ? current->FindChild(name, index) : nullptr;
  // A failed look-up also drops what was kept before.
  m_section = found ? CopyAs(*found, QByteArray(), 0) : nullptr;
  return found != nullptr;
}

void TKeptSection::Write(TTaggedOutputStream& stream, const char* name, int index) const
{
  if (!m_section) {
    TTaggedSection empty(QByteArray(name), index, nullptr);
    stream.CopySection(&empty);
    return;
  }
  // The kept copy bears no name, so a temporary one carries the name and index asked for.
  const std::unique_ptr<TTaggedSection> named = CopyAs(*m_section, QByteArray(name), index);
  stream.CopySection(named.get());
}
