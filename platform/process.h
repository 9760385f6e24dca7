// Starting programs by DOS name: replace the current program (exec) or run one and wait,
// never through a shell and never by a PATH search.
#pragma once
#include <string>
#include <vector>

namespace plat {

enum class StartFailure { None, NotFound, NoMemory, Other };

// The host executable for a DOS program name ("pivar.exe", "torvelis"): the base name in lower
// case without extension, first in the current directory, then in the directory of the running
// program. Empty when neither exists.
std::string findprogram(const std::string& dosname);

// Replaces the current program; returns only on failure. The terminal (or the headless session)
// is handed over first and taken back when the replacement fails.
StartFailure execprogram(const std::string& dosname, const std::vector<std::string>& args);
// Runs a program and waits for it, the terminal handed over and taken back.
StartFailure spawnprogram(const std::string& dosname, const std::vector<std::string>& args);
// The DOS command interpreter: $SHELL when absolute, else /bin/sh; waited for.
StartFailure spawnshell();

// Set once by the session: the path of the running program (for the program search).
void setprogrampath(const std::string& argv0);

}  // namespace plat
