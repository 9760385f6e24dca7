// The counts screen with the conversion menu, and the choice carried out.
#include "codeconv/gantrix.h"
#include "console/console.h"

namespace gantrix {

namespace {

const char* const kUnified = "0x8140以外の全角空白文字を0x8140に統一変換しました."_sj;

}  // namespace

// Runs after countpass when commoncodes found a counter above 0, and returns to main, which goes
// on to endscreen. Whatever the key, the output is settled here: converted, filled from TEMP1, or
// dropped.
void countsscreen() {
  clearscreen();
  int row = screenrows / 4;
  if (unifyblanks == 1) {
    if (blankcount != 0) {
      putcenteredlead((std::string(kUnified) + "-->").c_str(), 6, row, 37);
      conprintf("%4lld個"_sj, static_cast<long long>(blankcount));
    } else {
      putcentered("0x8140以外の全角空白文字を検出しませんでした."_sj, row, 37);
    }
  }
  // The labels are matched to undispcounts by position, so their order has to follow the order of
  // the counters.
  const char* const labels[COUNTERS] = {
      "IBM DOS/Vで表示できない文字数   ="_sj, "98_MSDOSで表示できない文字数    ="_sj,
      "EPSON_MSDOSで表示できない文字数 ="_sj, "Windows3._で表示できない文字数  ="_sj,
      "非表示文字（特殊コード）の数    ="_sj,
  };
  for (int k = 0; k < COUNTERS; ++k) {
    putcenteredlead(labels[k], 6, row + 1 + k, 37);
    conprintf("%6lld", static_cast<long long>(undispcounts[size_t(k)]));
  }
  conputs("\n");
  for (const char* line : {"1:IBM DOS/V用コンバート       "_sj, "2:98_MSDOS用コンバート        "_sj,
                           "3:Windows3._用コンバート      "_sj, "4:表示文字のコンバートをしない"_sj,
                           "選択してください.(1 or 2 or 3 or 4)?"_sj})
    putcenterednext(line, 37);

  int key;
  // Other keys are ignored, so the default branch below means '4' and nothing else.
  do key = getkey();
  while (key < '1' || key > '4');
  putcenterednext("Convert Start", 33);
  switch (key) {
    case '1':
      putcenterednext("1:IBM DOS/V用コンバートをします."_sj, 37);
      convertdosv();
      clearscreen();
      break;
    case '2':
      putcenterednext("2:98_MSDOS用コンバートをします."_sj, 37);
      convertpc98();
      clearscreen();
      break;
    case '3':
      putcenterednext("3:Windows3._用コンバートをします."_sj, 37);
      convertwin3();
      clearscreen();
      break;
    default:
      putcenterednext("4:表示文字のコンバートを中止します."_sj, 37);
      // Without a conversion the output is still worth keeping when blanks were unified: TEMP1
      // then holds the text after the blank step and is copied. Otherwise the output is given up.
      if (unifyblanks == 1 && blankcount != 0) {
        copytemp1();
        putcenterednext(kUnified, 37);
      } else {
        dropoutput();
      }
      break;
  }
}

}  // namespace gantrix
