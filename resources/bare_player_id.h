#ifndef VELBO_RESOURCES_BARE_PLAYER_ID_H
#define VELBO_RESOURCES_BARE_PLAYER_ID_H

/* The bare player, velbo.exe, carried as an RCDATA resource by the programs
   that make players (velbo-atelier.exe, velbo-pack.exe), so that each is
   enough alone. Plain #define: the resource compiler reads this file too. */
#define IDR_BARE_PLAYER 300

#endif
