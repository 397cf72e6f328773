// The example's remote demonstration: two copies of the example on this
// machine share one live session over loopback.
#ifndef VESTROL_EXAMPLE_DEMO_REMOTA_H
#define VESTROL_EXAMPLE_DEMO_REMOTA_H

#include <filesystem>

// Whether this process is the replaying copy started by demo_remota_ejecuta.
bool demo_remota_es_copia(int argc, char **argv);
// The whole run of the replaying copy (its exit code); it starts and ends the
// toolkit itself.
int demo_remota_copia(int argc, char **argv);

// Starts the replaying copy, records a small dialog filled by the scripted
// user with one hand-over each way, and prints what each copy saw. temporal is
// the private temporary directory; the copy keeps its folders under it.
void demo_remota_ejecuta(const std::filesystem::path &temporal);

#endif
