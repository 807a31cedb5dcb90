#pragma once

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <memory_resource>
#include <string_view>
#include <unordered_map>
#include <vector>

// A colour as a tagged-stream value: 0xAARRGGBB. (The core library has no
// GUI types; widgets convert from and to QColor.)
struct TRgbColor
{
  quint32 argb = 0;
  bool operator==(const TRgbColor& other) const { return argb == other.argb; }
};

// The bytes of a tag or section name, for the lookups of a section.
inline std::string_view ViewOf(const QByteArray& name)
{
  return std::string_view(name.constData(), size_t(name.size()));
}

// One value of a tagged stream. The type is part of the value: reading with
// another type than the one written finds nothing.
struct TTaggedValue
{
  enum EType : quint8
  {
    kBool = 1,
    kInt32 = 2,
    kInt64 = 3,
    kFloat = 4,
    kDouble = 5,
    kText = 6,  // 16-bit text (QString, TString<char16_t>, TFileName)
    kText8 = 7, // 8-bit text
    kBytes = 8,
    kColor = 9,
    kTextList = 10,
  };

  EType type = kBool;
  qint64 integer = 0; // bool, int32, int64, colour
  double real = 0;    // double
  float single = 0;   // float
  QString text;       // text
  QByteArray bytes;   // 8-bit text, byte block
  QStringList list;   // text list
};

// A section: values under (tag, index) and sub-sections under (name, index),
// each kept in the order of writing. Its lists and sub-sections take their
// memory from the memory given (a stream's: see TTaggedStream).
class TTaggedSection
{
public:
  using TKey = QPair<QByteArray, int>;

  TTaggedSection(const QByteArray& name, int index, TTaggedSection* parent,
                 std::pmr::memory_resource* memory = std::pmr::new_delete_resource())
      : m_name(name), m_index(index), m_parent(parent), m_children(memory), m_values(memory)
  {
  }
  ~TTaggedSection();
  TTaggedSection(const TTaggedSection&) = delete;
  TTaggedSection& operator=(const TTaggedSection&) = delete;

  const QByteArray& Name() const { return m_name; }
  int Index() const { return m_index; }
  TTaggedSection* Parent() const { return m_parent; }

  TTaggedSection* FindChild(std::string_view name, int index) const;
  TTaggedSection* AddChild(const QByteArray& name, int index);
  // Adds a deep copy of a section (of any stream) as a sub-section.
  TTaggedSection* AddCopyOf(const TTaggedSection& source);
  const std::pmr::vector<TTaggedSection*>& Children() const { return m_children; }

  const TTaggedValue* FindValue(std::string_view tag, int index) const;
  void SetValue(const QByteArray& tag, int index, TTaggedValue value);
  const std::pmr::vector<std::pair<TKey, TTaggedValue>>& Values() const { return m_values; }

private:
  // Most sections hold a few dozen entries, found faster by a scan than by a
  // hash whose nodes cost an allocation each (and, for a file of ten
  // thousand clips, a heap that frees its small blocks ever more slowly). An
  // index is built only once a section outgrows the scan.
  static constexpr size_t kScanLimit = 64;

  QByteArray m_name;
  int m_index;
  TTaggedSection* m_parent;
  // Owned; made and destroyed through the lists' memory.
  std::pmr::vector<TTaggedSection*> m_children;
  QHash<TKey, TTaggedSection*> m_childIndex;
  std::pmr::vector<std::pair<TKey, TTaggedValue>> m_values;
  QHash<TKey, size_t> m_valueIndex;
  mutable size_t m_scanFrom = 0;
};

// What the input and output streams share: the mode, the section tree and
// the current section. Values are stored under a short tag and an index in
// the current section; sections are entered by name and index with MoveDown.
// Callers restore the section they started from on every exit path
// (GetCurrentSection/RestoreSection, or TTaggedSectionScope).
class TTaggedStream
{
public:
  enum EStreamMode
  {
    kBinaryMode = 1,
    kXmlMode = 2
  };
  // Accepted for the callers' sake; a stream never deletes a file.
  enum EAutoDelete
  {
    kNoAutoDelete = 0,
    kAutoDelete = 1
  };
  using TSectionToken = const TTaggedSection*;

  virtual ~TTaggedStream();

  EStreamMode GetMode() const { return m_mode; }
  const QString& GetHeaderText() const { return m_header; }

  TSectionToken GetCurrentSection() const { return m_current; }
  void RestoreSection(TSectionToken section);
  // Back to the top section.
  void MoveToDataStart() { m_current = m_root.get(); }
  // Leaves the current section (in either mode; a no-op at the top).
  void ExitXmlSection();
  // Depth of the current section, 0 at the top.
  int GetLevel() const;

  // Whether the current section holds a value under the tag and index, or a
  // sub-section of that name and index.
  bool ExistKey(const char* tag, int index = 0) const;

protected:
  TTaggedStream(EStreamMode mode, const QString& header);

  EStreamMode m_mode;
  QString m_header;
  // The section tree's lists and sections, handed out one after the other
  // from large blocks and given back all at once with the stream: a file of
  // ten thousand clips is read into a tree that lies together in memory,
  // and goes without freeing its hundred thousand pieces one by one.
  std::pmr::monotonic_buffer_resource m_memory;
  std::unique_ptr<TTaggedSection> m_root;
  TTaggedSection* m_current;
};

// One shared copy of each tag and section name of a stream, so that the ten
// thousand values under "pos" hold one name between them, not one each.
class TTagNames
{
public:
  const QByteArray& Get(std::string_view name);

private:
  // Each key views the bytes of its own value, which never move.
  std::unordered_map<std::string_view, QByteArray> m_names;
};
