#pragma once

#include <QList>

#include <functional>

class QComboBox;
class QWidget;
class TTaggedInputStream;
class TTaggedOutputStream;

// The user's sample-rate menu: one ascending list of rates in hertz for the
// whole application, kept in the named setting "SampleRateMenuEditor", and
// the combo boxes that offer it with a last item "Customize..." that opens
// the menu editor.

// The rates the editor offers, in this order (24000 before 16000).
const QList<int>& CommonSampleRates();
// What the menu holds when the setting gives nothing.
const QList<int>& DefaultSampleRateMenu();

QList<int> GetSampleRateMenuList();
// Replaces the menu (sorted, without repeats).
void SetSampleRateMenuList(const QList<int>& rates);
// Appends a rate above 0 that the menu does not hold; sorts the menu.
void EnsureRateInMenu(int rate);
// Hands the menu to the format presets, which offer it too; the two
// changes above do it themselves.
void PublishSampleRateMenu();
// Whether a rate that a box must offer may join the user's menu for good;
// others (a broken file's rate) are offered by that box only.
bool IsPlausibleMenuRate(int rate);

// The callbacks of the "SampleRateMenuEditor" setting.
void ReadSampleRateMenuSettings(TTaggedInputStream& stream);
void WriteSampleRateMenuSettings(TTaggedOutputStream& stream);

// Item data of "Customize...".
constexpr int kCustomizeSampleRateItem = 0x7fffffff;

// Fills or refills the box with the menu, the mandatory rate (44100 when
// below 1) and "Customize...". The first callback given is connected and
// told every rate the user picks.
void SetupSampleRateCombo(QComboBox* box, int mandatoryRate, const std::function<void(int)>& callback);
void SelectSampleRateInCombo(QComboBox* box, int rate, bool blockSignals);
// The rate last chosen in the box (44100 at first); 0 without a box.
int GetLastSelectedSampleRate(QComboBox* box);

// Runs the editor; on OK the rate selected in the menu (0 when none).
bool EditSampleRateMenu(QWidget* parent, int mandatoryRate, int* selectedRate);
