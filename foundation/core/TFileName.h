#pragma once

#include "foundation/core/TString.h"

#include <QHash>
#include <QString>

// A file or folder name: a 16-bit text with the path helpers the program
// calls. Names compare case-sensitively, as Linux file systems do; extension
// tests ignore case and compare whole extensions. A folder name produced by
// GetPath ends with "/".
class TFileName
{
public:
  TFileName() = default;
  TFileName(const QString& name) : m_name(name) {}
  TFileName(const char16_t* name) : m_name(QString::fromUtf16(name)) {}
  TFileName(const char* utf8Name) : m_name(QString::fromUtf8(utf8Name)) {}
  TFileName(const TString<char16_t>& name) : m_name(name.qString()) {}

  const QString& qString() const { return m_name; }
  TString<char16_t> GetString() const { return TString<char16_t>(m_name); }
  bool IsEmpty() const { return m_name.isEmpty(); }
  void Clear() { m_name.clear(); }

  // The folder with its trailing "/", or empty when the name has no folder.
  QString GetPath() const;
  // The last element, with or without its extension.
  QString GetTitleQ(bool withExtension = false) const;
  TString<char16_t> GetTitle(bool withExtension = false) const { return GetTitleQ(withExtension); }
  QString GetTitleExQ() const { return GetTitleQ(true); }
  // The extension without its point, or empty.
  QString GetExtension() const;

  // Whether the extension is one of a list ("wav;aif", "*.wav *.aif",
  // ".wav,.aif"): whole extensions, case ignored.
  bool HasExtension(const QString& extensions) const;
  // Replaces the extension by ext (without point). With a list of known
  // extensions, only an extension of that list is replaced and any other is
  // kept as part of the title; without one any extension is replaced.
  void SetExtensionA(const char* ext, const char* knownExtensions = nullptr);
  void SetExtension(const QString& ext, const QString& knownExtensions = QString());

  // "title.ext (folder)" for messages and lists; the folder (as GetPath
  // gives it) is handed back through outFolder when one is given.
  QString GetAsTitleExThenPath(QString* outFolder = nullptr, bool withExtension = true) const;
  // The full name between double quotes, for messages.
  QString FormatForMessage() const;
  // A compact text for a pair of names (the second may be empty): each name
  // relative to the folder of relativeTo when it lies below it, the second
  // reduced to its title when it shares the first one's folder, joined by
  // " | ".
  static QString GetCompactFileName(const TFileName& first, const TFileName& second,
                                    const TFileName& relativeTo = TFileName());

  // A valid path: not empty, no NUL or control character, no empty, "." or
  // ".." element (an absolute name's leading "/" and a folder's trailing "/"
  // are allowed).
  bool HasGoodFormat() const;
  // A valid single element: the rules above, plus no "/" or "\", and no
  // leading point.
  bool HasGoodElementFormat() const { return IsGoodElement(m_name); }
  static bool IsGoodElement(const QString& element);
  // Make the name valid by replacing what is not allowed with replacement;
  // the answer is false (and the name left unchanged) when nothing usable
  // remains.
  bool ImposeGoodFormat(QChar replacement = QLatin1Char('-'));
  bool ImposeGoodElementFormat(QChar replacement = QLatin1Char('-'));
  // The element made valid, empty when nothing usable remains.
  static QString MakeGoodElementFormat(const QString& element, QChar replacement = QLatin1Char('-'));

  // A name of the program's own tree ("MacOS/...", "Frameworks/...",
  // "Resources/...", or relative to the application root).
  static TFileName CreateApplicationRelative(const QString& relative);
  // A stable key of this installation: the CRC-32 of the application root
  // path (followed by the tag when withTag is set), as eight upper-case hex
  // digits, so that a new tag gives new cache file names.
  static QString GetAppUniqueHexKey(bool withTag, const char* tag);

  // This name relative to base's folder when it lies below it, else in full.
  QString GetRelativeFileName(const TFileName& base) const;
  // Whether the name is folder itself or lies below it.
  bool IsEqualOrInSubFolderOf(const TFileName& folder) const;
  // Makes the name absolute and clean ("a/./b/../c" -> "<cwd>/a/c").
  void Actualize();
  // On Linux both forms use "/"; these only fold repeated separators.
  void EnsurePortableSeparators();
  void EnsureNativeSeparators();

  // The name of an element inside this folder.
  TFileName Child(const QString& element) const;

  bool operator==(const TFileName& other) const { return m_name == other.m_name; }
  bool operator!=(const TFileName& other) const { return m_name != other.m_name; }
  bool operator<(const TFileName& other) const { return m_name < other.m_name; }

private:
  QString m_name;
};

inline uint qHash(const TFileName& name, uint seed = 0)
{
  return qHash(name.qString(), seed);
}
