// The printer: status through DOSCON_PRN_STATUS, the device "PRN" through DOSCON_PRN (a file
// to append to, or "|command" for one job a printout).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// int 17h function 02h: the status byte (bit 7 not busy, bit 3 I/O error, bit 4 selected).
uint8_t biosprinterstatus();
// int 17h function 01h: initialise the port; returns the status afterwards.
uint8_t biosprinterinit();

// One open "PRN" stream in text mode: every LF goes out as CR LF.
class PrinterStream {
 public:
  virtual ~PrinterStream() = default;
  virtual void put(uint8_t b) = 0;
  // Ends the printout (appends to the file, or hands the job to the command); false when it
  // was lost: the file could not be written, or the command failed or was killed (its output
  // then goes to standard error). A second close does nothing and succeeds.
  virtual bool close() = 0;
};

// Opens "PRN"; null when it cannot be opened (no setting, the file cannot be written, or the
// command's words are broken or name no program).
std::unique_ptr<PrinterStream> openprn();

// The words of a printer command: blanks separate words, '...' or "..." group them (the
// quotes go); nothing is expanded. False on a quote left open.
bool commandwords(const std::string& text, std::vector<std::string>& words);

}  // namespace plat
