/*
 * Fills the plain and the checked list in the same order, so one index picks both forms of a
 * button, in a single object that the registered setting rebuilds.
 */
#include "gui/waveview/SnapshotButtonIcons.h"

#include "foundation/core/TAutoSetting.h"
#include "gui/appkit/ImageLookup.h"

namespace {

constexpr const char* kNumbers[] = {"1", "2", "3", "any"};

} // namespace

void TSnapshotButtonIcons::Build()
{
  plain.clear();
  checked.clear();
  for (const char* number : kNumbers) {
    plain.append(Icon(QStringLiteral("number_round_%1 16").arg(QLatin1String(number))));
    checked.append(
        Icon(TIconColorKey(QStringLiteral("number_round_checked_%1 16").arg(QLatin1String(number)))));
  }
}

TSnapshotButtonIcons& SnapshotButtonIcons()
{
  static TSnapshotButtonIcons icons;
  return icons;
}

void RegisterSnapshotButtonIcons()
{
  // Being static, the setting is made at the first call only.
  static const TAutoSetting icons(
      "Icons", [] { SnapshotButtonIcons().Build(); }, {}, nullptr);
}
