#pragma once

class TSonmiraApplication;

// Hands what the sequencer asks over the link to the application's slots,
// each called after the link's poll has returned.
void ConnectSequencerLink(TSonmiraApplication& application);
