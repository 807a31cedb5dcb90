#include "model/file/NonAudioContent.h"

#include "foundation/core/TFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextCodec>

namespace {

// Enough of a file to tell text from samples: samples of any format hold
// control bytes or byte sequences that are no UTF-8 well within it.
constexpr qint64 kTextProbeBytes = 4096;

bool IsTextByte(unsigned char byte)
{
  return byte >= 0x20 ? byte != 0x7f : byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f';
}

bool HoldsText(const QByteArray& start, bool whole)
{
  for (const char byte : start)
    if (!IsTextByte(static_cast<unsigned char>(byte)))
      return false;
  QTextCodec::ConverterState state;
  QTextCodec::codecForName("UTF-8")->toUnicode(start.constData(), start.size(), &state);
  // A probe that ends inside a character leaves it pending, which is no fault.
  return state.invalidChars == 0 && (!whole || state.remainingChars == 0);
}

} // namespace

QString NonAudioContentText(const TFileName& name)
{
  QFile file(name.qString());
  if (!TFile::OpenQFile(file))
    return {};
  if (file.size() == 0)
    return QCoreApplication::translate("QFile", "The file is empty: it holds no audio.\n(%1)")
        .arg(name.FormatForMessage());
  const QByteArray start = file.read(kTextProbeBytes);
  if (!start.isEmpty() && HoldsText(start, file.atEnd()))
    return QCoreApplication::translate("QFile", "The file holds text, not audio.\n(%1)")
        .arg(name.FormatForMessage());
  return {};
}
