/*
 * Turns an attribute tree into XML text and hands the reverse direction to FXmlArchiveParser.
 * writeDocument walks the tree through writeEntries, which is entered again for subtrees, list
 * items and the attributes of objects; text leaves through line, and the first failed write stops
 * the walk. m_written maps objects that already have an id to that id, so a repeated object
 * becomes a reference and cycles of objects end. Objects met too deep wait in m_deferred until the
 * root's entries are done.
 */
#include "foundation/base/files/FXmlArchive.h"

#include "foundation/base/Buffer.h"
#include "foundation/base/files/FAttrList.h"
#include "foundation/base/files/FAttributes.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FStream.h"
#include "foundation/base/files/FStringIDAttribute.h"
#include "foundation/base/files/FXmlArchiveParser.h"
#include "foundation/base/files/FXmlInstance.h"
#include "foundation/base/files/XmlEscape.h"
#include "foundation/base/objects/CmBuffer.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kIndent = "   ";

std::string escaped8(const char* text)
{
  Buffer out;
  XmlEscape::appendEscaped8(out, text ? text : "");
  return std::string(out.str8() ? out.str8() : "", out.fillSize());
}

std::string escaped16(const char16_t* text, std::int32_t length = -1)
{
  Buffer out;
  XmlEscape::appendEscaped16(out, text ? text : u"", text ? length : 0);
  return std::string(out.str8() ? out.str8() : "", out.fillSize());
}

std::string integerText(std::int64_t value)
{
  char text[32];
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
  return text;
}

std::string idText(std::uint64_t value)
{
  char text[32];
  std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(value));
  return text;
}

std::string floatText(double value)
{
  char text[96];
  // 17 significant digits are enough to restore a double, and %g drops trailing zeros, so 0.5
  // stays "0.5". Fifty digits with sign, point and exponent fit well into the 96 bytes.
  std::snprintf(text, sizeof text, "%.50g", value);
  return text;
}

std::string nameAttribute(const std::string* name)
{
  return name ? " name=\"" + *name + "\"" : std::string();
}

// Both kinds count as raw bytes. The data still belongs to the object, which must stay alive and
// unchanged while it is written.
bool isBinary(CmObject* object, const void*& data, std::int64_t& size)
{
  if (auto* buffer = FCast<CmBuffer>(object)) {
    data = buffer->data();
    size = buffer->fillSize();
    return true;
  }
  if (auto* memory = FCast<FMemoryStream>(object)) {
    data = memory->getData();
    size = memory->getSize();
    return true;
  }
  return false;
}

} // namespace

bool FXmlArchive::line(std::int32_t level, const std::string& text)
{
  std::string out;
  // Three bytes per level and one for the '\r': "<a/>" at level 2 takes 6 + 4 + 1 = 11 bytes.
  out.reserve(static_cast<std::size_t>(level) * 3 + text.size() + 1);
  for (std::int32_t i = 0; i < level; ++i)
    out += kIndent;
  out += text;
  out += '\r';
  const auto size = static_cast<std::int32_t>(out.size());
  return m_stream.writeRaw(out.data(), size) == size;
}

bool FXmlArchive::writeDocument(const char* rootName, FAttributes& tree)
{
  // Ids and deferrals belong to one document; leftovers would turn first occurrences into
  // references to objects that this document lacks.
  m_written.clear();
  m_deferred.clear();
  const std::string root = rootName ? rootName : "";
  if (!line(0, "<?xml version=\"1.0\" encoding=\"utf-8\"?>") || !line(0, "<" + root + ">"))
    return false;
  if (!writeEntries(tree, 1))
    return false;
  // The loop below uses an index and asks for the size again each time, because writing a deferred
  // object can append to m_deferred and move its storage. Deferred objects start at level 1, so
  // what they contain has the full range of levels again.
  if (!m_deferred.empty() && !line(0, ""))
    return false;
  // Objects deferred while these are written are appended and written too.
  for (std::size_t i = 0; i < m_deferred.size(); ++i)
    if (!writeObjectInFull(m_deferred[i], nullptr, 1) || !line(0, ""))
      return false;
  return line(0, "</" + root + ">");
}

bool FXmlArchive::writeEntries(FAttributes& tree, std::int32_t level)
{
  // Subtrees are not entered in m_written, so this limit is what ends a tree that contains itself.
  if (++m_depth > kMaxDepth) {
    --m_depth;
    return false;
  }
  bool written = true;
  for (std::int32_t i = 0; written && i < tree.entryCount(); ++i) {
    FStringIDAttribute* entry = tree.entryAt(i);
    const std::string name = escaped8(entry->name8());
    const std::string named = "name=\"" + name + "\"";
    switch (entry->kind()) {
    case FAttributeValue::kInteger:
      written = line(level, "<int " + named + " value=\"" + integerText(entry->getInt()) + "\"/>");
      break;
    case FAttributeValue::kFloat:
      written = line(level, "<float " + named + " value=\"" + floatText(entry->getFloat()) + "\"/>");
      break;
    case FAttributeValue::kText: {
      const bool wide = entry->isWideString();
      std::int32_t length = 0;
      std::string value;
      if (wide) {
        const char16_t* text = entry->getString16();
        length = text ? static_cast<std::int32_t>(std::char_traits<char16_t>::length(text)) : 0;
        value = escaped16(text, length);
      } else {
        const char* text = entry->getString8();
        length = text ? static_cast<std::int32_t>(std::strlen(text)) : 0;
        value = escaped8(text);
      }
      const char* wideAttribute = wide ? " wide=\"true\"" : "";
      // The length is counted before escaping: 2048 units stay in the attribute, 2049 go into an
      // element. That text is written at level 0, since indentation would become part of it.
      if (length <= kMaxValueLength)
        written = line(level, "<string " + named + " value=\"" + value + "\"" + wideAttribute + "/>");
      else
        written = line(level, "<string " + named + wideAttribute + ">") && line(0, value) &&
                  line(level, "</string>");
      break;
    }
    default: {
      CmObject* object = entry->resolvedObject();
      const void* data = nullptr;
      std::int64_t size = 0;
      // An entry without an object leaves no line and is not an error.
      if (!object)
        break;
      // Subtrees, lists and binary data have elements of their own and must be tested first;
      // whatever is left is written by class and id.
      if (auto* subTree = FCast<FAttributes>(object))
        written = line(level, "<member " + named + ">") && writeEntries(*subTree, level + 1) &&
                  line(level, "</member>");
      else if (auto* list = FCast<FAttrList>(object))
        written = writeList(name, *list, level);
      else if (isBinary(object, data, size))
        written = writeBinary(name, data, size, level);
      else
        written = writeObject(object, &name, level, false);
      break;
    }
    }
  }
  --m_depth;
  return written;
}

bool FXmlArchive::writeList(const std::string& name, FAttrList& list, std::int32_t level)
{
  // An empty list leaves no element, nor does one of a type not named below; both count as
  // success.
  if (list.count() <= 0)
    return true;
  list.reset();
  const char* type = FCast<FObjectList>(&list)   ? "obj"
                     : FCast<FSubList>(&list)    ? "list"
                     : FCast<FIntList>(&list)    ? "int"
                     : FCast<FFloatList>(&list)  ? "float"
                     : FCast<FStringList>(&list) ? "string"
                                                 : nullptr;
  if (!type)
    return true;
  bool written = line(level, "<list name=\"" + name + "\" type=\"" + type + "\">");
  const std::int32_t itemLevel = level + 1;
  if (auto* objects = FCast<FObjectList>(&list)) {
    // Null items are skipped, so the stored list can be shorter than the one in memory.
    for (std::int32_t i = 0; written && i < objects->count(); ++i)
      if (CmObject* item = objects->at(i))
        written = writeObject(item, nullptr, itemLevel, true);
  } else if (auto* trees = FCast<FSubList>(&list)) {
    for (std::int32_t i = 0; written && i < trees->count(); ++i)
      written = line(itemLevel, "<item>") && writeEntries(*trees->at(i), itemLevel + 1) &&
                line(itemLevel, "</item>");
  } else if (auto* numbers = FCast<FIntList>(&list)) {
    // This loop runs to its end, so written is tested first and nothing more goes out after a
    // failure.
    for (std::int64_t value : numbers->values)
      written = written && line(itemLevel, "<item value=\"" + integerText(value) + "\"/>");
  } else if (auto* floats = FCast<FFloatList>(&list)) {
    for (double value : floats->values)
      written = written && line(itemLevel, "<item value=\"" + floatText(value) + "\"/>");
  } else if (auto* texts = FCast<FStringList>(&list)) {
    for (const std::u16string& text : texts->values)
      written = written &&
                line(itemLevel, "<item value=\"" +
                                    escaped16(text.c_str(), static_cast<std::int32_t>(text.size())) + "\"/>");
  }
  list.reset();
  return written && line(level, "</list>");
}

bool FXmlArchive::writeBinary(const std::string& name, const void* data, std::int64_t size,
                              std::int32_t level)
{
  static constexpr char kDigits[] = "0123456789ABCDEF";
  if (!line(level, "<bin name=\"" + name + "\">"))
    return false;
  // Unsigned bytes keep the index within the digits: 0xAF gives 10 and 15, thus "AF", where a
  // signed char could give a negative index.
  const auto* bytes = static_cast<const unsigned char*>(data);
  const std::string tabs(static_cast<std::size_t>(level) + 1, '\t');
  // 70 bytes at level 1 give rows of 32, 32 and 6 bytes, each after two tabs. The tabs replace the
  // usual spaces, hence level 0 in the call.
  for (std::int64_t start = 0; start < size; start += kBytesPerHexLine) {
    std::string hex = tabs;
    for (std::int64_t i = start; i < size && i < start + kBytesPerHexLine; ++i) {
      hex += kDigits[bytes[i] >> 4];
      hex += kDigits[bytes[i] & 15];
    }
    if (!line(0, hex))
      return false;
  }
  return line(level, "</bin>");
}

// An object in full the first time, as a reference line afterwards.
bool FXmlArchive::writeObject(CmObject* object, const std::string* name, std::int32_t level, bool inList)
{
  std::uint64_t id = 0;
  // A reference stands for its instance. When that is null, the id alone is written, as a
  // reference line.
  if (auto* reference = FCast<FXmlReference>(object)) {
    object = reference->instance();
    id = reference->id();
  }
  bool full = false;
  if (object) {
    auto found = m_written.find(object);
    if (found != m_written.end()) {
      id = found->second;
    } else if (inList || level <= kMaxFullLevel) {
      full = true;
    } else {
      // Reached from level 8 on, but not for list items, which are written in full at any level.
      // Entering the object in m_written now lets later meetings find its id instead of queueing
      // it twice.
      auto* instance = FCast<FXmlInstance>(object);
      id = instance ? instance->id() : archivedId(object);
      m_written.emplace(object, id);
      m_deferred.push_back(object);
    }
  }
  if (full)
    return writeObjectInFull(object, name, level);
  if (inList)
    return line(level, "<item value=\"" + idText(id) + "\"/>");
  return line(level, "<obj" + nameAttribute(name) + " ID=\"" + idText(id) + "\"/>");
}

bool FXmlArchive::writeObjectInFull(CmObject* object, const std::string* name, std::int32_t level)
{
  auto* instance = FCast<FXmlInstance>(object);
  // An instance that has a tree is written from it, under its stored class name and id, without
  // resolving a live object.
  if (instance && instance->tree()) {
    // Entered before its entries are written, so that a reference back to it from inside becomes a
    // reference line.
    m_written.emplace(object, instance->id());
    return line(level, "<obj class=\"" + instance->storedClassName() + "\"" + nameAttribute(name) + " ID=\"" +
                           idText(instance->id()) + "\">") &&
           writeEntries(*instance->tree(), level + 1) && line(level, "</obj>");
  }
  CmObject* live = instance ? instance->resolve() : object;
  if (!live)
    return false;
  const std::uint64_t id = archivedId(live);
  // The instance and the live object may both turn up later, so both lead to an id.
  m_written.emplace(object, id);
  m_written.emplace(live, id);
  IPtr<FAttributes> tree = owned(new FAttributes);
  // The attributes are collected before the opening tag, so a refusal leaves no half-written
  // element.
  if (!live->storeAttributes(*tree))
    return false;
  return line(level, std::string("<obj class=\"") + archivedClassName(*live) + "\"" + nameAttribute(name) +
                         " ID=\"" + idText(id) + "\">") &&
         writeEntries(*tree, level + 1) && line(level, "</obj>");
}

bool FXmlArchive::readDocument(const char* rootName, FAttributes& tree)
{
  FXmlArchiveParser parser(*this, tree);
  return parser.readDocument(rootName);
}

bool FXmlArchive::writeDefaults(FStream& stream, const char* rootName, CmObject& object)
{
  IPtr<FAttributes> tree = owned(new FAttributes);
  if (!object.storeAttributes(*tree))
    return false;
  FXmlArchive archive(stream);
  const bool written = archive.writeDocument(rootName, *tree);
  stream.flush();
  return written;
}

bool FXmlArchive::readDefaults(FStream& stream, const char* rootName, CmObject* object)
{
  IPtr<FAttributes> tree = owned(new FAttributes);
  FXmlArchive archive(stream);
  if (!archive.readDocument(rootName, *tree))
    return false;
  // The object is restored after the whole document has been read, so a failed parse leaves it
  // untouched.
  return !object || object->restoreAttributes(*tree);
}
