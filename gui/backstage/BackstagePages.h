#pragma once

// The pages of the backstage view, as every request to open one names them.
enum EBackstagePage
{
  kBackstageNew = 0,
  kBackstageOpen = 1,
  kBackstageImport = 2,
  kBackstageSaveAs = 3,
  kBackstageSaveAll = 4,
  kBackstageExport = 5,
  kBackstageTools = 6,
  kBackstageInfo = 7,
  kBackstagePreferences = 8,
};

// The second argument of a request: 1 to 10 a document type (see
// TSonmiraBackstageView::DocTypeNameOfSubPage), 11 to 20 preference sections.
enum EBackstageSubPage
{
  kSubPageNone = 0,
  kSubPageWave = 1,
  kSubPageAudioMontage = 2,
  kSubPageBatch = 3,
  kSubPageFileGroup = 4,
  kSubPageProject = 5,
  kSubPageBasicAudioCd = 6,
  kSubPageDvdAudio = 7,
  kSubPageScript = 8,
  kSubPagePodcast = 9,
  kSubPageRender = 10,
  kSubPageGeneralPreferences = 11,
  kSubPageAudioConnections = 12,
  kSubPageShortcuts = 13,
  kSubPagePlugIns = 14,
  kSubPageRemoteDevices = 15,
  kSubPageFolders = 16,
  kSubPageVariables = 17,
  kSubPageWavePreferences = 19,
  kSubPageMontagePreferences = 20,
};

// The id of a document-type folder's child on the navigators of the Open
// page: 256 * (1 + the type's highest bit position) + the child's number.
int NavigatorChildId(int docType, int child);

// The sub-page of a document type (one type bit), 0 for any other value.
int BackstageSubPageOfDocType(int docType);
