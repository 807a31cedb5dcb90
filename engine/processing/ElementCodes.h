/*
 * Fixes the integers by which the audio queue, its elements and their callers understand each
 * other: opcodes going to an element, requests coming back from it, error codes, and the negative
 * answers of Process. The enums are unscoped and their ranges overlap, so a number means something
 * only together with the channel it travels on: 2 is kOpClose to an element but kHostNotify to its
 * queue.
 */
#pragma once

// The numbers of the element protocol, named once.

// Opcodes of TAbstractAudioQueueElement::Dispatcher.
enum EElementOpcode
{
  kOpClose = 2,
  kOpOpen = 3,
  kOpRemove = 4,
  kOpFormatChange = 5,
  kOpStartProcessing = 6,
  kOpStopProcessing = 7,
  kOpGetLatency = 8,
  kOpSetMeterDelay = 9,
  kOpGetInputChannels = 10,
  kOpGetOutputChannels = 11,
  kOpGetSampleRate = 12,
  kOpGetParameters = 13,
  kOpSetParameters = 14,
  kOpGetInputPeaks = 15,
  kOpGetInputOvers = 16,
  kOpInputPeaksOn = 17,
  kOpInputPeaksOff = 18,
  kOpInputOversOn = 19,
  kOpInputOversOff = 20,
  // The output side repeats the six input metering opcodes in the same order, six higher:
  // kOpInputPeaksOn is 17, kOpOutputPeaksOn 23.
  kOpGetOutputPeaks = 21,
  kOpGetOutputOvers = 22,
  kOpOutputPeaksOn = 23,
  kOpOutputPeaksOff = 24,
  kOpOutputOversOn = 25,
  kOpOutputOversOff = 26,
  kOpSetSettings = 27,
  kOpGetSettings = 28,
  kOp29 = 29,
  kOpGetRateFactor = 30,
  kOpSetBypass = 31,
  kOp32 = 32,
  kOpGetLastResult = 33,
  kOp35 = 35,
  kOpGetPassCount = 36,
  kOpCanSkipToNextPass = 37,
  // The values jump from 37 to 64 here, so they do not form a dense index.
  kOpSaveProgram = 64,
  kOpAttachEditor = 65,
  kOpQueueEnd = 66,
  kOpSetPassInfo = 67,
  kOpGetFlags = 68,
  kOp69 = 69,
  kOpGetTailLatency = 71,
  kOpPassEnd = 72
};

// Requests an element makes of its queue through CBQueueDispatcher.
enum EHostRequest
{
  kHostGetQueueKind = 1,
  kHostNotify = 2,
  kHostReopenChain = 3,
  kHostInject = 4,
  kHostGetLatency = 5,
  kHostGetChainLatency = 6,
  kHostGetQueueId = 7,
  kHostGetVersion = 8,
  kHostGetPassCount = 9,
  kHostGetCurrentPass = 10,
  kHostGetPassRecord = 11,
  kHostIsRearranging = 12,
  kHostGetTailLatency = 13,
  kHostRequestStop = 14,
  kHostGetContext = 15,
  kHostLaunchKeepsEvents = 16,
  kHostStoreReport = 17,
  kHostGetReports = 18
};

// Error codes of elements and queues (their texts belong to the plug-in
// management's error reporter).
enum EAudioChainError
{
  // No code here may be 0, which TElementFailure reads as success.
  kErrorProcessing = 1000,
  kErrorSampleRate = 1001,
  kErrorInputChannels = 1002,
  kErrorOutputChannels = 1003,
  kErrorChannelsHere = 1006,
  kErrorSampleRateHere = 1008,
  kErrorFlushFailed = 1009,
  kErrorNoProcessFinal = 1011,
  kErrorStartFailed = 1012,
  kErrorUnreachable1 = 1015,
  kErrorUnreachable2 = 1016,
  // GuardedElementCall gives this code, with an empty plug-in name, for exceptions other than
  // TAudioEngineError and thread cancellation.
  kErrorException = 1017,
  kErrorSilent = 1018,
  kErrorBadRate = 1022,
  kErrorCdNeedsStereo = 1026,
  kErrorUnknownPlugin = 2001,
  kErrorCannotLoad = 2003,
  kErrorNotInChain = 2008,
  kErrorOutOfMemory = 2022,
  kErrorSecondSource = 2024,
  kErrorSecondDeviceInput = 2033,
  kErrorCannotConnect = 3001
};

// What Process answers besides frames.
constexpr int kProcessEndOfPass = -1;
constexpr int kProcessQuietStop = -2;
// This lies below kProcessLowestSoftAnswer too, so it must be tested before an answer is negated
// into an error code.
constexpr int kProcessWait = -1014;
// For example, -1001 is below -16 and negates to kErrorSampleRate, while -2 is not and stays a
// quiet stop.
constexpr int kProcessLowestSoftAnswer = -16; // below it: a negated error code
