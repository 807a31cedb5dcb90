#include "foundation/base/files/FXmlArchiveParser.h"

#include "foundation/base/String.h"
#include "foundation/base/TextCodec.h"
#include "foundation/base/files/FAttrList.h"
#include "foundation/base/files/FAttributeArchiveBase.h"
#include "foundation/base/files/FAttributes.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FStream.h"
#include "foundation/base/files/FXmlArchive.h"
#include "foundation/base/files/FXmlInstance.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::int32_t kAppend = FAttributes::kAlwaysAppend;

const std::string* attribute(const FXmlAttributeList& attributes, const char* name)
{
  for (const FXmlAttribute& entry : attributes)
    if (entry.first == name)
      return &entry.second;
  return nullptr;
}

// A missing attribute counts as 0. Scanning stops at the first character that is no digit, so
// "12abc" gives 12.
std::int64_t scanInt(const std::string* text)
{
  return text ? std::strtoll(text->c_str(), nullptr, 10) : 0;
}

// Callers take 0 as "no id", which covers a missing attribute as well as text without a leading
// number.
std::uint64_t scanId(const std::string* text)
{
  return text ? std::strtoull(text->c_str(), nullptr, 10) : 0;
}

double scanFloat(const std::string* text)
{
  // Preset because sscanf leaves the variable untouched when the text holds no number.
  double value = 0;
  if (text)
    std::sscanf(text->c_str(), "%lf", &value);
  return value;
}

bool isAscii(const std::string& text)
{
  // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and pass
  // the test.
  for (unsigned char c : text)
    if (c >= 0x80)
      return false;
  return true;
}

String widened(const std::string& text, std::int32_t codePage)
{
  String result(text.c_str(), static_cast<std::int32_t>(text.size()));
  result.makeWide(codePage);
  return result;
}

// Gives 0 to 15, or -1 for anything else, so that callers can tell a digit from line ends and
// indentation.
int nibble(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// A long text stands on a line of its own: the line end before it and the
// line end and indentation after it are the document's layout, not text.
void stripLayout(std::string& text)
{
  // Works from the back: indentation first, then a single LF and a single CR. "\r\nabc\r\n\t"
  // becomes "abc", while further blank lines, which belong to the text, stay.
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t'))
    --end;
  if (end > 0 && text[end - 1] == '\n')
    --end;
  if (end > 0 && text[end - 1] == '\r')
    --end;
  std::size_t start = 0;
  // Bounded by end, so a text of nothing but layout becomes empty instead of letting start run
  // past end.
  if (start < end && text[start] == '\r')
    ++start;
  if (start < end && text[start] == '\n')
    ++start;
  text = text.substr(start, end - start);
}

} // namespace

// The archive's stream and the tree are held by reference and have to outlive the parser. The two
// root trees belong to the parser.
FXmlArchiveParser::FXmlArchiveParser(FXmlArchive& archive, FAttributes& tree)
    : FXmlParser(archive.stream()), m_archive(archive), m_tree(tree), m_rootTrees(owned(new FAttributes)),
      m_rootReferences(owned(new FAttributes))
{
}

FXmlArchiveParser::~FXmlArchiveParser() = default;

bool FXmlArchiveParser::readDocument(const char* rootName)
{
  // A null name becomes an empty one, which no element matches, so the call then returns false.
  m_rootName = rootName ? rootName : "";
  Context document{kDocument, &m_rootName};
  // A well-formed document is not enough: the expected root element must have been seen too.
  const bool parsed = parse(&document) && m_rootFound;
  if (parsed)
    for (IPtr<FXmlReference>& reference : m_references) {
      // A reference whose id has no instance stays unbound and resolves to null.
      auto found = m_instances.find(reference->id());
      if (found != m_instances.end())
        reference->bind(found->second.get());
    }
  m_references.clear();
  m_instances.clear();
  return parsed;
}

// Reads the content of the element just started into value, whose real type must be the one that
// startElement, readItem and characters cast to for this kind. An empty element has no content and
// succeeds at once.
bool FXmlArchiveParser::parseInto(EContext kind, void* value, bool empty)
{
  if (empty)
    return true;
  // Each level is a recursion through parseContent and startElement, so the limit also bounds the
  // use of the call stack.
  if (m_depth >= FXmlArchive::kMaxDepth)
    return false;
  Context context{kind, value};
  ++m_depth;
  const bool parsed = parseContent(&context);
  --m_depth;
  return parsed;
}

FXmlReference* FXmlArchiveParser::newReference(std::uint64_t id)
{
  // The new object's first reference goes to m_references, which keeps it reachable for the
  // binding in readDocument. The returned pointer is borrowed.
  auto* reference = new FXmlReference(id);
  m_references.push_back(IPtr<FXmlReference>::adopt(reference));
  return reference;
}

bool FXmlArchiveParser::startElement(const char* element, const FXmlAttributeList& attributes, bool empty,
                                     void* record)
{
  // Once the wanted object is complete, the remaining elements are still scanned by the parser but
  // change nothing here.
  if (m_done || hasError())
    return true;
  const Context& context = *static_cast<const Context*>(record);
  // Stays null inside lists, binary data and long text: there the context value is no FAttributes
  // and must not be cast to one. Elements that need a tree fail in such places.
  FAttributes* target = nullptr;
  if (context.kind == kDocument)
    target = &m_tree;
  else if (context.kind == kObjectTree || context.kind == kMemberTree || context.kind == kSubListItem)
    target = static_cast<FAttributes*>(context.value);
  const std::string* name = attribute(attributes, "name");
  const std::string_view tag(element);

  if (tag == "int" || tag == "float") {
    if (!target)
      return false;
    if (name) {
      const std::string* value = attribute(attributes, "value");
      if (tag == "int")
        target->setInt(name->c_str(), scanInt(value), kAppend);
      else
        target->setFloat(name->c_str(), scanFloat(value), kAppend);
    }
    return true;
  }
  if (tag == "string")
    return target && readString(target, name ? name->c_str() : nullptr, attributes, empty);
  if (tag == "member") {
    if (!target)
      return false;
    if (!name)
      return true;
    IPtr<FAttributes> member = owned(new FAttributes);
    // The member is attached before its content is read; both steps work on the same tree, so the
    // values arrive in it afterwards.
    target->setAttributes(name->c_str(), FAttributeArchiveBase::shared(member.get()), true);
    return parseInto(kMemberTree, member.get(), empty);
  }
  if (tag == "list") {
    const std::string* type = attribute(attributes, "type");
    if (!target || !name || !type)
      return false;
    IPtr<FAttrList> list;
    // The kind has to change together with the list class, because readItem picks its cast from
    // the kind alone.
    EContext kind = kIntList;
    if (*type == "obj")
      list = owned<FAttrList>(new FObjectList(true)), kind = kObjectList;
    else if (*type == "list")
      list = owned<FAttrList>(new FSubList), kind = kSubList;
    else if (*type == "int")
      list = owned<FAttrList>(new FIntList), kind = kIntList;
    else if (*type == "float")
      list = owned<FAttrList>(new FFloatList), kind = kFloatList;
    else if (*type == "string")
      list = owned<FAttrList>(new FStringList(true)), kind = kStringList;
    else
      return true;
    target->setObject(name->c_str(), FAttributeArchiveBase::shared(list.get()), true, kAppend);
    return parseInto(kind, list.get(), empty);
  }
  if (tag == "item")
    return readItem(context, attributes, empty);
  if (tag == "bin") {
    if (!target || !name)
      return false;
    IPtr<FMemoryStream> memory = owned(new FMemoryStream);
    target->setObject(name->c_str(), FAttributeArchiveBase::shared(memory.get()), true, kAppend);
    // An odd digit left over from an earlier element must not become the first half of this one's
    // first byte.
    m_pendingNibble = -1;
    return parseInto(kBinary, memory.get(), empty);
  }
  if (tag == "obj")
    return readObject(target, context, attributes, empty);
  // Only groups objects. Its content is not consumed, so the objects inside arrive with the
  // context that is current here.
  if (tag == "rootObjects")
    return true;
  if (tag == "root")
    return readRoot(attributes, empty);
  // Tested after the fixed tags, so a document root named like one of them would not be
  // recognised.
  if (context.kind == kDocument && m_rootName == element) {
    m_rootFound = true;
    return true;
  }
  setError();
  return false;
}

// Takes the text from the value attribute or, without one, from the element's content. The "wide"
// attribute selects UTF-8 instead of the default code page for the conversion.
bool FXmlArchiveParser::readString(FAttributes* target, const char* name, const FXmlAttributeList& attributes,
                                   bool empty)
{
  const std::string* wideText = attribute(attributes, "wide");
  const bool wide = wideText && (*wideText == "true" || *wideText == "1");
  const std::int32_t codePage = wide ? TextCodec::kCodePageUTF8 : TextCodec::defaultCodePage();
  if (const std::string* value = attribute(attributes, "value")) {
    if (!name)
      return true;
    if (value->empty())
      target->setText16(name, u"", true, kAppend);
    else if (!wide && isAscii(*value))
      target->setText8(name, value->c_str(), kAppend);
    else
      target->setString(name, widened(*value, codePage), true, kAppend);
    return true;
  }
  // The content may come in several pieces, which characters appends to m_text, so the buffer has
  // to start empty.
  m_text.clear();
  if (!parseInto(kLongText, nullptr, empty))
    return false;
  if (!name)
    return true;
  // Layout goes first, while line ends that belong to the text are still written as references.
  // Decoding "&nl;" earlier would let it be cut off as layout.
  stripLayout(m_text);
  decodeEntities(m_text);
  if (m_text.empty())
    target->setText16(name, u"", true, kAppend);
  else
    target->setString(name, widened(m_text, codePage), true, kAppend);
  m_text.clear();
  return true;
}

// Stores one list entry according to the list being filled. Number, string and reference items
// must be empty elements with their data in the value attribute; an item of a sub list must have
// content.
bool FXmlArchiveParser::readItem(const Context& context, const FXmlAttributeList& attributes, bool empty)
{
  const std::string* value = attribute(attributes, "value");
  switch (context.kind) {
  case kIntList:
    if (!empty)
      return false;
    static_cast<FIntList*>(context.value)->values.push_back(scanInt(value));
    return true;
  case kFloatList:
    if (!empty)
      return false;
    static_cast<FFloatList*>(context.value)->values.push_back(scanFloat(value));
    return true;
  case kStringList: {
    if (!empty)
      return false;
    String text = widened(value ? *value : std::string(), codePage());
    // An empty text is still stored as an empty entry, so the entries after it keep their
    // positions.
    const char16_t* units = text.isWide() && !text.isEmpty() ? text.text16() : nullptr;
    static_cast<FStringList*>(context.value)->values.emplace_back(units ? units : u"");
    return true;
  }
  case kObjectList: {
    const std::uint64_t id = scanId(value);
    // An id of 0 cannot name an object, so the item is refused rather than stored as a reference
    // that nothing could match.
    if (!empty || id == 0)
      return false;
    static_cast<FObjectList*>(context.value)->append(FAttributeArchiveBase::shared(newReference(id)));
    return true;
  }
  case kSubList: {
    if (empty)
      return false;
    IPtr<FAttributes> item = owned(new FAttributes);
    static_cast<FSubList*>(context.value)->append(item.get());
    return parseInto(kSubListItem, item.get(), empty);
  }
  // Items of a list with an unknown type end up here, because startElement left that list's
  // content unconsumed. They are ignored.
  default:
    return true;
  }
}

// The attributes decide what the element is: ID with class is the object itself, ID with name but
// no class is a reference, and a class without an ID is skipped. The result goes into the target
// tree under its name, or into the enclosing object list.
bool FXmlArchiveParser::readObject(FAttributes* target, const Context& context,
                                   const FXmlAttributeList& attributes, bool empty)
{
  if (attributes.empty())
    return false;
  const std::string* className = attribute(attributes, "class");
  const std::string* name = attribute(attributes, "name");
  const std::uint64_t id = scanId(attribute(attributes, "ID"));
  auto* list = context.kind == kObjectList ? static_cast<FObjectList*>(context.value) : nullptr;
  if (id != 0 && className) {
    // The content has to be skipped here; left unconsumed, its values would be delivered into the
    // surrounding tree.
    if (m_wantedRootId != 0 && id != m_wantedRootId)
      return empty || skipContent();
    IPtr<FAttributes> tree = owned(new FAttributes);
    if (!parseInto(kObjectTree, tree.get(), empty))
      return false;
    IPtr<FXmlInstance> instance = owned(new FXmlInstance(id, className->c_str(), tree.get()));
    // References bind to the first object of an id.
    m_instances.emplace(id, instance);
    if (target && name)
      target->setObject(name->c_str(), FAttributeArchiveBase::shared(instance.get()), true, kAppend);
    else if (list)
      list->append(FAttributeArchiveBase::shared(instance.get()));
    // A count of 1 means that the root's own reference is the sole one so far, so the object read
    // needs no other object and the rest can be ignored.
    if (m_wantedRootId != 0 && m_references.size() == 1)
      m_done = true;
    return true;
  }
  if (id != 0 && name) {
    if (target)
      target->setObject(name->c_str(), FAttributeArchiveBase::shared(newReference(id)), true, kAppend);
    else if (list)
      list->append(FAttributeArchiveBase::shared(newReference(id)));
    return true;
  }
  if (className && !empty)
    return skipContent();
  return true;
}

// A root with content carries its tree directly and goes to m_rootTrees. An empty one names an
// object by id, goes to m_rootReferences and limits readObject to that id.
bool FXmlArchiveParser::readRoot(const FXmlAttributeList& attributes, bool empty)
{
  const std::string* name = attribute(attributes, "name");
  if (!name)
    return false;
  const std::string* idText = attribute(attributes, "ID");
  std::uint64_t id = 0;
  // A negative id is cut to 32 bits and sign-extended to 64, so "-5" becomes 18446744073709551611.
  if (idText && !idText->empty() && (*idText)[0] == '-')
    id = static_cast<std::uint64_t>(static_cast<std::int32_t>(std::strtol(idText->c_str(), nullptr, 10)));
  else
    id = scanId(idText);
  if (!empty) {
    IPtr<FAttributes> tree = owned(new FAttributes);
    m_rootTrees->setAttributes(name->c_str(), FAttributeArchiveBase::shared(tree.get()), true, kAppend);
    return parseInto(kObjectTree, tree.get(), empty);
  }
  if (id == 0)
    return false;
  // Other roots are passed over without an error when a particular one was asked for.
  if (!m_wantedRootName.empty() && m_wantedRootName != *name)
    return true;
  m_wantedRootId = id;
  m_rootReferences->setObject(name->c_str(), FAttributeArchiveBase::shared(newReference(id)), true, kAppend);
  return true;
}

// Collects long text and hex data; text in other contexts, such as indentation between elements,
// is ignored.
bool FXmlArchiveParser::characters(const char* text, std::int32_t length, void* record)
{
  const Context& context = *static_cast<const Context*>(record);
  if (context.kind == kLongText) {
    if (m_text.size() + static_cast<std::size_t>(length) > FXmlParser::kMaxTagLength * 64)
      return false;
    m_text.append(text, static_cast<std::size_t>(length));
  } else if (context.kind == kBinary) {
    auto* memory = static_cast<FMemoryStream*>(context.value);
    // The parser marks the end of a run with a zero length. The stream then goes back to its
    // start, ready to be read.
    if (length == 0) {
      memory->rewind();
      return true;
    }
    for (std::int32_t i = 0; i < length; ++i) {
      const int value = nibble(text[i]);
      if (value < 0)
        continue;
      // Two digits make a byte, the high half first: '4' then 'F' gives 0x4F. The first half is
      // kept in a member because a pair may be split between two calls.
      if (m_pendingNibble < 0) {
        m_pendingNibble = value;
        continue;
      }
      const char byte = static_cast<char>((m_pendingNibble << 4) | value);
      m_pendingNibble = -1;
      if (memory->writeRaw(&byte, 1) != 1)
        return false;
    }
  }
  return true;
}
