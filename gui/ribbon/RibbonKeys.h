#pragma once

// The ribbon's tabs and the keys of its sections, shared by the tab builders.

enum ERibbonTab : int
{
  kTabView = 0,
  kTabEdit = 1,
  kTabInsert = 2,
  kTabProcess = 3,
  kTabFade = 4,
  kTabEnvelope = 5,
  kTabRender = 6,
  kTabCount = 7,
};

enum ERibbonSectionKey : int
{
  kKeyViewPlaceholder = 2,
  kKeyWaveView = 3,
  kKeyMontageView = 4,
  kKeyEditPlaceholder = 5,
  kKeyEditWave = 6,
  kKeyEditMontage = 7,
  kKeyEditBatch = 8,        // no section
  kKeyEditBasicAudioCd = 9, // no section
  kKeyEditDvdAudio = 10,    // no section
  kKeyEditPodcast = 11,
  kKeyEditScript = 12, // no section
  kKeyInsertPlaceholder = 13,
  kKeyMontageInsert = 14,
  kKeyProcessPlaceholder = 15,
  kKeyWaveProcess = 16,
  kKeyMontageProcess = 17,
  kKeyFadePlaceholder = 18,
  kKeyMontageFade = 19,
  kKeyEnvelopePlaceholder = 20,
  kKeyMontageEnvelope = 21,
  kKeyRenderPlaceholder = 22,
  kKeyRender = 23,
};
