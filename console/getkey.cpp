// The blocking key reader: one BIOS key event becomes the suite's key code.
#include "console/console.h"
#include "platform/keys.h"
#include "platform/session.h"

int mapbioskey(uint8_t al, uint8_t ah) {
  if (ah == 0) return 0;
  if (al != 0x00 && al != 0xE0) return al;
  switch (ah) {
    case plat::SCAN_F1:
      return KEYF1;
    case plat::SCAN_F2:
      return KEYF2;
    case plat::SCAN_F3:
      return KEYF3;
    case plat::SCAN_F4:
      return KEYF4;
    case plat::SCAN_F5:
      return KEYF5;
    case plat::SCAN_F6:
      return KEYF6;
    case plat::SCAN_F7:
      return KEYF7;
    case plat::SCAN_F8:
      return KEYF8;
    case plat::SCAN_F9:
      return KEYF9;
    case plat::SCAN_F10:
      return KEYF10;
    case plat::SCAN_UP:
      return KEYUP;
    case plat::SCAN_PGUP:
      return KEYPGUP;
    case plat::SCAN_LEFT:
      return KEYLEFT;
    case plat::SCAN_RIGHT:
      return KEYRIGHT;
    case plat::SCAN_DOWN:
      return KEYDOWN;
    case plat::SCAN_PGDN:
      return KEYPGDN;
    default:
      return 0;
  }
}

plat::BiosKey getbioskey() {
  plat::BiosKey key;
  if (!plat::waitkey(key)) {
    // End of input or a hang-up: nobody is left to answer, so end as a fatal end does.
    closeconsole();
    plat::exitprogram(1);
  }
  return key;
}

int getkey() {
  plat::BiosKey key = getbioskey();
  return mapbioskey(key.al, key.ah);
}
