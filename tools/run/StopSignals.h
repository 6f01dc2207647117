#ifndef ORVANE_RUN_STOPSIGNALS_H
#define ORVANE_RUN_STOPSIGNALS_H

// Ctrl-C (SIGINT) and `timeout` or `kill` (SIGTERM) stop a run between two frames, so that it
// ends as it ends otherwise, its working folder removed, and then by that signal, as its caller
// expects. A second signal while the first is being handled ends the program at once.
void CatchStopSignals();
// The signal that asked the run to stop, 0 while none did.
int StopSignalCaught();
// Ends the program by the signal caught, when one was.
void EndByStopSignal();

#endif
