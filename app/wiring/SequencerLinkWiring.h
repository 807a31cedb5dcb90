#pragma once

class TSonmiraApplication;

// Hands what the sequencer asks over the link to the application's slots,
// each called after the link's poll has returned; listens for the trigger
// through which another program asks for the audio driver.
void ConnectSequencerLink(TSonmiraApplication& application);
