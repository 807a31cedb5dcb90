/*
 * Holds an XML document as a tree of nodes that can be loaded, searched, changed and saved. load
 * runs FXmlParser2 with a TreeBuilder, which keeps a stack of open elements, and takes over the
 * finished root only when parsing succeeded. save walks the tree recursively through an
 * FXmlWriter. Each node owns its children, so the plain pointers handed out last only as long as
 * the tree does.
 */
#include "foundation/base/files/FXmlDocument.h"

#include "foundation/base/StringObject.h"
#include "foundation/base/files/FXmlParser2.h"
#include "foundation/base/files/FXmlWriter.h"
#include "foundation/base/files/XmlHandler.h"

namespace {

// Builds the tree from the parser's events.
class TreeBuilder : public XmlHandler
{
public:
  void startElement(FXmlParser2* parser, const char* name, const char** attributes) override
  {
    FXmlNode* node;
    if (m_open.empty()) {
      m_root = std::make_unique<FXmlNode>(name);
      node = m_root.get();
    } else {
      node = m_open.back()->addChild(name);
    }
    // The array holds names and values in turn and ends with a null. With a repeated name the last
    // value wins.
    for (const char** p = attributes; p && p[0] && p[1]; p += 2)
      node->setAttribute(p[0], p[1]);
    m_open.push_back(node);
  }
  void endElement(FXmlParser2* parser, const char* name) override
  {
    if (!m_open.empty())
      m_open.pop_back();
  }
  void characterData(FXmlParser2* parser, const char* text, std::int32_t length) override
  {
    if (!m_open.empty() && length > 0)
      m_open.back()->appendText(text, static_cast<std::size_t>(length));
  }

  std::unique_ptr<FXmlNode> m_root;
  // The path from the root to the element being read. The pointers stay valid while children are
  // added, since each node is allocated on its own.
  std::vector<FXmlNode*> m_open;
};

void writeNode(FXmlWriter& writer, const FXmlNode& node)
{
  writer.startElement(node.name().c_str());
  for (const auto& [name, value] : node.attributes())
    writer.addAttribute(name.c_str(), value.c_str());
  // The text is written before the children, so its position among them is not kept: "a<b/>c" is
  // saved as "ac<b/>".
  if (!node.text().empty())
    writer.writeText(node.text().c_str());
  for (const auto& child : node.children())
    writeNode(writer, *child);
  writer.endElement();
}

} // namespace

const std::string* FXmlNode::attribute(const std::string& name) const
{
  for (const auto& attribute : m_attributes)
    if (attribute.first == name)
      return &attribute.second;
  return nullptr;
}

void FXmlNode::setAttribute(const std::string& name, std::string value)
{
  for (auto& attribute : m_attributes)
    if (attribute.first == name) {
      attribute.second = std::move(value);
      return;
    }
  m_attributes.emplace_back(name, std::move(value));
}

FXmlNode* FXmlNode::child(const std::string& name) const
{
  for (const auto& child : m_children)
    if (child->name() == name)
      return child.get();
  return nullptr;
}

FXmlNode* FXmlNode::addChild(std::string name)
{
  m_children.push_back(std::make_unique<FXmlNode>(std::move(name)));
  return m_children.back().get();
}

// Replaces the whole tree; pointers into the earlier one become invalid.
FXmlNode* FXmlDocument::setRoot(std::string name)
{
  m_root = std::make_unique<FXmlNode>(std::move(name));
  return m_root.get();
}

bool FXmlDocument::load(FStreamer& stream)
{
  // Cleared first, so a failed load leaves no nodes of the earlier document behind.
  m_root.reset();
  m_errorText.clear();
  IPtr<TreeBuilder> builder = IPtr<TreeBuilder>::adopt(new TreeBuilder);
  FXmlParser2 parser(builder.get(), "UTF-8");
  if (!parser.parse(stream)) {
    StringObject error;
    // The fixed message covers a parser that reports no text, so errorText is not empty after a
    // failure.
    m_errorText = parser.getErrorText(error) && error.text8() ? error.text8()
                                                              : "Xml Error: the document could not be read";
    return false;
  }
  if (!builder->m_root) {
    m_errorText = "Xml Error: no root element";
    return false;
  }
  m_root = std::move(builder->m_root);
  return true;
}

// False without a root, before anything is written; otherwise the result is the writer's state
// after the whole tree.
bool FXmlDocument::save(FStreamer& stream) const
{
  if (!m_root)
    return false;
  FXmlWriter writer(stream);
  writer.writeDeclaration();
  writeNode(writer, *m_root);
  return writer.isOk();
}
