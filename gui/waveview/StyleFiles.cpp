/*
 * Writes wave style lists and montage options as tagged streams, into bytes or a file, and reads
 * them back. Reading from a file first takes all its bytes and then follows the path for bytes:
 * OpenStyleStream checks the header and the section, and only then are styles restored. Opening
 * and restoring run inside ResultOf, so that a throw ends as an error naming the source. Both
 * kinds use the same section name, so the header alone tells them apart.
 */
#include "gui/waveview/StyleFiles.h"

#include "foundation/core/TResult.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "gui/viewbase/TMontageViewOptions.h"
#include "gui/waveview/TWaveStyle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <memory>

namespace {

QString Text(const char* text)
{
  return QCoreApplication::translate("StyleFiles", text);
}

TError ReadError(const QString& source, const QString& cause)
{
  // Both values are put in by one call, so a file name that itself contains %2 is not taken for
  // the place of the cause.
  return TError{Text("The display styles in \"%1\" could not be read: %2.")
                    .arg(QDir::toNativeSeparators(source), cause)};
}

TResult<QByteArray> FileBytes(const QString& fileName)
{
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return ReadError(fileName, file.errorString());
  return file.readAll();
}

// The stream of a style file with the header and its "cfg" section; the error names the source and what is
// wrong with it.
TResult<std::shared_ptr<TTaggedInputStream>> OpenStyleStream(const QByteArray& bytes, const QString& source,
                                                             const char* header)
{
  std::shared_ptr<TTaggedInputStream> stream;
  QString fault = Text("the file is damaged");
  // A stream that throws on the way is damaged too: no stream, and the fault stays.
  (void)ResultOf(QString(), [&] {
    auto opened = std::make_shared<TTaggedInputStream>(TTaggedStream::kBinaryMode, bytes);
    // Returning here leaves the first fault text, the damaged file, in place.
    if (!opened->IsValid())
      return;
    // The header is checked before the section, so a style file of the other kind is named as such
    // even though it has a section of the same name.
    if (opened->GetHeaderText() != QLatin1String(header))
      fault = Text("it is no style file of this kind");
    else if (!opened->ExistKey(kStyleSection))
      fault = Text("it holds no styles");
    else
      stream = std::move(opened);
  });
  if (!stream)
    return ReadError(source, fault);
  return stream;
}

TStatus SaveStream(const TTaggedOutputStream& stream, const QString& fileName)
{
  if (stream.SaveAs(TFileName(fileName), false, true))
    return {};
  return TError{Text("The display styles could not be saved to \"%1\": the file or its folder cannot be "
                     "written.")
                    .arg(QDir::toNativeSeparators(fileName))};
}

} // namespace

void WriteWaveStyleList(const std::vector<TWaveStyle>& list, TTaggedOutputStream& stream, const char* section,
                        int index)
{
  TTaggedSectionScope scope(stream, section, index);
  // An empty list still writes its section with a size of 0, which reads back as true with no
  // styles, unlike a missing section.
  stream.SetValue(int(list.size()), "Siz");
  for (size_t i = 0; i < list.size(); ++i)
    list[i].WriteState(stream, "E", int(i));
}

bool ReadWaveStyleList(std::vector<TWaveStyle>& list, TTaggedInputStream& stream, const char* section,
                       int index)
{
  TTaggedSectionScope scope(stream, section, index);
  if (!scope.Exists())
    return false;
  // A size of 0 or less skips the loop and still answers true, as the section is there.
  const int size = stream.GetValue(0, "Siz");
  for (int i = 0; i < size; ++i) {
    // A new style for each turn carries nothing over from the one before, and one that fails to
    // restore is never added.
    TWaveStyle style;
    if (!style.RestoreState(stream, "E", i))
      break;
    list.push_back(style);
  }
  return true;
}

QByteArray WaveStyleFileBytes(const std::vector<TWaveStyle>& list)
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QString::fromLatin1(kWaveStyleHeader));
  WriteWaveStyleList(list, stream, kStyleSection);
  return stream.GetAsByteArray();
}

TResult<std::vector<TWaveStyle>> ReadWaveStyleBytes(const QByteArray& bytes, const QString& source)
{
  TResult<std::shared_ptr<TTaggedInputStream>> stream = OpenStyleStream(bytes, source, kWaveStyleHeader);
  if (!stream)
    return stream.Error();
  std::vector<TWaveStyle> list;
  // The answer of ReadWaveStyleList is not needed, as OpenStyleStream has already found the
  // section. A list shorter than its stated size is still a success, but a throw drops the styles
  // read so far.
  if (!ResultOf(QString(), [&] { ReadWaveStyleList(list, *stream.Value(), kStyleSection); }))
    return ReadError(source, Text("the file is damaged"));
  return list;
}

TResult<std::vector<TWaveStyle>> ReadWaveStyleFile(const QString& fileName)
{
  TResult<QByteArray> bytes = FileBytes(fileName);
  if (!bytes)
    return bytes.Error();
  return ReadWaveStyleBytes(bytes.Value(), fileName);
}

TStatus WriteWaveStyleFile(const std::vector<TWaveStyle>& list, const QString& fileName)
{
  // The layout must stay the same as in WaveStyleFileBytes, because ReadWaveStyleBytes reads both
  // forms.
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QString::fromLatin1(kWaveStyleHeader));
  WriteWaveStyleList(list, stream, kStyleSection);
  return SaveStream(stream, fileName);
}

QByteArray MontageStyleFileBytes(const TMontageViewOptions& options)
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QString::fromLatin1(kMontageStyleHeader));
  options.WriteState(stream, kStyleSection);
  return stream.GetAsByteArray();
}

TStatus ReadMontageStyleBytes(TMontageViewOptions& options, const QByteArray& bytes, const QString& source)
{
  TResult<std::shared_ptr<TTaggedInputStream>> stream = OpenStyleStream(bytes, source, kMontageStyleHeader);
  if (!stream)
    return stream.Error();
  // Restoring works on a copy that is assigned only after success, so a throw halfway through
  // cannot leave the caller's options half changed.
  TMontageViewOptions read = options;
  if (!ResultOf(QString(), [&] { read.RestoreState(*stream.Value(), kStyleSection); }))
    return ReadError(source, Text("the file is damaged"));
  options = read;
  return {};
}

TStatus ReadMontageStyleFile(TMontageViewOptions& options, const QString& fileName)
{
  TResult<QByteArray> bytes = FileBytes(fileName);
  if (!bytes)
    return bytes.Error();
  return ReadMontageStyleBytes(options, bytes.Value(), fileName);
}

TStatus WriteMontageStyleFile(const TMontageViewOptions& options, const QString& fileName)
{
  // Header and section must match MontageStyleFileBytes, since both forms are read by
  // ReadMontageStyleBytes.
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QString::fromLatin1(kMontageStyleHeader));
  options.WriteState(stream, kStyleSection);
  return SaveStream(stream, fileName);
}
