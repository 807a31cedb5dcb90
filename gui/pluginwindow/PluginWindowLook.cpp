/*
 * Supplies the fixed colours, icons and translated texts that plug-in windows show, and turns the
 * key of a built-in plug-in into a help address. The functions are independent of each other and
 * can be called in any order. What stays between calls is the icon cache, which fills as codes are
 * asked for.
 */
#include "gui/pluginwindow/PluginWindowLook.h"

#include "gui/appkit/ImageLookup.h"
#include "model/audio/TPluginRef.h"

#include <QCoreApplication>
#include <QHash>

#include <iterator>

namespace {

QString MasterText(const char* text)
{
  // The context is part of the lookup key: a text without a translation under it comes back as the
  // English source.
  return QCoreApplication::translate("MasterSection::TFrame", text);
}

bool IsOwnPlugin(const TPluginRef& ref)
{
  return ref.GetType() == kPluginTypeBuiltIn || ref.GetType() == kPluginTypeMasterBuiltIn;
}

} // namespace

QColor PluginWindowLook::FrameColour()
{
  return QColor(0x3A, 0x3A, 0x3E);
}

QColor PluginWindowLook::ActiveTitleColour()
{
  return QColor(0x5A, 0x6E, 0x8C);
}

QColor PluginWindowLook::InactiveTitleColour()
{
  return QColor(0x55, 0x55, 0x5A);
}

QColor PluginWindowLook::TitleTextColour()
{
  return QColor(0xF0, 0xF0, 0xF0);
}

QIcon PluginWindowLook::ChannelProcessingIcon(int code)
{
  static const char* const names[] = {
      "all_channels",    "mix_to_mono",        "left_channel",    "right_channel",    "mid_channel",
      "side_channel",    "mix_to_stereo",      "left_stereo_mix", "right_stereo_mix", "mid_stereo_mix",
      "side_stereo_mix", "mix_to_mono_invert", "mid_side"};
  // Keeps an icon after its first use, so the image is looked up once per code.
  static QHash<int, QIcon> icons;
  // Codes run from 0 to 12, one per name above; anything else gets a null icon instead of a read
  // past the table.
  if (code < 0 || code >= int(std::size(names)))
    return QIcon();
  auto found = icons.find(code);
  if (found == icons.end())
    found = icons.insert(code, Icon(QLatin1String(names[code])));
  return *found;
}

QString PluginWindowLook::CommandToolTip(int command)
{
  switch (command) {
  case 0:
    return MasterText("Bypass Processing");
  case 2:
    return MasterText("Solo (Bypass)");
  case 4:
    return MasterText("Switch Effect On/Off");
  case 5:
    return MasterText("Render in Place");
  default:
    return {};
  }
}

QString PluginWindowLook::CommandWhatsThis(int command)
{
  switch (command) {
  case 0:
    return MasterText(
        "If this option is activated, the plug-in is bypassed during playback. If \"Exclude "
        "bypassed plug-ins\" is activated in the Render dialog, the plug-in is also bypassed for "
        "rendering.");
  case 2:
    return MasterText(
        "<b>Solo</b>: if activated, all plug-ins except this one are bypassed during playback.");
  case 4:
    return MasterText(
        "If this is deactivated, the plug-in is excluded from both playback and rendering, as if "
        "it were not present in the slot.");
  default:
    // The render command's text belongs to the master section's action.
    return {};
  }
}

QByteArray PluginWindowLook::HelpAddressOf(const TPluginRef& ref)
{
  if (ref.IsEmpty() || !IsOwnPlugin(ref))
    return {};
  // A copy, so the replacements leave the plug-in's own key alone: "Fx/My Gate" becomes
  // "Fx-My-Gate".
  QByteArray address = ref.GetKey();
  for (char& c : address)
    if (c == '/' || c == '\\' || c == ' ')
      c = '-';
  return address;
}
