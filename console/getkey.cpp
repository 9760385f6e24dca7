// The blocking key reader: one BIOS key event becomes the suite's key code.
#include "console/console.h"
#include "platform/session.h"

int mapbioskey(uint8_t al, uint8_t ah) {
  if (ah == 0) return 0;
  if (al != 0x00 && al != 0xE0) return al;
  switch (ah) {
    case 0x3B:
      return KEYF1;
    case 0x3C:
      return KEYF2;
    case 0x3D:
      return KEYF3;
    case 0x3E:
      return KEYF4;
    case 0x3F:
      return KEYF5;
    case 0x40:
      return KEYF6;
    case 0x41:
      return KEYF7;
    case 0x42:
      return KEYF8;
    case 0x43:
      return KEYF9;
    case 0x44:
      return KEYF10;
    case 0x48:
      return KEYUP;
    case 0x49:
      return KEYPGUP;
    case 0x4B:
      return KEYLEFT;
    case 0x4D:
      return KEYRIGHT;
    case 0x50:
      return KEYDOWN;
    case 0x51:
      return KEYPGDN;
    default:
      return 0;
  }
}

int getkey() {
  plat::BiosKey key;
  if (!plat::waitkey(key)) {
    // End of input or a hang-up: nobody is left to answer, so end as a fatal end does.
    closeconsole();
    plat::exitprogram(1);
  }
  return mapbioskey(key.al, key.ah);
}
