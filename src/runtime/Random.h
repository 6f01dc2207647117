#ifndef ORVANE_RUNTIME_RANDOM_H
#define ORVANE_RUNTIME_RANDOM_H

// The player's one random generator, seeded once at first use.

// A whole number from min to max, both included; bounds given in the wrong order are swapped.
int RandomInt(int min, int max);

// Restarts the sequence from a known seed (reproducible draws).
void SeedRandom(unsigned seed);

#endif
