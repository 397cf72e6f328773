// The example's last window: a dialog recorded in a session, then replayed.
#ifndef VESTROL_EXAMPLE_SESION_GRABADA_H
#define VESTROL_EXAMPLE_SESION_GRABADA_H

#include <filesystem>

// Records the scripted user on a small dialog into a session file in the
// private temporary directory temporal, replays it and prints the host
// values of both runs.
void sesion_grabada_ejecuta(const std::filesystem::path &temporal);

#endif
