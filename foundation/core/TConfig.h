#pragma once

#include "foundation/core/TFileName.h"

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QString>

#include <memory>
#include <vector>

// One key of a configuration: a name, an index (-1 when it has none), an
// optional value and sub-keys in the order they were added. Values are kept
// as bytes; the typed accessors convert (texts as UTF-8, numbers in decimal,
// byte blocks in base64).
class TConfigKey
{
public:
  TConfigKey(const QString& name, int index) : m_name(name), m_index(index) {}

  const QString& Name() const { return m_name; }
  int Index() const { return m_index; }

  bool HasValue() const { return m_hasValue; }
  const QByteArray& RawValue() const { return m_value; }
  void SetRawValue(const QByteArray& value);

  const std::vector<std::unique_ptr<TConfigKey>>& SubKeys() const { return m_subKeys; }
  bool HasSubKeys() const { return !m_subKeys.empty(); }
  TConfigKey* Find(const QString& name, int index = -1) const;
  // The sub-key, made when it is not there.
  TConfigKey& Get(const QString& name, int index = -1);
  void Clear();

  // Values of sub-keys (the sub-key is made when writing).
  void SetString(const QString& name, const QString& value, int index = -1);
  void SetString8(const QString& name, const QByteArray& value, int index = -1);
  void SetInt(const QString& name, qint64 value, int index = -1);
  void SetDouble(const QString& name, double value, int index = -1);
  void SetBool(const QString& name, bool value, int index = -1) { SetInt(name, value ? 1 : 0, index); }
  void SetBytes(const QString& name, const QByteArray& value, int index = -1);

  // A missing sub-key, one without value or a value that does not convert
  // gives the default.
  QString GetString(const QString& name, const QString& def = QString(), int index = -1) const;
  QByteArray GetString8(const QString& name, const QByteArray& def = QByteArray(), int index = -1) const;
  qint64 GetInt(const QString& name, qint64 def = 0, int index = -1) const;
  double GetDouble(const QString& name, double def = 0, int index = -1) const;
  bool GetBool(const QString& name, bool def = false, int index = -1) const
  {
    return GetInt(name, def, index) != 0;
  }
  QByteArray GetBytes(const QString& name, const QByteArray& def = QByteArray(), int index = -1) const;

  bool operator==(const TConfigKey& other) const;
  bool operator!=(const TConfigKey& other) const { return !(*this == other); }

private:
  QString m_name;
  int m_index;
  bool m_hasValue = false;
  QByteArray m_value;
  std::vector<std::unique_ptr<TConfigKey>> m_subKeys;
  // The sub-keys by name and index once there are many, so that reading a
  // long text stays linear; empty while a plain search is as fast.
  QHash<QPair<QString, int>, TConfigKey*> m_lookup;
};

// A named text configuration: a tree of keys under a root, stored as UTF-8
// text (a stored format):
//
//   # <configuration name>            comment lines start with "#" or ";"
//   key=value                          a value of the root
//   key/3=value                        ... with the index 3
//   [Marker/0]                         a sub-key of the root, and the keys
//   Pos=1200                           that follow are its sub-keys
//   [lru.AnyContext]                   deeper keys: the path joined by "."
//   =value                             the value of the section's key itself
//   []                                 back to the root, for root keys that
//                                      follow sections
//
// A section name may be empty only with an index ("[/2]"), and sections nest
// at most kMaxDepth deep: deeper text, or text after the closing "]", does
// not read.
//
// Names escape "\", "=", "[", "]", ".", "/" and control characters with
// "\"; values escape "\", control characters and bytes that are not UTF-8
// ("\n", "\r", "\t", "\\", "\xHH"). Blank lines are ignored.
class TConfig
{
public:
  static constexpr int kMaxDepth = 64;

  explicit TConfig(const QString& name = QString(), int mode = 0);

  const QString& GetName() const { return m_name; }
  int GetMode() const { return m_mode; }

  TConfigKey& Root() { return m_root; }
  const TConfigKey& Root() const { return m_root; }
  // A sub-key of the root, made when it is not there.
  TConfigKey& operator[](const QString& name) { return m_root.Get(name); }
  bool IsEmpty() const { return !m_root.HasSubKeys() && !m_root.HasValue(); }
  void Clear() { m_root.Clear(); }

  // Reads the file; false (and an empty configuration) when it is missing
  // or unreadable.
  bool Load(const TFileName& file);
  // Writes the file crash-safely; an empty configuration removes the file
  // and leaves none. Throws a TException when the file cannot be written.
  void Save(const TFileName& file) const;

  QByteArray GetAsBlock() const;
  // Replaces the contents by those of a text block; false (and an empty
  // configuration) when a line cannot be read, and GetReadError says which.
  bool BuildFromTextBlock(const QByteArray& block);
  // Why the last reading failed; empty after one that succeeded.
  const QString& GetReadError() const { return m_readError; }

  bool operator==(const TConfig& other) const { return m_root == other.m_root; }
  bool operator!=(const TConfig& other) const { return !(*this == other); }

  // Visits the sub-keys of a key in order.
  class TKeyFinder
  {
  public:
    explicit TKeyFinder(const TConfigKey& key) : m_key(key) {}
    // The next sub-key, or none after the last.
    const TConfigKey* Next();

  private:
    const TConfigKey& m_key;
    size_t m_next = 0;
  };

private:
  QString m_name;
  int m_mode;
  TConfigKey m_root;
  QString m_readError;
};
