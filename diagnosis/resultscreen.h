// The results screen of a diagnosis: both lists with their colour bands, the three dialogs that
// take a list number, and the two printouts.
#pragma once
#include <cstdint>
#include <string>

namespace nolu {

// Percentages, computed where they are shown from the exact integers.
double rankpercent(int d);                 // candidate d of dis
double aipercent(int k, int affirmative);  // category result k
// The nearest tenth of a percentage, a tie going up (6.25 gives 6.3).
double roundtenth(double percent);
// "loca:sign" of category result k, whole.
std::string ailabel(int k);

// Colour band of a percentage: 31 from 80, 33 from 60, 32 from 40, 36 from 20, else 34.
int bandcolor(double percent);
void probcolor(double percent);
// The stars of the band on the printer: five from 80, three from 60, one from 40.
const char* starsof(double percent);
void printstars(double percent);

void showranking(int ndis, int nlines, int toprow);
void showaidiax(int count, int nlines, int nneg, int toprow);

void printresults(int ndis, int count, int nlines, int nneg);
void printselected();

// A list number typed at the cursor: the digits echoed, Return with one to three digits takes
// n when 0 <= n < count, else the field is cleared; a fourth digit clears it too. -1 on ESC.
int numberentry(int count);
void clearfield(int x, int y);
// Waits for ESC or Return.
void waitescorreturn();

void showfullname(int ndis);
void relateddis(int count);
void signsearch(int ndis);

// The results screen's furniture: key bar, status bar and the two lines at the bottom.
void resultkeys();
void resultscreen();

}  // namespace nolu
