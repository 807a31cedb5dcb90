#pragma once
// The disc kit: the C calls through which every drive operation of the
// program passes. The calls keep the kit's names and argument orders; the
// records are the kit's own and are laid out here once. Conventions of every
// call: the first argument is an access word (kDevoAccessWord, or
// kDevoDiagnosticsAccessWord, which also lists the kit's virtual devices;
// the drive-state request also takes kDevoDriveStateWord), then a status
// block, which the call fills; a non-zero result means success. Texts of the
// "W" calls are zero-terminated UCS-4.
//
// Behind the calls sit two kinds of drives: simulated ones (the virtual
// devices that the program simulates itself, and one simulated recorder
// "Sim-CD-R" whose erasing and writing the kit carries out and counts), and
// read-only image drives, each a cue sheet with its data file named in the
// kit's configuration folder. Every call may be made from any thread; a
// drive serves one long operation (erasing, writing) at a time. A recorder
// handle stays valid until tk_exitcdr or the kit's exit, which its owner
// makes only when no other thread still uses the handle.
#include <cstdint>

constexpr uint16_t kDevoAccessWord = 61;
constexpr uint16_t kDevoDiagnosticsAccessWord = 32825;
constexpr uint16_t kDevoDriveStateWord = 56;

constexpr int kDevoSectorBytes = 2352;
constexpr int kDevoDataBlockBytes = 2048; // a block of a data track
constexpr int kDevoFramesPerSector = 588;
constexpr int kDevoMaxTracks = 99;

enum class EDevoSeverity : uint32_t
{
  kOk = 0,
  kInformation = 1,
  kWarning = 2,
  kFailure = 3
};

// The kit's own error codes.
enum class EDevoError : uint32_t
{
  kNone = 0,
  kNotStarted = 7001,
  kBadAccessWord = 7002,
  kNoSuchDrive = 7003,
  kBadArgument = 7004,
  kNotARecorder = 7005,
  kNoDisc = 7006,
  kDiscNotWritable = 7007,
  kDiscNotErasable = 7008,
  kAborted = 7009,
  kImageSourceFailed = 7010,
  kReadOutOfRange = 7011,
  kReadFailed = 7012,
  kDriveBusy = 7013,
  kCannotOpenImage = 7014,
  kCdTextTooLong = 7502
};

// The status block that every call fills.
struct TDevoStatus
{
  uint32_t severity;
  uint32_t errorCode;
  uint64_t scsiError;
  char message[4096]; // UTF-8, zero-terminated
};

// Type codes of drive descriptions.
constexpr int32_t kDevoTypeCdRom = 0;
constexpr int32_t kDevoTypeDvdRom = 20;
constexpr int32_t kDevoTypeCdRecorder = 100;
constexpr int32_t kDevoTypeDvdRecorder = 120;

// One drive of a scan; the list stays valid until the next scan or the
// kit's exit.
struct TDevoDriveDescription
{
  int32_t typeCode;
  char vendor[10];
  char product[50];
  char revision[8];
  char driveLetter[64]; // for image drives, the cue sheet's name
  int32_t hostAdapter;
  int32_t target;
  int32_t lun;
  // What libcdio opens to read the drive's audio (local 8-bit, zero-terminated):
  // a device node or a cue sheet; empty for a drive only the kit reads.
  char readSource[1024];
  const TDevoDriveDescription* next;
};

// Medium families of speeds and parameters; the fifth family has two
// write-speed values.
enum class EDevoFamily
{
  kCdR = 0,
  kCdRw = 1,
  kDvdR = 2,
  kDvdRw = 3,
  kFifth = 4
};
constexpr int kDevoFamilyCount = 5;
constexpr int kDevoSpeedSlots = 6; // slot 5 is the fifth family's second write speed

// A recorder's parameter block. The kit's defaults name the drive (host
// adapter and target) that tk_initcdr_ex opens.
struct TDevoRecorderParams
{
  int32_t hostAdapter;
  int32_t target;
  int32_t writeMode;   // the writing parameters' first value
  uint64_t writeExtra; // their third value (low half) and the medium flags (high half)
  uint8_t writeForReal;
  uint16_t writeSpeeds[kDevoSpeedSlots];
  uint16_t readSpeeds[kDevoSpeedSlots];
  uint8_t burnProof;
  uint8_t allowOverflow;
  uint8_t traceLevel;
  uint8_t reservedZero;
  uint8_t reservedThree;
  uint8_t ejectAfterWrite;
  uint8_t ejectBeforeVerify;
  uint8_t verifyAfterWrite;
};

// How a recorder that writes an image folder instead of a disc (a DDP
// drive) lays the image out; other recorders ignore it. An opened recorder
// starts with kDevoDefaultImageOptions.
struct TDevoImageOptions
{
  uint8_t ddpLevel;   // 1: DDP 1.00, 2: DDP 2.00 (DevoDdpImage.h)
  uint8_t writeMd5;   // CHECKSUM.MD5
  uint8_t writeCrc32; // CHECKSUM.CHK
  uint8_t writeLog;   // devo.log
};
constexpr TDevoImageOptions kDevoDefaultImageOptions{2, 1, 0, 0};

struct TDevoCdr; // an opened recorder or drive

// The answer of tk_checkdrive.
struct TDevoDriveState
{
  uint32_t unitAttention; // 0 normally
  uint32_t trayClosed;    // 0 when the tray is open
  uint32_t state;         // EDevoDriveState
  uint32_t reserved;
};
enum class EDevoDriveState : uint32_t
{
  kReady = 0,
  kNoDisc = 1,
  kBecomingReady = 2,
  kTrayOpen = 3
};

// Medium flags: bits 5 and 6 are the disc status; the rest says the medium.
constexpr uint32_t kDevoDiscStatusMask = 0x60;
constexpr uint32_t kDevoDiscStatusAppendable = 0x00;
constexpr uint32_t kDevoDiscStatusBlank = 0x20;
constexpr uint32_t kDevoDiscStatusComplete = 0x40;
constexpr uint32_t kDevoMediumRewritable = 0x2;
constexpr uint32_t kDevoMediumDvd = 0x10000000;
constexpr uint32_t kDevoMediumPresent = 0x1;

// Requests of tk_discinfo.
constexpr int kDevoRequestCatalog = 1;
constexpr int kDevoRequestIsrc = 2;

constexpr uint8_t kDevoTrackAudio = 1;
constexpr uint8_t kDevoTrackData = 2;

struct TDevoTrackInfo
{
  uint8_t kind;    // kDevoTrackAudio or kDevoTrackData
  uint8_t control; // 0x10 pre-emphasis, 0x20 copy permitted, 0x40 data
  int32_t start;   // first sector
  int32_t length;  // sectors
  char isrc[13];   // with the ISRC request
};

struct TDevoDiscInfo
{
  uint32_t mediumFlags;
  // Both 0 for a disc that can be written.
  uint8_t incompleteSessions;
  uint8_t reservedTracks;
  uint8_t firstTrack;
  uint8_t trackCount;
  int32_t leadOut;
  char catalog[16]; // with the catalog request
  TDevoTrackInfo tracks[100];
};

// The identification and the speeds (multiples of 176,400 bytes per second,
// ended by 0) of a recorder.
struct TDevoRecorderInfo
{
  char vendor[9];
  char product[17];
  char revision[5];
  uint16_t readSpeeds[kDevoFamilyCount][64];
  uint16_t writeSpeeds[kDevoFamilyCount][64];
};

// CD-Text in the kit's text form: 8-bit texts in fields of 161 bytes. The
// album's nine fields: title, performer, songwriter, composer, arranger,
// message, disc id, genre text, code text (UPC/EAN); each track's seven:
// title, performer, songwriter, composer, arranger, message, code text
// (ISRC). Track n is tracks[n]; tracks[0] stays empty.
constexpr int kDevoCdTextField = 161;
constexpr int kDevoAlbumFields = 9;
constexpr int kDevoTrackFields = 7;
struct TDevoCdText
{
  char album[kDevoAlbumFields][kDevoCdTextField];
  char tracks[100][kDevoTrackFields][kDevoCdTextField];
  uint8_t trackCount;
  uint8_t firstTrack;
  uint16_t genreCode;
  uint8_t characterCode; // 0 ISO 8859-1, 0x80 Shift-JIS
  uint8_t languageCode;
  uint8_t copyright;
};

// A disc to write: its tracks in order, each with its index list.
struct TDevoIndex
{
  uint16_t number;
  uint64_t length; // sectors
  const TDevoIndex* next;
};
struct TDevoTrackRecord
{
  uint16_t trackNumber;
  uint16_t sectorSize;
  uint64_t sectorCount; // every sector, the pause included
  uint8_t control;
  char isrc[13];
  const TDevoIndex* indexes;
  const TDevoTrackRecord* next;
};
constexpr int kDevoRawCdTextCapacity = 50000;
struct TDevoDiscDescription
{
  char upc[14];
  uint8_t rawCdText[kDevoRawCdTextCapacity];
  uint32_t rawCdTextSize;
  const TDevoTrackRecord* firstTrack;
};

// What the kit calls back while it works, on the thread inside the kit call.
struct TDevoUiCallbacks
{
  void (*statusInformation)(const uint32_t* text, uint32_t value, int kind);
  void (*progress)(int percentage, int kind);
  int (*answers[4])();
  void (*texts[2])(const uint32_t* text);
  int (*abortQuery)();
  void (*empty)();
};

// Kinds of status information and progress the kit reports.
constexpr int kDevoStatusCurrentTrack = 3;
constexpr int kDevoStatusCurrentAction = 4;
constexpr int kDevoStatusSpeed = 20;
constexpr int kDevoProgressWrite = 1;
constexpr int kDevoProgressVerify = 2;
constexpr int kDevoProgressErase = 8;

// The audio source of tk_writecd_descr: begin a track (number from 1), fill
// count sectors of 2352 bytes, end the track.
using FnDevoBeginTrack = int (*)(int trackNumber);
using FnDevoReadSectors = bool (*)(uint8_t* buffer, int count);
using FnDevoEndTrack = int (*)();

// A read of audio sectors.
struct TDevoReadRequest
{
  int64_t address;
  uint16_t sectorSize;
  uint16_t count;
  int16_t mode; // 0 on the first read of a run (sets audio mode), -1 after
  uint8_t* buffer;
};

// Start and stop.
uint16_t InitDevoToolkitExSX(const TDevoUiCallbacks* callbacks, int language, void* reserved,
                             uint32_t traceFlags, TDevoStatus* status);
uint16_t tk_setcfgdirW(const uint32_t* folder);
uint16_t tk_initgen(uint16_t word, TDevoStatus* status, void* reserved);
uint16_t tk_setworkingdirW(uint16_t word, TDevoStatus* status, const uint32_t* folder);
const char* tk_getversion();
uint16_t tk_exitgen(uint16_t word, TDevoStatus* status);
uint16_t tk_getloginfo(uint16_t word, TDevoStatus* status, int32_t* logging);
uint16_t tk_stoplogging(uint16_t word, TDevoStatus* status);
void ExitDevoToolkit();

// Drives.
uint16_t tk_scancdr(uint16_t word, TDevoStatus* status, const TDevoDriveDescription** list);
TDevoRecorderParams* tk_newcdrparms();
void tk_freecdrparms(TDevoRecorderParams* params);
uint16_t tk_getcdrdefaults_ex(uint16_t word, TDevoStatus* status, TDevoRecorderParams* params);
uint16_t tk_setcdrdefaults_ex(uint16_t word, TDevoStatus* status, const TDevoRecorderParams* params);
TDevoCdr* tk_initcdr_ex(uint16_t word, TDevoStatus* status, const TDevoRecorderParams* params);
uint16_t tk_getcdrparms_ex(uint16_t word, TDevoStatus* status, TDevoCdr* cdr, TDevoRecorderParams* params);
uint16_t tk_setcdrparms_ex(uint16_t word, TDevoStatus* status, TDevoCdr* cdr,
                           const TDevoRecorderParams* params);
uint16_t tk_exitcdr(uint16_t word, TDevoStatus* status, TDevoCdr* cdr);
uint16_t tk_checkdrive(uint16_t word, TDevoStatus* status, TDevoCdr* cdr, TDevoDriveState* answer);
uint16_t tk_discinfo(uint16_t word, TDevoStatus* status, TDevoCdr* cdr, TDevoDiscInfo* info, int requests);
uint16_t tk_recorderinfo_ex(uint16_t word, TDevoStatus* status, TDevoCdr* cdr, TDevoRecorderInfo* info,
                            int noDisc);
uint16_t tk_eject(uint16_t word, TDevoStatus* status, TDevoCdr* cdr);
uint16_t tk_retract(uint16_t word, TDevoStatus* status, TDevoCdr* cdr);
uint16_t tk_erasecd(uint16_t word, TDevoStatus* status, int quick, int force, int reserved, TDevoCdr* cdr);

// Audio discs.
uint16_t tk_registerimgapi(uint16_t word, TDevoStatus* status, FnDevoBeginTrack begin, FnDevoReadSectors read,
                           FnDevoEndTrack end);
uint16_t tk_cdtexttorawbufferW(uint16_t word, TDevoStatus* status, const TDevoCdText* text, uint8_t* raw,
                               uint32_t* rawSize);
uint16_t tk_writecd_descr(uint16_t word, TDevoStatus* status, int reserved, const TDevoDiscDescription* disc,
                          int test, TDevoCdr* cdr, int reserved2, int reserved3);
// The layout of the images the recorder writes from now on.
uint16_t tk_setimageoptions(uint16_t word, TDevoStatus* status, TDevoCdr* cdr,
                            const TDevoImageOptions* options);
// How many files of an image the recorder's folder holds already, which a
// write would replace; 0 for a recorder that writes discs.
uint16_t tk_imagefilecount(uint16_t word, TDevoStatus* status, TDevoCdr* cdr, uint32_t* count);

// Reading.
uint16_t tk_readsector(uint16_t word, TDevoStatus* status, TDevoCdr* cdr, TDevoReadRequest* request);
uint16_t tk_cdtextdiscinfo(uint16_t word, TDevoStatus* status, TDevoCdr* cdr, TDevoCdText* text);
