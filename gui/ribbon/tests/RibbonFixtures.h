#pragma once

#include "foundation/core/TEventPublisher.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMainWindow.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/appkit/tests/DocumentFixtures.h"
#include "gui/ribbon/RibbonMontage.h"
#include "gui/ribbon/TRibbonControl.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A clip of the fake montage: its envelopes by function code, the selected
// one, its effect chain and pan law.
class TFakeClip : public IRibbonClip
{
public:
  explicit TFakeClip(IRibbonMontage* montage) : m_montage(montage) {}

  IRibbonMontage* Montage() const override { return m_montage; }
  int ClipType() const override { return type; }
  qint32 SelectedEnvelopeFunction() const override { return selected; }
  bool HasEnvelope(qint32 function) const override { return envelopes.contains(function); }
  bool DeselectEnvelopes() override
  {
    const bool changed = selected != 0;
    selected = 0;
    return changed;
  }
  bool SelectEnvelope(qint32 function, int, int) override
  {
    const qint32 next = envelopes.contains(function) ? function : 0;
    const bool changed = next != selected;
    selected = next;
    return changed;
  }
  QList<TRibbonEffectSlot> EffectSlots() const override { return effects; }
  int PanLaw() const override { return panLaw; }

  int type = 0;
  qint32 selected = 0;
  QList<qint32> envelopes = {kEnvelopeVolumeBoth};
  QList<TRibbonEffectSlot> effects;
  int panLaw = 1;

private:
  IRibbonMontage* m_montage;
};

// A montage document with clips; it records the notifications it sends and
// the pan-law changes submitted to it.
class TFakeMontage : public TTextDocument, public IRibbonMontage
{
public:
  explicit TFakeMontage(TDocFactory* factory) : TTextDocument(factory) {}

  TFakeClip* AddClip()
  {
    clips.push_back(std::make_unique<TFakeClip>(this));
    return clips.back().get();
  }
  IRibbonClip* GetFocusedClip() const override { return focused; }
  QList<IRibbonClip*> Clips() const override
  {
    QList<IRibbonClip*> list;
    for (const auto& clip : clips)
      list << clip.get();
    return list;
  }
  void SetEditedEnvelopeKind(qint32 function, int subIndex) override
  {
    editedFunction = function;
    editedSubIndex = subIndex;
  }
  void SendNotification(int code, IRibbonClip* clip) override
  {
    sent << qMakePair(code, clip);
    publisher.SendNotification(code, 0, 0, clip);
  }
  TEventPublisher& Publisher() override { return publisher; }
  void ChangeClipPanMode(IRibbonClip* clip, int law) override { panChanges << qMakePair(clip, law); }

  std::vector<std::unique_ptr<TFakeClip>> clips;
  IRibbonClip* focused = nullptr;
  qint32 editedFunction = -1;
  int editedSubIndex = -2;
  QList<QPair<int, IRibbonClip*>> sent;
  QList<QPair<IRibbonClip*, int>> panChanges;
  TEventPublisher publisher{"montage"};
};

// The montage side of the ribbon: the fake montage is the active one.
class TFakeMontageHook : public IRibbonMontageHook
{
public:
  IRibbonMontage* ActiveMontage() const override { return active; }
  void ApplyClipColor(int color) override { colors << color; }
  bool RunClipEnvelopeCommand(const QByteArray& key, IRibbonMontage&) override
  {
    commands << key;
    if (captureLength >= 0) {
      ClipEnvelopeCaptureSlot().envelope = captured;
      ClipEnvelopeCaptureSlot().length = captureLength;
    }
    return captureLength >= 0;
  }
  void UpdateFadeShapeControls(IRibbonClip* clip) override { fadeShapeUpdates << clip; }

  IRibbonMontage* active = nullptr;
  QList<int> colors;
  QList<QByteArray> commands;
  TEnvelope captured;
  float captureLength = -1;
  QList<IRibbonClip*> fadeShapeUpdates;
};

// A main window with its registry, a ribbon in it, and factories of each
// document kind.
class RibbonFixture : public ::testing::Test
{
protected:
  void SetUp() override { ribbon = std::make_unique<TRibbonControl>(nullptr, &window); }
  void TearDown() override { ribbon.reset(); }

  TActionRegistry& Registry() { return *window.GetActionRegistry(); }
  // The names of the shown sections, tab by tab; a placeholder shows as
  // "-", a disabled section gets "(off)".
  QStringList ShownSections() const
  {
    QStringList shown;
    for (int key : {2, 3, 4, 5, 6, 7, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}) {
      TRibbonSection* section = ribbon->SectionOfKey(key);
      if (section && !section->isHidden())
        shown << (ribbon->IsPlaceholderKey(key) ? QStringLiteral("-") : QString::fromLatin1(section->Name()));
    }
    return shown;
  }
  QString CurrentName() const
  {
    TRibbonSection* current = ribbon->CurrentSection();
    if (!current)
      return QString();
    for (int key = 2; key <= 23; ++key)
      if (ribbon->SectionOfKey(key) == current)
        return ribbon->IsPlaceholderKey(key) ? QStringLiteral("-") + ribbon->TabTitleForKey(key)
                                             : QString::fromLatin1(current->Name());
    return QStringLiteral("?");
  }

  TMainWindow window{nullptr, "Main", "RibbonTestRegistry", 0, {}};
  std::unique_ptr<TRibbonControl> ribbon;
  TTextFactory waves{"Wave", kDocTypeWave, "200"};
  TTextFactory montages{"AudioMontage", kDocTypeAudioMontage, "201"};
  TTextFactory podcasts{"Podcast", kDocTypePodcast, "202"};
  TTextFactory batches{"Batch", kDocTypeBatch, "203"};
};
