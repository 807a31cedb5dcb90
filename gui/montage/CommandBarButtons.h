#pragma once

// Which menu commands of a montage tool window the user put on its command
// bar ("Customize Command Bar..."), kept per menu bar in the setting
// "MontageCommandBars" across sessions. A bar the user never changed shows
// the buttons its menu definition marks. Main thread.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QWidget;
class TTaggedInputStream;
class TTaggedOutputStream;

// The buttons chosen for the bar, in menu order; none while the user never
// chose.
std::optional<QList<QByteArray>> ChosenBarButtons(const QByteArray& menuBarName);
// An empty choice (nothing on the bar) is a choice too; none goes back to
// the definition's buttons.
void SetChosenBarButtons(const QByteArray& menuBarName, const std::optional<QList<QByteArray>>& buttons);

// The setting's stored form: "count" bars, each its menu bar's name ("bar",
// index i) and its buttons' keys ("buttons", index i). Reading replaces
// every choice.
void ReadBarChoices(TTaggedInputStream& stream);
void WriteBarChoices(TTaggedOutputStream& stream);

// A command the bar can show: its key, its menu text and whether it is on
// the bar now.
struct TBarButtonChoice
{
  QByteArray key;
  QString text;
  bool shown = false;
  bool shownByDefault = false;
};

// The dialog "Command Bar Buttons": a check box per command. False when it
// was cancelled; otherwise the choices hold what the user checked, and
// restoredDefaults tells that the defaults were asked for.
bool LetUserChooseBarButtons(QWidget* parent, const QString& title, QList<TBarButtonChoice>& choices,
                             bool& restoredDefaults);
