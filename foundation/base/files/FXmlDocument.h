#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class FStreamer;

// One element of an XML document tree: its name, its attributes in document
// order, the text directly inside it (the runs between child elements joined)
// and its child elements. All texts are UTF-8.
class FXmlNode
{
public:
  explicit FXmlNode(std::string name = {}) : m_name(std::move(name)) {}

  const std::string& name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }
  const std::string& text() const { return m_text; }
  void setText(std::string text) { m_text = std::move(text); }
  void appendText(const char* text, std::size_t length) { m_text.append(text, length); }

  const std::vector<std::pair<std::string, std::string>>& attributes() const { return m_attributes; }
  // The value of the attribute, or null.
  const std::string* attribute(const std::string& name) const;
  // Replaces the value of an existing attribute or appends a new one.
  void setAttribute(const std::string& name, std::string value);

  const std::vector<std::unique_ptr<FXmlNode>>& children() const { return m_children; }
  // The first child of that name, or null.
  FXmlNode* child(const std::string& name) const;
  FXmlNode* addChild(std::string name);

private:
  std::string m_name;
  std::string m_text;
  std::vector<std::pair<std::string, std::string>> m_attributes;
  std::vector<std::unique_ptr<FXmlNode>> m_children;
};

// A whole XML document held as a tree, read with the stream parser and
// written with the XML writer.
class FXmlDocument
{
public:
  // Replaces the tree by the document on the stream. On failure the tree is
  // empty and errorText says why.
  bool load(FStreamer& stream);
  bool save(FStreamer& stream) const;

  FXmlNode* root() const { return m_root.get(); }
  FXmlNode* setRoot(std::string name);
  const std::string& errorText() const { return m_errorText; }

private:
  std::unique_ptr<FXmlNode> m_root;
  std::string m_errorText;
};
