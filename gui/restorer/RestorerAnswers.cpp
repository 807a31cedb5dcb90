#include "gui/restorer/RestorerAnswers.h"

#include "engine/restorer/RestorationTexts.h"
#include "engine/restorer/TWaveformRestorer.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/restorer/TWaveformRestorerDialog.h"
#include "gui/ribbon/WaveProcessSection.h"
#include "gui/waveview/WaveEditorServices.h"

#include <climits>

namespace {

// The settings group "WaveformRestorer": the default correction (the
// method of the last correction command) and the id an older form kept.
struct TRestorerSettings
{
  qint64 defaultCorrection = INT_MAX;
  qint64 olderCorrection = INT_MAX;
};

TRestorerSettings& RestorerSettings()
{
  static TRestorerSettings settings;
  return settings;
}

void ReadRestorerSettings(TTaggedInputStream& stream)
{
  RememberedRestorationMethod() = INT_MAX;
  RestorerSettings().olderCorrection = stream.GetValue(qint64(INT_MAX), "_DefCorrectionId64");
  RestorerSettings().defaultCorrection = stream.GetValue(qint64(INT_MAX), "_DefCorrectionId642");
}

void WriteRestorerSettings(TTaggedOutputStream& stream)
{
  stream.SetValue(RememberedRestorationMethod(), "MethodId");
  stream.SetValue(RestorerSettings().olderCorrection, "_DefCorrectionId64");
  stream.SetValue(RestorerSettings().defaultCorrection, "_DefCorrectionId642");
}

const TAutoSetting kRestorerSetting("WaveformRestorer", ReadRestorerSettings, WriteRestorerSettings);

// One correction command per method of the bundle; the default is the
// stored one while the bundle offers it, else the usual method, else the first.
TCorrectionMethods RestorerCorrectionMethods()
{
  TCorrectionMethods offered;
  const TWaveformRestorer* restorer = GetWaveformRestorer();
  if (!restorer)
    return offered;
  qint64 fallback = -1;
  bool hasDefault = false;
  for (const TRestorationMethod& method : restorer->Methods()) {
    TCorrectionMethods::TMethod entry;
    entry.id = method.id;
    entry.key = QByteArrayLiteral("ActApplySpecificCorrection2>") + QByteArray::number(method.id);
    entry.text = RestorationMethodName(method.id, restorer);
    entry.whatsThis = RestorationMethodDescription(method.id, restorer);
    offered.methods << entry;
    if (fallback < 0 || method.id == kUsualRestorationMethodId)
      fallback = method.id;
    hasDefault |= method.id == RestorerSettings().defaultCorrection;
  }
  offered.defaultMethod = int(hasDefault ? RestorerSettings().defaultCorrection : fallback);
  return offered;
}

// The bundle's index of the method id; 0 for an id it does not offer.
int SampleCorrectionMethod(int id)
{
  // Every correction command becomes the default of the correction menu.
  RestorerSettings().defaultCorrection = id;
  const TWaveformRestorer* restorer = GetWaveformRestorer();
  const int index = restorer ? restorer->IndexOfId(id) : -1;
  return index < 0 ? 0 : index;
}

void ApplySampleCorrection(TWave& document, quint64 channels, frame_t start, frame_t end, int method,
                           int displayType)
{
  RunWaveformRestoration(GetWaveformRestorer(), document, channels, start, end, method, displayType);
}

void ShowRestorerDialog(QWidget* mainWindow)
{
  ShowToolDialog<TWaveformRestorerDialog>(mainWindow, QStringLiteral("WaveformRestorer"));
}

} // namespace

void InstallRestorerAnswers()
{
  TWaveEditorServices& services = WaveEditorServices();
  services.toolDialogs[EWaveToolDialog::kWaveformRestorer] = &ShowRestorerDialog;
  services.sampleCorrectionMethod = &SampleCorrectionMethod;
  services.sampleCorrection = &ApplySampleCorrection;
  SetCorrectionMethodSource(&RestorerCorrectionMethods);
}

void RemoveRestorerAnswers()
{
  TWaveEditorServices& services = WaveEditorServices();
  services.toolDialogs.erase(EWaveToolDialog::kWaveformRestorer);
  services.sampleCorrectionMethod = nullptr;
  services.sampleCorrection = nullptr;
  SetCorrectionMethodSource(nullptr);
  ReleaseWaveformRestorer();
}
