#include "gui/waveview/StyleFiles.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "gui/waveview/TMontageViewOptions.h"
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
  try {
    auto stream = std::make_shared<TTaggedInputStream>(TTaggedStream::kBinaryMode, bytes);
    if (!stream->IsValid())
      return ReadError(source, Text("the file is damaged"));
    if (stream->GetHeaderText() != QLatin1String(header))
      return ReadError(source, Text("it is no style file of this kind"));
    if (!stream->ExistKey(kStyleSection))
      return ReadError(source, Text("it holds no styles"));
    return stream;
  } catch (...) {
    return ReadError(source, Text("the file is damaged"));
  }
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
  const int size = stream.GetValue(0, "Siz");
  for (int i = 0; i < size; ++i) {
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
  try {
    std::vector<TWaveStyle> list;
    TTaggedInputStream& in = *stream.Value();
    ReadWaveStyleList(list, in, kStyleSection);
    return list;
  } catch (...) {
    return ReadError(source, Text("the file is damaged"));
  }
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
  try {
    TMontageViewOptions read = options;
    TTaggedInputStream& in = *stream.Value();
    read.RestoreState(in, kStyleSection);
    options = read;
    return {};
  } catch (...) {
    return ReadError(source, Text("the file is damaged"));
  }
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
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QString::fromLatin1(kMontageStyleHeader));
  options.WriteState(stream, kStyleSection);
  return SaveStream(stream, fileName);
}
