#pragma once
// The preset of the auto split at silences: the silence detector's two
// durations and threshold, the automatic level detection, the gap between
// the resulting clips, and the further values it stores, compares and
// copies for the editors that use them. One of two kinds: of clips
// ("Presets/AutoSplitClip", the one the program uses) or of files
// ("Presets/AutoSplit"). The setting "AutoSplit" keeps one clip-kind preset
// for the whole run.
#include "engine/offline/TOfflinePreset.h"
#include "foundation/core/TFileName.h"
#include "model/audio/AudioTypes.h"

#include <QStringList>

// Where in a montage a split's pieces go: the montage's document id, a
// track, a position and a flag (section "mlc").
struct TMontageLocation
{
  QString montageId; // empty: none
  qint32 track = 0;
  frame_t position = 0;
  bool flag = false;

  void WriteState(TTaggedOutputStream& stream, const char* section) const;
  void RestoreState(TTaggedInputStream& stream, const char* section);
};

class TAutoSplitConfig : public TAbstractPreset
{
public:
  explicit TAutoSplitConfig(bool clipKind = true);

  int Compare(const TAbstractPreset& other) const override;
  std::unique_ptr<TAbstractPreset> Clone() const override;
  std::unique_ptr<TAbstractPreset> CreateDefault() const override;
  bool ResetToDefaults() override;
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;

  bool IsClipKind() const { return m_clipKind; }
  // Every stored value but the location.
  bool SameValues(const TAutoSplitConfig& other) const;

  // The preset of the setting "AutoSplit": made at the first use or when
  // the setting is read, kept to the end of the run.
  static TAutoSplitConfig& Global();

  // The values the program reads and sets, under their tags.
  qint32 mode = 2;                    // "mod"
  qint32 minSilenceMs = 500;          // "arg": a region ends after this much quiet
  qint32 minRegionMs = 1000;          // "mdu"
  float silenceLevel = 0.0056234132f; // "sml": -45 dB, without automatic level detection
  bool autoLevel = true;              // "aut": the two-stage analysis
  bool fixedGap = false;              // "spg"
  qint32 destination = 2;             // "dst": 0 for the file kind
  TMontageLocation location;          // "mlc"
  qint32 naming = 1;                  // "rng"
  bool passA = false;                 // "psi"
  qint32 passAValue = 1000;           // "sib"
  bool passB = false;                 // "asi"
  qint32 mergeMode = 1;               // "mgm"
  qint32 passBValue = 1000;           // "sia"
  qint32 gapMs = 1000;                // "gbc"
  bool clipFades = true;              // "cfc"
  bool copyBoundPlugins = false;      // "cbp"
  bool crop = false;                  // "crp"
  bool removeTrailing = false;        // "rtm"
  // Kept for the editors that use them, stored and compared only.
  qint32 bay = 60, mbd = 200, mts = 0, interval = 10000, mli = 1000, trm = 0, len = 3000, cst = 1, cet = 1,
         kme = 1, ske = 60, kei = 1, txf = 1, tif = 1, mtc = 11, aff = 3;
  float mbl = 0.25118864f; // -12 dB
  bool ise = false, hml = false, dmr = true, rtr = true, asf = false, adf = false, gts = false, fad = false,
       ct = true, ce = true, sln = false, ake = false, pqz = false;
  TFileName folder; // "dfl"
  TFileName fli;
  QString leftText, rightText; // "lta", "rta"
  QStringList names;           // "Qls"
  QString btm, ext = QStringLiteral("txt"), nam = QStringLiteral("Name"), sta = QStringLiteral("Start"),
               end = QStringLiteral("End"), ln = QStringLiteral("Length");
  // Copied, neither stored nor compared.
  qint32 unstoredA = 0, unstoredB = 0;
  QString unstoredFile;
  bool unstoredC = false, unstoredD = false;

private:
  // Calls visit(tag, pointer to member) for every stored value in its order.
  template <class TVisit> static void ForEachStored(TVisit&& visit);

  bool m_clipKind;
};
