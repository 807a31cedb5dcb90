/*
 * Assembles the file-type filter texts for opening and saving. Entries pair a label with its
 * patterns, separated by a bar, and carry a tag in braces before the label. The open filter is
 * both stored in the caller's filter set and returned, so the two agree.
 */
#include "model/document/WaveFileFilters.h"
#include "framework/appkit/TFileWritingOptions.h"

#include "framework/appkit/TSaveMode.h"
#include "model/formats/FormatRegistry.h"

#include <QCoreApplication>

namespace {
QString FileText(const char* text)
{
  return QCoreApplication::translate("QFile", text);
}
} // namespace

QString BuildWaveOpenFilter(TFileNameFilterSet& filters)
{
  QString raw = FileText("{raw}Raw PCM files (*.raw;*.pcm;*.bin;*.$$$)|*.raw;*.pcm;*.bin;*.$$$");
  // Taken out after translation, so the lookup key stays whole; it goes from label and patterns
  // alike, leaving *.raw, *.pcm and *.bin.
  raw.remove(QStringLiteral(";*.$$$"));
  QStringList parts = {
      FileText("{wav}Wave (*.wav)|*.wav"),
      FileText("{aiff}AIFF (*.aif;*.aiff;*.snd)|*.aif;*.aiff;*.snd"),
      FileText("{au}Sun/Java (*.au;*.snd)|*.au;*.snd"),
      FileText("{ulaw}ULAW - (US telephony format)|*.ulaw"),
      FileText("{alaw}ALAW - (EU telephony format)|*.alaw"),
      raw,
      FileText("{avi}Video for Windows - Audio Track (*.avi)|*.avi"),
  };
  for (const FIO_TFormatInfo* format : AllFioFormats())
    if (CanRead(format) && !(format->flags & kFioHidden))
      parts << OpenFilterOf(format);
  const QString text = parts.join(QLatin1Char('|'));
  filters.Set(text);
  return text;
}

QString BuildWaveSaveFilter(TFileNameFilterSet& filters, const TSaveMode& mode,
                            const TFileWritingOptions* writingOptions)
{
  // All three conditions must hold; an export with null writingOptions gets the general save list.
  if (mode.kind == TSaveMode::kExport && writingOptions && writingOptions->IsMp2Encoder()) {
    const QString text = FileText("{wav}Wave (*.wav)|*.wav") + QLatin1Char('|');
    filters.Set(text);
    return text;
  }
  return BuildAudioFileSaveFilters(filters);
}

QString AllKnownFileTypesFilterTitle()
{
  return QStringLiteral("{all}") + FileText("All known file types");
}

QString AnyFileTypeFilterTitle()
{
  return FileText("{any}Any type (*.*)");
}
