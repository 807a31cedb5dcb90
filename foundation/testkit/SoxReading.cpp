/*
 * Runs the sox and soxi programs as child processes and turns their results into a success flag, a
 * text or samples, blocking the caller until the program ends or its time limit passes.
 */
#include "foundation/testkit/SoxReading.h"

#include "foundation/testkit/TTestEnvironment.h"

#include <QProcess>

#include <cstring>

bool RunSox(const QStringList& arguments, QString* errors)
{
  QProcess sox;
  sox.start(QStringLiteral("sox"), arguments);
  // Also false when sox cannot be started; errors is then left untouched.
  if (!sox.waitForFinished(60000))
    return false;
  if (errors)
    *errors = QString::fromUtf8(sox.readAllStandardError());
  return sox.exitStatus() == QProcess::NormalExit && sox.exitCode() == 0;
}

QString SoxiValue(const QString& path, const QString& option)
{
  QProcess soxi;
  soxi.start(QStringLiteral("soxi"), {option, path});
  if (!soxi.waitForFinished(20000) || soxi.exitCode() != 0)
    return {};
  return QString::fromLocal8Bit(soxi.readAllStandardOutput()).trimmed();
}

std::vector<float> SoxSamples(const QString& path, QString* errors)
{
  // The raw copy lands beside the input, "a.wav" giving "a.wav.f32", and is not removed here.
  const QString raw = path + QStringLiteral(".f32");
  if (!RunSox({QStringLiteral("-V1"), path, QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-e"),
               QStringLiteral("floating-point"), QStringLiteral("-b"), QStringLiteral("32"),
               QStringLiteral("-L"), raw},
              errors))
    return {};
  const QByteArray bytes = TTestEnvironment::ReadFile(raw);
  // Four bytes make one sample, and the division drops an incomplete tail: 10 bytes give 2
  // samples.
  std::vector<float> samples(size_t(bytes.size()) / 4);
  std::memcpy(samples.data(), bytes.constData(), samples.size() * 4);
  return samples;
}
