// The standard streams a program is started with, which it cannot count on.
#pragma once

namespace vortalis {

// Opens /dev/null on whichever of standard input, output and error the program was started
// without (as "2>&-" does). Otherwise the next file or connection opened takes that number,
// and what the libraries write to the stream lands in it: a warning written into the
// connection to the X server leaves the program waiting for ever.
void KeepStandardStreamsOpen();

// Flushes standard output after an answer (help, version): true when all of it got out;
// otherwise says so on standard error, as `program`. An answer lost to a full disk or a closed
// pipe is no success.
bool AnswerWritten(const char* program);

}  // namespace vortalis
