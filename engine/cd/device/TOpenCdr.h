#pragma once
// The recorders the program has opened, kept open while CD dialogs and
// windows use them: the first open of a drive (by host adapter and target
// id) opens it with its parameters, later ones only adjust them, and when
// the last CD user goes all are closed together. Opening also runs on task
// threads (erasing, writing, reading), so the list and the user count are
// guarded by one lock.
#include "engine/cd/device/CdRecords.h"

#include <memory>

struct TCdCommandResult;

class TOpenCdr
{
public:
  TOpenCdr(int32_t hostAdapterId, int32_t targetId, TDevoCdr* handle, TDevoRecorderParams* params);
  ~TOpenCdr(); // frees the parameter block through the kit
  TOpenCdr(const TOpenCdr&) = delete;
  TOpenCdr& operator=(const TOpenCdr&) = delete;

  // The kit's recorder handle of the entry, none on failure; the parameters
  // may be none. Any thread.
  static TDevoCdr* Open(const TCdrEntry& entry, const TCdrWriteParams* writeParams,
                        const TCdrReadParams* readParams, TCdCommandResult& result);

  int32_t hostAdapterId;
  int32_t targetId;
  TDevoCdr* handle;
  TDevoRecorderParams* params; // the block in effect, owned
};

// Sets the values of the recorder parameters into block (the speeds unless
// withoutSpeeds); true when current is none or differs in any of them.
bool ApplyRecorderParams(TDevoRecorderParams& block, const TCdrWriteParams* writeParams,
                         const TCdrReadParams* readParams, bool withoutSpeeds,
                         const TDevoRecorderParams* current);

// The medium family that medium flags select; -1 for none.
int CdMediumFamily(int32_t mediumFlags);

// Main thread, while no task runs.
void AcquireCdKitUser();
void ReleaseCdKitUser();
int CdKitUserCount();
int OpenRecorderCount();
// Closes every open recorder (the kit's shutdown).
void CloseAllOpenRecorders();
