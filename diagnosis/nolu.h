// Entry points that join NOLU's parts: the main loop and its screens, the diagnosis with its
// results screen, and the category diagnosis.
#pragma once

namespace nolu {

// The diagnosis (steps 1 to 4) and the results screen with its keys; returns when the physician
// goes back to file selection (ESC, or f.8 after the restart).
void diagnoseandshow(int entrycount);

// Steps 1, 3 and 4 again without the category diagnosis and without the step lines, as the
// automatic search reruns them after each new mark.
void rerunsteps();

// The restart: forgets every selected file and every mark.
void clearselection();

// Every table of NOLU back to its start state, as at the program's start.
void resetstate();

// Step 2, the category diagnosis: returns the number of category results (0 to 50).
int aidiagnose(int dis2num);

}  // namespace nolu
