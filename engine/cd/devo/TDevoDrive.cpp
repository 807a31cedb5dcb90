#include "engine/cd/devo/TDevoDrive.h"

#include <QByteArray>
#include <QVector>

#include <algorithm>
#include <cstring>

bool TDevoWorkContext::AbortRequested() const
{
  return ui && ui->abortQuery && ui->abortQuery() != 0;
}

void TDevoWorkContext::Progress(int percentage, int kind) const
{
  if (ui && ui->progress)
    ui->progress(percentage, kind);
}

void TDevoWorkContext::Status(const QString& text, uint32_t value, int kind) const
{
  if (!ui || !ui->statusInformation)
    return;
  QVector<uint> wide = text.toUcs4();
  wide.append(0);
  ui->statusInformation(reinterpret_cast<const uint32_t*>(wide.constData()), value, kind);
}

TDevoFailure TDevoDrive::Erase(bool quick, bool force, const TDevoWorkContext& context)
{
  return {EDevoError::kNotARecorder, QStringLiteral("The drive cannot erase discs.")};
}

TDevoFailure TDevoDrive::Write(const TDevoDiscDescription& disc, bool test, const TDevoRecorderParams& params,
                               const TDevoWorkContext& context)
{
  return {EDevoError::kNotARecorder, QStringLiteral("The drive cannot write discs.")};
}

TDevoFailure TDevoDrive::ReadSectors(const TDevoReadRequest& request)
{
  return {EDevoError::kNoDisc, QStringLiteral("The drive holds no audio disc.")};
}

TDevoFailure TDevoDrive::CdText(TDevoCdText& text)
{
  return {};
}

void CopyDevoText(char* field, int size, const QByteArray& text)
{
  if (size <= 0)
    return;
  const int length = std::min<int>(text.size(), size - 1);
  std::memcpy(field, text.constData(), size_t(length));
  field[length] = 0;
}

QByteArray DevoFieldText(const char* field, int size)
{
  return QByteArray(field, int(strnlen(field, size_t(size))));
}
