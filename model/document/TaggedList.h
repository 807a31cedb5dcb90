#pragma once
// Lists and whole objects in tagged streams, in either stored form (tagged
// or XML). A list is a section of its own, named by its owner, holding the
// item count under "cnt" and each item in the sub-section "itm" with its
// index; an empty list writes no section at all. A tagged file is a stream
// with a root name whose object lies in the section "sta". Stored view
// snapshots, templates and the file-information caches depend on these
// tags.
//
// An item type gives WriteState(stream, user, section, index) and
// RestoreState(stream, user, section, index), each moving into the section
// itself; the user data is handed through untouched.
#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <utility>

namespace TaggedList {
inline constexpr char kCountTag[] = "cnt";
inline constexpr char kItemSection[] = "itm";
inline constexpr char kStateSection[] = "sta";
} // namespace TaggedList

template <class TList>
void WriteTaggedList(const TList& list, TTaggedOutputStream& stream, void* user, const char* section,
                     int index)
{
  if (list.empty())
    return;
  TTaggedSectionScope scope(stream, section, index);
  stream.SetValue(int(list.size()), TaggedList::kCountTag);
  int i = 0;
  for (const auto& item : list)
    item.WriteState(stream, user, TaggedList::kItemSection, i++);
}

// Empties the list, then reads it; false (and the list empty) without the
// section. The items are read up to the count or the first one missing, so
// that a damaged count cannot make up items the stream never held.
template <class TList>
bool ReadTaggedList(TList& list, TTaggedInputStream& stream, void* user, const char* section, int index)
{
  list.clear();
  TTaggedSectionScope scope(stream, section, index);
  if (!scope.Exists())
    return false;
  const int count = stream.GetValue(0, TaggedList::kCountTag);
  for (int i = 0; i < count && stream.ExistKey(TaggedList::kItemSection, i); ++i) {
    typename TList::value_type item;
    item.RestoreState(stream, user, TaggedList::kItemSection, i);
    list.push_back(std::move(item));
  }
  return true;
}

namespace TaggedList {

template <class T>
concept IsList = requires(T& list)
{
  typename T::value_type;
  list.clear();
  list.push_back(std::declval<typename T::value_type>());
};

template <class T> void WriteObject(const T& object, TTaggedOutputStream& stream)
{
  if constexpr (IsList<T>)
    WriteTaggedList(object, stream, nullptr, kStateSection, 0);
  else
    object.WriteState(stream, nullptr, kStateSection, 0);
}

template <class T> void ReadObject(T& object, TTaggedInputStream& stream)
{
  // A state that does not read leaves the object as it was made.
  if constexpr (IsList<T>)
    (void)ReadTaggedList(object, stream, nullptr, kStateSection, 0);
  else
    (void)object.RestoreState(stream, nullptr, kStateSection, 0);
}

inline TError ReadError(const QString& source, const char* why)
{
  return TError{QCoreApplication::translate("QFile", "The file \"%1\" was not read: %2")
                    .arg(source, QCoreApplication::translate("QFile", why))};
}

} // namespace TaggedList

// The object of a tagged file's bytes (source names them in the error). A
// stream of another kind (other root name, compared byte for byte) or a
// damaged one is an error, and the object is then as it was: it is read
// into a copy that replaces it only when the whole stream was read.
template <class T>
TStatus ReadTaggedBytes(T& object, const QByteArray& bytes, const QString& source, const char* root, int code)
{
  // What the stream throws on the way is damage too.
  TStatus answer = TaggedList::ReadError(source, QT_TRANSLATE_NOOP("QFile", "it is damaged."));
  (void)ResultOf(QString(), [&] { // the answer is set inside, once the whole stream read
    TTaggedInputStream stream(TTaggedStream::EStreamMode(code), bytes, TTaggedStream::kNoAutoDelete,
                              TTaggedInputStream::kNoThrow);
    if (!stream.IsValid())
      return;
    if (stream.GetHeaderText().toUtf8() != QByteArray(root)) {
      answer = TaggedList::ReadError(source, QT_TRANSLATE_NOOP("QFile", "it is a file of another kind."));
      return;
    }
    T read = object;
    TaggedList::ReadObject(read, stream);
    object = std::move(read);
    answer = TStatus();
  });
  return answer;
}

// As ReadTaggedBytes, from the file; a missing or unreadable file is an
// error too. Never throws.
template <class T> TStatus LoadTaggedFile(T& object, const TFileName& file, const char* root, int code)
{
  QFile in(file.qString());
  if (!in.exists())
    return TaggedList::ReadError(file.qString(), QT_TRANSLATE_NOOP("QFile", "it does not exist."));
  if (!in.open(QIODevice::ReadOnly))
    return TError{QCoreApplication::translate("QFile", "The file \"%1\" was not read: %2")
                      .arg(file.qString(), in.errorString())};
  return ReadTaggedBytes(object, in.readAll(), file.qString(), root, code);
}

// The stream of the object with the root name, in the form of the code.
template <class T> QByteArray TaggedFileBytes(const T& object, const char* root, int code)
{
  TTaggedOutputStream stream(TTaggedStream::EStreamMode(code), QString::fromUtf8(root));
  TaggedList::WriteObject(object, stream);
  stream.CloseWriting();
  return stream.GetAsByteArray();
}

// Writes the object as a tagged file, creating its folder when missing. The
// file is replaced only once the new one is complete on disk, so a failed
// save leaves the old file as it was. Never throws.
template <class T> TStatus SaveTaggedFile(const T& object, const TFileName& file, const char* root, int code)
{
  if (ResultOf(QString(), [&] {
        return SaveFileAtomically(file.qString(), TaggedFileBytes(object, root, code));
      }).ValueOr(false))
    return {};
  return TError{
      QCoreApplication::translate("QFile", "The file \"%1\" could not be written.").arg(file.qString())};
}
