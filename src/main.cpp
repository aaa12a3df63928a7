/*
 * Runs the perft, bench, help or version command named by the first argument, passing it the whole
 * argv; with no such argument it runs the UCI loop.
 */
#include <cstring>

#include "uci/command_line.h"
#include "uci/system_io.h"
#include "uci/uci.h"

int main(int argc, char** argv) {
  PrepareStandardStreams();
  if (argc >= 2 && std::strcmp(argv[1], "perft") == 0) return PerftCommand(argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], "bench") == 0) return BenchCommand(argc, argv);
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) return HelpCommand();
  if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) return VersionCommand();
  return UciLoop();
}
