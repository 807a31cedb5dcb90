#pragma once
// The disc kit's data volumes: a volume is made by name, given its one
// track, filled folder by folder (the kit keeps a current folder, at first
// the volume's top) with files read only when it is written, then written
// as an ISO image file or to a recorder as a data session, and deleted.
// A file that is a symbolic link is refused when it is copied in, as a disc
// must hold the files themselves. The calls follow the kit's conventions
// (DevoKit.h); a volume is used by one thread at a time.
#include "engine/cd/devo/DevoKit.h"

struct TDevoVolume;

// Deletes the volume of that name when there is one (success either way).
uint16_t tk_delvol_byname(uint16_t word, TDevoStatus* status, const uint32_t* name, int flags);
// A new, empty volume of `blocks` blocks of 2048 bytes.
TDevoVolume* tk_newvol(uint16_t word, TDevoStatus* status, const uint32_t* name, uint32_t blocks, int flags);
// A new volume for a session after those on the recorder's disc (the
// data of a CD-Extra disc), starting at the recorder's next writable
// address, with its one track; none when the recorder or its disc cannot
// take a session. The numbers are the kit's session layout, passed on.
TDevoVolume* tk_session(uint16_t word, TDevoStatus* status, int first, int second, int lastTrack, int fourth,
                        int fifth, int mode, const uint32_t* name, TDevoCdr* cdr);
uint16_t tk_newtrk(uint16_t word, TDevoStatus* status, TDevoVolume* volume, int first, int second, int mode,
                   int count, void* reserved);
// A folder in the current folder.
uint16_t tk_newdir(uint16_t word, TDevoStatus* status, TDevoVolume* volume, const uint32_t* name);
// Into a folder of the current folder, or ".." back up.
uint16_t tk_cd(uint16_t word, TDevoStatus* status, TDevoVolume* volume, const uint32_t* name);
// The file, by its full path, under its own name in the current folder.
uint16_t tk_copy(uint16_t word, TDevoStatus* status, TDevoVolume* volume, const uint32_t* path);
// The volume as an ISO image file (a UTF-8 path); progress and cancelling
// through the kit's callbacks.
uint16_t tk_physvol(uint16_t word, TDevoStatus* status, TDevoVolume* volume, const char* imagePath, int a,
                    int b, int c, int d, int e);
// The volume to the recorder as a data session.
uint16_t tk_writecd_handle(uint16_t word, TDevoStatus* status, int reserved, TDevoVolume* volume, int test,
                           TDevoCdr* cdr);
// The volume written last read back, from the ISO image file (a UTF-8
// path) or else through the recorder, and compared with its files' sources;
// the failure names the first file that differs.
uint16_t tk_verifyvol(uint16_t word, TDevoStatus* status, TDevoVolume* volume, const char* imagePath,
                      TDevoCdr* cdr);
uint16_t tk_delvol(uint16_t word, TDevoStatus* status, TDevoVolume* volume, int flags);

// The volumes the kit holds (for tests of their deletion).
int DevoVolumeCount();
