// The printer: status through DOSCON_PRN_STATUS, the device "PRN" through DOSCON_PRN (a file
// to append to, or "|command" for one job a printout).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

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
  // Ends the printout (appends to the file, or hands the job to the command).
  virtual void close() = 0;
};

// Opens "PRN"; null when it cannot be opened (no setting, or the file cannot be written).
std::unique_ptr<PrinterStream> openprn();

}  // namespace plat
