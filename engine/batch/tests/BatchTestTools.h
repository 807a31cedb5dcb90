#pragma once
// What the batch tests share: the panel's answers, with a naming scheme, the
// formats the conversions read and write, and the outside tools (sox,
// ffprobe) that make and judge the files.
#include "engine/batch/ConversionOutputNames.h"
#include "engine/batch/TBatchConversionTaskManager.h"
#include "engine/batch/TTaskListModel.h"
#include "engine/batch/TTaskParameterSupplier.h"
#include "model/codecs/FlacFormat.h"
#include "model/codecs/Mp3Format.h"
#include "model/codecs/OggFormat.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

// The panel's answers: the destination folder, and the source's title
// through the scheme with the format's extension in it, numbered by its row.
class TConversionSupplier : public TTaskParameterSupplier
{
public:
  TFileName GetDestinationFolder(bool& fixed) override
  {
    fixed = false;
    return folder;
  }
  TFileName GetOutputFileName(const TFileName& source) override
  {
    return ConversionOutputName(folder, source, manager->Format(), scheme,
                                list ? qMax(0, list->RowOfSource(source)) : 0);
  }
  TFileNameUnion GetOutputUnion(const TFileNameUnion& source, int) override
  {
    return TFileNameUnion(GetOutputFileName(source.GetFileName()));
  }
  bool AutoStart() const override { return false; }
  bool AutoRemoveDone() const override { return false; }
  bool StopOnError() const override { return false; }

  TFileName folder;
  TNamingSchemeConfig scheme;
  TBatchConversionTaskManager* manager = nullptr;
  const TTaskListModel* list = nullptr;
};

inline void InstallBatchFormats()
{
  InstallAudioFormats();
  for (auto registration : {RegisterFlacFormat, RegisterOggFormat, RegisterMp3Format})
    RegisterFioFormats(registration);
  BuildKnownExtensionLists();
}

inline QString Sox(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
  QProcess tool;
  tool.start(program, arguments);
  if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
    return QStringLiteral("error: ") + QString::fromLocal8Bit(tool.readAllStandardError());
  const QByteArray out = tool.readAllStandardOutput();
  if (output)
    *output = out;
  return QString::fromLocal8Bit(out).trimmed();
}

// The samples of a file as sox decodes them, as 32-bit integers.
inline QByteArray Samples(const QString& path)
{
  QByteArray samples;
  Sox(QStringLiteral("sox"), {path, "-t", "s32", "-"}, &samples);
  return samples;
}

template <class F> bool WaitUntil(F done, int ms = 120000)
{
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}
