#pragma once
// The engine's command-line entries besides the UCI loop; each returns the
// process's exit status.

// "ombrix bench [DEPTH]": searches a fixed set of positions and prints the totals.
int BenchCommand(int argc, char** argv);
// "ombrix perft [--full] DEPTH [FEN...]": leaves of the legal move tree, per
// root move; "--full" makes and tests every move of the last ply too.
int PerftCommand(int argc, char** argv);
// "ombrix --help": what the program does with its arguments.
int HelpCommand();
// "ombrix --version": the engine's identity.
int VersionCommand();
// A whole-number argument from min to max (plain digits only); false otherwise.
bool ParseArgumentNumber(const char* text, int min, int max, int* value);
