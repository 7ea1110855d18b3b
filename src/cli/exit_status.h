#pragma once

// The program's exit statuses beyond 0. --help, the man page and the README list them (with the
// words of ExitStatusTexts in command_line.h).

// No graphical desktop to open the window on; or, with --solve, a state that no turns reach.
inline constexpr int kNoDisplayExitStatus = 1;
inline constexpr int kUnreachableExitStatus = 1;
// A command line that cannot be used, or a line that --solve cannot read.
inline constexpr int kUsageExitStatus = 2;
inline constexpr int kBadInputExitStatus = 2;
// Standard output could not be written (a full disk, a closed pipe): the program stops at once.
inline constexpr int kWriteFailedExitStatus = 3;
// The solver found no answer even with its tables rebuilt, or could not make a scramble.
inline constexpr int kNoAnswerExitStatus = 4;
