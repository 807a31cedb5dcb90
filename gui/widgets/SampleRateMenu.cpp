/*
 * Holds one rate list for the whole process and fills combo boxes from it. Both ways of changing
 * the list, and the reading of the setting, end in a sorted list that is published to the format
 * presets. Each box carries its own state in dynamic properties: the last rate, the mandatory rate
 * and a mark that its handler is connected. Picking "Customize..." runs the editor and then
 * refills that one box.
 */
#include "gui/widgets/SampleRateMenu.h"

#include "foundation/core/Notes.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "gui/appkit/ComboBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/widgets/TSampleRateMenuEditor.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

namespace {

const char* const kLastSelected = "_zid_LastSelectedSampleRate";
const char* const kMandatory = "_zid_MandatorySampleRate";
const char* const kConnected = "sampleRateComboConnection";

QList<int>& Menu()
{
  static QList<int> menu = DefaultSampleRateMenu();
  return menu;
}

void SortUnique(QList<int>& rates)
{
  std::sort(rates.begin(), rates.end());
  // std::unique drops equal neighbours only, so the sort must come first.
  rates.erase(std::unique(rates.begin(), rates.end()), rates.end());
}

const TAutoSetting kSampleRateMenuSetting("SampleRateMenuEditor", ReadSampleRateMenuSettings,
                                          WriteSampleRateMenuSettings);

void OnRatePicked(QComboBox* box, const std::function<void(int)>& callback)
{
  const QVariant data = box->currentData();
  // A box with no current item (index -1) has no data and reports nothing.
  if (!data.isValid())
    return;
  const int picked = data.toInt();
  if (picked == kCustomizeSampleRateItem) {
    const int last = GetLastSelectedSampleRate(box);
    // Puts the previous rate back before the editor opens, so a cancelled edit leaves the box
    // right. Blocked signals keep this handler from running again.
    SelectSampleRateInCombo(box, last, true);
    int chosen = 0;
    if (!EditSampleRateMenu(box->parentWidget(), last, &chosen))
      return;
    // The empty callback is enough because the handler is already connected. Passing the last rate
    // as mandatory keeps it on offer even if the edited menu lacks it.
    SetupSampleRateCombo(box, last, {});
    const int rate = chosen ? chosen : last;
    if (rate != last) {
      // Nothing current, so that the selection below is a change and the
      // handler reports the new rate.
      const QSignalBlocker blocker(box);
      box->setCurrentIndex(-1);
    }
    // With last 44100 and chosen 48000 the signal fires, and the nested call stores 48000 and
    // tells the callback. With chosen 0 or 44100 the box is set silently.
    SelectSampleRateInCombo(box, rate, rate == last);
    return;
  }
  if (picked >= 1) {
    box->setProperty(kLastSelected, picked);
    if (callback)
      callback(picked);
  }
}

} // namespace

const QList<int>& CommonSampleRates()
{
  static const QList<int> rates = {6000,  6053,  8000,  8117,  11025, 12000, 24000, 16000,
                                   22050, 32000, 44100, 48000, 64000, 88200, 96000};
  return rates;
}

const QList<int>& DefaultSampleRateMenu()
{
  static const QList<int> rates = {22050, 44100, 48000, 88200, 96000};
  return rates;
}

QList<int> GetSampleRateMenuList()
{
  return Menu();
}

void SetSampleRateMenuList(const QList<int>& rates)
{
  QList<int> menu = rates;
  SortUnique(menu);
  Menu() = menu;
  PublishSampleRateMenu();
}

void EnsureRateInMenu(int rate)
{
  if (rate > 0 && !Menu().contains(rate))
    Menu().append(rate);
  std::sort(Menu().begin(), Menu().end());
  PublishSampleRateMenu();
}

void PublishSampleRateMenu()
{
  const QList<int>& rates = Menu();
  SetFormatSampleRateMenu(std::vector<int>(rates.begin(), rates.end()));
}

bool IsPlausibleMenuRate(int rate)
{
  return rate >= 1000 && rate <= 768000;
}

void ReadSampleRateMenuSettings(TTaggedInputStream& stream)
{
  QList<int> rates;
  TTaggedSectionScope section(stream, "SampleRateMenuEditor");
  if (section.Exists()) {
    const int count = stream.GetValue(0, "cnt");
    // Stops at the first missing item, so a count that is too high adds nothing.
    for (int i = 0; i < count && stream.ExistKey("itm", i); ++i) {
      const int rate = stream.GetValue(0, "itm", i);
      if (rate > 0)
        rates.append(rate);
    }
  }
  // Runs without a stored section too, so reading replaces whatever menu was there before.
  SetSampleRateMenuList(rates.isEmpty() ? DefaultSampleRateMenu() : rates);
}

void WriteSampleRateMenuSettings(TTaggedOutputStream& stream)
{
  const QList<int>& menu = Menu();
  // With nothing written, a later read falls back to the default menu.
  if (menu.isEmpty())
    return;
  TTaggedSectionScope section(stream, "SampleRateMenuEditor");
  stream.SetValue(int(menu.size()), "cnt");
  for (int i = 0; i < menu.size(); ++i)
    stream.SetValue(menu[i], "itm", i);
}

void SetupSampleRateCombo(QComboBox* box, int mandatoryRate, const std::function<void(int)>& callback)
{
  const int mandatory = mandatoryRate < 1 ? 44100 : mandatoryRate;
  box->setProperty(kMandatory, mandatory);
  // A mandatory 50000 joins the shared menu; 500 is below 1000 and goes into the local copy only.
  if (IsPlausibleMenuRate(mandatory))
    EnsureRateInMenu(mandatory);
  QList<int> rates = Menu();
  if (!rates.contains(mandatory)) { // offered here only
    rates.append(mandatory);
    std::sort(rates.begin(), rates.end());
  }
  {
    // clear() and the first addItem() change the current index, which would otherwise reach the
    // handler as a pick.
    const QSignalBlocker blocker(box);
    box->clear();
    for (int rate : rates)
      box->addItem(QStringFromFrequency(rate, 16, nullptr, 257, 440), rate);
    ComboBox::AddLineSeparator(box);
    box->addItem(QObject::tr("Customize..."), kCustomizeSampleRateItem);
  }
  box->setMaxVisibleItems(20);
  // The mark prevents a second connection on refills; a callback passed later is therefore
  // ignored.
  if (callback && !box->property(kConnected).isValid()) {
    box->setProperty(kConnected, true);
    QObject::connect(box, qOverload<int>(&QComboBox::currentIndexChanged), box,
                     [box, callback](int) { OnRatePicked(box, callback); });
  }
}

void SelectSampleRateInCombo(QComboBox* box, int rate, bool blockSignals)
{
  if (!box)
    return;
  const int index = box->findData(rate);
  if (index >= 0) {
    // QSignalBlocker accepts null and then blocks nothing.
    const QSignalBlocker blocker(blockSignals ? box : nullptr);
    box->setCurrentIndex(index);
  }
  // Remembered even when the box has no such item.
  box->setProperty(kLastSelected, rate);
}

int GetLastSelectedSampleRate(QComboBox* box)
{
  if (!box)
    return 0;
  // A property that was not set reads as 0.
  const int rate = box->property(kLastSelected).toInt();
  if (rate != 0)
    return rate;
  box->setProperty(kLastSelected, 44100);
  return 44100;
}

bool EditSampleRateMenu(QWidget* parent, int mandatoryRate, int* selectedRate)
{
  TSampleRateMenuEditor editor(parent, mandatoryRate);
  if (RunModalDialog(editor) == QDialog::Accepted) {
    *selectedRate = editor.SelectedRate();
    return true;
  }
  *selectedRate = 0;
  return false;
}
