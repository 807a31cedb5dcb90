/*
 * Keeps the values of the auto split preset, and compares, resets and stores them under short
 * tags. One table of tags and member pointers drives the comparison, the writing and the reading,
 * so a value added there takes part in all three. The registered setting reads and writes one
 * shared preset, made on first use, along with a set of file lists kept beside it. Reading changes
 * that preset in place, so references to it stay valid.
 */
#include "engine/analysis/TAutoSplitConfig.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "foundation/core/TemporaryFolders.h"

#include <QCoreApplication>

#include <type_traits>

namespace {

// A local static is made at the first call, so the setting below can reach it whatever the order
// in which static objects are constructed. The pointer stays null until Global fills it.
std::unique_ptr<TAutoSplitConfig>& GlobalPreset()
{
  static std::unique_ptr<TAutoSplitConfig> preset;
  return preset;
}

// The file lists of the setting, kept as read.
struct TAutoSplitFileList
{
  TFileName list, folder;
  bool subFolders = false;
};

// The one copy that both callbacks of the setting share: what the read stores here is what a later
// write puts back.
TAutoSplitFileList& FileList()
{
  static TAutoSplitFileList files;
  return files;
}

// The write only writes: the preset lives on to the end of the run, so a
// save of the settings in the middle of it leaves the splits their preset.
const TAutoSetting kAutoSplitSetting(
    "AutoSplit",
    [](TTaggedInputStream& stream) {
      // Each present value is the fallback for its own tag, so a missing tag leaves that value as
      // it was.
      TAutoSplitFileList& files = FileList();
      files.list = stream.GetValue(files.list, "List");
      files.folder = stream.GetValue(files.folder, "Folder");
      files.subFolders = stream.GetValue(files.subFolders, "SubFolders");
      // Without the section the preset keeps its values, which are the clip kind's defaults when
      // this call is the first to make it.
      TAutoSplitConfig& preset = TAutoSplitConfig::Global();
      TTaggedSectionScope scope(stream, "defAutoSplitConfig");
      if (scope.Exists())
        preset.RestoreState(stream);
    },
    [](TTaggedOutputStream& stream) {
      const TAutoSplitFileList& files = FileList();
      stream.SetValue(files.list, "List");
      stream.SetValue(files.folder, "Folder");
      stream.SetValue(files.subFolders, "SubFolders");
      TTaggedSectionScope scope(stream, "defAutoSplitConfig");
      // Makes the preset if nothing has asked for it yet; the section then holds the defaults.
      TAutoSplitConfig::Global().WriteState(stream);
    });

} // namespace

void TMontageLocation::WriteState(TTaggedOutputStream& stream, const char* section) const
{
  TTaggedSectionScope scope(stream, section);
  stream.SetValue(montageId, "doc");
  stream.SetValue(int(track), "trk");
  stream.SetValue(qint64(position), "pos");
  stream.SetValue(flag, "flg");
}

// Without the section the location stays as it was. With it, the members are reset before the
// reads, so a missing tag gives 0 or false rather than the earlier value, and the id ends up
// empty.
void TMontageLocation::RestoreState(TTaggedInputStream& stream, const char* section)
{
  TTaggedSectionScope scope(stream, section);
  if (!scope.Exists())
    return;
  // A montage of an earlier run is not open any more.
  *this = TMontageLocation();
  track = stream.GetValue(int(track), "trk");
  position = stream.GetValue(qint64(position), "pos");
  flag = stream.GetValue(flag, "flg");
}

// The kind decides the two strings given to the base and the first destination, 2 for clips and 0
// for files, in place of the class's own default. The side names are translated here, so they keep
// the language in use when the object was made.
TAutoSplitConfig::TAutoSplitConfig(bool clipKind)
    : TAbstractPreset(clipKind ? QStringLiteral("AutoSplitClip") : QStringLiteral("AutoSplit"),
                      clipKind ? QStringLiteral("Presets/AutoSplitClip")
                               : QStringLiteral("Presets/AutoSplit")),
      destination(clipKind ? 2 : 0), folder(GetTempPathNot(TFileName())),
      leftText(QCoreApplication::translate("AutoSplit", "Left")),
      rightText(QCoreApplication::translate("AutoSplit", "Right")), m_clipKind(clipKind)
{
}

TAutoSplitConfig& TAutoSplitConfig::Global()
{
  std::unique_ptr<TAutoSplitConfig>& preset = GlobalPreset();
  if (!preset)
    preset = std::make_unique<TAutoSplitConfig>(true);
  return *preset;
}

// Every stored value in its stored order, with its tag ("mlc" and "Qls"
// are the callers' to treat apart).
template <class TVisit> void TAutoSplitConfig::ForEachStored(TVisit&& v)
{
  // The comma operator runs the calls from left to right, so the order here is the order in the
  // stream. The members differ in type, so a visitor has to be a generic callable.
  v("mod", &TAutoSplitConfig::mode), v("arg", &TAutoSplitConfig::minSilenceMs),
      v("mdu", &TAutoSplitConfig::minRegionMs), v("sml", &TAutoSplitConfig::silenceLevel),
      v("bay", &TAutoSplitConfig::bay);
  v("mbd", &TAutoSplitConfig::mbd), v("mbl", &TAutoSplitConfig::mbl), v("mts", &TAutoSplitConfig::mts),
      v("int", &TAutoSplitConfig::interval), v("mli", &TAutoSplitConfig::mli),
      v("ise", &TAutoSplitConfig::ise);
  v("hml", &TAutoSplitConfig::hml), v("aut", &TAutoSplitConfig::autoLevel),
      v("spg", &TAutoSplitConfig::fixedGap), v("dst", &TAutoSplitConfig::destination),
      v("dfl", &TAutoSplitConfig::folder);
  v("mlc", &TAutoSplitConfig::location), v("mtc", &TAutoSplitConfig::mtc), v("dmr", &TAutoSplitConfig::dmr),
      v("rtr", &TAutoSplitConfig::rtr), v("asf", &TAutoSplitConfig::asf), v("adf", &TAutoSplitConfig::adf);
  v("gts", &TAutoSplitConfig::gts), v("aff", &TAutoSplitConfig::aff), v("rng", &TAutoSplitConfig::naming),
      v("lta", &TAutoSplitConfig::leftText), v("rta", &TAutoSplitConfig::rightText);
  v("Qls", &TAutoSplitConfig::names), v("fad", &TAutoSplitConfig::fad), v("psi", &TAutoSplitConfig::passA),
      v("sib", &TAutoSplitConfig::passAValue), v("asi", &TAutoSplitConfig::passB);
  v("mgm", &TAutoSplitConfig::mergeMode), v("sia", &TAutoSplitConfig::passBValue),
      v("gbc", &TAutoSplitConfig::gapMs), v("cfc", &TAutoSplitConfig::clipFades),
      v("trm", &TAutoSplitConfig::trm);
  v("ct", &TAutoSplitConfig::ct), v("ce", &TAutoSplitConfig::ce), v("sln", &TAutoSplitConfig::sln),
      v("len", &TAutoSplitConfig::len), v("cst", &TAutoSplitConfig::cst), v("cet", &TAutoSplitConfig::cet);
  v("cbp", &TAutoSplitConfig::copyBoundPlugins), v("btm", &TAutoSplitConfig::btm),
      v("crp", &TAutoSplitConfig::crop), v("rtm", &TAutoSplitConfig::removeTrailing),
      v("ake", &TAutoSplitConfig::ake);
  v("kme", &TAutoSplitConfig::kme), v("pqz", &TAutoSplitConfig::pqz), v("ske", &TAutoSplitConfig::ske),
      v("kei", &TAutoSplitConfig::kei), v("fli", &TAutoSplitConfig::fli), v("txf", &TAutoSplitConfig::txf);
  v("tif", &TAutoSplitConfig::tif), v("ext", &TAutoSplitConfig::ext), v("nam", &TAutoSplitConfig::nam),
      v("sta", &TAutoSplitConfig::sta), v("end", &TAutoSplitConfig::end), v("ln", &TAutoSplitConfig::ln);
}

// The kind, the base's state and the unstored members take no part. After the first difference the
// visits go on, but the && skips their comparisons.
bool TAutoSplitConfig::SameValues(const TAutoSplitConfig& other) const
{
  bool same = true;
  // TMontageLocation declares no ==, so its branch has to be dropped at compile time; a plain if
  // would not build.
  ForEachStored([&](const char*, auto member) {
    using T = std::decay_t<decltype(this->*member)>;
    // A NaN level differs from everything, itself included.
    if constexpr (!std::is_same_v<T, TMontageLocation>)
      same = same && this->*member == other.*member;
  });
  return same;
}

// Tells only equal from different, so the result cannot sort presets: 0 for the same values, 1 for
// a difference or for a preset of another class.
int TAutoSplitConfig::Compare(const TAbstractPreset& other) const
{
  const auto* same = dynamic_cast<const TAutoSplitConfig*>(&other);
  return same && SameValues(*same) ? 0 : 1;
}

// Copies the whole object, including the location and the unstored members that SameValues passes
// over.
std::unique_ptr<TAbstractPreset> TAutoSplitConfig::Clone() const
{
  return std::make_unique<TAutoSplitConfig>(*this);
}

std::unique_ptr<TAbstractPreset> TAutoSplitConfig::CreateDefault() const
{
  return std::make_unique<TAutoSplitConfig>(m_clipKind);
}

// Assigns a fresh preset of the same kind, which also clears the location and the unstored
// members. A file preset with destination 3 goes back to 0, a clip preset to 2.
bool TAutoSplitConfig::ResetToDefaults()
{
  *this = TAutoSplitConfig(m_clipKind);
  return true;
}

// The base's state has a section of its own, closed by the inner braces before the first value is
// written, which keeps its tags apart from the short ones of the table.
void TAutoSplitConfig::WriteState(TTaggedOutputStream& stream) const
{
  {
    TTaggedSectionScope base(stream, "bas");
    TAbstractPreset::WriteState(stream);
  }
  ForEachStored([&](const char* tag, auto member) {
    const auto& value = this->*member;
    // The type is that of a const reference, so it is decayed before the test; undecayed it would
    // not match, and the location would go to SetValue.
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, TMontageLocation>)
      value.WriteState(stream, tag);
    else
      stream.SetValue(value, tag);
  });
}

// Values without a tag in the stream stay as they are, so a caller that wants defaults for them
// has to reset the preset first.
void TAutoSplitConfig::RestoreState(TTaggedInputStream& stream)
{
  {
    TTaggedSectionScope base(stream, "bas");
    if (base.Exists())
      TAbstractPreset::RestoreState(stream);
  }
  ForEachStored([&](const char* tag, auto member) {
    auto& value = this->*member;
    using T = std::decay_t<decltype(value)>;
    // For the string list the inner read runs first and gives the fallback of the outer one: with
    // both tags present "Qls" wins, with "qls" alone that list is taken, and with neither the
    // present list stays.
    if constexpr (std::is_same_v<T, TMontageLocation>)
      value.RestoreState(stream, tag);
    else if constexpr (std::is_same_v<T, QStringList>)
      value = stream.GetValue(stream.GetValue(value, "qls"), tag); // older data: "qls"
    else
      value = stream.GetValue(value, tag);
  });
}
