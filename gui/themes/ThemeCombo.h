#pragma once

#include <QString>

#include <functional>

class QComboBox;
class QToolButton;

// What the reset menu calls with the factory theme the user picked and its
// caption.
using TThemeResetCallback = std::function<void(int theme, const QString& caption)>;

// Fills a theme combo with the themes a style set can show ("Black Theme",
// "Dark Theme", "Light Theme", "Sonmira 8 Theme", "Custom", each with its id
// as item data) and gives the reset button its "Reset From Factory Theme"
// menu of the four factory themes. Which item is current is the caller's.
// The style editor and the montage colours dialog share it.
void FillThemeCombo(QComboBox* combo, QToolButton* resetButton, const TThemeResetCallback& onReset);
