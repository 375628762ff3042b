#pragma once

// The program's entry and its start-up sequence.
namespace modSetupGlobal {

// Runs the program and returns its exit code.
int Main();

} // namespace modSetupGlobal
