#ifndef VELBO_MEDIA_MEDIA_PROBE_H
#define VELBO_MEDIA_MEDIA_PROBE_H

// The media probe: a window that only players built for the tests carry
// (velbo_add_player's MEDIA_PROBE), through which a driving program asks a
// question's player where it is in its clip. Under some versions of the
// control the play state cannot be read; a position that moves can.
//
// The probe is a message-only window of class kMediaProbeClass. Sent
// kMediaProbePosition with wParam = question, it answers the player's
// position in milliseconds, or -1 when the question has no player or the
// player cannot say; sent kMediaProbePlayState, the slot's play state (1
// playing, 0 stopped).

constexpr char kMediaProbeClass[] = "VelboMediaProbe";
constexpr unsigned kMediaProbePosition = 0x8000 + 0x51;   // WM_APP + 0x51
constexpr unsigned kMediaProbePlayState = 0x8000 + 0x52;  // WM_APP + 0x52

#endif
