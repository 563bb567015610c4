#pragma once
// The process entry: single instance, resolution warning, splash, main window,
// event loop. Returns the process exit code.
namespace zobu {

int RunProgram(int argc, char** argv);

} // namespace zobu
